// The step of each drag at every tracked move: the objects under edit follow
// the pointer through their own drag operations, and their outlines are
// drawn with the XOR pen straight on the window, the previous figure erased
// first. Nothing is written into cells here; the release does that. This
// file holds moves of objects and text blocks, handles, picked points,
// paths and connectors; turns and controls are in VelmoraViewDragTurns.cpp.
#include <cmath>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Messages.h"
#include "view/SelItemMarks.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"
#include "view/XorScope.h"

namespace {

using view_support::kXorWhite;

using view_support::kMaxOutlinedObjects;
// The freehand rule's bend, in zoomed page units across the line from the
// last knot to the pointer.
constexpr double kFreehandBend = 20.0;

// The Shift state as the shapes' drags take it: non-zero constrains.
int ShiftFlag(UINT nMouseFlags)
{
    return (nMouseFlags & MK_SHIFT) != 0 ? 1 : 0;
}

}  // namespace

void CVelmoraView::EnsureDelayTimer()
{
    if (m_nHoverTimer == 0)
        StartDelayTimer();
}

void CVelmoraView::RunDragStep(const CDPoint& offset)
{
    if (!m_pContext)
        return;
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    switch (m_pContext->GetInteractionMode()) {
    case modeMoveObjects:
        StepMoveObjects(offset);
        break;
    case modeDrawPath:
    case modeDragVertex:
        if (m_pContext->GetMode() == TOOL_SPLINE && m_nPolyPoints != 0)
            AddFreehandKnot();
        StepTrackedPoint(ShiftFlag(m_nMouseFlags));
        break;
    case modeDrawConnector:
        // The connector's own drag searches what its end glues to.
        StepTrackedPoint(0);
        break;
    case modeMoveTextBlock:
        EnsureDelayTimer();
        StepMoveHitShape(offset, TRUE);
        break;
    case modeDragNewGuide:
        StepMoveHitShape(offset, FALSE);
        break;
    case modeDragGeometryHandle:
        StepPickedPoints(offset);
        break;
    case modeResizeObjects:
    case modeResizeTextBlock:
        EnsureDelayTimer();
        StepHandleDrags(ShiftFlag(m_nMouseFlags));
        break;
    case modeDragEndPoint:
        StepHandleDrags(0);
        break;
    case modeRotateObjects:
        EnsureDelayTimer();
        StepRotation();
        break;
    case modeRotateTextBlock:
        StepRotation();
        break;
    case modeRotateSelection:
        EnsureDelayTimer();
        StepSelectionRotation();
        break;
    case modeDragControlHandle:
        StepControlDrag();
        break;
    default:
        // The other modes show only the cursor and the status bar while the
        // mouse moves (their rubber bands are drawn after the step).
        return;
    }
    m_bFirstDraw = 0;
}

void CVelmoraView::StepMoveObjects(const CDPoint& offset)
{
    EnsureDelayTimer();
    CDrawDevice* pDev = m_pContext->GetDevice();
    // The figure shows while the objects are off the press point: it went
    // with the press point and comes back when they leave it.
    const bool bErase = !m_bFirstDraw && m_ptPrev != m_ptDown;
    const bool bDraw = m_ptCur != m_ptDown;
    const bool bFrame = m_nTrackCount > kMaxOutlinedObjects;
    {
        CXorScope scope(pDev, kXorWhite);
        if (bFrame && bErase)
            DrawRubberBand();
        for (const CMoveRecord& record : m_tempShapes) {
            CPaint* pShape = record.m_pShape;
            if (!IsDragFollower(pShape))
                continue;
            if (!bFrame && bErase)
                pShape->DrawTracking(nullptr);
            CDPoint step = offset;
            pShape->TrackHandleDrag(step, 0);
            if (!bFrame && bDraw)
                pShape->DrawTracking(nullptr);
        }
        if (bFrame) {
            m_rcRubberBand.left += offset.x;
            m_rcRubberBand.right += offset.x;
            m_rcRubberBand.top += offset.y;
            m_rcRubberBand.bottom += offset.y;
            if (bDraw)
                DrawRubberBand();
        }
    }
    UpdateAttachTarget();
}

void CVelmoraView::UpdateAttachTarget()
{
    const bool bCtrl = (m_nMouseFlags & MK_CONTROL) != 0;
    if ((bCtrl && m_nAttachKind == 1) || m_nAttachKind == 2) {
        m_pAttachTarget = nullptr;
        const int nCount = m_pPageGroup != nullptr ? m_pPageGroup->GetMemberCount() : 0;
        for (int i = nCount - 1; i >= 0; --i) {
            CPaint* pObject = m_pPageGroup->GetMember(i);
            // The moved objects lie under the pointer that drags them: they
            // are looked through, not taken as the object dropped onto.
            if (pObject == nullptr || pObject->GetInteraction() == INTERACT_MOVE)
                continue;
            if (pObject->HitTest(m_ptCurRaw, CViewContext::kLayerHiddenOrLocked) == nullptr)
                continue;
            if (pObject->IsMapObject())
                m_pAttachTarget = pObject;
            break;
        }
    }
    // Otherwise the last target stays (Ctrl let go keeps it).
    m_rcGlueFeedback.SetRectEmpty();
    if (m_pAttachTarget != nullptr)
        m_pAttachTarget->GetBranchAnchorDevice(m_rcGlueFeedback);
}

void CVelmoraView::StepMoveHitShape(const CDPoint& offset, BOOL bDrawAtPress)
{
    CPaint* pShape = m_pHitShape;
    // A guide on a hidden or locked layer stays where it is.
    if (pShape == nullptr || (!bDrawAtPress && !IsDragFollower(pShape)))
        return;
    // A text block's outline shows at every step; a guide's only while it
    // is off the press point.
    const bool bErase = !m_bFirstDraw && (bDrawAtPress || m_ptPrev != m_ptDown);
    const bool bDraw = bDrawAtPress || m_ptCur != m_ptDown;
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    if (bErase)
        pShape->DrawTracking(nullptr);
    CDPoint step = offset;
    pShape->TrackHandleDrag(step, 0);
    if (bDraw)
        pShape->DrawTracking(nullptr);
}

void CVelmoraView::StepHandleDrags(int nFlags)
{
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr)
            continue;
        CDPoint point = m_ptCur + drag.pt;
        if (!m_bFirstDraw)
            pShape->DrawTracking(nullptr);
        pShape->TrackHandleDrag(point, nFlags);
        pShape->DrawTracking(nullptr);
    }
}

void CVelmoraView::StepPickedPoints(const CDPoint& offset)
{
    // Every object with picked points moves them in the state of the
    // pressed object, so that all picked points of the selection move
    // together, and gets its own state back.
    const int nState = m_pHitShape != nullptr ? m_pHitShape->GetInteraction() : INTERACT_VERTEX;
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    const auto forEachPicked = [&](auto&& act) {
        for (const auto& pItem : m_selection) {
            CPaint* pShape = pItem->m_pShape;
            if (pItem->m_points.empty() || pShape == nullptr)
                continue;
            const std::vector<CVertexRef> marks = PickedMarks(*pItem);
            const int nOwn = pShape->GetInteraction();
            pShape->SetInteractionState(nState);
            act(pShape, marks);
            pShape->SetInteractionState(nOwn);
        }
    };
    if (!m_bFirstDraw)
        forEachPicked(
            [](CPaint* pShape, const std::vector<CVertexRef>& marks) { pShape->DrawTracking(&marks); });
    forEachPicked([&](CPaint* pShape, const std::vector<CVertexRef>& marks) {
        CDPoint step = offset;
        if (auto* pPath = dynamic_cast<CShape*>(pShape))
            pPath->TrackHandleDrag(step, 0, &marks);
        else
            pShape->TrackHandleDrag(step, 0);
        pShape->DrawTracking(&marks);
    });
}

void CVelmoraView::StepTrackedPoint(int nFlags)
{
    CPaint* pShape = m_pHitShape;
    if (pShape == nullptr)
        return;
    CXorScope scope(m_pContext->GetDevice(), kXorWhite);
    if (!m_bFirstDraw)
        pShape->DrawTracking(nullptr);
    CDPoint point = m_ptCur;
    pShape->TrackHandleDrag(point, nFlags);
    pShape->DrawTracking(nullptr);
}

void CVelmoraView::AddFreehandKnot()
{
    const int n = m_nPolyPoints;
    CDPoint* p = m_pPolyPoints.get();
    if (p == nullptr || n <= 0 || n > kPolyPoints || m_pHitShape == nullptr)
        return;
    const CDPoint& p0 = p[0];
    const double c = std::atan2(m_ptCur.y - p0.y, m_ptCur.x - p0.x);
    // Lengths as the screen shows them at the zoom, free of the drawing
    // scale: pixels per object unit over pixels per page unit at zoom 1.
    const double rx = m_pContext->GetPixelsPerUnitX();
    const double ry = m_pContext->GetPixelsPerUnitY();
    const double kx = rx > 0.0 ? m_pContext->GetPixelsPerScaledUnitX() / rx : 0.0;
    const double ky = ry > 0.0 ? m_pContext->GetPixelsPerScaledUnitY() / ry : 0.0;
    bool bBent = false;
    if (n < kPolyPoints) {
        for (int i = 1; i < n && !bBent; ++i) {
            const double dx = (p[i].x - p0.x) * kx;
            const double dy = (p[i].y - p0.y) * ky;
            const double d = std::hypot(dx, dy);
            const double e = std::atan2(p[i].y - p0.y, p[i].x - p0.x);
            bBent = std::fabs(std::sin(e - c) * d) >= kFreehandBend;
        }
    }
    if (bBent || n >= kPolyPoints) {
        const CDPoint knot = p[n - 1];
        m_pHitShape->InsertRow(knot, ROW_KIND_SPLINEKNOT, knot);
        p[0] = m_ptCur;
        m_nPolyPoints = 1;
        m_nTrackCount = 1;
        return;
    }
    p[n] = m_ptCur;
    m_nPolyPoints = n + 1;
}
