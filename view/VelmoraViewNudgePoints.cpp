// Picked points of selected objects (vertices, a handle, an end, the pin,
// connection points, controls) nudged by one screen pixel per key press,
// through the same per-object handle protocol a mouse drag uses; Left and
// Right on a rotation handle or a text block's corner turn by degrees.
// Records that need the state before any change are written at the first
// press, the others from the accumulated offset and angle at the end.
#include <cmath>
#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleSet.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TransformOps.h"
#include "view/DragUndoStates.h"
#include "view/SelItemMarks.h"
#include "view/UndoPause.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kDegree;

// The re-glue to the parent branch a change asks for; the unglue requests
// of the two ends.
constexpr int32_t kReglueRequest = 0x80000;
constexpr int32_t kUnglueRequests = 0x400000 | 0x800000;
// Set when a move of an end point is finished.
constexpr int32_t kMoveFinished = 0x200000;

// A point of the parent's space (where the begin and end cells are) on the
// page.
CDPoint ParentToPage(const CPaint& shape, const CDPoint& p)
{
    // The point travels as a transform with zero angle, so the parent's rotation and offset act on
    // it as they would on a child; the resulting angle is dropped.
    CTransform t(p.x, p.y, 0.0);
    ApplyTransform(t, shape.GetParentTransform());
    return CDPoint(t.x, t.y);
}

// Index 0 is the begin and any other value the end. The result is in the parent's space, so
// callers that need a page position pass it through ParentToPage.
CDPoint EndOf(const CPaint& shape, int n)
{
    return n == 0 ? CDPoint(shape.BeginX.GetValue(), shape.BeginY.GetValue())
                  : CDPoint(shape.EndX.GetValue(), shape.EndY.GetValue());
}

// Starts from the local pin cells, not from PinX and PinY, because LocalToPage expects the
// object's own coordinates.
CDPoint PinOnPage(const CPaint& shape)
{
    const CTransformCells& cells = *shape.GetTransformCells();
    return shape.LocalToPage(CDPoint(cells.LocPinX.GetValue(), cells.LocPinY.GetValue()));
}

// Guards HandleOnPage, which indexes the handle list unchecked. The picked index was stored with
// the selection, so it is tested against the list as it is now; a negative index fails too.
bool HasHandle(const CPaint& shape, int n)
{
    return n >= 0 && n < static_cast<int>(shape.GetHandles().size());
}

// The caller must have checked n with HasHandle first.
CDPoint HandleOnPage(const CPaint& shape, int n)
{
    return shape.LocalToPage(shape.GetHandles()[static_cast<size_t>(n)].m_Pos);
}

// Unlike an object's handles, a text block's are bounded by the fixed CHandleSet::kCount. A null
// text block gives false, so callers can pass the result of GetTextBlock(0) straight in.
bool HasTextHandle(const CTextBlock* pText, int n)
{
    return pText != nullptr && n >= 0 && n < static_cast<int>(CHandleSet::kCount);
}

// Connection point or control j on the page; false when there is none.
bool RowPointOnPage(const CPaint& shape, int nKind, int j, CDPoint& out)
{
    // Kinds other than pointConnection are read as controls, so callers must pass one of those two
    // kinds. When the index is out of range, out is left as it was.
    if (nKind == pointConnection) {
        const CCellPointList& points = shape.GetConnections();
        if (j < 0 || j >= static_cast<int>(points.size()))
            return false;
        const CCellPoint& point = *points[static_cast<size_t>(j)];
        out = shape.LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
        return true;
    }
    const CShapeControlList& controls = shape.GetControls();
    if (j < 0 || j >= static_cast<int>(controls.size()))
        return false;
    const CShapeControl& control = *controls[static_cast<size_t>(j)];
    out = shape.LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
    return true;
}

// The turn from an angle (radians) to the next whole degree strictly beyond
// it in the direction.
double TurnToNextDegree(double dAngle, bool bRight)
{
    // Floor plus one and ceil minus one never return the present angle, so a press on a whole
    // degree still turns. From 30.4 degrees Right goes to 31, a turn of 0.6, and Left to 30, a
    // turn of -0.4; from exactly 30 they go to 31 and 29. The result is in radians, relative to
    // dAngle.
    const double d = dAngle * 180.0 / kEnginePi;
    const double dTarget = bRight ? std::floor(d) + 1.0 : std::ceil(d) - 1.0;
    return dTarget * kDegree - dAngle;
}

}  // namespace

// The first press of a run must pass bFirst: it chooses the reference point that sets the offset,
// opens the end point's drag and writes the records that need the old state, before anything
// moves. Both kinds of press then share the moving loop, add to m_ptMoveOffset and m_dRotateAngle,
// and scroll if the followed point has left the window. CommitPointNudge relies on those two
// totals and on m_keyFirstVertices when the run ends.
void CVelmoraView::NudgePoints(int nDirection, BOOL bFirst)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext)
        return;
    pDoc->RedrawAllViews();
    CRect rcClient;
    GetClientRect(&rcClient);
    const bool bAcross = nDirection == 0 || nDirection == 2;
    const bool bBackward = nDirection == 0 || nDirection == 1;
    // The turn in radians, one degree for a repeat of Left or Right and zero for Up and Down. The
    // first press may replace it with the turn to a whole degree.
    double a = nDirection == 0 ? -kDegree : nDirection == 2 ? kDegree : 0.0;
    const CDPoint step = GetNudgeStep();
    // By default the offset is one screen pixel on a single axis: directions 0 and 2 move along x,
    // the other two along y, and 0 and 1 go towards smaller coordinates. The other component stays
    // zero.
    CDPoint offset;
    {
        const double d = bAcross ? step.x : step.y;
        (bAcross ? offset.x : offset.y) = bBackward ? -d : d;
    }
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    const bool bRecording = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();

    // Items without picked points or without an object are dropped here, so the loops below can
    // call front() and use m_pShape without testing again.
    std::vector<CSelItem*> visited;
    for (const auto& pItem : m_selection)
        if (!pItem->m_points.empty() && pItem->m_pShape != nullptr)
            visited.push_back(pItem.get());

    // This pass changes no position on purpose: the offset has to be known before the first object
    // moves, and the records have to see the old geometry.
    if (bFirst) {
        m_keyFirstVertices.clear();
        bool bReference = false;
        CDPoint reference;
        // The first finite point found becomes the reference for the whole selection. One with a
        // NaN or infinite coordinate is passed over, so a later object can still supply it.
        const auto refer = [&](const CDPoint& p) {
            if (!bReference && std::isfinite(p.x) && std::isfinite(p.y)) {
                reference = p;
                bReference = true;
            }
        };
        // One angle serves the whole selection, taken from the first rotatable item. With objects
        // at 30.4 and 45 degrees, Right gives a turn of 0.6 to both, and they end at 31 and 45.6,
        // keeping their relative angle.
        bool bTurnSet = false;
        for (CSelItem* pItem : visited) {
            CPaint* pShape = pItem->m_pShape;
            pShape->SetViewContext(m_pContext.get());
            const int n = pItem->m_points.front().nPoint;
            const CSelPoint& first = pItem->m_points.front();
            switch (pItem->m_nPointKind) {
            case pointVertex: {
                // Kept for CommitPointNudge, which builds the undo record from the points picked
                // at this press and not from those picked at the end.
                m_keyFirstVertices.emplace_back(pShape, pItem->m_points);
                CDPoint vertex;
                pShape->GetVertex(&vertex, first.nHandle, first.nRow, first.nPoint);
                refer(vertex);
                break;
            }
            case pointSizeHandle:
                if (!HasHandle(*pShape, n))
                    break;
                refer(HandleOnPage(*pShape, n));
                // The frame has to be recorded now: the resize below rewrites it, and
                // CommitPointNudge adds no record for this kind.
                if (bRecording)
                    pDrawing->AddUndoRecord(UNDO_KIND_FRAME, pShape, 0, MakeFrameState(*pShape));
                break;
            case pointRotateHandle:
            case pointTextBlockCorner:
                if (!bTurnSet && bAcross) {
                    bTurnSet = true;
                    if (pItem->m_nPointKind == pointRotateHandle) {
                        a = TurnToNextDegree(pShape->GetTransformCells()->Angle.GetValue(), nDirection == 2);
                    } else if (const CTextBlock* pText = pShape->GetTextBlock(0)) {
                        a = TurnToNextDegree(pText->AngleValue(), nDirection == 2);
                    }
                }
                break;
            case pointEndPoint: {
                // Read before the drag begins and the connector is rerouted, so that the undo
                // record holds the untouched position. The record takes it in the parent's space,
                // while the reference point needs it on the page.
                const CDPoint end = EndOf(*pShape, n);
                pShape->SetHotHandle(n);
                pShape->SetInteractionState(INTERACT_END_POINT);
                // This drag stays open over the repeats; its EndHandleDrag comes in
                // CommitPointNudge. The other drags in this method begin and end within one press.
                pShape->BeginHandleDrag(nullptr);
                pShape->RerouteConnector();
                if (bRecording)
                    pDrawing->AddUndoRecord(UNDO_KIND_END_POINT, pShape, 0,
                                            std::make_unique<CUndoPointIndex>(end, n == 0 ? 0 : 1));
                refer(ParentToPage(*pShape, end));
                break;
            }
            case pointPin:
                refer(PinOnPage(*pShape));
                break;
            case pointTextBlockSide: {
                CTextBlock* pText = pShape->GetTextBlock(0);
                if (!HasTextHandle(pText, n))
                    break;
                refer(pText->TextToParent(pText->GetHandle(n).m_Pos));
                if (bRecording)
                    pDrawing->AddUndoRecord(UNDO_KIND_TEXT_FRAME, pShape, 0, MakeTextFrameState(*pText));
                break;
            }
            case pointConnection:
            case pointControl:
                // Several rows of one object can be picked, and each one that exists gets its own
                // record with its page position and index. Indexes without a row are skipped here
                // and again when moving.
                for (const CSelPoint& p : pItem->m_points) {
                    CDPoint point;
                    if (!RowPointOnPage(*pShape, pItem->m_nPointKind, p.nPoint, point))
                        continue;
                    refer(point);
                    if (bRecording)
                        pDrawing->AddUndoRecord(
                            pItem->m_nPointKind == pointConnection ? UNDO_KIND_CONNECTION_MOVED
                                                                   : UNDO_KIND_CONTROL_MOVED,
                            pShape, 0, std::make_unique<CUndoPointIndex>(point, p.nPoint));
                }
                break;
            default:
                break;
            }
        }
        // The pixel step is replaced, not added to, so that the reference lands on the pixel
        // lattice. With a step of 4 and a reference at x = 10, Right gives 12 - 10 = 2 and Left 8
        // - 10 = -2. Without a reference, as when only rotation handles are picked, the plain step
        // stays.
        if (bReference) {
            offset = CDPoint();
            if (bAcross)
                offset.x = LatticeOffset(reference.x, step.x, !bBackward);
            else
                offset.y = LatticeOffset(reference.y, step.y, !bBackward);
        }
    }

    // What the first step recorded holds the state before the operation:
    // the repeats record nothing more.
    CUndoPause pause(pDoc, !bFirst);
    // Glue is off while the points move, or they could snap back to what they are leaving. The
    // saved switch must be restored before returning, since CommitPointNudge asks IsGlueOn to
    // decide whether controls are glued.
    const BOOL bGlueOn = m_pContext->IsGlueOn();
    m_pContext->SetGlueOn(FALSE);
    bool bFollow = false;
    CDPoint follow;
    // The view follows a single point, the first one moved; later calls change nothing.
    const auto keep = [&](const CDPoint& p) {
        if (!bFollow) {
            follow = p;
            bFollow = true;
        }
    };
    for (CSelItem* pItem : visited) {
        CPaint* pShape = pItem->m_pShape;
        const int n = pItem->m_points.front().nPoint;
        const int nKind = pItem->m_nPointKind;
        // The pin is handled apart, with its own recalculation, and its new position is read after
        // EndRecalc. The continue keeps it out of the shared BeginRecalc and EndRecalc pair below.
        if (nKind == pointPin) {
            // The local pin that keeps the frame in place follows in the
            // recalculation.
            const CDPoint target = PinOnPage(*pShape) + offset;
            m_pContext->BeginRecalc();
            pShape->MovePinTo(target);
            m_pContext->EndRecalc();
            keep(PinOnPage(*pShape));
            continue;
        }
        // This test has to stand before BeginRecalc: leaving the iteration after it would skip the
        // matching EndRecalc.
        if (nKind == pointNoMove || nKind < 0)
            continue;
        m_pContext->BeginRecalc();
        if (nKind != pointRotateHandle && nKind != pointTextBlockCorner)
            pShape->Invalidate();
        switch (nKind) {
        case pointVertex:
            // Only a CShape has vertices that MoveSelection can move; for another object the case
            // does nothing and supplies no point to follow.
            if (auto* pPath = dynamic_cast<CShape*>(pShape)) {
                const std::vector<CVertexRef> marks = PickedMarks(*pItem);
                pPath->SetInteractionState(INTERACT_VERTEX);
                pPath->MoveSelection(offset, marks);
                pPath->SetInteractionState(INTERACT_IDLE);
                // Drops the request to glue again to the parent branch that the move may have
                // raised, so that a single key press does not act on it.
                pShape->RemoveFlags(kReglueRequest);
                CDPoint vertex;
                const CSelPoint& first = pItem->m_points.front();
                pShape->GetVertex(&vertex, first.nHandle, first.nRow, first.nPoint);
                keep(vertex);
            }
            break;
        case pointSizeHandle: {
            if (!HasHandle(*pShape, n))
                break;
            pShape->SetInteractionState(INTERACT_RESIZE);
            pShape->SetHotHandle(n);
            // The target is measured from where the handle lies now, not from where the run began,
            // so offset is the step of this press alone and not the running total.
            CDPoint target = HandleOnPage(*pShape, n) + offset;
            pShape->BeginHandleDrag(nullptr);
            pShape->TrackHandleDrag(target, n % 2 == 0 ? 1 : 0);
            pShape->EndHandleDrag(0);
            // The hot handle and the state go back to idle after each press, so a repeat must set
            // both again, as the lines above do.
            pShape->SetHotHandle(-1);
            pShape->SetInteractionState(INTERACT_IDLE);
            pShape->RemoveFlags(kReglueRequest);
            break;
        }
        case pointRotateHandle: {
            m_ptPivot = PinOnPage(*pShape);
            pShape->SetInteractionState(INTERACT_ROTATE);
            pShape->BeginHandleDrag(nullptr);
            // For a rotation the point passed to TrackHandleDrag carries the turn in x and not a
            // position. With Up or Down it is zero.
            CDPoint turn(a, 0.0);
            pShape->TrackHandleDrag(turn, 0);
            pShape->EndHandleDrag(0);
            pShape->SetInteractionState(INTERACT_IDLE);
            break;
        }
        case pointEndPoint: {
            pShape->SetHotHandle(n);
            pShape->SetInteractionState(INTERACT_END_POINT);
            // The end cells are in the parent's space and the offset is on the page, so the end is
            // converted before the two are added.
            const CDPoint target = ParentToPage(*pShape, EndOf(*pShape, pShape->GetHotHandle())) + offset;
            // Plain values, glue left to the key-up: a drag's glue search
            // would pull the end back onto the point it is leaving.
            pShape->StepEndTo(target, pShape->GetHotHandle());
            pShape->RemoveFlags(kReglueRequest | kUnglueRequests);
            pShape->SetInteractionState(INTERACT_IDLE);
            keep(ParentToPage(*pShape, EndOf(*pShape, n)));
            break;
        }
        case pointTextBlockSide: {
            CTextBlock* pText = pShape->GetTextBlock(0);
            if (!HasTextHandle(pText, n))
                break;
            // The text block has its own drag state; INTERACT_RESIZE, used for size handles, would
            // not name this operation.
            pShape->SetInteractionState(CTextBlock::kDragResize);
            pShape->SetHotHandle(n);
            CDPoint target = pText->TextToParent(pText->GetHandle(n).m_Pos) + offset;
            pShape->BeginHandleDrag(nullptr);
            pShape->TrackHandleDrag(target, n % 2 == 0 ? 1 : 0);
            pShape->EndHandleDrag(0);
            pShape->SetHotHandle(-1);
            pShape->SetInteractionState(INTERACT_IDLE);
            pShape->RemoveFlags(kReglueRequest);
            break;
        }
        case pointTextBlockCorner:
            if (CTextBlock* pText = pShape->GetTextBlock(0)) {
                // The text block is turned directly, without the handle drag, about its pin in the
                // owner's coordinates. CommitPointNudge takes the same pivot for the undo record.
                m_ptPivot = pText->GetPinInOwner();
                pText->Rotate(a, m_ptPivot);
            }
            break;
        case pointConnection:
        case pointControl:
            for (const CSelPoint& p : pItem->m_points) {
                CDPoint point;
                if (!RowPointOnPage(*pShape, nKind, p.nPoint, point))
                    continue;
                if (nKind == pointConnection)
                    pShape->MoveConnectionPoint(point + offset, p.nPoint);
                else
                    pShape->MoveControlPoint(point + offset, p.nPoint);
                // Read again after the move, because the object may not have put the point exactly
                // at the requested place.
                if (RowPointOnPage(*pShape, nKind, p.nPoint, point))
                    keep(point);
            }
            break;
        default:
            break;
        }
        m_pContext->EndRecalc();
        // These positions are read after EndRecalc, when the size, angle and handles have been
        // brought up to date. The index is tested again because the handle list may have changed.
        if ((nKind == pointSizeHandle || nKind == pointRotateHandle) && HasHandle(*pShape, n))
            keep(HandleOnPage(*pShape, n));
        if (nKind == pointTextBlockSide || nKind == pointTextBlockCorner) {
            const CTextBlock* pText = pShape->GetTextBlock(0);
            if (HasTextHandle(pText, n))
                keep(pText->TextToParent(pText->GetHandle(n).m_Pos));
        }
    }
    // Restored before the totals are updated, and on every path out of the loop, as nothing above
    // returns once glue is off.
    m_pContext->SetGlueOn(bGlueOn);
    // Holds the way back: the offsets are subtracted, so steps of 2, 4 and 4 change it by -10, and
    // adding it to a present position gives the starting one. The angle is summed with its own
    // sign instead and negated when it is recorded.
    m_ptMoveOffset = m_ptMoveOffset - offset;
    m_dRotateAngle += a;

    int cx = 0;
    int cy = 0;
    // A point outside the window is brought 10 pixels inside the edge it crossed. With the left
    // edge at 0 and the point at -3, cx is -13; with the right edge at 800 and the point at 805,
    // it is 15. A point inside leaves both at zero, and the changed area is redrawn without
    // scrolling.
    if (bFollow) {
        const CPoint pt = m_pContext->PageToDevicePoint(follow);
        if (pt.x < rcClient.left)
            cx = pt.x - rcClient.left - 10;
        else if (pt.x > rcClient.right)
            cx = pt.x - rcClient.right + 10;
        if (pt.y < rcClient.top)
            cy = pt.y - rcClient.top - 10;
        else if (pt.y > rcClient.bottom)
            cy = pt.y - rcClient.bottom + 10;
    }
    if (cx != 0 || cy != 0)
        FollowNudgeScroll(cx, cy);
    else
        InvalidateChanged();
}

// Ends a run of NudgePoints calls: writes the records that need the totals, then lets glue act on
// the final positions. It must run while the undo transaction is still open and before
// m_ptMoveOffset, m_dRotateAngle or m_keyFirstVertices are cleared, or nothing is recorded or the
// records get wrong values.
void CVelmoraView::CommitPointNudge()
{
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext ? m_pContext->GetDrawing() : nullptr;
    if (pDoc == nullptr || pDrawing == nullptr)
        return;
    const bool bRecording = pDrawing->IsUndoTransactionOpen();
    for (const auto& pItem : m_selection) {
        CPaint* pShape = pItem->m_pShape;
        if (pItem->m_points.empty() || pShape == nullptr)
            continue;
        const int n = pItem->m_points.front().nPoint;
        switch (pItem->m_nPointKind) {
        case pointVertex:
            if (bRecording) {
                // The present selection is the fallback for an object with no entry from the first
                // press.
                const std::vector<CSelPoint>* pPicked = &pItem->m_points;
                for (const auto& [pObject, picked] : m_keyFirstVertices)
                    if (pObject == pShape)
                        pPicked = &picked;
                pDrawing->AddUndoRecord(UNDO_KIND_HANDLES, pShape, 0,
                                        MakeHandleState(*pShape, m_ptMoveOffset, *pPicked));
            }
            pShape->GlueToGuide();
            pShape->Invalidate();
            break;
        // No record here: the frame was saved at the first press, before the resize.
        case pointSizeHandle:
            pShape->GlueToGuide();
            pShape->Invalidate();
            break;
        case pointRotateHandle: {
            m_ptPivot = PinOnPage(*pShape);
            // With m_pPageGroup set, the pivot is recorded in that group's coordinates and not the
            // page's.
            if (m_pPageGroup != nullptr)
                m_ptPivot = m_pPageGroup->PageToLocal(m_ptPivot);
            if (bRecording) {
                auto pTurn = std::make_unique<CUndoRotateData>();
                pTurn->m_Point = m_ptPivot;
                // Undo has to turn the other way by the whole run: turns of 0.6, 1 and 1 degrees
                // give -2.6, held in radians.
                pTurn->m_dAngle = 0.0 - m_dRotateAngle;
                pDrawing->AddUndoRecord(UNDO_KIND_ROTATE, pShape, 0, std::move(pTurn));
            }
            pShape->GlueToGuide();
            pShape->Invalidate();
            break;
        }
        case pointEndPoint:
            m_pContext->BeginRecalc();
            // Handle and state are set again because NudgePoints left the state idle, while the
            // drag begun at the first press is still waiting for its EndHandleDrag.
            pShape->SetHotHandle(n);
            pShape->SetInteractionState(INTERACT_END_POINT);
            pShape->EndHandleDrag(0);
            pShape->AddFlags(kMoveFinished);
            m_pContext->EndRecalc();
            break;
        case pointPin:
            if (bRecording)
                pDrawing->AddUndoRecord(
                    UNDO_KIND_PIN, pShape, 0,
                    std::make_unique<CUndoPointIndex>(PinOnPage(*pShape) + m_ptMoveOffset, 0));
            break;
        case pointTextBlockCorner:
            if (const CTextBlock* pText = pShape->GetTextBlock(0)) {
                // The centre the steps turned about, in the object's
                // coordinates, where Undo's turn takes it.
                m_ptPivot = pText->GetPinInOwner();
                if (bRecording) {
                    auto pTurn = std::make_unique<CUndoRotateData>();
                    pTurn->m_Point = m_ptPivot;
                    pTurn->m_dAngle = 0.0 - m_dRotateAngle;
                    pDrawing->AddUndoRecord(UNDO_KIND_ROTATE_TEXT, pShape, 0, std::move(pTurn));
                }
            }
            break;
        case pointControl:
            // Glue happens only now, at the end, and only with glue on: the
            // control is put again where it lies, the glue switch taking it
            // onto what is under it.
            if (!pShape->IsConnector() && m_pContext->IsGlueOn()) {
                m_pContext->BeginRecalc();
                for (const CSelPoint& p : pItem->m_points) {
                    CDPoint point;
                    if (RowPointOnPage(*pShape, pointControl, p.nPoint, point))
                        pShape->MoveControlPoint(point, p.nPoint);
                }
                pShape->AddFlags(0x4000);
                m_pContext->EndRecalc();
            }
            break;
        // Connection points and text block sides end up here: their records were written at the
        // first press and they need no gluing.
        default:
            break;
        }
    }
}
