// The order form's prints as its menu entries and keys run them: each reads
// the order of the working company, fills its layout on the component it
// prints on and closes it, which opens the preview. Nothing is written to
// the database. Messages go through Dialogs.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_rows.h"

#include <QString>

class Connection;

// "&A - Pedido ": the standard order of an approved order. An order in any
// other situation (or not saved yet) is refused with the message below and
// false comes back (the form puts the focus on its order number).
bool ImprimirPedidoPadrao(Connection &c, int empresa, int pedido, const PesquisaNotaPedido &pesquisaNF = {});
QString MensagemAproveAntesDeImprimir();
// "&C - Pedido EAN13 (Código Barras)"
void ImprimirPedidoEAN13(Connection &c, int empresa, int pedido);
// "&Q - Nota Promissória - TOTAL PEDIDO": refused with a message, before
// any report opens, when the plan's INTERVALOS cannot date it
void ImprimirNotaPromissoria(Connection &c, int empresa, int pedido);
// Ctrl+U
void ImprimirViabilidadeVenda(Connection &c, int empresa, int pedido);
// the statement of a customer with overdue instalments
void ImprimirExtratoCliente(Connection &c, int empresa, int cliente);

// The layouts no entry of the order form reaches; each prints the order as
// its routine says.
void ImprimirPedidoSemCabecalho(Connection &c, int empresa, int pedido);
void ImprimirPedidoMedicamento(Connection &c, int empresa, int pedido);
void ImprimirPedidoRazaoOrdenadoItem(Connection &c, int empresa, int pedido);
void ImprimirPedidoRazaoOrdenadoMarca(Connection &c, int empresa, int pedido);
void ImprimirOrcamento(Connection &c, int empresa, int pedido);
void ImprimirPedidoProntaEntrega(Connection &c, int empresa, int pedido);
void ImprimirPedidoModeloFabrica(Connection &c, int empresa, int pedido);
void ImprimirPedidoModeloProposta(Connection &c, int empresa, int pedido);
void ImprimirPedidoModeloCupom(Connection &c, int empresa, int pedido);
void ImprimirPedidoII(Connection &c, int empresa, int pedido);
#pragma GCC visibility pop
