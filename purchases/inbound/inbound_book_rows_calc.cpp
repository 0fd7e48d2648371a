/*
 * Works out an invoice's book rows and totals in memory, without touching the database. The
 * header's charges are first shared among the lines; then the lines are summed three ways, into
 * accumulator, ICMS and PIS/COFINS groups held in ordered maps, whose key order gives the rows
 * their order. Sums run on unrounded values and are rounded when a row is made. A separate
 * comparison tells whether two lists of values per CFOP agree.
 */
#include "inbound_book_rows_calc.h"

#include <map>
#include <tuple>

namespace
{

const Decimal kCentesimo = Decimal::fromInvariantString(QStringLiteral("0.01"));

Decimal porCento(const Decimal &x) { return x * kCentesimo; }
Decimal duas(const Decimal &x) { return x.roundHalfEven(2); }
Decimal tres(const Decimal &x) { return x.roundHalfEven(3); }
Decimal quatro(const Decimal &x) { return x.roundHalfEven(4); }
// what a column of six places keeps
Decimal seis(const Decimal &x) { return x.roundHalfEven(6); }

// The discount is per unit: a value of 10 with discount 1 and quantity 3 gives 27. The result is
// not rounded, and it also serves as the line's weight in the sharing.
Decimal valorLinha(const LinhaEntrada &l) { return (l.valor - l.desconto) * l.qtd; }

// Decimal keys compare by value (10 and 10.00 are one rate)
struct ChaveDecimal {
    Decimal v;
    bool operator<(const ChaveDecimal &o) const { return v < o.v; }
};

// The member pointers choose which tax's fields are read, so PIS and COFINS share one routine.
// Rows are appended to e, and the tax total is added to soma.
void federais(const std::vector<LinhaEntrada> &linhas, int imposto, int LinhaEntrada::*cst,
              Decimal LinhaEntrada::*aliquota, Decimal LinhaEntrada::*base, EscrituracaoEntrada &e, Decimal &soma)
{
    struct Soma {
        Decimal item, base, total;
    };
    std::map<std::tuple<int, int, ChaveDecimal>, Soma> grupos;
    for (const LinhaEntrada &l : linhas) {
        Soma &g = grupos[{l.*cst, l.cfop, ChaveDecimal{l.*aliquota}}];
        g.item += l.valor * l.qtd; // the discount is not taken off here
        g.base += l.*base;
        g.total += porCento(l.*base * l.*aliquota);
    }
    for (const auto &[chave, g] : grupos) {
        e.federais.push_back({imposto, std::get<0>(chave), std::get<1>(chave), quatro(std::get<2>(chave).v),
                              quatro(g.item), quatro(g.base), quatro(g.total)});
        // Adds the unrounded group total, not the four-place figure of the row, so row rounding
        // does not build up in the header amount.
        soma += g.total;
    }
}

// each line's share of what the document charges besides the items
std::vector<Decimal> rateio(const std::vector<LinhaEntrada> &linhas, const DocumentoEntrada &d)
{
    std::vector<Decimal> partes(linhas.size());
    if (linhas.empty())
        return partes;
    Decimal ipiItens, stItens, peso;
    for (const LinhaEntrada &l : linhas) {
        ipiItens += l.ipi;
        stItens += l.substituicao;
        peso += valorLinha(l);
    }
    // Only the part of the header's IPI and ICMS-ST that the lines do not carry is shared: a
    // header IPI of 30 with 25 on the lines leaves 5. If the lines carry more, the difference is
    // negative and lowers the shares.
    const Decimal extra = d.frete + d.seguro + d.despesas + (d.ipi - ipiItens) + (d.substituicao - stItens);
    Decimal dado;
    // The last line is left out and takes the remainder, so the shares add up exactly to extra.
    // For 10.00 over three equal lines they are 3.33, 3.33 and 3.34. When all weights add up to
    // zero, the last line takes everything.
    for (std::size_t i = 0; i + 1 < linhas.size(); ++i) {
        partes[i] = peso.isZero() ? Decimal() : (extra * valorLinha(linhas[i])).divide(peso, 2, Decimal::Rounding::HalfEven);
        dado += partes[i];
    }
    partes.back() = extra - dado;
    return partes;
}

} // namespace

EscrituracaoEntrada CalcularEscrituracaoEntrada(const std::vector<LinhaEntrada> &linhas,
                                                const DocumentoEntrada &documento)
{
    EscrituracaoEntrada e;
    const std::vector<Decimal> partes = rateio(linhas, documento);

    // accumulators: group, tax, rate, base percentage
    {
        struct Soma {
            Decimal valor, imposto;
        };
        std::map<std::tuple<int, int, ChaveDecimal, ChaveDecimal>, Soma> grupos;
        for (const LinhaEntrada &l : linhas)
            for (const AcumuladorEntrada &a : l.acumuladores) {
                Soma &s = grupos[{a.grupo, a.imposto, ChaveDecimal{a.aliquota}, ChaveDecimal{a.baseCalculo}}];
                const Decimal v = valorLinha(l);
                s.valor += v;
                // The tax is summed on the full value; the base percentage is part of the key and
                // is applied once when the row is made. A value of 1000 at rate 18 with base 50
                // sums 180 and is written as 90.
                s.imposto += porCento(v * a.aliquota);
            }
        int seq = 0;
        for (const auto &[chave, s] : grupos) {
            const Decimal base = std::get<3>(chave).v;
            e.acumuladores.push_back({++seq, std::get<0>(chave), std::get<1>(chave), quatro(s.valor), quatro(base),
                                      quatro(std::get<2>(chave).v), quatro(porCento(s.imposto * base))});
        }
    }

    // ICMS: CFOP, situation, rate
    {
        struct Soma {
            Decimal valor, base, icms;
        };
        std::map<std::tuple<int, int, ChaveDecimal>, Soma> grupos;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const LinhaEntrada &l = linhas[i];
            Soma &s = grupos[{l.cfop, l.cstIcms, ChaveDecimal{l.aliquotaIcms}}];
            // Over all lines these values add up to the products plus every charge of the header,
            // before rounding. totalProdutos below takes the bare line value only.
            s.valor += valorLinha(l) + l.ipi + l.substituicao + partes[i];
            s.base += l.baseIcms;
            s.icms += porCento(l.baseIcms * l.aliquotaIcms);
            e.totalProdutos += valorLinha(l);
        }
        int seq = 0;
        for (const auto &[chave, s] : grupos) {
            IcmsEscrito r;
            r.sequencia = ++seq;
            r.cfop = std::get<0>(chave);
            r.cst = std::get<1>(chave);
            r.aliquota = duas(std::get<2>(chave).v);
            // Value and base are rounded before outras is derived from them, so the stored row
            // adds up: 1000.00 with a base of 700.00 under CST 20 leaves 300.00.
            r.valorContabil = duas(s.valor);
            r.baseCalculo = duas(s.base);
            r.valorIcms = tres(s.icms);
            // a group without base is outside it whole; a reduced base
            // leaves the rest outside
            if (s.base.isZero())
                r.outras = r.valorContabil;
            else if (r.cst == 20 || r.cst == 70)
                r.outras = r.valorContabil - r.baseCalculo;
            // The header amount adds two places per row although the row keeps three: a row of
            // 12.345 counts as 12.34.
            if (s.base.sign() > 0) {
                e.baseIcms += duas(s.base);
                e.valorIcms += duas(s.icms);
            }
            e.icms.push_back(r);
        }
    }

    federais(linhas, 4, &LinhaEntrada::cstPis, &LinhaEntrada::aliquotaPis, &LinhaEntrada::basePis, e, e.pis);
    federais(linhas, 5, &LinhaEntrada::cstCofins, &LinhaEntrada::aliquotaCofins, &LinhaEntrada::baseCofins, e,
             e.cofins);
    return e;
}

bool EscrituracaoConfere(const std::vector<ContabilPorCfop> &itens, const std::vector<ContabilPorCfop> &livro)
{
    // Items add and book rows subtract, so repeated CFOPs need no grouping beforehand. The test is
    // exact: one cent of difference fails, and two empty lists agree.
    std::map<int, Decimal> diferenca;
    for (const ContabilPorCfop &i : itens)
        diferenca[i.cfop] += i.valor;
    for (const ContabilPorCfop &l : livro)
        diferenca[l.cfop] -= l.valor;
    for (const auto &[cfop, d] : diferenca)
        if (!d.isZero())
            return false;
    return true;
}
