// The rich-edit input tests' fixture: making the control, the key script,
// and the readings of text, selection, caret and notifications.
#include "tests/platform/user/RichEditInputFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/ole/Clipboard.h"
#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"

namespace wmtest {

// Sets up a logging parent window and drives one rich-edit control in it with scripted keys, then
// reads the result back as plain values. MakeRich must run first: it sets m_hwndRich, which the
// readings query and which Notified uses to pick out the control's messages. Run sends each step
// through m_driver and empties the loop, while the handler installed here passes the parent's
// messages to Notified, which fills m_notes and m_protected. Shown merges Text, Selection and the
// platform's caret into one string.
void RichEditInputTest::SetUp()
{
    WindowTest::SetUp();
    platform::ResetClipboard();
    m_hwndParent = MakeTop("parent", WS_POPUP | WS_VISIBLE, {50, 50, 550, 350});
    SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd != m_hwndParent)
            return std::nullopt;
        return Notified(message, wParam, lParam);
    });
}

// Records live only while they are sent: they are read here.
std::optional<LRESULT> RichEditInputTest::Notified(UINT message, WPARAM wParam, LPARAM lParam)
{
    static const std::map<UINT, std::string> kCommands = {
        {EN_SETFOCUS, "SETFOCUS"},
        {EN_KILLFOCUS, "KILLFOCUS"},
        {EN_CHANGE, "CHANGE"},
        {EN_MAXTEXT, "MAXTEXT"},
    };
    static const std::map<UINT, std::string> kNotes = {
        {EN_SELCHANGE, "SELCHANGE"},
        {EN_PROTECTED, "PROTECTED"},
        {EN_REQUESTRESIZE, "REQUESTRESIZE"},
    };
    // A WM_COMMAND from a menu or accelerator has a null lParam, which would equal a cleared
    // m_hwndRich; the null test keeps it out of the log.
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == m_hwndRich && m_hwndRich != nullptr) {
        auto it = kCommands.find(HIWORD(wParam));
        m_notes.push_back(it != kCommands.end() ? it->second : std::to_string(HIWORD(wParam)));
        DestroyIfAsked();
        return std::nullopt;
    }
    if (message != WM_NOTIFY)
        return std::nullopt;
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->hwndFrom != m_hwndRich || m_hwndRich == nullptr)
        return std::nullopt;
    auto it = kNotes.find(pHeader->code);
    m_notes.push_back(it != kNotes.end() ? it->second : std::to_string(pHeader->code));
    // A nonzero answer makes the control drop the change, zero lets it go ahead.
    if (pHeader->code == EN_PROTECTED) {
        m_protected.push_back(*reinterpret_cast<const ENPROTECTED*>(lParam));
        return m_bRefuse ? 1 : 0;
    }
    DestroyIfAsked();
    return std::nullopt;
}

void RichEditInputTest::DestroyIfAsked()
{
    // Reads the newest note, so the caller must have logged one first; back() on an empty vector
    // is undefined.
    if (m_notes.back() != m_strDestroyOn)
        return;
    // The member is cleared before the window goes, so notifications sent during DestroyWindow no
    // longer match in Notified and cannot start a second destruction.
    HWND hwnd = m_hwndRich;
    m_hwndRich = nullptr;
    DestroyWindow(hwnd);
}

HWND RichEditInputTest::MakeRich(const char* text, int nAnchor, int nCaret, DWORD style, RECT rc)
{
    m_hwndRich = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kRichId)), nullptr, nullptr);
    EXPECT_NE(m_hwndRich, nullptr);
    SendMessage(m_hwndRich, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    SendMessage(m_hwndRich, EM_SETEVENTMASK, 0,
                ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED | ENM_REQUESTRESIZE);
    // Passed on unsorted: 3, 1 puts the anchor behind the caret.
    CHARRANGE cr{nAnchor, nCaret};
    SendMessage(m_hwndRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    SetFocus(m_hwndRich);
    // Whatever the setup queued is handled before the logs are cleared, so a test sees just the
    // notifications of its own steps.
    m_driver.RunUntilIdle();
    ClearLog();
    m_protected.clear();
    m_notes.clear();
    return m_hwndRich;
}

void RichEditInputTest::Press(const std::string& key)
{
    static const std::map<std::string, UINT> kKeys = {
        {"Left", VK_LEFT}, {"Right", VK_RIGHT},  {"Up", VK_UP},     {"Down", VK_DOWN},  {"Home", VK_HOME},
        {"End", VK_END},   {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT}, {"Del", VK_DELETE}, {"Ins", VK_INSERT},
        {"BS", VK_BACK},   {"Enter", VK_RETURN}, {"Tab", VK_TAB},   {"Esc", VK_ESCAPE},
    };
    std::vector<UINT> modifiers;
    std::string name = key;
    // Peels prefixes from the front: "C-S-Home" gives Control, Shift and "Home". The size test
    // keeps at least one character for the key itself.
    while (name.size() > 2 && name[1] == '-') {
        modifiers.push_back(name[0] == 'S' ? VK_SHIFT : VK_CONTROL);
        name = name.substr(2);
    }
    UINT nKey = 0;
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" and "A"
    // press the same key.
    if (name.size() == 1)
        nKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    else if (auto it = kKeys.find(name); it != kKeys.end())
        nKey = it->second;
    // Checked before any modifier goes down, so an unknown name leaves none held. The assertion
    // ends Press alone; Run goes on with its next step.
    ASSERT_NE(nKey, 0u) << "unknown key " << key;
    for (UINT modifier : modifiers)
        m_driver.KeyDown(modifier);
    m_driver.PressKey(nKey);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        m_driver.KeyUp(*it);
}

void RichEditInputTest::Run(const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        if (step.size() > 2 && step.front() == '<' && step.back() == '>')
            Press(step.substr(1, step.size() - 2));
        else
            m_driver.TypeText(step.c_str());
        m_driver.RunUntilIdle();
    }
}

std::string RichEditInputTest::Text() const
{
    // The buffer has one character more than the length for the terminating null, which the resize
    // then cuts off again.
    const auto n = static_cast<int>(SendMessage(m_hwndRich, WM_GETTEXTLENGTH, 0, 0));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const auto nGot = static_cast<int>(SendMessage(m_hwndRich, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                                                   reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(std::clamp(nGot, 0, n)));
    return text;
}

CHARRANGE RichEditInputTest::Selection() const
{
    // No valid position is negative, so a range the control did not fill in shows up as -2.
    CHARRANGE cr{-2, -2};
    SendMessage(m_hwndRich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr;
}

POINT RichEditInputTest::At(int nPos) const
{
    POINTL pt;
    SendMessage(m_hwndRich, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), nPos);
    // The message gives the top of the character's line; the 4 pixels move the point down into it.
    return {pt.x, pt.y + 4};
}

std::string RichEditInputTest::Shown() const
{
    const CHARRANGE cr = Selection();
    const platform::CaretInfo caret = m_driver.Caret();
    // Stays -1 if the caret is elsewhere or at neither end, and then no '|' is written.
    int nCaret = -1;
    if (caret.hwnd == m_hwndRich) {
        // The caret stands at one end of the selection: the one whose
        // position it shows (the start when both ends share one).
        for (LONG nEnd : {cr.cpMin, cr.cpMax}) {
            POINTL pt;
            SendMessage(m_hwndRich, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), nEnd);
            if (pt.y == caret.rc.top && std::abs(pt.x - caret.rc.left) <= 1) {
                nCaret = nEnd;
                break;
            }
        }
    }
    const std::string text = Text();
    std::string shown;
    // Runs one past the last character so that marks at the end are written. Offsets are compared
    // with positions directly, which needs a break to be one character in the text. The order of
    // the marks puts the caret outside the brackets: "a[bc]|d" or "a|[bc]d".
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        const bool bSel = cr.cpMin != cr.cpMax;
        if (bSel && i == cr.cpMax)
            shown += ']';
        if (i == nCaret)
            shown += '|';
        if (bSel && i == cr.cpMin)
            shown += '[';
        if (i < static_cast<int>(text.size()))
            shown += text[static_cast<size_t>(i)] == '\n' ? std::string("\\n")
                                                          : std::string(1, text[static_cast<size_t>(i)]);
    }
    return shown;
}

std::vector<std::string> RichEditInputTest::Notifications() const
{
    return m_notes;
}

void RichEditInputTest::Protect(int nStart, int nEnd)
{
    CHARRANGE cr{nStart, nEnd};
    SendMessage(m_hwndRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    CHARFORMAT cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_PROTECTED;
    cf.dwEffects = CFE_PROTECTED;
    SendMessage(m_hwndRich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    m_driver.RunUntilIdle();
    // Selecting and formatting may notify the parent too; those records are not the test's.
    m_protected.clear();
    m_notes.clear();
}

}  // namespace wmtest
