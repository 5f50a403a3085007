// The undo records of handle drags. A drag changes its objects' cells at
// every step; the state before it is recorded once, into the transaction
// the press opened, so that one Undo gives back what the press found: the
// frames of resized objects and text blocks when their drags start, the
// section of a dragged vertex, and the picked handles of paths before
// their drags end. Controls of moved or copied connectors are put back at
// their points, each recorded.
#include <memory>
#include <vector>

#include "document/UndoPayloads.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "view/DragUndoStates.h"
#include "view/VelmoraView.h"

namespace {

// One record of the kind per handle-drag entry whose object gives a state.
template <class TState>
int RecordEachDragged(CVelmoraView& view, int nKind, TState&& fState)
{
    CDrawingBase* pDrawing = view.m_pContext ? view.m_pContext->GetDrawing() : nullptr;
    if (pDrawing == nullptr || view.m_handleDrags.empty())
        return 0;
    int nWritten = 0;
    for (const CHandleDrag& drag : view.m_handleDrags) {
        CPaint* pObject = view.GetSelectedObject(drag.nSelection);
        std::unique_ptr<CDPointTriple> pState = pObject != nullptr ? fState(*pObject) : nullptr;
        if (!pState)
            continue;
        pDrawing->AddUndoRecord(nKind, pObject, 0, std::move(pState));
        nWritten = 1;
    }
    return nWritten;
}

}  // namespace

int CVelmoraView::AddSizeUndo()
{
    return RecordEachDragged(*this, UNDO_KIND_FRAME, [](CPaint& object) { return MakeFrameState(object); });
}

int CVelmoraView::AddTextBlockSizeUndo()
{
    // Objects without a text block record nothing.
    return RecordEachDragged(*this, UNDO_KIND_TEXT_FRAME, [](CPaint& object) {
        const CTextBlock* pText = object.GetTextBlock(0);
        return pText != nullptr ? MakeTextFrameState(*pText) : nullptr;
    });
}

int CVelmoraView::AddVertexDragUndo()
{
    CPaint* pObject = m_pHitShape;
    CDrawingBase* pDrawing = m_pContext ? m_pContext->GetDrawing() : nullptr;
    if (pObject == nullptr || pDrawing == nullptr)
        return 0;
    // A two-dimensional shape's frame follows its vertices from now on: the
    // frame's formulas give way to their values (recorded).
    if (pObject->Is2D()) {
        CTransformCells& cells = *pObject->GetTransformCells();
        for (CCell* pCell : {static_cast<CCell*>(&cells.Width), static_cast<CCell*>(&cells.Height),
                             static_cast<CCell*>(&cells.PinX), static_cast<CCell*>(&cells.PinY)})
            pObject->SetCellValueUndoable(pCell, 1);
    }
    // The section the vertex hit chose: Undo cuts it back to the rows it
    // has now, from the start when the start row is the one drawn on.
    const auto* pShape = dynamic_cast<const CShape*>(pObject);
    const int nSection = pShape != nullptr ? pShape->m_CurSection : -1;
    const CGeometry* pSection = pShape != nullptr ? pShape->GetSection(nSection) : nullptr;
    const CGeometryRow* pRow = pShape != nullptr ? pShape->m_pCurRow : nullptr;
    if (pSection == nullptr || pRow == nullptr || pRow->GetSection() != pSection)
        return 1;
    pDrawing->AddUndoRecord(
        UNDO_KIND_SECTION_CLOSED, pObject, 0,
        std::make_unique<CUndoInts>(nSection, pRow->GetRowIndex() + 1, pSection->GetRowCount()));
    return 1;
}

int CVelmoraView::AddGeometryHandleUndo()
{
    CDrawingBase* pDrawing = m_pContext ? m_pContext->GetDrawing() : nullptr;
    if (pDrawing == nullptr || m_selection.empty())
        return 0;
    const CDPoint back(m_ptDown.x - m_ptCur.x, m_ptDown.y - m_ptCur.y);
    int nWritten = 0;
    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || (pObject->GetType() != SHAPE_PATH && pObject->GetType() != SHAPE_CONNECTOR))
            continue;
        pDrawing->AddUndoRecord(UNDO_KIND_HANDLES, pObject, 0,
                                MakeHandleState(*pObject, back, pItem->m_points));
        nWritten = 1;
    }
    return nWritten;
}

void CVelmoraView::UpdateGluedConnectors(const std::vector<CGluedControl>& controls,
                                         const std::vector<CPaint*>& objects)
{
    if (!m_pContext)
        return;
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    m_pContext->BeginRecalc();
    for (const CGluedControl& entry : controls) {
        if (entry.nObject < 0 || entry.nObject >= static_cast<int>(objects.size()))
            continue;
        CPaint* pObject = objects[static_cast<size_t>(entry.nObject)];
        if (pObject == nullptr)
            continue;
        // An end glued to an object left behind keeps the connector where
        // that glue holds it.
        const CPaint* pBegin = pObject->GetConnectBegin();
        const CPaint* pEnd = pObject->GetConnectEnd();
        if ((pBegin != nullptr && FindInSelection(pBegin) < 0)
            || (pEnd != nullptr && FindInSelection(pEnd) < 0))
            continue;
        const CShapeControlList& list = pObject->GetControls();
        if (entry.nControl < 0 || entry.nControl >= static_cast<int>(list.size()))
            continue;
        // Undo puts the control back where it is now.
        const CShapeControl& control = *list[static_cast<size_t>(entry.nControl)];
        const CDPoint before = pObject->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
        pObject->MoveControlPoint(pObject->LocalToPage(entry.pt), entry.nControl);
        if (pDrawing != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, pObject, 0,
                                    std::make_unique<CUndoPointIndex>(before, entry.nControl));
    }
    m_pContext->EndRecalc();
}
