// CButton: the class library's wrapper of a "Button" control. Its members
// send the control's messages; an owner-drawn button draws itself in
// DrawItem, which the WM_DRAWITEM its parent receives is reflected to.
#pragma once

#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Icon.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;

    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BST_ bits: the check, BST_PUSHED while pushed, BST_FOCUS with the focus.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    int GetCheck() const;
    void SetCheck(int nCheck);
    // The low byte of the style (the kind, BS_LEFTTEXT, BS_ICON, BS_BITMAP).
    UINT GetButtonStyle() const;
    // Changes the kind (BS_TYPEMASK bits) of the button.
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // The picture of a BS_ICON or BS_BITMAP button (not owned by the
    // button); each setter returns the one before.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;

    // Draws an owner-drawn button; does nothing here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // WM_DRAWITEM from the parent goes to DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
