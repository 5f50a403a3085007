// The first real movement of a press: the press mode becomes its drag mode
// and what the drag works on is set up. Picked handles get their drag
// entries and the shapes their interaction states, a move of the selection
// takes the snapshots it can be put back from, and the drawing tools make
// their new object (or a new section of a selected path). The step of the
// drag mode runs after this, in the same move, where the mode has one.
#include <algorithm>
#include <unordered_set>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/DRect.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Messages.h"
#include "view/SelItemMarks.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kMaxOutlinedObjects;
// The role codes a move's attach kind looks at.
constexpr int kRolePlain = 0;
constexpr int kRoleAttached = 24;

// The page box of a moved object: a connector's or a map object's bounds,
// else its frame's four corners on the page.
CDRect MovedBounds(const CPaint& shape)
{
    CDRect rc;
    if (shape.IsConnector() || shape.IsMapObject()) {
        const CDPoint& lo = *shape.GetBoundsMin();
        const CDPoint& hi = *shape.GetBoundsMax();
        rc = CDRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
        return rc;
    }
    bool bFirst = true;
    for (int n = 0; n < 8; n += 2) {
        const CDPoint pt = shape.GetHandlePagePoint(n);
        if (bFirst) {
            rc = CDRect(pt.x, pt.y, pt.x, pt.y);
            bFirst = false;
            continue;
        }
        rc.left = std::min(rc.left, pt.x);
        rc.right = std::max(rc.right, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    return rc;
}

}  // namespace

BOOL CVelmoraView::StartDragFromPress(const CDPoint&)
{
    const int nMode = m_pContext->GetInteractionMode();
    switch (nMode) {
    case modePressObject:
        StartMoveObjects();
        return TRUE;
    case modePressVertex:
        StartVertexDrag();
        return TRUE;
    case modePressNew:
        return StartNewObject();
    case modePressTextBlock:
        m_pContext->SetInteractionMode(modeMoveTextBlock);
        if (m_nHoverTimer == 0)
            StartDelayTimer();
        if (m_pHitShape != nullptr) {
            m_pHitShape->SetInteractionState(CTextBlock::kDragMove);
            m_pHitShape->BeginHandleDrag(nullptr);
        }
        return TRUE;
    case modePressGeometryHandle: {
        PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointVertex);
        // A row's control point pressed keeps its own state, so the row
        // draws the handle's drag; the picked vertices of every selected
        // path move with it.
        const int nState = m_pHitShape != nullptr && m_pHitShape->GetInteraction() == INTERACT_HANDLE
            ? INTERACT_HANDLE
            : INTERACT_VERTEX;
        for (const auto& pItem : m_selection) {
            auto* pPath = dynamic_cast<CShape*>(pItem->m_pShape);
            if (pPath == nullptr || pItem->m_nPointKind != pointVertex || pItem->m_points.empty())
                continue;
            const std::vector<CVertexRef> marks = PickedMarks(*pItem);
            pPath->SetInteractionState(nState);
            pPath->BeginHandleDrag(nullptr, &marks);
        }
        m_pContext->SetInteractionMode(modeDragGeometryHandle);
        return TRUE;
    }
    case modePressSizeHandle:
        BeginPickedDrags(pointSizeHandle, INTERACT_RESIZE, FALSE);
        m_pContext->SetInteractionMode(modeResizeObjects);
        if (m_nHoverTimer == 0)
            StartDelayTimer();
        AddSizeUndo();
        return TRUE;
    case modePressTextBlockSide:
        BeginPickedDrags(pointTextBlockSide, CTextBlock::kDragResize, FALSE);
        m_pContext->SetInteractionMode(modeResizeTextBlock);
        AddTextBlockSizeUndo();
        return TRUE;
    case modePressRotateHandle:
        // The angle corrections read the object's own angle: measured while
        // the press mode still says which angle it is.
        BeginPickedDrags(pointRotateHandle, INTERACT_ROTATE, TRUE);
        m_pContext->SetInteractionMode(modeRotateObjects);
        if (m_nHoverTimer == 0)
            StartDelayTimer();
        return TRUE;
    case modePressTextBlockCorner:
        BeginPickedDrags(pointTextBlockCorner, CTextBlock::kDragRotate, TRUE);
        m_pContext->SetInteractionMode(modeRotateTextBlock);
        return TRUE;
    case modePressRotateSelection: {
        m_pHitShape = nullptr;
        const std::vector<CPaint*> turning = GetSelectedTopShapes();
        const CShapeSet turningSet(turning);
        for (CPaint* pShape : turning) {
            pShape->RerouteConnector();
            pShape->SetInteractionState(INTERACT_ROTATE);
            pShape->BeginHandleDrag(&turningSet);
        }
        m_pContext->SetInteractionMode(modeRotateSelection);
        if (m_nHoverTimer == 0)
            StartDelayTimer();
        m_dRotateAngle = 0.0;
        return TRUE;
    }
    case modePressEndPoint:
        BeginPickedDrags(pointEndPoint, INTERACT_END_POINT, FALSE);
        m_pContext->SetInteractionMode(modeDragEndPoint);
        return TRUE;
    case modePressConnectionPoint:
        // The point follows the pointer only at the release: nothing is
        // drawn while it moves.
        PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointConnection);
        PrepareHandleDrags(pointConnection);
        m_pContext->SetInteractionMode(modeMoveConnectionPoint);
        return FALSE;
    case modeAddConnectionPoint:
        PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointConnection);
        m_pContext->SetInteractionMode(modeDragNewConnectionPoint);
        return FALSE;
    case modePressControlHandle:
        PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointControl);
        if ((m_nMouseFlags & MK_CONTROL) != 0)
            LinkSiblingControls();
        m_rcGlueFeedback.SetRectEmpty();
        m_rcGlueFeedbackPrev.SetRectEmpty();
        PrepareHandleDrags(pointControl);
        m_pContext->SetInteractionMode(modeDragControlHandle);
        return TRUE;
    case modePressPin:
        PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointPin);
        PrepareHandleDrags(pointPin);
        m_pContext->SetInteractionMode(modeMovePin);
        return FALSE;
    default:
        // Already a drag (or a press without one): its step runs.
        return TRUE;
    }
}

void CVelmoraView::BeginPickedDrags(int nKind, int nState, BOOL bTurn)
{
    PickDragPoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, nKind);
    if (bTurn) {
        m_dragAngles.clear();
        m_dragStartAngles.clear();
    }
    PrepareHandleDrags(nKind);
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr) {
            // The angle lists stay one per entry.
            if (bTurn) {
                m_dragAngles.push_back(0.0);
                m_dragStartAngles.push_back(0.0);
            }
            continue;
        }
        if (bTurn) {
            // A connector's route handles are recorded before it turns.
            pShape->RerouteConnector();
        } else {
            pShape->SetHotHandle(drag.nHandle);
        }
        pShape->SetInteractionState(nState);
        pShape->BeginHandleDrag(nullptr);
        if (bTurn) {
            // Where the object's angle lies off the steps: the first step
            // takes it away, so the angle lands on a step.
            const double dCorrection = GetAngleSnapCorrection(pShape, drag.pt, m_ptCur);
            m_dragAngles.push_back(dCorrection);
            m_dragStartAngles.push_back(dCorrection);
        }
    }
}

void CVelmoraView::StartVertexDrag()
{
    CPaint* pShape = m_pHitShape;
    if (pShape == nullptr) {
        m_pContext->SetInteractionMode(modeDragVertex);
        return;
    }
    pShape->SetInteractionState(INTERACT_CREATE);
    ResetHandles();
    if (auto* pConnector = dynamic_cast<CSmartConnector*>(pShape))
        pConnector->Straighten();
    AddVertexDragUndo();
    AppendPathRows(pShape, m_ptCur, m_ptPrev);
    pShape->SetInteractionState(INTERACT_CREATE);
    pShape->BeginHandleDrag(nullptr);
    m_pContext->SetInteractionMode(modeDragVertex);
}

void CVelmoraView::AppendPathRows(CPaint* pShape, const CDPoint& a, const CDPoint& b)
{
    if (pShape == nullptr)
        return;
    switch (m_pContext->GetMode()) {
    case TOOL_SECTOR:
        pShape->InsertRow(a, ROW_KIND_ARCTO, m_ptCur);
        break;
    case TOOL_LINE:
        pShape->InsertRow(a, ROW_KIND_LINETO, a);
        break;
    case TOOL_ARC:
        pShape->InsertRow(a, ROW_KIND_ELLIPSETO, a);
        break;
    case TOOL_SPLINE:
        pShape->InsertRow(a, ROW_KIND_SPLINESTART, a);
        pShape->InsertRow(b, ROW_KIND_SPLINEKNOT, b);
        // The freehand stroke is measured from the point the pointer came
        // from: the press for a new path, the previous point otherwise.
        if (m_pPolyPoints != nullptr) {
            m_pPolyPoints[0] = a == m_ptCur ? b : a;
            m_pPolyPoints[1] = m_ptCur;
            m_nPolyPoints = 2;
        }
        break;
    default:
        break;
    }
}

void CVelmoraView::StartMoveObjects()
{
    DeleteTemporaryShapes();
    if (m_pClickedShape != nullptr && FindInSelection(m_pClickedShape) == -1) {
        if ((m_nMouseFlags & MK_SHIFT) == 0)
            DeselectAll(-1);
        SelectShape(m_pClickedShape, TRUE);
    }
    // The move goes on without the capture, so that leaving the window can
    // hand it to a drag and drop; the mode is set first so that the loss
    // of the capture does not end the gesture. A move of guides only keeps
    // the capture: it never leaves the view.
    m_pContext->SetInteractionMode(modeMoveObjects);
    if (CountSelectedNonGuides() > 0) {
        if (GetSafeHwnd() != nullptr && CWnd::GetCapture() == this) {
            m_bGivingUpCapture = 1;
            ReleaseCapture();
            m_bGivingUpCapture = 0;
        }
        m_bTrackingLeave = 0;
    }

    // A branch moves its sub-branches: they do not move a second time.
    std::vector<CPaint*> moving = GetSelectedTopShapes();
    RemoveBranchDescendants(moving);
    m_nTrackCount = 0;
    m_nAttachKind = 0;
    m_pAttachTarget = nullptr;
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();

    // Lines glued at both ends into the move follow their glue and get no
    // record; the set answers every line's question in a few lookups.
    const CShapeSet movingSet(moving);
    const std::unordered_set<const CPaint*> listed(moving.begin(), moving.end());
    const bool bFrame = static_cast<int>(moving.size()) > kMaxOutlinedObjects;
    const int nCount = m_pPageGroup != nullptr ? m_pPageGroup->GetMemberCount() : 0;
    m_tempShapes.reserve(std::min(moving.size(), static_cast<size_t>(nCount)));
    for (int i = 0; i < nCount; ++i) {
        CPaint* pShape = m_pPageGroup->GetMember(i);
        if (pShape == nullptr || listed.count(pShape) == 0 || !pShape->IsGlueTargetIn(movingSet))
            continue;
        m_tempShapes.push_back(CMoveRecord{pShape, pShape->SavePositionFormulas()});
        if (!bFrame || pShape->GetType() == SHAPE_GUIDE)
            continue;
        const CDRect rc = MovedBounds(*pShape);
        if (m_nTrackCount == 0) {
            m_rcRubberBand = rc;
        } else {
            m_rcRubberBand.left = std::min(m_rcRubberBand.left, rc.left);
            m_rcRubberBand.right = std::max(m_rcRubberBand.right, rc.right);
            m_rcRubberBand.top = std::min(m_rcRubberBand.top, rc.top);
            m_rcRubberBand.bottom = std::max(m_rcRubberBand.bottom, rc.bottom);
        }
        ++m_nTrackCount;
    }

    if (m_nHoverTimer == 0)
        StartDelayTimer();
    for (const CMoveRecord& record : m_tempShapes) {
        CPaint* pShape = record.m_pShape;
        pShape->SetInteractionState(INTERACT_MOVE);
        pShape->BeginHandleDrag(&movingSet);
        // Plain objects can be attached to a branch they are dropped on;
        // objects already attached only with Ctrl.
        if (m_nAttachKind == 2 || pShape->GetType() == SHAPE_GUIDE)
            continue;
        if (pShape->GetRole() == kRolePlain)
            m_nAttachKind = 2;
        else if (pShape->GetRole() == kRoleAttached)
            m_nAttachKind = 1;
    }
}

BOOL CVelmoraView::StartNewObject()
{
    const int nTool = m_pContext->GetMode();
    const BOOL bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    // Ctrl with a path tool (one whose drag can go on in a section)
    // draws a new section into the first selected path or connector.
    CPaint* pTarget = nullptr;
    if ((m_nMouseFlags & MK_CONTROL) != 0 && DragModeOf(modePressNew, nTool, TRUE) == modeDragVertex) {
        for (const auto& pItem : m_selection) {
            CPaint* pShape = pItem->m_pShape;
            if (pShape != nullptr
                && (pShape->GetType() == SHAPE_PATH || pShape->GetType() == SHAPE_CONNECTOR)) {
                pTarget = pShape;
                break;
            }
        }
    }
    const int nMode = DragModeOf(modePressNew, nTool, pTarget != nullptr);
    if (nMode == modePressNew)
        return FALSE;
    CVelmoraDoc* pDoc = GetDocument();
    const int nLayer = pDoc != nullptr ? pDoc->GetDrawing()->GetActiveLayer() : 0;

    switch (nMode) {
    case modeDragVertex: {
        auto* pPath = static_cast<CShape*>(pTarget);
        m_pHitShape = pPath;
        pPath->SetInteractionState(INTERACT_CREATE);
        if (auto* pConnector = dynamic_cast<CSmartConnector*>(pPath))
            pConnector->Straighten();
        const int nSection = pPath->AddSectionAt(m_ptDown);
        if (CDrawingBase* pDrawing = m_pContext->GetDrawing();
            pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
            pDrawing->AddUndoRecord(UNDO_KIND_SECTION_ADDED, pPath, nSection, nullptr);
        AppendPathRows(pPath, m_ptCur, m_ptPrev);
        pPath->SetInteractionState(INTERACT_CREATE);
        pPath->BeginHandleDrag(nullptr);
        break;
    }
    case modeDrawPath: {
        if (!bShift)
            DeselectAll(-1);
        std::unique_ptr<CShape> pOwned = std::make_unique<CShape>(m_pPageGroup, m_ptDown);
        CShape* pPath = pOwned.get();
        pPath->SetInteractionState(INTERACT_CREATE);
        AppendPathRows(pPath, m_ptDown, m_ptCur);
        pPath->SetLayer(nLayer);
        m_pPageGroup->AddChild(std::move(pOwned));
        SelectShape(pPath, TRUE);
        m_pHitShape = pPath;
        pPath->BeginHandleDrag(nullptr);
        break;
    }
    case modeDrawConnector: {
        std::unique_ptr<CPaint> pOwned;
        if (nTool == TOOL_DIRECT_CONNECTOR) {
            pOwned = CShape::CShapeLine(m_pPageGroup, m_ptDown, m_ptCur);
        } else {
            pOwned = CSmartConnector::CSmartConnectorAt(m_pPageGroup, m_ptDown);
            pOwned->SetInteractionState(INTERACT_DRAW_1D);
        }
        CPaint* pLine = pOwned.get();
        pLine->SetLayer(nLayer);
        m_pPageGroup->AddChild(std::move(pOwned));
        if (!bShift)
            DeselectAll(-1);
        SelectShape(pLine, TRUE);
        if (m_pHitShape != nullptr)
            m_pHitShape->SetHotHandle(-1);
        m_pHitShape = pLine;
        pLine->BeginHandleDrag(nullptr);
        break;
    }
    default:
        // The rectangle, ellipse and text box are made at the release.
        break;
    }
    m_pContext->SetInteractionMode(nMode);
    return FALSE;
}
