// The release's completions of the drags that end on one object or on
// picked handles: new rectangles, ellipses, text boxes, connectors, paths
// and guides, dragged vertices and geometry handles, sizes, text-block
// sizes and moves, connection points, the pin, and a press on a text; and
// the common end's part for a new object (its record, the connect mode's
// connector, a text box's editing). Cells are written in one
// recalculation; each writes its records into the gesture's transaction.
#include <cmath>
#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "engine/shapes/geometry/RowView.h"
#include "platform/user/Mouse.h"
#include "view/DragUndoStates.h"
#include "view/ReleaseCompletions.h"
#include "view/SelItemMarks.h"
#include "view/VelmoraView.h"

namespace {

// The modes whose release made the object in m_pHitShape.
bool IsNewObjectMode(int nMode)
{
    return nMode == modeDrawRectangle || nMode == modeDrawTextBox || nMode == modeDrawEllipse
        || nMode == modeDrawPath;
}

CDPoint ConnectionOnPage(const CPaint& shape, int n)
{
    const CCellPoint* pPoint = shape.GetConnectionPoint(n);
    return pPoint != nullptr ? shape.LocalToPage(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()))
                             : CDPoint();
}

// A point pressed without being picked was picked for the drag alone.
void ClearHitPicks(CVelmoraView& view)
{
    if (view.m_nHitPoint != -1 && view.m_pHitShape != nullptr)
        view.ClearPickedPoints(view.m_pHitShape);
}

CDPoint VertexOnPage(const CShape& shape, const CGeometryRow& row)
{
    return shape.LocalToPage(CDPoint(row.X.GetValue(), row.Y.GetValue()));
}

// A drop that lays a dragged end vertex onto its section's other end moves
// it further than the pointer did. Where that can happen (an open section
// whose ends lie within the handle tolerance), a record of the vertex alone
// goes in before the drag ends, so that Undo meets it after the closing's
// own records; its step is written once the drop is known.
struct DropSnap {
    const CGeometryRow* pRow;  // the end that is laid onto the other
    CDPoint before;            // where the drag left it, page units
    CUndoHandleData* pData;    // owned by the open transaction
};

std::vector<DropSnap> PrepareDropSnaps(CVelmoraView& view, CShape& shape,
                                       const std::vector<CVertexRef>& marks)
{
    std::vector<DropSnap> snaps;
    CDrawingBase* pDrawing = view.m_pContext->GetDrawing();
    if (pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
        return snaps;
    const double t = RowHandleTolerance(&shape);
    for (int s = 0; s < shape.GetGeometryCount(); ++s) {
        const CGeometry* pSection = shape.GetSection(s);
        if (CShape::IsSectionClosed(pSection) || pSection->GetRowCount() <= 2)
            continue;
        const CGeometryRow* pStart = pSection->GetRow(0);
        const CGeometryRow* pLast = pSection->GetLastRow();
        if (std::fabs(pLast->X.GetValue() - pStart->X.GetValue()) > t
            || std::fabs(pLast->Y.GetValue() - pStart->Y.GetValue()) > t)
            continue;
        bool bStartMarked = false;
        for (const CVertexRef& mark : marks)
            bStartMarked = bStartMarked || (mark.nSection == s && mark.nRow == 0 && mark.nIndex == 0);
        const CGeometryRow* pRow = bStartMarked ? pStart : pLast;
        auto pData = MakeHandleState(shape, CDPoint(), {});
        snaps.push_back(DropSnap{pRow, VertexOnPage(shape, *pRow), pData.get()});
        pData->m_Handles.push_back(CHandleTriple{s, pRow->GetRowIndex(), 0});
        pDrawing->AddUndoRecord(UNDO_KIND_HANDLES, &shape, 0, std::move(pData));
    }
    return snaps;
}

void FinishDropSnaps(const CShape& shape, const std::vector<DropSnap>& snaps)
{
    for (const DropSnap& snap : snaps) {
        const CDPoint after = VertexOnPage(shape, *snap.pRow);
        if (CShape::IsSectionClosed(snap.pRow->GetSection()))
            snap.pData->m_Offset = CDPoint(snap.before.x - after.x, snap.before.y - after.y);
        else
            snap.pData->m_Handles.clear();
    }
}

// Mode 23: the records, then every entry's drag ended with its picks.
void CompleteGeometryHandles(CVelmoraView& view)
{
    // Undo names the handles as the press found them: recorded before the
    // drags end, which may close a section and rename its last vertex.
    view.AddGeometryHandleUndo();
    const int nState = view.m_pHitShape != nullptr ? view.m_pHitShape->GetInteraction() : INTERACT_VERTEX;
    for (const auto& pItem : view.m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || pItem->m_points.empty())
            continue;
        pObject->SetInteractionState(nState);
        if (auto* pShape = dynamic_cast<CShape*>(pObject)) {
            std::vector<CVertexRef> marks = PickedMarks(*pItem);
            const std::vector<DropSnap> snaps = PrepareDropSnaps(view, *pShape, marks);
            pShape->EndHandleDrag(0, &marks);
            FinishDropSnaps(*pShape, snaps);
            for (size_t i = 0; i < marks.size() && i < pItem->m_points.size(); ++i)
                pItem->m_points[i] = CSelPoint{marks[i].nSection, marks[i].nRow, marks[i].nIndex};
        } else {
            pObject->EndHandleDrag(0);
        }
        pObject->SetInteractionState(INTERACT_IDLE);
    }
    ClearHitPicks(view);
}

}  // namespace

void RecordObjectAdded(CVelmoraView& view, CPaint* pObject)
{
    CDrawingBase* pDrawing = view.m_pContext->GetDrawing();
    if (pDrawing != nullptr && pObject != nullptr)
        pDrawing->AddUndoRecord(UNDO_KIND_OBJECT_ADDED, pObject, 0,
                                std::make_unique<CUndoShapeRef>(view.m_pPageGroup));
}

void RecordEndGlue(CVelmoraView& view, CPaint* pObject)
{
    CDrawingBase* pDrawing = view.m_pContext->GetDrawing();
    if (pDrawing == nullptr || pObject == nullptr || pObject->Is2D())
        return;
    if (pObject->GetConnectBegin() != nullptr)
        pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pObject, 0, nullptr);
    if (pObject->GetConnectEnd() != nullptr)
        pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pObject, 0, nullptr);
}

int CompleteHandleDrag(CVelmoraView& view, int nMode, const CDPoint& offset)
{
    CDrawingBase* pDrawing = view.m_pContext->GetDrawing();
    const int nShift = (view.m_nMouseFlags & MK_SHIFT) != 0 ? 1 : 0;
    int nChanged = 0;
    view.m_pContext->BeginRecalc();
    switch (nMode) {
    case modeDrawRectangle:
    case modeDrawTextBox:
    case modeDrawEllipse:
        // The press's object (a text tool's) gives way to the new one.
        view.m_pHitShape = nMode == modeDrawRectangle ? view.StartRectangleDraw()
            : nMode == modeDrawEllipse                ? view.StartEllipseDraw()
                                                      : view.StartTextBoxDraw();
        if (view.m_pHitShape != nullptr) {
            view.m_pContext->SetShapesChanged(1);
            nChanged = 1;
        }
        break;
    case modeDrawConnector:
        if (view.m_pHitShape == nullptr)
            break;
        view.m_pHitShape->EndHandleDrag(0);
        view.m_pHitShape->SetHotHandle(-1);
        view.m_rcGlueFeedback.SetRectEmpty();
        view.DrawGlueTargetFeedback(view.m_pContext->GetReadyDevice());
        RecordObjectAdded(view, view.m_pHitShape);
        RecordEndGlue(view, view.m_pHitShape);
        nChanged = 1;
        break;
    case modeDragNewConnectionPoint: {
        CPaint* pObject = view.m_pHitShape;
        if (pObject == nullptr || pObject->GetType() == SHAPE_GUIDE)
            break;
        const int n = pObject->GetHotHandle();
        if (pObject->GetConnectionPoint(n) == nullptr)
            break;
        if (pDrawing != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_CONNECTION_MOVED, pObject, 0,
                                    std::make_unique<CUndoPointIndex>(ConnectionOnPage(*pObject, n), n));
        pObject->MoveConnectionPoint(view.m_ptCur, n);
        nChanged = 1;
        break;
    }
    case modeDragGeometryHandle:
        CompleteGeometryHandles(view);
        nChanged = 1;
        break;
    case modeResizeObjects:
    case modeResizeTextBlock:
        for (const CHandleDrag& drag : view.m_handleDrags) {
            CPaint* pObject = view.GetSelectedObject(drag.nSelection);
            if (pObject == nullptr)
                continue;
            CDPoint pt = view.m_ptCur + drag.pt;
            pObject->TrackHandleDrag(pt, nShift);
            pObject->EndHandleDrag(0);
            pObject->SetHotHandle(-1);
            pObject->SetInteractionState(INTERACT_IDLE);
        }
        view.m_handleDrags.clear();
        ClearHitPicks(view);
        nChanged = 1;
        break;
    case modeDrawPath:
    case modeDragVertex:
        if (view.m_pHitShape == nullptr)
            break;
        {
            CDPoint pt = view.m_ptCur;
            view.m_pHitShape->TrackHandleDrag(pt, nShift);
        }
        view.m_pHitShape->EndHandleDrag(0);
        if (nMode == modeDrawPath)
            view.m_pHitShape->SetHotHandle(-1);
        nChanged = 1;
        break;
    case modeDragNewGuide:
        if (view.m_pHitShape == nullptr)
            break;
        view.m_pHitShape->EndHandleDrag(0);
        RecordObjectAdded(view, view.m_pHitShape);
        nChanged = 1;
        break;
    case modeMoveConnectionPoint:
        for (const CHandleDrag& drag : view.m_handleDrags) {
            CPaint* pObject = view.GetSelectedObject(drag.nSelection);
            if (pObject == nullptr || pObject->GetConnectionPoint(drag.nHandle) == nullptr)
                continue;
            if (pDrawing != nullptr)
                pDrawing->AddUndoRecord(UNDO_KIND_CONNECTION_MOVED, pObject, 0,
                                        std::make_unique<CUndoPointIndex>(
                                            ConnectionOnPage(*pObject, drag.nHandle), drag.nHandle));
            pObject->MoveConnectionPoint(view.m_ptCur + drag.pt, drag.nHandle);
            pObject->SetInteractionState(INTERACT_IDLE);
        }
        ClearHitPicks(view);
        nChanged = 1;
        break;
    case modeMoveTextBlock:
        if (view.m_pHitShape == nullptr)
            break;
        if (pDrawing != nullptr) {
            // The way back of the whole move.
            auto pMove = std::make_unique<CUndoRotateData>();
            pMove->m_Point = CDPoint(0.0, 0.0) - offset;
            pDrawing->AddUndoRecord(UNDO_KIND_MOVE_TEXT, view.m_pHitShape, 0, std::move(pMove));
        }
        view.m_pHitShape->EndHandleDrag(0);
        nChanged = 1;
        break;
    case modeMovePin:
        if (view.m_ptCur == view.m_ptDown)
            break;
        for (const CHandleDrag& drag : view.m_handleDrags) {
            CPaint* pObject = view.GetSelectedObject(drag.nSelection);
            if (pObject == nullptr)
                continue;
            const CDPoint pin = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
            pObject->MovePinTo(view.m_ptCur + drag.pt);
            if (pDrawing != nullptr)
                pDrawing->AddUndoRecord(UNDO_KIND_PIN, pObject, 0, std::make_unique<CUndoPointIndex>(pin, 0));
        }
        ClearHitPicks(view);
        nChanged = 1;
        break;
    case modePressText:
        if (view.m_pHitShape != nullptr) {
            CTextBlock* pText = view.m_pHitShape->GetTextBlock(0);
            const long nPos = pText != nullptr ? pText->CharIndexAtPoint(pText->PageToText(view.m_ptCurRaw))
                                               : 0;
            view.m_pContext->EndRecalc();
            CHARRANGE caret{static_cast<LONG>(nPos), static_cast<LONG>(nPos)};
            view.BeginTextEdit(view.m_pHitShape, &caret, TRUE);
            return 0;
        }
        break;
    default:
        break;
    }
    view.m_pContext->EndRecalc();
    return nChanged;
}

void FinishNewObject(CVelmoraView& view, int nMode)
{
    CPaint* pObject = view.m_pHitShape;
    if (pObject == nullptr)
        return;
    pObject->SetInteractionState(INTERACT_IDLE);
    if (!IsNewObjectMode(nMode))
        return;
    RecordObjectAdded(view, pObject);
    const int nConnect = view.m_pContext->GetConnectMode();
    if (nConnect != CViewContext::kConnectNone && view.m_pFirstUnlocked != nullptr
        && view.m_pFirstUnlocked != pObject)
        view.ConnectShapes({view.m_pFirstUnlocked, pObject}, nConnect == CViewContext::kConnectDirect);
    if (nMode == modeDrawTextBox)
        view.BeginTextEdit(pObject, nullptr, TRUE);
}
