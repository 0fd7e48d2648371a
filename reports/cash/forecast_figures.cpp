/*
 * Turns four maps of sums by due date into one entry per calendar day, carrying a balance that
 * starts at zero.
 */
#include "forecast_figures.h"

FigurasFluxo &FigurasFluxo::operator+=(const FigurasFluxo &o)
{
    receber += o.receber;
    cheques += o.cheques;
    pagar += o.pagar;
    conciliar += o.conciliar;
    return *this;
}

namespace {

Decimal DoDia(const QMap<QDate, Decimal> &m, const QDate &d)
{
    const auto it = m.constFind(d);
    return it == m.constEnd() ? Decimal() : ArredondarDinheiro(*it);
}

} // namespace

Fluxo MontarFluxo(const QDate &inicio, const QDate &fim, const SomasPorVencimento &somas)
{
    Fluxo f;
    // Leaves before the reserve below, where a negative day count cast to size_t would become
    // huge.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return f;
    f.dias.reserve(size_t(inicio.daysTo(fim) + 1));
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        DiaFluxo dia;
        dia.dia = d;
        dia.figuras = {DoDia(somas.receber, d), DoDia(somas.cheques, d), DoDia(somas.pagar, d),
                       DoDia(somas.conciliar, d)};
        // With 100.00 to receive one day and 30.00 to pay the next, the balances are 100.00 and
        // 70.00.
        f.saldo += dia.figuras.totalReceber() - dia.figuras.totalPagar();
        dia.saldo = f.saldo;
        f.total += dia.figuras;
        f.dias.push_back(dia);
    }
    return f;
}
