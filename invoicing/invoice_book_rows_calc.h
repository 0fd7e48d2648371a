// The fiscal book rows of one outbound invoice worked out from its product
// lines: the tax accumulators, the PIS and COFINS rows, the ICMS rows, the
// ICMS substitution rows and the IPI rows, each grouped by its tax
// situation, CFOP and rate, and the header totals that follow from them.
// Pure: the database side (invoice_book_rows.h) reads the lines and writes
// what this answers.
//
// The value of a line is (VALOR - DESCONTO) x QTD and its ICMS, PIS and
// COFINS are base x rate / 100, each rounded to the cent on the line (halves
// to the even digit), as the line's document states them: the rows and
// the header add those amounts. The accounting value of the ICMS, ST and
// IPI rows is what the lines bill in their document where it is known.
// Groups come in the order of their keys (as a grouped query returns them)
// and are numbered 1, 2, ... The federal rows hold four decimals; the other
// rows keep the six places of their columns.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <optional>
#include <vector>

// an accumulator configured on the line's tax set
struct AcumuladorLinha {
    int grupo = 0;   // GT: the accumulator's tax group
    int imposto = 0; // IMPOSTO_CADASTRO.CODIGO
    QString descricao;
    Decimal aliquota;
    Decimal baseCalculo; // percentage of the value that forms the base
};

// one NF_SAIDA_ITEM row as the book reads it
struct LinhaEscrituracao {
    Decimal valor, desconto, qtd;
    int cfop = 0;
    int cstIcms = 0, cstPis = 0, cstCofins = 0, cstIpi = 0;
    Decimal aliquotaIcms, aliquotaPis, aliquotaCofins, aliquotaIpi;
    Decimal aliquotaInterna, aliquotaSubstituicao;
    Decimal baseIcms, basePis, baseCofins, baseIpi, baseSt;
    Decimal substituicao, ipi; // the line's ST and IPI amounts
    std::vector<AcumuladorLinha> acumuladores;
    // what the line bills in its NF-e, when the document works it out (vProd
    // less vDesc plus its ST, IPI, freight, insurance and other costs): the
    // accounting value of its ICMS, ST and IPI rows, which so add up to the
    // document's total; without it a row's value is the lines' value
    std::optional<Decimal> valorDocumento;
};

struct LinhaAcumulador {
    int sequencia = 0, grupo = 0, imposto = 0;
    Decimal valorContabil, baseCalculo, aliquota, valorImposto;
};

struct LinhaFederal {
    int imposto = 0; // 4 PIS, 5 COFINS
    int cst = 0, cfop = 0;
    Decimal aliquota, valorItem, baseCalculo, valorTotal;
};

struct LinhaIcms {
    int sequencia = 0, cst = 0, cfop = 0;
    Decimal valorContabil, baseCalculo, aliquota, valorIcms, isentas, outras;
};

struct LinhaSubstituicao {
    int sequencia = 0, cfop = 0, cst = 0;
    Decimal valorContabil, baseCalculo, aliquotaInterna, iva, icmsSubstituicao;
};

struct LinhaIpi {
    int sequencia = 0, cfop = 0, cst = 0;
    Decimal valorContabil, baseCalculo, aliquota, ipi;
};

struct EscrituracaoSaida {
    std::vector<LinhaAcumulador> acumuladores;
    std::vector<LinhaFederal> federais; // PIS rows, then COFINS rows
    std::vector<LinhaIcms> icms;
    std::vector<LinhaSubstituicao> substituicao;
    std::vector<LinhaIpi> ipi;
    // the header totals: products, ICMS base and amount (sums of the ICMS
    // rows), PIS and COFINS (sums of the federal rows)
    Decimal totalProdutos, baseIcms, valorIcms, pis, cofins;
};

EscrituracaoSaida CalcularEscrituracaoSaida(const std::vector<LinhaEscrituracao> &linhas);

// The header's TOTAL after the book: the products total with what the
// header adds on top of it (IPI, substitution, freight, insurance, other
// costs, the service lines) and takes off (commercial discount, ICMS
// discount), so a total that carries them keeps them; without any of these
// it is the products total.
struct AdicionaisCabecalho {
    Decimal ipi, substituicao, frete, seguro, despesas, desconto, descontoIcms;
    Decimal servicos; // the service lines' (VALOR - DESCONTO) x QTD, each rounded to cents
};
Decimal TotalDaNota(const Decimal &totalProdutos, const AdicionaisCabecalho &a);
#pragma GCC visibility pop
