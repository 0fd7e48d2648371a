/*
 * Works out the money and quantity figures of a purchase order and of a quotation line from the
 * values passed in, keeping nothing between calls. The functions on a line edit its struct in
 * place: a typed discount or percentage first derives its counterpart and then goes through the
 * shared total routine, while a typed total works backwards to the unit price. A divisor that
 * comes from the data is tested before the division, so a zero base gives 0 or leaves the line as
 * it was.
 */
#include "purchase_order_rules.h"

namespace
{
const Decimal cem(100);

Decimal dinheiro(const Decimal &v) { return ArredondarDinheiro(v); }
} // namespace

QString NomeSituacaoCompra(const QString &situacao)
{
    const QString s = situacao.trimmed().toUpper();
    if (s == situacao_compra::Pendente)
        return QStringLiteral("PENDENTE     ");
    if (s == situacao_compra::Aprovada)
        return QStringLiteral("APROVADO !!! ");
    if (s == situacao_compra::Devolvida)
        return QStringLiteral("DEVOLUÇÃO !!!");
    if (s == situacao_compra::Cancelada)
        return QStringLiteral("CANCELADA !!!");
    return {};
}

Decimal TotalCalculadoCompra(const ValoresCompra &v)
{
    return v.totalProduto + v.seguro + v.outras - v.entrada - v.desconto;
}

Decimal TotalCompra(const ValoresCompra &v) { return TotalCalculadoCompra(v) + v.frete; }

Decimal PercentualDescontoCompra(const ValoresCompra &v)
{
    if (!(v.totalProduto > Decimal()))
        return {};
    return (v.desconto * cem).divide(v.totalProduto, 2);
}

Decimal PercentualFreteCompra(const ValoresCompra &v)
{
    // Products 200, discount 50 and freight 15 give 1500 / 150 = 10.00; a discount as large as the
    // products leaves no base.
    const Decimal base = v.totalProduto - v.desconto;
    if (!(v.totalProduto > Decimal()) || !(base > Decimal()))
        return {};
    return (v.frete * cem).divide(base, 2);
}

void RecalcularTotalItem(ValoresItemCompra &i) { i.total = dinheiro((i.valorUnit - i.desconto) * i.quant); }

void DescontoDigitado(ValoresItemCompra &i)
{
    i.percentual = i.valorUnit.isZero() ? Decimal() : (i.desconto * cem).divide(i.valorUnit, 6);
    RecalcularTotalItem(i);
}

void PercentualDigitado(ValoresItemCompra &i)
{
    // The amount is cut to cents before the total uses it: 3.333333 % of 30 becomes 1.00.
    i.desconto = dinheiro((i.percentual * i.valorUnit).divide(cem, 6));
    RecalcularTotalItem(i);
}

void TotalDigitado(ValoresItemCompra &i)
{
    if (!(i.quant > Decimal()))
        return;
    // The typed total stays as it is: 10 over a quantity of 3 gives a unit price of 3.333333.
    i.valorUnit = i.total.divide(i.quant, 6);
    i.desconto = Decimal();
    i.percentual = Decimal();
}

Decimal QuantidadeEstoqueCompra(const Decimal &quant, const Decimal &qtddEmbalagem) { return quant * qtddEmbalagem; }

Decimal QuantidadeCompradaProduto(const Decimal &quant, const QString &converter, const Decimal &fator)
{
    if (converter.trimmed().toUpper().startsWith(QLatin1Char('S')) && fator > Decimal())
        return quant * fator;
    return quant;
}

QString TituloPagarCompra(int compra) { return QStringLiteral("PD%1").arg(compra, 7, 10, QLatin1Char('0')); }

Decimal TotalItemCotacao(const Decimal &preco, const Decimal &descontoPercentual, const Decimal &quantidade)
{
    return dinheiro((preco - (preco * descontoPercentual).divide(cem, 6)) * quantidade);
}
