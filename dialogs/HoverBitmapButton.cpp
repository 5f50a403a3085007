// The hover rule of the start dialog's buttons: focus and capture on entry,
// both given up when the pointer leaves the button.
#include "dialogs/HoverBitmapButton.h"

#include "platform/user/Mouse.h"

BEGIN_MESSAGE_MAP(CHoverBitmapButton, CBitmapButton)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

void CHoverBitmapButton::OnMouseMove(UINT nFlags, CPoint point)
{
    if (GetCapture() == this) {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (!rcClient.PtInRect(point))
            LeaveButton();
    } else if (GetFocus() != this) {
        SetFocus();
        SetCapture();
        // Told when the pointer leaves the window, should the host not
        // report moves outside it.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        TrackMouseEvent(&track);
    }
    CBitmapButton::OnMouseMove(nFlags, point);
}

LRESULT CHoverBitmapButton::OnMouseLeave(WPARAM, LPARAM)
{
    if (GetCapture() == this)
        LeaveButton();
    return 0;
}

void CHoverBitmapButton::LeaveButton()
{
    CWnd* pParent = GetParent();
    if (pParent != nullptr) {
        CWnd* pCancel = pParent->GetDlgItem(IDCANCEL);
        (pCancel != nullptr ? pCancel : pParent)->SetFocus();
    }
    ReleaseCapture();
}
