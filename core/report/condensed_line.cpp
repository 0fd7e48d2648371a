#include "condensed_line.h"

#include "format_float.h"
#include "text_report.h"

#include <algorithm>

QString ValorNaMascara(const Decimal &v, const QString &mascara)
{
    return FormatFloat(mascara, v).rightJustified(int(mascara.size()));
}

LinhaComprimida &LinhaComprimida::em(int coluna, const QString &texto)
{
    // what would stand before the line's first column is left out
    const int inicio = (coluna - 1) * 17 / 12 - (inicial_ - 1) * 17 / 12;
    const QString parte = inicio < 0 ? texto.mid(-inicio) : texto;
    const int posicao = std::max(0, inicio);
    if (texto_.size() < posicao + parte.size())
        texto_ = texto_.leftJustified(posicao + int(parte.size()));
    texto_.replace(posicao, parte.size(), parte);
    return *this;
}

LinhaComprimida &LinhaComprimida::campo(int coluna, const QString &texto, int largura)
{
    return em(coluna, texto.leftJustified(largura, QLatin1Char(' '), true));
}

LinhaComprimida &LinhaComprimida::valor(int coluna, const Decimal &v, const QString &mascara)
{
    return em(coluna, ValorNaMascara(v, mascara));
}

void LinhaComprimida::imprimir(TextReport &r, int linha, int estilos) const
{
    if (!texto_.isEmpty())
        r.ImpF(linha, inicial_, texto_, estilos | Estilo::Cpi17);
}

