// Two steps of a click's completion: a vertex inserted into (or the path
// split at) the segment under the pointer of a selected path or connector,
// and the selection a click on an object prepares.
#include <memory>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "view/VelmoraView.h"

namespace {

// The drawing tools that insert a vertex on a Ctrl-click.
bool IsPathTool(int nTool)
{
    return nTool == TOOL_SECTOR || nTool == TOOL_LINE || nTool == TOOL_ARC || nTool == TOOL_SPLINE
        || nTool == TOOL_ELLIPSE;
}

}  // namespace

BOOL CVelmoraView::ClickInsertVertex()
{
    const int nTool = m_pContext->GetMode();
    const bool bCtrl = (m_nMouseFlags & MK_CONTROL) != 0;
    if (nTool != TOOL_INSERT_VERTEX && !(bCtrl && IsPathTool(nTool)))
        return FALSE;

    // The first selected path or connector that is itself under the point.
    CShape* pPath = nullptr;
    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || (pObject->GetType() != SHAPE_PATH && pObject->GetType() != SHAPE_CONNECTOR))
            continue;
        if (pObject->HitTest(m_ptCurRaw, CViewContext::kLayerHiddenOrLocked) != pObject)
            continue;
        pPath = dynamic_cast<CShape*>(pObject);
        if (pPath != nullptr)
            break;
    }
    if (pPath == nullptr)
        return FALSE;

    // The last row whose segment is under the point.
    int nSection = -1;
    int nRow = -1;
    for (int s = 0; s < pPath->GetGeometryCount(); ++s) {
        const CGeometry* pSection = pPath->GetSection(s);
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            if (pSection->GetRow(r)->HitTestSegment(nullptr, &m_ptCurRaw)) {
                nSection = s;
                nRow = r;
            }
        }
    }
    if (nSection < 0)
        return FALSE;

    m_pContext->BeginRecalc();
    if (bCtrl && nTool == TOOL_INSERT_VERTEX) {
        // The split records its own undo.
        pPath->SplitSectionAtRow(nSection, nRow, m_ptCur);
    } else if (pPath->InsertVertex(nSection, nRow, m_ptCur)) {
        CDrawingBase* pDrawing = m_pContext->GetDrawing();
        if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen()) {
            // The new vertex's row: undoing deletes that vertex again.
            auto pMove = std::make_unique<CUndoMoveData>();
            pMove->m_nSection = nSection;
            pMove->m_nRow = nRow;
            pMove->m_nVertexRow = nRow;
            pDrawing->AddUndoRecord(UNDO_KIND_VERTEX_INSERTED, pPath, 0, std::move(pMove));
        }
    }
    m_pContext->EndRecalc();

    // Row numbers have moved: no pick stays.
    ClearAllPicks();
    UpdatePointSelectionFlag();
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->RefreshAllViews(0, 0);
    return TRUE;
}

BOOL CVelmoraView::PrepareClickSelection(CPaint* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const bool bSelected = FindInSelection(pObject) >= 0;
    if ((m_nMouseFlags & MK_SHIFT) == 0) {
        if (!bSelected) {
            DeselectAll(-1);
            m_pClickedShape = pObject;
            return TRUE;
        }
    } else if (!bSelected) {
        m_pClickedShape = pObject;
        return TRUE;
    } else {
        DeselectShape(pObject);
    }
    if (FindInSelection(pObject) >= 0) {
        m_pClickedShape = pObject;
        return TRUE;
    }
    return FALSE;
}
