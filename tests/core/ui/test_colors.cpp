// Colour texts of the settings files and the forms, both ways.
#include "core/ui/colors.h"

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

struct Named {
    const char *text;
    int r, g, b;
};

// the values the toolkit gives its colour names ($00BBGGRR read backwards)
const Named kNamed[] = {
    {"clBlack", 0, 0, 0},        {"clMaroon", 128, 0, 0},     {"clGreen", 0, 128, 0},
    {"clOlive", 128, 128, 0},    {"clNavy", 0, 0, 128},       {"clPurple", 128, 0, 128},
    {"clTeal", 0, 128, 128},     {"clGray", 128, 128, 128},   {"clSilver", 192, 192, 192},
    {"clRed", 255, 0, 0},        {"clLime", 0, 255, 0},       {"clYellow", 255, 255, 0},
    {"clBlue", 0, 0, 255},       {"clFuchsia", 255, 0, 255},  {"clAqua", 0, 255, 255},
    {"clWhite", 255, 255, 255},  {"clMoneyGreen", 192, 220, 192}, {"clSkyBlue", 166, 202, 240},
    {"clCream", 255, 251, 240},  {"clMedGray", 160, 160, 164},
};

TEST(Colors, NamedColoursBothWays)
{
    for (const Named &n : kNamed) {
        SCOPED_TRACE(n.text);
        bool ok = false;
        const QColor c = StringToColor(QString::fromLatin1(n.text), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(c, QColor(n.r, n.g, n.b));
        EXPECT_EQ(ColorToString(QColor(n.r, n.g, n.b)), QString::fromLatin1(n.text));
    }
    // names are read whatever their case; the aliases give the preferred name back
    EXPECT_EQ(StringToColor(QStringLiteral("CLSKYBLUE")), QColor(166, 202, 240));
    EXPECT_EQ(ColorToString(StringToColor(QStringLiteral("clLtGray"))), QStringLiteral("clSilver"));
    EXPECT_EQ(ColorToString(StringToColor(QStringLiteral("clDkGray"))), QStringLiteral("clGray"));
}

TEST(Colors, SystemColoursHaveFixedValues)
{
    const Named system[] = {
        {"clWindow", 255, 255, 255}, {"clWindowText", 0, 0, 0}, {"clBtnFace", 240, 240, 240},
        {"clInfoBk", 255, 255, 225}, {"clHighlight", 51, 153, 255}, {"clHighlightText", 255, 255, 255},
        {"clGrayText", 109, 109, 109}, {"clBtnShadow", 160, 160, 160}, {"clMenu", 240, 240, 240},
    };
    for (const Named &n : system) {
        SCOPED_TRACE(n.text);
        bool ok = false;
        EXPECT_EQ(StringToColor(QString::fromLatin1(n.text), &ok), QColor(n.r, n.g, n.b));
        EXPECT_TRUE(ok);
    }
    // a system colour written as its number: $FF00000F, the older $8000000F, or signed decimal
    for (const char *t : {"$FF00000F", "$8000000F", "-16777201", "-2147483633"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(StringToColor(QString::fromLatin1(t)), QColor(240, 240, 240));
    }
    // once on screen a system colour is just a colour
    EXPECT_EQ(ColorToString(StringToColor(QStringLiteral("clWindow"))), QStringLiteral("clWhite"));
    EXPECT_EQ(ColorToString(StringToColor(QStringLiteral("clBtnFace"))), QStringLiteral("$00F0F0F0"));
}

TEST(Colors, HexTextIsBlueGreenRed)
{
    struct Hex {
        const char *text;
        int r, g, b;
    } cases[] = {
        {"$00D8D8D8", 216, 216, 216}, // the screen colour read when the key is missing
        {"$00BBFFBB", 187, 255, 187}, // the calculated-column colour
        {"$000000FF", 255, 0, 0},
        {"$00FF0000", 0, 0, 255},
        {"$00123456", 0x56, 0x34, 0x12},
        {"$123456", 0x56, 0x34, 0x12},
        {"0x00123456", 0x56, 0x34, 0x12},
        {"16777215", 255, 255, 255},
        {"$02123456", 0x56, 0x34, 0x12}, // palette-relative: the RGB part
    };
    for (const Hex &h : cases) {
        SCOPED_TRACE(h.text);
        bool ok = false;
        EXPECT_EQ(StringToColor(QString::fromLatin1(h.text), &ok), QColor(h.r, h.g, h.b));
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(ColorToString(QColor(216, 216, 216)), QStringLiteral("$00D8D8D8"));
    EXPECT_EQ(ColorToString(QColor(187, 255, 187)), QStringLiteral("$00BBFFBB"));
    EXPECT_EQ(ColorToString(QColor(0xAB, 0xCD, 0xEF)), QStringLiteral("$00EFCDAB"));
    // a colour text written and read again is the same colour
    for (const QColor &c : {QColor(1, 2, 3), QColor(250, 128, 7), QColor(166, 202, 240)})
        EXPECT_EQ(StringToColor(ColorToString(c)), c);
}

TEST(Colors, NoneDefaultAndBadTexts)
{
    bool ok = false;
    EXPECT_EQ(StringToColor(QStringLiteral("clNone"), &ok).alpha(), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ColorToString(QColor(Qt::transparent)), QStringLiteral("clNone"));
    EXPECT_FALSE(StringToColor(QStringLiteral("clDefault"), &ok).isValid());
    EXPECT_TRUE(ok);
    EXPECT_EQ(ColorToString(QColor()), QStringLiteral("clDefault"));

    for (const char *bad : {"", "   ", "clAzul", "$", "$GG0000", "$123456789", "azul", "$FF0000FF", "12x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StringToColor(QString::fromLatin1(bad), &ok).isValid());
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(StringToColor(QStringLiteral("clAzul"), QColor(Qt::red)), QColor(Qt::red));
    EXPECT_EQ(StringToColor(QStringLiteral(" clBlue "), QColor(Qt::red)), QColor(Qt::blue));
}

} // namespace
