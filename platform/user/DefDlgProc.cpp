// The dialog class ("#32770") and DefDlgProc: the dialog procedure's answers
// (TRUE/FALSE with DWLP_MSGRESULT), the background and control colours, the
// close box as IDCANCEL, the focus kept across deactivation, the dialog's
// font, the default button (DM_GETDEFID/DM_SETDEFID) and WM_NEXTDLGCTL.
#include "platform/user/DialogInternal.h"

#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"

namespace platform::dlg {
namespace {

// Messages to a dialog go first to the dialog procedure kept in its window bytes; what it leaves
// unanswered gets a dialog default here or passes to DefWindowProc. The class declared at load
// names DefDlgProc as its window procedure, which starts that path. The defaults share the state
// DialogOf returns: saved focus, font and default id. That state is dropped at WM_NCDESTROY, after
// the procedure has seen the message.
const bool s_bDialogClassDeclared = [] {
    WNDCLASSEX wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    return DeclareSystemClass(wc) != FALSE;
}();

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersItself(UINT msg)
{
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG
        || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

bool IsPushButton(HWND hwnd)
{
    // The control is asked for its dialog code, so its window class does not matter; either flag
    // marks a push button, default or not.
    return hwnd != nullptr
        && (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SetDefaultId(HWND hDlg, DialogState& state, UINT nId)
{
    const UINT nOld = state.nDefId;
    // Stored before the early returns, so DM_GETDEFID reports the new id even when no button
    // changes its look.
    state.nDefId = nId;
    if (nOld == nId)
        return;
    // A push button holding the focus keeps the default look.
    const HWND hFocus = GetFocus();
    if (IsChild(hDlg, hFocus) && IsPushButton(hFocus))
        return;
    const HWND hOld = nOld != 0 ? GetDlgItem(hDlg, static_cast<int>(nOld)) : nullptr;
    // Each button is restyled only if it reports the opposite look. Going from id 1 to 2, button 1
    // loses the default style and button 2 gains it; a control that is no push button is left
    // alone.
    if (hOld != nullptr && (SendMessage(hOld, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(hOld, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    const HWND hNew = nId != 0 ? GetDlgItem(hDlg, static_cast<int>(nId)) : nullptr;
    if (hNew != nullptr && (SendMessage(hNew, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(hNew, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DialogDefaults(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND: {
        const auto hdc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself, so its procedure can choose the background by returning a
        // brush.
        auto hbr = reinterpret_cast<HBRUSH>(
            SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (hbr == nullptr)
            hbr = GetSysColorBrush(COLOR_3DFACE);
        RECT rc;
        GetClientRect(hDlg, &rc);
        FillRect(hdc, &rc, hbr);
        return TRUE;
    }
    case WM_CLOSE: {
        // The close box and Alt+F4 answer as the Cancel button would, unless
        // that button is there and disabled.
        const HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
        // Posted, so the command arrives after WM_CLOSE has returned. DefWindowProc is not called,
        // since it would destroy the window.
        if (hCancel == nullptr || IsWindowEnabled(hCancel))
            PostMessage(hDlg, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND hFocus = GetFocus();
            if (IsChild(hDlg, hFocus))
                DialogOf(hDlg).hwndFocusSave = hFocus;
        }
        return DefWindowProc(hDlg, msg, wParam, lParam);
    case WM_SETFOCUS: {
        // The dialog passes the focus on: to the control that had it, else
        // to the first tab stop.
        const HWND hSaved = DialogOf(hDlg).hwndFocusSave;
        // Checked again on return, because the saved control may have been hidden or disabled
        // meanwhile.
        if (IsChild(hDlg, hSaved) && IsWindowVisible(hSaved) && IsWindowEnabled(hSaved)) {
            SetFocus(hSaved);
        } else if (HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE)) {
            SetFocusFromKeyboard(hFirst);
        }
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(DialogOf(hDlg).hFont);
    case WM_SETFONT:
        DialogOf(hDlg).hFont = reinterpret_cast<HFONT>(wParam);
        return 0;
    case DM_GETDEFID: {
        const UINT nId = DialogOf(hDlg).nDefId;
        return nId != 0 ? MAKELONG(nId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(hDlg, DialogOf(hDlg), static_cast<UINT>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND hTarget = nullptr;
        // The low word of lParam decides what wParam means: a control's handle when nonzero,
        // otherwise a direction, 0 for next and nonzero for previous.
        if (LOWORD(lParam) != 0) {
            hTarget = reinterpret_cast<HWND>(wParam);
        } else {
            HWND hFocus = GetFocus();
            if (!IsChild(hDlg, hFocus))
                hFocus = nullptr;
            hTarget = GetNextDlgTabItem(hDlg, hFocus, wParam != 0);
        }
        if (hTarget != nullptr && IsChild(hDlg, hTarget))
            SetFocusFromKeyboard(hTarget);
        return 0;
    }
    default:
        return DefWindowProc(hDlg, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace platform::dlg

using namespace platform::dlg;

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hDlg))
        return 0;
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLong(hDlg, DWLP_DLGPROC));
    if (proc != nullptr) {
        // Cleared so that a procedure answering TRUE without setting a result yields 0, not one
        // left by an earlier message. A message sent to the dialog from inside the procedure
        // clears it too, so the result must be set after such calls.
        SetWindowLong(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR nAnswer = proc(hDlg, Msg, wParam, lParam);
        if (Msg == WM_NCDESTROY) {
            ForgetDialog(hDlg);
            return DefWindowProc(hDlg, Msg, wParam, lParam);
        }
        // The procedure may have destroyed the dialog, and then its window bytes can no longer be
        // read.
        if (!IsWindow(hDlg))
            return AnswersItself(Msg) ? nAnswer : 0;
        // A brush returned for WM_CTLCOLORDLG goes back as it is, while TRUE for WM_COMMAND gives
        // back DWLP_MSGRESULT.
        if (nAnswer != 0)
            return AnswersItself(Msg) ? nAnswer : GetWindowLong(hDlg, DWLP_MSGRESULT);
    }
    if (Msg == WM_NCDESTROY) {
        ForgetDialog(hDlg);
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    }
    return DialogDefaults(hDlg, Msg, wParam, lParam);
}
