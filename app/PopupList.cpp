// CPopupList: items, layout, painting, the current item under the pointer,
// and closing on keys and clicks.
#include "app/PopupList.h"

#include <algorithm>

#include "app/PopupMessages.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "resources/PlatformIds.h"

namespace {

// The non-client frame: two 3-D lines on every side.
constexpr int kFrame = 2;
// The outer frame's top-left colour.
constexpr COLORREF kOuterLight = RGB(0xDF, 0xE9, 0xE9);
constexpr int kTextLimit = 255;

}  // namespace

// Keys and left button messages are missing here because PreTranslateMessage deals with them
// before they are dispatched.
BEGIN_MESSAGE_MAP(CPopupList, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_NCPAINT()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CPopupList::CPopupList()
{
    NONCLIENTMETRICS ncm{};
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        // Six pixels are added to the system's menu height, so a menu height of 19 gives items of
        // 25. If the metrics cannot be read, the height comes from another source and m_font stays
        // uncreated.
        m_nItemHeight = ncm.iMenuHeight + 6;
        m_font.CreateFontIndirect(&ncm.lfMenuFont);
    } else {
        m_nItemHeight = ::GetSystemMetrics(SM_CYMENU) + 6;
    }
}

CPopupList::~CPopupList()
{
    if (m_hWnd != nullptr) {
        // Deleted while its window lives: the window goes without deleting us again.
        m_bAutoDelete = FALSE;
        DestroyWindow();
    }
}

void CPopupList::PostNcDestroy()
{
    // This is the last call a window object gets, so it may delete itself here. With m_bAutoDelete
    // set the object must come from new, and nobody may use it once its window is destroyed.
    if (m_bAutoDelete)
        delete this;
}

BOOL CPopupList::CreatePopup(CWnd* pParent, int x, int y, const UINT* pIDs, int nCount)
{
    // The items come first because the window's size is computed from them.
    BuildItems(pIDs, nCount);
    // One class for every popup list: no cursor of its own, no background, no icon.
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    const int cx = m_nTotalWidth + 2 * kFrame;
    const int cy = m_nTotalHeight + 2 * kFrame;
    // y is the bottom edge of the popup, which opens upwards from it: with y = 500 and cy = 60 the
    // top lies at 440.
    if (!CreateEx(WS_EX_TOOLWINDOW, lpszClass, "", WS_POPUP, x, y - cy, cx, cy,
                  pParent != nullptr ? pParent->m_hWnd : nullptr, nullptr))
        return FALSE;
    // Shown without being activated, so the window the user works in keeps the activation.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CPopupList::BuildItems(const UINT* pIDs, int nCount)
{
    m_items.clear();
    m_nCurrent = -1;
    int nWidest = 0;
    int nHeight = 0;
    // A null id array gives an empty list. For the ids A, 0, B with items 25 high, the height is
    // 25 + 4 + 25 = 54, plus 2 makes 56; the width is 150 + 2 = 152.
    for (int i = 0; pIDs != nullptr && i < nCount; ++i) {
        auto pItem = std::make_unique<PopupItem>();
        pItem->nID = pIDs[i];
        MeasureItem(*pItem);
        nWidest = std::max(nWidest, pItem->nWidth);
        nHeight += pItem->nHeight;
        m_items.push_back(std::move(pItem));
    }
    m_nTotalWidth = nWidest + 2;
    m_nTotalHeight = nHeight + 2;
}

void CPopupList::MeasureItem(PopupItem& item)
{
    item.nWidth = 150;
    // The id 0 marks a separator, four pixels high.
    item.nHeight = item.nID == 0 ? 4 : m_nItemHeight;
}

CString CPopupList::ItemText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    // The text is the part between the first and second line break of the string resource: "Saves
    // the map\nSave" gives "Save". A string without a break gives an empty text.
    const int nBreak = str.Find('\n');
    CString strTip = nBreak >= 0 ? str.Mid(nBreak + 1) : CString();
    const int nEnd = strTip.Find('\n');
    if (nEnd >= 0)
        strTip = strTip.Left(nEnd);
    return strTip.Left(kTextLimit);
}

void CPopupList::DrawItem(CDC* pDC, const CRect& rect, UINT nID, UINT nState)
{
    if (nID == 0) {
        // An etched line across the middle.
        CRect rc = rect;
        rc.DeflateRect(2, 0);
        // In a separator 4 high the top moves down by (4 - 2) / 2 = 1, so the two-pixel line fills
        // the middle rows.
        rc.top += (rc.Height() - 2) / 2;
        rc.bottom = rc.top + 2;
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    CRect rc = rect;
    rc.DeflateRect(2, 2);
    COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    if (nState & PopupItem::kCurrent) {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_HIGHLIGHT));
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    const CDCSelectGuard font(*pDC, &m_font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    pDC->DrawText(ItemText(nID), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

CRect CPopupList::GetItemRect(int nIndex) const
{
    int top = 0;
    // Tops are found by adding up the heights of the items before, just as OnPaint does; the two
    // must stay in step, or the pointer would highlight the wrong row.
    for (int i = 0; i < nIndex && i < GetItemCount(); ++i)
        top += m_items[static_cast<size_t>(i)]->nHeight;
    const int nHeight = nIndex >= 0 && nIndex < GetItemCount() ? GetItem(nIndex).nHeight : 0;
    return CRect(0, top, m_nTotalWidth, top + nHeight);
}

int CPopupList::HitTest(int x, int y) const
{
    const CPoint pt(x, y);
    for (int i = 0; i < GetItemCount(); ++i) {
        // PtInRect leaves out the bottom edge, so neighbouring items never both match: with items
        // 25 high, y = 25 belongs to the second. Separators can be hit too.
        if (GetItemRect(i).PtInRect(pt))
            return i;
    }
    return -1;
}

void CPopupList::InvalidateItem(int nIndex)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetItemCount())
        return;
    const CRect rc = GetItemRect(nIndex);
    InvalidateRect(&rc, FALSE);
}

void CPopupList::ExecuteItem()
{
    if (m_nCurrent < 0 || m_nCurrent >= GetItemCount())
        return;
    const UINT nID = GetItem(m_nCurrent).nID;
    CWnd* pOwner = GetOwner();
    // Posted and not sent, so the command runs after the current mouse message has been dealt
    // with. A separator posts nothing.
    if (nID != 0 && pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, nID, 0);
}

void CPopupList::SendPrompt(UINT nID)
{
    // The id 0, for no item or a separator, brings back the idle prompt.
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID != 0 ? nID : AFX_IDS_IDLEMESSAGE, 0);
}

void CPopupList::SetCurrentItem(int nIndex)
{
    // nIndex is -1 for no item or else a valid index; the upper end is not checked before m_items
    // is read. Invalidating before the state changes is fine because the paint comes later.
    if (nIndex >= 0) {
        InvalidateItem(nIndex);
        m_items[static_cast<size_t>(nIndex)]->nState |= PopupItem::kCurrent;
    }
    if (m_nCurrent >= 0 && m_nCurrent != nIndex) {
        InvalidateItem(m_nCurrent);
        m_items[static_cast<size_t>(m_nCurrent)]->nState &= ~PopupItem::kCurrent;
    }
    m_nCurrent = nIndex;
    SendPrompt(nIndex >= 0 ? GetItem(nIndex).nID : 0);
}

void CPopupList::TrackLeave()
{
    // A leave request serves once. The flag avoids asking again on each move, and OnMouseLeave
    // clears it so that the next entry asks anew.
    if (m_bTracking)
        return;
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
}

BOOL CPopupList::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_NCLBUTTONDOWN:
        // Any key, or a press on a non-client area, closes the list without running an item. TRUE
        // keeps the message from going further.
        PostMessage(WM_CLOSE);
        return TRUE;
    case WM_LBUTTONDOWN:
        // With no current item this does nothing, so a press outside the items simply closes the
        // list.
        ExecuteItem();
        PostMessage(WM_CLOSE);
        return TRUE;
    case WM_LBUTTONUP: {
        // The point is in the client coordinates of the message's window,
        // which is the popup itself while it holds the capture.
        POINT pt{static_cast<SHORT>(LOWORD(pMsg->lParam)), static_cast<SHORT>(HIWORD(pMsg->lParam))};
        if (pMsg->hwnd != m_hWnd)
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
        CRect rc;
        GetClientRect(&rc);
        // A release over the list runs the current item, which allows press, drag and release in
        // one stroke. A release elsewhere leaves the list open.
        if (rc.PtInRect(pt)) {
            ExecuteItem();
            PostMessage(WM_CLOSE);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPopupList::OnEraseBkgnd(CDC*)
{
    // The paint fills every pixel.
    return TRUE;
}

LRESULT CPopupList::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // Both forms carry the window rectangle first.
    auto* rc = reinterpret_cast<RECT*>(lParam);
    // Takes the frame off again that CreatePopup added: a window 156 wide gets a client area of
    // 152, which is m_nTotalWidth.
    if (rc != nullptr)
        ::InflateRect(rc, -kFrame, -kFrame);
    return 0;
}

void CPopupList::OnNcPaint()
{
    const HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        // A window device context has its origin at the window's corner, so only the size is taken
        // from the screen rectangle.
        CRect rc(0, 0, rcWindow.Width(), rcWindow.Height());
        dc.Draw3dRect(&rc, kOuterLight, RGB(0, 0, 0));
        rc.DeflateRect(1, 1);
        dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        // A context from GetWindowDC must be released, not deleted, so it is detached before dc
        // goes out of scope.
        dc.Detach();
    }
    ::ReleaseDC(m_hWnd, hdc);
}

void CPopupList::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rcClient;
        GetClientRect(&rcClient);
        dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
        int top = 0;
        for (const auto& pItem : m_items) {
            const CRect rc(0, top, rcClient.right, top + pItem->nHeight);
            DrawItem(&dc, rc, pItem->nID, pItem->nState);
            top += pItem->nHeight;
        }
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CPopupList::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const int nHit = HitTest(point.x, point.y);
    // Moves within one item change nothing and cause no repaint.
    if (nHit == m_nCurrent)
        return;
    SetCurrentItem(nHit);
    // Paints the new highlight at once, so it keeps up with the pointer.
    UpdateWindow();
}

LRESULT CPopupList::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_nCurrent >= 0) {
        m_items[static_cast<size_t>(m_nCurrent)]->nState &= ~PopupItem::kCurrent;
        InvalidateItem(m_nCurrent);
    }
    m_nCurrent = -1;
    SendPrompt(0);
    // The leave request is used up, so TrackLeave must be able to make a new one.
    m_bTracking = false;
    return 0;
}

void CPopupList::OnClose()
{
    // Sent while the object still exists, so the owner can compare the pointer and forget it
    // before the window goes.
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(ClosePopupMessage(), 0, reinterpret_cast<LPARAM>(this));
    // Deletes this object (PostNcDestroy).
    DestroyWindow();
}
