// CTextEditCtrl: its keys, the right-button menu, the dotted frame, the
// input language and the insert/overwrite switch.
#include "view/TextEditCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Menu.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"

namespace {

// Where the menu opens when a key asks for it: this far into the client
// area from its top-left corner.
constexpr int kKeyMenuOffset = 5;

// The second clipboard keys, taken here before any accelerator table (an
// editor in a dialog has none). The control would cut or paste by itself, which the view refuses (its own
// Cut and Paste commands keep the shape's text and the undo history in
// step), so they become those commands, as Ctrl+X, Ctrl+C and Ctrl+V are.
struct ClipboardKey {
    UINT nKey;
    bool bShift;
    bool bCtrl;
    UINT nCommand;
};
constexpr ClipboardKey kClipboardKeys[] = {
    {VK_INSERT, true, false, ID_EDIT_PASTE},
    {VK_INSERT, false, true, ID_EDIT_COPY},
    {VK_DELETE, true, false, ID_EDIT_CUT},
};

bool IsHeld(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

// The first window up the parent chain that is not a child: the main frame,
// which keeps the insert mode.
CWnd* TopLevelOwner(CWnd* pWnd)
{
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0)
        pWnd = pWnd->GetParent();
    return pWnd;
}

// The window that owns the menu and takes the editor's commands, routing
// them to the view: the top-level owner, but a frame editing the map in
// place on the way, which is a child of its container's view: past it the
// commands would reach the container's own view.
CWnd* CommandOwner(CWnd* pWnd)
{
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0
           && !pWnd->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)))
        pWnd = pWnd->GetParent();
    return pWnd;
}

// WM_NOTIFY with the control's handle and id, sent to pTo.
void Notify(CWnd& from, CWnd* pTo, UINT nCode)
{
    if (pTo == nullptr)
        return;
    NMHDR nmhdr{};
    nmhdr.hwndFrom = from.GetSafeHwnd();
    nmhdr.idFrom = static_cast<UINT_PTR>(from.GetDlgCtrlID());
    nmhdr.code = nCode;
    pTo->SendMessage(WM_NOTIFY, static_cast<WPARAM>(nmhdr.idFrom), reinterpret_cast<LPARAM>(&nmhdr));
}

static_assert(CTextEditCtrl::kContextMenuId == IDR_TEXT_EDIT_MENU);

}  // namespace

BEGIN_MESSAGE_MAP(CTextEditCtrl, CRichEditCtrl)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_NCPAINT()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_INPUTLANGCHANGE, OnInputLangChange)
END_MESSAGE_MAP()

BOOL CTextEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    const bool bShift = IsHeld(VK_SHIFT);
    const bool bCtrl = IsHeld(VK_CONTROL);
    const bool bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (pMsg->message == WM_CONTEXTMENU || (bKeyDown && pMsg->wParam == VK_F10 && bShift)) {
        CPoint pt(kKeyMenuOffset, kKeyMenuOffset);
        ClientToScreen(&pt);
        ShowContextMenu(pt.x, pt.y);
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CRichEditCtrl::PreTranslateMessage(pMsg);

    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    switch (nKey) {
    case VK_TAB:
        // Ctrl+Tab stays the frame's.
        if (bCtrl)
            break;
        ReplaceSel("\t", FALSE);
        return TRUE;
    case VK_RETURN:
        // Ctrl+Enter is the view's Add Branch, which ends this edit first:
        // it passes on to the view's own pre-translation.
        if (m_bMapObject && bCtrl)
            return FALSE;
        if (!m_bMapObject || bShift) {
            ReplaceSel("\n", TRUE);
            return TRUE;
        }
        // A branch's text is one line: Enter ends its edit, as Esc does.
        [[fallthrough]];
    case VK_ESCAPE:
        m_bMapObject = 0;
        Notify(*this, GetParent(), NM_RETURN);
        return TRUE;
    case VK_INSERT:
        if (m_wEditFlags & kInsertSynthesized) {
            // SetInsertMode's own press: the control follows the mode the
            // application has, which is not reported back.
            ClearEditFlags(kInsertSynthesized);
            return FALSE;
        }
        if (bShift || bCtrl)
            break;
        m_bInsertMode = m_bInsertMode ? 0 : 1;
        Notify(*this, TopLevelOwner(this), static_cast<UINT>(kInsertModeToggled));
        // The control switches its own mode with the key.
        return FALSE;
    case 'M':
        if (!bCtrl)
            break;
        {
            // The new line keeps the format in force before it.
            CHARFORMAT cf{};
            cf.cbSize = sizeof(cf);
            GetSelectionCharFormat(cf);
            ReplaceSel("\n", FALSE);
            const int bBusy = m_bBusy;
            m_bBusy = 1;
            SetSelectionCharFormat(cf);
            m_bBusy = bBusy;
        }
        return TRUE;
    default:
        break;
    }
    for (const ClipboardKey& key : kClipboardKeys) {
        if (key.nKey == nKey && key.bShift == bShift && key.bCtrl == bCtrl) {
            if (CWnd* pOwner = CommandOwner(this))
                pOwner->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(key.nCommand, 1)), 0);
            return TRUE;
        }
    }
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

void CTextEditCtrl::SetInsertMode(BOOL bInsert)
{
    if ((bInsert != 0) == (m_bInsertMode != 0))
        return;
    m_bInsertMode = bInsert ? 1 : 0;
    // The control switches only by its key: one press and release go into
    // the input, and PreTranslateMessage knows the press by the flag.
    SetEditFlags(kInsertSynthesized);
    ::keybd_event(VK_INSERT, 0, KEYEVENTF_EXTENDEDKEY, 0);
    ::keybd_event(VK_INSERT, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

void CTextEditCtrl::ShowContextMenu(int x, int y)
{
    CWnd* pOwner = TopLevelOwner(this);
    CWnd* pTarget = CommandOwner(this);
    if (pOwner == nullptr || pTarget == nullptr)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenuId))
        return;
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup == nullptr)
        return;
    // The top-level owner runs the menu and gets the chosen command, which
    // its routing takes to the view; in place the command is handed to the
    // in-place frame instead. The menu goes with the loaded resource.
    if (pTarget == pOwner) {
        ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, x, y, 0, pOwner->GetSafeHwnd(), nullptr);
        return;
    }
    const UINT nCommand = static_cast<UINT>(
        ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, pOwner->GetSafeHwnd(), nullptr));
    if (nCommand != 0 && ::IsWindow(pTarget->GetSafeHwnd()))
        pTarget->SendMessage(WM_COMMAND, nCommand, 0);
}

LRESULT CTextEditCtrl::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    const LRESULT lResult = Default();
    // Both forms carry the client rectangle first: one pixel of frame on
    // every side, never turned inside out.
    if (auto* prc = reinterpret_cast<RECT*>(lParam)) {
        prc->left += 1;
        prc->top += 1;
        prc->right = std::max(prc->left, prc->right - 1);
        prc->bottom = std::max(prc->top, prc->bottom - 1);
    }
    return lResult;
}

void CTextEditCtrl::OnNcPaint()
{
    // Only the dotted outline: no border or scroll bar is ever drawn.
    CRect rc;
    GetWindowRect(&rc);
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    HPEN hPen = ::CreatePen(PS_DOT, 0, m_crFrame);
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hdc, 0, 0, rc.Width(), rc.Height());
    ::SelectObject(hdc, hOldBrush);
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);
    ::ReleaseDC(m_hWnd, hdc);
}

void CTextEditCtrl::OnContextMenu(CWnd*, CPoint pos)
{
    // A key asks at no point (-1, -1): then the menu opens where Shift+F10
    // opens it.
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(kKeyMenuOffset, kKeyMenuOffset);
        ClientToScreen(&pos);
    }
    ShowContextMenu(pos.x, pos.y);
}

void CTextEditCtrl::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    ShowContextMenu(point.x, point.y);
}

LRESULT CTextEditCtrl::OnInputLangChange(WPARAM wParam, LPARAM)
{
    m_nCharSet = static_cast<BYTE>(wParam);
    return Default();
}
