/*
 * Repeats the gap between two order dates: 1 and 11 March give 21 March. An invalid date gives
 * nullopt.
 */
#include "projection_rules.h"

namespace projecao {

std::optional<Projecao> Projetar(const QDate &ultima, const QDate &anterior)
{
    if (!ultima.isValid() || !anterior.isValid())
        return std::nullopt;
    Projecao p;
    p.ultima = ultima;
    p.anterior = anterior;
    p.intervalo = anterior.daysTo(ultima);
    p.projetada = ultima.addDays(p.intervalo);
    return p;
}

} // namespace projecao
