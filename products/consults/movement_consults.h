// How one product of a company moved in a period: the monthly purchases and
// sales of the turnover consult and the order and purchase lists of the
// reference consult, with their totals. Only approved sales orders count;
// purchases count approved in the turnover and in any situation in the list.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

struct GiroMes {
    int mes = 0, ano = 0;
    Decimal compra, venda;
    QString nomeMes;
};

// one row per (month, year) with movement, ordered by year and month; none
// when the product does not exist for the company
QList<GiroMes> ConsultarGiroProduto(Connection &c, int empresa, int produto, const QDate &inicio, const QDate &fim);

struct TotaisGiro {
    int meses = 0;
    long long compras = 0, vendas = 0;
    QString rotuloMeses;        // "MÉDIA EM n MESE(S)"
    QString mediaCompras, mediaVendas; // "####0"; "0" with no month
};
TotaisGiro CalcularTotaisGiro(const QList<GiroMes> &linhas);

// the period of a month: "01/mm/yyyy" to its last day
struct PeriodoTexto {
    QString inicial, final_;
};
PeriodoTexto PeriodoDoMes(int mes, int ano);

// a row of either list of the reference consult
struct LinhaReferencia {
    int documento = 0; // PEDIDO or COMPRA
    QString situacao;  // the situation's name
    QDate emissao;
    int pessoa = 0;    // CLIENTE or FORNECEDOR
    QString razao;
    Decimal quantidade, valor; // unit value: less its discount on an order
    QString nome;      // salesperson or buyer
};

// the product's items in approved sales orders of the company in the period
QList<LinhaReferencia> ConsultarPedidosReferencia(Connection &c, int empresa, int produto, const QDate &inicio,
                                                  const QDate &fim);
// the product's items in purchase orders of the company in the period
QList<LinhaReferencia> ConsultarComprasReferencia(Connection &c, int empresa, int produto, const QDate &inicio,
                                                  const QDate &fim);

QString NomeSituacaoPedido(const QString &situacao);
QString NomeSituacaoCompraMovimento(const QString &situacao);

struct TotaisReferencia {
    long long quantidade = 0;
    Decimal total;   // Σ quantity × unit value
    Decimal media;   // total / quantity, 0 without quantity
};
TotaisReferencia CalcularTotaisReferencia(const QList<LinhaReferencia> &linhas);

// "dd/mm/yyyy" typed in a period field; ErroConversao when it is no date
QDate DataDoPeriodo(const QString &texto);
#pragma GCC visibility pop
