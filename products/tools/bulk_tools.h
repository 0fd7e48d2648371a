// The bulk maintenance of product rows (and of the cost of order items):
// each routine is one user action in one transaction, its values bound.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

#include <functional>

class Connection;

// GRUPO_TRIBUTACAO := tax group for the company's products of the group
int AtribuirGrupoTributacao(Connection &c, int empresa, long long grupo, long long grupoTributacao);

// whether the NCM code is one the tool takes: exactly 8 digits
bool NcmValido(const QString &ncm);
// CODIGO_NCM := the NCM and GENERO := its chapter (first two digits) for the
// brand's products of every company; the NCM must be valid (NcmValido)
int AtribuirNcmMarca(Connection &c, long long marca, const QString &ncm);

// ESTOQUE := 0 for the company's products (those below 0 only, or all)
int ZerarEstoque(Connection &c, int empresa, bool somenteNegativos);

// MEDIA := the quantity of the product sold in the company's approved
// orders ("S") issued in the period (both days included), summed and rounded
// to a whole number by the money rule; 0 for the rest of the company's
// products. Answers how many products sold something. `andamento` gets each
// product code as it is written.
int ProcessarMedias(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                    const std::function<void(int produto)> &andamento = {});

// FORNECEDOR (and REFERENCIA) of the company's products from its inbound
// invoices and purchase orders: the invoice's supplier, then the purchase's,
// then the purchase's supplier and reference where it has a reference; the
// last row read wins. Answers how many products changed.
int CorrigirEntradaProdutos(Connection &c, int empresa, const std::function<void(int produto)> &andamento = {});

// PEDIDO_ITEM.CUSTO := the product's PRECO_CUSTO for the company's order
// items; answers how many items changed
int AtualizarCustoPedidos(Connection &c, int empresa);
#pragma GCC visibility pop
