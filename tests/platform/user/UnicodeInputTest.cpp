// An input method's text on its way to the focus window: a window that
// answers TRUE to WM_UNICHAR's UNICODE_NOCHAR gets every character as
// WM_UNICHAR, any other gets WM_CHAR in the process's code page (a character
// the code page lacks dropped with a beep); the composition comes as
// WM_PREEDIT; keys and text keep their order.
#include "platform/user/UnicodeInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/host/TestDriver.h"
#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEdit.h"
#include "platform/user/Window.h"

using namespace platform;

namespace {

constexpr const char* kUnicodeClass = "UnicodeInputTestWide";
constexpr const char* kAnsiClass = "UnicodeInputTestAnsi";

// One line of text for each logged message, in order of arrival, written by both window
// procedures, so a test can check messages and their order with a single string comparison.
std::string s_log;

// Writes the value in upper-case hex without padding: U+00E9 gives "UNICHAR E9". The cast is
// needed because %X takes an unsigned int, which can be narrower than WPARAM.
void Log(const char* name, WPARAM wParam)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s %X\n", name, static_cast<unsigned>(wParam));
    s_log += line;
}

std::string Utf8(const std::u16string& text)
{
    return Utf16ToUtf8(text);
}

// Both classes run this code, and bUnicode changes only the answer to the UNICODE_NOCHAR question.
// WM_UNICHAR is logged for the ANSI window too, so text sent to it by the wrong message would show
// in the log.
LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool bUnicode)
{
    switch (message) {
    case WM_UNICHAR:
        // Answered before any logging, so being asked leaves no trace in the expected strings.
        if (wParam == UNICODE_NOCHAR)
            return bUnicode ? TRUE : FALSE;
        Log("UNICHAR", wParam);
        return FALSE;
    case WM_CHAR:
        Log("CHAR", wParam);
        return 0;
    case WM_KEYDOWN:
        Log("KEYDOWN", wParam);
        return 0;
    case WM_PREEDIT: {
        // lParam points to the text and wParam is the caret. The text goes into the log as UTF-8
        // during the call, so the pointer is not kept. A null pointer logs as "(null)", which an
        // empty text cannot be mistaken for.
        const auto* text = reinterpret_cast<const std::u16string*>(lParam);
        s_log += "PREEDIT \"" + (text != nullptr ? Utf8(*text) : std::string("(null)")) + "\" "
            + std::to_string(wParam) + "\n";
        return TRUE;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK WideProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return InputProc(hwnd, message, wParam, lParam, true);
}

LRESULT CALLBACK AnsiProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return InputProc(hwnd, message, wParam, lParam, false);
}

class UnicodeInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from 1252, whatever page the one before it chose; the ANSI expectations
        // depend on it.
        SetProcessCodePage(1252);
        for (const auto& [name, proc] :
             {std::pair{kUnicodeClass, &WideProc}, std::pair{kAnsiClass, &AnsiProc}}) {
            WNDCLASS wc{};
            wc.lpfnWndProc = proc;
            wc.lpszClassName = name;
            RegisterClass(&wc);
        }
        m_hwndWide = Make(kUnicodeClass);
        m_hwndAnsi = Make(kAnsiClass);
        // Lets the messages of creating the windows run out before the log is cleared, so they
        // cannot mix with a test's own.
        m_driver.RunUntilIdle();
        s_log.clear();
    }

    void TearDown() override { SetProcessCodePage(0); }

    static HWND Make(const char* className)
    {
        return CreateWindowEx(0, className, className, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    }

    // What the window heard of the text, and the beeps it made.
    std::string Typed(HWND hwnd, const char* utf8)
    {
        // The focus moves and settles first. Only then are the log cleared and the beeps counted,
        // so what is returned comes from the text alone.
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        s_log.clear();
        // The host's list of beeps keeps growing, so its present size is the base that NewBeeps()
        // subtracts.
        m_nBeeps = m_driver.Host().GetBeeps().size();
        m_driver.TypeUnicode(utf8);
        m_driver.RunUntilIdle();
        return s_log;
    }

    // Counts from the latest Typed() call, so it has to be read before the next one moves the
    // base.
    size_t NewBeeps() { return m_driver.Host().GetBeeps().size() - m_nBeeps; }

    CTestDriver m_driver;
    HWND m_hwndWide = nullptr;
    HWND m_hwndAnsi = nullptr;
    size_t m_nBeeps = 0;
};

}  // namespace

TEST_F(UnicodeInput, WindowsSayWhetherTheyTakeUnicode)
{
    EXPECT_TRUE(TakesUnicodeChars(m_hwndWide));
    EXPECT_FALSE(TakesUnicodeChars(m_hwndAnsi));
    EXPECT_FALSE(TakesUnicodeChars(nullptr));
}

TEST_F(UnicodeInput, CommittedTextByTheWindowsAnswer)
{
    // The first two rows type the same four characters. U+1F600 is a surrogate pair in UTF-16 but
    // must arrive as one WM_UNICHAR, and in the ANSI window it costs one beep, not two: with
    // U+0430 that makes 2. In the 1258 row U+1EA0 has no byte of its own, so it becomes 41 (A)
    // followed by F2 (the dot below), and the z comes after both.
    const struct {
        const char* id;
        bool bWide;
        UINT cp;
        const char* utf8;
        const char* expected;
        size_t nBeeps;
    } rows[] = {
        {"wide: every character, beyond the BMP too", true, 1252, "a\xC3\xA9\xD0\xB0\xF0\x9F\x98\x80",
         "UNICHAR 61\nUNICHAR E9\nUNICHAR 430\nUNICHAR 1F600\n", 0},
        {"ANSI: the code page's bytes, the rest dropped with a beep each", false, 1252,
         "a\xC3\xA9\xD0\xB0\xF0\x9F\x98\x80", "CHAR 61\nCHAR E9\n", 2},
        {"ANSI in 1251: Cyrillic held, Latin-1 accent dropped", false, 1251, "\xD0\xB0\xC3\xA9", "CHAR E0\n",
         1},
        {"ANSI in 1258: a letter as base and tone mark, in order", false, 1258, "\xE1\xBA\xA0z",
         "CHAR 41\nCHAR F2\nCHAR 7A\n", 0},
        {"braces and backslashes are characters", true, 1252, "{\\rtf1}",
         "UNICHAR 7B\nUNICHAR 5C\nUNICHAR 72\nUNICHAR 74\nUNICHAR 66\nUNICHAR 31\nUNICHAR 7D\n", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Replaces SetUp's 1252 before the text is typed, since the page decides which characters
        // the ANSI window can get: U+0430 is E0 in 1251 but is dropped in 1252.
        SetProcessCodePage(row.cp);
        EXPECT_EQ(Typed(row.bWide ? m_hwndWide : m_hwndAnsi, row.utf8), row.expected);
        EXPECT_EQ(NewBeeps(), row.nBeeps);
    }
}

TEST_F(UnicodeInput, TextKeepsItsPlaceAmongTheKeys)
{
    SetFocus(m_hwndWide);
    m_driver.RunUntilIdle();
    s_log.clear();
    // Text, key and text are all given before messages run again, so the order in the log shows
    // that the two kinds of input do not overtake each other.
    m_driver.TypeUnicode("x");
    m_driver.KeyDown(VK_LEFT);
    m_driver.TypeUnicode("\xC3\xBC");
    m_driver.RunUntilIdle();
    EXPECT_EQ(s_log, "UNICHAR 78\nKEYDOWN 25\nUNICHAR FC\n");
    m_driver.KeyUp(VK_LEFT);
}

TEST_F(UnicodeInput, AHostsKeyTextGoesAsUnicodeToWindowsThatTakeIt)
{
    for (HWND hwnd : {m_hwndWide, m_hwndAnsi}) {
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        s_log.clear();
        // One key press carries its text in two forms: strText as a code page byte and strUnicode
        // as UTF-8. Only the second can hold U+4E2D, so the wide window gets both characters,
        // while the ANSI window gets E9 and a beep.
        InputEvent down;
        down.kind = InputKind::KeyDown;
        down.nVirtualKey = 'E';
        down.bHostText = true;
        down.strText = "\xE9";
        down.strUnicode = "\xC3\xA9\xE4\xB8\xAD";  // e acute and a CJK letter
        QueueInputEvent(down);
        // The release is a copy and still holds both strings, but with bHostText off it must add
        // no text: the expected log has the characters once.
        InputEvent up = down;
        up.kind = InputKind::KeyUp;
        up.bHostText = false;
        QueueInputEvent(up);
        // Taken after queueing but before messages run, which is when the dropped character beeps.
        const size_t nBeeps = m_driver.Host().GetBeeps().size();
        m_driver.RunUntilIdle();
        if (hwnd == m_hwndWide) {
            EXPECT_EQ(s_log, "KEYDOWN 45\nUNICHAR E9\nUNICHAR 4E2D\n");
            EXPECT_EQ(m_driver.Host().GetBeeps().size(), nBeeps);
        } else {
            EXPECT_EQ(s_log, "KEYDOWN 45\nCHAR E9\n");
            EXPECT_EQ(m_driver.Host().GetBeeps().size(), nBeeps + 1);
        }
    }
}

TEST_F(UnicodeInput, TheCompositionGoesToTheFocusWindow)
{
    for (HWND hwnd : {m_hwndWide, m_hwndAnsi}) {
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        s_log.clear();
        m_driver.Preedit("u", 1);
        m_driver.Preedit("u4\xD0\xB0", 2);
        // The caret counts characters; the message gives UTF-16 units.
        m_driver.Preedit("\xF0\x9F\x98\x80x", 1);
        // A caret past the end is held to the length of the text: 7 becomes 2. The empty text
        // after it still sends a message, with an empty string and not a null pointer.
        m_driver.Preedit("ab", 7);
        m_driver.Preedit("", 0);
        m_driver.RunUntilIdle();
        EXPECT_EQ(
            s_log,
            "PREEDIT \"u\" 1\nPREEDIT \"u4\xD0\xB0\" 2\nPREEDIT \"\xF0\x9F\x98\x80x\" 2\nPREEDIT \"ab\" "
            "2\nPREEDIT \"\" 0\n");
    }
}

TEST_F(UnicodeInput, SendMessageWGivesARichEditUtf16AndOtherWindowsAnsi)
{
    HWND hwndRich = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 100,
                                   50, m_hwndWide, nullptr, nullptr, nullptr);
    ASSERT_NE(hwndRich, nullptr);
    // Two of the three characters are not in code page 1252, so a length of 3 shows that the text
    // was not narrowed on the way.
    SendMessageW(hwndRich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"a\u03B1\u4E2D"));
    EXPECT_EQ(SendMessage(hwndRich, WM_GETTEXTLENGTH, 0, 0), 3) << "every character in, as it came";

    HWND hwndEdit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_hwndWide, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(hwndEdit, nullptr);
    // Here the text is converted to 1252: U+00E9 becomes the byte E9 and U+03B1 becomes '?'. Typed
    // text differs, as a character the page lacks is dropped there.
    SendMessageW(hwndEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x\u00E9\u03B1"));
    char text[16] = {};
    GetWindowText(hwndEdit, text, sizeof text);
    EXPECT_STREQ(text, "x\xE9?");
    SendMessageW(hwndEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"\u00FC"));
    GetWindowText(hwndEdit, text, sizeof text);
    // Looks only for the byte, not its place, so the check does not depend on where setting the
    // text left the selection.
    EXPECT_EQ(std::string(text).find('\xFC') != std::string::npos, true);
}
