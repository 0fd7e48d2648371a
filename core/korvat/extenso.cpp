#include "core/korvat/korvat.h"
#include "core/korvat/number_words.h"

using korvat_detail::centenaPorExtenso;
using korvat_detail::inteiroPorExtenso;

namespace {

__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// |valor| in centavos, halves rounded up. Works on the mantissa and scale
// alone, so the amount never passes through binary floating point.
unsigned __int128 centavos(const Decimal &valor)
{
    __int128 m = valor.mantissa();
    if (m < 0)
        m = -m;
    const int escala = valor.scale();
    if (escala <= 2)
        return static_cast<unsigned __int128>(m * potencia10(2 - escala));
    const __int128 divisor = potencia10(escala - 2);
    __int128 q = m / divisor;
    if ((m % divisor) * 2 >= divisor)
        ++q;
    return static_cast<unsigned __int128>(q);
}

} // namespace

QString Extenso(const Decimal &valor)
{
    const unsigned __int128 total = centavos(valor);
    const unsigned __int128 reais = total / 100;
    const int cents = int(total % 100);
    if (total == 0)
        return QStringLiteral("ZERO REAIS");

    QString r;
    if (reais > 0) {
        bool milhoesInteiros = false;
        r = inteiroPorExtenso(reais, {}, &milhoesInteiros);
        if (reais == 1)
            r += QStringLiteral(" REAL");
        else if (milhoesInteiros)
            r += QStringLiteral(" DE REAIS");
        else
            r += QStringLiteral(" REAIS");
    }
    if (cents > 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" E ");
        r += centenaPorExtenso(cents) + (cents == 1 ? QStringLiteral(" CENTAVO") : QStringLiteral(" CENTAVOS"));
    }
    if (valor.isNegative())
        r.prepend(QStringLiteral("MENOS "));
    return r;
}
