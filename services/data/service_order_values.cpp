/*
 * Pure arithmetic on Decimal values: nothing here keeps state, so the functions may be called in
 * any order. The line functions build on each other: the discounted unit price is rounded first
 * and then multiplied by the quantity, and SomarTotaisOS adds the finished line totals.
 */
#include "service_order_values.h"

QString NomeSituacaoOS(const QString &situacao)
{
    static const struct {
        const char *letra, *nome;
    } kNomes[] = {{"N", "PENDENTE    "}, {"S", "FATURADO    "}, {"B", "BLOQUEADO   "},
                  {"L", "LIBERADO    "}, {"E", "CANCELADO   "}, {"D", "DEVOLUÇÃO   "}};
    // Spaces and lower case are forgiven: " n " finds the entry of "N".
    const QString s = situacao.trimmed().toUpper();
    for (const auto &n : kNomes)
        if (s == QLatin1String(n.letra))
            return QString::fromUtf8(n.nome);
    return {};
}

Decimal TotalCalculadoOS(const Decimal &total, const Decimal &entrada, const Decimal &desconto)
{
    return total - entrada - desconto;
}

Decimal ValorComDesconto(const Decimal &valor, const Decimal &desconto) { return ArredondarDinheiro(valor - desconto); }

Decimal QuantidadeServico(const Decimal &qtd) { return qtd.roundHalfEven(0); }

// Quantity 2.5 at 10.00 less 1.00 gives 2 x 9.00 = 18.00; the same figures as a product line give
// 22.50.
Decimal TotalLinhaServico(const Decimal &qtd, const Decimal &valor, const Decimal &desconto)
{
    return QuantidadeServico(qtd) * ValorComDesconto(valor, desconto);
}

Decimal TotalLinhaProduto(const Decimal &qtd, const Decimal &valor, const Decimal &desconto)
{
    return qtd * ValorComDesconto(valor, desconto);
}

Decimal PrecoDaLinha(const Decimal &preco) { return ArredondarDinheiro(preco); }

Decimal DescontoDoPercentual(const Decimal &valor, const Decimal &percentual)
{
    return ArredondarDinheiro(valor * percentual.divide(Decimal(100), 18));
}

Decimal PercentualDoDesconto(const Decimal &valor, const Decimal &desconto)
{
    // Keeps a line without a price from dividing by zero.
    if (valor.isZero())
        return Decimal();
    return ArredondarDinheiro(desconto.divide(valor, 18) * Decimal(100));
}

TotaisOS SomarTotaisOS(const std::vector<Decimal> &totaisServicos, const std::vector<Decimal> &totaisProdutos)
{
    TotaisOS t;
    for (const Decimal &v : totaisServicos)
        t.servicos += v;
    for (const Decimal &v : totaisProdutos)
        t.produtos += v;
    // Rounding comes after the sum: two lines of 1.005 give 2.01, while rounding each first would
    // give 2.00. The total adds the rounded parts, so it agrees with them.
    t.servicos = ArredondarDinheiro(t.servicos);
    t.produtos = ArredondarDinheiro(t.produtos);
    t.total = t.servicos + t.produtos;
    return t;
}
