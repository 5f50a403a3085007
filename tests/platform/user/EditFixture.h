// The fixture of the edit control's tests: a logging parent window with one
// edit control in it, a small script of what a person types and presses, and
// readings of the control's text, selection and caret in one string.
#pragma once

#include <string>
#include <vector>

#include "platform/user/Edit.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {

constexpr int kEditId = 7;

// EN_ codes as names ("UPDATE", "CHANGE"...), as Notifications() gives them.
using NotificationNames = std::vector<std::string>;

class EditTest : public WindowTest {
protected:
    void SetUp() override;

    // An edit control in m_hwndParent, focused unless the style says WS_DISABLED.
    HWND MakeEdit(DWORD style, RECT rc = {10, 10, 410, 34}, const char* text = "", DWORD exStyle = 0);

    // Runs a script of steps: "<Key>" presses a key, with "S-" (Shift) and
    // "C-" (Control) before its name (Left, Right, Up, Down, Home, End, PgUp,
    // PgDn, Del, Ins, BS, Enter, Tab, Esc, or a letter); anything else is
    // typed as characters. Runs the loop after each step.
    void Run(const std::vector<std::string>& steps);
    void Press(const std::string& key);

    std::string Text() const;
    // The text with the selection in brackets and the caret as '|' (found
    // from where the caret stands, so the control must have the focus).
    std::string Shown() const;
    // The EN_ codes the parent received, as names ("UPDATE", "CHANGE"...).
    std::vector<std::string> Notifications() const;
    // The text the clipboard holds as CF_TEXT ("" when none), and setting it.
    static std::string ClipboardText();
    void SetClipboardText(const std::string& text);

    HWND m_hwndParent = nullptr;
    HWND m_hwndEdit = nullptr;
};

}  // namespace wmtest
