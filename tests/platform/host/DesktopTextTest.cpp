// Clipboard text between the process and the desktop: line ends both ways,
// and the code page incoming text is kept in (the process's when it holds
// every character, else the first of 1250..1258 that does, else the
// process's with '?'), named by the first locale of that code page.
#include "platform/host/gtk/DesktopText.h"

#include <gtest/gtest.h>

#include "platform/base/CodePage.h"

using namespace platform::gtkhost;

TEST(DesktopText, IncomingTextTakesTheCodePageThatHoldsIt)
{
    struct Row {
        const char* id;
        const char* utf8;
        const char* text;
        UINT codePage;
    };
    const Row rows[] = {
        {"plain", "abc", "abc", 1252},
        {"LF becomes CR LF", "a\nb\n", "a\r\nb\r\n", 1252},
        {"CR LF stays", "a\r\nb", "a\r\nb", 1252},
        {"a lone CR stays", "a\rb", "a\rb", 1252},
        {"the process's code page first",
         "Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr\xfc\xdf"
         "e",
         1252},
        {"Central European",
         "\xc5\x82\xc3\xb3"
         "d\xc5\xba",
         "\xb3\xf3"
         "d\x9f",
         1250},
        {"Cyrillic", "\xd0\xb4\xd0\xb0", "\xe4\xe0", 1251},
        {"Greek", "\xce\xb1\xce\xb2", "\xe1\xe2", 1253},
        {"Hebrew", "\xd7\x90", "\xe0", 1255},
        {"no one code page holds it", "\xc3\xa9\xd0\xb6", "\xe9?", 1252},
        {"empty", "", "", 1252},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const IncomingText incoming = TextFromDesktop(row.utf8);
        EXPECT_EQ(incoming.text, row.text);
        EXPECT_EQ(incoming.codePage, row.codePage);
        EXPECT_EQ(incoming.lcid, FirstLocaleOfCodePage(row.codePage));
    }
}

TEST(DesktopText, OutgoingTextIsUtf8WithLf)
{
    struct Row {
        const char* id;
        const char* text;
        UINT codePage;
        const char* utf8;
    };
    const Row rows[] = {
        {"CR LF becomes LF", "a\r\nb\r\n", 1252, "a\nb\n"},
        {"a lone CR or LF stays", "a\rb\nc", 1252, "a\rb\nc"},
        {"1252", "Caf\xe9", 1252, "Caf\xc3\xa9"},
        {"1251", "\xe4\xe0", 1251, "\xd0\xb4\xd0\xb0"},
        {"1250", "\xb3", 1250, "\xc5\x82"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(TextToDesktop(row.text, row.codePage), row.utf8);
    }
}

TEST(DesktopText, EachCodePageHasItsFirstLocale)
{
    // In ascending id order: Catalan is the first locale of 1252.
    EXPECT_EQ(FirstLocaleOfCodePage(1252), 0x0403u);
    for (UINT codePage = 1250; codePage <= 1258; ++codePage) {
        SCOPED_TRACE(codePage);
        const LCID lcid = FirstLocaleOfCodePage(codePage);
        ASSERT_NE(lcid, 0u);
        EXPECT_EQ(CodePageOfLocale(lcid), codePage);
    }
    EXPECT_EQ(FirstLocaleOfCodePage(437), 0u);
    EXPECT_EQ(CodePageOfLocale(0x7FFF0000), GetACP());
}
