// CToolBarCtrl: each member one toolbar message.
#include "platform/mfc/ToolBarCtrl.h"

// Turns each member call into one SendMessage to the toolbar window. Send is the single way out:
// it fetches the handle on every call, so the object may be made before its window exists and
// keeps nothing but the window pointer. With no window Send answers 0, and the members pass that
// on as it is, except GetButtonInfo. Some members take a button's index and others its command id,
// and CommandToIndex leads from the second to the first.
LRESULT CToolBarCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const HWND hWnd = GetSafeHwnd();
    return hWnd != nullptr ? ::SendMessage(hWnd, message, wParam, lParam) : 0;
}

int CToolBarCtrl::GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const
{
    // The window is tested here as well, since Send's 0 would read as button index 0; -1 is what
    // the control itself answers for no such button.
    return GetSafeHwnd() != nullptr
        ? static_cast<int>(Send(TB_GETBUTTONINFO, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)))
        : -1;
}
BOOL CToolBarCtrl::SetButtonInfo(int nID, TBBUTTONINFO* ptbbi)
{
    // Send's 0 without a window is already FALSE here, so no test of its own is needed.
    return static_cast<BOOL>(
        Send(TB_SETBUTTONINFO, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)));
}

int CToolBarCtrl::GetButtonCount() const
{
    return static_cast<int>(Send(TB_BUTTONCOUNT));
}
BOOL CToolBarCtrl::GetButton(int nIndex, TBBUTTON* pButton) const
{
    return static_cast<BOOL>(Send(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pButton)));
}
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(Send(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CToolBarCtrl::GetRect(UINT nID, LPRECT lpRect) const
{
    return static_cast<BOOL>(Send(TB_GETRECT, nID, reinterpret_cast<LPARAM>(lpRect)));
}
HIMAGELIST CToolBarCtrl::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(Send(TB_GETIMAGELIST));
}
HIMAGELIST CToolBarCtrl::SetImageList(HIMAGELIST hImageList)
{
    // The result is the list set before. The control does not destroy it, so it stays the caller's
    // to release.
    return reinterpret_cast<HIMAGELIST>(Send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList)));
}
DWORD CToolBarCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(Send(TB_GETEXTENDEDSTYLE));
}
DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    // The value replaces the whole extended style: to add one bit, OR it into GetExtendedStyle()
    // first. The result is the old style.
    return static_cast<DWORD>(Send(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dwExStyle)));
}
DWORD CToolBarCtrl::GetStyle() const
{
    return static_cast<DWORD>(Send(TB_GETSTYLE));
}
void CToolBarCtrl::SetStyle(DWORD dwStyle)
{
    Send(TB_SETSTYLE, 0, static_cast<LPARAM>(dwStyle));
}
BOOL CToolBarCtrl::EnableButton(UINT nID, BOOL bEnable)
{
    // The flag travels in the low word with 0 above it, so TRUE arrives as 1; MAKELONG drops the
    // bits of bEnable over 16.
    return static_cast<BOOL>(Send(TB_ENABLEBUTTON, nID, MAKELONG(bEnable, 0)));
}
BOOL CToolBarCtrl::CheckButton(UINT nID, BOOL bCheck)
{
    return static_cast<BOOL>(Send(TB_CHECKBUTTON, nID, MAKELONG(bCheck, 0)));
}
BOOL CToolBarCtrl::PressButton(UINT nID, BOOL bPress)
{
    return static_cast<BOOL>(Send(TB_PRESSBUTTON, nID, MAKELONG(bPress, 0)));
}
BOOL CToolBarCtrl::HideButton(UINT nID, BOOL bHide)
{
    return static_cast<BOOL>(Send(TB_HIDEBUTTON, nID, MAKELONG(bHide, 0)));
}
BOOL CToolBarCtrl::Indeterminate(UINT nID, BOOL bIndeterminate)
{
    return static_cast<BOOL>(Send(TB_INDETERMINATE, nID, MAKELONG(bIndeterminate, 0)));
}
int CToolBarCtrl::GetState(UINT nID) const
{
    // An unknown command gives -1, which has every state bit set: compare with -1 before testing
    // bits.
    return static_cast<int>(Send(TB_GETSTATE, nID));
}
BOOL CToolBarCtrl::SetState(UINT nID, UINT nState)
{
    // Replaces all the TBSTATE_ bits at once. A state without TBSTATE_ENABLED disables the button,
    // so start from GetState to change one bit.
    return static_cast<BOOL>(Send(TB_SETSTATE, nID, MAKELONG(nState, 0)));
}
int CToolBarCtrl::CommandToIndex(UINT nID) const
{
    return static_cast<int>(Send(TB_COMMANDTOINDEX, nID));
}
int CToolBarCtrl::GetHotItem() const
{
    return static_cast<int>(Send(TB_GETHOTITEM));
}
int CToolBarCtrl::SetHotItem(int nHot)
{
    // -1 means no hot item, both as the argument and as the former item returned.
    return static_cast<int>(Send(TB_SETHOTITEM, static_cast<WPARAM>(nHot)));
}
int CToolBarCtrl::HitTest(LPPOINT ppt) const
{
    // A negative result means the point is on no button; only 0 and up is the index of a button
    // hit.
    return static_cast<int>(Send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt)));
}
