#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

// Exact decimal number for money, quantities and rates.
// The value is mantissa * 10^-scale, with up to 18 decimal places. Arithmetic
// keeps the larger scale of its operands; division and rounding take the
// number of places explicitly. Nothing here goes through binary floating
// point, so 2.675 is 2.675 and rounds the way the tax rules expect.
class Decimal
{
public:
    enum class Rounding { HalfEven, HalfUp, Down };

    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    Decimal(int v) : m_(v) {}
    Decimal(long v) : m_(v) {}
    Decimal(long long v) : m_(v) {}

    // mantissa and scale, as Firebird stores NUMERIC/DECIMAL (value and -sqlscale)
    static Decimal fromScaled(__int128 mantissa, int scale);
    // "1.234,56", "1,234.56", "1234.56", "-0,005", "12". With both separators
    // present the last one is the decimal separator; with one kind only, it is.
    static std::optional<Decimal> parse(const QString &text);
    // throws std::invalid_argument with a Portuguese message when not a number
    static Decimal fromString(const QString &text);
    // through the shortest text that reads back as the same double
    static Decimal fromDouble(double v);

    __int128 mantissa() const { return m_; }
    int scale() const { return scale_; }

    // value at the given scale (rounded half up when places are dropped)
    __int128 scaledTo(int scale, Rounding r = Rounding::HalfUp) const;

    Decimal round(int places, Rounding r = Rounding::HalfUp) const;
    Decimal roundHalfEven(int places) const { return round(places, Rounding::HalfEven); }
    Decimal roundHalfUp(int places) const { return round(places, Rounding::HalfUp); }
    Decimal truncate(int places) const { return round(places, Rounding::Down); }

    // digits after the separator = scale; separator is ',' or '.'
    QString toString(QChar separator = QLatin1Char('.')) const;
    // fixed number of places, rounded half up
    QString toString(int places, QChar separator) const;
    double toDouble() const;
    long long toLongLong() const; // truncates toward zero

    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    Decimal abs() const { return m_ < 0 ? -*this : *this; }

    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    // quotient with `places` decimal places; throws std::domain_error on zero
    Decimal divide(const Decimal &o, int places, Rounding r = Rounding::HalfUp) const;

    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

private:
    Decimal(__int128 m, int s) : m_(m), scale_(s) {}
    static __int128 pow10(int n);
    Decimal normalizedTo(int s) const;

    __int128 m_ = 0;
    int scale_ = 0;
};

Q_DECLARE_METATYPE(Decimal)
