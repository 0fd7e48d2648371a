#include "date_names.h"

#include "core/korvat/korvat.h"

QLocale LocaleDasDatas() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QString NomeDiaSemana(const QDate &data)
{
    static const char *const nomes[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO"};
    if (!data.isValid())
        return {};
    return QString::fromUtf8(nomes[data.dayOfWeek() % 7]); // Qt counts Monday 1 .. Sunday 7
}

QString TituloCalendario(const QDate &data) { return (DiaSemana(data) + QStringLiteral(", ") + ExtensoMes(data)).trimmed(); }
