#include "core/utils/number_routines.h"
#include "core/utils/conversion_error.h"
#include "core/utils/text_routines.h"

namespace {

[[noreturn]] void falhar(const QString &s)
{
    throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
}

} // namespace

Decimal TextoParaValor(const QString &s)
{
    QString t = Aparar(s);
    t.replace(QLatin1Char('.'), QLatin1Char(','));

    qsizetype i = 0;
    QString canonico;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-'))
            canonico += QLatin1Char('-');
        ++i;
    }
    QString inteiro;
    QString fracao;
    bool separador = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (separador ? fracao : inteiro) += c;
        else if (c == QLatin1Char(',') && !separador)
            separador = true;
        else
            falhar(s);
    }
    if (inteiro.isEmpty() && fracao.isEmpty())
        falhar(s);
    canonico += inteiro.isEmpty() ? QStringLiteral("0") : inteiro;
    if (!fracao.isEmpty())
        canonico += QLatin1Char('.') + fracao;
    const auto valor = Decimal::parseInvariant(canonico);
    if (!valor)
        falhar(s);
    return *valor;
}

Decimal ValorComDecimais(const QString &s, int decimais)
{
    const qsizetype n = std::max(decimais, 0);
    QString campo = s;
    // a field shorter than its decimals holds only decimals: "5" with two is 0,05
    if (campo.size() < n && !Aparar(campo).isEmpty())
        campo.prepend(QString(n - campo.size(), QLatin1Char('0')));
    const qsizetype corte = std::max<qsizetype>(campo.size() - n, 0);
    return TextoParaValor(campo.left(corte) + QLatin1Char(',') + campo.mid(corte));
}

QString TextoNumero(const Decimal &v)
{
    QString t = v.toString(QLatin1Char(','));
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}
