// Input masks in the toolkit's notation: what QLineEdit is told, and what is
// stored for what the edit shows.
#include "core/ui/edit_mask.h"

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

TEST(EditMask, TranslatesToQtMasks)
{
    struct Case {
        const char *toolkit, *qt;
        bool save;
        char blank;
    } cases[] = {
        {"99.999-999;1;_", "00\\.000\\-000;_", true, '_'},
        {"99.999-999;0;_", "00\\.000\\-000;_", false, '_'},
        {"!00/00/0000;1;_", "99\\/99\\/9999;_", true, '_'},
        {"!99:99;1; ", "00\\:00; ", true, ' '},
        {"(99)9999-9999;0;_", "\\(00\\)0000\\-0000;_", false, '_'},
        {">LL-0000;1;_", ">AA\\-9999;_", true, '_'}, // a plate: letters upper-cased
        {"<>aA;1;*", "!nN;*", true, '*'},
        {"\\A\\90;0;_", "\\A\\99;_", false, '_'}, // escaped mask characters are literals
        {"00_00", "99\\ 99;_", true, '_'},          // "_" is a literal blank; no ";": literals kept
        {"cC#;1;_", "xX#;_", true, '_'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toolkit);
        EditMask m(QString::fromLatin1(c.toolkit));
        EXPECT_EQ(m.qtInputMask(), QString::fromLatin1(c.qt));
        EXPECT_EQ(m.saveLiterals(), c.save);
        EXPECT_EQ(m.blank(), QLatin1Char(c.blank));
    }
    EXPECT_TRUE(EditMask(QString()).isEmpty());
    EXPECT_EQ(EditMask(QString()).qtInputMask(), QString());
}

TEST(EditMask, StoredValueFollowsTheLiteralsFlag)
{
    struct Case {
        const char *mask, *display, *stored;
        bool incomplete;
    } cases[] = {
        {"99.999-999;1;_", "86.010-000", "86.010-000", false},
        {"99.999-999;0;_", "86.010-000", "86010000", false},
        {"!00/00/0000;1;_", "15/03/2024", "15/03/2024", false},
        {"!00/00/0000;0;_", "15/03/2024", "15032024", false},
        // nothing typed: nothing stored, whatever the literals
        {"99.999-999;1;_", "__.___-___", "", false},
        {"!00/00/0000;1;_", "__/__/____", "", false},
        // half typed: the gaps are blanks, trailing ones dropped
        {"99.999-999;1;_", "86.01_-___", "86.01 -", false},
        {"!00/00/0000;1;_", "15/03/____", "15/03/", true},
        {"!00/00/0000;0;_", "1_/03/2024", "1 032024", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.display);
        EditMask m(QString::fromLatin1(c.mask));
        EXPECT_EQ(m.valueFromDisplay(QString::fromLatin1(c.display)), QString::fromLatin1(c.stored));
        EXPECT_EQ(m.isIncomplete(QString::fromLatin1(c.display)), c.incomplete);
    }
}

} // namespace
