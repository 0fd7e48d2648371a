/*
 * Turns an amount, a plan and a base date into instalments, using nothing beyond its arguments.
 * GerarParcelas settles the share and the first instalment's correction, then walks the
 * instalments, taking days from IntervalosDoPlano and moving dates by ajusteDoVencimento. It does
 * not call IntervalosInteiros and works with whatever numbers it can read, so a caller that wants
 * a strict list checks it first.
 */
#include "payment_plan_installments.h"

#include <QStringList>

std::vector<int> IntervalosDoPlano(const QString &intervalos)
{
    std::vector<int> dias;
    // No number comes out negative, since "-" is the separator: "-30" gives an empty piece,
    // dropped, and 30.
    for (const QString &parte : intervalos.split(QLatin1Char('-'))) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok)
            dias.push_back(n);
    }
    return dias;
}

bool IntervalosInteiros(const QString &intervalos)
{
    QString lista = intervalos.trimmed();
    // One closing "-" is dropped, so "30-60-" passes, but "30--60" still fails on its empty middle
    // piece.
    if (lista.endsWith(QLatin1Char('-')))
        lista.chop(1);
    if (lista.isEmpty())
        return false;
    for (const QString &parte : lista.split(QLatin1Char('-'))) {
        bool ok = false;
        parte.trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int DiaSemanaFixo(const PlanoParcelas &plano)
{
    if (!plano.fixarDiaSemana)
        return 0;
    bool ok = false;
    const int dia = plano.fixarDiaFixo.left(2).trimmed().toInt(&ok);
    return ok && dia >= 1 && dia <= 7 ? dia : 0;
}

namespace
{

// 1 Sunday ... 7 Saturday
int numeroDiaSemana(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

int ajusteDoVencimento(const QDate &vencimento, const PlanoParcelas &plano, int diaFixo)
{
    // Adding 7 keeps the remainder from going negative: fixed 2 (Monday) on a Friday, 6, gives (2
    // - 6 + 7) % 7 = 3 days.
    if (diaFixo > 0)
        return (diaFixo - numeroDiaSemana(vencimento) + 7) % 7;
    if (plano.tipo.trimmed().toUpper() == QLatin1String("P")) {
        if (vencimento.dayOfWeek() == Qt::Saturday)
            return 2;
        if (vencimento.dayOfWeek() == Qt::Sunday)
            return 1;
    }
    return 0;
}

} // namespace

std::vector<ParcelaGerada> GerarParcelas(const Decimal &valor, const PlanoParcelas &plano, const QDate &base)
{
    std::vector<ParcelaGerada> parcelas;
    const int n = plano.parcelas;
    if (n < 1)
        return parcelas;
    const Decimal total = ArredondarDinheiro(valor);
    Decimal parte = valor.divide(Decimal(n), 2, Decimal::Rounding::HalfEven);
    Decimal diferenca = parte * Decimal(n) - total;
    // rounding the share up leaves the first more than a cent short (below
    // zero for a total of fewer cents than instalments): the share is then
    // cut down and the first takes what remains
    if (diferenca > Decimal::fromString(QStringLiteral("0.01"))) {
        // 10.00 in 6: 1.67 x 6 is 0.02 over, so the share drops to 1.66, diferenca becomes -0.04
        // and the first pays 1.70.
        parte = valor.divide(Decimal(n), 2, Decimal::Rounding::Down);
        diferenca = parte * Decimal(n) - total;
    }
    const std::vector<int> intervalos = IntervalosDoPlano(plano.intervalos);
    const int diaFixo = DiaSemanaFixo(plano);
    for (int k = 1; k <= n; ++k) {
        int dias = 0;
        if (!intervalos.empty())
            dias = intervalos[std::min<size_t>(size_t(k - 1), intervalos.size() - 1)];
        const QDate vencimento = base.addDays(dias);
        // The weekday is judged on the unadjusted date; the shift goes into dias so that the
        // stored days and the due date agree.
        dias += ajusteDoVencimento(vencimento, plano, diaFixo);
        parcelas.push_back({k, k == 1 ? parte - diferenca : parte, base.addDays(dias), dias});
    }
    return parcelas;
}
