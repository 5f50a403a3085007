// The map view's partial repaints outside WM_PAINT: the area an operation
// changed (composed again in the picture and copied), the changed area
// copied from the picture as it is, and the window after a scroll (window
// and picture moved alike, only the uncovered strip composed).
#include "view/VelmoraView.h"

#include <algorithm>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Scroll.h"
#include "view/VelmoraViewDrawInternal.h"

using viewdraw::ClampPixels;

namespace {

// A copy goes this far around the changed area (the handle glyphs reach
// 8 pixels beyond their points); a recomposition one pixel further.
constexpr int kCopyMargin = 8;
constexpr int kComposeMargin = 9;
// An empty strip still asks the shapes for a sliver of the page.
constexpr double kEmptyStripGrowth = 1.0;

// The window's DC for one repaint, given back however the repaint ends.
class CWindowDCHold {
public:
    explicit CWindowDCHold(CWnd* pWnd)
        : m_pWnd(pWnd)
        , m_pDC(pWnd->GetDC())
    {
    }
    ~CWindowDCHold()
    {
        if (m_pDC != nullptr)
            m_pWnd->ReleaseDC(m_pDC);
    }
    CWindowDCHold(const CWindowDCHold&) = delete;
    CWindowDCHold& operator=(const CWindowDCHold&) = delete;

    CDC* GetDC() const { return m_pDC; }

private:
    CWnd* m_pWnd;
    CDC* m_pDC;
};

}  // namespace

void CVelmoraView::UpdateFromBuffer(BOOL bCopyChanged, CDrawDevice* pScreen, BOOL bStrips)
{
    if (!m_pContext || GetSafeHwnd() == nullptr || m_dcMem.GetSafeHdc() == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (bCopyChanged) {
        const CDRect& rcChanged = m_pContext->GetInvalidRect();
        if (pScreen == nullptr || pScreen->GetDC() == nullptr || rcChanged.IsEmpty())
            return;
        OnPrepareDC(&m_dcMem);
        CRect rc = m_pContext->PageToDeviceRect(rcChanged);
        rc.NormalizeRect();
        rc.InflateRect(kCopyMargin, kCopyMargin);
        rc &= rcClient;
        m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rc));
        if (rc.IsRectEmpty())
            return;
        CDrawDevice memory(&m_dcMem);
        pScreen->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &memory, rc.left, rc.top, SRCCOPY);
        return;
    }

    // Scrolling: the window and the picture move by the same whole pixels.
    // A repaint that comes while another one draws waits: the picture keeps
    // its old position, and the next scroll or paint catches up.
    if (IsPaintBlocked())
        return;
    const CDPoint& origin = *m_pContext->GetOrigin();
    const int dx = ClampPixels(origin.x - m_ptScrollPos.x);
    const int dy = ClampPixels(origin.y - m_ptScrollPos.y);
    if (dx == 0 && dy == 0)
        return;
    CWindowDCHold window(this);
    CDC* pWindowDC = window.GetDC();
    if (pWindowDC == nullptr)
        return;
    OnPrepareDC(pWindowDC);
    CRect rcExposed(0, 0, 0, 0);
    ::ScrollDC(pWindowDC->GetSafeHdc(), dx, dy, nullptr, nullptr, nullptr, &rcExposed);
    rcExposed.InflateRect(kCopyMargin, kCopyMargin);
    m_dcMem.SelectClipRgn(nullptr);
    ::ScrollDC(m_dcMem.GetSafeHdc(), dx, dy, nullptr, nullptr, nullptr, nullptr);
    m_rcScrollExposed = rcExposed;

    // A scroll along both axes uncovers an L whose bounding box is the
    // whole window: with bStrips its two strips are composed each on its
    // own.
    std::vector<CRect> strips;
    if (bStrips && dx != 0 && dy != 0) {
        const CRect rcRows = dy > 0
            ? CRect(rcClient.left, rcClient.top, rcClient.right, rcClient.top + dy)
            : CRect(rcClient.left, rcClient.bottom + dy, rcClient.right, rcClient.bottom);
        const CRect rcColumns = dx > 0
            ? CRect(rcClient.left, rcClient.top, rcClient.left + dx, rcClient.bottom)
            : CRect(rcClient.right + dx, rcClient.top, rcClient.right, rcClient.bottom);
        for (CRect rc : {rcRows, rcColumns}) {
            rc.InflateRect(kCopyMargin, kCopyMargin);
            rc &= rcExposed;
            if (!rc.IsRectEmpty())
                strips.push_back(rc);
        }
    } else {
        strips.push_back(rcExposed);
    }

    CDrawDevice memory(&m_dcMem);
    CDrawDevice screen(pWindowDC);
    for (const CRect& rcStrip : strips) {
        CRgn rgnStrip;
        rgnStrip.CreateRectRgnIndirect(&rcStrip);
        m_dcMem.SelectClipRgn(&rgnStrip);
        ComposeBackground(&memory, rcStrip, TRUE);
        CDRect rcPage = m_pContext->DeviceToPageRect(rcStrip);
        if (rcPage.IsEmpty()) {
            rcPage.left -= kEmptyStripGrowth;
            rcPage.top -= kEmptyStripGrowth;
            rcPage.right += kEmptyStripGrowth;
            rcPage.bottom += kEmptyStripGrowth;
        }
        m_pContext->SetInvalidRect(rcPage);
        m_pContext->SetDC(&m_dcMem);
        DrawPageContents();
        m_pContext->SetInvalidRect(CDRect());
        if (IsShowingPageBreaks())
            DrawPageBreaks(&memory);
        m_dcMem.SelectClipRgn(nullptr);
        screen.BitBlt(rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(), &memory, rcStrip.left,
                      rcStrip.top, SRCCOPY);
    }
    m_pContext->SetDC(pWindowDC);
    DrawSelection(&screen, FALSE);
    m_pContext->SetDC(nullptr);
    m_ptScrollPos = origin;
}

void CVelmoraView::RedrawPage()
{
    if (!m_pContext || GetSafeHwnd() == nullptr || m_dcMem.GetSafeHdc() == nullptr)
        return;
    CDRect rcUpdate = m_pContext->GetInvalidRect();
    if (rcUpdate.IsEmpty())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (IsPaintBlocked()) {
        // Called back while a paint draws: the window is painted again
        // whole once that paint is over.
        InvalidateRect(&rcClient, FALSE);
        return;
    }
    rcUpdate.UnionRect(rcUpdate, m_rcMarks);
    m_rcMarks = CDRect();
    const int nTool = m_pContext->GetMode();
    for (const auto& pItem : m_selection) {
        if (pItem->m_pSubShape != nullptr)
            pItem->m_pSubShape->InvalidateRect(rcUpdate, nTool);
    }

    CWindowDCHold window(this);
    CDC* pWindowDC = window.GetDC();
    if (pWindowDC == nullptr)
        return;
    CDrawDevice screen(pWindowDC);
    CDrawDevice memory(&m_dcMem);
    OnPrepareDC(pWindowDC);
    OnPrepareDC(&m_dcMem);
    m_pContext->SetDC(&m_dcMem);
    CRect area = rcClient;
    if (m_bRedrawAll) {
        m_bRedrawAll = 0;
    } else {
        m_pContext->SetDeviceRect(rcClient);
        area = m_pContext->PageToDeviceRect(rcUpdate);
        area.NormalizeRect();
        // Held within a margin of the window first: an object of absurd
        // size reaches the ends of the int range, where the margin would
        // overflow.
        area.left =
            std::clamp<LONG>(area.left, rcClient.left - kComposeMargin, rcClient.right + kComposeMargin);
        area.right =
            std::clamp<LONG>(area.right, rcClient.left - kComposeMargin, rcClient.right + kComposeMargin);
        area.top =
            std::clamp<LONG>(area.top, rcClient.top - kComposeMargin, rcClient.bottom + kComposeMargin);
        area.bottom =
            std::clamp<LONG>(area.bottom, rcClient.top - kComposeMargin, rcClient.bottom + kComposeMargin);
        area.InflateRect(kComposeMargin, kComposeMargin);
        area &= rcClient;
    }
    if (!area.IsRectEmpty()) {
        m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(area));
        // A glue frame on the window stays whole: off before, on after.
        InvertShownGlueFrame(&screen);
        DrawBuffered(&screen, &memory, &area, nullptr);
        InvertShownGlueFrame(&screen);
    }
    m_pContext->SetDC(nullptr);
    m_pContext->SetInvalidRect(CDRect());
}
