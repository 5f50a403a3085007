// Where the page sits in the view's scroll space, how large that space is,
// how the bars follow it, and the zoom and place remembered per page.
// Scroll space: the page with a desk margin of the scroll offset on every
// side, grown for objects outside the page; every pixel value is held
// within ±kMaxScrollPixels so that an object far off the page cannot
// overflow an int.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/ScrollBar.h"

namespace {

// The values the placement formulas share, read once from the context.
struct PlacementScale {
    double W = 0.0;  // page width and height, page units (0 for a damaged side)
    double H = 0.0;
    double sx = 0.0;  // pixels per page unit at the zoom
    double sy = 0.0;
    double ds = 1.0;  // the drawing scale (the context never answers 0)
    CDPoint so;       // the scroll offset (the margin)
    CDPoint po;       // the page offset
};

PlacementScale ReadScale(CViewContext& context, double W, double H)
{
    PlacementScale s;
    s.W = W;
    s.H = H;
    s.sx = context.GetZoom() * context.GetPixelsPerUnitX();
    s.sy = context.GetZoom() * context.GetPixelsPerUnitY();
    s.ds = context.GetDrawingScale();
    s.so = *context.GetScrollOffset();
    s.po = context.GetPageOffset();
    return s;
}

}  // namespace

int CVelmoraView::ClampScrollPixels(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    const double dLimit = kMaxScrollPixels;
    return static_cast<int>(std::trunc(std::clamp(dValue, -dLimit, dLimit)));
}

CSize CVelmoraView::CalcScrollExtent() const
{
    const PlacementScale s = ReadScale(*m_pContext, GetPageWidth(), GetPageHeight());
    const double pw = ClampScrollPixels(s.W * s.sx);
    const double ph = ClampScrollPixels(s.H * s.sy);
    double cx = ClampScrollPixels(2.0 * s.so.x + pw);
    double cy = ClampScrollPixels(2.0 * s.so.y + ph);
    if (m_pPageGroup != nullptr) {
        const CDPoint ptMin = *m_pPageGroup->GetBoundsMin();
        const CDPoint ptMax = *m_pPageGroup->GetBoundsMax();
        // Each step uses the extent computed so far: right, bottom, left,
        // top.
        const double ax = (ptMax.x - s.po.x) * s.sx / s.ds;
        if (s.W * s.sx + s.so.x < ax)
            cx = ClampScrollPixels(cx + ax - s.W * s.sx - s.so.x);
        const double ay = (ptMax.y - s.po.y) * s.sy / s.ds;
        if (s.H * s.sy + s.so.y < ay)
            cy = ClampScrollPixels(cy + ay - s.H * s.sy - s.so.y);
        const double bx = (ptMin.x - s.po.x) * s.sx / s.ds;
        if (bx < -s.so.x)
            cx = ClampScrollPixels(cx - (bx + s.so.x));
        const double by = (ptMin.y - s.po.y) * s.sy / s.ds;
        if (by < -s.so.y)
            cy = ClampScrollPixels(cy - (by + s.so.y));
    }
    return CSize(static_cast<int>(cx), static_cast<int>(cy));
}

void CVelmoraView::PlacePage()
{
    CDPoint& so = *m_pContext->GetScrollOffset();
    if (m_bInPlace) {
        // The in-place frame shows the page at its edge and keeps its
        // extents.
        so = CDPoint(0.0, 0.0);
        return;
    }
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const int cw = rcClient.Width();
    const int ch = rcClient.Height();
    const PlacementScale s = ReadScale(*m_pContext, GetPageWidth(), GetPageHeight());
    const int pw = ClampScrollPixels(s.W * s.sx);
    const int ph = ClampScrollPixels(s.H * s.sy);
    // Centred in a window larger than the page, at its edge otherwise.
    so.x = pw < cw ? (cw - pw) / 2 : 0;
    so.y = ph < ch ? (ch - ph) / 2 : 0;

    const CDPoint& origin = *m_pContext->GetOrigin();
    const int x = ClampScrollPixels(-origin.x);
    const int y = ClampScrollPixels(-origin.y);
    SetScrollSizes(MM_TEXT, CalcScrollExtent());
    // The old place, clamped to the new ranges.
    m_bExtendScroll = 0;
    ScrollToPosition(x, y, TRUE);
    m_bExtendScroll = 1;
}

void CVelmoraView::UpdateScrollSizes()
{
    const CSize ext = CalcScrollExtent();
    if (ext.cx != m_totalLog.cx || ext.cy != m_totalLog.cy)
        SetScrollSizes(MM_TEXT, ext);
}

void CVelmoraView::UpdateScrollBars()
{
    if (m_pPageGroup == nullptr)
        return;
    CScrollBar* pBars[2] = {GetFrameBar(SB_HORZ), GetFrameBar(SB_VERT)};
    if (pBars[0] == nullptr || pBars[1] == nullptr)
        return;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const PlacementScale s = ReadScale(*m_pContext, GetPageWidth(), GetPageHeight());
    const CDPoint ptMin = *m_pPageGroup->GetBoundsMin();
    const CDPoint ptMax = *m_pPageGroup->GetBoundsMax();

    for (int nBar = 0; nBar < 2; ++nBar) {
        const bool bHorz = nBar == 0;
        const double scale = bHorz ? s.sx : s.sy;
        const double side = bHorz ? s.W : s.H;
        const double so = bHorz ? s.so.x : s.so.y;
        const double po = bHorz ? s.po.x : s.po.y;
        const double vMin = bHorz ? ptMin.x : ptMin.y;
        const double vMax = bHorz ? ptMax.x : ptMax.y;
        const int nClient = bHorz ? rcClient.Width() : rcClient.Height();

        // The objects' near edge in scroll space, never beyond 0.
        double lo = (vMin - po) * scale / s.ds + so;
        if (!(lo <= 0.0))
            lo = 0.0;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        pBars[nBar]->GetScrollInfo(&si, SIF_ALL);
        // Down to the pixel the objects' edge falls in, as UpdateBars.
        const int nMin = si.nPos >= lo ? ClampScrollPixels(std::floor(lo)) : si.nPos;
        // The page with both margins, or the objects' far edge.
        const double hi = std::max(side * scale + 2.0 * so, (vMax - po) * scale / s.ds + so);
        // Unlike a range from the bar's old page alone, the page the bar is
        // given now counts too: the position must stay reachable with it.
        const int64_t nPage = std::max<int64_t>({static_cast<int64_t>(si.nPage), nClient, 1});
        const int64_t k = nPage - 1;
        const int nMax = hi - static_cast<double>(k) >= si.nPos
            ? ClampScrollPixels(hi)
            : ClampScrollPixels(static_cast<double>(si.nPos + k));
        if (nMin == si.nMin && nMax == si.nMax)
            continue;
        const int64_t nTotal = std::min<int64_t>(static_cast<int64_t>(nMax) - nMin, kMaxScrollPixels);
        if (bHorz) {
            m_totalLog.cx = static_cast<int>(nTotal);
            m_pageDev.cx = nClient * 9 / 10;
            m_lineDev.cx = nClient / 10;
        } else {
            m_totalLog.cy = static_cast<int>(nTotal);
            m_pageDev.cy = nClient * 9 / 10;
            m_lineDev.cy = nClient / 10;
        }
        si.fMask = SIF_ALL;
        si.nMin = nMin;
        si.nMax = nMax;
        si.nPage = static_cast<UINT>(std::max(nClient, 0));
        pBars[nBar]->SetScrollInfo(&si, TRUE);
    }
}

void CVelmoraView::SavePageState(CPageBase* pPage)
{
    CPageViewState* pState = FindPageState(pPage);
    if (pState == nullptr) {
        try {
            m_pageStates.push_back(std::make_unique<CPageViewState>());
        } catch (const std::bad_alloc&) {
            // No record: the page will be shown with fresh extents.
            return;
        }
        pState = m_pageStates.back().get();
        pState->pPage = pPage;
    }
    pState->dZoom = m_pContext->GetZoom();
    pState->dZoomPrev = m_dZoomPrev;
    pState->dZoomRequested = m_dZoom;
    pState->dZoomBase = m_dZoomBase;
    pState->dDrawingScale = m_pContext->GetDrawingScale();
    pState->scrollOffset = *m_pContext->GetScrollOffset();
    // A bar without a window or disabled keeps no position.
    auto position = [this](int nBar) {
        CScrollBar* pBar = GetFrameBar(nBar);
        return pBar != nullptr && pBar->IsWindowEnabled() ? pBar->GetScrollPos() : 0;
    };
    pState->nVertPos = position(SB_VERT);
    pState->nHorzPos = position(SB_HORZ);
}

CPageViewState* CVelmoraView::FindPageState(const CPageBase* pPage) const
{
    for (const auto& pState : m_pageStates)
        if (pState->pPage == pPage)
            return pState.get();
    return nullptr;
}

void CVelmoraView::RestorePageState()
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    CPageBase* pPage = pDrawing != nullptr ? pDrawing->GetPageAt(m_nCurPage) : nullptr;
    const CPageViewState* pState = pPage != nullptr ? FindPageState(pPage) : nullptr;
    if (pState == nullptr) {
        UpdateScrollSizes();
        return;
    }
    // A record taken at another drawing scale keeps only its positions.
    if (pState->dZoom != 0.0 && m_pContext->GetDrawingScale() == pState->dDrawingScale) {
        m_pContext->SetZoom(pState->dZoom);
        m_dZoomPrev = pState->dZoomPrev;
        m_dZoom = pState->dZoomRequested;
        m_dZoomBase = pState->dZoomBase;
        *m_pContext->GetScrollOffset() = pState->scrollOffset;
        m_pContext->UpdateScale();
        UpdateZoomCombo();
    }
    UpdateScrollSizes();
    m_bExtendScroll = 0;
    ScrollToPosition(pState->nHorzPos, pState->nVertPos, FALSE);
    m_bExtendScroll = 1;
}

void CVelmoraView::PrepareAllPages()
{
    CDrawing* pDrawing = CDrawing::FromBase(m_pContext->GetDrawing());
    CVelmoraDoc* pDoc = GetDocument();
    if (pDrawing == nullptr)
        return;
    const int nShown = m_nCurPage;
    for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
        CPage* pPage = pDrawing->GetPage(i);
        CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot == nullptr)
            continue;
        m_nCurPage = i;
        m_pContext->SetPage(pPage);
        m_pPageGroup = pRoot;
        // A page laid out before only takes the context; a new one is laid
        // out once, as for printing.
        if (pDoc != nullptr)
            pDoc->PreparePageForRendering(pPage, m_pContext.get());
        else
            pRoot->SetViewContext(m_pContext.get());

        std::vector<CPaint*> children;
        children.reserve(static_cast<size_t>(pRoot->GetMemberCount()));
        for (int n = 0; n < pRoot->GetMemberCount(); ++n)
            if (CPaint* pMember = pRoot->GetMember(n))
                children.push_back(pMember);
        CenterShapesOnPage(children);

        CPaint* pTheme = nullptr;
        for (CPaint* pChild : children)
            if (pChild->IsRole1())
                pTheme = pChild;
        if (pTheme != nullptr) {
            EnsureShapeVisible(pTheme);
            SavePageState(pPage);
        }
    }
    m_nCurPage = nShown;
    CPage* pPage = pDrawing->GetPage(nShown);
    m_pContext->SetPage(pPage);
    m_pPageGroup = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    InvalidateView();
}
