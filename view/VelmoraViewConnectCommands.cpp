// Smart Connect and Direct Connect: the selected objects, in the order they
// were selected, the first joined to each of the others by a new connector
// glued at both ends, in one undo step. ConnectShapes is also what a connect
// mode runs when a gesture puts new objects down.
#include <cmath>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "view/VelmoraView.h"

namespace {

// Connectors, guides and mind-map objects get no connector.
bool IsConnectable(const CPaint* pObject)
{
    return pObject != nullptr && pObject->GetType() != SHAPE_GUIDE && pObject->IsConnector() == 0
        && !pObject->IsMapObject();
}

bool IsFinitePoint(const CDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The point a connector starts its life at: x of selection handle 3 and y of
// handle 1 (the middle of the frame), in the object's parent space, which
// for the page's top objects is the space of the root the connector joins.
CDPoint ReferencePoint(const CPaint& object)
{
    const CTransformCells& cells = *object.GetTransformCells();
    const double w = cells.Width.GetValue();
    const double h = cells.Height.GetValue();
    const CDPoint local(CPaint::FramePoint(3, w, h).x, CPaint::FramePoint(1, w, h).y);
    CDPoint parent;
    object.LocalToParent(parent, CTransform(), local);
    return parent;
}

// The cell queued for the batch's run and announced to its owner, so that
// the connector follows the new end.
void Announce(CViewContext& context, CPaint& shape, CCell& cell)
{
    context.QueueRecalc(&cell, &shape);
    shape.OnCellChanged(&cell);
}

// The end (0 begin, 1 end) glued to the target as a whole, no connection
// point followed, through the shape's own restoring of an end's glue: it
// sets the target and the glue type and registers the reference with the
// view context.
void GlueToWholeShape(CPaint& line, int nEnd, CPaint* pTarget)
{
    CUndoGlueData glue;
    glue.m_hTarget = CFormulaHandles::GetShapeHandle(pTarget);
    glue.m_nType = 1;
    line.RestoreEndGlue(glue, nEnd);
}

}  // namespace

std::vector<CPaint*> CVelmoraView::GetConnectableSelection() const
{
    std::vector<CPaint*> objects;
    objects.reserve(m_selection.size());
    for (const auto& pItem : m_selection)
        if (IsConnectable(pItem->m_pShape))
            objects.push_back(pItem->m_pShape);
    return objects;
}

CPaint* CVelmoraView::GetConnectionPartner(BOOL bConnectorTools) const
{
    if (!m_pContext)
        return nullptr;
    const int nTool = m_pContext->GetMode();
    if (m_pContext->GetConnectMode() == CViewContext::kConnectNone
        && !(bConnectorTools && (nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR)))
        return nullptr;
    for (const auto& pItem : m_selection)
        if (IsConnectable(pItem->m_pShape))
            return pItem->m_pShape;
    return nullptr;
}

void CVelmoraView::ConnectShapes(const std::vector<CPaint*>& list, BOOL bStraight, BOOL bUndo)
{
    if (list.size() < 2 || m_pPageGroup == nullptr || list.front() == nullptr)
        return;
    if (m_pPageGroup->GetViewContext() != m_pContext.get())
        m_pPageGroup->SetViewContext(m_pContext.get());
    CViewContext& context = *m_pContext;
    CDrawingBase* pDrawing = context.GetDrawing();
    const bool bRecord = bUndo && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    CVelmoraDoc* pDoc = GetDocument();
    const int nLayer = pDoc != nullptr ? pDoc->GetDrawing()->GetActiveLayer() : 0;

    context.BeginRecalc();
    CPaint* pFirst = list.front();
    // A damaged object whose place is not finite gets no connector: nothing
    // not finite is written into a new one.
    const CDPoint a = ReferencePoint(*pFirst);
    std::vector<CPaint*> made;
    made.reserve(list.size() - 1);
    for (size_t i = 1; i < list.size() && IsFinitePoint(a); ++i) {
        CPaint* pOther = list[i];
        if (!IsConnectable(pOther) || pOther == pFirst)
            continue;
        const CDPoint b = ReferencePoint(*pOther);
        if (!IsFinitePoint(b))
            continue;

        std::unique_ptr<CPaint> pOwned;
        if (bStraight) {
            pOwned =
                CShape::CShapeLine(m_pPageGroup, m_pPageGroup->LocalToPage(a), m_pPageGroup->LocalToPage(b));
        } else {
            pOwned = CSmartConnector::CSmartConnectorAt(m_pPageGroup, CDPoint(0.0, 0.0));
            pOwned->BeginX.SetValue(a.x);
            pOwned->BeginY.SetValue(a.y);
            pOwned->EndX.SetValue(b.x);
            pOwned->EndY.SetValue(b.y);
        }
        CPaint* pLine = pOwned.get();
        pLine->SetLayer(nLayer);
        m_pPageGroup->AddChild(std::move(pOwned));
        made.push_back(pLine);
        if (bRecord)
            pDrawing->AddUndoRecord(UNDO_KIND_OBJECT_ADDED, pLine, 0,
                                    std::make_unique<CUndoShapeRef>(m_pPageGroup));

        pLine->SetLayer(nLayer);
        GlueToWholeShape(*pLine, 0, pFirst);
        GlueToWholeShape(*pLine, 1, pOther);
        Announce(context, *pLine, pLine->BeginX);
        Announce(context, *pLine, pLine->BeginY);
        Announce(context, *pLine, pLine->EndX);
        Announce(context, *pLine, pLine->EndY);
        // The glue was set by hand: the batch's run must not search it again.
        pLine->SetInteractionState(INTERACT_IDLE);
        pLine->RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
    }
    for (CPaint* pLine : made) {
        // The ends go onto the sides facing each other; the batch's run lays
        // a smart connector's route out between them.
        pLine->CheckEndGlue();
        pLine->AddFlags(kUpdConnector);
        if (bRecord) {
            pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pLine, 0, nullptr);
            pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pLine, 0, nullptr);
        }
    }
    context.EndRecalc();
}

BOOL CVelmoraView::CanConnectSelection() const
{
    // A gesture holds its objects in its own transaction, and an edited
    // text is no place for new objects.
    if (IsGestureRunning() || IsEditingText())
        return FALSE;
    int nQualifying = 0;
    for (const auto& pItem : m_selection)
        if (IsConnectable(pItem->m_pShape) && ++nQualifying > 1)
            return TRUE;
    return FALSE;
}

void CVelmoraView::ConnectSelection(BOOL bStraight)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !CanConnectSelection())
        return;
    const std::vector<CPaint*> objects = GetConnectableSelection();
    CWaitCursor wait;
    m_pContext->SetShapesChanged(1);
    pDoc->BeginUndoTransaction();
    ConnectShapes(objects, bStraight, TRUE);
    pDoc->EndUndoTransaction();
    if (auto* pPage = dynamic_cast<CPage*>(m_pContext->GetPage()))
        pPage->UpdateChanged();
    pDoc->UpdateAllScrollBars();
    pDoc->RefreshAllViews();
}

void CVelmoraView::OnSmartConnect()
{
    ConnectSelection(FALSE);
}

void CVelmoraView::OnDirectConnect()
{
    ConnectSelection(TRUE);
}

void CVelmoraView::OnUpdateConnect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanConnectSelection());
}
