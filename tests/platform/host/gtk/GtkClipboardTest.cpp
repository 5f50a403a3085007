// The clipboard through the GTK host, with xclip as the other program: text
// we copy is read as UTF-8 with LF line ends (from the wide text when there
// is one), and text xclip offers is pasted with CR LF in the code page that
// holds it, named by its locale.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ClipboardText.h"
#include "platform/base/CodePage.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

class GtkClipboardText : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        m_hwnd = CreateWindowEx(0, "Static", "clipboard", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(m_hwnd, nullptr);
    }

    HWND m_hwnd = nullptr;
};

}  // namespace

TEST_F(GtkClipboardText, CopiedTextReachesAnotherProgramAsUtf8WithLf)
{
    const BYTE russian = RUSSIAN_CHARSET;
    struct Row {
        const char* id;
        const char* text;
        const BYTE* charset;
        const char* utf8;
        const WCHAR* wide = nullptr;
    };
    const Row rows[] = {
        {"the process's code page", "Caf\xe9 one\r\ntwo\r\n", nullptr, "Caf\xc3\xa9 one\ntwo\n"},
        {"the locale's code page", "\xcf\xf0\xe8\r\n\xe2\xe5\xf2", &russian,
         "\xd0\x9f\xd1\x80\xd0\xb8\n\xd0\xb2\xd0\xb5\xd1\x82"},
        {"a lone CR stays", "a\rb", nullptr, "a\rb"},
        // Latin and Greek: the 8-bit text, in one code page, lost the Greek.
        {"the wide text beside it", "\xe9??\r\nx", nullptr, "\xc3\xa9\xce\xb1\xce\xb2\nx",
         u"\u00e9\u03b1\u03b2\r\nx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_EQ(CopyTextToClipboard(m_hwnd, row.text, row.charset, row.wide), 1);
        testenv::CChildProcess xclip;
        StartTool(xclip, {"xclip", "-o", "-selection", "clipboard"});
        // Our loop answers xclip's request while it waits.
        ASSERT_TRUE(RunLoop([&] { return xclip.Poll(); })) << "xclip got no answer";
        EXPECT_EQ(xclip.ExitCode(), 0) << xclip.Output();
        EXPECT_EQ(xclip.Output(), row.utf8);
    }
}

TEST_F(GtkClipboardText, AnotherProgramsTextIsPastedWithCrLfInTheCodePageThatHoldsIt)
{
    struct Row {
        const char* id;
        const char* utf8;
        const char* text;
        BYTE charset;
    };
    const Row rows[] = {
        {"the process's code page",
         "Gr\xc3\xbc\xc3\x9f"
         "e\nzwei",
         "Gr\xfc\xdf"
         "e\r\nzwei",
         ANSI_CHARSET},
        {"Cyrillic in 1251", "\xd0\x9f\xd1\x80\xd0\xb8\n\xd0\xb2\xd0\xb5\xd1\x82",
         "\xcf\xf0\xe8\r\n\xe2\xe5\xf2", RUSSIAN_CHARSET},
        {"CR LF kept as it is", "a\r\nb", "a\r\nb", ANSI_CHARSET},
        {"no one code page: the process's with '?'", "\xc3\xa9 \xd0\xb6", "\xe9 ?", ANSI_CHARSET},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        testenv::CChildProcess xclip;
        const std::string input = row.utf8;
        // In the foreground, serving the selection until it is killed.
        StartTool(xclip, {"xclip", "-quiet", "-i", "-selection", "clipboard"}, &input);
        CString text;
        BYTE charset = 0xFF;
        // Pasted once xclip holds the selection.
        const bool bPasted = RunLoop([&] {
            text.Empty();
            return PasteTextFromClipboard(m_hwnd, &text, &charset) == 1 && text == row.text;
        });
        EXPECT_TRUE(bPasted) << "last read: " << static_cast<LPCTSTR>(text);
        EXPECT_EQ(charset, row.charset);
    }
}
