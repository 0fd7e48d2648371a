// The arithmetic of an outbound invoice written from an approved sales
// order: each order item becomes an invoice line with its net unit value,
// total, tax bases and working tax values; the lines add up to the invoice
// totals; an order of many items is split into invoices of at most 999
// lines; and the additional-information text of the invoice. Pure: no
// database, no widgets.
//
// Money is rounded to 2 places (net unit value to 4) half to even, once, on
// the line: the reduced ICMS base too, as the document states it. The ST
// base is kept to the 6 places its column holds. The lines of one invoice
// add up to their exact sum rounded once, as the order's total is.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "registers/tax_set_lookup.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// one order item with what its invoice line is worked out from
struct ItemParaNota {
    int item = 0;
    int produto = 0;
    Decimal qtd;      // PEDIDO_ITEM.QTD
    Decimal valor;    // PEDIDO_ITEM.VALOR (unit price)
    Decimal desconto; // PEDIDO_ITEM.DESCONTO (discount per unit)
    QString lote;
    Decimal pesoBruto, pesoLiquido; // of the product
    TributacaoItem tributacao;      // the item's tax set with its ICMS rate
};

struct ParametrosNota {
    Decimal descontoNF;             // PEDIDO.DESCONTO_NF: invoice discount in percent of the net unit value
    bool simples = false;           // the company is in the Simples Nacional band ("01")
    Decimal aliquotaCreditoSimples; // SIMPLES_TABELA.ICMS of the company's activity and band
    // the consumer invoice (NFC-e): no ST, and a Simples company's credit at
    // the rate of the item's ALIQUOTA row
    bool consumidor = false;
};

// the invoice line of an item and its working tax values
struct ItemNota {
    Decimal valor;        // net unit value: the line's VALOR less its DESCONTO
    // what the line writes as VALOR and DESCONTO: the item's price and what
    // its discount and the invoice's take off it; else the net unit value
    // and no discount
    Decimal preco, desconto;
    Decimal total;        // valor x qtd, rounded to 2
    Decimal aliquotaIcms; // the rate written (0 for a Simples company)
    Decimal baseIcms, basePis, baseCofins, baseIpi, baseSt;
    Decimal pis, cofins, ipi; // base x rate / 100, rounded to 2
    // ICMS of the line: base x rate / 100, rounded to 2 (what the line keeps)
    Decimal icms;
    // the working ICMS the order side sums into the header before the book
    // rows rewrite it: the set's base percentage applied to the line's ICMS
    Decimal icmsCabecalho;
    Decimal creditoSimples; // total x AliquotaCreditoSimples / 100, rounded to 2 (Simples CSOSN 101, 201, 900 only)
    // what the line keeps of a Simples company's credit (BCSN, pCredSN; the
    // credit itself is creditoSimples, ICMSSN): 0 for any other company
    Decimal baseSimples, aliquotaSimples;
};

// The line of one item:
//  net := round4(VALOR - DESCONTO); net -= round2(DESCONTO_NF x net / 100);
//  total := round2(net x QTD);
//  the line keeps VALOR and DESCONTO := VALOR - net when the item or the
//  invoice has a discount and that is above 0, else net and 0, so that
//  (VALOR - DESCONTO) x QTD is the total;
//  ICMS, PIS, COFINS and IPI bases are the total where the rate is above 0;
//  a Simples company has no ICMS rate or base (and its set's base
//  percentage counts as 0) and earns the ICMS credit instead;
//  a base percentage between 0 and 100 reduces the ICMS base to that share;
//  an IVA above 0 gives the ST base total + total x IVA / 100 (the set's ST
//  base reduction does not enter it).
// The consumer invoice differs: no ST base; a Simples company's credit base
// is the total where the item's ALIQUOTA rate is above 0, its credit
// round2(rate x base / 100), whatever the CSOSN.
// With `soma`, the sum of the invoice's lines before this one, the total is
// round2(the exact sum with this line) less the lines before, so that the
// lines add up to what the order's total rounds once (10 x 19,99 at 10 %
// is 179,91, and 19,95 and 9,95 at 10 % are 26,91 and not 26,92); a total
// moved by that cent takes its net unit value from it (6 places).
struct SomaLinhasNota {
    Decimal exato;       // the lines' net unit value x quantity, not rounded
    Decimal arredondado; // what the lines took of it, in cents
};
ItemNota CalcularItemNota(const ItemParaNota &item, const ParametrosNota &parametros, SomaLinhasNota *soma = nullptr);

// the sums of an invoice's lines
struct TotaisNota {
    Decimal produtos; // sum of the line totals
    Decimal basePis, baseCofins, baseIpi, baseSt, baseIcms;
    Decimal pis, cofins, ipi, icms; // icms: the sum of the working values (icmsCabecalho)
    Decimal pesoBruto, pesoLiquido; // sum of qtd x the product's weights
    Decimal creditoSimples;
    int linhas = 0;

    void somar(const ItemParaNota &item, const ItemNota &linha);
    // TOTAL_PRODUTO: the products less the order's discount value
    Decimal totalProduto(const Decimal &descontoPedido) const { return produtos - descontoPedido; }
    // TOTAL and VALOR_CONTABIL: TOTAL_PRODUTO plus the IPI (the order side
    // writes no ST value)
    Decimal total(const Decimal &descontoPedido) const { return totalProduto(descontoPedido) + ipi; }
};

// the number of lines of each invoice of an order of `itens` items
// (1000 items: 999 and 1); no invoice for an order without items
std::vector<int> PartesDaNota(int itens, int maximo = 999);

// The invoice's additional information: for a Simples company the credit
// text with the credit sum and the Simples rate ("0,00", comma decimal);
// otherwise two carriage returns and the fiscal messages.
QString MensagemAdicionalNota(bool simples, const Decimal &creditoSimples, const Decimal &aliquotaSimples,
                              const QString &mensagensFiscais);
// the text of a Simples company's invoice on creation, before its totals
QString MensagemSimplesNacional();

// The fiscal messages of an order: (message code, item) pairs ordered by
// code and item, and the text of each code (nullptr: no such message).
// Each code gives the line "ITEN(s) " + "item, " per item + " " + its text,
// ended by CR LF; a code without text gives no line and its notice is
// added to `avisos`.
QString TextoMensagensFiscais(const std::vector<std::pair<int, int>> &mensagensItens,
                              const std::function<std::optional<QString>(int)> &textoDaMensagem,
                              QStringList *avisos = nullptr);
#pragma GCC visibility pop
