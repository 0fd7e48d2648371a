// The outbound invoices of an invoiced service order: one header in
// NF_SAIDA per invoice, an NF_SAIDA_ITEM row per product line and an
// NF_SAIDA_SERVICO row per service line whose tax set exists for the
// order's transaction, the line's tax group and the company's state to the
// customer's; as many invoices as the lines need at the invoice's line
// capacities. The invoices are then completed, sent and printed by the
// outbound-invoice forms.
//
// One user action, one transaction on the caller's connection: the order's
// row locked, its invoices counted under the lock (a second run is refused
// while one is not cancelled), each fiscal number taken by GerarSequenciaNF
// and each internal key by LancamentoNFSaida. Nothing is written and no
// number taken when no line has a tax set. A database error rolls it all
// back (the numbers given back) and passes on.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;
struct TributacaoItem;

// The line capacities of one invoice. The product capacity is lowered
// before the first invoice by the lines of the sale nature's message plus
// one, by one more when the order's object has a driver, a fleet number or
// an identification, and by one more when the order has a coupon number.
struct CapacidadeNotaOS {
    int produtos = 999;
    int servicos = 999;
    int linhasMensagem = 0; // the lines of the message the form shows
};
// the product capacity after those reductions (never below 1)
int CapacidadeProdutosOS(int produtos, int linhasMensagem, bool dadosDoObjeto, bool cupom);

// One product line's invoice values: (VALOR - DESCONTO) x QTD is the line's
// total; each of the ICMS, PIS, COFINS and IPI bases is that total rounded
// to 2 places where the tax's rate is above 0 (the ICMS base reduced to the
// set's base percentage when one between 0 and 100 is given), the ST base
// the total plus the set's value-added margin; the line's ICMS is its base
// at the rate, rounded to 2 places. `bruto` (QTD x VALOR) and `desconto`
// (bruto less the total) are what the header adds up.
struct LinhaNotaOS {
    Decimal total, bruto, desconto;
    Decimal baseIcms, basePis, baseCofins, baseIpi, baseSt;
    Decimal icms;
};
LinhaNotaOS CalcularLinhaNotaOS(const Decimal &qtd, const Decimal &valor, const Decimal &desconto,
                                const TributacaoItem &tributacao);

// The CFOP of a service line: the service provided (x933) in the direction
// of the line's tax set (5 in the state, 6 to another, 7 abroad; 5 when
// the set names none): the set's goods CFOP (5102) is not a service's.
int CfopServicoOS(int cfopDoConjunto);

struct ResultadoNotaOS {
    bool ok = false;
    QStringList mensagem;           // the box of a refusal
    std::vector<long long> numeros; // NF_SAIDA.NUMERO of each invoice written
    std::vector<long long> notas;   // their fiscal numbers
};

// The invoices of the company's order (GerarNotaFiscal_Produto), dated
// `hoje`: refused for another company's order ("Essa ordem de serviço não
// pertence a essa empresa !"), one not invoiced, one with invoices already
// ("ATENÇÃO: VOCÊ JA GEROU n NF(S) PARA ESSA O.S !!!"), a company without a
// numbering row, a fiscal number already used by an invoice of the same
// model and series (the notice of the numbering), and an order of which no line has a tax set. Each header
// carries TOTAL_PRODUTO (QTD x VALOR of its product lines), DESCONTO (their
// discounts, and on the first invoice the order's TOTAL_DESCONTO), the ICMS
// base and ICMS as the sums of its lines', the weights, and TOTAL =
// TOTAL_PRODUTO - DESCONTO + the service lines' totals. NumeroNFSaida is
// left on the last invoice's NUMERO.
ResultadoNotaOS GerarNotaFiscalOS(Connection &c, int empresa, int numero, const CapacidadeNotaOS &capacidade,
                                  const QString &usuario, const QString &terminal, const QDate &hoje);
#pragma GCC visibility pop
