/*
 * Finds the time zone of a Brazilian state and writes moments in it with their UTC offset. The
 * DataHoraNFe that takes an instant converts it to the state's clock and passes date and time to
 * the one that takes local values, so the text is built in one place. The functions share no
 * changing state, only a constant table.
 */
#include "nfe_time_zone.h"

#include <QHash>

#include <cstdlib>

QTimeZone ZonaDaUF(const QString &uf)
{
    // Built once, on the first call. The keys are upper case without blanks, which is why the
    // lookup trims and raises its argument: " mg " finds "MG".
    static const QHash<QString, QByteArray> zonas = {
        {"AC", "America/Rio_Branco"}, {"AL", "America/Maceio"},    {"AP", "America/Belem"},
        {"AM", "America/Manaus"},     {"BA", "America/Bahia"},     {"CE", "America/Fortaleza"},
        {"DF", "America/Sao_Paulo"},  {"ES", "America/Sao_Paulo"}, {"GO", "America/Sao_Paulo"},
        {"MA", "America/Fortaleza"},  {"MT", "America/Cuiaba"},    {"MS", "America/Campo_Grande"},
        {"MG", "America/Sao_Paulo"},  {"PA", "America/Belem"},     {"PB", "America/Fortaleza"},
        {"PR", "America/Sao_Paulo"},  {"PE", "America/Recife"},    {"PI", "America/Fortaleza"},
        {"RJ", "America/Sao_Paulo"},  {"RN", "America/Fortaleza"}, {"RS", "America/Sao_Paulo"},
        {"RO", "America/Porto_Velho"}, {"RR", "America/Boa_Vista"}, {"SC", "America/Sao_Paulo"},
        {"SP", "America/Sao_Paulo"},  {"SE", "America/Maceio"},    {"TO", "America/Araguaina"},
    };
    const QTimeZone zona(zonas.value(uf.trimmed().toUpper(), QByteArray("America/Sao_Paulo")));
    // a system without the zone database still writes Brasília's standard offset
    return zona.isValid() ? zona : QTimeZone(-3 * 3600);
}

namespace {
QString offset(int segundos)
{
    // The sign is taken apart from the size, so the division works on a positive number: -10800
    // gives 180 minutes, then "-03:00".
    const int m = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(m / 60, 2, 10, QLatin1Char('0'))
        .arg(m % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

QString FusoHorarioUF(const QString &uf, const QDateTime &instante)
{
    return offset(ZonaDaUF(uf).offsetFromUtc(instante));
}

QString DataHoraNFe(const QString &uf, const QDate &data, const QTime &hora)
{
    // Rebuilding the time from hour, minute and second drops the milliseconds. The offset is then
    // read from this same value, so it is the one in force on that date.
    const QDateTime local(data, QTime(hora.hour(), hora.minute(), hora.second()), ZonaDaUF(uf));
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset(local.offsetFromUtc());
}

QString DataHoraNFe(const QString &uf, const QDateTime &instante)
{
    const QDateTime local = instante.toTimeZone(ZonaDaUF(uf));
    return DataHoraNFe(uf, local.date(), local.time());
}
