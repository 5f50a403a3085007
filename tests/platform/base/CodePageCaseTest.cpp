// The code-page case tables: the upper case of each code page's letters, the
// letter, digit and other classes of its bytes, and text upper-cased with
// its length kept.
#include <gtest/gtest.h>

#include "platform/base/CodePageCase.h"

using platform::ByteClass;
using platform::ClassifyByte;
using platform::UpperCaseByte;
using platform::UpperCaseText;

// Each row gives one byte in one code page and the byte expected back. A letter whose capital has
// no single byte in the same page must come back unchanged, as must undefined bytes and letters of
// scripts without case.
TEST(CodePageCase, UpperCaseOfEachCodePage)
{
    struct Row {
        const char* id;
        UINT codePage;
        BYTE byte;
        BYTE upper;
    };
    // The distance from a letter to its capital varies, so one fixed offset would fail: 0xE9 to
    // 0xC9 is 0x20, 0xFF to 0x9F is 0x60, and 0xA2 to 0xA1 in 1251 is 1.
    const Row rows[] = {
        {"ASCII letter", 1252, 'q', 'Q'},
        {"ASCII capital stays", 1252, 'Q', 'Q'},
        {"e acute", 1252, 0xE9, 0xC9},
        {"y diaeresis to 0x9F", 1252, 0xFF, 0x9F},
        {"s caron", 1252, 0x9A, 0x8A},
        {"sharp s has no one-byte capital", 1252, 0xDF, 0xDF},
        {"micro sign's capital is Greek", 1252, 0xB5, 0xB5},
        {"l stroke", 1250, 0xB3, 0xA3},
        {"z acute", 1250, 0x9F, 0x8F},
        {"Cyrillic a", 1251, 0xE0, 0xC0},
        {"Cyrillic io", 1251, 0xB8, 0xA8},
        {"Cyrillic short u", 1251, 0xA2, 0xA1},
        {"Greek omega", 1253, 0xF9, 0xD9},
        {"Greek final sigma", 1253, 0xF2, 0xD3},
        {"Greek alpha with tonos", 1253, 0xDC, 0xA2},
        {"Turkish g breve", 1254, 0xF0, 0xD0},
        {"Turkish dotless i", 1254, 0xFD, 'I'},
        {"Hebrew alef has no case", 1255, 0xE0, 0xE0},
        {"Arabic has no case", 1256, 0xC7, 0xC7},
        {"Baltic a ogonek", 1257, 0xE0, 0xC0},
        {"Vietnamese o horn", 1258, 0xF5, 0xD5},
        {"undefined byte stays", 1252, 0x81, 0x81},
        {"code page out of range acts as 1252", 437, 0xE9, 0xC9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(UpperCaseByte(row.byte, row.codePage), row.upper);
    }
}

TEST(CodePageCase, ClassesOfBytes)
{
    struct Row {
        const char* id;
        UINT codePage;
        BYTE byte;
        ByteClass cls;
    };
    // Letter does not imply a capital: Hebrew 0xE0 is a Letter here, yet UpperCaseByte returns it
    // unchanged.
    const Row rows[] = {
        {"ASCII letter", 1252, 'a', ByteClass::Letter},
        {"ASCII digit", 1252, '7', ByteClass::Digit},
        {"underscore", 1252, '_', ByteClass::Other},
        {"space", 1252, ' ', ByteClass::Other},
        {"e acute", 1252, 0xE9, ByteClass::Letter},
        {"no-break space", 1252, 0xA0, ByteClass::Other},
        {"left guillemet", 1252, 0xAB, ByteClass::Other},
        {"en dash", 1252, 0x96, ByteClass::Other},
        {"left double quotation mark", 1252, 0x93, ByteClass::Other},
        {"undefined byte", 1252, 0x81, ByteClass::Other},
        {"Cyrillic letter", 1251, 0xE0, ByteClass::Letter},
        {"Greek letter", 1253, 0xE1, ByteClass::Letter},
        {"Hebrew letter", 1255, 0xE0, ByteClass::Letter},
        {"Arabic letter", 1256, 0xC7, ByteClass::Letter},
        {"l stroke", 1250, 0xB3, ByteClass::Letter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ClassifyByte(row.byte, row.codePage), row.cls);
    }
}

TEST(CodePageCase, TextKeepsItsLengthAndTheProcessCodePageApplies)
{
    // Digit, space and underscore pass through; only the four letters change.
    EXPECT_EQ(UpperCaseText(CString("\xE9t\xE9 2x_y"), 1252), CString("\xC9T\xC9 2X_Y"));
    EXPECT_EQ(UpperCaseText(CString(), 1252), CString());
    // CP_ACP follows the process code page, so the same byte 0xB8 becomes 0xA8 under 1251 and
    // stays as it is under 1252.
    platform::SetProcessCodePage(1251);
    EXPECT_EQ(UpperCaseText(CString("\xB8"), CP_ACP), CString("\xA8")) << "Cyrillic io";
    platform::SetProcessCodePage(1252);
    EXPECT_EQ(UpperCaseText(CString("\xB8"), CP_ACP), CString("\xB8")) << "the cedilla has no case";
    // The setting is shared by the whole process and this test has no fixture to reset it, so
    // later tests would inherit 1252. The checks above are EXPECTs, so a failure still reaches
    // this line.
    platform::SetProcessCodePage(0);
}
