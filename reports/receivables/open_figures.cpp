/*
 * Works out balance, days late, interest and total for instalments and returned cheques, and adds
 * them up for the reports. Each amount is rounded before it enters a sum.
 */
#include "open_figures.h"

#include "titles/settlement_common.h"

bool ParcelaEmAberto(const Decimal &valor, const Decimal &recebido)
{
    // The limit itself counts as settled: 100.00 with 99.99 received is closed, with 99.98
    // received it is open.
    return valor - recebido > kResiduoAberto;
}

FigurasParcela CalcularFigurasParcela(const Decimal &valor, const Decimal &recebido, const Decimal &desconto,
                                      const Decimal &juroMora, const QDate &vencimento, const QDate &hoje)
{
    FigurasParcela f;
    f.saldo = ArredondarDinheiro(valor - recebido);
    f.desconto = ArredondarDinheiro(desconto);
    f.dias = DiasAtraso(vencimento, hoje);
    f.juros = ArredondarDinheiro(JurosAtraso(f.saldo, juroMora, f.dias));
    // The parts are already in cents, so no further rounding is needed: 100.00 + 2.50 - 5.00 =
    // 97.50.
    f.total = f.saldo + f.juros - f.desconto;
    return f;
}

FigurasCheque CalcularFigurasCheque(const Decimal &valor, bool devolvido, const QDate &vencimento,
                                    const QDate &hoje)
{
    FigurasCheque f;
    if (!devolvido)
        return f;
    f.dias = DiasAtraso(vencimento, hoje);
    f.juros = ArredondarDinheiro(JurosAtraso(valor, kJuroChequeDevolvido, f.dias));
    return f;
}

// Leaves faturas alone; the caller counts the row through contar.
void SomaParcelas::somar(const FigurasParcela &f)
{
    saldo += f.saldo;
    desconto += f.desconto;
    juros += f.juros;
    total += f.total;
}

SomaParcelas &SomaParcelas::operator+=(const SomaParcelas &o)
{
    faturas += o.faturas;
    saldo += o.saldo;
    desconto += o.desconto;
    juros += o.juros;
    total += o.total;
    return *this;
}
