#include "decimal.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace {

__int128 abs128(__int128 v) { return v < 0 ? -v : v; }

// divides n by d (d > 0) rounding the quotient as asked
__int128 divRound(__int128 n, __int128 d, Decimal::Rounding r)
{
    __int128 q = n / d;
    __int128 rem = n % d;
    if (rem == 0 || r == Decimal::Rounding::Down)
        return q;
    __int128 twice = abs128(rem) * 2;
    bool up;
    if (twice > d)
        up = true;
    else if (twice < d)
        up = false;
    else
        up = (r == Decimal::Rounding::HalfUp) || (abs128(q) % 2 != 0);
    if (up)
        q += (n < 0) ? -1 : 1;
    return q;
}

} // namespace

__int128 Decimal::pow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Decimal Decimal::fromScaled(__int128 mantissa, int scale)
{
    if (scale < 0) {
        return Decimal(mantissa * pow10(-scale), 0);
    }
    if (scale > MaxScale)
        return Decimal(divRound(mantissa, pow10(scale - MaxScale), Rounding::HalfEven), MaxScale);
    return Decimal(mantissa, scale);
}

Decimal Decimal::normalizedTo(int s) const
{
    if (s == scale_)
        return *this;
    if (s > scale_)
        return Decimal(m_ * pow10(s - scale_), s);
    return Decimal(divRound(m_, pow10(scale_ - s), Rounding::HalfUp), s);
}

__int128 Decimal::scaledTo(int scale, Rounding r) const
{
    if (scale >= scale_)
        return m_ * pow10(scale - scale_);
    return divRound(m_, pow10(scale_ - scale), r);
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        neg = t[0] == QLatin1Char('-');
        ++i;
    }
    int lastDot = t.lastIndexOf(QLatin1Char('.'));
    int lastComma = t.lastIndexOf(QLatin1Char(','));
    QChar decSep;
    if (lastDot >= 0 && lastComma >= 0)
        decSep = lastDot > lastComma ? QLatin1Char('.') : QLatin1Char(',');
    else if (lastComma >= 0)
        decSep = QLatin1Char(',');
    else if (lastDot >= 0)
        decSep = QLatin1Char('.');
    const int decPos = decSep.isNull() ? -1 : t.lastIndexOf(decSep);
    const QChar thousand = decSep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const bool both = lastDot >= 0 && lastComma >= 0;

    __int128 m = 0;
    int scale = 0;
    int digits = 0;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (digits >= 36)
                return std::nullopt;
            m = m * 10 + (c.unicode() - '0');
            if (decPos >= 0 && i > decPos)
                ++scale;
            ++digits;
        } else if (i == decPos) {
            continue;
        } else if (both && c == thousand && i < decPos) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (neg)
        m = -m;
    return fromScaled(m, scale);
}

Decimal Decimal::fromString(const QString &text)
{
    auto d = parse(text);
    if (!d)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(text).toStdString());
    return *d;
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        throw std::invalid_argument("valor numérico inválido");
    return fromString(QString::number(v, 'f', QLocale::FloatingPointShortest));
}

Decimal Decimal::round(int places, Rounding r) const
{
    if (places >= scale_)
        return *this;
    if (places < 0)
        places = 0;
    return Decimal(divRound(m_, pow10(scale_ - places), r), places);
}

QString Decimal::toString(QChar separator) const
{
    __int128 a = abs128(m_);
    QString digits;
    if (a == 0)
        digits = QStringLiteral("0");
    while (a > 0) {
        digits.prepend(QChar(char('0' + int(a % 10))));
        a /= 10;
    }
    if (scale_ > 0) {
        while (digits.size() <= scale_)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - scale_, separator);
    }
    if (m_ < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

QString Decimal::toString(int places, QChar separator) const
{
    Decimal d = places < scale_ ? round(places) : normalizedTo(places);
    return d.toString(separator);
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

long long Decimal::toLongLong() const
{
    return static_cast<long long>(m_ / pow10(scale_));
}

Decimal Decimal::operator-() const { return Decimal(-m_, scale_); }

Decimal Decimal::operator+(const Decimal &o) const
{
    int s = std::max(scale_, o.scale_);
    return Decimal(normalizedTo(s).m_ + o.normalizedTo(s).m_, s);
}

Decimal Decimal::operator-(const Decimal &o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal &o) const
{
    return fromScaled(m_ * o.m_, scale_ + o.scale_);
}

Decimal Decimal::divide(const Decimal &o, int places, Rounding r) const
{
    if (o.m_ == 0)
        throw std::domain_error("divisão por zero");
    // (m1/10^s1) / (m2/10^s2) = m1*10^(s2+places-s1) / m2 at `places`
    int shift = o.scale_ + places - scale_;
    __int128 n = m_;
    __int128 d = o.m_;
    if (shift >= 0)
        n *= pow10(shift);
    else
        d *= pow10(-shift);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Decimal(divRound(n, d, r), places);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    int s = std::max(scale_, o.scale_);
    __int128 a = normalizedTo(s).m_;
    __int128 b = o.normalizedTo(s).m_;
    if (a < b)
        return std::strong_ordering::less;
    if (a > b)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}
