// IsDialogMessage: the keyboard of a dialog. Tab and Shift+Tab through the
// tab stops, arrows within a group, mnemonics, Enter for the default button,
// Esc for Cancel and F1 for help; what a control asks for (WM_GETDLGCODE)
// stays with the control.
#include "platform/user/DialogInternal.h"

#include <vector>

#include "platform/user/ControlInternal.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/Mouse.h"

namespace platform::dlg {
namespace {

bool CanTake(HWND hwnd)
{
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

CString TextOf(HWND hwnd)
{
    CString text;
    const int n = GetWindowTextLength(hwnd);
    GetWindowText(hwnd, text.GetBuffer(n + 1), n + 1);
    text.ReleaseBuffer();
    return text;
}

// Every control of the dialog in z-order, nested control parents included.
void AllControls(HWND hParent, std::vector<HWND>& out)
{
    for (HWND h = GetWindow(hParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        out.push_back(h);
        if ((wm::StyleOf(h) & WS_CHILD) && (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
            AllControls(h, out);
    }
}

bool TakesMnemonics(HWND hwnd, LRESULT code)
{
    if (code & DLGC_STATIC)
        return !(wm::StyleOf(hwnd) & SS_NOPREFIX) || (code & DLGC_BUTTON);
    return (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0;
}

// The control after a label (a static or a group box) that takes the focus.
HWND ControlAfterLabel(const std::vector<HWND>& controls, size_t nLabel)
{
    for (size_t i = nLabel + 1; i < controls.size(); ++i) {
        const HWND h = controls[i];
        if (!CanTake(h) || (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
            continue;
        if ((wm::StyleOf(h) & WS_CHILD) && (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT))
            continue;
        return h;
    }
    return nullptr;
}

// Acts on the control whose mnemonic is ch, searching after the focus and
// wrapping; false when none has it.
bool GoToMnemonic(HWND hDlg, HWND hFocus, char ch)
{
    ch = FoldAscii(ch);
    if (ch == 0)
        return false;
    std::vector<HWND> controls;
    AllControls(hDlg, controls);
    size_t nStart = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == hFocus)
            nStart = i + 1;
    }
    for (size_t step = 0; step < controls.size(); ++step) {
        const size_t i = (nStart + step) % controls.size();
        const HWND h = controls[i];
        if (!CanTake(h))
            continue;
        const LRESULT code = SendMessage(h, WM_GETDLGCODE, 0, 0);
        if (!TakesMnemonics(h, code) || MnemonicOf(TextOf(h)) != ch)
            continue;
        if (code & DLGC_STATIC) {
            // A label (a static or a group box) hands on to the control after it.
            if (const HWND hNext = ControlAfterLabel(controls, i))
                SetFocusFromKeyboard(hNext);
            return true;
        }
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            SetFocusFromKeyboard(h);
        SendMessage(h, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

void SendHelp(HWND hDlg, HWND hFocus)
{
    const HWND hTarget = hFocus != nullptr ? hFocus : hDlg;
    HELPINFO info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = GetDlgCtrlID(hTarget);
    info.hItemHandle = reinterpret_cast<HANDLE>(hTarget);
    info.dwContextId = GetWindowContextHelpId(hTarget);
    GetCursorPos(&info.MousePos);
    SendMessage(hTarget, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Enter: the focused push button, else the default one, else IDOK.
void PressDefault(HWND hDlg, HWND hFocus)
{
    if (hFocus != nullptr
        && (SendMessage(hFocus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessage(GetParent(hFocus), WM_COMMAND, MAKELONG(GetDlgCtrlID(hFocus), BN_CLICKED),
                    reinterpret_cast<LPARAM>(hFocus));
        return;
    }
    int nId = IDOK;
    const LRESULT defId = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    if (HIWORD(defId) == DC_HASDEFID)
        nId = LOWORD(defId);
    const HWND hButton = GetDlgItem(hDlg, nId);
    if (hButton != nullptr && !IsWindowEnabled(hButton))
        return;  // a disabled default button does nothing
    SendMessage(hDlg, WM_COMMAND, MAKELONG(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void MoveInGroup(HWND hDlg, HWND hFocus, bool bPrevious)
{
    const HWND hNext = GetNextDlgGroupItem(hDlg, hFocus, bPrevious);
    if (hNext == nullptr || hNext == hFocus)
        return;
    const LRESULT code = SendMessage(hNext, WM_GETDLGCODE, 0, 0);
    SetFocusFromKeyboard(hNext);
    if ((code & DLGC_RADIOBUTTON) && (wm::StyleOf(hNext) & BS_TYPEMASK) == BS_AUTORADIOBUTTON
        && IsWindow(hNext))
        SendMessage(hNext, BM_CLICK, 0, 0);
}

// A key message for the dialog; false to dispatch it as usual.
bool HandleKey(HWND hDlg, const MSG& msg, HWND hFocus, LRESULT code)
{
    const UINT vk = static_cast<UINT>(msg.wParam);
    if (vk == VK_F1) {
        // Help whatever the modifiers: the receiver reads them with GetKeyState.
        SendHelp(hDlg, hFocus);
        return true;
    }
    if (msg.message != WM_KEYDOWN || (code & DLGC_WANTALLKEYS))
        return false;
    switch (vk) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        if (const HWND hNext = GetNextDlgTabItem(hDlg, hFocus, GetKeyState(VK_SHIFT) < 0))
            SetFocusFromKeyboard(hNext);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) || hFocus == nullptr)
            return false;
        MoveInGroup(hDlg, hFocus, vk == VK_LEFT || vk == VK_UP);
        return true;
    case VK_RETURN:
        PressDefault(hDlg, hFocus);
        return true;
    case VK_ESCAPE:
        SendMessage(hDlg, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        return true;
    default:
        return false;
    }
}

}  // namespace
}  // namespace platform::dlg

using namespace platform::dlg;

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (lpMsg == nullptr || !IsWindow(hDlg))
        return FALSE;
    MSG msg = *lpMsg;
    if (msg.hwnd != hDlg && !IsChild(hDlg, msg.hwnd))
        return FALSE;
    const bool bKey = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool bChar = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (bKey || bChar) {
        HWND hFocus = GetFocus();
        if (!IsChild(hDlg, hFocus))
            hFocus = nullptr;
        const HWND hAsked = msg.hwnd;
        const LRESULT code = SendMessage(hAsked, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (!IsWindow(hDlg))
            return TRUE;
        if (bKey && HandleKey(hDlg, msg, hFocus, code))
            return TRUE;
        if (msg.message == WM_SYSCHAR && GoToMnemonic(hDlg, hFocus, static_cast<char>(msg.wParam)))
            return TRUE;
        if (msg.message == WM_CHAR) {
            const auto ch = static_cast<char>(msg.wParam);
            // Keys the dialog took as keys make no characters.
            if ((ch == '\t' && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
                || ((ch == '\r' || ch == 0x1B) && !(code & DLGC_WANTALLKEYS)))
                return TRUE;
            if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && GoToMnemonic(hDlg, hFocus, ch))
                return TRUE;
        }
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return TRUE;
}
