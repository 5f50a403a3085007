// Bringing objects onto the page and into view: centring a set of objects
// on the page (with undo records, connectors following their targets) and
// scrolling so that an object, or a branch with its sub-branches, is
// visible (the scroll position comes from ScrollPointIntoView,
// VelmoraViewEditOps.cpp).
#include "view/VelmoraView.h"

#include <cmath>
#include <utility>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"

int CVelmoraView::CenterShapesOnPage(std::vector<CPaint*> list)
{
    return CenterShapesOnPage(std::move(list), kCentreBoth);
}

int CVelmoraView::CenterShapesOnPage(std::vector<CPaint*> list, int nAxes)
{
    // A line glued at both ends to objects of the list follows them.
    const CShapeSet shapes(list);
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == nullptr || !list[i]->IsGlueTargetIn(shapes))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));

    CDPoint mean;
    if (!GetShapesCenter(list, mean))
        return 0;
    const CDPoint center = m_pContext->GetPageCenter();
    const CDPoint offset((nAxes & kCentreX) != 0 ? center.x - mean.x : 0.0,
                         (nAxes & kCentreY) != 0 ? center.y - mean.y : 0.0);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || (offset.x == 0.0 && offset.y == 0.0))
        return 0;

    // The controls of the moved objects, put back afterwards on connectors
    // whose other end stays (UpdateGluedConnectors).
    std::vector<CGluedControl> controls;
    m_pContext->BeginRecalc();
    for (size_t i = list.size(); i-- > 0;) {
        CPaint* pShape = list[i];
        if (pShape->GetViewContext() != m_pContext.get())
            pShape->SetViewContext(m_pContext.get());
        pShape->MoveWithGlue(offset, list);
        const CShapeControlList& rows = pShape->GetControls();
        for (size_t j = 0; j < rows.size(); ++j)
            controls.push_back(CGluedControl{static_cast<int>(i), static_cast<int>(j),
                                             CDPoint(rows[j]->X.GetValue(), rows[j]->Y.GetValue())});
        pShape->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    }
    m_pContext->EndRecalc();
    // The move's records first: the controls' records that follow leave the
    // step its name, "Move Object".
    AddMoveSizeUndo(offset, list);
    if (!controls.empty())
        UpdateGluedConnectors(controls, list);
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
