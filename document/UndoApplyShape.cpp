// The cases of the kinds that change one shape: its geometry, transform, end
// points and glue (kinds 11 to 27, 37 to 46, 112 to 117, 123) and its
// properties (row lists, locks and switches, double-click action, line and
// fill formats, cells, controls, hyperlinks and information texts).
#include "document/DocumentBase.h"
#include "document/UndoApply.h"
#include "document/UndoPayloads.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"

namespace {

// The control at the index, or null outside the list.
CShapeControl* ControlAt(CPaint* pShape, int nIndex)
{
    CShapeControlList& controls = pShape->GetControls();
    // The signed test comes before the cast to size_t, because a negative index cast first would
    // become a huge position. With three controls, 0 to 2 are answered, and -1 and 3 give null.
    if (nIndex < 0 || nIndex >= static_cast<int>(controls.size()))
        return nullptr;
    return controls[static_cast<size_t>(nIndex)].get();
}

// Puts an element removed from a shape's list into the entry of the inverse
// being built, which owns it from then on; without one it is deleted.
template <class TElement>
void HandElement(CUndoRecord* pInverse, std::unique_ptr<TElement> pElement)
{
    // The parameter owns the element, so returning here without an inverse destroys it. A null
    // element, from a removal that found nothing, also ends here.
    if (!pElement || pInverse == nullptr)
        return;
    // The entry takes the element only while it is empty. One that already holds an element keeps
    // it, and the one passed in is destroyed when the function returns.
    if (auto* pEntry = pInverse->GetPayloadAs<CUndoListEntry<TElement>>())
        if (!pEntry->m_pElement)
            pEntry->m_pElement = std::move(pElement);
}

// Kinds 24 to 27: a path shape's row or section taken out into the inverse
// being built, or given back from the record (which keeps it when the shape
// refuses it).
bool ApplyRowsAndSections(CUndoRecord& record, CShape* pShape, CUndoRecord* pInverse)
{
    // The caller passes the result of a dynamic_cast, so null means that the object is not a path
    // shape. False makes the caller answer 0 without selecting anything.
    if (pShape == nullptr)
        return false;
    switch (record.GetKind()) {
    case UNDO_KIND_ROW_APPENDED: {
        // The record's value is the index of the row to take out. No row back means nothing to
        // invert, so the step fails before the inverse is touched.
        std::unique_ptr<CGeometryRow> pRow = pShape->UndoRemoveRow(record.GetValue());
        if (!pRow)
            return false;
        // The inverse is tested before its payload is asked for. If either is missing, pRow still
        // owns the row and frees it when the case ends; the step counts as done all the same.
        if (auto* pData = pInverse != nullptr ? pInverse->GetPayloadAs<CUndoRowData>() : nullptr)
            pData->m_pRow = std::move(pRow);
        return true;
    }
    case UNDO_KIND_ROW_REMOVED: {
        auto* pData = record.GetPayloadAs<CUndoRowData>();
        if (pData == nullptr || !pData->m_pRow)
            return false;
        // The row is moved in and whatever comes back lands in the same field. Null means that the
        // shape took the row; a row returned means a refusal, and the record owns it again.
        // Dropping the assignment would lose a refused row and make the test below report success.
        // After a success the field is empty, so applying the same record again fails at the check
        // above.
        pData->m_pRow = pShape->UndoRestoreRow(std::move(pData->m_pRow));
        return !pData->m_pRow;
    }
    case UNDO_KIND_SECTION_DELETED: {
        auto* pData = record.GetPayloadAs<CUndoRowQuad>();
        if (pData == nullptr || !pData->m_pSection)
            return false;
        // Works like the row above, but the section goes back together with its index and the
        // size, pin and offset saved in the payload.
        pData->m_pSection = pShape->UndoRestoreSection(std::move(pData->m_pSection), pData->m_nIndex,
                                                       pData->m_Size, pData->m_Pin, pData->m_Offset);
        return !pData->m_pSection;
    }
    case UNDO_KIND_SECTION_ADDED: {
        std::unique_ptr<CGeometry> pSection = pShape->UndoRemoveSection(record.GetValue());
        if (!pSection)
            return false;
        // Only the section itself is filled in here. The index, size, pin and offset that giving
        // it back reads must already be in the inverse's payload, so the inverse has to be made
        // before this step runs.
        if (auto* pData = pInverse != nullptr ? pInverse->GetPayloadAs<CUndoRowQuad>() : nullptr)
            pData->m_pSection = std::move(pSection);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

// Picks the case by the record's kind and reads the payload as the type that this kind uses. The
// answer is 0 for a missing object, an unlisted kind, a refused row or section, or an object of
// the wrong class. A missing payload mostly gives 0 too, but the text block and frame kinds then
// change nothing and still answer 1.
int CDocumentBase::ApplyGeometry(CUndoRecord& record, int bSelect)
{
    CPaint* pObject = record.GetObject();
    if (pObject == nullptr)
        return 0;
    const int nKind = record.GetKind();
    // Cases call this after their change, so the selection is made on the changed shape. The glue,
    // row kind, row point and route style cases leave it out and never touch the selection.
    auto select = [&] {
        if (bSelect)
            SelectInViews(pObject);
    };
    switch (nKind) {
    case UNDO_KIND_ROTATE:
    case UNDO_KIND_MOVE: {
        const CUndoRotateData* pData = record.GetPayloadAs<CUndoRotateData>();
        if (pData == nullptr)
            return 0;
        // Both kinds carry the same payload type. A move uses the point and the object list and
        // ignores the angle.
        if (nKind == UNDO_KIND_ROTATE)
            pObject->RotateInSelection(pData->m_Point, pData->m_dAngle, pData->m_Objects);
        else
            pObject->MoveWithGlue(pData->m_Point, pData->m_Objects);
        select();
        return 1;
    }
    case UNDO_KIND_ROTATE_TEXT:
    case UNDO_KIND_TEXT_FRAME:
    case UNDO_KIND_MOVE_TEXT: {
        // Without a text block these change nothing.
        if (CTextBlock* pText = pObject->GetTextBlock(1)) {
            // The payload is fetched as both types, and each pointer is used only under its own
            // kinds and after a null test: the amount for rotating and moving, the state for the
            // frame.
            const CUndoRotateData* pAmount = record.GetPayloadAs<CUndoRotateData>();
            const CDPointTriple* pState = record.GetPayloadAs<CDPointTriple>();
            if (nKind == UNDO_KIND_ROTATE_TEXT && pAmount != nullptr)
                pText->Rotate(pAmount->m_dAngle, pAmount->m_Point);
            else if (nKind == UNDO_KIND_MOVE_TEXT && pAmount != nullptr)
                pText->Move(pAmount->m_Point);
            else if (nKind == UNDO_KIND_TEXT_FRAME && pState != nullptr)
                pText->SetBoxState(pState->m_Pin, pState->m_Size, pState->m_Offset);
        }
        select();
        return 1;
    }
    case UNDO_KIND_FRAME: {
        if (const CDPointTriple* pFrame = record.GetPayloadAs<CDPointTriple>()) {
            // The flags are raised only along with a new frame. A record without a payload leaves
            // the frame and the flags as they were.
            pObject->SetPinAndSize(pFrame->m_Pin, pFrame->m_Size, pFrame->m_Offset);
            pObject->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
        }
        select();
        return 1;
    }
    case UNDO_KIND_END_POINT:
    case UNDO_KIND_CONNECTION_MOVED:
    case UNDO_KIND_PIN:
    case UNDO_KIND_CONTROL_MOVED: {
        const CUndoPointIndex* pPoint = record.GetPayloadAs<CUndoPointIndex>();
        if (pPoint == nullptr)
            return 0;
        // The four kinds share one payload of a point and an index. The pin kind uses the point
        // alone, as a shape has a single pin.
        if (nKind == UNDO_KIND_END_POINT)
            pObject->UnglueEndAt(pPoint->m_Point.x, pPoint->m_Point.y, pPoint->m_nIndex);
        else if (nKind == UNDO_KIND_CONNECTION_MOVED)
            pObject->MoveConnectionPoint(pPoint->m_Point, pPoint->m_nIndex);
        else if (nKind == UNDO_KIND_PIN)
            pObject->MovePinTo(pPoint->m_Point);
        else
            pObject->MoveControlPoint(pPoint->m_Point, pPoint->m_nIndex);
        // A moved control point is the one kind of the four that leaves the selection alone, even
        // when bSelect is set.
        if (nKind != UNDO_KIND_CONTROL_MOVED)
            select();
        return 1;
    }
    case UNDO_KIND_FLIP_X:
    case UNDO_KIND_FLIP_Y: {
        const CUndoAxis* pAxis = record.GetPayloadAs<CUndoAxis>();
        if (pAxis == nullptr)
            return 0;
        if (nKind == UNDO_KIND_FLIP_X)
            pObject->FlipXAbout(pAxis->m_dAxis);
        else
            pObject->FlipYAbout(pAxis->m_dAxis);
        select();
        return 1;
    }
    case UNDO_KIND_BEGIN_GLUE_RESTORED:
    case UNDO_KIND_END_GLUE_RESTORED: {
        const CUndoGlueData* pGlue = record.GetPayloadAs<CUndoGlueData>();
        if (pGlue == nullptr)
            return 0;
        // The end is numbered 0 for begin and 1 for end here, whereas RemoveReference below takes
        // 1 for begin and 2 for end. The two numberings must not be mixed.
        pObject->RestoreEndGlue(*pGlue, nKind == UNDO_KIND_BEGIN_GLUE_RESTORED ? 0 : 1);
        return 1;
    }
    case UNDO_KIND_BEGIN_GLUE_RELEASED:
    case UNDO_KIND_END_GLUE_RELEASED: {
        const bool bBegin = nKind == UNDO_KIND_BEGIN_GLUE_RELEASED;
        // The target is read from the object as it is now, not from the record. An end that is
        // already free, or a shape without a view context, leaves nothing to release and still
        // answers 1.
        CPaint* pTarget = bBegin ? pObject->GetConnectBegin() : pObject->GetConnectEnd();
        CViewContext* pContext = pObject->GetViewContext();
        // The registry lets the end go through the shape's own release.
        if (pTarget != nullptr && pContext != nullptr)
            pContext->RemoveReference(pObject, pTarget, bBegin ? 1 : 2);
        return 1;
    }
    case UNDO_KIND_GLUE_TYPE:
        pObject->ToggleGlueType(record.GetValue());
        return 1;
    case UNDO_KIND_REVERSE_ENDS:
        pObject->ReverseEnds();
        select();
        return 1;
    case UNDO_KIND_HANDLES: {
        const CUndoHandleData* pData = record.GetPayloadAs<CUndoHandleData>();
        if (pData == nullptr)
            return 0;
        std::vector<CVertexRef> marks;
        // The shape takes vertex references and the views take handle triples, so the marks are a
        // copy made for the call below while the payload's own list serves the selection.
        for (const CHandleTriple& handle : pData->m_Handles)
            marks.push_back(CVertexRef{handle.a, handle.b, handle.c});
        pObject->OpenCloseSection(pData->m_Offset, marks, &pData->m_SectionClosed);
        // Selects the recorded handles along with the shape, which the shared lambda cannot do.
        if (bSelect)
            SelectInViews(pObject, &pData->m_Handles);
        return 1;
    }
    case UNDO_KIND_ROW_KIND: {
        const CUndoInts* pKind = record.GetPayloadAs<CUndoInts>();
        if (pKind == nullptr)
            return 0;
        // The reference serves as a carrier for the payload's three ints. For example, 0, 2, 5
        // become section 0, row 2 and nIndex 5.
        CVertexRef ref;
        ref.nSection = pKind->m_n1;
        ref.nRow = pKind->m_n2;
        ref.nIndex = pKind->m_n3;
        pObject->SetRowKind(ref);
        return 1;
    }
    case UNDO_KIND_ROW_POINT: {
        const CUndoPointData* pOffset = record.GetPayloadAs<CUndoPointData>();
        if (pOffset == nullptr)
            return 0;
        pObject->SetRowCells(*pOffset);
        return 1;
    }
    case UNDO_KIND_ROW_APPENDED:
    case UNDO_KIND_ROW_REMOVED:
    case UNDO_KIND_SECTION_DELETED:
    case UNDO_KIND_SECTION_ADDED:
        // The cast gives null for an object that is not a path shape, and the helper turns that
        // into a failure. The selection follows only after the row or section has really moved.
        if (!ApplyRowsAndSections(record, dynamic_cast<CShape*>(pObject), m_pInverseInProgress))
            return 0;
        select();
        return 1;
    case UNDO_KIND_VERTEX_INSERTED:
    case UNDO_KIND_VERTEX_DELETED:
    case UNDO_KIND_SECTION_ROWS:
    case UNDO_KIND_SECTION_CLOSED:
        // Makes its own cast to a path shape and its own selection, so nothing is selected here.
        return ApplyVertexRows(record, bSelect);
    case UNDO_KIND_CONTROL_ROUTING: {
        auto* pConnector = dynamic_cast<CSmartConnector*>(pObject);
        if (pConnector == nullptr)
            return 0;
        // Reduces the value to 0 or 1 before narrowing it. A plain cast would turn 256 into 0.
        pConnector->SetAutoRoute(static_cast<BYTE>(record.GetValue() != 0 ? 1 : 0));
        select();
        return 1;
    }
    case UNDO_KIND_ROUTE_STYLE:
        pObject->SetRouteHandleStates(record.GetValue());
        return 1;
    default:
        return 0;
    }
}

// A record's kind names what was done and the case does the opposite: a removed element is
// inserted again, an added one is taken out. Kinds without a case in the first switch fall through
// to the line, fill and shadow part at the end, which checks the range first.
int CDocumentBase::ApplyProperty(CUndoRecord& record, int bSelect)
{
    CPaint* pObject = record.GetObject();
    if (pObject == nullptr)
        return 0;
    const int nKind = record.GetKind();
    // The meaning depends on the kind: a list index for the added elements, an on/off switch for
    // the locks and show settings, the new value itself for the line and fill kinds.
    const int nValue = record.GetValue();
    auto select = [&] {
        if (bSelect)
            SelectInViews(pObject);
    };
    switch (nKind) {
    case UNDO_KIND_CONNECTION_REMOVED: {
        auto* pEntry = record.GetPayloadAs<CUndoConnectionEntry>();
        if (pEntry == nullptr || !pEntry->m_pElement)
            return 0;
        // The element is passed without being moved, so whether the record gives it up is decided
        // by the callee. Once it has been taken, the check above refuses a second apply.
        pObject->InsertConnectionPointAt(pEntry->m_pElement, pEntry->m_nIndex);
        select();
        return 1;
    }
    case UNDO_KIND_CONNECTION_ADDED:
        // Outside Undo and Redo (no select) the point is deleted; within
        // them the inverse keeps it.
        HandElement(m_pInverseInProgress, pObject->RemoveConnectionPointAt(nValue, bSelect ? 0 : 1));
        select();
        return 1;
    case UNDO_KIND_CONTROL_REMOVED: {
        auto* pEntry = record.GetPayloadAs<CUndoControlEntry>();
        if (pEntry == nullptr || !pEntry->m_pElement)
            return 0;
        pObject->InsertControlAt(pEntry->m_pElement, pEntry->m_nIndex);
        select();
        return 1;
    }
    case UNDO_KIND_CONTROL_ADDED:
        // Answers 1 even if no control was taken out, and does not select, unlike the insertion
        // above.
        HandElement(m_pInverseInProgress, pObject->RemoveControlAt(nValue));
        return 1;
    case UNDO_KIND_VARIABLE_REMOVED: {
        auto* pEntry = record.GetPayloadAs<CUndoVariableEntry>();
        if (pEntry == nullptr || !pEntry->m_pElement)
            return 0;
        // The object's own result is the answer, so a refused insertion is reported as such. The
        // action kind below does the same.
        return pObject->InsertVariableAt(pEntry->m_pElement, pEntry->m_nIndex);
    }
    case UNDO_KIND_VARIABLE_ADDED: {
        std::unique_ptr<CShapeVariable> pRemoved = pObject->RemoveVariableAt(nValue);
        // Here an index that yields nothing makes the step fail, while the connection point and
        // control kinds answer 1 in that case.
        if (!pRemoved)
            return 0;
        HandElement(m_pInverseInProgress, std::move(pRemoved));
        return 1;
    }
    case UNDO_KIND_ACTION_REMOVED: {
        auto* pEntry = record.GetPayloadAs<CUndoActionEntry>();
        if (pEntry == nullptr || !pEntry->m_pElement)
            return 0;
        return pObject->InsertActionAt(pEntry->m_pElement, pEntry->m_nIndex);
    }
    case UNDO_KIND_ACTION_ADDED: {
        std::unique_ptr<CShapeAction> pRemoved = pObject->RemoveActionAt(nValue);
        if (!pRemoved)
            return 0;
        HandElement(m_pInverseInProgress, std::move(pRemoved));
        return 1;
    }
    // Changes nothing in the object; the step only selects it.
    case UNDO_KIND_ACTION_RUN:
        select();
        return 1;
    case UNDO_KIND_LOCK_BEGIN:
    case UNDO_KIND_LOCK_END:
    case UNDO_KIND_LOCK_HEIGHT:
    case UNDO_KIND_LOCK_ASPECT:
    case UNDO_KIND_LOCK_ROTATE:
    case UNDO_KIND_LOCK_WIDTH:
    case UNDO_KIND_LOCK_VERTEX: {
        const BOOL bOn = nValue != 0 ? TRUE : FALSE;
        switch (nKind) {
        case UNDO_KIND_LOCK_BEGIN:
            pObject->SetLockBegin(bOn);
            break;
        case UNDO_KIND_LOCK_END:
            pObject->SetLockEnd(bOn);
            break;
        case UNDO_KIND_LOCK_HEIGHT:
            pObject->SetLockHeight(bOn);
            break;
        case UNDO_KIND_LOCK_ASPECT:
            pObject->SetLockAspect(bOn);
            break;
        case UNDO_KIND_LOCK_ROTATE:
            pObject->SetLockRotate(bOn);
            break;
        case UNDO_KIND_LOCK_WIDTH:
            pObject->SetLockWidth(bOn);
            break;
        // Only the vertex lock can get here, because the outer labels admit just these seven
        // kinds. A lock kind added to the outer list without a case of its own would set the
        // vertex lock.
        default:
            pObject->SetLockVertex(bOn);
            break;
        }
        // Handles the new locks forbid leave the selections.
        RecheckHandlesInViews(pObject);
        return 1;
    }
    // This lock and the next three neither recheck the handles nor select the shape.
    case UNDO_KIND_LOCK_DELETE:
        pObject->SetLockDelete(nValue != 0);
        return 1;
    case UNDO_KIND_LOCK_MOVE_X:
        pObject->SetLockMoveX(nValue != 0);
        return 1;
    case UNDO_KIND_LOCK_MOVE_Y:
        pObject->SetLockMoveY(nValue != 0);
        return 1;
    case UNDO_KIND_LOCK_CALC_WH:
        pObject->SetLockCalcWH(nValue != 0);
        return 1;
    case UNDO_KIND_SHOW_ALIGN_BOX:
        pObject->SetShowAlignBox(nValue != 0);
        select();
        return 1;
    case UNDO_KIND_SHOW_CONTROL_HANDLES:
        pObject->SetShowControlHandles(nValue != 0);
        select();
        return 1;
    case UNDO_KIND_SHOW_SHAPE_HANDLES:
        pObject->SetShowShapeHandles(nValue != 0);
        select();
        return 1;
    case UNDO_KIND_RESIZE_BEHAVIOUR:
        // Passed on unconverted, because it is a choice among values and not a switch like its
        // neighbours.
        pObject->SetResizeBehaviour(nValue);
        select();
        return 1;
    case UNDO_KIND_2D:
        pObject->Set2D(nValue != 0 ? 1 : 0);
        select();
        return 1;
    case UNDO_KIND_NON_PRINTING:
        pObject->SetNonPrinting(nValue != 0);
        select();
        return 1;
    case UNDO_KIND_DBL_CLICK: {
        const CUndoInts* pPair = record.GetPayloadAs<CUndoInts>();
        return pPair != nullptr ? pObject->ApplyActionRecord(pPair->m_n1, pPair->m_n2) : 0;
    }
    case UNDO_KIND_CELL: {
        const CCellSnapshot* pSnapshot = record.GetSnapshot();
        // The snapshot comes from the record itself rather than from a typed payload. Without one
        // the step fails.
        return pSnapshot != nullptr ? pObject->RestoreCellSnapshot(*pSnapshot) : 0;
    }
    case UNDO_KIND_CONTROL_X_BEHAVIOUR:
    case UNDO_KIND_CONTROL_Y_BEHAVIOUR:
    case UNDO_KIND_CONTROL_FLAG: {
        const CUndoInts* pPair = record.GetPayloadAs<CUndoInts>();
        // A missing payload also gives a null control, so the one test below covers both, and
        // pPair can be used after it.
        CShapeControl* pControl = pPair != nullptr ? ControlAt(pObject, pPair->m_n1) : nullptr;
        if (pControl == nullptr)
            return 0;
        // The flag is written straight into the control, keeping the low byte only: 257 becomes 1.
        // The behaviours go through the object, whose last argument is true for y and false for x.
        if (nKind == UNDO_KIND_CONTROL_FLAG)
            pControl->m_nFlag = static_cast<BYTE>(pPair->m_n2 & 0xFF);
        else
            pObject->SetControlBehaviour(pPair->m_n1, pPair->m_n2, nKind == UNDO_KIND_CONTROL_Y_BEHAVIOUR);
        return 1;
    }
    case UNDO_KIND_CONTROL_COMMENT: {
        const CUndoIndexedText* pText = record.GetPayloadAs<CUndoIndexedText>();
        CShapeControl* pControl = pText != nullptr ? ControlAt(pObject, pText->m_nIndex) : nullptr;
        if (pControl == nullptr)
            return 0;
        pControl->m_strComment = pText->m_strText;
        return 1;
    }
    case UNDO_KIND_HYPERLINK_REMOVED:
    case UNDO_KIND_HYPERLINK_EDITED: {
        // The records swap: the object takes the record's hyperlink, the
        // inverse the one the object held (deleted outside Undo and Redo).
        auto* pData = record.GetPayloadAs<CUndoHyperlinkData>();
        // Only the payload is required. Its link is not tested, so an empty one is handed to the
        // object as it is.
        if (pData == nullptr)
            return 0;
        std::unique_ptr<CHyperlink> pOld = pObject->ReplaceHyperlink(std::move(pData->m_pLink));
        auto* pInverse = m_pInverseInProgress != nullptr
            ? m_pInverseInProgress->GetPayloadAs<CUndoHyperlinkData>()
            : nullptr;
        if (pInverse != nullptr)
            pInverse->m_pLink = std::move(pOld);
        return 1;
    }
    case UNDO_KIND_INFO_TEXTS: {
        const CUndoTextPair* pPair = record.GetPayloadAs<CUndoTextPair>();
        if (pPair == nullptr)
            return 0;
        // The name and the note are saved as a pair and both are written back, even if only one of
        // them had changed.
        pObject->SetName(pPair->m_strName);
        pObject->SetDesc(pPair->m_strNote);
        select();
        return 1;
    }
    default:
        break;
    }
    // The line, fill and shadow kinds: a value outside the accepted range
    // changes nothing.
    if (nKind < UNDO_KIND_LINE_PATTERN || nKind > UNDO_KIND_FILL_COLOR || !IsValueInRange(nKind, nValue))
        return 0;
    // The bounds tested above matter as much as the range check: IsValueInRange accepts any value
    // for other kinds, which would otherwise reach the default below and change the fill colour.
    switch (nKind) {
    case UNDO_KIND_LINE_PATTERN:
        pObject->SetLinePatternUndoable(nValue);
        break;
    case UNDO_KIND_LINE_WEIGHT:
        pObject->SetLineWeightUndoable(nValue);
        break;
    case UNDO_KIND_LINE_COLOR:
        pObject->SetLineColorUndoable(nValue);
        break;
    case UNDO_KIND_LINE_BEGIN:
        pObject->SetLineBeginUndoable(nValue);
        break;
    case UNDO_KIND_LINE_END:
        pObject->SetLineEndUndoable(nValue);
        break;
    case UNDO_KIND_LINE_END_SIZE:
        pObject->SetLineEndSizeUndoable(nValue);
        break;
    case UNDO_KIND_SHADOW_PATTERN:
        pObject->SetShadowPatternUndoable(nValue);
        break;
    case UNDO_KIND_SHADOW_COLOR:
        pObject->SetShadowColorUndoable(nValue);
        break;
    case UNDO_KIND_SHADOW_PAT_COLOR:
        pObject->SetShadowPatColorUndoable(nValue);
        break;
    case UNDO_KIND_FILL_PAT_COLOR:
        pObject->SetFillPatColorUndoable(nValue);
        break;
    case UNDO_KIND_FILL_PATTERN:
        pObject->SetFillPatternUndoable(nValue);
        break;
    // The fill colour, last of the twelve kinds 69 to 80; the other eleven have their own labels.
    default:
        pObject->SetFillColorUndoable(nValue);
        break;
    }
    // These kinds finish without selecting the shape, whatever bSelect says.
    return 1;
}
