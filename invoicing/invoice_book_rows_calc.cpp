#include "invoice_book_rows_calc.h"

#include <map>
#include <tuple>

namespace
{

const Decimal kCentesimo = Decimal::fromInvariantString(QStringLiteral("0.01"));

Decimal porCento(const Decimal &x) { return x * kCentesimo; }
Decimal seis(const Decimal &x) { return x.roundHalfEven(6); }
Decimal quatro(const Decimal &x) { return x.roundHalfEven(4); }

// the line's amount and its taxes as the document states them: each
// rounded to the cent once, on the line, so that a header or a book row
// adds what the items carry
Decimal valorLinha(const LinhaEscrituracao &l) { return ArredondarDinheiro((l.valor - l.desconto) * l.qtd); }
Decimal impostoLinha(const Decimal &base, const Decimal &aliquota) { return ArredondarDinheiro(porCento(base * aliquota)); }
// the accounting value of the line in its ICMS, ST and IPI rows
Decimal valorContabilLinha(const LinhaEscrituracao &l) { return l.valorDocumento.value_or(valorLinha(l)); }

// Decimal keys compare by value (10 and 10.00 are one rate)
struct ChaveDecimal {
    Decimal v;
    bool operator<(const ChaveDecimal &o) const { return v < o.v; }
};

struct SomaFederal {
    Decimal item, base, total;
};

void federais(const std::vector<LinhaEscrituracao> &linhas, int imposto, int LinhaEscrituracao::*cst,
              Decimal LinhaEscrituracao::*aliquota, Decimal LinhaEscrituracao::*base, EscrituracaoSaida &e,
              Decimal &soma)
{
    std::map<std::tuple<int, int, ChaveDecimal>, SomaFederal> grupos;
    for (const LinhaEscrituracao &l : linhas) {
        SomaFederal &g = grupos[{l.*cst, l.cfop, ChaveDecimal{l.*aliquota}}];
        g.item += l.valor * l.qtd;
        g.base += l.*base;
        g.total += impostoLinha(l.*base, l.*aliquota);
    }
    for (const auto &[chave, g] : grupos) {
        LinhaFederal f;
        f.imposto = imposto;
        f.cst = std::get<0>(chave);
        f.cfop = std::get<1>(chave);
        f.aliquota = quatro(std::get<2>(chave).v);
        f.valorItem = quatro(g.item);
        f.baseCalculo = quatro(g.base);
        f.valorTotal = quatro(g.total);
        soma += f.valorTotal;
        e.federais.push_back(f);
    }
}

} // namespace

EscrituracaoSaida CalcularEscrituracaoSaida(const std::vector<LinhaEscrituracao> &linhas)
{
    EscrituracaoSaida e;

    // accumulators: group, tax, description, rate, base percentage
    {
        struct Soma {
            Decimal valor, imposto;
        };
        std::map<std::tuple<int, int, QString, ChaveDecimal, ChaveDecimal>, Soma> grupos;
        for (const LinhaEscrituracao &l : linhas)
            for (const AcumuladorLinha &a : l.acumuladores) {
                Soma &s = grupos[{a.grupo, a.imposto, a.descricao, ChaveDecimal{a.aliquota},
                                  ChaveDecimal{a.baseCalculo}}];
                const Decimal v = valorLinha(l);
                s.valor += v;
                s.imposto += porCento(porCento(v * a.aliquota) * a.baseCalculo);
            }
        int seq = 0;
        for (const auto &[chave, s] : grupos)
            e.acumuladores.push_back({++seq, std::get<0>(chave), std::get<1>(chave), seis(s.valor),
                                      seis(std::get<4>(chave).v), seis(std::get<3>(chave).v), seis(s.imposto)});
    }

    federais(linhas, 4, &LinhaEscrituracao::cstPis, &LinhaEscrituracao::aliquotaPis, &LinhaEscrituracao::basePis, e,
             e.pis);
    federais(linhas, 5, &LinhaEscrituracao::cstCofins, &LinhaEscrituracao::aliquotaCofins,
             &LinhaEscrituracao::baseCofins, e, e.cofins);

    // ICMS: CST, rate, CFOP
    {
        struct Soma {
            Decimal valor, produtos, base, icms;
            bool documento = false; // the value is the document's, with what it bills beyond the products
        };
        std::map<std::tuple<int, ChaveDecimal, int>, Soma> grupos;
        for (const LinhaEscrituracao &l : linhas) {
            Soma &s = grupos[{l.cstIcms, ChaveDecimal{l.aliquotaIcms}, l.cfop}];
            s.valor += valorContabilLinha(l);
            s.produtos += valorLinha(l);
            s.base += l.baseIcms;
            s.icms += impostoLinha(l.baseIcms, l.aliquotaIcms);
            s.documento = s.documento || l.valorDocumento.has_value();
        }
        int seq = 0;
        for (const auto &[chave, s] : grupos) {
            LinhaIcms r;
            r.sequencia = ++seq;
            r.cst = std::get<0>(chave);
            r.aliquota = seis(std::get<1>(chave).v);
            r.cfop = std::get<2>(chave);
            r.valorContabil = seis(s.valor);
            r.baseCalculo = seis(s.base);
            r.valorIcms = seis(s.icms);
            // the value outside the base: a line without base is outside
            // whole; a reduced base (CST 20 and 70) leaves the rest outside
            // (and what the document bills beyond the base: its IPI, ST,
            // freight, insurance and other costs)
            if (s.base.isZero())
                r.outras = r.valorContabil;
            else if (r.cst == 20 || r.cst == 70 || (s.documento && s.valor > s.base))
                r.outras = seis(s.valor - s.base);
            e.totalProdutos += s.produtos;
            e.baseIcms += s.base;
            e.valorIcms += s.icms;
            e.icms.push_back(r);
        }
        e.totalProdutos = seis(e.totalProdutos);
        e.baseIcms = seis(e.baseIcms);
        e.valorIcms = seis(e.valorIcms);
    }

    // substitution: CST, CFOP, internal rate, IVA
    {
        struct Soma {
            Decimal valor, base, st;
        };
        std::map<std::tuple<int, int, ChaveDecimal, ChaveDecimal>, Soma> grupos;
        for (const LinhaEscrituracao &l : linhas) {
            Soma &s = grupos[{l.cstIcms, l.cfop, ChaveDecimal{l.aliquotaInterna}, ChaveDecimal{l.aliquotaSubstituicao}}];
            s.valor += valorContabilLinha(l);
            s.base += l.baseSt;
            s.st += l.substituicao;
        }
        int seq = 0;
        for (const auto &[chave, s] : grupos)
            e.substituicao.push_back({++seq, std::get<1>(chave), std::get<0>(chave), seis(s.valor), seis(s.base),
                                      seis(std::get<2>(chave).v), seis(std::get<3>(chave).v), seis(s.st)});
    }

    // IPI: CFOP, CST, rate
    {
        struct Soma {
            Decimal valor, base, ipi;
        };
        std::map<std::tuple<int, int, ChaveDecimal>, Soma> grupos;
        for (const LinhaEscrituracao &l : linhas) {
            Soma &s = grupos[{l.cfop, l.cstIpi, ChaveDecimal{l.aliquotaIpi}}];
            s.valor += valorContabilLinha(l);
            s.base += l.baseIpi;
            s.ipi += l.ipi;
        }
        int seq = 0;
        for (const auto &[chave, s] : grupos)
            e.ipi.push_back({++seq, std::get<0>(chave), std::get<1>(chave), seis(s.valor), seis(s.base),
                             seis(std::get<2>(chave).v), seis(s.ipi)});
    }
    return e;
}

Decimal TotalDaNota(const Decimal &totalProdutos, const AdicionaisCabecalho &a)
{
    return seis(totalProdutos + a.ipi + a.substituicao + a.frete + a.seguro + a.despesas + a.servicos - a.desconto -
                a.descontoIcms);
}
