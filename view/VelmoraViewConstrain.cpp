// The gesture's points adjusted for the interaction mode at each tracked
// move and at the release: snapping undone where a mode must not snap, the
// press point snapped for new objects, the Shift rules about each mode's
// anchor, and the offsets of moves of objects and text blocks.
#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::IsFinite;

// The anchors of the 45-degree rule and the vertex a press chose, read from
// the gesture's object. Each answers FALSE when the object gives none: no
// object, an index outside its lists, a point that is not finite.

// The vertex of the row a press on a vertex chose (page units).
BOOL PressedVertex(CPaint* pShape, CDPoint& vertex)
{
    auto* pPath = dynamic_cast<CShape*>(pShape);
    if (pPath == nullptr || pPath->m_pCurRow == nullptr)
        return FALSE;
    CDPoint pt;
    if (pPath->GetVertex(&pt, pPath->m_CurSection, pPath->m_pCurRow->GetRowIndex(), 0) == nullptr
        || !IsFinite(pt))
        return FALSE;
    vertex = pt;
    return TRUE;
}

// The reference point of the control the object's drag works on, unless
// the control follows the pointer along one axis only (behaviour 1).
BOOL ControlAnchor(CPaint* pShape, CDPoint& anchor)
{
    if (pShape == nullptr)
        return FALSE;
    const int n = pShape->GetHotHandle();
    const CShapeControlList& controls = pShape->GetControls();
    if (n < 0 || n >= static_cast<int>(controls.size()))
        return FALSE;
    const CShapeControl& control = *controls[static_cast<size_t>(n)];
    if (control.XBehaviour.GetValue() == 1 || control.YBehaviour.GetValue() == 1)
        return FALSE;
    const CDPoint pt = pShape->LocalToPage(CDPoint(control.XDyn.GetValue(), control.YDyn.GetValue()));
    if (!IsFinite(pt))
        return FALSE;
    anchor = pt;
    return TRUE;
}

// The end of a one-dimensional object that stays while the other is
// dragged: its end when the drag holds the begin (hot handle 0), else its
// begin, as the object's own end-point drag decides.
BOOL OtherEnd(CPaint* pShape, CDPoint& anchor)
{
    if (pShape == nullptr)
        return FALSE;
    const bool bBeginDragged = pShape->GetHotHandle() == 0;
    CTransform t(bBeginDragged ? pShape->EndX.GetValue() : pShape->BeginX.GetValue(),
                 bBeginDragged ? pShape->EndY.GetValue() : pShape->BeginY.GetValue(), 0.0);
    ApplyTransform(t, pShape->GetParentTransform());
    const CDPoint pt(t.x, t.y);
    if (!IsFinite(pt))
        return FALSE;
    anchor = pt;
    return TRUE;
}

// The anchor of a dragged geometry point: with exactly one point picked in
// the whole selection, the neighbouring vertex the path gives for it (the
// left one while the left Shift key is held).
BOOL PickedPointAnchor(const CSelectionList& selection, BOOL bLeftShift, CDPoint& anchor)
{
    const CSelItem* pPicked = nullptr;
    for (const auto& pItem : selection) {
        if (pItem->m_points.empty())
            continue;
        if (pPicked != nullptr)
            return FALSE;
        pPicked = pItem.get();
    }
    if (pPicked == nullptr || pPicked->m_points.size() != 1)
        return FALSE;
    // The picked points are the active sub-object's: a member of a group
    // being edited, or the object itself.
    CPaint* pPath = pPicked->m_pSubShape != nullptr ? pPicked->m_pSubShape : pPicked->m_pShape;
    if (pPath == nullptr)
        return FALSE;
    const CSelPoint& point = pPicked->m_points.front();
    const CVertexRef ref{point.nHandle, point.nRow, point.nPoint};
    // A path may answer without writing the point: it stays NaN and is
    // refused below.
    CDPoint pt(NAN, NAN);
    if (!pPath->GetNeighbourVertex(&pt, ref, bLeftShift) || !IsFinite(pt))
        return FALSE;
    anchor = pt;
    return TRUE;
}

}  // namespace

CDPoint CVelmoraView::ConstrainDragPoint()
{
    const BOOL bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    const int nTool = m_pContext->GetMode();
    CDPoint anchor;

    switch (m_pContext->GetInteractionMode()) {
    case modePressObject:
        // The first move of a move: the whole way from the press, unsnapped.
        m_ptMoveOffset = m_ptDownRaw - m_ptCurRaw;
        return m_ptCurRaw - m_ptDownRaw;
    case modePressVertex:
        // The drag starts at the vertex itself, wherever on it the press was.
        if (PressedVertex(m_pHitShape, anchor))
            m_ptDown = anchor;
        m_ptPrev = m_ptDown;
        m_ptCur = m_ptCurRaw;
        break;
    case modeDrawRectangle:
    case modeDrawTextBox:
    case modeDrawEllipse:
        if (bShift)
            ApplySquareRule(m_ptCur, m_ptDown);
        break;
    case modePressTextBlock:
        m_ptMoveOffset = CDPoint(0.0, 0.0);
        return SnapTextDragOffset();
    case modePressNew:
        // Snapping is on when the switch (any value but 0) differs from Alt.
        if ((m_bSnap != 0) != (IsAltDown() != FALSE))
            SnapPoint(m_ptDown);
        switch (nTool) {
        case TOOL_EDIT_TEXT:
        case TOOL_RECTANGLE:
        case TOOL_ELLIPSE:
            if (bShift)
                ApplySquareRule(m_ptCur, m_ptDown);
            break;
        case TOOL_TEXT_BOX:
            break;
        default:
            // A move below the snap step still starts the drag.
            if (m_ptCur == m_ptDown)
                m_ptCur = m_ptCurRaw;
            break;
        }
        break;
    case modePressRotateHandle:
    case modePressTextBlockCorner:
    case modeRotateObjects:
    case modeRotateTextBlock:
    case modeRubberBand:
        // Turns and rubber bands follow the pointer itself.
        m_ptCur = m_ptCurRaw;
        m_ptPrev = m_ptPrevRaw;
        m_ptDown = m_ptDownRaw;
        break;
    case modeDrawConnector:
        if (bShift) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, m_ptDown);
        }
        break;
    case modeDragGeometryHandle:
        if (bShift && PickedPointAnchor(m_selection, m_bLeftShiftDown, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeDrawPath:
    case modeDragVertex:
        ConstrainPathPoint(bShift, nTool);
        break;
    case modeDragControlHandle:
    case modePressControlHandle:
        if (bShift && ControlAnchor(m_pHitShape, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeMoveObjects:
        return SnapDragOffset();
    case modeDragEndPoint:
        if (bShift && OtherEnd(m_pHitShape, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeMoveTextBlock:
        return SnapTextDragOffset();
    default:
        break;
    }
    return m_ptCur - m_ptPrev;
}

CDPoint CVelmoraView::ConstrainReleasePoint()
{
    const BOOL bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    const int nTool = m_pContext->GetMode();
    CDPoint anchor;

    switch (m_pContext->GetInteractionMode()) {
    case modeDrawRectangle:
    case modeDrawTextBox:
    case modeDrawEllipse:
        if (bShift)
            ApplySquareRule(m_ptCur, m_ptDown);
        break;
    case modePressNew:
        // A click that made a box: only the square rule, the press point
        // stays as the press snapped it.
        if (bShift && (nTool == TOOL_EDIT_TEXT || nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE))
            ApplySquareRule(m_ptCur, m_ptDown);
        break;
    case modeRotateObjects:
    case modeRotateTextBlock:
    case modeRubberBand:
        m_ptCur = m_ptCurRaw;
        m_ptPrev = m_ptPrevRaw;
        m_ptDown = m_ptDownRaw;
        break;
    case modeDrawConnector:
        if (bShift) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, m_ptDown);
        }
        break;
    case modeDragGeometryHandle:
        if (bShift && PickedPointAnchor(m_selection, m_bLeftShiftDown, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeDrawPath:
    case modeDragVertex:
        ConstrainPathPoint(bShift, nTool);
        break;
    case modeDragControlHandle:
    case modePressControlHandle:
        if (bShift && ControlAnchor(m_pHitShape, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeDragEndPoint:
        if (bShift && OtherEnd(m_pHitShape, anchor)) {
            m_ptCur = m_ptCurRaw;
            ApplyDiagonalRule(m_ptCur, anchor);
        }
        break;
    case modeMoveObjects:
    case modeMoveTextBlock:
        // The whole move, which its undo record keeps.
        return CDPoint(0.0, 0.0) - m_ptMoveOffset;
    default:
        break;
    }
    return m_ptCur - m_ptPrev;
}

void CVelmoraView::ConstrainPathPoint(BOOL bShift, int nTool)
{
    if (bShift && (nTool == TOOL_LINE || nTool == TOOL_ARC)) {
        m_ptCur = m_ptCurRaw;
        ApplyDiagonalRule(m_ptCur, m_ptDown);
    }
    // A point snapped back onto the press still moves, except for a spline
    // that already has a knot.
    if (m_ptCur == m_ptDown && !(nTool == TOOL_SPLINE && m_nTrackCount != 0))
        m_ptCur = m_ptCurRaw;
}
