// The geometry kinds, each applied and inverted side by side: turns, moves
// and frames of a shape and its text block, dragged handles, rows, vertices
// and sections of a path shape, end points, connection points, pin,
// controls, flips, glue and connector switches; and their part of the table
// of kinds. Every step acts on the record's object, which is never null here.
#include <algorithm>
#include <vector>

#include "document/DocumentBase.h"
#include "document/UndoKindTable.h"
#include "document/UndoPayloads.h"
#include "document/UndoStep.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "resources/DocumentIds.h"

namespace {

// The view's kind of picked path vertices.
constexpr int kPickedVertices = 0;

using Step = CUndoApplyStep;
using Back = CUndoInverseStep;
using RecordPtr = std::unique_ptr<CUndoRecord>;

CDPoint Negated(const CDPoint& point)
{
    return CDPoint(0.0 - point.x, 0.0 - point.y);
}

// The shape's frame as it is now: pin, size and local-pin offset.
void ReadFrame(CPaint* pObject, CDPoint& pin, CDPoint& size, CDPoint& offset)
{
    const CTransformCells& cells = *pObject->GetTransformCells();
    pin = CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue());
    size = CDPoint(cells.Width.GetValue(), cells.Height.GetValue());
    offset = pObject->GetLocPinCache();
}

// --- Kinds 11 and 42: the objects turned about a centre, moved by an
// offset. Their inverse turns back about the same centre, moves back.

int ApplyTurn(Step& step)
{
    const CUndoRotateData* pData = step.Payload<CUndoRotateData>();
    if (pData == nullptr)
        return 0;
    step.Object()->RotateInSelection(pData->m_Point, pData->m_dAngle, pData->m_Objects);
    step.Select();
    return 1;
}

int ApplyMove(Step& step)
{
    const CUndoRotateData* pData = step.Payload<CUndoRotateData>();
    if (pData == nullptr)
        return 0;
    step.Object()->MoveWithGlue(pData->m_Point, pData->m_Objects);
    step.Select();
    return 1;
}

// Kinds 11 and 12.
RecordPtr InverseTurn(const Back& back)
{
    const CUndoRotateData* pData = back.Payload<CUndoRotateData>();
    if (pData == nullptr)
        return nullptr;
    auto pInverse = std::make_unique<CUndoRotateData>();
    pInverse->m_Point = pData->m_Point;
    pInverse->m_dAngle = 0.0 - pData->m_dAngle;
    pInverse->m_Objects = pData->m_Objects;
    return back.Same(std::move(pInverse));
}

// Kinds 42 and 43.
RecordPtr InverseMove(const Back& back)
{
    const CUndoRotateData* pData = back.Payload<CUndoRotateData>();
    if (pData == nullptr)
        return nullptr;
    auto pInverse = std::make_unique<CUndoRotateData>();
    pInverse->m_Point = CDPoint(-pData->m_Point.x, -pData->m_Point.y);
    pInverse->m_dAngle = 0.0;
    pInverse->m_Objects = pData->m_Objects;
    return back.Same(std::move(pInverse));
}

// --- Kinds 12, 43 and 14: the text block turned, moved, given a saved box.
// Without a text block they change nothing and still succeed.

int ApplyTurnText(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(1);
    const CUndoRotateData* pAmount = step.Payload<CUndoRotateData>();
    if (pText != nullptr && pAmount != nullptr)
        pText->Rotate(pAmount->m_dAngle, pAmount->m_Point);
    step.Select();
    return 1;
}

int ApplyMoveText(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(1);
    const CUndoRotateData* pAmount = step.Payload<CUndoRotateData>();
    if (pText != nullptr && pAmount != nullptr)
        pText->Move(pAmount->m_Point);
    step.Select();
    return 1;
}

int ApplyTextFrame(Step& step)
{
    CTextBlock* pText = step.Object()->GetTextBlock(1);
    const CDPointTriple* pState = step.Payload<CDPointTriple>();
    if (pText != nullptr && pState != nullptr)
        pText->SetBoxState(pState->m_Pin, pState->m_Size, pState->m_Offset);
    step.Select();
    return 1;
}

RecordPtr InverseTextFrame(const Back& back)
{
    // The box as it is now, which undoing the change gives back.
    CTextBlock* pText = back.Object()->GetTextBlock(1);
    if (pText == nullptr || back.Payload<CDPointTriple>() == nullptr)
        return back.Same();
    auto pState = std::make_unique<CDPointTriple>();
    pState->m_Pin = CDPoint(pText->TextOriginX.GetValue(), pText->TextOriginY.GetValue());
    pState->m_Size = CDPoint(pText->TextWidth.GetValue(), pText->TextHeight.GetValue());
    pState->m_Offset = pText->GetOrigin();
    return back.Same(std::move(pState));
}

// --- Kind 13: the shape's frame.

int ApplyFrame(Step& step)
{
    if (const CDPointTriple* pFrame = step.Payload<CDPointTriple>()) {
        step.Object()->SetPinAndSize(pFrame->m_Pin, pFrame->m_Size, pFrame->m_Offset);
        step.Object()->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    }
    step.Select();
    return 1;
}

RecordPtr InverseFrame(const Back& back)
{
    if (back.Payload<CDPointTriple>() == nullptr)
        return back.Same();
    auto pFrame = std::make_unique<CDPointTriple>();
    ReadFrame(back.Object(), pFrame->m_Pin, pFrame->m_Size, pFrame->m_Offset);
    return back.Same(std::move(pFrame));
}

// --- Kinds 18, 19, 37 and 112: a point put at a page position: an end of
// a 1-D shape (index 0 the begin, 1 the end), a connection point, the pin,
// a control. The inverse holds where the point is now.

int ApplyEndPoint(Step& step)
{
    const CUndoPointIndex* pPoint = step.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return 0;
    step.Object()->UnglueEndAt(pPoint->m_Point.x, pPoint->m_Point.y, pPoint->m_nIndex);
    step.Select();
    return 1;
}

RecordPtr InverseEndPoint(const Back& back)
{
    const CUndoPointIndex* pPoint = back.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return nullptr;
    const CPaint* pObject = back.Object();
    const bool bBegin = pPoint->m_nIndex == 0;
    const CDPoint now = bBegin ? CDPoint(pObject->BeginX.GetValue(), pObject->BeginY.GetValue())
                               : CDPoint(pObject->EndX.GetValue(), pObject->EndY.GetValue());
    return back.Same(std::make_unique<CUndoPointIndex>(now, pPoint->m_nIndex));
}

int ApplyConnectionMoved(Step& step)
{
    const CUndoPointIndex* pPoint = step.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return 0;
    step.Object()->MoveConnectionPoint(pPoint->m_Point, pPoint->m_nIndex);
    step.Select();
    return 1;
}

RecordPtr InverseConnectionMoved(const Back& back)
{
    const CUndoPointIndex* pPoint = back.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return nullptr;
    CPaint* pObject = back.Object();
    const CCellPoint* pConnection = pObject->GetConnectionPoint(pPoint->m_nIndex);
    if (pConnection == nullptr)
        return nullptr;
    const CDPoint local(pConnection->X.GetValue(), pConnection->Y.GetValue());
    return back.Same(std::make_unique<CUndoPointIndex>(pObject->LocalToPage(local), pPoint->m_nIndex));
}

int ApplyPin(Step& step)
{
    const CUndoPointIndex* pPoint = step.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return 0;
    step.Object()->MovePinTo(pPoint->m_Point);
    step.Select();
    return 1;
}

RecordPtr InversePin(const Back& back)
{
    CPaint* pObject = back.Object();
    const CDPoint pin = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
    return back.Same(std::make_unique<CUndoPointIndex>(pin, 0));
}

// Unlike the other points, a control moved back is not selected.
int ApplyControlMoved(Step& step)
{
    const CUndoPointIndex* pPoint = step.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return 0;
    step.Object()->MoveControlPoint(pPoint->m_Point, pPoint->m_nIndex);
    return 1;
}

RecordPtr InverseControlMoved(const Back& back)
{
    const CUndoPointIndex* pPoint = back.Payload<CUndoPointIndex>();
    if (pPoint == nullptr)
        return nullptr;
    CPaint* pObject = back.Object();
    const int nIndex = pPoint->m_nIndex;
    CShapeControlList& controls = pObject->GetControls();
    if (nIndex < 0 || nIndex >= static_cast<int>(controls.size()))
        return nullptr;
    const CShapeControl& control = *controls[static_cast<size_t>(nIndex)];
    const CDPoint local(control.X.GetValue(), control.Y.GetValue());
    return back.Same(std::make_unique<CUndoPointIndex>(pObject->LocalToPage(local), nIndex));
}

// --- Kinds 38 and 39: flips about an axis, their own inverse.

int ApplyFlipX(Step& step)
{
    const CUndoAxis* pAxis = step.Payload<CUndoAxis>();
    if (pAxis == nullptr)
        return 0;
    step.Object()->FlipXAbout(pAxis->m_dAxis);
    step.Select();
    return 1;
}

int ApplyFlipY(Step& step)
{
    const CUndoAxis* pAxis = step.Payload<CUndoAxis>();
    if (pAxis == nullptr)
        return 0;
    step.Object()->FlipYAbout(pAxis->m_dAxis);
    step.Select();
    return 1;
}

RecordPtr InverseFlip(const Back& back)
{
    const CUndoAxis* pAxis = back.Payload<CUndoAxis>();
    return pAxis != nullptr ? back.Same(std::make_unique<CUndoAxis>(pAxis->m_dAxis)) : nullptr;
}

// --- Kinds 113 to 116: an end's glue restored (113 begin, 114 end) and
// released (115 begin, 116 end), each the other's inverse.

int ApplyGlueRestored(Step& step)
{
    const CUndoGlueData* pGlue = step.Payload<CUndoGlueData>();
    if (pGlue == nullptr)
        return 0;
    step.Object()->RestoreEndGlue(*pGlue, step.Kind() == UNDO_KIND_BEGIN_GLUE_RESTORED ? 0 : 1);
    return 1;
}

RecordPtr InverseBeginGlueRestored(const Back& back)
{
    return Back::Make(UNDO_KIND_BEGIN_GLUE_RELEASED, back.Object());
}

RecordPtr InverseEndGlueRestored(const Back& back)
{
    return Back::Make(UNDO_KIND_END_GLUE_RELEASED, back.Object());
}

int ApplyGlueReleased(Step& step)
{
    CPaint* pObject = step.Object();
    const bool bBegin = step.Kind() == UNDO_KIND_BEGIN_GLUE_RELEASED;
    CPaint* pTarget = bBegin ? pObject->GetConnectBegin() : pObject->GetConnectEnd();
    CViewContext* pContext = pObject->GetViewContext();
    // The registry lets the end go through the shape's own release.
    if (pTarget != nullptr && pContext != nullptr)
        pContext->RemoveReference(pObject, pTarget, bBegin ? 1 : 2);
    return 1;
}

RecordPtr InverseGlueReleased(const Back& back)
{
    CPaint* pObject = back.Object();
    const bool bBegin = back.Kind() == UNDO_KIND_BEGIN_GLUE_RELEASED;
    auto pGlue = std::make_unique<CUndoGlueData>();
    pGlue->m_hTarget =
        CFormulaHandles::GetShapeHandle(bBegin ? pObject->GetConnectBegin() : pObject->GetConnectEnd());
    pGlue->m_hX = CFormulaHandles::GetCellHandle(pObject->GetConnectCell(bBegin ? 0 : 2)->GetTarget());
    pGlue->m_hY = CFormulaHandles::GetCellHandle(pObject->GetConnectCell(bBegin ? 1 : 3)->GetTarget());
    pGlue->m_nType = bBegin ? pObject->GetConnectTypeBegin() : pObject->GetConnectTypeEnd();
    return Back::Make(bBegin ? UNDO_KIND_BEGIN_GLUE_RESTORED : UNDO_KIND_END_GLUE_RESTORED, pObject,
                      std::move(pGlue));
}

// --- Kind 117: the glue type of an end switched, its own inverse.

int ApplyGlueType(Step& step)
{
    step.Object()->ToggleGlueType(step.Value());
    return 1;
}

RecordPtr InverseGlueType(const Back& back)
{
    return back.SameValue(back.Value());
}

// --- Kind 123: a 1-D shape's ends swapped, its own inverse.

int ApplyReverseEnds(Step& step)
{
    step.Object()->ReverseEnds();
    step.Select();
    return 1;
}

RecordPtr InverseReverseEnds(const Back& back)
{
    return back.Same();
}

// --- Kind 15: dragged handles moved by an offset, sections opened before
// the move and closed after it as recorded.

int ApplyHandles(Step& step)
{
    const CUndoHandleData* pData = step.Payload<CUndoHandleData>();
    if (pData == nullptr)
        return 0;
    std::vector<CVertexRef> marks;
    for (const CHandleTriple& handle : pData->m_Handles)
        marks.push_back(CVertexRef{handle.a, handle.b, handle.c});
    step.Object()->OpenCloseSection(pData->m_Offset, marks, &pData->m_SectionClosed);
    if (step.Selecting())
        step.Document().SelectInViews(step.Object(), &pData->m_Handles);
    return 1;
}

RecordPtr InverseHandles(const Back& back)
{
    // The way back, and each section's closed flag as it is now.
    const CUndoHandleData* pData = back.Payload<CUndoHandleData>();
    if (pData == nullptr)
        return nullptr;
    CPaint* pObject = back.Object();
    auto pBack = std::make_unique<CUndoHandleData>();
    pBack->m_Offset = Negated(pData->m_Offset);
    pBack->m_Handles = pData->m_Handles;
    for (int i = 0; i < pObject->GetSectionCount(); ++i)
        pBack->m_SectionClosed.push_back(CShape::IsSectionClosed(pObject->GetSection(i)) ? 1 : 0);
    return back.Same(std::move(pBack));
}

// --- Kinds 16 and 17: a row's kind, a row's point moved by an offset.

int ApplyRowKind(Step& step)
{
    const CUndoInts* pKind = step.Payload<CUndoInts>();
    if (pKind == nullptr)
        return 0;
    CVertexRef ref;
    ref.nSection = pKind->m_n1;
    ref.nRow = pKind->m_n2;
    ref.nIndex = pKind->m_n3;
    step.Object()->SetRowKind(ref);
    return 1;
}

RecordPtr InverseRowKind(const Back& back)
{
    // The kind the row has now, to be set again.
    const CUndoInts* pKind = back.Payload<CUndoInts>();
    if (pKind == nullptr)
        return nullptr;
    const int nNow = back.Object()->GetRowKind(pKind->m_n1, pKind->m_n2);
    return back.Same(std::make_unique<CUndoInts>(pKind->m_n1, pKind->m_n2, nNow));
}

int ApplyRowPoint(Step& step)
{
    const CUndoPointData* pOffset = step.Payload<CUndoPointData>();
    if (pOffset == nullptr)
        return 0;
    step.Object()->SetRowCells(*pOffset);
    return 1;
}

RecordPtr InverseRowPoint(const Back& back)
{
    const CUndoPointData* pOffset = back.Payload<CUndoPointData>();
    if (pOffset == nullptr)
        return nullptr;
    return back.Same(
        std::make_unique<CUndoPointData>(pOffset->m_nSection, pOffset->m_nRow, Negated(pOffset->m_Offset)));
}

// --- Kinds 20 to 23: vertex deletions and section trims of a path shape.
// Rows that an apply takes out go to the inverse being built, which was made
// empty for them; rows given back leave their record.

std::vector<CUndoRowPoints*> RecordsOf(const CUndoSectionData& data)
{
    std::vector<CUndoRowPoints*> records;
    for (const auto& pRecord : data.m_Rows)
        records.push_back(pRecord.get());
    return records;
}

// A path shape changed by kinds 20 to 23 is redrawn and selected.
int PathChanged(Step& step)
{
    step.Select();
    return 1;
}

int ApplyVertexInserted(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    const CUndoMoveData* pMove = step.Payload<CUndoMoveData>();
    if (pShape == nullptr || pMove == nullptr)
        return 0;
    // The vertex asked for, which a deletion's inverse keeps apart from the
    // row that left (the start's neighbour, the closing row).
    const int nRow = pMove->m_nVertexRow >= 0 ? pMove->m_nVertexRow : pMove->m_nRow;
    CShape::VertexRemoval removal;
    if (!pShape->DeleteVertex(pMove->m_nSection, nRow, removal))
        return 0;
    auto* pInverse = step.InversePayload<CUndoRowPoints>();
    if (pInverse != nullptr && !pInverse->m_pRow && removal.nKind == UNDO_KIND_VERTEX_DELETED)
        step.Inverse()->SetPayload(std::move(removal.pPayload));
    else
        pShape->RecordRemoval(removal);
    pShape->AddFlags(kUpdPathReset);
    if (CViewContext* pContext = pShape->GetViewContext())
        pContext->QueueShapeUpdate(pShape);
    return PathChanged(step);
}

RecordPtr InverseVertexInserted(const Back& back)
{
    auto* pShape = dynamic_cast<CShape*>(back.Object());
    if (pShape == nullptr)
        return nullptr;
    // The row is still in the shape: the deletion hands it over.
    return Back::Make(UNDO_KIND_VERTEX_DELETED, pShape, std::make_unique<CUndoRowPoints>());
}

int ApplyVertexDeleted(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    CUndoRowPoints* pRows = step.Payload<CUndoRowPoints>();
    if (pShape == nullptr || pRows == nullptr || !pRows->m_pRow)
        return 0;
    const CGeometryRow* pRow = pRows->m_pRow.get();
    const CGeometryRow* pSecond = pRows->m_pSecondRow.get();
    pShape->RebuildGeometry({pRows});
    // The shape refuses rows whose section is gone; the record keeps them.
    if (pRows->m_pRow)
        return 0;
    PathChanged(step);
    if (step.Selecting()) {
        // The vertex was picked when it was deleted: picked again, the
        // picks behind the rows that came back following their vertices.
        const int nSection = pRow->GetSectionIndex();
        std::vector<int> rows{pRow->GetRowIndex()};
        if (pSecond != nullptr)
            rows.push_back(pSecond->GetRowIndex());
        std::sort(rows.begin(), rows.end());
        for (int nRow : rows)
            step.Document().InsertPickedPointInViews(CHandleTriple{nSection, nRow, 0}, pShape,
                                                     kPickedVertices, nRow == pRows->m_nRow ? TRUE : FALSE);
    }
    return 1;
}

RecordPtr InverseVertexDeleted(const Back& back)
{
    auto* pShape = dynamic_cast<CShape*>(back.Object());
    const CUndoRowPoints* pRows = back.Payload<CUndoRowPoints>();
    if (pShape == nullptr || pRows == nullptr || !pRows->m_pRow)
        return nullptr;
    auto pMove = std::make_unique<CUndoMoveData>();
    pMove->m_nSection = pRows->m_pRow->GetSectionIndex();
    pMove->m_nRow = pRows->m_pRow->GetRowIndex();
    pMove->m_nSecondRow = pRows->m_pSecondRow ? pRows->m_pSecondRow->GetRowIndex() : -1;
    pMove->m_Point = pRows->m_MovePoint;
    for (int i = 0; i < 3; ++i)
        pMove->m_Carried[i] = pRows->m_Carried[i];
    pMove->m_nVertexRow = pRows->m_nRow;
    return Back::Make(UNDO_KIND_VERTEX_INSERTED, pShape, std::move(pMove));
}

int ApplySectionRows(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    CUndoSectionData* pData = step.Payload<CUndoSectionData>();
    if (pShape == nullptr || pData == nullptr)
        return 0;
    pShape->RebuildGeometry(RecordsOf(*pData));
    for (const auto& pRecord : pData->m_Rows)
        if (pRecord->m_pRow)
            return 0;
    return PathChanged(step);
}

RecordPtr InverseSectionRows(const Back& back)
{
    auto* pShape = dynamic_cast<CShape*>(back.Object());
    const CUndoSectionData* pData = back.Payload<CUndoSectionData>();
    if (pShape == nullptr || pData == nullptr || pData->m_Rows.empty())
        return nullptr;
    const CUndoRowPoints& first = *pData->m_Rows.front();
    const int nSection = first.m_pRow ? first.m_pRow->GetSectionIndex() : first.m_nSection;
    return Back::Make(UNDO_KIND_SECTION_CLOSED, pShape,
                      std::make_unique<CUndoInts>(nSection, pData->m_nRow, pShape->GetRowCount(nSection)));
}

int ApplySectionClosed(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    const CUndoInts* pTrim = step.Payload<CUndoInts>();
    if (pShape == nullptr || pTrim == nullptr)
        return 0;
    // Within Undo and Redo the rows go to the inverse's records, which were
    // collected for them; otherwise they are freed.
    auto* pInverse = step.InversePayload<CUndoSectionData>();
    const std::vector<CUndoRowPoints*> receivers = pInverse != nullptr ? RecordsOf(*pInverse)
                                                                       : std::vector<CUndoRowPoints*>();
    pShape->SetSectionClosed(pTrim->m_n1, pTrim->m_n2, pTrim->m_n3, step.Selecting() ? FALSE : TRUE,
                             pInverse != nullptr ? &receivers : nullptr);
    return PathChanged(step);
}

RecordPtr InverseSectionClosed(const Back& back)
{
    auto* pShape = dynamic_cast<CShape*>(back.Object());
    const CUndoInts* pTrim = back.Payload<CUndoInts>();
    if (pShape == nullptr || pTrim == nullptr)
        return nullptr;
    auto pData = std::make_unique<CUndoSectionData>();
    pShape->CollectSectionPoints(pData->m_Rows, pTrim->m_n1, pTrim->m_n2, pTrim->m_n3);
    pData->m_nRow = pTrim->m_n2;
    return Back::Make(UNDO_KIND_SECTION_ROWS, pShape, std::move(pData));
}

// --- Kinds 24 to 27: a path shape's row or section taken out into the
// inverse being built, or given back from the record (which keeps it when
// the shape refuses it). A row or section still in the shape goes to the
// inverse when the record is applied.

int ApplyRowAppended(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    if (pShape == nullptr)
        return 0;
    std::unique_ptr<CGeometryRow> pRow = pShape->UndoRemoveRow(step.Value());
    if (!pRow)
        return 0;
    if (auto* pData = step.InversePayload<CUndoRowData>())
        pData->m_pRow = std::move(pRow);
    return PathChanged(step);
}

RecordPtr InverseRowAppended(const Back& back)
{
    return Back::Make(UNDO_KIND_ROW_REMOVED, back.Object(), std::make_unique<CUndoRowData>());
}

int ApplyRowRemoved(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    auto* pData = step.Payload<CUndoRowData>();
    if (pShape == nullptr || pData == nullptr || !pData->m_pRow)
        return 0;
    pData->m_pRow = pShape->UndoRestoreRow(std::move(pData->m_pRow));
    return pData->m_pRow ? 0 : PathChanged(step);
}

RecordPtr InverseRowRemoved(const Back& back)
{
    const CUndoRowData* pData = back.Payload<CUndoRowData>();
    if (pData == nullptr || !pData->m_pRow)
        return nullptr;
    return Back::MakeValue(UNDO_KIND_ROW_APPENDED, back.Object(), pData->m_pRow->GetSectionIndex());
}

int ApplySectionDeleted(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    auto* pData = step.Payload<CUndoRowQuad>();
    if (pShape == nullptr || pData == nullptr || !pData->m_pSection)
        return 0;
    pData->m_pSection = pShape->UndoRestoreSection(std::move(pData->m_pSection), pData->m_nIndex,
                                                   pData->m_Size, pData->m_Pin, pData->m_Offset);
    return pData->m_pSection ? 0 : PathChanged(step);
}

RecordPtr InverseSectionDeleted(const Back& back)
{
    const CUndoRowQuad* pData = back.Payload<CUndoRowQuad>();
    return pData != nullptr ? Back::MakeValue(UNDO_KIND_SECTION_ADDED, back.Object(), pData->m_nIndex)
                            : nullptr;
}

int ApplySectionAdded(Step& step)
{
    auto* pShape = dynamic_cast<CShape*>(step.Object());
    if (pShape == nullptr)
        return 0;
    std::unique_ptr<CGeometry> pSection = pShape->UndoRemoveSection(step.Value());
    if (!pSection)
        return 0;
    if (auto* pData = step.InversePayload<CUndoRowQuad>())
        pData->m_pSection = std::move(pSection);
    return PathChanged(step);
}

RecordPtr InverseSectionAdded(const Back& back)
{
    // The frame as it is now, which undoing the removal gives back.
    auto pData = std::make_unique<CUndoRowQuad>();
    pData->m_nIndex = back.Value();
    ReadFrame(back.Object(), pData->m_Pin, pData->m_Size, pData->m_Offset);
    return Back::Make(UNDO_KIND_SECTION_DELETED, back.Object(), std::move(pData));
}

// --- Kinds 45 and 46: a connector routed or straight, the states of its
// route handles packed in one number.

int ApplyControlRouting(Step& step)
{
    auto* pConnector = dynamic_cast<CSmartConnector*>(step.Object());
    if (pConnector == nullptr)
        return 0;
    pConnector->SetAutoRoute(static_cast<BYTE>(step.Value() != 0 ? 1 : 0));
    step.Select();
    return 1;
}

RecordPtr InverseControlRouting(const Back& back)
{
    // The state the connector has now, to be switched back to.
    const auto* pConnector = dynamic_cast<const CSmartConnector*>(back.Object());
    return pConnector != nullptr ? back.SameValue(pConnector->GetAutoRoute()) : nullptr;
}

int ApplyRouteStyle(Step& step)
{
    step.Object()->SetRouteHandleStates(step.Value());
    return 1;
}

RecordPtr InverseRouteStyle(const Back& back)
{
    return back.SameValue(back.Object()->GetRouteHandleStates());
}

using R = UndoNameRule;
constexpr CUndoName kEditFigures = Named(IDS_ACTION_EDIT_FIGURES, R::Set, 2);
constexpr CUndoName kModifyTextBlock = Named(IDS_ACTION_MODIFY_TEXT_BLOCK, R::Set, 2);

}  // namespace

std::span<const CUndoKindEntry> GeometryUndoKinds()
{
    constexpr UndoFamily F = UndoFamily::Geometry;
    static constexpr CUndoKindEntry kGeometry[] = {
        {UNDO_KIND_ROTATE, F, ApplyTurn, InverseTurn, Named(IDS_ACTION_ROTATE_OBJECT, R::Set, 2)},
        {UNDO_KIND_ROTATE_TEXT, F, ApplyTurnText, InverseTurn, kModifyTextBlock},
        {UNDO_KIND_FRAME, F, ApplyFrame, InverseFrame, Named(IDS_ACTION_SIZE_OBJECT, R::Set, 2)},
        {UNDO_KIND_TEXT_FRAME, F, ApplyTextFrame, InverseTextFrame, kModifyTextBlock},
        {UNDO_KIND_HANDLES, F, ApplyHandles, InverseHandles, kEditFigures},
        {UNDO_KIND_ROW_KIND, F, ApplyRowKind, InverseRowKind, kUnnamed},
        {UNDO_KIND_ROW_POINT, F, ApplyRowPoint, InverseRowPoint, kUnnamed},
        {UNDO_KIND_END_POINT, F, ApplyEndPoint, InverseEndPoint,
         Named(IDS_ACTION_SIZE_OBJECT, R::IfBelow2, 1)},
        {UNDO_KIND_CONNECTION_MOVED, F, ApplyConnectionMoved, InverseConnectionMoved,
         Named(IDS_ACTION_MODIFY_CONNECT, R::IfBelow2, 1)},
        {UNDO_KIND_VERTEX_INSERTED, F, ApplyVertexInserted, InverseVertexInserted, kEditFigures},
        {UNDO_KIND_VERTEX_DELETED, F, ApplyVertexDeleted, InverseVertexDeleted, kEditFigures},
        {UNDO_KIND_SECTION_ROWS, F, ApplySectionRows, InverseSectionRows, kEditFigures},
        {UNDO_KIND_SECTION_CLOSED, F, ApplySectionClosed, InverseSectionClosed, kEditFigures},
        {UNDO_KIND_ROW_APPENDED, F, ApplyRowAppended, InverseRowAppended, kEditFigures},
        {UNDO_KIND_ROW_REMOVED, F, ApplyRowRemoved, InverseRowRemoved, kEditFigures},
        {UNDO_KIND_SECTION_DELETED, F, ApplySectionDeleted, InverseSectionDeleted, kEditFigures},
        {UNDO_KIND_SECTION_ADDED, F, ApplySectionAdded, InverseSectionAdded, kEditFigures},
        {UNDO_KIND_PIN, F, ApplyPin, InversePin, Named(IDS_ACTION_SET_PIN, R::Set, 2)},
        {UNDO_KIND_FLIP_X, F, ApplyFlipX, InverseFlip, Named(IDS_ACTION_FLIP_HORIZONTAL, R::Set, 2)},
        {UNDO_KIND_FLIP_Y, F, ApplyFlipY, InverseFlip, Named(IDS_ACTION_FLIP_VERTICAL, R::Set, 2)},
        {UNDO_KIND_MOVE, F, ApplyMove, InverseMove, Named(IDS_ACTION_MOVE_OBJECT, R::Set, 2)},
        {UNDO_KIND_MOVE_TEXT, F, ApplyMoveText, InverseMove, kModifyTextBlock},
        {UNDO_KIND_CONTROL_ROUTING, F, ApplyControlRouting, InverseControlRouting, kUnnamed},
        {UNDO_KIND_ROUTE_STYLE, F, ApplyRouteStyle, InverseRouteStyle, kUnnamed},
        {UNDO_KIND_CONTROL_MOVED, F, ApplyControlMoved, InverseControlMoved,
         Named(IDS_ACTION_MODIFY_CONTROL, R::IfAtMost2, 2)},
        {UNDO_KIND_BEGIN_GLUE_RESTORED, F, ApplyGlueRestored, InverseBeginGlueRestored, kUnnamed},
        {UNDO_KIND_END_GLUE_RESTORED, F, ApplyGlueRestored, InverseEndGlueRestored, kUnnamed},
        {UNDO_KIND_BEGIN_GLUE_RELEASED, F, ApplyGlueReleased, InverseGlueReleased, kUnnamed},
        {UNDO_KIND_END_GLUE_RELEASED, F, ApplyGlueReleased, InverseGlueReleased, kUnnamed},
        {UNDO_KIND_GLUE_TYPE, F, ApplyGlueType, InverseGlueType, kUnnamed},
        {UNDO_KIND_REVERSE_ENDS, F, ApplyReverseEnds, InverseReverseEnds,
         Named(IDS_ACTION_REVERSE_ENDS, R::Set, 2)},
    };
    return kGeometry;
}
