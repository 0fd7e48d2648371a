#include "core/korvat/number_words.h"

#include <QStringList>

#include <array>

namespace korvat_detail {
namespace {

const std::array<const char16_t *, 20> kUnidades = {
    u"", u"UM", u"DOIS", u"TRÊS", u"QUATRO", u"CINCO", u"SEIS", u"SETE", u"OITO", u"NOVE",
    u"DEZ", u"ONZE", u"DOZE", u"TREZE", u"QUATORZE", u"QUINZE", u"DEZESSEIS", u"DEZESSETE",
    u"DEZOITO", u"DEZENOVE"};
const std::array<const char16_t *, 10> kDezenas = {
    u"", u"", u"VINTE", u"TRINTA", u"QUARENTA", u"CINQUENTA", u"SESSENTA", u"SETENTA",
    u"OITENTA", u"NOVENTA"};
const std::array<const char16_t *, 10> kCentenas = {
    u"", u"CENTO", u"DUZENTOS", u"TREZENTOS", u"QUATROCENTOS", u"QUINHENTOS", u"SEISCENTOS",
    u"SETECENTOS", u"OITOCENTOS", u"NOVECENTOS"};

struct Escala
{
    const char16_t *singular;
    const char16_t *plural;
};
// index i stands for 1000^i; 1000^12 covers every 128-bit value
const std::array<Escala, 13> kEscalas = {{
    {u"", u""},
    {u"MIL", u"MIL"},
    {u"MILHÃO", u"MILHÕES"},
    {u"BILHÃO", u"BILHÕES"},
    {u"TRILHÃO", u"TRILHÕES"},
    {u"QUATRILHÃO", u"QUATRILHÕES"},
    {u"QUINTILHÃO", u"QUINTILHÕES"},
    {u"SEXTILHÃO", u"SEXTILHÕES"},
    {u"SEPTILHÃO", u"SEPTILHÕES"},
    {u"OCTILHÃO", u"OCTILHÕES"},
    {u"NONILHÃO", u"NONILHÕES"},
    {u"DECILHÃO", u"DECILHÕES"},
    {u"UNDECILHÃO", u"UNDECILHÕES"},
}};

QString s(const char16_t *t) { return QString::fromUtf16(t); }

} // namespace

QString centenaPorExtenso(int n)
{
    if (n <= 0 || n > 999)
        return {};
    if (n == 100)
        return QStringLiteral("CEM");
    QStringList partes;
    if (n >= 100)
        partes << s(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << s(kDezenas[resto / 10]);
        if (resto % 10)
            partes << s(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << s(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" E "));
}

QString inteiroPorExtenso(unsigned __int128 n, const EstiloNumero &estilo, bool *wholeMillions)
{
    if (wholeMillions)
        *wholeMillions = n != 0 && n % 1000000 == 0;
    if (n == 0)
        return QStringLiteral("ZERO");

    std::array<int, kEscalas.size()> grupos{};
    int maior = 0;
    for (int i = 0; n != 0; ++i) {
        grupos[i] = int(n % 1000);
        n /= 1000;
        maior = i;
    }
    int ultimo = 0; // lowest non-zero group
    while (grupos[ultimo] == 0)
        ++ultimo;

    QString r;
    for (int i = maior; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString parte;
        if (i == 1 && g == 1 && !estilo.umMil)
            parte = s(kEscalas[1].singular);
        else {
            parte = centenaPorExtenso(g);
            if (i > 0)
                parte += QLatin1Char(' ') + s(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        }
        if (!r.isEmpty()) {
            // "e" before the last group when it is below a hundred or a whole
            // hundred ("MIL E UM", "MILHÕES E QUINHENTOS MIL"); otherwise the
            // groups are only separated ("MIL, DUZENTOS E TRINTA")
            const bool comE = i == ultimo && (g < 100 || g % 100 == 0);
            r += comE ? QStringLiteral(" E ") : estilo.separadorGrupos;
        }
        r += parte;
    }
    return r;
}

} // namespace korvat_detail
