/*
 * Derives the amounts and day counts for open instalments and for payments, rounding the discount,
 * interest and paid value before they enter a total.
 */
#include "payables_figures.h"

#include "titles/settlement_common.h"

FigurasPagar CalcularFigurasPagar(const Decimal &valor, const Decimal &pago, const Decimal &desconto,
                                  const QDate &vencimento, const QDate &hoje)
{
    FigurasPagar f;
    f.saldo = SaldoPagar(valor, pago);
    f.dias = DiasAtraso(vencimento, hoje);
    // The discount lasts through the due date; once late it is zero and the total equals the
    // balance.
    f.desconto = f.dias <= 0 ? ArredondarDinheiro(desconto) : Decimal();
    f.total = f.saldo - f.desconto;
    return f;
}

FigurasPagamento CalcularFigurasPagamento(const Decimal &valor, const Decimal &juros, const Decimal &descontos,
                                          const QDate &vencimento, const QDate &pagamento)
{
    FigurasPagamento f;
    f.valor = ArredondarDinheiro(valor);
    f.juros = ArredondarDinheiro(juros);
    f.descontos = ArredondarDinheiro(descontos);
    f.total = f.valor + f.juros - f.descontos;
    // Negated, so its sign is opposite to dias above.
    f.atraso = -DiasAtraso(vencimento, pagamento);
    return f;
}
