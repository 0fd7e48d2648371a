#include "core/utils/date_routines.h"
#include "core/korvat/korvat.h"
#include "core/utils/conversion_error.h"

#include <cstdlib>

namespace {

QString duasCasas(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString hhmmss(int segundos)
{
    return duasCasas(segundos / 3600) + QLatin1Char(':') + duasCasas(segundos % 3600 / 60)
        + QLatin1Char(':') + duasCasas(segundos % 60);
}

} // namespace

QString SegundosParaHora(int segundos)
{
    if (segundos < 0 || segundos >= 86400)
        throw ErroConversao(QStringLiteral("%1 segundos não formam uma hora do dia").arg(segundos));
    return hhmmss(segundos);
}

int DiasNoMes(int mes, int ano)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        return (ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) ? 29 : 28;
    default:
        return 30;
    }
}

QString NomeMes(int mes)
{
    return MesExtenso(mes);
}

int MesesEntre(const QDate &primeira, const QDate &ultima)
{
    return 12 * (ultima.year() - primeira.year()) + (ultima.month() - primeira.month()) + 1;
}

QString TempoProcessamento(const QTime &inicio, const QTime &fim)
{
    int segundos = inicio.secsTo(fim);
    if (segundos < 0)
        segundos += 86400;
    return QStringLiteral("processado em ") + hhmmss(segundos) + QStringLiteral(" segundo(s)");
}

QString FormatarFusoHorario(int minutosDeUtc)
{
    const int a = std::abs(minutosDeUtc);
    return QLatin1Char(minutosDeUtc < 0 ? '-' : '+') + duasCasas(a / 60) + QLatin1Char(':') + duasCasas(a % 60);
}

QString FusoHorario(const QDateTime &momento)
{
    return FormatarFusoHorario(momento.offsetFromUtc() / 60);
}

QString FusoHorario()
{
    return FusoHorario(QDateTime::currentDateTime());
}
