#include "order_closing_rules.h"

TotalFechamento TotalDoFechamento(const ValoresFechamento &v)
{
    TotalFechamento t;
    t.total = v.subtotal - v.entrada + v.frete + v.seguro + v.outros - (v.desconto + v.descontoTabela);
    // discounts and a down payment above what is charged leave nothing to pay, never a credit
    if (t.total < Decimal())
        t.total = Decimal();
    if (v.subtotal > Decimal())
        t.descontoPercentual = (v.desconto * Decimal(100)).divide(v.subtotal, 10, Decimal::Rounding::HalfEven);
    return t;
}

ValidacaoFechamento ValidarFechamento(const QString &tipoFrete, const Decimal &descontoNF)
{
    if (tipoFrete.trimmed().isEmpty())
        return ValidacaoFechamento::FreteAjustado;
    if (descontoNF >= Decimal(100))
        return ValidacaoFechamento::DescontoNotaInvalido;
    return ValidacaoFechamento::Aceito;
}
