// Buyers of the company: the register "MANUTENÇÃO DE COMPRADOR"
// (TCADCOMPRADOR) and the search "COMPRADOR" (TPESQUISA_COMPRADOR). A new
// buyer's code is the highest code of the whole table plus one, so codes
// never repeat across companies; the search lists the working company's
// buyers, the printed list every company's.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "registers/nature_forms.h"

class TPESQUISA_COMPRADOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_COMPRADOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADCOMPRADOR : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCOMPRADOR(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    long long Ultimo() override;

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void PrepararListagem(ListagemCadastro &l) override;
};

// Purchase natures of the company: the register "MANUTENÇÃO NATUREZA DE
// COMPRAS" (TfrmNaturezaCompra) and its search "NATUREZA DE COMPRAS"
// (TPESQUISA_NATUREZA_COMPRA), whose Esc asks for a pick and closes with none.
class TPESQUISA_NATUREZA_COMPRA : public PesquisaNaturezas
{
    Q_OBJECT
public:
    explicit TPESQUISA_NATUREZA_COMPRA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TfrmNaturezaCompra : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmNaturezaCompra(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarFormulariosCadastrosCompras();
#pragma GCC visibility pop
