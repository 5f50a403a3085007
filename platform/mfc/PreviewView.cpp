// CPreviewView: pages, zoom, scrolling and the preview bar's commands.
#include "platform/mfc/PreviewView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MetaFileDC.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"
#include "platform/user/Scroll.h"
#include "platform/user/SystemValues.h"

namespace {

// Shows pages of another view as sheets on a desk: that view prints into metafiles, which are
// played back scaled to the window. SetPrintView comes first, since it obtains the print info and
// the printer DC that the geometry and drawing depend on. Zoom state, current page, pages shown
// and scroll offset are the shared state; the command and mouse handlers change them, mostly
// through SetCurrentPage, SetPages and SetZoomState, and the repaint that follows reads them.
// Scale turns them into a factor, PageRect turns that into rectangles, and drawing, hit testing
// and scrolling all use those same rectangles.
constexpr UINT kFilePrintCommand = 0xE107;  // File/Print, sent when the bar's Print ends the preview
constexpr int kDeskMargin = 8;              // the desk around the pages, in pixels
constexpr COLORREF kPaper = RGB(255, 255, 255);

}  // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
ON_WM_LBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

// The preview DC is the print info's, which deletes it.
CPreviewView::~CPreviewView()
{
    // The print info deletes this same handle in its own destructor, so the wrapper lets go of it
    // first.
    if (m_pPreviewDC)
        m_pPreviewDC->Detach();
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    if (pPrintView == nullptr)
        return FALSE;
    // Stored before anything can fail, so ClosePreview after a refusal still goes through the
    // printing view.
    m_pPrintView = pPrintView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    m_pPreviewInfo->m_bPreview = TRUE;
    // OnPreparePrinting shows its own message when it refuses.
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo.get()))
        return FALSE;
    // The DC comes from the dialog record inside the print info, so OnPreparePrinting must have
    // put one there by now.
    const HDC hdc = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (hdc == nullptr)
        return FALSE;
    m_pPreviewDC = std::make_unique<CDC>();
    m_pPreviewDC->Attach(hdc);
    m_pPreviewDC->m_bPrinting = TRUE;
    // Runs before the page count and range are read, so limits the view sets here still count.
    m_pPrintView->OnBeginPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
    // A request for 0 pages becomes 1, and one for 5 becomes m_nMaxPages, which starts at 2.
    m_nPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, 1u, m_nMaxPages);
    m_nCurrentPage = std::max(1u, m_pPreviewInfo->GetMinPage());
    m_nZoomState = ZOOM_OUT;
    m_ptScroll = CPoint(0, 0);
    Invalidate();
    return TRUE;
}

// Worked from the client size on each call, so nothing is cached. For a 5100 x 6600 sheet at 600
// dpi in a 1000 x 800 view, two pages fit at min(976 / 10200, 784 / 6600), about 0.096; real size
// is 96 / 600 = 0.16, and the middle step is their mean, about 0.128.
double CPreviewView::Scale() const
{
    if (!m_pPreviewDC)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    const int pw = std::max(1, m_pPreviewDC->GetDeviceCaps(PHYSICALWIDTH));
    const int ph = std::max(1, m_pPreviewDC->GetDeviceCaps(PHYSICALHEIGHT));
    const int nShown = m_nZoomState == ZOOM_OUT ? static_cast<int>(m_nPages) : 1;
    // There is a margin on both sides of each sheet, hence nShown + 1 across. A view smaller than
    // its margins gives 0 rather than a negative scale.
    const double fit = std::max(0.0,
                                std::min(double(rc.Width() - kDeskMargin * (nShown + 1)) / (pw * nShown),
                                         double(rc.Height() - 2 * kDeskMargin) / ph));
    // Zoomed in all the way: the page at its real size on the screen.
    const int dpi = std::max(1, m_pPreviewDC->GetDeviceCaps(LOGPIXELSX));
    // Where the fitted page is already larger than real size, the fit wins, so zooming in never
    // shrinks the page.
    const double actual = std::max(fit, 96.0 / dpi);
    switch (m_nZoomState) {
    case ZOOM_IN:
        return actual;
    case ZOOM_MIDDLE:
        return (fit + actual) / 2;
    default:
        return fit;
    }
}

// In view pixels, with the scroll offset taken off. With the two pages above, each is 488 wide and
// the group 984, so the first starts at x = 8 and the second at 8 + 488 + 8 = 504. When the group
// is wider than the view the margin replaces centring, so the left edge stays reachable at scroll
// 0.
CRect CPreviewView::PageRect(UINT nIndex) const
{
    if (!m_pPreviewDC)
        return CRect();
    const double scale = Scale();
    const int w = static_cast<int>(std::lround(m_pPreviewDC->GetDeviceCaps(PHYSICALWIDTH) * scale));
    const int h = static_cast<int>(std::lround(m_pPreviewDC->GetDeviceCaps(PHYSICALHEIGHT) * scale));
    CRect rc;
    GetClientRect(&rc);
    const int nShown = m_nZoomState == ZOOM_OUT ? static_cast<int>(m_nPages) : 1;
    const int total = nShown * w + (nShown - 1) * kDeskMargin;
    int x = std::max(kDeskMargin, (rc.Width() - total) / 2) + static_cast<int>(nIndex) * (w + kDeskMargin);
    int y = std::max(kDeskMargin, (rc.Height() - h) / 2);
    x -= m_ptScroll.x;
    y -= m_ptScroll.y;
    return CRect(x, y, x + w, y + h);
}

// nPage is an index among the pages now shown, not a page number. Unknown states and the present
// one are ignored.
void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point)
{
    if (nNewState > ZOOM_IN || nNewState == m_nZoomState)
        return;
    // The spot of the page under the point stays under it.
    const CRect rcOld = PageRect(nPage);
    // The point as a fraction of the old page, measured before any state changes because PageRect
    // depends on that state. An empty page counts as hit in its middle.
    const double fx = rcOld.Width() > 0 ? double(point.x - rcOld.left) / rcOld.Width() : 0.5;
    const double fy = rcOld.Height() > 0 ? double(point.y - rcOld.top) / rcOld.Height() : 0.5;
    // One page shows once zoomed, so the page that was hit becomes the current one and has index 0
    // from here on.
    m_nCurrentPage += nPage;
    m_nZoomState = nNewState;
    // Cleared before PageRect(0) below, which must give the unscrolled position for the sums to
    // hold.
    m_ptScroll = CPoint(0, 0);
    m_ptZoom = point;
    if (m_nZoomState != ZOOM_OUT) {
        // Only a page larger than the view scrolls; a smaller one stays
        // centred.
        const CRect rcNew = PageRect(0);
        CRect rc;
        GetClientRect(&rc);
        const int maxX = std::max(0, rcNew.Width() + 2 * kDeskMargin - rc.Width());
        const int maxY = std::max(0, rcNew.Height() + 2 * kDeskMargin - rc.Height());
        // Take a new page 1056 high with its top at 8 in an 800 high view, and a point at y = 400
        // halfway down the page. Vertically that is 8 + 528 - 400 = 136, inside the limit of 1056
        // + 16 - 800 = 272. The horizontal sum works the same way.
        m_ptScroll.x =
            std::clamp(static_cast<int>(std::lround(rcNew.left + fx * rcNew.Width())) - point.x, 0, maxX);
        m_ptScroll.y =
            std::clamp(static_cast<int>(std::lround(rcNew.top + fy * rcNew.Height())) - point.y, 0, maxY);
    }
    Invalidate();
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    const UINT nMin = m_pPreviewInfo ? m_pPreviewInfo->GetMinPage() : 1;
    const UINT nMax = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 1;
    // The upper bound is raised to the lower one when the range is reversed, because std::clamp
    // needs its bounds in order.
    m_nCurrentPage = std::clamp(nPage, nMin, std::max(nMin, nMax));
    if (bClearRatios)
        m_ptScroll = CPoint(0, 0);
    Invalidate();
}

void CPreviewView::SetPages(UINT nPages)
{
    m_nPages = std::clamp(nPages, 1u, m_nMaxPages);
    if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr) {
        CString text;
        // The button names what a press will do, so with one page showing it offers two.
        text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
        m_pToolBar->SetDlgItemText(AFX_ID_PREVIEW_NUMPAGE, text);
    }
    Invalidate();
}

// Returns the index plus one, counted from the first page shown. On a hit the point is rewritten
// relative to that page's corner; on a miss it is left alone.
UINT CPreviewView::FindPageRect(CPoint& point) const
{
    const UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < nShown; ++i) {
        const CRect rc = PageRect(i);
        if (rc.PtInRect(point)) {
            point.Offset(-rc.left, -rc.top);
            return i + 1;
        }
    }
    return 0;
}

void CPreviewView::ClosePreview()
{
    if (m_pPrintView == nullptr) {
        // Never took over from a view: the frame back as it was all the same.
        CView* pOrig = m_pOrigView != nullptr ? m_pOrigView : this;
        pOrig->OnEndPrintPreview(nullptr, m_pPreviewInfo.get(), CPoint(0, 0), this);
        return;
    }
    m_pPrintView->OnEndPrintPreview(m_pPreviewDC.get(), m_pPreviewInfo.get(), m_ptZoom, this);
}

// Each page is recorded against the printer's DC, with its metrics, and
// played scaled into the page's printable area on the desk.
void CPreviewView::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Covers the whole client area, as OnEraseBkgnd leaves the background to this function.
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPreviewDC || m_pPrintView == nullptr)
        return;
    CDC& dcPrint = *m_pPreviewDC;
    const double scale = Scale();
    const int horz = dcPrint.GetDeviceCaps(HORZRES);
    const int vert = dcPrint.GetDeviceCaps(VERTRES);
    const int dpiX = std::max(1, dcPrint.GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, dcPrint.GetDeviceCaps(LOGPIXELSY));
    const UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < nShown; ++i) {
        const UINT nPage = m_nCurrentPage + i;
        // With two pages showing and the last one current, the second place stays bare desk.
        if (nPage > m_pPreviewInfo->GetMaxPage())
            break;
        const CRect rcPage = PageRect(i);
        pDC->FillSolidRect(&rcPage, kPaper);
        m_pPreviewInfo->m_nCurPage = nPage;
        // Set again for each page, since the view's OnPrepareDC may clear it to say that there are
        // no more.
        m_pPreviewInfo->m_bContinuePrinting = TRUE;
        CMetaFileDC dcPage;
        // The metafile frame is in hundredths of a millimetre: 4800 pixels at 600 dpi are 8
        // inches, or 20320. The 64-bit product keeps large page sizes from overflowing.
        const CRect rcFrame(0, 0, static_cast<int>(int64_t(horz) * 2540 / dpiX),
                            static_cast<int>(int64_t(vert) * 2540 / dpiY));
        if (!dcPage.CreateEnhanced(&dcPrint, nullptr, &rcFrame, nullptr))
            continue;
        dcPage.m_bPrinting = TRUE;
        m_pPrintView->OnPrepareDC(&dcPage, m_pPreviewInfo.get());
        // The sheet is already painted, so it stays as blank paper, and later pages are not tried.
        if (!m_pPreviewInfo->m_bContinuePrinting) {
            ::DeleteEnhMetaFile(dcPage.CloseEnhanced());
            break;
        }
        // Starts in device pixels and is converted after OnPrepareDC, because the view may have
        // changed the mapping there.
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, horz, vert);
        dcPage.DPtoLP(&m_pPreviewInfo->m_rectDraw);
        m_pPrintView->OnPrint(&dcPage, m_pPreviewInfo.get());
        const HENHMETAFILE hemf = dcPage.CloseEnhanced();
        if (hemf == nullptr)
            continue;
        // Printing starts at the printable area, not at the paper's edge: an offset of 150 printer
        // pixels at scale 0.16 moves the drawing 24 pixels in.
        const int left =
            rcPage.left + static_cast<int>(std::lround(dcPrint.GetDeviceCaps(PHYSICALOFFSETX) * scale));
        const int top =
            rcPage.top + static_cast<int>(std::lround(dcPrint.GetDeviceCaps(PHYSICALOFFSETY) * scale));
        const CRect rcDraw(left, top, left + static_cast<int>(std::lround(horz * scale)),
                           top + static_cast<int>(std::lround(vert * scale)));
        // The clip keeps output that overruns the sheet off the desk; restoring the DC lifts it
        // before the next page.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&rcPage);
        ::PlayEnhMetaFile(pDC->GetSafeHdc(), hemf, &rcDraw);
        pDC->RestoreDC(nSaved);
        ::DeleteEnhMetaFile(hemf);
    }
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPreviewView::OnPreviewClose()
{
    ClosePreview();
}

void CPreviewView::OnNextPage()
{
    // Moves by one page even when two are showing, so 1 and 2 become 2 and 3.
    if (m_pPreviewInfo && m_nCurrentPage < m_pPreviewInfo->GetMaxPage())
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

// The print runs from the printing view, with the preview gone.
void CPreviewView::OnPreviewPrint()
{
    // Copied before closing, so that no member of this view is read once the preview has ended.
    CView* pPrintView = m_pPrintView;
    OnPreviewClose();
    if (pPrintView != nullptr)
        pPrintView->SendMessage(WM_COMMAND, kFilePrintCommand);
}

void CPreviewView::OnNumPageChange()
{
    SetPages(m_nPages == 1 ? 2 : 1);
}

void CPreviewView::OnZoomIn()
{
    CRect rc;
    GetClientRect(&rc);
    // The page index 0 means that the button zooms the first page shown, about the middle of the
    // view; a click can pick the second.
    if (m_nZoomState < ZOOM_IN)
        SetZoomState(m_nZoomState + 1, 0, rc.CenterPoint());
}

void CPreviewView::OnZoomOut()
{
    CRect rc;
    GetClientRect(&rc);
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1, 0, rc.CenterPoint());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // Two pages show only when zoomed out, so the choice has no effect in the other states.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages > 1);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Tests the last page on view: with 9 and 10 of 10 showing, 9 + 2 - 1 is not below 10 and the
    // button is greyed.
    pCmdUI->Enable(m_pPreviewInfo
                   && m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1) - 1
                       < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}

// A click zooms in one step at the point, and out again from the closest.
void CPreviewView::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // FindPageRect rewrites its argument, so it gets a copy; SetZoomState needs the point in view
    // coordinates.
    CPoint ptPage = point;
    const UINT nPage = FindPageRect(ptPage);
    if (nPage == 0)
        return;
    SetZoomState(m_nZoomState == ZOOM_IN ? UINT(ZOOM_OUT) : m_nZoomState + 1, nPage - 1, point);
}

void CPreviewView::OnMButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

// The wheel scrolls a zoomed page, and turns the pages when they fit.
BOOL CPreviewView::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (m_nZoomState == ZOOM_OUT) {
        if (zDelta < 0)
            OnNextPage();
        else if (zDelta > 0)
            OnPrevPage();
        return TRUE;
    }
    CRect rc;
    GetClientRect(&rc);
    const CRect rcPage = PageRect(0);
    const int maxY = std::max(0, rcPage.Height() + 2 * kDeskMargin - rc.Height());
    // One notch of 120 moves an eighth of the view's height, 100 pixels in an 800 high view.
    // Rolling forward gives a positive delta and so a smaller offset.
    const int y = std::clamp(m_ptScroll.y - zDelta * rc.Height() / (WHEEL_DELTA * 8), 0, maxY);
    // At either end the clamp leaves the offset as it was, and nothing is moved. Otherwise the
    // pixels on screen shift by the difference and only the uncovered strip needs painting.
    if (y != m_ptScroll.y) {
        ::ScrollWindow(m_hWnd, 0, m_ptScroll.y - y, nullptr, nullptr);
        m_ptScroll.y = y;
    }
    return TRUE;
}

void CPreviewView::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
}

void CPreviewView::OnVScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
}

void CPreviewView::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // The scale and centring follow the client size, so the whole view is stale, not just the
    // newly exposed part.
    Invalidate();
}

BOOL CPreviewView::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the erase as done; OnDraw fills the desk itself, which avoids a flash of background
    // first.
    return TRUE;
}
