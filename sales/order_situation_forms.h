// The user-kept order situations, common to all companies: the register
// "Manutenção Situação Pedido" (TCADSITUACAOPEDIDO), on DMFaturamento.SITUACAO
// when the area module exists, and the search "Pesquisa "
// (TPESQUISA_SITUACAO_PEDIDO).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// Every situation on show; Enter in the text and F5 bind the typed text as
// the LIKE pattern itself, no "%" added: PEND finds only a situation named
// PEND, PEND% finds PENDENTE. The rows come by description, so that typing
// locates the first description that begins with the text.
class TPESQUISA_SITUACAO_PEDIDO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_SITUACAO_PEDIDO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCADSITUACAOPEDIDO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADSITUACAOPEDIDO(QWidget *parent = nullptr);
    TCADSITUACAOPEDIDO(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // the column heading runs in blanks to column 95
    void PrepararListagem(ListagemCadastro &l) override;
};

void RegistrarFormulariosSituacaoPedido();
#pragma GCC visibility pop
