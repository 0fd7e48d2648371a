/*
 * Does fixed-point decimal arithmetic: a value is a signed 128-bit mantissa divided by ten to its
 * scale, the number of decimal places. Text enters through readNumber, which gathers digits in a
 * DigitReader, while the operators work on the mantissas directly, first bringing them to a common
 * scale where needed. Steps that shed digits by division end in quotient, which rounds the
 * magnitude and puts the sign back. Products too wide for 128 bits pass through U256 and return
 * through toMantissa. A result beyond 38 digits throws DecimalOverflow instead of wrapping.
 */
#include "decimal.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

DecimalOverflow::DecimalOverflow() : std::overflow_error("Valor numérico fora da faixa suportada") {}

namespace {

using i128 = __int128;
using u128 = unsigned __int128;
using Rounding = Decimal::Rounding;

// The last entry, 10^38, still fits a signed 128-bit integer (about 1.7 * 10^38). An index must
// stay within 0 to MaxDigits, so callers test or clamp their exponents first.
constexpr std::array<i128, Decimal::MaxDigits + 1> Pow10 = [] {
    std::array<i128, Decimal::MaxDigits + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// largest mantissa magnitude: 38 nines
constexpr i128 Limit = Pow10[Decimal::MaxDigits] - 1;

[[noreturn]] void overflow() { throw DecimalOverflow(); }

// A 128-bit integer holds some values above 38 nines, so a sum or product that did not overflow
// still has to pass here.
i128 inRange(i128 v)
{
    if (v > Limit || v < -Limit)
        overflow();
    return v;
}

// Negates after the conversion to unsigned, because the lowest i128 value has no positive
// counterpart in i128.
u128 magnitude(i128 v) { return v < 0 ? -u128(v) : u128(v); }

// m * 10^n for n >= 0, in range
i128 shiftUp(i128 m, int n)
{
    // Zero leaves before the exponent test, so it can be raised by any n without an overflow.
    if (m == 0 || n == 0)
        return m;
    i128 r;
    // The test of n comes first because it guards the index into Pow10.
    if (n > Decimal::MaxDigits || __builtin_mul_overflow(m, Pow10[n], &r))
        overflow();
    return inRange(r);
}

// 256-bit unsigned magnitude for the intermediates of * and divide that do
// not fit in 128 bits; only the few operations they need
struct U256
{
    std::uint64_t w[4] = {}; // least significant first

    U256() = default;
    explicit U256(u128 v) : w{std::uint64_t(v), std::uint64_t(v >> 64), 0, 0} {}

    static U256 product(u128 a, u128 b)
    {
        const std::uint64_t x[2] = {std::uint64_t(a), std::uint64_t(a >> 64)};
        const std::uint64_t y[2] = {std::uint64_t(b), std::uint64_t(b >> 64)};
        U256 r;
        for (int i = 0; i < 2; ++i) {
            u128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                // Cannot wrap: (2^64-1)^2 plus two terms of at most 2^64-1 is exactly 2^128-1 at
                // worst.
                const u128 t = u128(x[i]) * y[j] + r.w[i + j] + carry;
                r.w[i + j] = std::uint64_t(t);
                carry = t >> 64;
            }
            r.w[i + 2] = std::uint64_t(carry);
        }
        return r;
    }

    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool isOdd() const { return w[0] & 1; }
    bool fits128() const { return (w[2] | w[3]) == 0; }
    u128 low128() const { return u128(w[1]) << 64 | w[0]; }
    bool bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    int bitLength() const
    {
        // The test for a nonzero word is also needed by __builtin_clzll, whose result is undefined
        // for 0.
        for (int i = 3; i >= 0; --i)
            if (w[i])
                return i * 64 + 64 - __builtin_clzll(w[i]);
        return 0;
    }

    friend std::strong_ordering operator<=>(const U256 &a, const U256 &b)
    {
        for (int i = 3; i >= 0; --i)
            if (a.w[i] != b.w[i])
                return a.w[i] <=> b.w[i];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const U256 &a, const U256 &b) = default;
    friend U256 operator-(const U256 &a, const U256 &b)
    {
        U256 r;
        unsigned borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t d = a.w[i] - b.w[i] - borrow;
            // With equal words an earlier borrow still carries on, since the difference wraps to
            // all ones.
            borrow = (a.w[i] < b.w[i]) || (a.w[i] == b.w[i] && borrow);
            r.w[i] = d;
        }
        return r;
    }
    // *this * 2 + bit; callers keep the value below 2^255
    void shiftInBit(bool b)
    {
        // Goes from the top word down so that w[i - 1] still holds its old top bit when it is
        // read.
        for (int i = 3; i > 0; --i)
            w[i] = w[i] << 1 | w[i - 1] >> 63;
        w[0] = w[0] << 1 | std::uint64_t(b);
    }
    void setBit(int i) { w[i / 64] |= std::uint64_t(1) << (i % 64); }
    void increment()
    {
        // The carry moves to the next word only when this one wrapped to 0.
        for (auto &x : w)
            if (++x != 0)
                break;
    }
};

void divMod(u128 n, u128 d, u128 &q, u128 &r)
{
    q = n / d;
    r = n % d;
}

// binary long division, for the rare wide intermediates
void divMod(const U256 &n, const U256 &d, U256 &q, U256 &r)
{
    // Clears the outputs before reading the inputs, so q and r must not be the same objects as n
    // or d. For 7 / 2 the bits 1, 1, 1 make r 1, then 3 (leaves 1, sets bit 1 of q), then 3 again
    // (leaves 1, sets bit 0): q = 3, r = 1.
    q = U256();
    r = U256();
    for (int i = n.bitLength() - 1; i >= 0; --i) {
        r.shiftInBit(n.bit(i));
        if (r >= d) {
            r = r - d;
            q.setBit(i);
        }
    }
}

// These overloads for u128 and U256 let quotient be written once for both widths.
bool isOdd(u128 v) { return v & 1; }
void increment(u128 &v) { ++v; }
void increment(U256 &v) { v.increment(); }
bool isOdd(const U256 &v) { return v.isOdd(); }
i128 toMantissa(u128 q)
{
    if (q > u128(Limit))
        overflow();
    return i128(q);
}
i128 toMantissa(const U256 &q)
{
    // Tested before low128, which would silently lose the upper words.
    if (!q.fits128())
        overflow();
    return toMantissa(q.low128());
}

// n / d of magnitudes, rounded by r (ties by magnitude: half up goes away
// from zero), with the sign applied and checked against the range
template <class U>
i128 quotient(const U &n, const U &d, bool negative, Rounding r)
{
    U q, rem;
    divMod(n, d, q, rem);
    if (!(rem == U(0)) && r != Rounding::Down) {
        const U rest = d - rem; // compares 2*rem with d without doubling
        // On a tie, 25 / 10 gives 2 under half even, as 2 is even, and 3 under half up; 35 / 10
        // gives 4 under both.
        if (rem > rest || (rem == rest && (r == Rounding::HalfUp || isOdd(q))))
            increment(q);
    }
    // The range is checked after rounding, since the increment can turn 38 nines into 10^38.
    const i128 m = toMantissa(q);
    return negative ? -m : m;
}

// Takes the sign from n alone, so d must be positive; the callers pass a power of ten.
i128 divRound(i128 n, i128 d, Rounding r) { return quotient(magnitude(n), magnitude(d), n < 0, r); }

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Builds the mantissa from the digits of a text: every integer digit and the
// first 18 decimal places; the places beyond are only remembered to round.
struct DigitReader
{
    i128 m = 0;
    int significant = 0;
    bool tooLong = false;
    int firstDropped = -1; // first digit beyond 18 places
    bool nonZeroAfter = false;

    void keep(int d)
    {
        // Leading zeros do not count towards the 38 digits. In "0,05" only the 5 is kept, and
        // readNumber counts the two places on its own.
        if (significant == 0 && d == 0)
            return;
        // Only noted here and thrown by mantissa(), so a text that is both too long and malformed
        // is reported as malformed.
        if (++significant > Decimal::MaxDigits)
            tooLong = true;
        else
            m = m * 10 + d;
    }
    void drop(int d)
    {
        if (firstDropped < 0)
            firstDropped = d;
        else if (d != 0)
            nonZeroAfter = true;
    }
    // the kept digits, rounded half even on the dropped ones
    i128 mantissa() const
    {
        if (tooLong)
            overflow();
        // A lone 5 after the kept digits is a tie and rounds up only an odd mantissa; any nonzero
        // digit behind it makes it more than half.
        const bool up = firstDropped > 5 || (firstDropped == 5 && (nonZeroAfter || (m & 1)));
        return inRange(m + (up ? 1 : 0));
    }
};

// [sign] integer [point fraction], blanks around; `group` (0 for none) may
// split the integer part into thousands
std::optional<std::pair<i128, int>> readNumber(QStringView text, char16_t point, char16_t group)
{
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    DigitReader digits;
    int integerDigits = 0;
    int groupDigits = 0; // digits since the last group separator
    bool grouped = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (isAsciiDigit(c)) {
            digits.keep(c - u'0');
            ++integerDigits;
            ++groupDigits;
        } else if (group && c == group) {
            // first group 1-3 digits without a leading zero, then exactly 3
            const bool fits = grouped ? groupDigits == 3
                                      : groupDigits >= 1 && groupDigits <= 3 && t[i - groupDigits] != u'0';
            // With '.' as group, "1.234" passes, while "0.123" and "1234.567" are refused.
            if (!fits)
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it to trigger the check, so "1.23" is refused here.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    int places = 0;
    if (i < n && t[i] == point) {
        for (++i; i < n && isAsciiDigit(t[i].unicode()); ++i, ++places) {
            const int d = t[i].unicode() - u'0';
            if (places < Decimal::MaxScale)
                digits.keep(d);
            else
                digits.drop(d);
        }
    }
    // Refuses leftover characters and texts without a digit; ",5" and "5," both pass.
    if (i != n || integerDigits + places == 0)
        return std::nullopt;
    const i128 m = digits.mantissa();
    // places also counted the dropped digits, so the scale is capped to match the mantissa.
    return std::pair{negative ? -m : m, std::min(places, Decimal::MaxScale)};
}

Decimal orThrow(const std::optional<Decimal> &d, const QString &text)
{
    if (!d)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(text).toStdString());
    return *d;
}

} // namespace

// A negative scale multiplies: (5, -2) becomes 500 with scale 0. Beyond MaxScale the extra places
// are rounded half even: (12345, 20) becomes 123 with scale 18.
Decimal Decimal::fromScaled(__int128 mantissa, int scale)
{
    if (scale < 0)
        return Decimal(shiftUp(inRange(mantissa), -scale), 0);
    if (scale > MaxScale) {
        const int drop = scale - MaxScale;
        if (drop > MaxDigits)
            return Decimal(0, MaxScale); // |mantissa| < 2^127 < 10^(drop)/2
        return Decimal(divRound(mantissa, Pow10[drop], Rounding::HalfEven), MaxScale);
    }
    return Decimal(inRange(mantissa), scale);
}

// Returns the mantissa the value would have at `scale`. 12.345 at scale 2 lies on a tie and gives
// 1234 under half even, 1235 under half up. Raising the scale is exact but can overflow.
__int128 Decimal::scaledTo(int scale, Rounding r) const
{
    if (scale >= scale_)
        return shiftUp(m(), scale - scale_);
    const int drop = scale_ - scale;
    return drop > MaxDigits ? 0 : divRound(m(), Pow10[drop], r);
}

// Malformed text gives nullopt, but a well-formed number with too many digits still throws
// DecimalOverflow.
std::optional<Decimal> Decimal::parse(const QString &text)
{
    const auto v = readNumber(text, u',', u'.');
    return v ? std::optional(Decimal(v->first, v->second)) : std::nullopt;
}

std::optional<Decimal> Decimal::parseInvariant(const QString &text)
{
    const auto v = readNumber(text, u'.', 0);
    return v ? std::optional(Decimal(v->first, v->second)) : std::nullopt;
}

// The comma alone decides the reading: "1.234,5" is 1234.5, but "1.234" is read as 1.234, not as a
// grouped thousand, and "1.234.567" throws.
Decimal Decimal::fromString(const QString &text)
{
    return orThrow(text.contains(QLatin1Char(',')) ? parse(text) : parseInvariant(text), text);
}

Decimal Decimal::fromInvariantString(const QString &text) { return orThrow(parseInvariant(text), text); }

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        throw std::invalid_argument("valor numérico inválido");
    // The shortest text that reads back as the same double turns 0.1 into exactly 0.1, not its
    // long binary expansion. Format 'f' is needed because readNumber accepts no exponent.
    return fromInvariantString(QString::number(v, 'f', QLocale::FloatingPointShortest));
}

// Only removes places and never pads; a negative count is treated as 0.
Decimal Decimal::round(int places, Rounding r) const
{
    if (places >= scale_)
        return *this;
    places = std::max(places, 0);
    return Decimal(divRound(m(), Pow10[scale_ - places], r), places);
}

QString Decimal::toString(QChar separator) const
{
    // sign, 38 digits, a separator and a leading zero at most
    char buf[2 * MaxDigits];
    char *p = buf + sizeof buf;
    u128 a = magnitude(m());
    int written = 0;
    do {
        *--p = char('0' + int(a % 10));
        a /= 10;
        ++written;
        // Digits are written backwards from the end of the buffer. Mantissa 5 with scale 2 writes
        // 5, 0, the point, and then one more 0, because the loop runs until a digit stands before
        // the point: "0.05".
        if (written == scale_)
            *--p = '.';
    } while (a != 0 || written <= scale_);
    if (m() < 0)
        *--p = '-';
    QString s = QString::fromLatin1(p, buf + sizeof buf - p);
    if (scale_ > 0 && separator != QLatin1Char('.'))
        s[s.size() - scale_ - 1] = separator;
    return s;
}

QString Decimal::toString(int places, QChar separator) const
{
    const Decimal d = round(places);
    QString s = d.toString(separator);
    // round does not pad, so missing zeros are added here: 1.5 at 3 places ends in "500", and a
    // whole number first gets its separator.
    if (places > d.scale_) {
        if (d.scale_ == 0)
            s += separator;
        s += QString(places - d.scale_, QLatin1Char('0'));
    }
    return s;
}

// Going through text rounds once; converting a large mantissa and then dividing it would round
// twice.
double Decimal::toDouble() const { return toString().toDouble(); }

long long Decimal::toLongLong() const
{
    // Integer division drops the fraction towards zero, so -1.99 gives -1.
    const i128 q = m() / Pow10[scale_];
    if (q > LLONG_MAX || q < LLONG_MIN)
        overflow();
    return static_cast<long long>(q);
}

Decimal Decimal::operator+(const Decimal &o) const
{
    // The result takes the larger scale. Raising the other operand can overflow even when the sum
    // itself is modest: 10^30 plus a value with 18 places would need 48 digits.
    const int s = std::max(scale_, o.scale_);
    const i128 a = scale_ == s ? m() : shiftUp(m(), s - scale_);
    const i128 b = o.scale_ == s ? o.m() : shiftUp(o.m(), s - o.scale_);
    i128 sum;
    if (__builtin_add_overflow(a, b, &sum))
        overflow();
    return Decimal(inRange(sum), s);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    const int s = scale_ + o.scale_;
    i128 p;
    // Scales add up, so two factors with 10 places give 20, and the last 2 are rounded away.
    if (!__builtin_mul_overflow(m(), o.m(), &p))
        return s <= MaxScale ? Decimal(inRange(p), s) : Decimal(divRound(p, Pow10[s - MaxScale], Rounding::HalfEven), MaxScale);
    // the product needs more than 127 bits: exact only if places are dropped
    if (s <= MaxScale)
        overflow();
    const U256 wide = U256::product(magnitude(m()), magnitude(o.m()));
    return Decimal(quotient(wide, U256(u128(Pow10[s - MaxScale])), (m() < 0) != (o.m() < 0), Rounding::HalfEven), MaxScale);
}

Decimal Decimal::divide(const Decimal &o, int places, Rounding r) const
{
    if (o.m() == 0)
        throw std::domain_error("divisão por zero");
    // Also keeps shift between -18 and 36, within Pow10.
    places = std::clamp(places, 0, MaxScale);
    // (m1/10^s1) / (m2/10^s2) = m1*10^(s2+places-s1) / m2 at `places`
    const int shift = o.scale_ + places - scale_;
    const u128 factor = u128(Pow10[shift < 0 ? -shift : shift]);
    const bool negative = (m() < 0) != (o.m() < 0);
    u128 n = magnitude(m()), d = magnitude(o.m());
    // A negative shift enlarges the divisor instead of cutting the dividend, so rounding happens
    // once: 1.2345 / 2 at 2 places is 12345 / 200, giving 62, or 0.62.
    u128 &shifted = shift >= 0 ? n : d;
    if (!__builtin_mul_overflow(shifted, factor, &shifted))
        return Decimal(quotient(n, d, negative, r), places);
    // Starts again from the mantissas because the failed multiplication left a wrapped value in n
    // or d.
    const U256 wideN = shift >= 0 ? U256::product(magnitude(m()), factor) : U256(magnitude(m()));
    const U256 wideD = shift < 0 ? U256::product(magnitude(o.m()), factor) : U256(magnitude(o.m()));
    return Decimal(quotient(wideN, wideD, negative, r), places);
}

// Compares by value, so 1.5 and 1.50 are equal.
std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    if (scale_ == o.scale_)
        return m() <=> o.m();
    // bring the one with fewer places up; if that leaves 128 bits its
    // magnitude is beyond any mantissa, so its sign decides
    const bool mineUp = scale_ < o.scale_;
    const i128 low = mineUp ? m() : o.m();
    i128 raised;
    if (__builtin_mul_overflow(low, Pow10[std::abs(scale_ - o.scale_)], &raised))
        return (low < 0) == mineUp ? std::strong_ordering::less : std::strong_ordering::greater;
    return mineUp ? raised <=> o.m() : m() <=> raised;
}
