#pragma once
#pragma GCC visibility push(default)

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Raised by every Decimal operation whose result, or a conversion's target,
// lies outside the range it can hold. Nothing wraps around silently.
class DecimalOverflow : public std::overflow_error
{
public:
    DecimalOverflow();
};

// Exact decimal number for money, quantities and rates.
// The value is mantissa * 10^-scale, with up to 18 decimal places and at most
// 38 significant digits (|mantissa| <= 10^38 - 1). Arithmetic keeps the larger
// scale of its operands; division and rounding take the number of places
// explicitly. Nothing here goes through binary floating point, so 2.675 is
// 2.675 and rounds the way the tax rules expect.
//
// Each operation has one rounding rule, written next to it. An operation whose
// exact result does not fit throws DecimalOverflow ("Valor numérico fora da
// faixa suportada"); intermediate values never overflow on their own, so a
// result that fits is always exact (or rounded by the stated rule).
class Decimal
{
public:
    enum class Rounding { HalfEven, HalfUp, Down }; // ties to even / ties away from zero / toward zero

    static constexpr int MaxScale = 18;
    static constexpr int MaxDigits = 38;

    constexpr Decimal() = default;
    Decimal(int v) : Decimal(__int128(v), 0) {}
    Decimal(long v) : Decimal(__int128(v), 0) {}
    Decimal(long long v) : Decimal(__int128(v), 0) {}

    // mantissa and scale, as Firebird stores NUMERIC/DECIMAL (value and -sqlscale).
    // A scale above 18 is rounded half even to 18 places; a negative scale
    // multiplies the mantissa. Throws DecimalOverflow when out of range.
    static Decimal fromScaled(__int128 mantissa, int scale);

    // Text as typed in pt-BR: ',' is the decimal separator and '.' only groups
    // thousands: "1.234" is 1234, "1.234.567,89", "1234,56", "-0,005", "12",
    // ",5", "12,". With grouping, the first group has 1-3 digits not starting
    // with 0 and every other group exactly 3, so "1.23", "1234.56", "0.123",
    // "1.2,3", "12,34.5", "1,2,3", "1..2" and "," are refused (nullopt).
    // Surrounding blanks and a leading '+' or '-' are accepted. More than 18
    // decimal places round half even. Throws DecimalOverflow for a well-formed
    // number beyond 38 significant digits.
    static std::optional<Decimal> parse(const QString &text);

    // The machine form, as Firebird and toString() write it: "1234.56",
    // "-0.005". '.' is the decimal point, no grouping is accepted ("1,234.56"
    // and "1,5" are refused). Otherwise the same rules as parse().
    static std::optional<Decimal> parseInvariant(const QString &text);

    // For literals in code and tests: text holding a ',' is read as pt-BR
    // (parse), any other as the machine form (parseInvariant), so "2,675",
    // "1.234,56" and "2.675" all mean what they look like ("1.234" is 1.234
    // here). Throws std::invalid_argument with a Portuguese message when not a
    // number, DecimalOverflow when out of range. Typed text goes to parse().
    static Decimal fromString(const QString &text);
    // the machine form only; throws like fromString
    static Decimal fromInvariantString(const QString &text);
    // through the shortest text that reads back as the same double (read by
    // parseInvariant); throws std::invalid_argument for NaN and infinities,
    // DecimalOverflow beyond 38 digits
    static Decimal fromDouble(double v);

    __int128 mantissa() const { return m(); }
    int scale() const { return scale_; }

    // mantissa at the given scale; rounded by `r` (half up by default) when
    // places are dropped; throws DecimalOverflow when it does not fit
    __int128 scaledTo(int scale, Rounding r = Rounding::HalfUp) const;

    // to at most `places` places (negative counts as 0), by `r`, half up by
    // default; never overflows
    Decimal round(int places, Rounding r = Rounding::HalfUp) const;
    Decimal roundHalfEven(int places) const { return round(places, Rounding::HalfEven); }
    Decimal roundHalfUp(int places) const { return round(places, Rounding::HalfUp); }
    Decimal truncate(int places) const { return round(places, Rounding::Down); }

    // digits after the separator = scale; separator is ',' or '.'
    QString toString(QChar separator = QLatin1Char('.')) const;
    // fixed number of places: rounded half up when places are dropped,
    // padded with zeros otherwise
    QString toString(int places, QChar separator) const;
    double toDouble() const; // the nearest double
    // truncates toward zero; throws DecimalOverflow when the integer part
    // does not fit in 64 bits
    long long toLongLong() const;

    bool isZero() const { return m() == 0; }
    bool isNegative() const { return m() < 0; }
    int sign() const { return m() < 0 ? -1 : (m() > 0 ? 1 : 0); }
    Decimal abs() const { return m() < 0 ? -*this : *this; }

    Decimal operator-() const { return Decimal(-m(), scale_); } // exact, never overflows
    // exact at the larger scale of the operands; DecimalOverflow when the sum
    // needs more than 38 digits
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const { return *this + (-o); }
    // exact at the sum of the scales; beyond 18 places rounded half even to
    // 18; DecimalOverflow only when that result needs more than 38 digits
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    // quotient with `places` decimal places (clamped to 0..18), rounded by
    // `r`, half up by default; throws std::domain_error on zero and
    // DecimalOverflow when the quotient does not fit
    Decimal divide(const Decimal &o, int places, Rounding r = Rounding::HalfUp) const;

    // exact for any two values, never throws
    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

private:
    Decimal(__int128 m, int s)
        : lo_(static_cast<unsigned long long>(m)), hi_(static_cast<long long>(m >> 64)), scale_(s)
    {
    }
    __int128 m() const { return static_cast<__int128>((static_cast<unsigned __int128>(hi_) << 64) | lo_); }

    // the mantissa in two words: aligned like a double and 24 bytes in all,
    // a Decimal is held inside a QVariant instead of on the heap
    unsigned long long lo_ = 0;
    long long hi_ = 0;
    int scale_ = 0;
};

// The one rounding of money in the system (amounts, prices, totals,
// instalments, postings): exact decimal to `casas` places (2 for amounts, 4
// for unit prices), halves to the even digit: 2.675 gives 2.68, 2.665 gives
// 2.66, 0.125 gives 0.12. Every place that rounds money calls this.
inline Decimal ArredondarDinheiro(const Decimal &valor, int casas = 2) { return valor.roundHalfEven(casas); }

static_assert(sizeof(Decimal) <= 3 * sizeof(void *) && alignof(Decimal) <= alignof(double),
              "a Decimal must fit inside a QVariant");

Q_DECLARE_METATYPE(Decimal)
#pragma GCC visibility pop
