// Collectors, who collect receivables in the field: the register
// "MANUTENÇÃO DE COBRADORES" (TCADCOBRADOR) and the search "COBRADOR"
// (TPESQUISA_COBRADOR).
//
// The collector codes are one sequence over all companies (the highest
// code plus one, taken again when the row is saved); EMPRESA records the
// company that created the collector. The table is shared: the search and
// the listing show the collectors of every company, and any of them may be
// loaded and changed.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// typed-text search: "DIGITE O NOME [<text>] [F5]"
class TPESQUISA_COBRADOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_COBRADOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADCOBRADOR : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCOBRADOR(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    // the common steps; the search stays available in every state
    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    void FormShow() override;
    // the new collector belongs to the working company
    void NovoRegistro(ClientDataSet &dados) override;

private:
    void manterConsulta();
};
#pragma GCC visibility pop
