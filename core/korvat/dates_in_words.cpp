#include "core/korvat/korvat.h"
#include "core/korvat/number_words.h"

#include <array>

namespace {

const std::array<const char16_t *, 12> kMeses = {
    u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
    u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};

// Qt numbers the weekdays 1 (Monday) to 7 (Sunday)
const std::array<const char16_t *, 7> kDias = {
    u"Segunda-feira", u"Terça-feira", u"Quarta-feira", u"Quinta-feira",
    u"Sexta-feira", u"Sábado", u"Domingo"};

QString numeroEmPalavras(int n)
{
    korvat_detail::EstiloNumero estilo;
    estilo.umMil = false;
    estilo.separadorGrupos = QStringLiteral(" ");
    return korvat_detail::inteiroPorExtenso(static_cast<unsigned __int128>(n), estilo).toLower();
}

} // namespace

QString MesExtenso(int mes)
{
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMeses[mes - 1]);
}

QString DiaSemana(const QDate &data)
{
    if (!data.isValid())
        return {};
    return QString::fromUtf16(kDias[data.dayOfWeek() - 1]);
}

QString ExtensoMes(const QDate &data)
{
    if (!data.isValid())
        return {};
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day())
        .arg(MesExtenso(data.month()).toLower())
        .arg(data.year());
}

QString ExtensoDia(const QDate &data)
{
    if (!data.isValid() || data.year() < 1)
        return {};
    const QString dia = data.day() == 1 ? QStringLiteral("primeiro") : numeroEmPalavras(data.day());
    return QStringLiteral("%1 de %2 de %3")
        .arg(dia, MesExtenso(data.month()).toLower(), numeroEmPalavras(data.year()));
}
