// The message box's parts shared by its two sources: the state of a running
// box, its in-memory template, the layout made once its font is known, and
// the icons the box draws itself.
#pragma once

#include <vector>

#include "platform/base/ResourceRecords.h"
#include "platform/base/String.h"
#include "platform/user/WindowTypes.h"

namespace platform::wm {

// One running box; the dialog keeps its address in DWLP_USER.
struct MessageBoxState {
    CString text;
    CString caption;
    UINT type = 0;
    DWORD helpId = 0;
    HWND hwndOwner = nullptr;
    HWND hwnd = nullptr;
    std::vector<int> buttons;  // answers, in order from the left
    int nDefault = 0;          // index into buttons
    bool bCanClose = false;    // Esc and the close box answer
    int answer = 0;
    bool bDone = false;
};

// The answers of the buttons of a type, left to right.
std::vector<int> MessageBoxButtons(UINT type);

// The template of a box: buttons in tab order, then the text. Texts and
// places come at WM_INITDIALOG (LayOutMessageBox), once the font is known.
class CMessageBoxTemplate {
public:
    explicit CMessageBoxTemplate(const MessageBoxState& state);
    CMessageBoxTemplate(const CMessageBoxTemplate&) = delete;
    CMessageBoxTemplate& operator=(const CMessageBoxTemplate&) = delete;
    const DialogResource& Get() const { return m_dialog; }

private:
    std::vector<DialogControlResource> m_controls;
    DialogResource m_dialog;
};

// The id of the text's static control.
constexpr int kMessageBoxTextId = 0xFFFF;

// Sets the texts and sizes the box around its text, icon and buttons,
// centred on the screen.
void LayOutMessageBox(const MessageBoxState& state);
// Paints the box's icon (type's MB_ICON* bits) in the client area.
void PaintMessageBoxIcon(HWND hwnd, UINT type);

}  // namespace platform::wm
