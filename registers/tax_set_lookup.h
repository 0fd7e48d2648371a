// The tax set of a document item, found by the document's company, its
// fiscal transaction, the item's tax group and the states of origin and
// destination, joined with its ICMS rate. Every area that writes document
// items (orders, outbound and inbound invoices, purchases, service orders)
// finds the item's taxes here:
//
//     // outbound: the company's state to the customer's
//     const EstadosDocumento uf = EstadosDaSaida(conexao, empresa, cliente);
//     if (auto t = BuscarTributacao(conexao, empresa, transacao, produto.grupoTributacao, uf.origem, uf.destino))
//         item.cfop = t->cfop, item.icms = t->icms ...;
//     else  // the document's own check reports the missing set
//
// or in one call, TributacaoDaSaida / TributacaoDaEntrada. Reads only; opens
// no transaction of its own (the reads take the caller's when one is open).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <optional>

class Connection;
class Query;

struct TributacaoItem {
    // the set's key
    int empresa = 0, transacao = 0, grupo = 0, conjunto = 0;
    QString ufOrigem, ufDestino;
    int cfop = 0;
    // ICMS: the rate's code, its percentage and flags, the situation and base
    int aliquota = 0;
    Decimal icms;
    bool isento = false;        // ALIQUOTA.ISENTO "S"
    bool baseReduzida = false;  // ALIQUOTA.BASE_CALCULO "S": the set's base percentage applies
    bool substituicao = false;  // ALIQUOTA.SUBSTITUICAO "S"
    int cstIcms = 0;
    Decimal bcIcms;
    // PIS, COFINS, IPI
    int cstPis = 0, cstCofins = 0, cstIpi = 0;
    Decimal aliquotaPis, aliquotaCofins, aliquotaIpi;
    // ST
    Decimal iva;               // ALIQUOTA_SUBSTITUICAO (value-added margin)
    Decimal aliquotaInterna;   // IVA_ALIQUOTA_INTERNA
    Decimal aliquotaDestino;   // IVA_ALIQUOTA_DESTINO: the destination state's internal rate
    Decimal reducaoBcSt;       // REDUCAO_BC_ST
    QString modalidadeBcSt;    // MODALIDADE_BC_ST
    QString cest;
    QString origemProduto;     // ORIGEMPRODUTO
    // IBS/CBS: the situation code and classification (empty: the product's),
    // the deferral's percentage and the presumed credit's code and percentages
    QString cstIbsCbs, cClassTrib;
    Decimal pDifIbsCbs;
    QString cCredPres;
    Decimal pCredPresIbs, pCredPresCbs;
    // the rest
    int mensagem = 0;
    int codigoObs = 0;
    QString codigoAjuste;
    QString tabelaRfb;
    int grupoRfb = 0;
    Decimal indicePisCofins, indicePreco;
};

// the states of origin and destination of a document
struct EstadosDocumento {
    QString origem, destino;
};
// outbound: the state of the company's city to the state of the customer's city
EstadosDocumento EstadosDaSaida(Connection &conexao, int empresa, int cliente);
// inbound: the state of the supplier's city to the state of the company's city
EstadosDocumento EstadosDaEntrada(Connection &conexao, int empresa, int fornecedor);

// the set of (empresa, transacao, grupo, origem, destino) with its rate;
// none when there is no such set (or its rate code is not in ALIQUOTA).
// Should the data hold two sets of the same five values, the lower CONJUNTO.
std::optional<TributacaoItem> BuscarTributacao(Connection &conexao, int empresa, int transacao, int grupo,
                                               const QString &origem, const QString &destino);
// the states of the document and the set, in one call
std::optional<TributacaoItem> TributacaoDaSaida(Connection &conexao, int empresa, int transacao, int grupo, int cliente);
std::optional<TributacaoItem> TributacaoDaEntrada(Connection &conexao, int empresa, int transacao, int grupo,
                                                  int fornecedor);

// The look-up into the caller's query: closes it, gives it the join of the
// set and its rate (columns CST_PIS, CST_COFINS, CST_ICMS, ALIQUOTA_ICMS,
// ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, IPI, MENSAGEM, CFOP,
// BC_ICMS, INDICE_PISCOFINS, INDICE_PRECO, CODIGO_OBS, CODIGO_AJUSTE,
// TABELA_RFB, GRUPO_RFB, MOD_BC_ST, REDUCAO_ST, IVA, ALIQUOTA_INTERNA),
// opens it and answers whether a set was found; the row stays in the query.
// A query without a connection takes the main data module's.
bool ConsultarTributacao(int Empresa, int Transacao, int Grupo, const QString &Origem, const QString &Destino,
                         Query &query);
#pragma GCC visibility pop
