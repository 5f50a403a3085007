// The drag steps of turns and controls: objects turned by their rotation
// handles or text-block corners in whole angle steps, the whole selection's
// frame turned about its centre, and branch controls dragged with the square
// of the connection point the start of a branch would glue to; and the
// linked drag of the sibling branches' starts. Each draws with the XOR pen,
// the previous figure erased first.
#include <algorithm>
#include <array>

#include "engine/cells/Measure.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"
#include "view/XorScope.h"

namespace {

using view_support::kXorWhite;

// A control is near a connection point within this many pixels' worth of
// page units (times the drawing scale over the zoom) along each axis.
constexpr double kControlSnapPixels = 10.0;

// A page point on the device, held within the device's range: a lever or
// frame far off the window draws the same pixels each time, so drawing it
// again erases it.
CPoint DeviceOf(const CViewContext& context, const CDPoint& p)
{
    const CPoint pt = context.PageToDevicePoint(p);
    return CPoint(std::clamp<LONG>(pt.x, CDrawDevice::kMinX, CDrawDevice::kMaxX),
                  std::clamp<LONG>(pt.y, CDrawDevice::kMinY, CDrawDevice::kMaxY));
}

void DrawPageLine(CViewContext& context, const CDPoint& a, const CDPoint& b)
{
    CDrawDevice* pDev = context.GetDevice();
    pDev->MoveToPoint(DeviceOf(context, a));
    pDev->LineToPoint(DeviceOf(context, b));
}

void DrawClosedFrame(CViewContext& context, const std::array<CDPoint, 4>& corners)
{
    CDrawDevice* pDev = context.GetDevice();
    pDev->MoveToPoint(DeviceOf(context, corners[3]));
    for (const CDPoint& corner : corners)
        pDev->LineToPoint(DeviceOf(context, corner));
}

}  // namespace

void CVelmoraView::StepRotation()
{
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    // Each object is given only the change since the previous step: the
    // first step the stepped sweep less the angle the object lies off a
    // step, so that its angle lands on a multiple of the step.
    if (m_dragAngles.size() < m_handleDrags.size())
        m_dragAngles.resize(m_handleDrags.size(), 0.0);
    for (size_t i = 0; i < m_handleDrags.size(); ++i) {
        const CHandleDrag& drag = m_handleDrags[i];
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr)
            continue;
        const CDPoint& pivot = drag.pt;
        if (!m_bFirstDraw) {
            pShape->DrawTracking(nullptr);
            DrawPageLine(*m_pContext, pivot, m_ptPrev);
        }
        const double a = SnapRotationAngle(pivot, m_ptCur, m_ptDown);
        CDPoint turn(a - m_dragAngles[i], 0.0);
        pShape->TrackHandleDrag(turn, 0);
        m_dragAngles[i] = a;
        DrawPageLine(*m_pContext, pivot, m_ptCur);
        pShape->DrawTracking(nullptr);
    }
}

void CVelmoraView::StepSelectionRotation()
{
    // Only the frame and the lever move; the objects turn at the release.
    m_dRotateAngle = SnapRotationAngle(m_ptPivot, m_ptCur, m_ptDown);
    CDPoint ptMin;
    CDPoint ptMax;
    GetSelectionExtents(ptMin, ptMax);
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    if (!m_bFirstDraw) {
        DrawPageLine(*m_pContext, m_ptPivot, m_ptPrev);
        DrawClosedFrame(*m_pContext, m_ptFrame);
    }
    const std::array<CDPoint, 4> corners{CDPoint(ptMin.x, ptMin.y), CDPoint(ptMax.x, ptMin.y),
                                         CDPoint(ptMax.x, ptMax.y), CDPoint(ptMin.x, ptMax.y)};
    for (size_t i = 0; i < corners.size(); ++i)
        m_ptFrame[i] = RotatePointAbout(m_ptPivot, corners[i], m_dRotateAngle);
    DrawPageLine(*m_pContext, m_ptPivot, m_ptCur);
    DrawClosedFrame(*m_pContext, m_ptFrame);
}

void CVelmoraView::StepControlDrag()
{
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    bool bSearched = false;
    bool bFound = false;
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr)
            continue;
        const CShapeControlList& controls = pShape->GetControls();
        const int j = drag.nHandle;
        if (j < 0 || j >= static_cast<int>(controls.size()) || !controls[static_cast<size_t>(j)]->m_bActive)
            continue;
        const CShapeControl& control = *controls[static_cast<size_t>(j)];
        const CDPoint a = pShape->LocalToPage(CDPoint(control.XDyn.GetValue(), control.YDyn.GetValue()));
        CDPoint b;
        if (!m_bFirstDraw)
            DrawPageLine(*m_pContext, a, pShape->ConstrainControlPoint(b, m_ptPrev + drag.pt, j));
        pShape->ConstrainControlPoint(b, m_ptCur + drag.pt, j);
        // The start of a branch glues to a connection point at the drop.
        if (j == 0 && pShape->Is2D() && pShape->IsMapObject() && !bFound) {
            bSearched = true;
            bFound = FindControlSnapTarget(pShape, b) != FALSE;
        }
        DrawPageLine(*m_pContext, a, b);
    }
    if (bSearched && !bFound)
        m_rcGlueFeedback.SetRectEmpty();
}

BOOL CVelmoraView::FindControlSnapTarget(const CPaint* pShape, const CDPoint& pt)
{
    m_rcGlueFeedback.SetRectEmpty();
    // With glue off nothing glues, and no square promises it.
    if (m_pPageGroup == nullptr || !m_pContext->IsGlueOn())
        return FALSE;
    const double h = kControlSnapPixels * m_pContext->GetScaleOverZoom();
    for (int i = 0; i < m_pPageGroup->GetMemberCount(); ++i) {
        const CPaint* pObject = m_pPageGroup->GetMember(i);
        if (pObject == nullptr || pObject == pShape || pObject->CheckLayer(CViewContext::kLayerHidden))
            continue;
        for (const auto& pPoint : pObject->GetConnections()) {
            const CDPoint p = pObject->LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()));
            if (IsPointInBox(p.x - h, p.y - h, p.x + h, p.y + h, pt.x, pt.y)) {
                m_rcGlueFeedback = GetGlueSquareRect(p);
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CVelmoraView::LinkSiblingControls()
{
    CPaint* pShape = m_pHitShape;
    if ((m_nMouseFlags & MK_CONTROL) == 0 || pShape == nullptr || !pShape->IsMapObject())
        return;
    // The pressed control is the one the pressed branch's entry holds (a
    // control picked before the press leaves the hit numbers at -1).
    const CSelItem* pPressed = FindPickEntry(pShape);
    const bool bStart = m_nHitPoint == 0
        || (pPressed != nullptr && pPressed->m_nPointKind == pointControl && pPressed->m_points.size() == 1
            && pPressed->m_points.front().nPoint == 0);
    CPaint* pParent = pShape->GetParentBranch();
    if (!bStart || pParent == nullptr)
        return;
    const std::vector<CCellOwner*>* pSiblings = m_pContext->GetConnections(pParent);
    if (pSiblings == nullptr)
        return;
    for (CCellOwner* pOwner : *pSiblings) {
        CPaint* pSibling = CPaint::FromOwner(pOwner);
        if (pSibling == nullptr || pSibling == pShape)
            continue;
        CSelItem* pItem = FindPickEntry(pSibling);
        if (pItem == nullptr)
            continue;
        pItem->m_points.assign(1, CSelPoint{-1, -1, 0});
        pItem->m_nPointKind = pointControl;
        m_bPointSelection = 1;
    }
}
