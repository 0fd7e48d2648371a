// Sale natures of the working company: the register "MANUTENÇÃO NATUREZA DE
// VENDA" (TfrmNaturezaVenda), on DMFaturamento.NATUREZA when the area module
// exists, and the search "NATUREZA DE VENDAS" (TPESQUISA_NATUREZA_VENDA).
// The register and the search read and write the working company's natures
// only; the printed list is the standard list of every company's natures.
// A nature is a preset of an order's defaults and switches; no order takes
// them yet.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "registers/nature_forms.h"

// Esc asks for a pick ("Selecione a Natureza de Operação !!!") and closes
// with none.
class TPESQUISA_NATUREZA_VENDA : public PesquisaNaturezas
{
    Q_OBJECT
public:
    explicit TPESQUISA_NATUREZA_VENDA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TfrmNaturezaVenda : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmNaturezaVenda(QWidget *parent = nullptr);
    TfrmNaturezaVenda(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarFormulariosNaturezaVenda();
#pragma GCC visibility pop
