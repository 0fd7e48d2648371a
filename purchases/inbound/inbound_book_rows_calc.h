// The fiscal book rows of one inbound invoice worked out from its item
// lines: the company's accumulated taxes per tax group, the ICMS rows per
// CFOP, ICMS situation and rate, the PIS and COFINS rows per situation,
// CFOP and rate, and the header totals that follow from them. Pure: the
// database side (inbound_book_rows.h) reads the lines and writes what this
// answers.
//
// Rounding: the ICMS rows keep two places (halves to the even digit),
// except the ICMS amount, which keeps three; the header totals add the
// two-place base and ICMS of each row with a positive base. The
// accumulator and federal rows hold four places (halves to the even
// digit). Groups come in ascending order of their keys and are numbered
// 1, 2, ...
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <vector>

// an accumulator line of the item's tax set
struct AcumuladorEntrada {
    int grupo = 0;   // the accumulator's tax group
    int imposto = 0; // IMPOSTO_CADASTRO.CODIGO
    Decimal aliquota;
    Decimal baseCalculo; // percentage of the value that forms the base
};

// one NF_ENTRADA_ITEM row as the book reads it
struct LinhaEntrada {
    Decimal valor, desconto, qtd, total;
    int cfop = 0;
    int cstIcms = 0, cstPis = 0, cstCofins = 0;
    Decimal aliquotaIcms, aliquotaPis, aliquotaCofins;
    Decimal baseIcms, basePis, baseCofins;
    Decimal ipi, substituicao; // the item's own IPI and ICMS-ST
    std::vector<AcumuladorEntrada> acumuladores;
};

// what the document charges besides its items' values, as its header holds
// it: freight, insurance, other expenses, and its IPI and ICMS-ST (of which
// the items carry their own)
struct DocumentoEntrada {
    Decimal frete, seguro, despesas, ipi, substituicao;
};

struct AcumuladorEscrito {
    int sequencia = 0, grupo = 0, imposto = 0;
    Decimal valorContabil, baseCalculo, aliquota, valorImposto;
};

struct IcmsEscrito {
    int sequencia = 0, cst = 0, cfop = 0;
    Decimal valorContabil, baseCalculo, aliquota, valorIcms, isentas, outras;
};

struct FederalEscrito {
    int imposto = 0; // 4 PIS, 5 COFINS
    int cst = 0, cfop = 0;
    Decimal aliquota, valorItem, baseCalculo, valorTotal;
};

struct EscrituracaoEntrada {
    std::vector<AcumuladorEscrito> acumuladores;
    std::vector<IcmsEscrito> icms;
    std::vector<FederalEscrito> federais; // PIS rows, then COFINS rows
    // the products total (the unrounded item values), the ICMS base and
    // amount, PIS and COFINS
    Decimal totalProdutos, baseIcms, valorIcms, pis, cofins;
};

// The ICMS rows hold the whole document: each item's value, its IPI and
// ICMS-ST, and its share (by value, the last item taking the cents left) of
// the freight, insurance, other expenses and of the header's IPI and ICMS-ST
// the items do not carry; a row without base is outside whole, a reduced
// base (CST 20 and 70) leaves the rest of the row outside.
EscrituracaoEntrada CalcularEscrituracaoEntrada(const std::vector<LinhaEntrada> &linhas,
                                                const DocumentoEntrada &documento = {});

// the ICMS rows of a stored invoice as the check reads them
struct ContabilPorCfop {
    int cfop = 0;
    Decimal valor;
};

// True when, for every CFOP among the items or the ICMS rows, the items'
// TOTAL adds up to the rows' VALOR_CONTABIL (a CFOP on one side only is
// compared with 0).
bool EscrituracaoConfere(const std::vector<ContabilPorCfop> &itens, const std::vector<ContabilPorCfop> &livro);
#pragma GCC visibility pop
