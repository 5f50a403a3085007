// The rich-edit control on the desktop: letters typed by xdotool reach it
// through the input method as Unicode and read back in the charsets whose
// code pages hold them (an accented Latin letter in 0, a Cyrillic one in
// 204); the simple input method's Unicode entry (Ctrl+Shift+U, hex digits)
// shows its composition before the commit; and the server shows the control
// as the headless host draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEdit.h"
#include "platform/user/UnicodeInput.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/SpareKeys.h"

using namespace gtktest;

namespace {

constexpr const char* kEditorTopClass = "GtkRichEditInputTest";
constexpr int kId = 1172;
constexpr RECT kTop{100, 100, 420, 260};

// The control's own procedure, to which ListeningProc hands every message.
WNDPROC s_prevProc = nullptr;
// The composition texts in order of arrival; an empty one marks the end of a composition.
std::vector<std::u16string> s_preedits;
int s_nChanges = 0;

// WM_PREEDIT carries a pointer to the text, which is copied here so that the test can look at it
// after the message.
LRESULT CALLBACK ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PREEDIT && lParam != 0)
        s_preedits.push_back(*reinterpret_cast<const std::u16string*>(lParam));
    return CallWindowProc(s_prevProc, hwnd, message, wParam, lParam);
}

// Counts the change notices of the control, which arrive with the code in the high word of wParam.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        ++s_nChanges;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A captioned top-level (it has an input method) holding the control.
HWND MakeEditor(HWND& hwndTop)
{
    // Each call registers the class anew, so HeadlessPixels unregisters it before the test calls
    // this again.
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = kEditorTopClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
    hwndTop = CreateWindowEx(0, kEditorTopClass, "Rich", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kTop.left,
                             kTop.top, kTop.right - kTop.left, kTop.bottom - kTop.top, nullptr, nullptr,
                             nullptr, nullptr);
    HWND hwndRich = CreateWindowEx(
        0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_NOHIDESEL, 10, 10, 280, 80,
        hwndTop, reinterpret_cast<HMENU>(static_cast<intptr_t>(kId)), nullptr, nullptr);
    // A rich-edit control sends EN_CHANGE only when its event mask asks for it. Without this
    // s_nChanges would stay 0 and the check that a composition changes nothing would prove
    // nothing.
    SendMessage(hwndRich, EM_SETEVENTMASK, 0, ENM_CHANGE);
    return hwndRich;
}

// Reads a range by selecting it, so the selection stays on that range afterwards. The bytes come
// back in the code page of the charset given in nCharSet.
std::string SelText(HWND hwnd, LONG nStart, LONG nEnd, BYTE& nCharSet)
{
    CHARRANGE cr{nStart, nEnd};
    SendMessage(hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    CHARFORMAT cf{};
    cf.cbSize = sizeof cf;
    SendMessage(hwnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    nCharSet = cf.bCharSet;
    // Room for two bytes a character and the terminator: one character gets 3 bytes. The message
    // returns the length without the terminator, which cuts the string to 1 for a single-byte
    // letter.
    std::string text(static_cast<size_t>(nEnd - nStart) * 2 + 1, '\0');
    text.resize(
        static_cast<size_t>(SendMessage(hwnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The control as the headless host draws it with the same letters typed,
// without its caret.
Pixels HeadlessPixels(const char* utf8)
{
    platform::CTestDriver driver;
    HWND hwndTop = nullptr;
    HWND hwndRich = MakeEditor(hwndTop);
    // Typed characters go to the focused window, so the focus comes before the typing.
    SetFocus(hwndRich);
    driver.TypeUnicode(utf8);
    driver.RunUntilIdle();
    HideCaret(hwndRich);
    driver.RunUntilIdle();
    HBITMAP hbm = driver.Host().Screen().WindowBitmap(hwndRich);
    Pixels pixels = GtkTest::ReadBitmap(hbm);
    DeleteObject(hbm);
    DestroyWindow(hwndTop);
    UnregisterClass(kEditorTopClass, nullptr);
    return pixels;
}

class GtkRichEditInput : public GtkTest {
protected:
    void TearDown() override
    {
        UnregisterClass(kEditorTopClass, nullptr);
        GtkTest::TearDown();
    }

    // Runs xdotool with the arguments, letting it finish.
    bool Tool(const std::vector<std::string>& argv)
    {
        testenv::CChildProcess tool;
        StartTool(tool, argv);
        // Waits by running the loop, so the windows go on handling the events xdotool causes.
        const bool bDone = RunLoop([&] { return tool.Poll(); }, testenv::kPatientMs);
        EXPECT_TRUE(bDone) << "xdotool never finished";
        EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
        // Tells only that the tool finished; a bad exit code fails the test but still returns
        // true.
        return bDone;
    }
};

}  // namespace

TEST_F(GtkRichEditInput, TypedLettersTakeTheirCharsetsAndTheCompositionShowsFirst)
{
    // e acute, a space, Cyrillic zhe: as the headless host draws them.
    const char* kTyped = "\xC3\xA9 \xD0\xB6";
    const Pixels headless = HeadlessPixels(kTyped);
    ASSERT_FALSE(headless.empty());

    const CSpareKeys spareKeys({"eacute", "Cyrillic_zhe"});
    ASSERT_EQ(spareKeys.Error(), "");
    ASSERT_TRUE(RunLoop([&] { return spareKeys.KnownToGdk(); }, testenv::kPatientMs))
        << "the keys never reached GDK's map";

    HWND hwndTop = nullptr;
    HWND hwndRich = MakeEditor(hwndTop);
    // The old procedure has to be stored before the next message arrives, because ListeningProc
    // calls through it.
    s_prevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwndRich, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListeningProc)));
    s_preedits.clear();
    s_nChanges = 0;
    EXPECT_TRUE(platform::TakesUnicodeChars(hwndRich));
    RECT rcRich{};
    GetWindowRect(hwndRich, &rcRich);
    // One white pixel just inside the control's corner is enough to tell that the server shows it,
    // and only then is it clicked.
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return ReadScreen({rcRich.left + 5, rcRich.top + 5, rcRich.left + 6, rcRich.top + 6})
            == Pixels{0xFFFFFF};
    })) << "the server never showed the control";
    const std::string x = std::to_string((rcRich.left + rcRich.right) / 2);
    const std::string y = std::to_string((rcRich.top + rcRich.bottom) / 2);
    ASSERT_TRUE(Tool({"xdotool", "mousemove", x, y, "click", "1"}));
    ASSERT_TRUE(RunLoop([&] { return GetFocus() == hwndRich; }, testenv::kPatientMs))
        << "the click never focused the control";

    ASSERT_TRUE(Tool({"xdotool", "key", "--delay", "30", "eacute", "space", "Cyrillic_zhe"}));
    ASSERT_TRUE(
        RunLoop([&] { return SendMessage(hwndRich, WM_GETTEXTLENGTH, 0, 0) >= 3; }, testenv::kPatientMs))
        << "the letters never arrived";
    BYTE nCharSet = 0xFF;
    // The three characters sit at 0, 1 and 2, so the range 0 to 1 is the e acute, byte E9 in code
    // page 1252.
    EXPECT_EQ(SelText(hwndRich, 0, 1, nCharSet), "\xE9");
    EXPECT_EQ(nCharSet, ANSI_CHARSET);
    // Byte E6 is another letter in 1252, so the charset is checked along with it.
    EXPECT_EQ(SelText(hwndRich, 2, 3, nCharSet), "\xE6") << "zhe in 1251";
    EXPECT_EQ(nCharSet, RUSSIAN_CHARSET);
    // Puts an empty selection at the end. The control shows its selection even without the focus,
    // which would spoil the pixel compare, and the next letter would replace the selected zhe.
    CHARRANGE cr{3, 3};
    SendMessage(hwndRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));

    // The server shows what the headless host draws.
    HideCaret(hwndRich);
    size_t nDifferences = 0;
    // The result of the loop is not needed, as the count left in nDifferences is checked next.
    RunLoop([&] { return (nDifferences = ServerDifferences(hwndRich, headless)) == 0; }, 3000);
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
    ShowCaret(hwndRich);

    // Unicode entry: the composition shows, then the letter goes in.
    const int nChangesBefore = s_nChanges;
    // Hex 41 is the letter A; the digits stay in the composition until a space ends the entry.
    ASSERT_TRUE(Tool({"xdotool", "key", "--delay", "30", "ctrl+shift+u", "4", "1"}));
    // Looks for the digits anywhere in the text, so a prefix shown before them does not matter.
    EXPECT_TRUE(
        RunLoop([&] { return !s_preedits.empty() && s_preedits.back().find(u"41") != std::u16string::npos; },
                testenv::kPatientMs))
        << "no composition was shown";
    EXPECT_EQ(SendMessage(hwndRich, WM_GETTEXTLENGTH, 0, 0), 3) << "the composition is not text";
    EXPECT_EQ(s_nChanges, nChangesBefore);
    // The space only commits the entry and is not typed itself: the length goes from 3 to 4, not
    // to 5.
    ASSERT_TRUE(Tool({"xdotool", "key", "space"}));
    EXPECT_TRUE(
        RunLoop([&] { return SendMessage(hwndRich, WM_GETTEXTLENGTH, 0, 0) == 4; }, testenv::kPatientMs))
        << "the composition was never committed";
    EXPECT_EQ(SelText(hwndRich, 3, 4, nCharSet), "A");
    EXPECT_TRUE(!s_preedits.empty() && s_preedits.back().empty()) << "the composition ended";
    DestroyWindow(hwndTop);
}
