// Small operations the editing code, the selection and the view commands
// share: the scroll position that brings a point into view, the centre of a
// set of objects, and the flag that says points are picked inside selected
// objects.
#include <cmath>
#include <cstdint>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/VelmoraView.h"

namespace {

// The margin kept between a rectangle brought into view and the edge.
constexpr int64_t kScrollMargin = 4;

// One axis: 0 when v lies within the client's nSize pixels; else where the
// scroll brings the rectangle [nNear, nFar] (when given and narrower than
// the client) the margin inside the edge it is beyond, or the point to the
// middle. 64 bits: the coordinates may lie anywhere in the int range.
int64_t ScrollAxis(int64_t v, int64_t nSize, bool bRect, int64_t nNear, int64_t nFar)
{
    const bool bFits = bRect && nFar - nNear < nSize;
    if (v < 0)
        return bFits ? nNear - kScrollMargin : v - nSize / 2;
    if (v <= nSize)
        return 0;
    return bFits ? nFar - nSize + kScrollMargin : v - nSize / 2;
}

}  // namespace

BOOL CVelmoraView::ScrollPointIntoView(CSize& position, const CRect* pRect) const
{
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const bool bRect = pRect != nullptr;
    const int64_t x =
        ScrollAxis(position.cx, rcClient.Width(), bRect, bRect ? pRect->left : 0, bRect ? pRect->right : 0);
    const int64_t y =
        ScrollAxis(position.cy, rcClient.Height(), bRect, bRect ? pRect->top : 0, bRect ? pRect->bottom : 0);
    const CDPoint& origin = *m_pContext->GetOrigin();
    position.cx = ClampScrollPixels(static_cast<double>(x) - origin.x);
    position.cy = ClampScrollPixels(static_cast<double>(y) - origin.y);
    return x != 0 || y != 0 ? TRUE : FALSE;
}

BOOL CVelmoraView::GetShapesCenter(const std::vector<CPaint*>& list, CDPoint& result) const
{
    CDPoint sum;
    int nCounted = 0;
    for (CPaint* pShape : list) {
        if (pShape == nullptr || pShape->CheckLayer(CViewContext::kLayerHiddenOrLocked)
            || pShape->GetType() == SHAPE_GUIDE)
            continue;
        CDPoint ptMin;
        CDPoint ptMax;
        if (pShape->GetExtents(ptMin, ptMax) == 0) {
            ptMin = *pShape->GetBoundsMin();
            ptMax = *pShape->GetBoundsMax();
        }
        const CDPoint centre((ptMin.x + ptMax.x) / 2.0, (ptMin.y + ptMax.y) / 2.0);
        // A damaged object's extents make no centre.
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            continue;
        sum.x += centre.x;
        sum.y += centre.y;
        ++nCounted;
    }
    if (nCounted == 0)
        return FALSE;
    const CDPoint mean(sum.x / nCounted, sum.y / nCounted);
    // Centres near the limits of a double may add up past them.
    if (!std::isfinite(mean.x) || !std::isfinite(mean.y))
        return FALSE;
    result = mean;
    return TRUE;
}

void CVelmoraView::UpdatePointSelectionFlag()
{
    m_bPointSelection = 0;
    for (const auto& pItem : m_selection) {
        if (pItem->m_nPointKind != pointNone) {
            m_bPointSelection = 1;
            return;
        }
    }
    // Nothing picked any more: a large selection draws its marks in the
    // large-selection style again.
    if (static_cast<int>(m_selection.size()) > kMaxHandleSelection) {
        const int nTool = m_pContext->GetMode();
        for (const auto& pItem : m_selection)
            MarkForRepaint(pItem->m_pSubShape, nTool);
    }
}
