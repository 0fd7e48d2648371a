// The documents the company issues itself around an inbound invoice: the
// header of an own-issued inbound return (goods a customer sends back),
// and, from an inbound invoice, the outbound return to the supplier, the
// outbound transfer and the purchase order recorded after the fact.
//
// None shows a box: the forms ask first and show the texts that come back.
#pragma once

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class Connection;

// The 44-digit NF-e key of a document the company issues itself (model 55,
// emission type 1) for the fiscal number, issue date and series; empty for
// number 0. Raises ErroChaveNFe when the company's CNPJ, state or the series
// cannot stand in a key.
QString ChaveEmissaoPropria(Connection &c, int empresa, long long nf, const QDate &emissao, const QString &serie);

// what the customer-return form hands over for the inbound header
struct DevolucaoEntrada {
    int fornecedor = 0;
    long long nf = 0;
    int transacao = 0;
    int formaPgto = 0;
    QString especie;
    int transportador = 0;
    QString nfeRef;
    Decimal totalProdutos, baseICMS, basePIS, baseCOFINS, baseIPI, baseST, icms, pis, cofins, ipi, st, total;
};

// Inserts the header of an own-issued return (NUMERO from GEN_NUMERO_ENTRADA,
// PROPRIA "S", model code 36, series "1", purpose "4= Devolução/Retorno", the
// NF-e key of the company for NF and today, issue and entry today, no
// status) inside the caller's transaction (or as one of its own when none
// is open); answers NUMERO and leaves it in NumeroNFEntrada. The caller adds
// the items and rebuilds the book rows (GerarEscrituracaoEntrada). A company
// whose CNPJ or state cannot make a key raises ErroChaveNFe with nothing
// written.
int IncluirNFEntradaDevolucao(Connection &c, int empresa, const DevolucaoEntrada &d);
