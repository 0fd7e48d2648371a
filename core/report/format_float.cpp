#include "format_float.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// |value| = 0.digits x 10^exponent; no leading or trailing zeros in digits;
// digits empty for zero
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool zero() const { return digits.empty(); }

    void normalise()
    {
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        digits.erase(0, lead);
        exponent -= int(lead);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty())
            exponent = 0;
    }

    // rounds half away from zero to the given places after the point
    void roundTo(int places)
    {
        if (zero())
            return;
        const int keep = exponent + places;
        if (keep >= int(digits.size()))
            return;
        if (keep < 0) {
            digits.clear();
            normalise();
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[i];
            }
        }
        normalise();
    }
};

DecimalDigits fromDouble(double v)
{
    DecimalDigits d;
    d.negative = std::signbit(v);
    char buf[64];
    // 15 significant digits, the precision of a double
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    const std::string mant = s.substr(0, e);
    const int exp10 = std::stoi(s.substr(e + 1));
    for (char c : mant)
        if (c >= '0' && c <= '9')
            d.digits.push_back(c);
    d.exponent = exp10 + 1;
    d.normalise();
    return d;
}

DecimalDigits fromDecimal(const Decimal &v)
{
    DecimalDigits d;
    __int128 m = v.mantissa();
    d.negative = m < 0;
    if (m < 0)
        m = -m;
    std::string s;
    while (m > 0) {
        s.insert(s.begin(), char('0' + int(m % 10)));
        m /= 10;
    }
    d.digits = s;
    d.exponent = int(s.size()) - v.scale();
    d.normalise();
    return d;
}

// the start and end (exclusive) of section n of the mask, quotes respected
void sectionBounds(const QString &mask, int n, int &begin, int &end)
{
    int section = 0;
    int start = 0;
    QChar quote;
    for (int i = 0; i <= mask.size(); ++i) {
        if (i < mask.size()) {
            const QChar c = mask[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quote = c;
                continue;
            }
            if (c != u';')
                continue;
        }
        if (section == n) {
            begin = start;
            end = i;
            return;
        }
        ++section;
        start = i + 1;
    }
    begin = end = -1; // no such section
}

// section n, or section 0 where n is missing or empty
void findSection(const QString &mask, int n, int &begin, int &end)
{
    sectionBounds(mask, n, begin, end);
    if (n != 0 && (begin < 0 || begin == end))
        sectionBounds(mask, 0, begin, end);
}

struct SectionScan {
    int intPlaceholders = 0; // '0' and '#' before the decimal point
    int minIntDigits = 0;    // placeholders from the first '0' to the point
    int decimals = 0;        // placeholders after the point
    int minDecimals = 0;     // up to the last '0' after the point
    bool thousands = false;
    // scientific notation: "E+", "E-", "e+" or "e-" and up to four '0's
    bool scientific = false;
    int expBegin = -1;      // index of the 'E' in the mask
    int expEnd = -1;        // index just past its '0's
    bool expPlus = false;   // "+": a sign for positive exponents too
    int expDigits = 0;      // the '0's: the exponent's least number of digits
};

SectionScan scan(const QString &mask, int begin, int end)
{
    SectionScan s;
    bool afterPoint = false;
    int firstZero = -1; // index among integer placeholders
    QChar quote;
    for (int i = begin; i < end; ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if ((c == u'E' || c == u'e') && i + 1 < end && (mask[i + 1] == u'+' || mask[i + 1] == u'-')) {
            // the exponent ends the number: what follows is copied as text
            s.scientific = true;
            s.expBegin = i;
            s.expPlus = mask[i + 1] == u'+';
            int j = i + 2;
            while (j < end && mask[j] == u'0' && s.expDigits < 4) {
                ++s.expDigits;
                ++j;
            }
            s.expEnd = j;
            s.thousands = false;
            break;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++s.decimals;
                if (c == u'0')
                    s.minDecimals = s.decimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint && !s.scientific)
                s.thousands = true;
        }
    }
    if (s.scientific)
        s.thousands = false; // no group separators in a mantissa
    if (firstZero >= 0)
        s.minIntDigits = s.intPlaceholders - firstZero;
    return s;
}

QString format(const QString &mask, DecimalDigits value, QChar milhar, QChar decimalSep)
{
    if (mask.isEmpty()) {
        // no mask: the plain value, as many places as it has
        value.roundTo(15);
        QString out;
        if (value.zero())
            return QStringLiteral("0");
        if (value.negative)
            out += u'-';
        const std::string &d = value.digits;
        if (value.exponent <= 0) {
            out += u'0';
            out += decimalSep;
            out += QString(-value.exponent, u'0');
            out += QString::fromLatin1(d.c_str());
        } else {
            for (int i = 0; i < value.exponent; ++i)
                out += i < int(d.size()) ? QChar(d[i]) : QChar(u'0');
            if (int(d.size()) > value.exponent) {
                out += decimalSep;
                out += QString::fromLatin1(d.c_str() + value.exponent);
            }
        }
        return out;
    }

    int begin, end;
    int section = value.zero() ? 2 : (value.negative ? 1 : 0);
    findSection(mask, section, begin, end);
    SectionScan sc = scan(mask, begin, end);
    // scientific: the mantissa keeps as many significant digits as the mask
    // has placeholders, intPlaceholders of them before the point
    int exponent = 0;
    if (sc.scientific) {
        const int significant = std::max(1, sc.intPlaceholders + sc.decimals);
        value.roundTo(significant - value.exponent);
        if (!value.zero()) {
            exponent = value.exponent - sc.intPlaceholders;
            value.exponent = sc.intPlaceholders;
        }
    } else {
        value.roundTo(sc.decimals);
    }
    if (value.zero() && section != 2) {
        // the value rounds to zero: the zero section where there is one
        section = 2;
        findSection(mask, section, begin, end);
        sc = scan(mask, begin, end);
        value.roundTo(sc.decimals);
    }
    int bBegin, bEnd;
    sectionBounds(mask, section, bBegin, bEnd);
    const bool ownSection = section != 0 && bBegin >= 0 && bBegin != bEnd;
    const bool minus = value.negative && !value.zero() && !ownSection;

    // integer and fraction digits
    std::string intDigits, fracDigits;
    const std::string &d = value.digits;
    if (!value.zero()) {
        if (value.exponent > 0) {
            for (int i = 0; i < value.exponent; ++i)
                intDigits.push_back(i < int(d.size()) ? d[i] : '0');
            if (int(d.size()) > value.exponent)
                fracDigits = d.substr(value.exponent);
        } else {
            fracDigits = std::string(-value.exponent, '0') + d;
        }
    }
    if (int(intDigits.size()) < sc.minIntDigits)
        intDigits.insert(0, sc.minIntDigits - intDigits.size(), '0');
    if (int(fracDigits.size()) < sc.decimals)
        fracDigits.append(sc.decimals - fracDigits.size(), '0');
    while (int(fracDigits.size()) > sc.minDecimals && fracDigits.back() == '0')
        fracDigits.pop_back();

    QString out;
    if (minus)
        out += u'-';
    const int n = int(intDigits.size());
    const int P = sc.intPlaceholders;
    auto putIntDigit = [&](int j) {
        out += QChar(intDigits[j]);
        const int left = n - 1 - j;
        if (sc.thousands && left > 0 && left % 3 == 0)
            out += milhar;
    };

    bool afterPoint = false;
    int intIndex = 0;  // integer placeholders seen
    int fracIndex = 0; // fraction digits written
    QChar quote;
    for (int i = begin; i < end; ++i) {
        const QChar c = mask[i];
        if (sc.scientific && i >= sc.expEnd) {
            out += c; // past the exponent: text
            continue;
        }
        if (i == sc.expBegin) {
            out += c;
            if (exponent < 0)
                out += u'-';
            else if (sc.expPlus)
                out += u'+';
            out += QString::number(std::abs(exponent)).rightJustified(std::max(1, sc.expDigits), u'0');
            i = sc.expEnd - 1;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                if (intIndex == 0 && n > P)
                    for (int j = 0; j < n - P; ++j)
                        putIntDigit(j);
                const int j = intIndex - (P - n);
                if (j >= 0 && j < n)
                    putIntDigit(j);
                ++intIndex;
            } else if (fracIndex < int(fracDigits.size())) {
                out += QChar(fracDigits[fracIndex++]);
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                afterPoint = true;
                if (P == 0 && n > 0) // "#.##"-less masks such as ".00" still show the integer
                    for (int j = 0; j < n; ++j)
                        putIntDigit(j);
                if (!fracDigits.empty())
                    out += decimalSep;
            }
        } else if (c == u',') {
            // a flag only
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString &mascara, double valor, QChar milhar, QChar decimal)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return format(mascara, fromDouble(valor), milhar, decimal);
}

QString FormatFloat(const QString &mascara, const Decimal &valor, QChar milhar, QChar decimal)
{
    return format(mascara, fromDecimal(valor), milhar, decimal);
}

int LarguraMascara(const QString &mascara)
{
    const int semi = mascara.indexOf(u';');
    return semi < 0 ? int(mascara.size()) : semi;
}

QString FormatarNaMascara(const QString &mascara, double valor)
{
    const QString s = FormatFloat(mascara, valor);
    const int w = LarguraMascara(mascara);
    return s.size() < w ? QString(w - s.size(), u' ') + s : s;
}

QString FormatarNaMascara(const QString &mascara, const Decimal &valor)
{
    const QString s = FormatFloat(mascara, valor);
    const int w = LarguraMascara(mascara);
    return s.size() < w ? QString(w - s.size(), u' ') + s : s;
}
