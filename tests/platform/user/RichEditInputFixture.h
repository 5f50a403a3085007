// The fixture of the rich-edit control's input tests: a logging parent with
// one control in it, a script of what a person types and presses, and
// readings of the text, the selection with the caret, and the notifications.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/user/RichEdit.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {

constexpr int kRichId = 1172;

class RichEditInputTest : public WindowTest {
protected:
    void SetUp() override;

    // A control in m_hwndParent with every notification asked for, the
    // text set and the selection at anchor..caret, focused.
    HWND MakeRich(const char* text, int nAnchor = 0, int nCaret = 0,
                  DWORD style = ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL, RECT rc = {10, 10, 410, 210});

    // "<Key>" presses a key, with "S-" (Shift) and "C-" (Control) before its
    // name (Left, Right, Up, Down, Home, End, PgUp, PgDn, Del, Ins, BS,
    // Enter, Tab, Esc, or a letter); anything else is typed. Runs the loop
    // after each step.
    void Run(const std::vector<std::string>& steps);
    void Press(const std::string& key);

    // The text as WM_GETTEXT reads it.
    std::string Text() const;
    // The text with the selection in brackets and the caret as '|' where
    // the platform's caret stands (the control must have the focus).
    std::string Shown() const;
    CHARRANGE Selection() const;
    // The client point in the middle of the line at the left of a character.
    POINT At(int nPos) const;
    // The control's notifications to the parent in order: "CHANGE",
    // "SETFOCUS", "KILLFOCUS", "MAXTEXT" (WM_COMMAND), "SELCHANGE",
    // "PROTECTED", "REQUESTRESIZE" (WM_NOTIFY).
    std::vector<std::string> Notifications() const;
    // Makes [nStart, nEnd) protected (the selection stays there).
    void Protect(int nStart, int nEnd);

    HWND m_hwndParent = nullptr;
    HWND m_hwndRich = nullptr;
    std::vector<ENPROTECTED> m_protected;  // the EN_PROTECTED records received
    bool m_bRefuse = false;                // the parent's answer to EN_PROTECTED
    std::string m_strDestroyOn;            // the parent destroys the control at this notification

private:
    std::optional<LRESULT> Notified(UINT message, WPARAM wParam, LPARAM lParam);
    void DestroyIfAsked();
    std::vector<std::string> m_notes;
};

}  // namespace wmtest
