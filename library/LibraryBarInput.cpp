// The library bar's input: presses on headers and items, the drag threshold,
// double-clicks, the two context menus, the wheel, tips and the status text,
// and the resize by the inner edge with its halftone tracker.
#include <algorithm>
#include <cmath>

#include "library/Library.h"
#include "library/LibraryBar.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/HalftoneBrush.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/StatusBar.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Menu.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/PlatformIds.h"
#include "resources/ViewIds.h"
#include "view/PanWnd.h"

// Turns the mouse, menu and notification messages of the library bar into selection, dragging,
// resizing and status text. A press is tried against the resize edge, then the headers, then the
// items. A press on an item takes the capture and arms a drag, which a later mouse move starts
// through BeginDrag; a press on the edge starts tracking, which moves a halftone tracker until the
// button comes up or the capture is lost. m_bPressed and m_bTracking hold these two states between
// messages, and commands go to the main frame rather than being carried out here.
BEGIN_MESSAGE_MAP(CLibraryBar, CSizableBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGED()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_CONTEXTMENU()
ON_WM_CAPTURECHANGED()
ON_WM_SETCURSOR()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_COMMAND(32895, OnCommandIgnored)
END_MESSAGE_MAP()

namespace {

// The '&'s of a text doubled, so that menus and prompts show them.
CString Escaped(CString str)
{
    // A text such as "R&D" becomes "R&&D"; a single '&' would be taken as the mark of an
    // accelerator key and vanish from the display.
    str.Replace("&", "&&");
    return str;
}

// The snap of v to whole cells away from the centre c: the nearer of the two
// candidates around it.
int SnapAway(int v, int c, int nCell)
{
    if (nCell <= 0)
        return v;
    // With c = 100 and cells of 48, v = 130 gives d = 30 and candidates 0 and 48, so the result is
    // 148, while v = 120 stays at 100. A tie goes to the lower candidate.
    const int d = v - c;
    // The floor matters left of or above the centre: d = -40 must give -48 as the lower candidate,
    // where plain integer division would give 0 and hold the tracker in place.
    const int nLow = static_cast<int>(std::floor(static_cast<double>(d) / nCell)) * nCell;
    const int nHigh = nLow + nCell;
    return c + (d - nLow <= nHigh - d ? nLow : nHigh);
}

}  // namespace

// Falls back to the dock site when the main window is not a frame. The result can still be null,
// so callers test it before use.
CFrameWnd* CLibraryBar::GetMainFrame() const
{
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        return pMain;
    return m_pDockSite;
}

// Sends rather than posts, so the command has been handled when this returns. Only the id goes in
// wParam, which leaves the notification code at 0 as for a menu choice.
void CLibraryBar::SendToMain(UINT nID) const
{
    if (CFrameWnd* pMain = GetMainFrame())
        pMain->SendMessage(WM_COMMAND, nID);
}

// An empty handler still counts as handling the command, so the routing ends here.
void CLibraryBar::OnCommandIgnored()
{
}

// --- Buttons --------------------------------------------------------------------------

// The edge answers HTSIZE to the hit test, so a press there arrives as a
// non-client one: it starts the edge's tracking as a client press would.
void CLibraryBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Non-client messages carry screen coordinates, whereas m_rectEdge is in client ones.
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    if (nHitTest == HTSIZE && !m_rectEdge.IsRectEmpty() && m_rectEdge.PtInRect(ptClient)) {
        m_ptButtonDown = ptClient;
        StartTracking(ptClient);
        return;
    }
    CSizableBar::OnNcLButtonDown(nHitTest, point);
}

void CLibraryBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_ptButtonDown = point;
    if (!m_rectEdge.IsRectEmpty() && m_rectEdge.PtInRect(point)) {
        StartTracking(point);
        return;
    }
    const int nHeader = HitTestHeader(point);
    if (nHeader >= 0) {
        SelectLibrary(nHeader);
        return;
    }
    // The item is selected on the press, not on the release, because BeginDrag takes whatever is
    // selected. The capture keeps the moves coming once the pointer leaves the bar, and
    // OnMouseMove measures from m_ptButtonDown.
    const int nItem = HitTestItem(point);
    if (nItem >= 0) {
        SetCapture();
        m_bPressed = TRUE;
        if (nItem != m_nSelectedItem) {
            InvalidateItem(m_nSelectedItem);
            m_nSelectedItem = nItem;
            InvalidateItem(nItem);
            UpdateWindow();
        }
        return;
    }
    // A press on empty space clears the selection, then lets a dockable bar be dragged by that
    // space. The dock context expects screen coordinates.
    if (m_nSelectedItem >= 0) {
        InvalidateItem(m_nSelectedItem);
        m_nSelectedItem = -1;
    }
    if (m_pDockBar != nullptr && m_pDockContext != nullptr) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_pDockContext->StartDrag(ptScreen);
        return;
    }
    CSizableBar::OnLButtonDown(nFlags, point);
}

// StopTracking clears the tracking state and gives up the capture itself, so the capture test
// below serves a press on an item that never became a drag.
void CLibraryBar::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bTracking)
        StopTracking(TRUE);
    m_bPressed = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CLibraryBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar == nullptr) {
        CSizableBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    // The selection is set before the command is sent, since the handler runs inside SendToMain
    // and would otherwise see the old item.
    const int nItem = HitTestItem(point);
    if (nItem >= 0) {
        m_nSelectedItem = nItem;
        SendToMain(ID_GET_OBJECT_FROM_LIBRARY);
        return;
    }
    // Only empty space toggles docking; a double-click on a header does nothing more.
    if (HitTestHeader(point) < 0 && m_pDockContext != nullptr)
        m_pDockContext->ToggleDocking();
}

void CLibraryBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    // Selects the header before the context menu comes up, so the library menu acts on the library
    // under the pointer. The immediate update shows the new selection while the menu is open.
    const int nHeader = HitTestHeader(point);
    if (nHeader >= 0 && nHeader != m_nSelectedLibrary) {
        SelectLibrary(nHeader);
        UpdateWindow();
    }
}

void CLibraryBar::OnMButtonDown(UINT nFlags, CPoint point)
{
    // A plain press pans the list, which scrolls only up and down.
    if (nFlags == MK_MBUTTON) {
        PanWnd_Start(this, TRUE, FALSE);
        return;
    }
    CSizableBar::OnMButtonDown(nFlags, point);
}

void CLibraryBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CPoint ptClient = point;
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: 5 pixels in from the client's top-left corner.
        ptClient = CPoint(5, 5);
        point = ptClient;
        ClientToScreen(&point);
    } else {
        ScreenToClient(&ptClient);
    }
    ShowContextMenu(point, ptClient);
}

// Takes the same point twice, in screen coordinates to place the menu and in client ones to
// hit-test. Off the headers the item under the point becomes the selection; on empty space that is
// -1, which clears it, and the item menu is still shown.
void CLibraryBar::ShowContextMenu(CPoint ptScreen, CPoint ptClient)
{
    UINT nMenu = IDR_LIBRARY_MENU;
    if (HitTestHeader(ptClient) < 0) {
        const int nItem = HitTestItem(ptClient);
        if (nItem != m_nSelectedItem) {
            InvalidateItem(m_nSelectedItem);
            m_nSelectedItem = nItem;
            InvalidateItem(nItem);
        }
        nMenu = IDR_LIBRARY_ITEM_MENU;
    }
    CMenu menu;
    if (!menu.LoadMenu(nMenu))
        return;
    // The loaded resource is a menu bar, which cannot be tracked as a popup, so its first submenu
    // is shown. The main frame owns it and thus receives the chosen command.
    CMenu* pPopup = menu.GetSubMenu(0);
    CFrameWnd* pMain = GetMainFrame();
    if (pPopup != nullptr && pMain != nullptr)
        ::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0,
                         pMain->GetSafeHwnd(), nullptr);
}

// --- Moves, status and tips ------------------------------------------------------------

void CLibraryBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // m_bStatusPending is TRUE while the pointer is outside the bar, so this block runs on the
    // first move after each entry. OnMouseLeave sets the flag again and puts back the pane width
    // saved here.
    if (m_bStatusPending) {
        m_bStatusPending = FALSE;
        // The first pane runs the status bar's width while the pointer is
        // over the bar, so that long item notes show whole.
        if (CFrameWnd* pMain = GetMainFrame()) {
            if (auto* pStatus = dynamic_cast<CStatusBar*>(pMain->GetMessageBar())) {
                UINT nID = 0;
                UINT nStyle = 0;
                int cx = 0;
                pStatus->GetPaneInfo(0, nID, nStyle, cx);
                m_nSavedPaneWidth = cx;
                CRect rect;
                pStatus->GetClientRect(&rect);
                pStatus->SetPaneInfo(0, nID, nStyle, rect.Width());
            }
        }
        // A leave request serves for one WM_MOUSELEAVE only, so it is made anew on each entry;
        // without it the pane would stay wide.
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&tme);
    }
    if (m_bTracking) {
        MoveTracker(point);
        return;
    }
    if (m_bPressed && GetCapture() == this) {
        const double dx = point.x - m_ptButtonDown.x;
        const double dy = point.y - m_ptButtonDown.y;
        // The distance is the straight line from the press: 3 across and 4 down count as 5. It
        // must exceed the threshold, so a move of exactly that length does not start a drag.
        if (std::sqrt(dx * dx + dy * dy) > kDragThreshold) {
            // The press is disarmed and the capture released before BeginDrag, because the drag
            // runs its own message loop and needs the mouse for itself.
            m_bPressed = FALSE;
            ReleaseCapture();
            BeginDrag();
            return;
        }
    }
    CSizableBar::OnMouseMove(nFlags, point);
}

LRESULT CLibraryBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    // The flag keeps a second leave message from writing the width again. The pane's id and style
    // are read back first, so only its width changes.
    if (!m_bStatusPending) {
        m_bStatusPending = TRUE;
        if (CFrameWnd* pMain = GetMainFrame()) {
            if (auto* pStatus = dynamic_cast<CStatusBar*>(pMain->GetMessageBar())) {
                UINT nID = 0;
                UINT nStyle = 0;
                int cx = 0;
                pStatus->GetPaneInfo(0, nID, nStyle, cx);
                pStatus->SetPaneInfo(0, nID, nStyle, m_nSavedPaneWidth);
            }
        }
    }
    return CSizableBar::OnMouseLeave(wParam, lParam);
}

BOOL CLibraryBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The edge of a bar docked at the top or bottom moves up and down; at the left or right it
    // moves sideways.
    if (pWnd == this && nHitTest == HTSIZE) {
        const UINT nSide = GetDockSide();
        const bool bVertical = nSide == kDockTop || nSide == kDockBottom;
        ::SetCursor(::LoadCursor(nullptr, bVertical ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    if (pWnd == this && nHitTest == HTCLIENT && !m_bStatusPending) {
        if (HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_ARROW))) {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CSizableBar::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CLibraryBar::OnNcHitTest(CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    // Claiming the edge as HTSIZE is what leads OnSetCursor to the sizing cursor and
    // OnNcLButtonDown to the tracking.
    if (!m_rectEdge.IsRectEmpty() && m_rectEdge.PtInRect(ptClient))
        return HTSIZE;
    return CSizableBar::OnNcHitTest(point);
}

INT_PTR CLibraryBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The base class has first say, and only a miss there is tested against the items. Besides
    // filling in the tool, this also sets the status text: the item's note over an item, the idle
    // message elsewhere.
    const INT_PTR nHit = CSizableBar::OnToolHitTest(point, pTI);
    if (nHit != -1 || pTI == nullptr)
        return nHit;
    const int nItem = HitTestItem(point);
    CFrameWnd* pMain = GetMainFrame();
    if (nItem < 0) {
        if (pMain != nullptr)
            pMain->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return -1;
    }
    pTI->hwnd = m_hWnd;
    // The id encodes the item index: item 3 becomes kFirstToolID + 3, and WindowProc subtracts
    // kFirstToolID to get 3 back. The callback text makes the tip ask for its words through that
    // notification.
    pTI->uId = kFirstToolID + static_cast<UINT>(nItem);
    pTI->rect = GetItemRect(nItem);
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    if (pMain != nullptr) {
        const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
        pMain->SetMessageText(Escaped(pLibrary != nullptr ? pLibrary->GetItemText(nItem) : CString()));
    }
    return static_cast<INT_PTR>(kFirstToolID) + nItem;
}

LRESULT CLibraryBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The items' tips: their tool ids lie above every command's.
    if (message == WM_NOTIFY && lParam != 0) {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (pHeader->code == TTN_NEEDTEXTA && pHeader->idFrom >= kFirstToolID
            && GetItemName(static_cast<int>(pHeader->idFrom - kFirstToolID), m_strTip)) {
            // The tip control is handed a pointer, not a copy, so the text lives in a member that
            // outlasts this call.
            m_strTip = m_strTip.Left(kMaxTipLength);
            auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            pInfo->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_strTip));
            pInfo->hinst = nullptr;
            return TRUE;
        }
    }
    return CSizableBar::WindowProc(message, wParam, lParam);
}

// --- The edge ----------------------------------------------------------------------------

CRect CLibraryBar::TrackerAt(CPoint ptCentre) const
{
    CRect rect = m_rectEdge;
    const UINT nSide = GetDockSide();
    // The shortened tracker is centred again below, which splits the 4 pixels between its ends: an
    // edge from 0 to 100 gives a tracker from 2 to 98.
    if (nSide == kDockLeft || nSide == kDockRight)
        rect.bottom -= 4;
    const CPoint centre = rect.CenterPoint();
    rect.OffsetRect(ptCentre.x - centre.x, ptCentre.y - centre.y);
    return rect;
}

// Inverts the pixels under m_rectTracker, so a second call with the same rectangle undoes the
// first. Calls must therefore come in pairs, with the rectangle changed only between them. An
// empty rectangle draws nothing.
void CLibraryBar::DrawTracker()
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr || m_rectTracker.IsRectEmpty())
        return;
    // On the frame's window DC, over the bars and the views.
    CRect rect = m_rectTracker;
    ClientToScreen(&rect);
    CRect window;
    pFrame->GetWindowRect(&window);
    // A window DC has its origin at the frame's outer top-left corner, so the screen rectangle is
    // shifted by that corner.
    rect.OffsetRect(-window.left, -window.top);
    const HDC hdc = ::GetWindowDC(pFrame->m_hWnd);
    if (hdc == nullptr)
        return;
    CBrush* pBrush = AfxGetHalftoneBrush();
    const HGDIOBJ hOld = ::SelectObject(hdc, pBrush->GetSafeHandle());
    ::PatBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(pFrame->m_hWnd, hdc);
}

void CLibraryBar::StartTracking(CPoint /*point*/)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr)
        return;
    SetCapture();
    ::RedrawWindow(pFrame->m_hWnd, nullptr, nullptr,
                   RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_INVALIDATE);
    ::LockWindowUpdate(pFrame->m_hWnd);
    // Tracking is measured from the centre of the edge, not from the press. StopTracking takes the
    // difference between this point and the tracker's last centre as the change in size.
    m_ptTrackStart = m_rectEdge.CenterPoint();
    m_bTracking = TRUE;
    m_rectTracker = TrackerAt(m_ptTrackStart);
    DrawTracker();
}

void CLibraryBar::MoveTracker(CPoint point)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr)
        return;
    const UINT nSide = GetDockSide();
    point.Offset(2, 2);
    if (nSide == kDockBottom)
        point.y += 5;
    else if (nSide == kDockRight)
        point.x += 5;
    CRect frameClient;
    pFrame->GetClientRect(&frameClient);
    CRect window;
    GetWindowRect(&window);
    const CPoint centre = m_rectTracker.CenterPoint();
    CPoint ptNew = centre;
    if (nSide == kDockTop || nSide == kDockBottom) {
        ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_SIZE_NS)));
        // Snapping from the tracker's present centre keeps it a whole number of cells from its
        // start, as each accepted step is itself whole cells.
        const int y = SnapAway(point.y, centre.y, GetCellSize().cy);
        // The bar keeps its size while tracking, so this is the height it would get. Docked at the
        // top, 150 high with the start at 147, a y of 195 gives 198; at the bottom the sign turns,
        // since moving up enlarges it.
        const int nHeight = nSide == kDockTop ? y - m_ptTrackStart.y + window.Height()
                                              : m_ptTrackStart.y - y + window.Height();
        // Room must remain for all the headers and more than one row: 3 headers of 20 and a cell
        // of 48 refuse any height up to 108. A refused move leaves the tracker at its last good
        // place.
        if (nHeight <= GetLibraryCount() * m_nHeaderHeight + GetCellSize().cy
            || nHeight >= frameClient.Height() + window.Height())
            return;
        ptNew.y = y;
    } else {
        ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_SIZE_WE)));
        // Only the icon view has columns to snap to; in the other view the width follows the
        // pointer freely.
        const int x = m_nView == CLibrary::kIconView ? SnapAway(point.x, centre.x, kIconCell) : point.x;
        const int nWidth = nSide == kDockLeft ? x - m_ptTrackStart.x + window.Width()
                                              : m_ptTrackStart.x - x + window.Width();
        const int nMin = ::GetSystemMetrics(SM_CYHSCROLL) + (m_nView == CLibrary::kIconView ? 33 : 65);
        if (nWidth <= nMin || nWidth >= frameClient.Width() + window.Width())
            return;
        ptNew.x = x;
    }
    if (ptNew == centre)
        return;
    // Erases the tracker at its old place before the rectangle changes, then draws it at the new
    // one.
    DrawTracker();
    m_rectTracker = TrackerAt(ptNew);
    DrawTracker();
}

void CLibraryBar::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    // Erases the tracker while its rectangle is still the one last drawn.
    DrawTracker();
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        ::LockWindowUpdate(nullptr);
    // Cleared before the capture is released: the release sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged would otherwise call back here with FALSE in the middle of an accepted
    // resize.
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    if (bAccept && pFrame != nullptr) {
        const CPoint centre = m_rectTracker.CenterPoint();
        const CPoint offset(centre.x - m_ptTrackStart.x, centre.y - m_ptTrackStart.y);
        CRect frameClient;
        pFrame->GetClientRect(&frameClient);
        // The bar grows when the edge moves away from its dock side, so the offset is added at the
        // top and left and subtracted at the bottom and right. A bottom bar 100 high whose edge
        // moves up 48 has an offset of -48 and becomes 148, never less than m_sizeMin.
        switch (GetDockSide()) {
        case kDockTop:
            m_sizeHorz.cy = std::clamp(static_cast<int>(m_sizeHorz.cy + offset.y),
                                       static_cast<int>(m_sizeMin.cy),
                                       static_cast<int>(m_sizeHorz.cy + frameClient.Height()));
            break;
        case kDockBottom:
            m_sizeHorz.cy = std::clamp(static_cast<int>(m_sizeHorz.cy - offset.y),
                                       static_cast<int>(m_sizeMin.cy),
                                       static_cast<int>(m_sizeHorz.cy + frameClient.Height()));
            break;
        case kDockLeft:
            m_sizeVert.cx = std::clamp(static_cast<int>(m_sizeVert.cx + offset.x),
                                       static_cast<int>(m_sizeMin.cx),
                                       static_cast<int>(m_sizeVert.cx + frameClient.Width()));
            break;
        case kDockRight:
            m_sizeVert.cx = std::clamp(static_cast<int>(m_sizeVert.cx - offset.x),
                                       static_cast<int>(m_sizeMin.cx),
                                       static_cast<int>(m_sizeVert.cx + frameClient.Width()));
            break;
        default:
            break;
        }
        pFrame->RecalcLayout();
    }
    m_rectTracker.SetRectEmpty();
}

void CLibraryBar::OnCaptureChanged(CWnd* pWnd)
{
    // The capture taken away by another window cancels the resize.
    if (m_bTracking && pWnd != this)
        StopTracking(FALSE);
    // A press whose capture is lost must not turn into a drag on a later move.
    if (pWnd != this)
        m_bPressed = FALSE;
    CSizableBar::OnCaptureChanged(pWnd);
}
