// The dialog manager's private parts: a template in one form whatever it was
// read from, the state each dialog keeps, and the hooks the focus code calls.
// Private to platform/user.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/user/Dialog.h"

namespace platform::dlg {

struct ControlTemplate {
    CString strClass;
    CString strText;  // an ordinal text is "#n", which resource lookups take as the number n
    DWORD id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    std::vector<BYTE> creationData;  // with its leading size word, as the control receives it
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    CString strClass;  // empty: the dialog class
    CString strCaption;
    bool bHasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 1;
    CString strFace;
    std::vector<ControlTemplate> controls;
};

// Readers: false for a template that is malformed or runs past its end
// (in-memory templates carry no size, so the reader trusts the counts only
// within kMaxTemplateBytes).
bool ReadTemplate(LPCDLGTEMPLATE pTemplate, DialogTemplate& out);
void ReadRecord(const DialogResource& record, DialogTemplate& out);
constexpr size_t kMaxTemplateBytes = 1 << 20;

// A modal loop's end, kept on the loop's stack so that it outlives the window.
struct ModalRun {
    bool bEnded = false;
    INT_PTR nResult = 0;
};

// What DefDlgProc keeps for a dialog, from creation to WM_NCDESTROY.
struct DialogState {
    HFONT hFont = nullptr;       // WM_GETFONT's answer: the font of the dialog and its controls
    HFONT hOwnedFont = nullptr;  // made from the template; deleted with the dialog
    SIZE baseUnits{};
    HWND hwndFocusSave = nullptr;  // the focus the dialog gets back when activated
    UINT nDefId = 0;               // DM_SETDEFID's, else the template's default push button
    bool bModal = false;
    bool bEnded = false;
    INT_PTR nResult = 0;
    HWND hwndDisabledOwner = nullptr;  // the owner a modal loop disabled
    ModalRun* pRun = nullptr;          // not owned; set while the modal loop runs
};

// The state of a window made by the dialog manager (or given DefDlgProc's
// defaults); null for other windows.
DialogState* FindDialog(HWND hwnd);
DialogState& DialogOf(HWND hwnd);  // made on first use
void ForgetDialog(HWND hwnd);

// Creates the dialog window and its controls and runs WM_INITDIALOG; null on
// failure (nothing left behind).
HWND CreateFromTemplate(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndParent, DLGPROC proc,
                        LPARAM param, bool bModal);
INT_PTR RunModal(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndParent, DLGPROC proc,
                 LPARAM param);

// The base units of a font (average width of the 52 letters, rounded as the
// dialog code rounds it, and the height).
SIZE FontBaseUnits(HFONT hFont);

// Focus moved by the keyboard: EM_SETSEL(0, -1) first for a control that has
// DLGC_HASSETSEL, then SetFocus.
void SetFocusFromKeyboard(HWND hwnd);
// The focus moved from hwndOld to hwndNew: a push button taking it shows as
// the default; when it leaves the push buttons, the dialog's default button
// shows as the default again.
void FocusMoved(HWND hwndOld, HWND hwndNew);
// The dialog a control belongs to for navigation: the outermost dialog of the
// chain of WS_EX_CONTROLPARENT windows above it; null when none.
HWND NavigationRoot(HWND hwnd);

}  // namespace platform::dlg
