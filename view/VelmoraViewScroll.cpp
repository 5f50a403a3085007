// The view's own scrolling: bar positions and the view context's origin
// move together (a bar moved by d pixels moves the origin by -d); past
// either end of a bar the range grows (free scrolling). The bars are the
// frame's scroll-bar controls, never the view's own.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Paint.h"
#include "view/MapViewServices.h"

namespace {

// The in-place editor's rectangle stays within the range GDI draws in.
constexpr int kEditorLimit = 30000;

int64_t ClampScroll(int64_t v)
{
    return std::clamp<int64_t>(v, -CVelmoraView::kMaxScrollPixels, CVelmoraView::kMaxScrollPixels);
}

// A scroll-space coordinate from a double: truncated, NaN as 0, held
// within the scroll limit.
int ToScrollInt(double v)
{
    return static_cast<int>(ClampScroll(platform::DoubleToInt64(v)));
}

// The largest position the bar accepts: the control's own rule.
int64_t BarLimit(const SCROLLINFO& si)
{
    const int64_t nLimit =
        static_cast<int64_t>(si.nMax) - std::max<int64_t>(static_cast<int64_t>(si.nPage) - 1, 0);
    return std::max<int64_t>(nLimit, si.nMin);
}

void RedrawNow(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

void CVelmoraView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (pDC != nullptr && m_nMapMode > 0)
        pDC->SetMapMode(m_nMapMode);
}

CScrollBar* CVelmoraView::GetFrameBar(int nBar) const
{
    if (m_pScrollFrame == nullptr || m_pScrollFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    CScrollBar* pBar = m_pScrollFrame->GetScrollBarCtrl(nBar);
    return pBar != nullptr && pBar->IsWindow() ? pBar : nullptr;
}

CScrollBar* CVelmoraView::GetActiveBar(int nBar) const
{
    CScrollBar* pBar = GetFrameBar(nBar);
    return pBar != nullptr && pBar->IsWindowEnabled() ? pBar : nullptr;
}

BOOL CVelmoraView::HasScrollBarCtrl(CPoint) const
{
    return m_pScrollFrame != nullptr && m_pScrollFrame->GetSafeHwnd() != nullptr
        && m_pScrollFrame->GetScrollBarCtrl(SB_HORZ) != nullptr;
}

BOOL CVelmoraView::IsInPlaceFrameParent() const
{
    // The in-place frame belongs to the embedding server, linked in when it
    // exists; the view knows it only by its class's name.
    const CFrameWnd* pFrame = GetSafeHwnd() != nullptr ? GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return FALSE;
    for (const CRuntimeClass* pClass = pFrame->GetRuntimeClass(); pClass != nullptr;
         pClass = pClass->m_pBaseClass) {
        if (std::strcmp(pClass->m_lpszClassName, "CInPlaceFrame") == 0
            || std::strcmp(pClass->m_lpszClassName, "COleIPFrameWnd") == 0)
            return TRUE;
    }
    return FALSE;
}

void CVelmoraView::UpdateScrollSteps()
{
    CRect rc;
    GetClientRect(&rc);
    // The client rectangle grown by one pixel on every side.
    const int w = rc.Width() + 2;
    const int h = rc.Height() + 2;
    m_pageDev = CSize(w * 9 / 10, h * 9 / 10);
    m_lineDev = CSize(w / 10, h / 10);
}

void CVelmoraView::SetScrollSizes(int nMapMode, const CSize& sizeTotal)
{
    const int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = CSize(static_cast<int>(std::clamp<int64_t>(sizeTotal.cx, 0, kMaxScrollPixels)),
                       static_cast<int>(std::clamp<int64_t>(sizeTotal.cy, 0, kMaxScrollPixels)));
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateScrollSteps();
    UpdateBars();
    // A range shorter than its page leaves the bar below 0 whatever it is
    // told: the origin starts where the bar really is, else every scroll
    // after would draw the map that far from where the bar says it is.
    int pos[2] = {0, 0};
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        if (CScrollBar* pBar = GetFrameBar(nBar)) {
            pBar->SetScrollPos(0, TRUE);
            pos[nBar] = pBar->GetScrollPos();
        }
    }
    *m_pContext->GetOrigin() =
        CDPoint(-static_cast<double>(pos[SB_HORZ]), -static_cast<double>(pos[SB_VERT]));
    m_ptScrollPos = *m_pContext->GetOrigin();
    if (nOldMapMode != nMapMode)
        Invalidate(TRUE);
}

void CVelmoraView::UpdateBars()
{
    if (IsInPlaceFrameParent()) {
        m_bInPlace = 1;
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    const double dScale = m_pContext->GetDrawingScale();
    // A damaged drawing scale counts as 1, as everywhere the view divides by it.
    const double ds = std::isfinite(dScale) && dScale > 0.0 ? dScale : 1.0;
    const CDPoint po = m_pContext->GetPageOffset();
    const CDPoint margin = *m_pContext->GetScrollOffset();
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
        CScrollBar* pBar = GetFrameBar(nBar);
        if (pBar == nullptr)
            continue;
        const bool bHorz = nBar == SB_HORZ;
        int64_t nMin = 0;
        int64_t nMax = bHorz ? m_totalLog.cx : m_totalLog.cy;
        if (m_pPageGroup != nullptr) {
            const double f = m_pContext->GetZoom()
                * (bHorz ? m_pContext->GetPixelsPerUnitX() : m_pContext->GetPixelsPerUnitY());
            const double dMargin = bHorz ? margin.x : margin.y;
            const double dOffset = bHorz ? po.x : po.y;
            const double dPage = bHorz ? m_pContext->GetPageWidth() : m_pContext->GetPageHeight();
            const CDPoint* pMin = m_pPageGroup->GetBoundsMin();
            const CDPoint* pMax = m_pPageGroup->GetBoundsMax();
            const double lo = ((bHorz ? pMin->x : pMin->y) - dOffset) * f / ds + dMargin;
            const double hi = ((bHorz ? pMax->x : pMax->y) - dOffset) * f / ds + dMargin;
            const double full = (std::isfinite(dPage) && dPage > 0.0 ? dPage : 0.0) * f + 2.0 * dMargin;
            // Down to the pixel the map's edge falls in, so that the bar
            // can bring all of it into view.
            nMin = lo > 0.0 ? 0 : ToScrollInt(std::floor(lo));
            nMax = hi >= full ? ToScrollInt(hi) : ToScrollInt(full);
        }
        nMax = std::clamp<int64_t>(nMax, nMin, nMin + std::numeric_limits<int>::max());
        SCROLLINFO si{};
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = static_cast<int>(nMin);
        si.nMax = static_cast<int>(nMax);
        si.nPage = static_cast<UINT>(std::max(bHorz ? rcClient.Width() : rcClient.Height(), 0));
        pBar->SetScrollInfo(&si, TRUE);
    }
}

BOOL CVelmoraView::AdjustScrollPosition(CSize& sizeScroll)
{
    CScrollBar* bars[2] = {GetFrameBar(SB_HORZ), GetFrameBar(SB_VERT)};
    SCROLLINFO si[2]{};
    const int64_t deltas[2] = {sizeScroll.cx, sizeScroll.cy};
    int64_t cur[2] = {0, 0};
    int64_t pos[2] = {0, 0};
    int64_t lims[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (bars[i] == nullptr)
            continue;  // a bar the frame does not supply does not scroll
        if (!bars[i]->GetScrollInfo(&si[i], SIF_ALL))
            return FALSE;
        cur[i] = si[i].nPos;
        lims[i] = BarLimit(si[i]);
        pos[i] = ClampScroll(cur[i] + deltas[i]);
        if (!m_bExtendScroll)
            pos[i] = std::clamp<int64_t>(pos[i], si[i].nMin, lims[i]);
    }

    // Free scrolling: a position past either end extends the range and the
    // extent, which stay within the scroll limit however long it goes on.
    int64_t extents[2] = {m_totalLog.cx, m_totalLog.cy};
    bool bExtended = false;
    for (int i = 0; i < 2; ++i) {
        if (bars[i] == nullptr || pos[i] == cur[i])
            continue;
        const int64_t nRoom = std::max<int64_t>(kMaxScrollPixels - extents[i], 0);
        const int64_t nSpan = static_cast<int64_t>(si[i].nMax) - si[i].nMin;
        const int64_t nSpanRoom = std::max<int64_t>(std::numeric_limits<int>::max() - nSpan, 0);
        if (pos[i] < si[i].nMin) {
            const int64_t nGrow = std::min({si[i].nMin - pos[i], nRoom, nSpanRoom});
            pos[i] = si[i].nMin - nGrow;
            if (nGrow > 0) {
                extents[i] += nGrow;
                si[i].nMin = static_cast<int>(pos[i]);
                bExtended = true;
            }
        } else if (pos[i] > lims[i]) {
            const int64_t nGrow = std::min(
                {pos[i] - lims[i], nRoom, nSpanRoom, std::max<int64_t>(kMaxScrollPixels - si[i].nMax, 0)});
            pos[i] = lims[i] + nGrow;
            if (nGrow > 0) {
                extents[i] += nGrow;
                si[i].nMax = static_cast<int>(si[i].nMax + nGrow);
                bExtended = true;
            }
        }
    }
    if (pos[0] == cur[0] && pos[1] == cur[1])
        return FALSE;

    if (bExtended) {
        m_nMapMode = MM_TEXT;
        m_totalLog = CSize(static_cast<int>(extents[0]), static_cast<int>(extents[1]));
        if (GetSafeHwnd() != nullptr) {
            UpdateScrollSteps();
            CRect rc;
            GetClientRect(&rc);
            const int pages[2] = {rc.Width(), rc.Height()};
            for (int i = 0; i < 2; ++i) {
                if (bars[i] == nullptr)
                    continue;
                SCROLLINFO set{};
                set.fMask = SIF_RANGE | SIF_PAGE;
                set.nMin = si[i].nMin;
                set.nMax = si[i].nMax;
                set.nPage = static_cast<UINT>(std::max(pages[i], 0));
                bars[i]->SetScrollInfo(&set, FALSE);
            }
        }
    }
    sizeScroll = CSize(static_cast<int>(pos[0]), static_cast<int>(pos[1]));
    return TRUE;
}

BOOL CVelmoraView::ScrollBy(CSize sizeScroll)
{
    if (GetActiveBar(SB_HORZ) == nullptr)
        sizeScroll.cx = 0;
    if (GetActiveBar(SB_VERT) == nullptr)
        sizeScroll.cy = 0;
    CScrollBar* bars[2] = {GetFrameBar(SB_HORZ), GetFrameBar(SB_VERT)};
    const int old[2] = {bars[0] != nullptr ? bars[0]->GetScrollPos() : 0,
                        bars[1] != nullptr ? bars[1]->GetScrollPos() : 0};
    CSize pos = sizeScroll;
    if (!AdjustScrollPosition(pos))
        return FALSE;
    const int wanted[2] = {pos.cx, pos.cy};
    int moved[2] = {0, 0};
    CDPoint* pOrigin = m_pContext->GetOrigin();
    for (int i = 0; i < 2; ++i) {
        if (bars[i] == nullptr || wanted[i] == old[i])
            continue;
        bars[i]->SetScrollPos(wanted[i], TRUE);
        // The origin follows where the bar really is, so the drawing and
        // the bar never part even if the control clamped the position.
        const int nNew = bars[i]->GetScrollPos();
        moved[i] = old[i] - nNew;
        double& dOrigin = i == 0 ? pOrigin->x : pOrigin->y;
        (i == 0 ? m_ptScrollPos.x : m_ptScrollPos.y) = dOrigin;
        dOrigin += moved[i];
    }
    if (m_pTextEditShape != nullptr)
        MoveEditorBy(moved[0], moved[1], TRUE);
    return TRUE;
}

BOOL CVelmoraView::ScrollToPosition(int x, int y, BOOL bMoveEditor)
{
    CScrollBar* bars[2] = {GetFrameBar(SB_HORZ), GetFrameBar(SB_VERT)};
    const int old[2] = {bars[0] != nullptr ? bars[0]->GetScrollPos() : 0,
                        bars[1] != nullptr ? bars[1]->GetScrollPos() : 0};
    const int64_t req[2] = {x, y};
    int64_t deltas[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (GetActiveBar(i) != nullptr)
            deltas[i] = ClampScroll(req[i] - old[i]);
    }
    CSize pos(static_cast<int>(deltas[0]), static_cast<int>(deltas[1]));
    if (!AdjustScrollPosition(pos))
        return FALSE;
    const int wanted[2] = {pos.cx, pos.cy};
    int moved[2] = {0, 0};
    CDPoint* pOrigin = m_pContext->GetOrigin();
    const CMapViewFrame* pFrame = dynamic_cast<const CMapViewFrame*>(m_pScrollFrame);
    for (int i = 0; i < 2; ++i) {
        if (bars[i] == nullptr || wanted[i] == old[i])
            continue;
        bars[i]->SetScrollPos(wanted[i], TRUE);
        const int nNew = bars[i]->GetScrollPos();
        moved[i] = old[i] - nNew;
        double& dOrigin = i == 0 ? pOrigin->x : pOrigin->y;
        dOrigin += moved[i];
        (i == 0 ? m_ptScrollPos.x : m_ptScrollPos.y) = dOrigin;
        if (pFrame != nullptr) {
            auto* pMutable = const_cast<CMapViewFrame*>(pFrame);
            RedrawNow(i == 0 ? pMutable->GetHorzRuler() : pMutable->GetVertRuler());
        }
    }
    // The editor moves with the map, by what the bars really moved; an
    // editor waiting to be rebuilt after the next paint stays where it is.
    if (bMoveEditor && m_pTextEditShape != nullptr && m_pTextEdit != nullptr
        && (m_pTextEdit->GetEditFlags() & CTextEditCtrl::kRebuildAfterPaint) == 0)
        MoveEditorBy(moved[0], moved[1], FALSE);
    return TRUE;
}

void CVelmoraView::MoveEditorBy(int dx, int dy, BOOL bClamp)
{
    CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr;
    if (pEditor == nullptr || pEditor->GetSafeHwnd() == nullptr || (dx == 0 && dy == 0))
        return;
    CRect rc;
    pEditor->GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.OffsetRect(dx, dy);
    if (bClamp) {
        rc.left = std::clamp<int>(rc.left, -kEditorLimit, kEditorLimit);
        rc.top = std::clamp<int>(rc.top, -kEditorLimit, kEditorLimit);
        rc.right = std::clamp<int>(rc.right, -kEditorLimit, kEditorLimit);
        rc.bottom = std::clamp<int>(rc.bottom, -kEditorLimit, kEditorLimit);
    }
    pEditor->MoveWindow(&rc, TRUE);
    m_pTextEdit->m_nTextTop += dy;
    m_pTextEdit->m_nTextBottom += dy;
}

void CVelmoraView::ReshowEditor()
{
    CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr;
    if (m_pTextEditShape == nullptr || pEditor == nullptr || pEditor->GetSafeHwnd() == nullptr)
        return;
    pEditor->ShowWindow(SW_SHOW);
    // Hiding the editor handed the keyboard to the view; the edit goes on,
    // so the keys go back to it (else Enter would act on the map).
    if (::GetFocus() == GetSafeHwnd())
        pEditor->SetFocus();
    long nStart = 0;
    long nEnd = 0;
    m_pTextEdit->GetSel(nStart, nEnd);
    m_pTextEdit->SetSel(nStart, nEnd);
}

BOOL CVelmoraView::DoScroll(UINT nScrollCode, int nPos)
{
    const UINT codes[2] = {nScrollCode & 0xFFu, (nScrollCode >> 8) & 0xFFu};
    int64_t deltas[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        CScrollBar* pBar = GetFrameBar(i);
        SCROLLINFO si{};
        if (pBar == nullptr || codes[i] > SB_ENDSCROLL || !pBar->GetScrollInfo(&si, SIF_ALL))
            continue;
        const int64_t p = si.nPos;
        const int64_t nMin = si.nMin;
        const int64_t nLimit = BarLimit(si);
        const int64_t nLine = i == 0 ? m_lineDev.cx : m_lineDev.cy;
        const int64_t nPage = i == 0 ? m_pageDev.cx : m_pageDev.cy;
        int64_t n = p;
        switch (codes[i]) {
        case SB_LINEUP:
        case SB_PAGEUP: {
            const int64_t s = codes[i] == SB_LINEUP ? nLine : nPage;
            // At or below the minimum it keeps going: free scrolling turns
            // that into a larger range.
            n = p - s < nMin && p > nMin ? nMin : p - s;
            break;
        }
        case SB_LINEDOWN:
        case SB_PAGEDOWN: {
            const int64_t s = codes[i] == SB_LINEDOWN ? nLine : nPage;
            n = p + s > nLimit && p < nLimit ? nLimit : p + s;
            break;
        }
        case SB_THUMBTRACK:
            n = nPos;
            break;
        case SB_TOP:
            n = nMin;
            break;
        case SB_BOTTOM:
            n = si.nMax;
            break;
        default:  // thumb position, end of scrolling
            break;
        }
        deltas[i] = ClampScroll(n - p);
    }
    const BOOL bResult = ScrollBy(CSize(static_cast<int>(deltas[0]), static_cast<int>(deltas[1])));
    if (codes[0] == SB_ENDSCROLL || codes[1] == SB_ENDSCROLL) {
        ReshowEditor();
        UpdateScrollBars();
    } else {
        RedrawRulers();
        UpdateFromBuffer(FALSE, nullptr);
    }
    return bResult;
}

BOOL CVelmoraView::PanScroll(int dx, int dy)
{
    m_bExtendScroll = 0;
    const BOOL bResult = ScrollBy(CSize(dx, dy));
    if (bResult) {
        // A tick every 10 ms: the picture and the window move and only the
        // strips uncovered are composed, rather than the whole window
        // painted again.
        RedrawRulers();
        UpdateFromBuffer(FALSE, nullptr, TRUE);
    }
    m_bExtendScroll = 1;
    return bResult;
}

void CVelmoraView::OnPanEnded()
{
    // The middle press hid the text editor; it shows again where the map
    // took it, as at the end of a bar's scroll.
    ReshowEditor();
    UpdateScrollBars();
}

void CVelmoraView::RedrawRulers()
{
    auto* pFrame = dynamic_cast<CMapViewFrame*>(m_pScrollFrame);
    if (pFrame == nullptr)
        return;
    RedrawNow(pFrame->GetHorzRuler());
    RedrawNow(pFrame->GetVertRuler());
}

namespace {

// What the bar messages share: the frame's bar of the direction (nBar)
// scrolls the view by the code of the message.
void HandleBarMessage(CVelmoraView* pView, int nBar, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A control's own object has already been offered the message (the
    // class library reflects a control's request before the map sees it).
    if (pView->m_bIgnoreScrollMsg) {
        pView->m_bIgnoreScrollMsg = 0;
        return;
    }
    CScrollBar* pFrameBar = pView->m_pScrollFrame != nullptr
            && pView->m_pScrollFrame->GetSafeHwnd() != nullptr
        ? pView->m_pScrollFrame->GetScrollBarCtrl(nBar)
        : nullptr;
    if (pScrollBar == nullptr || pFrameBar == nullptr
        || pScrollBar->GetSafeHwnd() != pFrameBar->GetSafeHwnd())
        return;
    int nTrack = static_cast<int>(nPos);
    if (nSBCode == SB_THUMBTRACK) {
        // The message carries 16 bits of position; the bar knows all 32.
        SCROLLINFO si{};
        if (pFrameBar->GetScrollInfo(&si, SIF_TRACKPOS))
            nTrack = si.nTrackPos;
    }
    const UINT nCode = nSBCode & 0xFFu;
    pView->DoScroll(nBar == SB_VERT ? (nCode << 8) | 0xFFu : 0xFF00u | nCode, nTrack);
}

}  // namespace

void CVelmoraView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleBarMessage(this, SB_HORZ, nSBCode, nPos, pScrollBar);
}

void CVelmoraView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HandleBarMessage(this, SB_VERT, nSBCode, nPos, pScrollBar);
}
