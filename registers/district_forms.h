// Districts of a zone: the register "Manutenção de bairros" (TfrmCadBairro)
// on the main data module's BAIRRO dataset, opened from the zone register,
// and the search "Pesquisa Bairro" (TPESQUISA_BAIRRO).
//
// A district belongs to the current zone (the row the invoicing data
// module's zone dataset holds) and is numbered within it (highest plus one).
// The search lists the districts of the current zone, with no text filter.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class TPESQUISA_BAIRRO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_BAIRRO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmCadBairro : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadBairro(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};
#pragma GCC visibility pop
