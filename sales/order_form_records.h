// The order rows other forms write or read through the order form's
// routines: an order inserted already approved with its items (orders made
// from invoices) and the task an order came from. Database only, on the
// caller's connection and inside its transaction when one is active.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <memory>

class Connection;
class Query;

struct PedidoAprovado {
    int cliente = 0;
    int transacao = 0;
    QDate emissao;
    int plano = 0;
    int especie = 0;
    int vendedor = 0;
    Decimal total;
    // "S" an order approved already (made from an invoice: its shipping list
    // closed), "N" one still to be approved (made from a production order)
    QString situacao = QStringLiteral("S");
};

// inserts the order of the working company in the situation given (no
// stock or receivable moves) and answers its number, drawn from GEN_PEDIDO
int CadastrarPedido(Connection &conexao, int empresa, const PedidoAprovado &p, const QString &usuario,
                    const QString &terminal);
// one item of such an order
void CadastrarPedidoItem(Connection &conexao, int empresa, int pedido, int produto, int item, const Decimal &valor,
                         const Decimal &qtd, const Decimal &total);

// the items of one such order with their discounts (DESCONTO per unit and
// DESCONTO_PERCENTUAL), the statement prepared once for all of them
struct ItemPedidoAprovado {
    int item = 0;
    int produto = 0;
    Decimal valor, qtd, total;
    Decimal desconto, descontoPercentual;
};
class CadastroItensPedido
{
public:
    CadastroItensPedido(Connection &conexao, int empresa, int pedido);
    ~CadastroItensPedido();
    CadastroItensPedido(const CadastroItensPedido &) = delete;
    CadastroItensPedido &operator=(const CadastroItensPedido &) = delete;
    void cadastrar(const ItemPedidoAprovado &i);

private:
    std::unique_ptr<Query> q_;
};

// the number of the company's task made for the order, 0 when none
int ConsultarTarefa(Connection &conexao, int empresa, int pedido);
// the same for a production order
int ConsultarTarefaDaOrdemProducao(Connection &conexao, int empresa, int ordem);
// the same for a service order
int ConsultarTarefaDaOS(Connection &conexao, int empresa, int os);
#pragma GCC visibility pop
