// Building the inverse of a record: a new record, made from the present state
// before the record is applied, that puts back what the record is about to
// change. Kinds whose change is its own opposite (rotations and moves by an
// amount) negate the amount instead of reading state.
#include <algorithm>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoApply.h"
#include "document/UndoPayloads.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"

namespace {

std::unique_ptr<CUndoRecord> Record(int nKind, CPaint* pObject,
                                    std::unique_ptr<CUndoPayload> pPayload = nullptr)
{
    return std::make_unique<CUndoRecord>(nKind, pObject, std::move(pPayload));
}

// Used where the saved state fits in one integer, so that no payload has to be allocated.
std::unique_ptr<CUndoRecord> ValueRecord(int nKind, CPaint* pObject, int nValue)
{
    return std::make_unique<CUndoRecord>(nKind, pObject, nValue);
}

// The position an object has among its group's members at this moment. It is -1 for a null object,
// for one without a parent and for one whose parent is not a group, so callers need no test of
// their own.
int IndexInParent(const CPaint* pObject)
{
    const auto* pGroup = dynamic_cast<const CGroup*>(pObject != nullptr ? pObject->GetParent() : nullptr);
    return pGroup != nullptr ? pGroup->IndexOfMember(pObject) : -1;
}

// The run holding the first character of a range: the first whose end lies
// beyond it; -1 when the range is reversed or there are no runs.
template <class TRunAt>
int FindRunHolding(int nCount, TRunAt runAt, int nFirst, int nLast)
{
    // Ends are exclusive: with runs ending at 5, 9 and 20, a range starting at 4 finds run 0 and
    // one starting at 5 finds run 1.
    if (nLast < nFirst || nCount == 0)
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (runAt(i)->m_nEnd > nFirst)
            return i;
    // A start at or beyond the last end, such as a caret behind the final character, falls to the
    // last run.
    return nCount - 1;
}

}  // namespace

// Passes the record to the builder for its family, and has to run before the record is applied
// because the builders read the document as it stands. Null tells the caller that there is no
// inverse: either the kind has none, or the record lacks the payload or object that its builder
// needs.
std::unique_ptr<CUndoRecord> CDocumentBase::MakeInverseRecord(const CUndoRecord& record)
{
    switch (FamilyOfKind(record.GetKind())) {
    case UndoFamily::Structure:
        return InverseStructure(record);
    case UndoFamily::Geometry:
        return InverseGeometry(record);
    case UndoFamily::Property:
        return InverseProperty(record);
    case UndoFamily::Text:
        return InverseText(record);
    case UndoFamily::None:
        break;
    }
    return nullptr;
}

// Many structural kinds come in pairs, and the inverse is then a record of the partner kind.
// Unlike the geometry, property and text builders, this one accepts a record without an object,
// since several kinds here name their target by parent and index, or concern the drawing rather
// than a shape.
std::unique_ptr<CUndoRecord> CDocumentBase::InverseStructure(const CUndoRecord& record)
{
    CPaint* pObject = record.GetObject();
    const int nKind = record.GetKind();
    switch (nKind) {
    case UNDO_KIND_REGROUP: {
        const CUndoGroupData* pData = record.GetPayloadAs<CUndoGroupData>();
        if (pData == nullptr)
            return nullptr;
        // Dissolving a group needs to know where to find it and where its members go back to.
        // Parent and index find the group, so the record itself carries no object.
        auto pList = std::make_unique<CUndoListData>();
        pList->m_pParent = pData->m_pParent;
        pList->m_nIndex = pData->m_nIndex;
        // Positions are read before the regrouping moves the members, and are stored in the order
        // of m_Objects. A member that is not in a group at this moment gets -1.
        for (const CPaint* pMember : pData->m_Objects)
            pList->m_Positions.push_back(IndexInParent(pMember));
        return Record(UNDO_KIND_UNGROUP, nullptr, std::move(pList));
    }
    case UNDO_KIND_UNGROUP: {
        const CUndoListData* pData = record.GetPayloadAs<CUndoListData>();
        // The chain of null tests ends in pGroup: a missing payload gives no parent, and a missing
        // parent gives no group. Past the test of pGroup below, pData is therefore known to be set
        // and is used without another check.
        const auto* pParent = dynamic_cast<const CGroup*>(pData != nullptr ? pData->m_pParent : nullptr);
        auto* pGroup =
            dynamic_cast<CGroup*>(pParent != nullptr ? pParent->GetMember(pData->m_nIndex) : nullptr);
        if (pGroup == nullptr) {
            // Nothing to dissolve: the inverse does nothing either.
            auto pNone = std::make_unique<CUndoListData>();
            return Record(UNDO_KIND_UNGROUP, nullptr, std::move(pNone));
        }
        // Members, parent, index and layer are what it takes to form the group again. They have to
        // be read here, while the group still holds its members.
        auto pGroupData = std::make_unique<CUndoGroupData>();
        for (int i = 0; i < pGroup->GetMemberCount(); ++i)
            pGroupData->m_Objects.push_back(pGroup->GetMember(i));
        pGroupData->m_pParent = pData->m_pParent;
        pGroupData->m_nIndex = pData->m_nIndex;
        pGroupData->m_nLayer = pGroup->GetLayer();
        // The group is still in the document: the record takes it when the
        // ungrouping hands it over.
        return Record(UNDO_KIND_REGROUP, pGroup, std::move(pGroupData));
    }
    // A record without a payload still gets an inverse of the partner kind, with a payload left at
    // its defaults, and not null. The same holds for the deleted case below.
    case UNDO_KIND_PAGE_ADDED: {
        const CUndoPageData* pData = record.GetPayloadAs<CUndoPageData>();
        auto pPage = std::make_unique<CUndoPageData>();
        if (pData != nullptr) {
            pPage->m_nIndex = pData->m_nIndex;
            pPage->m_bFlag = pData->m_bFlag;
            // A reference only: the page stays in the drawing.
            pPage->m_pPage = GetDrawing() != nullptr ? GetDrawing()->GetPage(pData->m_nIndex) : nullptr;
        }
        return Record(UNDO_KIND_PAGE_DELETED, nullptr, std::move(pPage));
    }
    case UNDO_KIND_PAGE_DELETED: {
        const CUndoPageData* pData = record.GetPayloadAs<CUndoPageData>();
        auto pPage = std::make_unique<CUndoPageData>();
        if (pData != nullptr) {
            // Index and flag are enough for this direction: the inverse takes a page out again, so
            // it finds the page by its index and carries no page pointer.
            pPage->m_nIndex = pData->m_nIndex;
            pPage->m_bFlag = pData->m_bFlag;
        }
        return Record(UNDO_KIND_PAGE_ADDED, nullptr, std::move(pPage));
    }
    case UNDO_KIND_SHAPE_SPECIFIC:
        // The value goes over unchanged and no state is read from the object.
        return ValueRecord(UNDO_KIND_SHAPE_SPECIFIC, pObject, record.GetValue());
    case UNDO_KIND_OBJECT_DELETED: {
        const CUndoPlacement* pPlacement = record.GetPayloadAs<CUndoPlacement>();
        if (pPlacement == nullptr)
            return nullptr;
        // Taking an object out again needs its parent and not its index, so the index is left
        // behind. When this inverse is inverted in turn, the index is read afresh from the group.
        return Record(UNDO_KIND_OBJECT_ADDED, pObject,
                      std::make_unique<CUndoShapeRef>(pPlacement->m_pParent));
    }
    case UNDO_KIND_OBJECT_ADDED: {
        auto pPlacement = std::make_unique<CUndoPlacement>();
        // Has to be read now: once the object has been removed, its old index can no longer be
        // found from the group.
        pPlacement->m_nIndex = IndexInParent(pObject);
        // The parent comes from the record and not from the object, so a record without this
        // payload gives a null parent even when the object sits in a group.
        const CUndoShapeRef* pParent = record.GetPayloadAs<CUndoShapeRef>();
        pPlacement->m_pParent = pParent != nullptr ? pParent->m_pShape : nullptr;
        // Not owned yet: the removal hands the object over.
        return Record(UNDO_KIND_OBJECT_DELETED, pObject, std::move(pPlacement));
    }
    case UNDO_KIND_OBJECTS_DELETED: {
        const CUndoPlacementList* pList = record.GetPayloadAs<CUndoPlacementList>();
        auto pObjects = std::make_unique<CUndoObjectList>();
        // The list order is kept and the indexes are dropped; the case below works them out again
        // from the groups when the step is reversed.
        if (pList != nullptr)
            for (const CUndoPlacementList::Entry& entry : pList->m_Entries)
                pObjects->m_Objects.push_back(entry.pObject);
        return Record(UNDO_KIND_OBJECTS_ADDED, pObject, std::move(pObjects));
    }
    case UNDO_KIND_OBJECTS_ADDED: {
        const CUndoObjectList* pObjects = record.GetPayloadAs<CUndoObjectList>();
        auto pList = std::make_unique<CUndoPlacementList>();
        if (pObjects != nullptr) {
            // The indexes are those from before the first removal, when the whole set is still in
            // place. Read one by one during the removal, they would shift as earlier members went.
            for (CPaint* pMember : pObjects->m_Objects) {
                CUndoPlacementList::Entry entry;
                entry.pObject = pMember;
                entry.nIndex = IndexInParent(pMember);
                pList->m_Entries.push_back(std::move(entry));
            }
        }
        // Ascending indexes, so that putting them back in list order gives
        // each object its old index whatever order they were listed in.
        std::stable_sort(pList->m_Entries.begin(), pList->m_Entries.end(),
                         [](const auto& a, const auto& b) { return a.nIndex < b.nIndex; });
        // Say b, c and e are removed from a, b, c, d, e and were listed as e, b, c. Sorted, they
        // carry 1, 2 and 4: putting them back into a, d gives a, b, d, then a, b, c, d, then the
        // full list. Starting with e would ask for index 4 in a list of two. Equal indexes, such
        // as several -1, keep their listed order.
        return Record(UNDO_KIND_OBJECTS_DELETED, pObject, std::move(pList));
    }
    case UNDO_KIND_CHILD_INDEX:
        // The index the object has now, so the inverse moves it back to where it stood before the
        // record was applied.
        return ValueRecord(nKind, pObject, IndexInParent(pObject));
    case UNDO_KIND_LAYER:
        return ValueRecord(nKind, pObject, pObject != nullptr ? pObject->GetLayer() : -1);
    case UNDO_KIND_MARKER_124:
    case UNDO_KIND_MARKER_126:
    case UNDO_KIND_MARKER_127:
    case UNDO_KIND_MARKER_128:
        // These markers hold no state, so the inverse is the same kind with neither object nor
        // payload.
        return Record(nKind, nullptr);
    case UNDO_KIND_NAME:
        return ValueRecord(nKind, nullptr, record.GetValue());
    case UNDO_KIND_CURRENT_PAGE: {
        CDrawing* pDrawing = GetDrawing();
        // The page shown now, before the record switches to another; null when there is no
        // drawing.
        return Record(
            nKind, nullptr,
            std::make_unique<CUndoPageRef>(pDrawing != nullptr ? pDrawing->GetCurrentPage() : nullptr));
    }
    case UNDO_KIND_OWNER_DETACHED:
        // The two owner kinds are not symmetric: attaching names just the object, while detaching
        // has to remember the owner, which is read below while the object still has one.
        return Record(UNDO_KIND_OWNER_ATTACHED, pObject);
    case UNDO_KIND_OWNER_ATTACHED:
        return Record(UNDO_KIND_OWNER_DETACHED, pObject,
                      std::make_unique<CUndoShapeRef>(pObject != nullptr ? pObject->GetOwner() : nullptr));
    case UNDO_KIND_ROLE:
        // The low 16 bits of the role are kept: a role of 0x20003 is saved as 3.
        return ValueRecord(nKind, pObject, pObject != nullptr ? (pObject->GetRole() & 0xFFFF) : 0);
    default:
        // Kinds 4, 8, 9, 10 and 40 have no inverse; the format map's (131)
        // comes with the format map records.
        return nullptr;
    }
}

std::unique_ptr<CUndoRecord> CDocumentBase::InverseGeometry(const CUndoRecord& record)
{
    CPaint* pObject = record.GetObject();
    const int nKind = record.GetKind();
    // Tested once here, because nearly all cases below read cells or sections through the object
    // without testing it again.
    if (pObject == nullptr)
        return nullptr;
    switch (nKind) {
    case UNDO_KIND_ROTATE:
    case UNDO_KIND_ROTATE_TEXT:
    case UNDO_KIND_MOVE:
    case UNDO_KIND_MOVE_TEXT: {
        // One payload type serves four kinds. For a rotation m_Point is the centre and m_dAngle
        // the turn; for a move m_Point is the distance and the angle is not used.
        const CUndoRotateData* pData = record.GetPayloadAs<CUndoRotateData>();
        if (pData == nullptr)
            return nullptr;
        auto pInverse = std::make_unique<CUndoRotateData>();
        const bool bRotation = nKind == UNDO_KIND_ROTATE || nKind == UNDO_KIND_ROTATE_TEXT;
        // A rotation keeps its centre and turns back; a move goes back.
        pInverse->m_Point = bRotation ? pData->m_Point : CDPoint(-pData->m_Point.x, -pData->m_Point.y);
        // A turn of 30 about (4, 4) becomes -30 about (4, 4), and a move by (2, -1) becomes (-2,
        // 1) with angle 0. Subtracting from 0.0 keeps a zero angle at plus zero, where a unary
        // minus would give minus zero.
        pInverse->m_dAngle = bRotation ? 0.0 - pData->m_dAngle : 0.0;
        // The same objects are turned or moved back, not just the one the record names.
        pInverse->m_Objects = pData->m_Objects;
        return Record(nKind, pObject, std::move(pInverse));
    }
    case UNDO_KIND_TEXT_FRAME: {
        // The box as it is now, which undoing the change gives back.
        CTextBlock* pText = pObject->GetTextBlock(1);
        // A record without a box, or an object without this text block, gets an inverse of the
        // same kind without a payload, so the step still has a counterpart. Inverting that one
        // leads here again and gives another of its sort.
        if (pText == nullptr || record.GetPayloadAs<CDPointTriple>() == nullptr)
            return Record(nKind, pObject);
        auto pState = std::make_unique<CDPointTriple>();
        pState->m_Pin = CDPoint(pText->TextOriginX.GetValue(), pText->TextOriginY.GetValue());
        pState->m_Size = CDPoint(pText->TextWidth.GetValue(), pText->TextHeight.GetValue());
        pState->m_Offset = pText->GetOrigin();
        return Record(nKind, pObject, std::move(pState));
    }
    case UNDO_KIND_FRAME: {
        // As for the text box, a record without a frame is answered by one without a frame, and
        // not by null.
        if (record.GetPayloadAs<CDPointTriple>() == nullptr)
            return Record(nKind, pObject);
        const CTransformCells& cells = *pObject->GetTransformCells();
        auto pFrame = std::make_unique<CDPointTriple>();
        pFrame->m_Pin = CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue());
        pFrame->m_Size = CDPoint(cells.Width.GetValue(), cells.Height.GetValue());
        // Pin and size come from the cells, but the offset comes from the cached local pin. The
        // section case further down saves the same four parts of the frame from the same places.
        pFrame->m_Offset = pObject->GetLocPinCache();
        return Record(nKind, pObject, std::move(pFrame));
    }
    case UNDO_KIND_END_POINT: {
        const CUndoPointIndex* pPoint = record.GetPayloadAs<CUndoPointIndex>();
        if (pPoint == nullptr)
            return nullptr;
        // Index 0 means the begin point and other values mean the end point. The index is carried
        // over as it is, so the inverse addresses the same end.
        const bool bBegin = pPoint->m_nIndex == 0;
        const CDPoint now = bBegin ? CDPoint(pObject->BeginX.GetValue(), pObject->BeginY.GetValue())
                                   : CDPoint(pObject->EndX.GetValue(), pObject->EndY.GetValue());
        return Record(nKind, pObject, std::make_unique<CUndoPointIndex>(now, pPoint->m_nIndex));
    }
    case UNDO_KIND_CONNECTION_MOVED:
    case UNDO_KIND_CONTROL_MOVED: {
        const CUndoPointIndex* pPoint = record.GetPayloadAs<CUndoPointIndex>();
        if (pPoint == nullptr)
            return nullptr;
        // The index comes from the record and may no longer fit the shape, so both branches check
        // it: a connection point through the null that its getter can answer, a control against
        // the size of the list.
        const int nIndex = pPoint->m_nIndex;
        CDPoint local;
        if (nKind == UNDO_KIND_CONNECTION_MOVED) {
            const CCellPoint* pConnection = pObject->GetConnectionPoint(nIndex);
            if (pConnection == nullptr)
                return nullptr;
            local = CDPoint(pConnection->X.GetValue(), pConnection->Y.GetValue());
        } else {
            CShapeControlList& controls = pObject->GetControls();
            if (nIndex < 0 || nIndex >= static_cast<int>(controls.size()))
                return nullptr;
            local = CDPoint(controls[static_cast<size_t>(nIndex)]->X.GetValue(),
                            controls[static_cast<size_t>(nIndex)]->Y.GetValue());
        }
        // The cells hold the point in the shape's own coordinates, while the record holds page
        // coordinates. The conversion uses the shape's present transform, which is one more reason
        // to build the inverse before the record is applied.
        return Record(nKind, pObject, std::make_unique<CUndoPointIndex>(pObject->LocalToPage(local), nIndex));
    }
    case UNDO_KIND_PIN: {
        // The pin is found by mapping the local pin to the page, not by reading the pin cells.
        // There is one pin, so the index is fixed at 0 and the record's own payload is not looked
        // at.
        const CDPoint pin = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
        return Record(nKind, pObject, std::make_unique<CUndoPointIndex>(pin, 0));
    }
    case UNDO_KIND_FLIP_X:
    case UNDO_KIND_FLIP_Y: {
        const CUndoAxis* pAxis = record.GetPayloadAs<CUndoAxis>();
        // A flip about the same axis undoes itself: with the axis at 5, a point at 3 goes to 7 and
        // the second flip brings it back to 3. So the axis is copied and not negated.
        return pAxis != nullptr ? Record(nKind, pObject, std::make_unique<CUndoAxis>(pAxis->m_dAxis))
                                : nullptr;
    }
    case UNDO_KIND_BEGIN_GLUE_RESTORED:
        // Releasing glue needs nothing but the object. What the release loses is collected by the
        // case below when that record is inverted in its turn.
        return Record(UNDO_KIND_BEGIN_GLUE_RELEASED, pObject);
    case UNDO_KIND_END_GLUE_RESTORED:
        return Record(UNDO_KIND_END_GLUE_RELEASED, pObject);
    case UNDO_KIND_BEGIN_GLUE_RELEASED:
    case UNDO_KIND_END_GLUE_RELEASED: {
        const bool bBegin = nKind == UNDO_KIND_BEGIN_GLUE_RELEASED;
        // This has to see the glue while it still exists, since the record about to be applied
        // releases it. Target shape, target cells and glue type together describe one glued end.
        auto pGlue = std::make_unique<CUndoGlueData>();
        pGlue->m_hTarget =
            CFormulaHandles::GetShapeHandle(bBegin ? pObject->GetConnectBegin() : pObject->GetConnectEnd());
        // The four connect cells are ordered begin x, begin y, end x, end y: the begin end reads 0
        // and 1, the other end 2 and 3. This order has to match the one in which the shape answers
        // GetConnectCell.
        pGlue->m_hX = CFormulaHandles::GetCellHandle(pObject->GetConnectCell(bBegin ? 0 : 2)->GetTarget());
        pGlue->m_hY = CFormulaHandles::GetCellHandle(pObject->GetConnectCell(bBegin ? 1 : 3)->GetTarget());
        pGlue->m_nType = bBegin ? pObject->GetConnectTypeBegin() : pObject->GetConnectTypeEnd();
        return Record(bBegin ? UNDO_KIND_BEGIN_GLUE_RESTORED : UNDO_KIND_END_GLUE_RESTORED, pObject,
                      std::move(pGlue));
    }
    case UNDO_KIND_HANDLES: {
        // The way back, and each section's closed flag as it is now.
        const CUndoHandleData* pData = record.GetPayloadAs<CUndoHandleData>();
        if (pData == nullptr)
            return nullptr;
        auto pBack = std::make_unique<CUndoHandleData>();
        // The handles go back by the opposite distance: (3, -2) becomes (-3, 2). The closed flags
        // cannot be derived like that, so they are read from the shape.
        pBack->m_Offset = CDPoint(0.0 - pData->m_Offset.x, 0.0 - pData->m_Offset.y);
        pBack->m_Handles = pData->m_Handles;
        // One entry for each section of the shape, in section order and not just for the sections
        // whose handles move, so that position i in the list is section i.
        for (int i = 0; i < pObject->GetSectionCount(); ++i)
            pBack->m_SectionClosed.push_back(pObject->GetSection(i)->IsClosed() ? 1 : 0);
        return Record(nKind, pObject, std::move(pBack));
    }
    case UNDO_KIND_ROW_KIND: {
        // The kind the row has now, to be set again.
        const CUndoInts* pKind = record.GetPayloadAs<CUndoInts>();
        if (pKind == nullptr)
            return nullptr;
        // The first two numbers address the row and are carried over; the third is the kind. The
        // record's own third number is the kind about to be set, so it is not used here.
        const int nNow = pObject->GetRowKind(pKind->m_n1, pKind->m_n2);
        return Record(nKind, pObject, std::make_unique<CUndoInts>(pKind->m_n1, pKind->m_n2, nNow));
    }
    case UNDO_KIND_ROW_POINT: {
        const CUndoPointData* pOffset = record.GetPayloadAs<CUndoPointData>();
        if (pOffset == nullptr)
            return nullptr;
        // Section and row stay the same and just the distance changes sign, so the row's present
        // position does not have to be read.
        const CDPoint back(0.0 - pOffset->m_Offset.x, 0.0 - pOffset->m_Offset.y);
        return Record(nKind, pObject,
                      std::make_unique<CUndoPointData>(pOffset->m_nSection, pOffset->m_nRow, back));
    }
    case UNDO_KIND_GLUE_TYPE:
        return ValueRecord(nKind, pObject, record.GetValue());
    case UNDO_KIND_REVERSE_ENDS:
        // Swapping the two ends twice gives the first state back, so the record is its own inverse
        // and needs no data.
        return Record(nKind, pObject);
    // The row or section is still in the shape: applying the record hands
    // it to the inverse.
    case UNDO_KIND_ROW_APPENDED:
        return Record(UNDO_KIND_ROW_REMOVED, pObject, std::make_unique<CUndoRowData>());
    case UNDO_KIND_ROW_REMOVED: {
        const CUndoRowData* pData = record.GetPayloadAs<CUndoRowData>();
        // The row itself has to be in the payload, since it is asked for its section below.
        // Applying the record gives the row away, so an inverse asked for after that would find
        // none and come out null.
        if (pData == nullptr || !pData->m_pRow)
            return nullptr;
        return ValueRecord(UNDO_KIND_ROW_APPENDED, pObject, pData->m_pRow->GetSectionIndex());
    }
    case UNDO_KIND_SECTION_DELETED: {
        const CUndoRowQuad* pData = record.GetPayloadAs<CUndoRowQuad>();
        // The section's index is enough to remove it again; the frame saved with the deletion is
        // read afresh by the next case when the step is reversed.
        return pData != nullptr ? ValueRecord(UNDO_KIND_SECTION_ADDED, pObject, pData->m_nIndex) : nullptr;
    }
    case UNDO_KIND_SECTION_ADDED: {
        // The frame as it is now, which undoing the removal gives back.
        const CTransformCells& cells = *pObject->GetTransformCells();
        auto pData = std::make_unique<CUndoRowQuad>();
        // For this kind the record's plain value is the section's index, and it moves into the
        // payload because the partner kind keeps its index there.
        pData->m_nIndex = record.GetValue();
        pData->m_Size = CDPoint(cells.Width.GetValue(), cells.Height.GetValue());
        pData->m_Pin = CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue());
        pData->m_Offset = pObject->GetLocPinCache();
        return Record(UNDO_KIND_SECTION_DELETED, pObject, std::move(pData));
    }
    case UNDO_KIND_VERTEX_INSERTED:
    case UNDO_KIND_VERTEX_DELETED:
    case UNDO_KIND_SECTION_ROWS:
    case UNDO_KIND_SECTION_CLOSED:
        return InverseVertexRows(record);
    case UNDO_KIND_CONTROL_ROUTING: {
        // The state the connector has now, to be switched back to.
        const auto* pConnector = dynamic_cast<const CSmartConnector*>(pObject);
        // An object that is not a smart connector has no routing state to save, so it gets no
        // inverse.
        return pConnector != nullptr ? ValueRecord(nKind, pObject, pConnector->GetAutoRoute()) : nullptr;
    }
    case UNDO_KIND_ROUTE_STYLE:
        return ValueRecord(nKind, pObject, pObject->GetRouteHandleStates());
    default:
        return nullptr;
    }
}

// For the plain settings the inverse keeps the kind and saves the value the object has now. If a
// lock goes from 0 to 1, the record holds 0; its inverse, built before the undo, holds 1, and
// after the undo sets 0 that inverse can set 1 again. The record's own value is therefore not read
// in those cases; it is used as an index by the kinds that add a list element.
std::unique_ptr<CUndoRecord> CDocumentBase::InverseProperty(const CUndoRecord& record)
{
    CPaint* pObject = record.GetObject();
    const int nKind = record.GetKind();
    if (pObject == nullptr)
        return nullptr;
    const int nValue = record.GetValue();
    // Relies on the numbering of the kinds: for connections, controls, variables and actions, the
    // added kind is the removed kind plus one. The cases below go the other way with minus one, so
    // renumbering one of a pair breaks both directions. The lambda is generic because the four
    // entry types share nothing it needs but m_nIndex.
    auto entryOf = [&](auto* pEntry) {
        return pEntry != nullptr ? ValueRecord(nKind + 1, pObject, pEntry->m_nIndex) : nullptr;
    };
    switch (nKind) {
    case UNDO_KIND_CONNECTION_REMOVED:
        return entryOf(record.GetPayloadAs<CUndoConnectionEntry>());
    case UNDO_KIND_CONTROL_REMOVED:
        return entryOf(record.GetPayloadAs<CUndoControlEntry>());
    case UNDO_KIND_VARIABLE_REMOVED:
        return entryOf(record.GetPayloadAs<CUndoVariableEntry>());
    case UNDO_KIND_ACTION_REMOVED:
        return entryOf(record.GetPayloadAs<CUndoActionEntry>());
    // The element is still in its list: the removal hands it over.
    case UNDO_KIND_CONNECTION_ADDED:
        // The null stands for the element, which is still owned by the object's list; nValue is
        // its index there. The same goes for the three cases that follow.
        return Record(nKind - 1, pObject, std::make_unique<CUndoConnectionEntry>(nullptr, nValue));
    case UNDO_KIND_CONTROL_ADDED:
        return Record(nKind - 1, pObject, std::make_unique<CUndoControlEntry>(nullptr, nValue));
    case UNDO_KIND_VARIABLE_ADDED:
        return Record(nKind - 1, pObject, std::make_unique<CUndoVariableEntry>(nullptr, nValue));
    case UNDO_KIND_ACTION_ADDED:
        return Record(nKind - 1, pObject, std::make_unique<CUndoActionEntry>(nullptr, nValue));
    case UNDO_KIND_ACTION_RUN:
        return Record(nKind, pObject);
    case UNDO_KIND_LOCK_BEGIN:
        return ValueRecord(nKind, pObject, pObject->GetLockBegin());
    case UNDO_KIND_LOCK_DELETE:
        return ValueRecord(nKind, pObject, pObject->GetLockDelete());
    case UNDO_KIND_LOCK_END:
        return ValueRecord(nKind, pObject, pObject->GetLockEnd());
    case UNDO_KIND_LOCK_HEIGHT:
        return ValueRecord(nKind, pObject, pObject->GetLockHeight());
    case UNDO_KIND_LOCK_ASPECT:
        return ValueRecord(nKind, pObject, pObject->GetLockAspect());
    case UNDO_KIND_LOCK_ROTATE:
        return ValueRecord(nKind, pObject, pObject->GetLockRotate());
    case UNDO_KIND_LOCK_WIDTH:
        return ValueRecord(nKind, pObject, pObject->GetLockWidth());
    case UNDO_KIND_LOCK_MOVE_X:
        return ValueRecord(nKind, pObject, pObject->GetLockMoveX());
    case UNDO_KIND_LOCK_MOVE_Y:
        return ValueRecord(nKind, pObject, pObject->GetLockMoveY());
    case UNDO_KIND_LOCK_VERTEX:
        return ValueRecord(nKind, pObject, pObject->IsVertexLocked());
    case UNDO_KIND_LOCK_CALC_WH:
        return ValueRecord(nKind, pObject, pObject->GetLockCalcWH());
    case UNDO_KIND_SHOW_ALIGN_BOX:
        return ValueRecord(nKind, pObject, pObject->GetShowAlignBox());
    case UNDO_KIND_SHOW_CONTROL_HANDLES:
        return ValueRecord(nKind, pObject, pObject->GetShowControlHandles());
    case UNDO_KIND_SHOW_SHAPE_HANDLES:
        return ValueRecord(nKind, pObject, pObject->GetShowShapeHandles());
    case UNDO_KIND_RESIZE_BEHAVIOUR:
        return ValueRecord(nKind, pObject, pObject->GetResizeBehaviour());
    case UNDO_KIND_2D:
        return ValueRecord(nKind, pObject, pObject->Is2D());
    case UNDO_KIND_NON_PRINTING:
        return ValueRecord(nKind, pObject, pObject->GetNonPrinting());
    case UNDO_KIND_DBL_CLICK:
        // Action and target are saved together in one record, because a double click setting
        // consists of both.
        return Record(
            nKind, pObject,
            std::make_unique<CUndoInts>(pObject->GetDblClickAction(), pObject->GetDblClickTarget()));
    case UNDO_KIND_LINE_PATTERN:
        // The line, shadow and fill kinds read one field of the present format and leave the
        // others out, so undoing a colour does not disturb a pattern changed by a different
        // record.
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LinePattern);
    case UNDO_KIND_LINE_WEIGHT:
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LineWeight);
    case UNDO_KIND_LINE_COLOR:
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LineColor);
    case UNDO_KIND_LINE_BEGIN:
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LineBegin);
    case UNDO_KIND_LINE_END:
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LineEnd);
    case UNDO_KIND_LINE_END_SIZE:
        return ValueRecord(nKind, pObject, pObject->GetLineFormat()->LineEndSize);
    case UNDO_KIND_SHADOW_PATTERN:
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->ShadowPattern);
    case UNDO_KIND_SHADOW_COLOR:
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->ShadowColor);
    case UNDO_KIND_SHADOW_PAT_COLOR:
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->ShadowPatColor);
    case UNDO_KIND_FILL_PAT_COLOR:
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->FillPatColor);
    case UNDO_KIND_FILL_PATTERN:
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->FillPattern);
    case UNDO_KIND_FILL_COLOR:
        // The fill colour is a cell and is read through GetValue, unlike the plain fields around
        // it. The saved number is its value and not its formula.
        return ValueRecord(nKind, pObject, pObject->GetFillRecord()->FillColor.GetValue());
    case UNDO_KIND_CELL: {
        const CCellSnapshot* pSaved = record.GetSnapshot();
        if (pSaved == nullptr)
            return nullptr;
        // A cell's state travels as a snapshot beside the payload, so the record is made bare and
        // gets the snapshot afterwards. The saved snapshot serves to name the cell; the new one is
        // taken from that cell as it is now, with the same m_bReserved.
        auto pInverse = Record(nKind, pObject);
        pInverse->SetSnapshot(MakeCellSnapshot(pSaved->GetCell(), pSaved->m_bReserved));
        return pInverse;
    }
    case UNDO_KIND_CONTROL_X_BEHAVIOUR:
    case UNDO_KIND_CONTROL_Y_BEHAVIOUR:
    case UNDO_KIND_CONTROL_FLAG: {
        const CUndoInts* pPair = record.GetPayloadAs<CUndoInts>();
        CShapeControlList& controls = pObject->GetControls();
        // In this payload m_n1 is the control's index and m_n2 the value. The index is checked
        // because the control may have left the list since the record was made.
        if (pPair == nullptr || pPair->m_n1 < 0 || pPair->m_n1 >= static_cast<int>(controls.size()))
            return nullptr;
        const CShapeControl& control = *controls[static_cast<size_t>(pPair->m_n1)];
        // One payload layout serves three kinds, so the kind decides which of the control's
        // settings is read. The first two are cells and the flag is a plain member.
        const int nNow = nKind == UNDO_KIND_CONTROL_X_BEHAVIOUR ? control.XBehaviour.GetValue()
            : nKind == UNDO_KIND_CONTROL_Y_BEHAVIOUR            ? control.YBehaviour.GetValue()
                                                                : control.m_nFlag;
        return Record(nKind, pObject, std::make_unique<CUndoInts>(pPair->m_n1, nNow));
    }
    case UNDO_KIND_CONTROL_COMMENT: {
        const CUndoIndexedText* pText = record.GetPayloadAs<CUndoIndexedText>();
        CShapeControlList& controls = pObject->GetControls();
        if (pText == nullptr || pText->m_nIndex < 0 || pText->m_nIndex >= static_cast<int>(controls.size()))
            return nullptr;
        auto pNow = std::make_unique<CUndoIndexedText>();
        pNow->m_nIndex = pText->m_nIndex;
        // The comment the control has now, filed under the same index, so that the inverse finds
        // the same control.
        pNow->m_strText = controls[static_cast<size_t>(pText->m_nIndex)]->m_strComment;
        return Record(nKind, pObject, std::move(pNow));
    }
    case UNDO_KIND_INFO_TEXTS:
        // Name and description are saved as a pair, whichever of them the record is about to
        // change.
        return Record(nKind, pObject,
                      std::make_unique<CUndoTextPair>(pObject->GetName(), pObject->GetDesc()));
    case UNDO_KIND_HYPERLINK_REMOVED:
    case UNDO_KIND_HYPERLINK_EDITED:
        // Applying the record hands the object's present hyperlink over.
        return Record(nKind, pObject, std::make_unique<CUndoHyperlinkData>());
    default:
        return nullptr;
    }
}

// The kinds fall into groups, and the order of the tests matters. Character, paragraph and block
// formats handle a missing text block themselves, and the editor marks do not need one, so the
// common test for a block comes after them and guards just the run and text kinds in the switch.
std::unique_ptr<CUndoRecord> CDocumentBase::InverseText(const CUndoRecord& record)
{
    CPaint* pObject = record.GetObject();
    const int nKind = record.GetKind();
    if (pObject == nullptr)
        return nullptr;
    CTextBlock* pText = pObject->GetTextBlock(0);
    if (nKind == UNDO_KIND_CHAR_FORMAT) {
        const CUndoCharFormatData* pData = record.GetPayloadAs<CUndoCharFormatData>();
        if (pData == nullptr || pText == nullptr)
            return Record(nKind, pObject);
        // The value is taken from a single run, the one that holds the first character of the
        // range. A reversed range or a block without runs gives -1, and the inverse is then made
        // without a payload.
        const int nRun = FindRunHolding(
            pText->GetCharRunCount(), [pText](int i) { return pText->GetCharacterRun(i); }, pData->m_nFirst,
            pData->m_nLast);
        if (nRun < 0)
            return Record(nKind, pObject);
        const CCharacterRun& run = *pText->GetCharacterRun(nRun);
        // Copying the payload keeps the range the record works on; what has to change after that
        // is the value, which is replaced by the run's present one.
        auto pNow = std::make_unique<CUndoCharFormatData>(*pData);
        // The mask tells which attribute the record changes, and one attribute is saved for it. A
        // mask that names none of the four gives the value 0.
        switch (CharAttributeOfMask(pData->m_nMask, pNow->m_nMask)) {
        case CharAttribute::Style:
            pNow->m_nValue = run.CharStyle.GetValue();
            break;
        case CharAttribute::Size:
            pNow->m_nValue = run.Size.GetValue();
            break;
        case CharAttribute::Color:
            pNow->m_nValue = run.Color.GetValue();
            break;
        case CharAttribute::Font:
            pNow->m_nValue = run.Font.GetValue();
            break;
        case CharAttribute::None:
            pNow->m_nValue = 0;
            break;
        }
        return Record(nKind, pObject, std::move(pNow));
    }
    // Works as long as the paragraph kinds are numbered without a gap from the alignment to the
    // spacing between lines, since the kind is used below as an index.
    if (nKind >= UNDO_KIND_PARA_HALIGN && nKind <= UNDO_KIND_PARA_SPACING_BETWEEN) {
        const CUndoParaFormatData* pData = record.GetPayloadAs<CUndoParaFormatData>();
        if (pData == nullptr || pText == nullptr)
            return Record(nKind, pObject);
        const int nRun = FindRunHolding(
            pText->GetParaRunCount(), [pText](int i) { return pText->GetParagraphRun(i); }, pData->m_nFirst,
            pData->m_nLast);
        if (nRun < 0)
            return Record(nKind, pObject);
        const CParagraphRun& run = *pText->GetParagraphRun(nRun);
        auto pNow = std::make_unique<CUndoParaFormatData>(*pData);
        // The order has to follow the order of the kinds: alignment is 0, the first indent 1, and
        // so on to the spacing between lines at 6. A kind added in the middle needs its entry at
        // the same place. The two cast entries are not doubles themselves, but the payload keeps
        // one double for all seven.
        const double values[] = {static_cast<double>(run.HAlign.GetValue()),
                                 run.FirstInd.GetValue(),
                                 run.LeftInd.GetValue(),
                                 run.RightInd.GetValue(),
                                 run.SpacingBefore.GetValue(),
                                 run.SpacingAfter.GetValue(),
                                 static_cast<double>(run.SpacingBetween.GetValue())};
        pNow->m_dValue = values[nKind - UNDO_KIND_PARA_HALIGN];
        return Record(nKind, pObject, std::move(pNow));
    }
    if (nKind >= UNDO_KIND_BLOCK_VALIGN && nKind <= UNDO_KIND_BLOCK_BACKGROUND) {
        const CUndoValueData* pData = record.GetPayloadAs<CUndoValueData>();
        // The block format belongs to the text block as a whole, so there is no range and no run
        // to look for. Missing data gives null here, where the character and paragraph kinds
        // answer with an empty record.
        if (pData == nullptr || pText == nullptr)
            return nullptr;
        const CTextBlockFormat& format = *pText->GetFormat();
        // As with the paragraphs, the entries stand in the order of the kinds, from the vertical
        // alignment at 0 to the background at 5.
        const double values[] = {static_cast<double>(format.VerticalAlign.GetValue()),
                                 format.TopMargin.GetValue(),
                                 format.BottomMargin.GetValue(),
                                 format.LeftMargin.GetValue(),
                                 format.RightMargin.GetValue(),
                                 static_cast<double>(format.TextBkgnd.GetValue())};
        auto pNow = std::make_unique<CUndoValueData>();
        pNow->m_dValue = values[nKind - UNDO_KIND_BLOCK_VALIGN];
        // The new payload starts from its defaults and is not a copy, so the view has to be
        // carried over by hand.
        pNow->m_pView = pData->m_pView;
        return Record(nKind, pObject, std::move(pNow));
    }
    if (nKind == UNDO_KIND_EDITOR_UNDO_MARK || nKind == UNDO_KIND_EDITOR_REDO_MARK) {
        const CUndoEditorState* pState = record.GetPayloadAs<CUndoEditorState>();
        if (pState == nullptr)
            return nullptr;
        // The two marks differ in direction alone: the state is copied unchanged and the kind is
        // swapped, so an undo mark becomes a redo mark and the reverse.
        auto pCopy = std::make_unique<CUndoEditorState>(*pState);
        return Record(nKind == UNDO_KIND_EDITOR_UNDO_MARK ? UNDO_KIND_EDITOR_REDO_MARK
                                                          : UNDO_KIND_EDITOR_UNDO_MARK,
                      pObject, std::move(pCopy));
    }
    if (pText == nullptr)
        return nullptr;
    switch (nKind) {
    // A removed run goes back in: undoing that takes it out again.
    case UNDO_KIND_CHAR_RUN_REMOVED:
    case UNDO_KIND_PARA_RUN_REMOVED: {
        const CUndoPayload* pData = record.GetPayload();
        // Both run types can arrive here, so the payload is tried as each in turn and at most one
        // pointer is set. A missing payload fails both casts and ends in null.
        const auto* pChar = dynamic_cast<const CUndoCharRunData*>(pData);
        const auto* pPara = dynamic_cast<const CUndoParaRunData*>(pData);
        if (pChar == nullptr && pPara == nullptr)
            return nullptr;
        // The numbering of the kinds matters again: for characters and for paragraphs alike, the
        // inserted kind is the removed kind plus two.
        return ValueRecord(nKind + 2, pObject, pChar != nullptr ? pChar->m_nIndex : pPara->m_nIndex);
    }
    // The run is still in the block: applying the record hands it over,
    // with the end the run before it has now.
    case UNDO_KIND_CHAR_RUN_INSERTED: {
        auto pData = std::make_unique<CUndoCharRunData>();
        pData->m_nIndex = record.GetValue();
        // The start of this run is the end of the one before it. It is saved because taking the
        // run out can change where its neighbour ends.
        pData->m_nPrevious = pText->GetCharacterStart(record.GetValue());
        return Record(UNDO_KIND_CHAR_RUN_REMOVED, pObject, std::move(pData));
    }
    case UNDO_KIND_PARA_RUN_INSERTED: {
        auto pData = std::make_unique<CUndoParaRunData>();
        pData->m_nIndex = record.GetValue();
        const int nBefore = record.GetValue() - 1;
        // Run 0 has no run before it, so m_nPrevious then keeps its default. The upper check
        // covers an index that lies beyond the block's present runs.
        if (nBefore >= 0 && nBefore < pText->GetParaRunCount())
            pData->m_nPrevious = pText->GetParagraphRun(nBefore)->m_nEnd;
        return Record(UNDO_KIND_PARA_RUN_REMOVED, pObject, std::move(pData));
    }
    case UNDO_KIND_CHAR_RUN_START: {
        const CUndoInts* pData = record.GetPayloadAs<CUndoInts>();
        if (pData == nullptr || pData->m_n1 < 0 || pData->m_n1 >= pText->GetCharRunCount())
            return nullptr;
        // What is saved is the run's present end, m_nEnd, under the same run index; the record's
        // own second number is the end about to be set.
        return Record(nKind, pObject,
                      std::make_unique<CUndoInts>(pData->m_n1, pText->GetCharacterRun(pData->m_n1)->m_nEnd));
    }
    case UNDO_KIND_TEXT: {
        const CUndoTextRange* pData = record.GetPayloadAs<CUndoTextRange>();
        if (pData == nullptr)
            return nullptr;
        auto pNow = std::make_unique<CUndoTextRange>();
        // Take the text abcdef and a record that puts XY in place of 2 to 5. The inverse saves
        // cde, the part about to be lost, and the range 2 to 4, which is where XY will stand.
        // Applying the record gives abXYf, and putting cde in place of 2 to 4 gives abcdef back.
        pNow->m_strText = pText->GetText().Mid(pData->m_nFirst, pData->m_nLast - pData->m_nFirst);
        pNow->m_nFirst = pData->m_nFirst;
        // The end is measured with the length of the incoming text and not with the old range,
        // because the inverse runs on the text as it will be after the record is applied.
        pNow->m_nLast = pData->m_nFirst + pData->m_strText.GetLength();
        pNow->m_pView = pData->m_pView;
        return Record(nKind, pObject, std::move(pNow));
    }
    default:
        return nullptr;
    }
}
