// What the purchase and inbound-invoice queries read (no widgets): the
// orders of a supplier in a period, the company's orders in transit, a
// supplier's pending orders, the deliveries of a product against an order,
// and the inbound invoice found by its number or its NF-e key. Every read is
// of the working company's rows; an order whose supplier, city, carrier or
// buyer is missing is still listed, with those names empty.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

struct OrdemListada {
    int compra = 0;
    QDate emissao, previsao;
    int fornecedor = 0;
    QString razao, fone, cidade, uf, transportador, foneTransportador, anotacao, situacao;
    Decimal frete, totalProdutos, total;
};
std::vector<OrdemListada> ComprasDoFornecedor(Connection &c, int empresa, int fornecedor, const QDate &de,
                                              const QDate &ate);
// pending orders ("N"), by number
std::vector<OrdemListada> ComprasEmTransito(Connection &c, int empresa);
// the supplier's pending orders ("N"), by issue date
std::vector<OrdemListada> ComprasPendentesDoFornecedor(Connection &c, int empresa, int fornecedor);

struct EntregaProduto {
    int numero = 0;
    long long nf = 0;
    QDate entrada;
    Decimal qtd, valor, total;
};
struct EntregasDoPedido {
    std::vector<EntregaProduto> linhas;
    // whole numbers: each quantity taken to the nearest integer (halves to
    // the even one) before it is added
    long long comprada = 0, entrada = 0, saldo = 0;
};
EntregasDoPedido EntregasDoProduto(Connection &c, int empresa, int compra, int produto);

// the invoices of the company with the number (and the supplier, when not
// 0): how many, and the NUMERO of the last one read (0 when none)
struct NotaEncontrada {
    int quantidade = 0;
    int numero = 0;
};
NotaEncontrada NotaEntradaPorNumero(Connection &c, int empresa, long long nf, int fornecedor);
// the NUMERO of the company's invoice with the key, 0 when none
int NotaEntradaPorChave(Connection &c, int empresa, const QString &chave);
#pragma GCC visibility pop
