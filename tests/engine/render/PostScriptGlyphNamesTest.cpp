// Glyph names of the PostScript fonts: each code of the Windows code pages
// 1250 to 1258 named through its Unicode value, the undefined positions that
// still print, the list read from a file (damaged lines skipped, an absent or
// oversized file giving "uniXXXX" names) and the control characters that
// name nothing.
#include "engine/render/PostScriptGlyphNames.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestEnv.h"

namespace {

// The code is an int rather than a byte so that values outside 0 to 255 can be tried too.
struct NameCase {
    const char* id;
    int nCodePage;
    int nCode;
    const char* expected;  // "" = no name
};

TEST(PsGlyphNames, CodesOfEveryCodePageAreNamedThroughUnicode)
{
    // Starts from the system list, whatever list an earlier test has left in place.
    PsResetGlyphList();
    // A code is first mapped to Unicode by its code page, then named from the list: 0xC1 of 1253
    // is U+0391, Alpha. A value the list lacks becomes "uni" and four hex digits, as 0xA0 of 1252
    // does. Some undefined positions borrow the name of another character, such as 0x81 of 1252,
    // while those of 1255 listed here have no name. Control characters and codes outside 0 to 255
    // give the empty name.
    const NameCase cases[] = {
        {"1252-letter", 1252, 0x41, "A"},
        {"1252-space", 1252, 0x20, "space"},
        {"1252-nul", 1252, 0x00, ""},
        {"1252-control", 1252, 0x1F, ""},
        {"1252-delete", 1252, 0x7F, ""},
        {"1252-euro", 1252, 0x80, "Euro"},
        {"1252-81-is-euro", 1252, 0x81, "Euro"},
        {"1252-8D", 1252, 0x8D, "OE"},
        {"1252-8F", 1252, 0x8F, "Zcaron"},
        {"1252-90", 1252, 0x90, "Zcaron"},
        {"1252-9D", 1252, 0x9D, "oe"},
        {"1252-nbsp-not-in-list", 1252, 0xA0, "uni00A0"},
        {"1252-eacute", 1252, 0xE9, "eacute"},
        {"1252-ydieresis", 1252, 0xFF, "ydieresis"},
        {"1250-scaron", 1250, 0x8A, "Scaron"},
        {"1250-81", 1250, 0x81, "Euro"},
        {"1250-83", 1250, 0x83, "quotesinglbase"},
        {"1250-88", 1250, 0x88, "daggerdbl"},
        {"1250-90", 1250, 0x90, "Zacute"},
        {"1250-98", 1250, 0x98, "emdash"},
        {"1251-cyrillic-A", 1251, 0xC0, "uni0410"},
        {"1251-98", 1251, 0x98, "emdash"},
        {"1251-euro", 1251, 0x88, "Euro"},
        {"1253-alpha", 1253, 0xC1, "Alpha"},
        {"1253-8A", 1253, 0x8A, "perthousand"},
        {"1253-8C", 1253, 0x8C, "guilsinglleft"},
        {"1253-90", 1253, 0x90, "guilsinglleft"},
        {"1253-9A", 1253, 0x9A, "trademark"},
        {"1253-9F", 1253, 0x9F, "guilsinglright"},
        {"1253-AA", 1253, 0xAA, "copyright"},
        {"1253-D2", 1253, 0xD2, "Rho"},
        {"1253-FF-undefined", 1253, 0xFF, ""},
        {"1254-gbreve", 1254, 0xD0, "Gbreve"},
        {"1254-8E", 1254, 0x8E, "OE"},
        {"1254-9E", 1254, 0x9E, "oe"},
        {"1255-alef", 1255, 0xE0, "uni05D0"},
        {"1255-81-undefined", 1255, 0x81, ""},
        {"1255-CA-undefined", 1255, 0xCA, ""},
        {"1255-D9-undefined", 1255, 0xD9, ""},
        {"1255-FC-undefined", 1255, 0xFC, ""},
        {"1256-alef", 1256, 0xC7, "uni0627"},
        {"1257-A1", 1257, 0xA1, "uniF8FC"},
        {"1257-A5", 1257, 0xA5, "uniF8FD"},
        {"1257-81-undefined", 1257, 0x81, ""},
        {"1258-abreve", 1258, 0xC3, "Abreve"},
        {"1258-ohorn", 1258, 0xD5, "Ohorn"},
        {"874-no-table", 874, 0x41, ""},
        {"1252-code-out-of-range", 1252, 256, ""},
        {"1252-negative-code", 1252, -1, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.expected, PsGlyphName(c.nCode, c.nCodePage));
    }
}

TEST(PsGlyphNames, OnlyCodePages1250To1258HaveTables)
{
    // Tries both ends of the range and the numbers just outside it. 0x41 is ASCII and so maps to
    // itself in the tables; the failures can only come from the code page.
    DWORD value = 0;
    EXPECT_TRUE(PsCodePageUnicode(1250, 0x41, value));
    EXPECT_EQ(0x41u, value);
    EXPECT_TRUE(PsCodePageUnicode(1258, 0x41, value));
    EXPECT_FALSE(PsCodePageUnicode(1249, 0x41, value));
    EXPECT_FALSE(PsCodePageUnicode(1259, 0x41, value));
    EXPECT_FALSE(PsCodePageUnicode(874, 0x41, value));
    EXPECT_FALSE(PsCodePageUnicode(0, 0x41, value));
}

// Every printable name is a plain PostScript name, whatever the code page.
TEST(PsGlyphNames, NamesArePlainPostScriptNames)
{
    PsResetGlyphList();
    for (int cp = 1250; cp <= 1258; ++cp) {
        // Counts the named codes so that the loop can't pass by skipping everything. With 95 from
        // ASCII, more than 150 requires at least 56 others in each code page.
        int named = 0;
        for (int code = 0; code < 256; ++code) {
            CString name = PsGlyphName(code, cp);
            if (name.IsEmpty())
                continue;
            ++named;
            // The names are written after a slash as they are, so a space or a delimiter in one
            // would end it early and spoil the Encoding array.
            for (char ch : name.view()) {
                SCOPED_TRACE(testing::Message() << cp << " code " << code << " " << name.str());
                EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')
                            || ch == '.' || ch == '_');
            }
        }
        // Printable ASCII alone names 95 codes.
        EXPECT_GT(named, 150) << cp;
    }
}

class PsGlyphListFile : public ::testing::Test {
protected:
    void SetUp() override { m_strDir = testenv::MakeTempDir("glyphlist"); }
    // The list is shared by the whole process. Without this reset a later test would name its
    // glyphs from this test's file.
    void TearDown() override { PsResetGlyphList(); }

    std::string Write(const std::string& text)
    {
        std::string path = m_strDir + "/list.txt";
        testenv::WriteFile(path, text);
        return path;
    }

    std::string m_strDir;
};

TEST_F(PsGlyphListFile, DamagedLinesAreSkippedAndTheFirstNameInAsciiOrderWins)
{
    // Four entries survive: 0041, 0043, 0044 and 00E9. 110000 is one past the last code point,
    // 10FFFF. The carriage return is not part of the name Cee, and a line needs neither a
    // description nor a line end. The two lines for 0044 make one entry, Daa, although Dzz comes
    // first in the file.
    PsResetGlyphList(Write("# comment;with;semicolons\n"
                           "0041;A;LATIN CAPITAL LETTER A\n"
                           "0042;B c;a name with a space\n"
                           "XYZ1;bad;not hex\n"
                           "110000;beyond;past the last code point\n"
                           "0043;Cee\r\n"
                           "0044;Dzz;later in ASCII order\n"
                           "0044;Daa;earlier in ASCII order\n"
                           "45;short;fewer than four digits\n"
                           "0046;"
                           + std::string(64, 'f')
                           + ";too long\n"
                             "00E9;eacute")
                         .c_str());  // no line end
    EXPECT_EQ(4, PsGlyphListSize());
    // A code whose line was dropped is treated like one that was never listed and gets its "uni"
    // name. The control 0x9F and a value beyond Unicode get none.
    const struct {
        const char* id;
        DWORD nUnicode;
        const char* expected;
    } cases[] = {
        {"plain", 0x41, "A"},
        {"space-in-name", 0x42, "uni0042"},
        {"carriage-return", 0x43, "Cee"},
        {"duplicate", 0x44, "Daa"},
        {"short-code", 0x45, "uni0045"},
        {"long-name", 0x46, "uni0046"},
        {"last-line", 0xE9, "eacute"},
        {"control", 0x9F, ""},
        {"beyond-unicode", 0x110000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.expected, PsGlyphNameOfUnicode(c.nUnicode));
    }
}

TEST_F(PsGlyphListFile, AMissingListGivesUniNames)
{
    // A file that can't be found leaves an empty list rather than the previous one. The code page
    // tables still work without it, so 0x80 of 1252 is U+20AC and becomes uni20AC, and a control
    // character still has no name.
    PsResetGlyphList((m_strDir + "/absent.txt").c_str());
    EXPECT_EQ(0, PsGlyphListSize());
    EXPECT_STREQ("uni0041", PsGlyphName(0x41, 1252));
    EXPECT_STREQ("uni20AC", PsGlyphName(0x80, 1252));
    EXPECT_STREQ("", PsGlyphName(0x0A, 1252));
}

TEST_F(PsGlyphListFile, AnOversizedFileIsNotTheList)
{
    // Begins with a good line, so that a reader that merely stopped early would still hold one
    // entry. The 2 << 20 further bytes, 2 MiB, make the file too large, and then nothing of it is
    // used.
    std::string text = "0041;A;LATIN CAPITAL LETTER A\n";
    text += std::string(2 << 20, '#');
    PsResetGlyphList(Write(text).c_str());
    EXPECT_EQ(0, PsGlyphListSize());
    EXPECT_STREQ("uni0041", PsGlyphNameOfUnicode(0x41));
}

TEST_F(PsGlyphListFile, TheSystemListIsReadAgainAfterAReset)
{
    // The uni name shows that the empty list is in force before the second reset. After that, "A"
    // and more than 500 entries show that the system list was loaded again, so this test needs
    // that list to be available.
    PsResetGlyphList((m_strDir + "/absent.txt").c_str());
    EXPECT_STREQ("uni0041", PsGlyphNameOfUnicode(0x41));
    PsResetGlyphList();
    EXPECT_STREQ("A", PsGlyphNameOfUnicode(0x41));
    EXPECT_GT(PsGlyphListSize(), 500);
}

}  // namespace
