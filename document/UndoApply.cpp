// The undo engine's dispatcher: which kinds have a case and in which family,
// the accepted ranges of the value kinds, and the cases of the structure
// kinds (groups, objects entering and leaving, order, layers, pages, markers,
// owners and roles).
#include "document/UndoApply.h"

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"

UndoFamily FamilyOfKind(int nKind)
{
    switch (nKind) {
    case UNDO_KIND_NONE_41:
    case UNDO_KIND_NONE_44:
    case UNDO_KIND_NONE_66:
    case UNDO_KIND_NONE_82:
    case UNDO_KIND_NONE_83:
    case UNDO_KIND_NONE_105:
    case UNDO_KIND_NONE_107:
        return UndoFamily::None;
    default:
        break;
    }
    if (nKind < UNDO_KIND_FIRST || nKind > UNDO_KIND_LAST)
        return UndoFamily::None;
    if (nKind <= UNDO_KIND_INERT_10 || nKind == UNDO_KIND_SHAPE_RECORD_40
        || (nKind >= UNDO_KIND_OBJECT_DELETED && nKind <= UNDO_KIND_OBJECTS_ADDED)
        || nKind == UNDO_KIND_CHILD_INDEX || nKind == UNDO_KIND_LAYER || nKind == UNDO_KIND_MARKER_124
        || nKind >= UNDO_KIND_MARKER_126)
        return UndoFamily::Structure;
    if ((nKind >= UNDO_KIND_CONNECTION_REMOVED && nKind <= UNDO_KIND_ACTION_RUN)
        || (nKind >= UNDO_KIND_LOCK_BEGIN && nKind <= UNDO_KIND_FILL_COLOR) || nKind == UNDO_KIND_CELL
        || (nKind >= UNDO_KIND_CONTROL_X_BEHAVIOUR && nKind <= UNDO_KIND_CONTROL_COMMENT)
        || nKind == UNDO_KIND_LOCK_CALC_WH || nKind == UNDO_KIND_HYPERLINK_REMOVED
        || nKind == UNDO_KIND_HYPERLINK_EDITED || nKind == UNDO_KIND_INFO_TEXTS)
        return UndoFamily::Property;
    if (nKind >= UNDO_KIND_CHAR_FORMAT && nKind <= UNDO_KIND_BLOCK_BACKGROUND)
        return UndoFamily::Text;
    return UndoFamily::Geometry;
}

bool IsValueInRange(int nKind, int nValue)
{
    switch (nKind) {
    case UNDO_KIND_LINE_PATTERN:
        return nValue >= 0 && nValue <= 16;
    case UNDO_KIND_LINE_WEIGHT:
        return nValue >= 0 && nValue <= 500;
    case UNDO_KIND_LINE_BEGIN:
    case UNDO_KIND_LINE_END:
        return nValue >= 0 && nValue <= 60;
    case UNDO_KIND_LINE_END_SIZE:
        return nValue >= 0 && nValue <= 4;
    case UNDO_KIND_SHADOW_PATTERN:
    case UNDO_KIND_FILL_PATTERN:
        return (nValue >= 0 && nValue <= 38) || (nValue >= 50 && nValue <= 54);
    case UNDO_KIND_LINE_COLOR:
    case UNDO_KIND_SHADOW_COLOR:
    case UNDO_KIND_SHADOW_PAT_COLOR:
    case UNDO_KIND_FILL_PAT_COLOR:
    case UNDO_KIND_FILL_COLOR:
        return nValue >= 0 && nValue <= 255;
    default:
        return true;
    }
}

CharAttribute CharAttributeOfMask(uint32_t nMask, uint32_t& nNormalised)
{
    nNormalised = nMask;
    if (nMask & 0x0000000Fu) {
        nNormalised = 0x0000000Fu;
        return CharAttribute::Style;
    }
    if (nMask & 0x01000000u) {
        nNormalised = 0x01000000u;
        return CharAttribute::Style;
    }
    if (nMask & 0x80000000u) {
        nNormalised = 0x80000000u;
        return CharAttribute::Size;
    }
    if (nMask & 0x40000000u) {
        nNormalised = 0x40000000u;
        return CharAttribute::Color;
    }
    if (nMask & 0x28000000u) {
        nNormalised = 0x28000000u;
        return CharAttribute::Font;
    }
    return CharAttribute::None;
}

int CDocumentBase::ApplyUndoRecord(CUndoRecord& record, int bSelect)
{
    const int nKind = record.GetKind();
    if (nKind == UNDO_KIND_NAME)
        return 1;
    switch (FamilyOfKind(nKind)) {
    case UndoFamily::Structure:
        return ApplyStructure(record, bSelect);
    case UndoFamily::Geometry:
        return ApplyGeometry(record, bSelect);
    case UndoFamily::Property:
        return ApplyProperty(record, bSelect);
    case UndoFamily::Text:
        return ApplyText(record, bSelect);
    case UndoFamily::None:
        break;
    }
    return 0;
}

int CDocumentBase::ApplyStructure(CUndoRecord& record, int bSelect)
{
    CPaint* pObject = record.GetObject();
    auto select = [&] {
        if (bSelect && pObject != nullptr)
            SelectInViews(pObject);
    };
    switch (record.GetKind()) {
    case UNDO_KIND_REGROUP:
        return RegroupObjects(record);
    case UNDO_KIND_UNGROUP: {
        int nResult = 0;
        HandOver(UngroupObjects(record, nResult));
        return nResult;
    }
    case UNDO_KIND_INERT_4:
    case UNDO_KIND_INERT_9:
    case UNDO_KIND_INERT_10:
    case UNDO_KIND_MARKER_124:
    case UNDO_KIND_MARKER_126:
    case UNDO_KIND_MARKER_127:
    case UNDO_KIND_MARKER_128:
        return 1;
    // Page insertion and deletion are not undoable: both kinds are inert,
    // and a kind 6 never takes a page out of the drawing.
    case UNDO_KIND_PAGE_ADDED:
    case UNDO_KIND_PAGE_DELETED:
        return 1;
    case UNDO_KIND_SHAPE_SPECIFIC:
    case UNDO_KIND_SHAPE_RECORD_8:
    case UNDO_KIND_SHAPE_RECORD_40:
        return pObject != nullptr ? pObject->ApplyShapeRecord() : 0;
    case UNDO_KIND_OBJECT_DELETED: {
        const CUndoPlacement* pPlacement = record.GetPayloadAs<CUndoPlacement>();
        if (pPlacement == nullptr || !record.OwnsObject())
            return 0;
        std::unique_ptr<CPaint> pOwned = record.ReleaseObject();
        if (!InsertObjectAt(pOwned, pPlacement->m_pParent, pPlacement->m_nIndex)) {
            record.TakeObject(std::move(pOwned));
            return 0;
        }
        select();
        return 1;
    }
    case UNDO_KIND_OBJECT_ADDED: {
        const CUndoShapeRef* pParent = record.GetPayloadAs<CUndoShapeRef>();
        if (pObject == nullptr || pParent == nullptr)
            return 0;
        HandOver(RemoveObject(pObject, pParent->m_pShape));
        return 1;
    }
    case UNDO_KIND_OBJECTS_DELETED: {
        CUndoPlacementList* pList = record.GetPayloadAs<CUndoPlacementList>();
        if (pObject == nullptr || pList == nullptr)
            return 0;
        InsertObjectsAt(pObject, *pList);
        if (bSelect)
            for (const CUndoPlacementList::Entry& entry : pList->m_Entries)
                if (!entry.pOwned)
                    SelectInViews(entry.pObject);
        return 1;
    }
    case UNDO_KIND_OBJECTS_ADDED: {
        const CUndoObjectList* pList = record.GetPayloadAs<CUndoObjectList>();
        if (pObject == nullptr || pList == nullptr)
            return 0;
        for (std::unique_ptr<CPaint>& pRemoved : RemoveObjects(pObject, pList->m_Objects))
            HandOver(std::move(pRemoved));
        return 1;
    }
    case UNDO_KIND_CHILD_INDEX:
        return pObject != nullptr ? pObject->MoveToZIndex(record.GetValue()) : 0;
    case UNDO_KIND_LAYER:
        // FIXME(issue 52): an object moved to a hidden or locked layer leaves
        // every view's selection.
        if (pObject == nullptr)
            return 0;
        pObject->SetLayer(record.GetValue());
        return 1;
    case UNDO_KIND_CURRENT_PAGE: {
        const CUndoPageRef* pPage = record.GetPayloadAs<CUndoPageRef>();
        CDrawing* pDrawing = GetDrawing();
        if (pDrawing != nullptr && pPage != nullptr)
            pDrawing->SetCurrentPageBase(pPage->m_pPage);
        return 1;
    }
    case UNDO_KIND_FORMAT_MAP:
        // FIXME(issue 51): the format map's payload and its assignment come
        // with the format map records.
        return 0;
    case UNDO_KIND_OWNER_DETACHED: {
        const CUndoShapeRef* pOwner = record.GetPayloadAs<CUndoShapeRef>();
        if (pObject == nullptr || pOwner == nullptr)
            return 0;
        pObject->SetOwnerObject(pOwner->m_pShape, 0);
        select();
        return 1;
    }
    case UNDO_KIND_OWNER_ATTACHED:
        if (pObject == nullptr)
            return 0;
        pObject->SetOwnerObject(nullptr, 0);
        select();
        return 1;
    case UNDO_KIND_ROLE:
        if (pObject == nullptr)
            return 0;
        pObject->SetRole(record.GetValue() & 0xFFFF);
        select();
        return 1;
    default:
        return 0;
    }
}
