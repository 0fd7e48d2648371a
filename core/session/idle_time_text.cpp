#include "idle_time_text.h"

#include "core/utils/date_routines.h"

namespace {
constexpr int SegundosPorDia = 86400;
}

QString TextoTempoOcioso(int segundos)
{
    const QString rotulo = QStringLiteral("Tempo ocioso :");
    if (segundos < 0)
        segundos = 0;
    const int dias = segundos / SegundosPorDia;
    const QString hora = SegundosParaHora(segundos % SegundosPorDia);
    if (dias == 0)
        return rotulo + hora;
    return rotulo + QString::number(dias) + QStringLiteral("d ") + hora;
}
