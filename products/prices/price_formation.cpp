/*
 * Turns percentages into a product's cost, sale price and profit, and a sale price into a payment
 * plan's price and instalment, keeping no state between calls.
 */
#include "price_formation.h"

#include "core/report/format_float.h"

namespace {

const Decimal Cem(100);

Decimal percentual(const Decimal &valor, const Decimal &taxa) { return valor * taxa * Decimal::fromScaled(1, 2); }

} // namespace

namespace FormacaoPreco {

Decimal CustoCompra(const Decimal &precoCompra, const Decimal &impostoEntrada, const Decimal &freteCompra)
{
    return precoCompra + percentual(precoCompra, impostoEntrada) + percentual(precoCompra, freteCompra);
}

Resultado Calcular(const Percentuais &p)
{
    Resultado r;
    r.custoCompra = CustoCompra(p.precoCompra, p.impostoEntrada, p.freteCompra);
    const Decimal s = p.custoFixo + p.impostoSaida + p.margemLucro + p.freteEntrega + p.comissao;
    // Cost 110 with S = 45 gives d = 0.55 and a sale price of 200. With a margin of 20 inside S,
    // the deductions are 25% and the profit is 200 - 50 - 110 = 40.
    const Decimal d = (Cem - s) * Decimal::fromScaled(1, 2);
    if (d.sign() > 0) {
        r.precoVenda = r.custoCompra.divide(d, CasasDivisao);
        r.precoCusto = r.custoCompra;
    }
    const Decimal deducoes = p.custoFixo + p.impostoSaida + p.freteEntrega + p.comissao;
    r.lucroLiquido = r.precoVenda - percentual(r.precoVenda, deducoes) - r.precoCusto;
    return r;
}

QString Mostrar(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

} // namespace FormacaoPreco

namespace SimulacaoPreco {

Resultado Simular(const Decimal &base, const Plano &plano)
{
    Resultado r;
    // Trimming lets a padded "P " count as "P"; the comparison is case-sensitive, so "p" takes the
    // discount.
    if (plano.tipo.trimmed() == QLatin1String("P"))
        r.preco = base + percentual(base, plano.acrescimo);
    else
        r.preco = base - percentual(base, plano.desconto);
    // Zero or negative instalments skip the division.
    r.parcela = plano.parcelas > 0 ? r.preco.divide(Decimal(plano.parcelas), CasasParcela) : r.preco;
    return r;
}

} // namespace SimulacaoPreco
