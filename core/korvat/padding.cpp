#include "core/korvat/korvat.h"

QString PadL(const QString &s, int width, QChar fill, int side)
{
    const qsizetype missing = qsizetype(width) - s.size();
    if (missing <= 0)
        return s;
    if (fill.isNull())
        fill = QLatin1Char(' ');
    const QString pad(missing, fill);
    return side == PadDireita ? s + pad : pad + s;
}

QString PadL(const QString &s, int width, const QString &fill, int side)
{
    return PadL(s, width, fill.isEmpty() ? QChar() : fill.front(), side);
}

QString Replicate(QChar c, int n)
{
    return n > 0 ? QString(n, c) : QString();
}
