// The documents the company issues itself around an inbound invoice: the
// header of an own-issued inbound return (goods a customer sends back),
// and, from an inbound invoice, the outbound return to the supplier, the
// outbound transfer and the purchase order recorded after the fact.
//
// None shows a box: the forms ask first and show the texts that come back.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

struct AutorCompra;

// what an own-issued document made from an inbound invoice answers
struct DocumentoGerado {
    bool ok = false;
    QStringList mensagem; // the box to show (refusal, or the document made or found)
    QStringList avisos;   // further boxes (the customer's chart account)
    int numero = 0;       // NF_SAIDA.NUMERO, or the purchase order
    long long nf = 0;     // the outbound fiscal number
    bool existente = false; // made by an earlier confirmation: nothing written now
};

// The outbound return of the inbound invoice to its supplier, in one
// transaction: the supplier's customer (found by its CNPJ or CPF, else
// copied from the supplier), NF_SAIDA.NUMERO from LancamentoNFSaida and the
// fiscal number from GerarSequenciaNF, the key, the header copied from the
// inbound one (purpose "4= Devolução/Retorno", referencing its key) and a
// line per inbound line with CFOP 5202 (6202 to another state) and CST 900
// for a Simples Nacional company. The invoice records the document: a second
// confirmation answers the first one and writes nothing. Refused for a
// company without fiscal numbers.
DocumentoGerado GerarDevolucaoFornecedor(Connection &c, int empresa, int numero, const AutorCompra &quem);

// The outbound transfer of the inbound invoice's goods, likewise, with the
// company's transfer parameters (PARAMETRO_TRANSFERENCIA: transaction,
// customer, carrier, rate code, CFOP, situations and rates; a company without
// its row: transaction 4, customer 1, carrier 1, rate code 2, CFOP 5152,
// PIS/COFINS 1, IPI 99, 17.5 %, 0.65 % and 3 %), each line at
// its value to four places with the ICMS, PIS and COFINS bases of its total,
// and the outbound book rows written (GerarEscrituracaoSaida).
DocumentoGerado GerarTransferencia(Connection &c, int empresa, int numero, const AutorCompra &quem);

// The purchase order of the inbound invoice (pending, due 30 days after the
// invoice's issue, one item per line with the arrived quantity and value),
// and the invoice's COMPRA pointing to it, in one transaction. An invoice
// that points to an order already answers that order.
DocumentoGerado GerarCompra(Connection &c, int empresa, int numero, const AutorCompra &quem);
#pragma GCC visibility pop
