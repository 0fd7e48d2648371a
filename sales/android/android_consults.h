// What the two small forms around the sales force read and write: the
// orders that came from a salesperson's phone, the customers of a city
// handed to a salesperson, and the orders given their customer's
// salesperson. No widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;

// the 13-character name of an order situation ("LIBERADO     "); empty for
// a letter that is none
QString NomeSituacaoAndroid(const QString &situacao);

struct PedidoDoCelular {
    int pedidoVendedor = 0, pedido = 0;
    QString razao, cidade, uf, situacao, anotacao;
    QDate emissao;
    Decimal total;
};

// the company's orders of the salesperson issued between the dates (both
// included) that came from his phone (PEDIDO_VENDEDOR > 0), latest device
// number first
std::vector<PedidoDoCelular> PedidosDoCelular(Connection &c, int empresa, int vendedor, const QDate &de,
                                             const QDate &ate);

// the name of the salesperson and of the city; empty when there is none
std::optional<QString> NomeVendedorAndroid(Connection &c, int vendedor);
std::optional<QString> NomeCidadeAndroid(Connection &c, int cidade);

// every customer of the city handed to the salesperson, in one
// transaction; answers how many changed
int TransferirClientesVendedor(Connection &c, int cidade, int vendedor);

// every order of the company given its customer's present salesperson
// (customers with one), in one statement and one transaction; answers how
// many orders it touched
int AtualizarVendedorPedidos(Connection &c, int empresa);
#pragma GCC visibility pop
