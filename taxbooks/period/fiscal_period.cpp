/*
 * Turns a month and year into padded text plus the month's first and last dates, or nothing when
 * either is unusable. The text overload only parses the month and passes it on.
 */
#include "fiscal_period.h"

#include "core/korvat/korvat.h"
#include "core/utils/date_routines.h"

std::optional<Competencia> CalcularCompetencia(int mes, const QString &ano)
{
    const QString digitos = ano.trimmed();
    if (mes < 1 || mes > 12 || digitos.isEmpty() || digitos.size() > 4)
        return std::nullopt;
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    Competencia c;
    c.mes = PadL(QString::number(mes), 2, QLatin1Char('0'));
    // Padding does not guess a century: "24" becomes "0024".
    c.ano = PadL(digitos, 4, QLatin1Char('0'));
    const QString sufixo = QLatin1Char('/') + c.mes + QLatin1Char('/') + c.ano;
    c.dataInicial = QStringLiteral("01") + sufixo;
    // Month 2 of 2024 ends on 29/02/2024.
    c.dataFinal = QString::number(DiasNoMes(mes, c.ano.toInt())) + sufixo;
    return c;
}

std::optional<Competencia> CalcularCompetencia(const QString &mes, const QString &ano)
{
    bool ok = false;
    const int m = mes.trimmed().toInt(&ok);
    return ok ? CalcularCompetencia(m, ano) : std::nullopt;
}
