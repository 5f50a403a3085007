// CToolBarEx's mouse: rolling up by the grip, hot tracking, pressing and
// releasing buttons, the drop-down strip of alternatives and popup buttons.
#include "app/ToolBarEx.h"

#include "app/PopupMessages.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/Mouse.h"
#include "resources/PlatformIds.h"

// Turns mouse messages into button presses, hot highlights and commands sent to the owner window.
// One press runs from OnLButtonDown, which records the button in m_nPressed, through OnMouseMove
// to OnLButtonUp, which sends the command. m_nPressed and m_nHot are button indices with -1 for
// none, while m_bDropDownOpen and m_bPopupOpen decide which path a move or release takes. While
// the bar is rolled up or a popup is open, moves and releases leave the buttons alone. CancelPress
// ends a press without a command.
void CToolBarEx::SendPrompt(UINT nID)
{
    if (CWnd* pOwner = GetOwner(); pOwner != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID);
}

void CToolBarEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.x < m_cxGrip) {
        SetRolled(!m_bRolled);
        return;
    }
    if (m_bRolled || m_bPopupOpen)
        return;
    const int nIndex = HitTest(point);
    if (nIndex < 0) {
        CControlBar::OnLButtonDown(nFlags, point);  // drags the bar
        return;
    }

    UpdateButton(nIndex);
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    // A disabled button does nothing at all: no press, no prompt, and no
    // popup for a popup button.
    if (button.nStyle & TBEX_DISABLED) {
        m_nPressed = -1;
        return;
    }
    m_nPressed = nIndex;
    button.nStyle |= TBEX_PRESSED;

    CRect rcButton;
    GetItemRect(nIndex, &rcButton);
    // The arrow part starts m_cxButton pixels from the button's left edge: with a left edge of 100
    // and a width of 23, x = 123 opens the strip and x = 122 is a plain press.
    if ((button.nDropDown & TBEX_DROPDOWN) && point.x >= rcButton.left + m_cxButton) {
        if (ToolBarDropDown* pRecord = m_dropDowns.Find(nIndex); pRecord != nullptr && m_wndDropDown.m_hWnd) {
            CRect rcScreen = rcButton;
            ClientToScreen(&rcScreen);
            m_wndDropDown.SetImageList(pRecord->hImageList);
            m_wndDropDown.Show(rcScreen.left - 1, rcScreen.bottom, m_cxButton, m_cyButton);
            m_bDropDownOpen = TRUE;
        }
    }
    InvalidateButton(nIndex);
    UpdateWindow();

    const UINT nID = button.nID;
    if ((button.nDropDown & TBEX_POPUP) && nID != 0) {
        // Set before the send, because the handler may release the button during the call; the
        // test of m_bPopupOpen after it then skips a second release.
        m_bPopupOpen = TRUE;
        CRect rcScreen = rcButton;
        ClientToScreen(&rcScreen);
        CWnd* pOwner = GetOwner();
        const LRESULT lResult = pOwner != nullptr
            ? pOwner->SendMessage(PopupToolbarMessage(), nID, reinterpret_cast<LPARAM>(&rcScreen))
            : -1;
        // Nothing opened for the command: nothing will end it either, so
        // the button comes up at once instead of blocking the bar.
        if (lResult == -1 && m_bPopupOpen)
            ReleasePopupButton();
        // The capture is not taken here: OpenColorPopup gives it to its popup, and a SetCapture
        // would take it away again.
        return;
    }
    SendPrompt(nID);
    // Holding the capture brings the bar the moves and the release outside its window too, and
    // OnMouseMove reads it as the sign that the press is still alive.
    if (GetCapture() != this)
        SetCapture();
}

void CToolBarEx::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTrackingLeave = ::TrackMouseEvent(&tme);
    }
    if (m_bRolled || m_bPopupOpen)
        return;

    if (m_nPressed < 0) {
        int nHit = HitTest(point);
        // A disabled button counts as no button, so moving onto it also clears the previous
        // highlight.
        if (nHit >= 0 && (m_buttons[static_cast<size_t>(nHit)].nStyle & TBEX_DISABLED))
            nHit = -1;
        if (nHit == m_nHot)
            return;
        if (m_nHot >= 0 && m_nHot < GetCount()) {
            m_buttons[static_cast<size_t>(m_nHot)].nStyle &= ~TBEX_HOT;
            InvalidateButton(m_nHot);
        }
        m_nHot = nHit;
        if (nHit >= 0) {
            m_buttons[static_cast<size_t>(nHit)].nStyle |= TBEX_HOT;
            InvalidateButton(nHit);
        }
        return;
    }

    if (m_bDropDownOpen) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_wndDropDown.TrackPoint(ptScreen);
        const int nHot = m_wndDropDown.m_nHot;
        const ToolBarDropDown* pRecord = m_dropDowns.Find(m_nPressed);
        if (nHot >= 0 && pRecord != nullptr && static_cast<size_t>(nHot) < pRecord->commands.size()) {
            // The command changes at once; the picture with the release.
            const UINT nID = pRecord->commands[static_cast<size_t>(nHot)];
            m_buttons[static_cast<size_t>(m_nPressed)].nID = nID;
            SendPrompt(nID);
        }
        return;
    }

    UINT nStyle = m_buttons[static_cast<size_t>(m_nPressed)].nStyle;
    // Inside the button the press shows, outside it does not, but m_nPressed stays so that moving
    // back presses it again. Without the capture the press is dropped and no command is sent.
    if (GetCapture() == this) {
        CRect rect;
        GetItemRect(m_nPressed, &rect);
        nStyle = rect.PtInRect(point) ? (nStyle | TBEX_PRESSED) : (nStyle & ~TBEX_PRESSED);
        SetButtonStyle(m_nPressed, nStyle);
    } else {
        const int nIndex = m_nPressed;
        m_nPressed = -1;
        SetButtonStyle(nIndex, nStyle & ~TBEX_PRESSED);
        SendPrompt(AFX_IDS_IDLEMESSAGE);
    }
    UpdateWindow();
}

LRESULT CToolBarEx::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    if (m_nHot >= 0 && m_nHot < GetCount()) {
        m_buttons[static_cast<size_t>(m_nHot)].nStyle &= ~TBEX_HOT;
        InvalidateButton(m_nHot);
    }
    m_nHot = -1;
    // Windows ends leave tracking once it has sent this message, so the next OnMouseMove has to
    // ask again.
    m_bTrackingLeave = FALSE;
    return CControlBar::OnMouseLeave(wParam, lParam);
}

void CToolBarEx::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressed < 0) {
        Default();
        return;
    }
    // Letting go of the mouse does not end a popup button's press: m_nPressed and the sunken look
    // stay while the popup is open.
    if (m_bRolled || m_bPopupOpen)
        return;
    // Given up before the command is sent, so that a window the command opens can receive the
    // mouse.
    if (GetCapture() == this)
        ::ReleaseCapture();

    const int nIndex = m_nPressed;
    if (m_bDropDownOpen) {
        m_bDropDownOpen = FALSE;
        m_wndDropDown.Hide();
        ToolBarDropDown* pRecord = m_dropDowns.Find(nIndex);
        const int nHot = m_wndDropDown.m_nHot;
        if (pRecord == nullptr || nHot < 0 || static_cast<size_t>(nHot) >= pRecord->commands.size()) {
            // Nothing chosen: the button stays down until the next press
            // or a cancel.
            InvalidateButton(nIndex);
            return;
        }
        ApplyAlternative(*pRecord, nHot);
        CRect rect;
        GetItemRect(nIndex, &rect);
        // The mouse is over the strip, not the button, so the point is moved into the button to
        // pass the test below: a corner at (100, 4) gives (105, 9).
        point = rect.TopLeft() + CPoint(5, 5);
    }

    CRect rect;
    GetItemRect(nIndex, &rect);
    if (rect.PtInRect(point)) {
        UpdateButton(nIndex);
        // A copy, since the command may change m_buttons while it runs.
        const ToolBarExButton button = m_buttons[static_cast<size_t>(nIndex)];
        SetButtonStyle(nIndex, button.nStyle & ~(TBEX_PRESSED | TBEX_HOT));
        if (m_nHot == nIndex)
            m_nHot = -1;
        SendPrompt(AFX_IDS_IDLEMESSAGE);
        if (!(button.nStyle & TBEX_DISABLED)) {
            // The command may close the window holding the bar.
            const HWND hWnd = m_hWnd;
            CWnd* pOwner = GetOwner();
            if (pOwner != nullptr) {
                if (button.nDropDown & TBEX_POPUP) {
                    CRect rcScreen = rect;
                    ClientToScreen(&rcScreen);
                    pOwner->SendMessage(PopupToolbarMessage(), button.nID,
                                        reinterpret_cast<LPARAM>(&rcScreen));
                } else {
                    pOwner->SendMessage(WM_COMMAND, button.nID, 0);
                }
            }
            if (!::IsWindow(hWnd))
                return;
        }
        UpdateButton(nIndex);
        UpdateWindow();
    }
    m_nPressed = -1;
}

// The empty handler keeps the second press of a double click from the base class and starts no new
// press.
void CToolBarEx::OnLButtonDblClk(UINT, CPoint)
{
}

void CToolBarEx::CancelPress()
{
    if (m_bDropDownOpen) {
        m_bDropDownOpen = FALSE;
        m_wndDropDown.Hide();
    }
    if (m_nPressed < 0)
        return;
    // Only the bar's own capture is released; another window may have taken it by now.
    if (GetCapture() == this)
        ::ReleaseCapture();
    const int nIndex = m_nPressed;
    m_nPressed = -1;
    SetButtonStyle(nIndex, GetButtonStyle(nIndex) & ~TBEX_PRESSED);
}

void CToolBarEx::OnCancelMode()
{
    Default();
    CancelPress();
}

void CToolBarEx::StopLeaveTracking()
{
    if (!m_bTrackingLeave)
        return;
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_CANCEL | TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&tme);
    m_bTrackingLeave = FALSE;
}

void CToolBarEx::OnDestroy()
{
    StopLeaveTracking();
    if (m_wndDropDown.m_hWnd != nullptr)
        m_wndDropDown.DestroyWindow();
    CControlBar::OnDestroy();
}
