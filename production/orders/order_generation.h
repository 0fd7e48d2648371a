// A production order made from an item of a sales order: the routine that
// writes it (its number from GEN_PRODUCAO on the caller's connection, in
// situation "N", the sales order's customer, salesperson and pad number,
// the item's product and quantity, the product's conversion factor as a
// whole number, the operators 0, dated today) and the dialog TfrmGerarOP
// "Gerar Ordem Produção" that picks the item of the current sales order.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/ui/form.h"

#include <optional>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;

struct ItemParaProducao {
    int pedido = 0;
    int pedidoManual = 0; // the salesperson's pad number
    int cliente = 0, vendedor = 0;
    int produto = 0;
    Decimal quantidade;
    Decimal fator; // the product's CONVERTER_FATOR as stored
};

// the item of the company's sales order, with its order's values (none
// when either is not there)
std::optional<ItemParaProducao> LerItemParaProducao(Connection &conexao, int empresa, int pedido, int item);
// writes the order and answers its number
int GerarOrdemProducao(Connection &conexao, int empresa, const ItemParaProducao &item);

class TfrmGerarOP : public Form
{
    Q_OBJECT
public:
    explicit TfrmGerarOP(QWidget *parent = nullptr);
    QLineEdit *txtPedido;
    QLineEdit *txtItem;
    QLabel *pnl_produto;
    QLabel *pnl_descricao;
    QPushButton *cmdOK;
    QPushButton *cmdFinalizar;
    ::Query PESQUISA_PEDIDO;
    ::Query PESQUISA_ITEM;

    void cmdOKClick();
    void cmdFinalizarClick() { Close(); }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void pesquisar();
};

void RegistrarGeracaoOrdemProducao();
#pragma GCC visibility pop
