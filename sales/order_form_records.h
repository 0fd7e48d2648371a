// The order rows other forms write or read through the order form's
// routines: an order inserted already approved with its items (orders made
// from invoices) and the task an order came from. Database only, on the
// caller's connection and inside its transaction when one is active.
#pragma once

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class Connection;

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

// the number of the company's task made for the order, 0 when none
int ConsultarTarefa(Connection &conexao, int empresa, int pedido);
// the same for a production order
int ConsultarTarefaDaOrdemProducao(Connection &conexao, int empresa, int ordem);
// the task of the company that refers to the service order (0: none)
int ConsultarTarefaDaOS(Connection &conexao, int empresa, int os);
