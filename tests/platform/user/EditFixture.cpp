// The edit control tests' fixture: making the control, the key script, and
// the readings of text, selection, caret, notifications and clipboard.
#include "tests/platform/user/EditFixture.h"

#include <cctype>
#include <cstring>
#include <map>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Keyboard.h"

namespace wmtest {

// Builds a popup parent holding one edit control, feeds the control simulated keys and reads its
// state back as strings. SetUp comes first, since MakeEdit creates the control as a child of
// m_hwndParent. MakeEdit keeps the handle in m_hwndEdit, so the readings describe the control made
// last. Run splits a script into keys for Press and text for the driver, while Notifications reads
// the parent's log, which MakeEdit clears.
void EditTest::SetUp()
{
    WindowTest::SetUp();
    platform::ResetClipboard();
    m_hwndParent = MakeTop("parent", WS_POPUP | WS_VISIBLE, {50, 50, 550, 350});
}

HWND EditTest::MakeEdit(DWORD style, RECT rc, const char* text, DWORD exStyle)
{
    m_hwndEdit = CreateWindowEx(exStyle, WC_EDIT, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kEditId)), nullptr, nullptr);
    // A non-fatal check, because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(m_hwndEdit, nullptr);
    if (!(style & WS_DISABLED))
        SetFocus(m_hwndEdit);
    // Drains the loop before clearing the log, so what creation and focus send is not counted
    // among a test's notifications.
    m_driver.RunUntilIdle();
    ClearLog();
    return m_hwndEdit;
}

void EditTest::Press(const std::string& key)
{
    static const std::map<std::string, UINT> kKeys = {
        {"Left", VK_LEFT}, {"Right", VK_RIGHT},  {"Up", VK_UP},     {"Down", VK_DOWN},  {"Home", VK_HOME},
        {"End", VK_END},   {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT}, {"Del", VK_DELETE}, {"Ins", VK_INSERT},
        {"BS", VK_BACK},   {"Enter", VK_RETURN}, {"Tab", VK_TAB},   {"Esc", VK_ESCAPE},
    };
    std::vector<UINT> modifiers;
    std::string name = key;
    // Takes two-character prefixes off the front: "S-C-Left" gives Shift, then Control, and leaves
    // "Left". A prefix letter other than S means Control.
    while (name.size() > 2 && name[1] == '-') {
        modifiers.push_back(name[0] == 'S' ? VK_SHIFT : VK_CONTROL);
        name = name.substr(2);
    }
    UINT nKey = 0;
    // Letters' virtual key codes are their capitals, so "z" is sent as 'Z'.
    if (name.size() == 1)
        nKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    else if (auto it = kKeys.find(name); it != kKeys.end())
        nKey = it->second;
    // Leaves Press before a modifier goes down, so an unknown key cannot leave Shift or Control
    // held for later steps.
    ASSERT_NE(nKey, 0u) << "unknown key " << key;
    for (UINT modifier : modifiers)
        m_driver.KeyDown(modifier);
    m_driver.PressKey(nKey);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        m_driver.KeyUp(*it);
}

void EditTest::Run(const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        if (step.size() > 2 && step.front() == '<' && step.back() == '>')
            Press(step.substr(1, step.size() - 2));
        else
            m_driver.TypeText(step.c_str());
        m_driver.RunUntilIdle();
    }
}

std::string EditTest::Text() const
{
    const int n = GetWindowTextLength(m_hwndEdit);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(m_hwndEdit, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Visits one position more than there are characters, since caret and selection may end after the
// last. At one position the order is ']', '|', '[', which puts the caret outside the brackets:
// "abcd" with 2 to 4 selected and the caret at 2 reads "ab|[cd]".
std::string EditTest::Shown() const
{
    DWORD nStart = 0;
    DWORD nEnd = 0;
    SendMessage(m_hwndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    const platform::CaretInfo caret = m_driver.Caret();
    // Matches no position, so no '|' appears when the caret belongs to another window.
    int nCaret = -1;
    if (caret.hwnd == m_hwndEdit) {
        const LRESULT hit = SendMessage(m_hwndEdit, EM_CHARFROMPOS, 0, MAKELONG(caret.rc.left, caret.rc.top));
        nCaret = LOWORD(hit);
    }
    const std::string text = Text();
    std::string shown;
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        const bool bSel = nStart != nEnd;
        if (bSel && i == static_cast<int>(nEnd))
            shown += ']';
        if (i == nCaret)
            shown += '|';
        if (bSel && i == static_cast<int>(nStart))
            shown += '[';
        if (i < static_cast<int>(text.size()))
            shown += text[i];
    }
    return shown;
}

std::vector<std::string> EditTest::Notifications() const
{
    static const std::map<int, std::string> kNames = {
        {EN_SETFOCUS, "SETFOCUS"}, {EN_KILLFOCUS, "KILLFOCUS"}, {EN_CHANGE, "CHANGE"},
        {EN_UPDATE, "UPDATE"},     {EN_MAXTEXT, "MAXTEXT"},     {EN_HSCROLL, "HSCROLL"},
        {EN_VSCROLL, "VSCROLL"},
    };
    std::vector<std::string> names;
    for (const Logged& entry : Log(m_hwndParent, WM_COMMAND)) {
        if (reinterpret_cast<HWND>(entry.lParam) != m_hwndEdit)
            continue;
        EXPECT_EQ(LOWORD(entry.wParam), kEditId);
        auto it = kNames.find(HIWORD(entry.wParam));
        names.push_back(it != kNames.end() ? it->second : std::to_string(HIWORD(entry.wParam)));
    }
    return names;
}

std::string EditTest::ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    // The handle stays the clipboard's: the text is copied out before CloseClipboard and the
    // memory is not freed here.
    if (HGLOBAL hMem = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(hMem));
        GlobalUnlock(hMem);
    }
    CloseClipboard();
    return text;
}

void EditTest::SetClipboardText(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(m_hwndParent));
    EmptyClipboard();
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(hMem), text.c_str(), text.size() + 1);
    GlobalUnlock(hMem);
    // On success the clipboard owns the memory, so it is not freed here.
    EXPECT_NE(SetClipboardData(CF_TEXT, hMem), nullptr);
    CloseClipboard();
}

}  // namespace wmtest
