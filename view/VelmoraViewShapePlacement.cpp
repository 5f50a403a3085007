// Bringing objects onto the page and into view: centring a set of objects
// on the page (with undo records, connectors following their targets) and
// scrolling so that an object, or a branch with its sub-branches, is
// visible (the scroll position comes from ScrollPointIntoView,
// VelmoraViewEditOps.cpp).
#include "view/VelmoraView.h"

#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"

int CVelmoraView::CenterShapesOnPage(std::vector<CPaint*> list)
{
    // A line glued at both ends to objects of the list follows them.
    const CShapeSet shapes(list);
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == nullptr || !list[i]->IsGlueTargetIn(shapes))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));

    // The mean of the box centres of the objects that count.
    CDPoint sum;
    int nCounted = 0;
    for (CPaint* pShape : list) {
        if (pShape->CheckLayer(CViewContext::kLayerHiddenOrLocked) || pShape->GetType() == SHAPE_GUIDE)
            continue;
        CDPoint ptMin;
        CDPoint ptMax;
        if (pShape->GetExtents(ptMin, ptMax) == 0) {
            ptMin = *pShape->GetBoundsMin();
            ptMax = *pShape->GetBoundsMax();
        }
        sum.x += (ptMin.x + ptMax.x) / 2.0;
        sum.y += (ptMin.y + ptMax.y) / 2.0;
        ++nCounted;
    }
    if (nCounted == 0)
        return 0;
    const CDPoint center = m_pContext->GetPageCenter();
    const CDPoint offset(center.x - sum.x / nCounted, center.y - sum.y / nCounted);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || (offset.x == 0.0 && offset.y == 0.0))
        return 0;

    m_pContext->BeginRecalc();
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->GetViewContext() != m_pContext.get())
            list[i]->SetViewContext(m_pContext.get());
        list[i]->MoveWithGlue(offset, list);
    }
    m_pContext->EndRecalc();
    AddMoveSizeUndo(offset, list);
    return 1;
}

int CVelmoraView::EnsureShapeVisible(CPaint* pShape)
{
    if (pShape == nullptr || pShape->GetType() == SHAPE_GUIDE)
        return 0;
    CDRect area;
    if (pShape->IsMapObject()) {
        pShape->GetBranchAnchor(area);
    } else {
        const CDPoint ptMin = *pShape->GetBoundsMin();
        const CDPoint ptMax = *pShape->GetBoundsMax();
        area = CDRect(ptMin.x, ptMin.y, ptMax.x, ptMax.y);
    }
    // A damaged object (a pin or size not finite) has no place to show.
    if (!std::isfinite(area.left) || !std::isfinite(area.top) || !std::isfinite(area.right)
        || !std::isfinite(area.bottom))
        return 0;
    const CPoint ptCenter = m_pContext->PageToDevicePoint(
        CDPoint((area.left + area.right) / 2.0, (area.top + area.bottom) / 2.0));
    CRect rcArea = m_pContext->PageToDeviceRect(area);
    rcArea.NormalizeRect();
    CSize position(ptCenter.x, ptCenter.y);
    if (!ScrollPointIntoView(position, &rcArea))
        return 0;
    ScrollToPosition(position.cx, position.cy, FALSE);
    RedrawRulers();
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
    return 1;
}
