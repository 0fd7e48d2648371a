#include "core/utils/text_routines.h"
#include "core/utils/conversion_error.h"

#include <QList>

#include <limits>

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool ehLetraAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

template <typename Pred>
QString filtrar(const QString &s, Pred manter)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (manter(c))
            r += c;
    return r;
}

// the plain letter under an accented one, following canonical
// decompositions down to their base ("ǖ" -> "ü" -> "u")
char32_t letraBase(char32_t c)
{
    for (;;) {
        const QString d = QChar::decomposition(c);
        if (QChar::decompositionTag(c) != QChar::Canonical || d.isEmpty())
            return c;
        const char32_t base = d.toUcs4().value(0);
        if (!QChar::isLetter(base))
            return c;
        c = base;
    }
}

} // namespace

QString SomenteNumeros(const QString &s)
{
    return filtrar(s, ehDigito);
}

QString SomenteNumerosEspacos(const QString &s)
{
    return filtrar(s, [](QChar c) { return ehDigito(c) || c == QLatin1Char(' '); });
}

QString SomenteNumerosBarra(const QString &s)
{
    return filtrar(s, [](QChar c) { return ehDigito(c) || c == QLatin1Char('/'); });
}

int SomenteNumerosInteiro(const QString &s)
{
    qint64 valor = 0;
    for (QChar c : s) {
        if (!ehDigito(c))
            continue;
        valor = valor * 10 + (c.unicode() - u'0');
        if (valor > std::numeric_limits<int>::max())
            throw ErroConversao(QStringLiteral("'%1' não é um número inteiro válido").arg(Aparar(s)));
    }
    return int(valor);
}

QString Aparar(const QString &s)
{
    qsizetype ini = 0;
    qsizetype fim = s.size();
    while (ini < fim && s[ini].unicode() <= 32)
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= 32)
        --fim;
    return s.mid(ini, fim - ini);
}

QString TrocarVirgulaPorPonto(const QString &s)
{
    QString r = Aparar(s);
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

QString RemoverCaracteresEspeciais(const QString &s)
{
    return Aparar(filtrar(s, [](QChar c) { return ehLetraAscii(c) || ehDigito(c) || c == QLatin1Char(' '); }));
}

QString RemoverAcentos(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (char32_t c : s.toUcs4()) {
        if (QChar::isLetter(c))
            c = letraBase(c);
        r += QString::fromUcs4(&c, 1);
    }
    return Aparar(r);
}

QString NomeProprio(const QString &s)
{
    QString r = Aparar(s);
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        const bool inicio = i == 0 || r[i - 1] == QLatin1Char(' ');
        r[i] = inicio ? c.toUpper() : c.toLower();
    }
    return r;
}

int ColunaCentralizada(const QString &s, int largura)
{
    const qsizetype comprimento = Aparar(s).size();
    if (largura <= comprimento)
        return 1;
    // (largura - comprimento) / 2 - 1 == x / 2 with x below; halves go to even
    const qint64 x = qint64(largura) - comprimento - 2;
    qint64 coluna = x / 2;
    if (x % 2 != 0 && coluna % 2 != 0)
        coluna += x > 0 ? 1 : -1;
    // column 0 (a text one or two characters short of the line) would fall
    // outside the page, whose columns count from 1
    return int(std::max<qint64>(coluna, 1));
}
