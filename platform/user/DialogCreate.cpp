// Making dialogs: the dialog's font and base units, dialog units to pixels,
// placement (owner-relative, centred, on the screen), the window and its
// controls, and WM_INITDIALOG with its focus rule; the state each dialog
// keeps until WM_NCDESTROY.
#include "platform/user/DialogInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/base/Resource.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"

namespace platform::dlg {
namespace {

// Turns a dialog template into a live window: font first, then base units, pixel rectangle, hidden
// window, controls, WM_INITDIALOG and finally showing. The public creators at the end reduce a
// resource or an in-memory template to a DialogTemplate and pass it to CreateFromTemplate. State
// lives in one process-wide map keyed by window handle, each entry on the heap, so a DialogState
// stays at its address while the map grows and until its entry is erased. Any message sent may
// destroy the dialog and its state, so the creation code looks the state up again after sending.
std::unordered_map<HWND, std::unique_ptr<DialogState>>& Dialogs()
{
    static std::unordered_map<HWND, std::unique_ptr<DialogState>> s_dialogs;
    return s_dialogs;
}

// a * b / c rounded half away from zero.
int ScaleRounded(int a, int b, int c)
{
    // The product is widened to 64 bits before scaling. Half the divisor is added to the
    // magnitude, so 42 / 4 gives 11 and -42 / 4 gives -11; c must be positive.
    const long long n = static_cast<long long>(a) * b;
    return static_cast<int>(n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c));
}

// The font the template asks for; null for none (the system font serves).
HFONT MakeTemplateFont(const DialogTemplate& tmpl)
{
    if (!tmpl.bHasFont)
        return nullptr;
    LOGFONT lf{};
    // Points become pixels at 96 per inch, and the minus sign asks for character height rather
    // than cell height: 8 points give -11.
    lf.lfHeight = -ScaleRounded(tmpl.pointSize, 96, 72);
    lf.lfWeight = tmpl.weight != 0 ? tmpl.weight : FW_NORMAL;
    lf.lfItalic = tmpl.italic;
    lf.lfCharSet = tmpl.charset;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // Copies one character less than the field holds; the zeroed structure supplies the terminator
    // for a long name.
    std::strncpy(lf.lfFaceName, tmpl.strFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// Scales the edges, not the sizes, so controls that touch in dialog units still touch in pixels.
// With a base width of 6, x = 1 and cx = 1 give left 2 and right 3, a width of 1, where scaling cx
// alone would give 2.
RECT DialogUnitsToPixels(SIZE units, short x, short y, short cx, short cy)
{
    RECT rc{x, y, x + cx, y + cy};
    rc.left = ScaleRounded(rc.left, units.cx, 4);
    rc.right = ScaleRounded(rc.right, units.cx, 4);
    rc.top = ScaleRounded(rc.top, units.cy, 8);
    rc.bottom = ScaleRounded(rc.bottom, units.cy, 8);
    return rc;
}

// Keeps a top-level dialog's window rectangle on the screen.
void KeepOnScreen(RECT& rc)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // Overshoot on the right or bottom counts as positive, on the left or top as negative.
    const int dx = std::max(0, rc.right - cxScreen) - std::max(0, -static_cast<int>(rc.left));
    const int dy = std::max(0, rc.bottom - cyScreen) - std::max(0, -static_cast<int>(rc.top));
    // Capping the shift at the left and top edges keeps the caption reachable when the dialog is
    // larger than the screen. With left = 10 and 100 pixels too many on the right, it moves by
    // only 10, to left = 0.
    OffsetRect(&rc, -std::min<int>(dx, rc.left), -std::min<int>(dy, rc.top));
}

// The window rectangle of the dialog: the template gives the client area;
// a top-level dialog is placed relative to its owner's client area unless
// DS_ABSALIGN, or centred on the screen or the pointer.
RECT PlaceDialog(const DialogTemplate& tmpl, SIZE units, DWORD style, DWORD exStyle, HWND hWndParent)
{
    RECT rc = DialogUnitsToPixels(units, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
    // Grows the client rectangle outwards by the frame, so left and top may turn negative here;
    // KeepOnScreen pulls a top-level dialog back.
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    // A child stays in its parent's client coordinates, so neither the screen offset nor the
    // clamping applies.
    if (style & WS_CHILD)
        return rc;
    if (hWndParent != nullptr && !(tmpl.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(hWndParent, &origin);
        OffsetRect(&rc, origin.x, origin.y);
    }
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (tmpl.style & DS_CENTERMOUSE) {
        POINT pt{};
        GetCursorPos(&pt);
        // The right and bottom edges are built from the rounded left and top, so an odd width or
        // height keeps its full size.
        SetRect(&rc, pt.x - cx / 2, pt.y - cy / 2, pt.x - cx / 2 + cx, pt.y - cy / 2 + cy);
    } else if (tmpl.style & DS_CENTER) {
        const int x = (GetSystemMetrics(SM_CXSCREEN) - cx) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - cy) / 2;
        SetRect(&rc, x, y, x + cx, y + cy);
    }
    KeepOnScreen(rc);
    return rc;
}

// Puts a new child below its siblings, without messages: a dialog's
// controls stay in template order, which is the order of navigation.
void PlaceLast(HWND hwnd)
{
    // Works on the window list directly. A window without a parent, or one that is not a child, is
    // left where it is, which lets CreateFromTemplate call this for any dialog.
    wm::Window* pWnd = wm::FromHandle(hwnd);
    if (pWnd == nullptr || !pWnd->IsChild() || pWnd->pParent == nullptr)
        return;
    wm::Window& parent = *pWnd->pParent;
    wm::Unlink(*pWnd);
    wm::LinkAt(parent, *pWnd, HWND_BOTTOM);
}

// Creates the template's controls; false when one fails and the template
// does not allow it.
bool CreateControls(HWND hDlg, HINSTANCE hInstance, const DialogTemplate& tmpl)
{
    for (const ControlTemplate& control : tmpl.controls) {
        DialogState* pState = FindDialog(hDlg);
        if (pState == nullptr)
            return false;  // a control's creation destroyed the dialog
        // Uses the units stored in the dialog's state, which CreateFromTemplate must therefore
        // fill in before it calls this.
        const RECT rc = DialogUnitsToPixels(pState->baseUnits, control.x, control.y, control.cx, control.cy);
        LPVOID pData = control.creationData.empty() ? nullptr
                                                    : const_cast<BYTE*>(control.creationData.data());
        const HWND hCtl =
            CreateWindowEx(control.exStyle | WS_EX_NOPARENTNOTIFY, control.strClass, control.strText,
                           control.style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hDlg,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(control.id)), hInstance, pData);
        if (hCtl == nullptr) {
            // The failed control is simply left out and the rest are still created.
            if (tmpl.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        PlaceLast(hCtl);
        if (control.helpId != 0)
            SetWindowContextHelpId(hCtl, control.helpId);
        // Creating the control ran window procedures, so the pointer from the top of the loop may
        // be stale.
        pState = FindDialog(hDlg);
        if (pState == nullptr)
            return false;
        // Only a font made from the template is sent; with a stock font the controls keep their
        // own default.
        if (pState->hOwnedFont != nullptr)
            SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(pState->hOwnedFont), FALSE);
        pState = FindDialog(hDlg);
        // The first control that reports itself as a default push button supplies the default id;
        // once that is nonzero, later ones are not asked.
        if (pState != nullptr && pState->nDefId == 0 && IsWindow(hCtl)
            && (SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
            if ((pState = FindDialog(hDlg)) != nullptr)
                pState->nDefId = static_cast<UINT>(control.id);
        }
    }
    return FindDialog(hDlg) != nullptr;
}

}  // namespace

// Lookup also tidies up: an entry whose window no longer exists is erased with its font and
// reported as null. The returned pointer is good only until the entry is erased, so fetch it again
// after sending messages.
DialogState* FindDialog(HWND hwnd)
{
    auto it = Dialogs().find(hwnd);
    if (it == Dialogs().end())
        return nullptr;
    if (!IsWindow(hwnd)) {
        // A window destroyed without DefDlgProc's WM_NCDESTROY.
        if (it->second->hOwnedFont != nullptr)
            DeleteObject(it->second->hOwnedFont);
        Dialogs().erase(it);
        return nullptr;
    }
    return it->second.get();
}

// Creates the entry if there is none, starting with the system font and its units, and does not
// check that the window exists. Use FindDialog where a missing state has to be noticed.
DialogState& DialogOf(HWND hwnd)
{
    auto& slot = Dialogs()[hwnd];
    if (!slot) {
        slot = std::make_unique<DialogState>();
        slot->hFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        slot->baseUnits = FontBaseUnits(slot->hFont);
    }
    return *slot;
}

// Deletes only the font made from the template, never the stock font hFont may hold. A second call
// for the same window finds nothing and does nothing.
void ForgetDialog(HWND hwnd)
{
    auto it = Dialogs().find(hwnd);
    if (it == Dialogs().end())
        return;
    if (it->second->hOwnedFont != nullptr)
        DeleteObject(it->second->hOwnedFont);
    Dialogs().erase(it);
}

SIZE FontBaseUnits(HFONT hFont)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // These values are returned when there is no device context or the font cannot be measured.
    SIZE units{8, 16};
    HDC hdc = GetScreenDC();
    if (hdc == nullptr)
        return units;
    HGDIOBJ hOld = SelectObject(hdc, hFont != nullptr ? hFont : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    SIZE extent{};
    if (GetTextMetrics(hdc, &tm) && GetTextExtentPoint32(hdc, kLetters, 52, &extent)) {
        // The average of the 52 letters, rounded to the nearest pixel.
        units.cx = (extent.cx / 26 + 1) / 2;
        units.cy = tm.tmHeight;
    }
    // The font has to be deselected before the caller can delete it.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return units;
}

HWND CreateFromTemplate(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndParent, DLGPROC proc,
                        LPARAM param, bool bModal)
{
    HFONT hFont = MakeTemplateFont(tmpl);
    const SIZE units = FontBaseUnits(hFont != nullptr
                                         ? hFont
                                         : static_cast<HFONT>(GetStockObject(
                                             (tmpl.style & DS_FIXEDSYS) ? SYSTEM_FIXED_FONT : SYSTEM_FONT)));
    // The window is created hidden, so that its controls and WM_INITDIALOG are finished before it
    // appears; the template's WS_VISIBLE is honoured at the end.
    DWORD style = tmpl.style & ~WS_VISIBLE;
    DWORD exStyle = tmpl.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // A dialog used as a page inside another loses its caption, and WS_EX_CONTROLPARENT lets
    // keyboard navigation go into its controls.
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if (style & DS_SYSMODAL)
        exStyle |= WS_EX_TOPMOST;
    // A top-level dialog is owned by its parent's top-level window.
    HWND hParent = hWndParent;
    if (!(style & WS_CHILD) && hParent != nullptr)
        hParent = GetAncestor(hParent, GA_ROOT);
    // Takes the window the caller passed, not its top-level ancestor, so the template's position
    // is relative to that window's client area.
    const RECT rc = PlaceDialog(tmpl, units, style, exStyle, hWndParent);
    LPCTSTR className = tmpl.strClass.IsEmpty() ? WC_DIALOG : static_cast<LPCTSTR>(tmpl.strClass);
    const HWND hDlg = CreateWindowEx(exStyle, className, tmpl.strCaption, style, rc.left, rc.top,
                                     rc.right - rc.left, rc.bottom - rc.top, hParent, nullptr, hInstance,
                                     reinterpret_cast<LPVOID>(param));
    // No state owns the font yet, so it must be deleted here.
    if (hDlg == nullptr) {
        if (hFont != nullptr)
            DeleteObject(hFont);
        return nullptr;
    }
    PlaceLast(hDlg);
    DialogState& state = DialogOf(hDlg);
    state.bModal = bModal;
    state.baseUnits = units;
    // From here the state owns the font and deletes it with the entry, so the later failure paths
    // must not delete it themselves.
    if (hFont != nullptr) {
        state.hFont = hFont;
        state.hOwnedFont = hFont;
    } else if (tmpl.style & DS_FIXEDSYS) {
        state.hFont = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    }
    // The procedure is installed only after the window exists, so it does not see the messages
    // sent during creation.
    SetWindowLong(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (tmpl.helpId != 0)
        SetWindowContextHelpId(hDlg, tmpl.helpId);
    if (hFont != nullptr)
        SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (!IsWindow(hDlg))
        return nullptr;
    if (!CreateControls(hDlg, hInstance, tmpl)) {
        DestroyWindow(hDlg);
        return nullptr;
    }
    const HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    // A nonzero answer asks for the focus to go to hFirst; zero means the procedure has dealt with
    // the focus itself.
    const LRESULT bSetFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), param);
    DialogState* pState = FindDialog(hDlg);
    if (pState == nullptr)
        return nullptr;  // the procedure destroyed its dialog
    // The procedure may have destroyed or moved the control, so it is checked again before it gets
    // the focus.
    if (bSetFocus && hFirst != nullptr && IsChild(hDlg, hFirst)) {
        pState->hwndFocusSave = hFirst;
        SetFocusFromKeyboard(hFirst);
    }
    // A dialog that called EndDialog during WM_INITDIALOG is not shown.
    if ((tmpl.style & WS_VISIBLE) && IsWindow(hDlg) && !(FindDialog(hDlg) && FindDialog(hDlg)->bEnded)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        if ((tmpl.style & DS_SETFOREGROUND) && IsWindow(hDlg))
            SetForegroundWindow(hDlg);
    }
    // Showing the window sends messages too, so the handle is tested once more before it is
    // returned.
    return IsWindow(hDlg) ? hDlg : nullptr;
}

}  // namespace platform::dlg

using namespace platform::dlg;

// The template name has to resolve to a number; otherwise, or when no record has that number, the
// result is null and no window is made.
HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    UINT nID = 0;
    if (!platform::ResourceNumber(lpTemplateName, nID))
        return nullptr;
    const platform::DialogResource* pRecord = platform::FindDialogResource(hInstance, nID);
    if (pRecord == nullptr)
        return nullptr;
    return platform::CreateDialogFromRecord(hInstance, *pRecord, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    DialogTemplate tmpl;
    if (!ReadTemplate(lpTemplate, tmpl))
        return nullptr;
    return CreateFromTemplate(hInstance, tmpl, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialog(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return CreateDialogParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

HWND platform::CreateDialogFromRecord(HINSTANCE hInstance, const DialogResource& dialog, HWND hWndParent,
                                      DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    DialogTemplate tmpl;
    ReadRecord(dialog, tmpl);
    return CreateFromTemplate(hInstance, tmpl, hWndParent, lpDialogFunc, dwInitParam, false);
}

// A window without dialog state gets the system font's units instead of an error.
SIZE platform::GetDialogUnits(HWND hDlg)
{
    if (DialogState* pState = FindDialog(hDlg))
        return pState->baseUnits;
    return FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

// Converts in place with the same rounding as the controls' placement. With base units of 6 by 13,
// the point (4, 8) becomes (6, 13). Without dialog state the rectangle is left untouched.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    DialogState* pState = FindDialog(hDlg);
    if (pState == nullptr || lpRect == nullptr)
        return FALSE;
    const SIZE units = pState->baseUnits;
    lpRect->left = ScaleRounded(lpRect->left, units.cx, 4);
    lpRect->right = ScaleRounded(lpRect->right, units.cx, 4);
    lpRect->top = ScaleRounded(lpRect->top, units.cy, 8);
    lpRect->bottom = ScaleRounded(lpRect->bottom, units.cy, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    const SIZE units = FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // The width goes in the low word and the height in the high word.
    return MAKELONG(units.cx, units.cy);
}
