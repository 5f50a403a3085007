// The rich-edit tests' fixture: the parent that notes and answers the
// control's notifications.
#include "tests/platform/user/RichEditNotifyFixture.h"

#include <cstdio>

#include "platform/user/Keyboard.h"

namespace wmtest {

// Turns the notifications a rich-edit control sends its parent into short strings that tests can
// compare. SetUp makes the parent and installs the handler that writes them to m_notes;
// MakeRichEdit then creates the control the handler listens to, and SetProtectedText loads it.
// Both helpers clear m_notes at the end, so a test's list starts with its own actions. The
// remaining methods send messages to the current m_hwndEdit. Here a message number becomes its
// name, or plain digits if it has none in the list.
std::string ProtectedMessageName(UINT msg)
{
    switch (msg) {
    case WM_SETTEXT:
        return "WM_SETTEXT";
    case WM_CHAR:
        return "WM_CHAR";
    case WM_UNICHAR:
        return "WM_UNICHAR";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_CLEAR:
        return "WM_CLEAR";
    case WM_CUT:
        return "WM_CUT";
    case WM_PASTE:
        return "WM_PASTE";
    case EM_REPLACESEL:
        return "EM_REPLACESEL";
    case EM_SETCHARFORMAT:
        return "EM_SETCHARFORMAT";
    case EM_SETPARAFORMAT:
        return "EM_SETPARAFORMAT";
    default:
        return std::to_string(msg);
    }
}

void RichEditTest::SetUp()
{
    WindowTest::SetUp();
    m_notes.clear();
    // Permits every change until a test puts its own answer here; a nonzero answer refuses the
    // change.
    m_onProtected = [](const ENPROTECTED&) -> LRESULT { return 0; };
    m_hwndParent = MakeTop("parent", WS_POPUP | WS_VISIBLE, {50, 50, 550, 350});
    SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        // Before the first control exists m_hwndEdit is null, so whatever its creation sends to
        // the parent is not noted.
        if (hwnd != m_hwndParent || m_hwndEdit == nullptr)
            return std::nullopt;
        std::string note;
        LRESULT answer = 0;
        if (message == WM_NOTIFY) {
            const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            // The sender's handle, the id in the header and the id in wParam must all agree, or
            // the message is not counted as the control's.
            if (pHeader->hwndFrom != m_hwndEdit || pHeader->idFrom != kRichEditId
                || wParam != static_cast<WPARAM>(kRichEditId))
                return std::nullopt;
            char buffer[96];
            switch (pHeader->code) {
            case EN_PROTECTED: {
                const auto* p = reinterpret_cast<const ENPROTECTED*>(lParam);
                std::snprintf(buffer, sizeof buffer, " %lu %ld-%ld", static_cast<unsigned long>(p->wParam),
                              static_cast<long>(p->chrg.cpMin), static_cast<long>(p->chrg.cpMax));
                note = "PROTECTED " + ProtectedMessageName(p->msg) + buffer;
                // The note is stored only after this call, so anything noted while m_onProtected
                // runs stands before the PROTECTED entry.
                answer = m_onProtected(*p);
                break;
            }
            case EN_REQUESTRESIZE: {
                // The note carries only the height; the whole rectangle is kept for tests that
                // check its position and width.
                m_lastResize = *reinterpret_cast<const REQRESIZE*>(lParam);
                note = "REQUESTRESIZE " + std::to_string(m_lastResize.rc.bottom - m_lastResize.rc.top);
                break;
            }
            case EN_SELCHANGE: {
                const auto* p = reinterpret_cast<const SELCHANGE*>(lParam);
                std::snprintf(buffer, sizeof buffer, "SELCHANGE %ld-%ld %u", static_cast<long>(p->chrg.cpMin),
                              static_cast<long>(p->chrg.cpMax), static_cast<unsigned>(p->seltyp));
                note = buffer;
                break;
            }
            default:
                note = "NOTIFY " + std::to_string(pHeader->code);
            }
        } else if (message == WM_COMMAND) {
            // WM_COMMAND packs the control's id in the low word of wParam and the notification
            // code in the high word.
            if (reinterpret_cast<HWND>(lParam) != m_hwndEdit || LOWORD(wParam) != kRichEditId)
                return std::nullopt;
            switch (HIWORD(wParam)) {
            case EN_CHANGE:
                note = "CHANGE";
                break;
            case EN_MAXTEXT:
                note = "MAXTEXT";
                break;
            case EN_SETFOCUS:
                note = "SETFOCUS";
                break;
            case EN_KILLFOCUS:
                note = "KILLFOCUS";
                break;
            default:
                note = "COMMAND " + std::to_string(HIWORD(wParam));
            }
        } else {
            return std::nullopt;
        }
        m_notes.push_back(note);
        // Runs after the note is stored and may destroy the control: the answer is already in a
        // local variable and the handle is not used again here.
        if (m_onNote)
            m_onNote(note);
        return answer;
    });
}

HWND RichEditTest::MakeRichEdit(DWORD style, RECT rc, DWORD dwMask)
{
    // The rectangle holds edges while CreateWindowEx wants a size, so the default {10, 10, 310,
    // 110} gives 300 by 100. For a child window the menu argument is its id, which the handler
    // compares.
    m_hwndEdit = CreateWindowEx(0, RICHEDIT_CLASS10A, "", WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kRichEditId)), nullptr,
                                nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(m_hwndEdit, nullptr);
    Send(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwMask));
    SetFocus(m_hwndEdit);
    m_driver.RunUntilIdle();
    // Drops what the set-up caused, such as the SETFOCUS note.
    m_notes.clear();
    return m_hwndEdit;
}

void RichEditTest::SetProtectedText(const char* text)
{
    CHARFORMAT cf;
    Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    // Narrows the mask to protection, so that setting cf leaves the other attributes alone.
    cf.dwMask = CFM_PROTECTED;
    cf.dwEffects = CFE_PROTECTED;
    // Unannounced: nothing is protected yet, and the mask is off meanwhile.
    const LRESULT mask = Send(EM_SETEVENTMASK, 0, 0);
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    // With the event mask at 0 no EN_PROTECTED is sent, so the text loads even over protected text
    // and while m_onProtected refuses everything.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    Select(0, -1);
    Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    Select(0, 0);
    // Loading must leave no trace: tests compare the undo state and the modified flag with those
    // found here.
    Send(EM_EMPTYUNDOBUFFER);
    Send(EM_SETMODIFY, FALSE);
    // Puts back the mask the control had, which may be 0, rather than kEditorMask.
    Send(EM_SETEVENTMASK, 0, mask);
    m_driver.RunUntilIdle();
    m_notes.clear();
}

LRESULT RichEditTest::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // SendMessage returns after the control has handled the message, so notifications sent on the
    // way are already in m_notes.
    return SendMessage(m_hwndEdit, message, wParam, lParam);
}

void RichEditTest::Select(LONG cpMin, LONG cpMax) const
{
    CHARRANGE cr;
    cr.cpMin = cpMin;
    cr.cpMax = cpMax;
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

CHARRANGE RichEditTest::Selection() const
{
    CHARRANGE cr;
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
    return cr;
}

std::string RichEditTest::Text() const
{
    const int n = static_cast<int>(Send(WM_GETTEXTLENGTH));
    // One byte more than the length, for the terminator WM_GETTEXT writes; the resize to the count
    // returned cuts it off again.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    const int nGot =
        static_cast<int>(Send(WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(nGot));
    return text;
}

}  // namespace wmtest
