#include "colors.h"

#include <array>

namespace {

struct NamedColor {
    const char *name;
    quint32 bgr; // $00BBGGRR
};

// The named colours, in the order in which ColorToString prefers them.
constexpr std::array<NamedColor, 20> kNamed = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
}};

// accepted on reading only; ColorToString answers clSilver / clGray for them
constexpr std::array<NamedColor, 2> kAliases = {{
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
}};

// System colours by their index (the low byte of $FF0000nn), with the
// values of the standard Windows theme.
struct SystemColor {
    const char *name;
    int index;
    quint32 bgr;
};

constexpr std::array<SystemColor, 30> kSystem = {{
    {"clScrollBar", 0, 0xC8C8C8},
    {"clBackground", 1, 0x000000},
    {"clActiveCaption", 2, 0xD1B499},
    {"clInactiveCaption", 3, 0xDBCDBF},
    {"clMenu", 4, 0xF0F0F0},
    {"clWindow", 5, 0xFFFFFF},
    {"clWindowFrame", 6, 0x646464},
    {"clMenuText", 7, 0x000000},
    {"clWindowText", 8, 0x000000},
    {"clCaptionText", 9, 0x000000},
    {"clActiveBorder", 10, 0xB4B4B4},
    {"clInactiveBorder", 11, 0xFCF7F4},
    {"clAppWorkSpace", 12, 0xABABAB},
    {"clHighlight", 13, 0xFF9933},
    {"clHighlightText", 14, 0xFFFFFF},
    {"clBtnFace", 15, 0xF0F0F0},
    {"clBtnShadow", 16, 0xA0A0A0},
    {"clGrayText", 17, 0x6D6D6D},
    {"clBtnText", 18, 0x000000},
    {"clInactiveCaptionText", 19, 0x000000},
    {"clBtnHighlight", 20, 0xFFFFFF},
    {"cl3DDkShadow", 21, 0x696969},
    {"cl3DLight", 22, 0xE3E3E3},
    {"clInfoText", 23, 0x000000},
    {"clInfoBk", 24, 0xE1FFFF},
    {"clHotLight", 26, 0xCC6600},
    {"clGradientActiveCaption", 27, 0xEAD1B9},
    {"clGradientInactiveCaption", 28, 0xF2E4D7},
    {"clMenuHighlight", 29, 0xFF9933},
    {"clMenuBar", 30, 0xF0F0F0},
}};

constexpr quint32 kClNone = 0x1FFFFFFF;
constexpr quint32 kClDefault = 0x20000000;

QColor fromNumber(quint32 n, bool *ok)
{
    *ok = true;
    if (n == kClNone)
        return QColor(Qt::transparent);
    if (n == kClDefault)
        return QColor();
    const quint32 high = n >> 24;
    if (high == 0xFF || high == 0x80) { // system colour by index
        const int index = int(n & 0xFFFFFF);
        for (const SystemColor &s : kSystem)
            if (s.index == index)
                return RGBNumberToColor(s.bgr);
        *ok = false;
        return QColor();
    }
    if (high == 0x00 || high == 0x01 || high == 0x02) // plain, palette index or palette-relative RGB
        return RGBNumberToColor(n & 0xFFFFFF);
    *ok = false;
    return QColor();
}

} // namespace

quint32 ColorToRGBNumber(const QColor &color)
{
    const QColor c = color.toRgb();
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QColor RGBNumberToColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor StringToColor(const QString &text, bool *ok)
{
    bool dummy = false;
    bool &good = ok ? *ok : dummy;
    good = false;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QColor();

    auto named = [&t](const char *name) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    for (const NamedColor &c : kNamed)
        if (named(c.name))
            return good = true, RGBNumberToColor(c.bgr);
    for (const NamedColor &c : kAliases)
        if (named(c.name))
            return good = true, RGBNumberToColor(c.bgr);
    for (const SystemColor &c : kSystem)
        if (named(c.name))
            return good = true, RGBNumberToColor(c.bgr);
    if (named("clNone"))
        return good = true, QColor(Qt::transparent);
    if (named("clDefault"))
        return good = true, QColor();

    // numbers as the toolkit reads them: $hex, 0xhex or decimal (negative
    // decimals are the system colours written as signed numbers)
    quint32 n = 0;
    bool parsed = false;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString digits = t.mid(1);
        if (!digits.isEmpty() && digits.size() <= 8)
            n = digits.toUInt(&parsed, 16);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (!digits.isEmpty() && digits.size() <= 8)
            n = digits.toUInt(&parsed, 16);
    } else {
        const qlonglong v = t.toLongLong(&parsed, 10);
        if (parsed && v >= -2147483648LL && v <= 4294967295LL)
            n = quint32(v);
        else
            parsed = false;
    }
    if (!parsed)
        return QColor();
    bool numberOk = false;
    QColor c = fromNumber(n, &numberOk);
    good = numberOk;
    return c;
}

QColor StringToColor(const QString &text, const QColor &fallback)
{
    bool ok = false;
    QColor c = StringToColor(text, &ok);
    return ok ? c : fallback;
}

QString ColorToString(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("clDefault");
    if (color.alpha() == 0)
        return QStringLiteral("clNone");
    const quint32 n = ColorToRGBNumber(color);
    for (const NamedColor &c : kNamed)
        if (c.bgr == n)
            return QLatin1String(c.name);
    return QStringLiteral("$%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}
