// The dialog manager: dialogs made from templates (compiled DIALOG/DIALOGEX
// records or templates built in memory), modal and modeless, the dialog
// class and DefDlgProc, dialog units, keyboard navigation (IsDialogMessage)
// and the helpers that reach a dialog's controls by id.
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/ResourceRecords.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"

// A dialog procedure answers TRUE when it handled the message (the answer to
// the sender is then DWLP_MSGRESULT, except for the messages whose answer is
// the procedure's own: WM_CTLCOLOR*, WM_INITDIALOG, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM, WM_QUERYDRAGICON), FALSE for the defaults.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The dialog class's window bytes: pointer-wide values at byte offsets. A
// program's own dialog class (a procedure ending in DefDlgProc) reserves
// DLGWINDOWEXTRA bytes.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 32

// The dialog class every template without a CLASS statement uses.
#define WC_DIALOG "#32770"

// WM_ENTERIDLE's wParam when a modal dialog's loop goes idle.
#define MSGF_DIALOGBOX 0

// A dialog template built in memory, laid out as the resource compilers of
// the old platform write it: the fixed header, then WORD-aligned arrays
// (menu, class, caption; each 0 for none, 0xFFFF and an ordinal, or a
// NUL-terminated UTF-16 name), the font (DS_SETFONT) and each control,
// DWORD-aligned. The extended form starts with the words 1, 0xFFFF.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    WORD cdit = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};
struct DLGITEMTEMPLATE {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    WORD id = 0;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// Creation. A template names its controls' classes by name or by the
// ordinals 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x84 ScrollBar,
// 0x85 ComboBox. A control whose creation fails fails the dialog (no window)
// unless the template has DS_NOFAILCREATE. WM_INITDIALOG comes with the first
// tab stop in wParam; when it answers TRUE that control takes the focus.
// A template with WS_VISIBLE is shown after WM_INITDIALOG.
HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialog(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc);

// Modal dialogs: the owner's top-level window is disabled while the dialog's
// loop runs (a ModalKind::Dialog loop that calls IsDialogMessage) and enabled
// again before the dialog is destroyed, so activation returns to it. The
// dialog is shown when its loop first goes idle; then, unless DS_NOIDLEMSG,
// the owner gets WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog) each time the
// loop runs out of messages. Returns EndDialog's result, -1 when the dialog
// could not be made, 0 when WM_QUIT ended the loop.
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBox(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc);
// A modal dialog's loop ends with nResult (the owner enabled, the dialog
// hidden); a modeless dialog is only hidden. FALSE for a window that is not a
// dialog.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// The dialog class's procedure, and the default of any procedure of a
// program's dialog class.
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// Keyboard navigation for a dialog: TRUE when the message was for the dialog
// or one of its controls (it has then been handled or dispatched), FALSE
// otherwise. Tab and Shift+Tab, arrows within a group, mnemonics, Enter
// (the focused push button, else the default one, else IDOK), Esc (IDCANCEL)
// and F1 (WM_HELP to the focused control).
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);

// The next or previous visible, enabled WS_TABSTOP control after hCtl
// (wrapping; null hCtl: from the start), descending into WS_EX_CONTROLPARENT
// children; hCtl when there is no other.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The same within hCtl's group (from a WS_GROUP control to the next one).
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// Dialog units: x * base width / 4 and y * base height / 8, rounded.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The system font's base units: width in the low word, height in the high.
LONG GetDialogBaseUnits();

// Controls by id.
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString);
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Leading and trailing blanks are skipped; *lpTranslated (when given) is
// FALSE for no number, other characters, or a value out of range.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Checks nIDCheckButton and unchecks the other buttons from nIDFirstButton to
// nIDLastButton.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

namespace platform {

// The same creation from a compiled record (FindDialogResource), or one a
// program fills in memory.
HWND CreateDialogFromRecord(HINSTANCE hInstance, const DialogResource& dialog, HWND hWndParent,
                            DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxFromRecord(HINSTANCE hInstance, const DialogResource& dialog, HWND hWndParent,
                            DLGPROC lpDialogFunc, LPARAM dwInitParam);

// The base units of a dialog (its font's; the system font's for a window
// that is not a dialog): average width of the 52 letters, and font height.
SIZE GetDialogUnits(HWND hDlg);

}  // namespace platform
