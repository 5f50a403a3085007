// CToolBarCtrl: the toolbar control's messages as members, over the window
// of a CToolBar (CToolBar::GetToolBarCtrl) or of a control of its own.
#pragma once

#include "platform/mfc/Wnd.h"
#include "platform/user/Toolbar.h"

class CToolBarCtrl {
public:
    explicit CToolBarCtrl(const CWnd* pWnd) : m_pWnd(pWnd) {}

    HWND GetSafeHwnd() const { return m_pWnd != nullptr ? m_pWnd->m_hWnd : nullptr; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // A button's fields by command (by index with TBIF_BYINDEX): its index,
    // -1 when there is none; and setting them.
    int GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const;
    BOOL SetButtonInfo(int nID, TBBUTTONINFO* ptbbi);

    int GetButtonCount() const;
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // The rectangle of the button with that command.
    BOOL GetRect(UINT nID, LPRECT lpRect) const;
    HIMAGELIST GetImageList() const;
    HIMAGELIST SetImageList(HIMAGELIST hImageList);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetStyle() const;
    void SetStyle(DWORD dwStyle);
    BOOL EnableButton(UINT nID, BOOL bEnable = TRUE);
    BOOL CheckButton(UINT nID, BOOL bCheck = TRUE);
    BOOL PressButton(UINT nID, BOOL bPress = TRUE);
    BOOL HideButton(UINT nID, BOOL bHide = TRUE);
    BOOL Indeterminate(UINT nID, BOOL bIndeterminate = TRUE);
    int GetState(UINT nID) const;
    BOOL SetState(UINT nID, UINT nState);
    int CommandToIndex(UINT nID) const;
    int GetHotItem() const;
    int SetHotItem(int nHot);
    int HitTest(LPPOINT ppt) const;

private:
    const CWnd* m_pWnd;  // not owned
};
