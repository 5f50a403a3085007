// The structure kinds, each applied and inverted side by side: groups put
// back and dissolved, objects entering and leaving the document, order,
// layers, pages, markers and transaction names, the current page, owners and
// roles; and their part of the table of kinds.
#include <algorithm>
#include <limits>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/UndoKindTable.h"
#include "document/UndoPayloads.h"
#include "document/UndoStep.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/base/Exceptions.h"
#include "platform/ole/OleClientItem.h"
#include "resources/DocumentIds.h"

namespace {

using Step = CUndoApplyStep;
using Back = CUndoInverseStep;
using RecordPtr = std::unique_ptr<CUndoRecord>;

// A place beyond any index: the ungrouping appends its member, after the
// members with recorded places.
constexpr int32_t kAfterEveryPlace = std::numeric_limits<int32_t>::max();

int IndexInParent(const CPaint* pObject)
{
    const auto* pGroup = dynamic_cast<const CGroup*>(pObject != nullptr ? pObject->GetParent() : nullptr);
    return pGroup != nullptr ? pGroup->IndexOfMember(pObject) : -1;
}

// Kinds that change nothing and answer success.
int ApplyNothing(Step&)
{
    return 1;
}

// --- Kinds 2 and 3: a group put back around its members, a grouping undone.

int ApplyRegroup(Step& step)
{
    return step.Document().RegroupObjects(step.Record());
}

RecordPtr InverseRegroup(const Back& back)
{
    const CUndoGroupData* pData = back.Payload<CUndoGroupData>();
    if (pData == nullptr)
        return nullptr;
    auto pList = std::make_unique<CUndoListData>();
    pList->m_pParent = pData->m_pParent;
    pList->m_nIndex = pData->m_nIndex;
    const auto* pGroup = dynamic_cast<const CGroup*>(back.Object());
    const auto* pParent = dynamic_cast<const CGroup*>(pData->m_pParent);
    if (pGroup != nullptr && pParent != nullptr && back.Record().OwnsObject()) {
        // The ungrouping gives the k-th place to the group's k-th member,
        // so the places follow the order the regroup leaves the members in
        // (the parent's, guides last), not the list's. A shape the group
        // held already had no place in the parent: it goes after the rest.
        for (const auto& member : CDocumentBase::MembersAfterRegroup(*pGroup, *pParent, pData->m_Objects))
            pList->m_Positions.push_back(member.nParentIndex >= 0 ? member.nParentIndex : kAfterEveryPlace);
    } else {
        // The regroup will not happen: the places are listed as given.
        for (const CPaint* pMember : pData->m_Objects)
            pList->m_Positions.push_back(IndexInParent(pMember));
    }
    return Back::Make(UNDO_KIND_UNGROUP, nullptr, std::move(pList));
}

int ApplyUngroup(Step& step)
{
    int nResult = 0;
    step.HandOver(step.Document().UngroupObjects(step.Record(), nResult));
    return nResult;
}

RecordPtr InverseUngroup(const Back& back)
{
    const CUndoListData* pData = back.Payload<CUndoListData>();
    const auto* pParent = dynamic_cast<const CGroup*>(pData != nullptr ? pData->m_pParent : nullptr);
    auto* pGroup = dynamic_cast<CGroup*>(pParent != nullptr ? pParent->GetMember(pData->m_nIndex) : nullptr);
    if (pGroup == nullptr) {
        // Nothing to dissolve: the inverse does nothing either.
        auto pNone = std::make_unique<CUndoListData>();
        return Back::Make(UNDO_KIND_UNGROUP, nullptr, std::move(pNone));
    }
    auto pGroupData = std::make_unique<CUndoGroupData>();
    for (int i = 0; i < pGroup->GetMemberCount(); ++i)
        pGroupData->m_Objects.push_back(pGroup->GetMember(i));
    pGroupData->m_pParent = pData->m_pParent;
    pGroupData->m_nIndex = pData->m_nIndex;
    pGroupData->m_nLayer = pGroup->GetLayer();
    // The group is still in the document: the record takes it when the
    // ungrouping hands it over.
    return Back::Make(UNDO_KIND_REGROUP, pGroup, std::move(pGroupData));
}

// --- Kinds 5 and 6: page insertion and deletion are not undoable: both
// kinds change nothing, and a kind 6 never takes a page out of the drawing.

RecordPtr InversePageAdded(const Back& back)
{
    const CUndoPageData* pData = back.Payload<CUndoPageData>();
    auto pPage = std::make_unique<CUndoPageData>();
    if (pData != nullptr) {
        pPage->m_nIndex = pData->m_nIndex;
        pPage->m_bFlag = pData->m_bFlag;
        // A reference only: the page stays in the drawing.
        CDrawing* pDrawing = back.Document().GetDrawing();
        pPage->m_pPage = pDrawing != nullptr ? pDrawing->GetPage(pData->m_nIndex) : nullptr;
    }
    return Back::Make(UNDO_KIND_PAGE_DELETED, nullptr, std::move(pPage));
}

RecordPtr InversePageDeleted(const Back& back)
{
    const CUndoPageData* pData = back.Payload<CUndoPageData>();
    auto pPage = std::make_unique<CUndoPageData>();
    if (pData != nullptr) {
        pPage->m_nIndex = pData->m_nIndex;
        pPage->m_bFlag = pData->m_bFlag;
    }
    return Back::Make(UNDO_KIND_PAGE_ADDED, nullptr, std::move(pPage));
}

// --- Kinds 7, 8 and 40: the shape's own record; only 7 has an inverse.

int ApplyShapeRecord(Step& step)
{
    return step.Object() != nullptr ? step.Object()->ApplyShapeRecord() : 0;
}

RecordPtr InverseShapeSpecific(const Back& back)
{
    return back.SameValue(back.Value());
}

// --- Kinds 47 and 48: one object put back at its place, one object taken
// out (the inverse being built takes it).

int ApplyObjectDeleted(Step& step)
{
    CUndoRecord& record = step.Record();
    const CUndoPlacement* pPlacement = step.Payload<CUndoPlacement>();
    if (pPlacement == nullptr || !record.OwnsObject())
        return 0;
    std::unique_ptr<CPaint> pOwned = record.ReleaseObject();
    if (!step.Document().InsertObjectAt(pOwned, pPlacement->m_pParent, pPlacement->m_nIndex)) {
        record.TakeObject(std::move(pOwned));
        return 0;
    }
    step.Select();
    return 1;
}

RecordPtr InverseObjectDeleted(const Back& back)
{
    const CUndoPlacement* pPlacement = back.Payload<CUndoPlacement>();
    if (pPlacement == nullptr)
        return nullptr;
    return Back::Make(UNDO_KIND_OBJECT_ADDED, back.Object(),
                      std::make_unique<CUndoShapeRef>(pPlacement->m_pParent));
}

int ApplyObjectAdded(Step& step)
{
    const CUndoShapeRef* pParent = step.Payload<CUndoShapeRef>();
    if (step.Object() == nullptr || pParent == nullptr)
        return 0;
    step.HandOver(step.Document().RemoveObject(step.Object(), pParent->m_pShape));
    return 1;
}

RecordPtr InverseObjectAdded(const Back& back)
{
    auto pPlacement = std::make_unique<CUndoPlacement>();
    pPlacement->m_nIndex = IndexInParent(back.Object());
    const CUndoShapeRef* pParent = back.Payload<CUndoShapeRef>();
    pPlacement->m_pParent = pParent != nullptr ? pParent->m_pShape : nullptr;
    // Not owned yet: the removal hands the object over.
    return Back::Make(UNDO_KIND_OBJECT_DELETED, back.Object(), std::move(pPlacement));
}

// --- Kinds 49 and 50: the same for a list of objects of one parent (the
// record's object).

int ApplyObjectsDeleted(Step& step)
{
    CUndoPlacementList* pList = step.Payload<CUndoPlacementList>();
    if (step.Object() == nullptr || pList == nullptr)
        return 0;
    step.Document().InsertObjectsAt(step.Object(), *pList);
    if (step.Selecting())
        for (const CUndoPlacementList::Entry& entry : pList->m_Entries)
            if (!entry.pOwned)
                step.Document().SelectInViews(entry.pObject);
    return 1;
}

RecordPtr InverseObjectsDeleted(const Back& back)
{
    const CUndoPlacementList* pList = back.Payload<CUndoPlacementList>();
    auto pObjects = std::make_unique<CUndoObjectList>();
    if (pList != nullptr)
        for (const CUndoPlacementList::Entry& entry : pList->m_Entries)
            pObjects->m_Objects.push_back(entry.pObject);
    return Back::Make(UNDO_KIND_OBJECTS_ADDED, back.Object(), std::move(pObjects));
}

int ApplyObjectsAdded(Step& step)
{
    const CUndoObjectList* pList = step.Payload<CUndoObjectList>();
    if (step.Object() == nullptr || pList == nullptr)
        return 0;
    step.HandOver(step.Document().RemoveObjects(step.Object(), pList->m_Objects));
    return 1;
}

RecordPtr InverseObjectsAdded(const Back& back)
{
    const CUndoObjectList* pObjects = back.Payload<CUndoObjectList>();
    auto pList = std::make_unique<CUndoPlacementList>();
    if (pObjects != nullptr) {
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
    return Back::Make(UNDO_KIND_OBJECTS_DELETED, back.Object(), std::move(pList));
}

// --- Kind 118: the place in the parent's member list.

int ApplyChildIndex(Step& step)
{
    return step.Object() != nullptr ? step.Object()->MoveToZIndex(step.Value()) : 0;
}

RecordPtr InverseChildIndex(const Back& back)
{
    return back.SameValue(IndexInParent(back.Object()));
}

// --- Kind 120: the layer.

// Whether a view would refuse to select the object now: its layer (or, for
// a mind-map object, its branch level) is hidden or locked.
bool IsRefusedBySelection(const CPaint* pObject, const CDrawing* pDrawing)
{
    const int nLayer = pObject->GetLayer();
    if (nLayer == -1)
        return false;
    if (pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0)
        return true;
    return pDrawing != nullptr && (!pDrawing->IsLayerVisible(nLayer) || pDrawing->IsLayerLocked(nLayer));
}

int ApplyLayer(Step& step)
{
    CPaint* pObject = step.Object();
    if (pObject == nullptr)
        return 0;
    pObject->SetLayer(step.Value());
    // An object moved to a layer that cannot be selected leaves every
    // selection that holds it, as no view would select it there.
    if (IsRefusedBySelection(pObject, step.Document().GetDrawing())) {
        CDocumentBase& document = step.Document();
        for (int i = 0; i < document.GetViewCount(); ++i) {
            CMapViewBase* pView = document.GetMapView(i);
            if (pView != nullptr && pView->IsSelected(pObject))
                pView->DeselectShape(pObject);
        }
    }
    return 1;
}

RecordPtr InverseLayer(const Back& back)
{
    return back.SameValue(back.Object() != nullptr ? back.Object()->GetLayer() : -1);
}

// --- Kinds 124, 126 to 128 (markers) and 129 (the transaction's name):
// nothing changes; the inverse marks or names the opposite step alike.

RecordPtr InverseMarker(const Back& back)
{
    return Back::Make(back.Kind(), nullptr);
}

RecordPtr InverseName(const Back& back)
{
    return Back::MakeValue(back.Kind(), nullptr, back.Value());
}

// --- Kind 130: the drawing's map layout, the value the former one.

int ApplyArrangeStyle(Step& step)
{
    CDrawing* pDrawing = step.Document().GetDrawing();
    if (pDrawing != nullptr)
        pDrawing->SetMapLayout(step.Value());
    return 1;
}

RecordPtr InverseArrangeStyle(const Back& back)
{
    CDrawing* pDrawing = back.Document().GetDrawing();
    return Back::MakeValue(back.Kind(), nullptr,
                           pDrawing != nullptr ? pDrawing->GetMapLayout() : back.Value());
}

// --- Kind 131: the format map.

// The payload and the drawing's map change places, so the map comes back
// exactly as it was, changed flags and pending field included; the inverse
// holds a copy of the map the step replaces.
int ApplyFormatMap(Step& step)
{
    CUndoFormatMapData* pData = step.Payload<CUndoFormatMapData>();
    CDrawing* pDrawing = step.Document().GetDrawing();
    if (pDrawing == nullptr || pData == nullptr)
        return 0;
    pDrawing->GetFormatMap().Swap(pData->m_Map);
    return 1;
}

RecordPtr InverseFormatMap(const Back& back)
{
    const CDrawing* pDrawing = back.Document().GetDrawing();
    if (pDrawing == nullptr)
        return nullptr;
    return Back::Make(back.Kind(), nullptr, std::make_unique<CUndoFormatMapData>(pDrawing->GetFormatMap()));
}

// --- Kinds 132 and 133: an object attached to a branch owner again, and
// detached from it.

int ApplyOwnerDetached(Step& step)
{
    const CUndoShapeRef* pOwner = step.Payload<CUndoShapeRef>();
    if (step.Object() == nullptr || pOwner == nullptr)
        return 0;
    step.Object()->SetOwnerObject(pOwner->m_pShape, 0);
    step.Select();
    return 1;
}

RecordPtr InverseOwnerDetached(const Back& back)
{
    return Back::Make(UNDO_KIND_OWNER_ATTACHED, back.Object());
}

int ApplyOwnerAttached(Step& step)
{
    if (step.Object() == nullptr)
        return 0;
    step.Object()->SetOwnerObject(nullptr, 0);
    step.Select();
    return 1;
}

RecordPtr InverseOwnerAttached(const Back& back)
{
    CPaint* pObject = back.Object();
    return Back::Make(UNDO_KIND_OWNER_DETACHED, pObject,
                      std::make_unique<CUndoShapeRef>(pObject != nullptr ? pObject->GetOwner() : nullptr));
}

// --- Kind 134: the role code (16 bits).

int ApplyRole(Step& step)
{
    if (step.Object() == nullptr)
        return 0;
    step.Object()->SetRole(step.Value() & 0xFFFF);
    step.Select();
    return 1;
}

RecordPtr InverseRole(const Back& back)
{
    return back.SameValue(back.Object() != nullptr ? (back.Object()->GetRole() & 0xFFFF) : 0);
}

// --- Kind 135: an embedded object's item put back whole (its data came back
// from the desktop's copy); the extent that followed has records of its own.

COleClientItem* ItemOf(CPaint* pObject)
{
    auto* pShape = dynamic_cast<COleObj*>(pObject);
    return pShape != nullptr ? dynamic_cast<COleClientItem*>(pShape->GetClientItem()) : nullptr;
}

int ApplyItemData(Step& step)
{
    COleClientItem* pItem = ItemOf(step.Object());
    const CUndoItemRecord* pRecord = step.Payload<CUndoItemRecord>();
    if (pItem == nullptr || pRecord == nullptr)
        return 0;
    try {
        pItem->SetRecord(pRecord->m_record);
    } catch (CException&) {
        return 0;
    }
    step.Object()->Invalidate();
    step.Select();
    return 1;
}

RecordPtr InverseItemData(const Back& back)
{
    COleClientItem* pItem = ItemOf(back.Object());
    if (pItem == nullptr)
        return nullptr;
    try {
        return back.Same(std::make_unique<CUndoItemRecord>(pItem->GetRecord()));
    } catch (CException&) {
        return nullptr;
    }
}

using R = UndoNameRule;

}  // namespace

std::span<const CUndoKindEntry> StructureUndoKinds()
{
    constexpr UndoFamily F = UndoFamily::Structure;
    // Kinds 4, 8, 9, 10 and 40 have no inverse.
    static constexpr CUndoKindEntry kStructure[] = {
        {UNDO_KIND_REGROUP, F, ApplyRegroup, InverseRegroup,
         Paired(IDS_ACTION_UNGROUP, IDS_ACTION_GROUP, R::Set, 2)},
        {UNDO_KIND_UNGROUP, F, ApplyUngroup, InverseUngroup,
         Paired(IDS_ACTION_GROUP, IDS_ACTION_UNGROUP, R::Set, 2)},
        {UNDO_KIND_INERT_4, F, ApplyNothing, nullptr, kUnnamed},
        {UNDO_KIND_PAGE_ADDED, F, ApplyNothing, InversePageAdded,
         Paired(IDS_ACTION_ADD_PAGE, IDS_ACTION_DELETE_PAGE, R::Set, 2)},
        {UNDO_KIND_PAGE_DELETED, F, ApplyNothing, InversePageDeleted,
         Paired(IDS_ACTION_DELETE_PAGE, IDS_ACTION_ADD_PAGE, R::Set, 2)},
        {UNDO_KIND_SHAPE_SPECIFIC, F, ApplyShapeRecord, InverseShapeSpecific, kUnnamed},
        {UNDO_KIND_SHAPE_RECORD_8, F, ApplyShapeRecord, nullptr, kUnnamed},
        {UNDO_KIND_INERT_9, F, ApplyNothing, nullptr, kUnnamed},
        {UNDO_KIND_INERT_10, F, ApplyNothing, nullptr, kUnnamed},
        {UNDO_KIND_SHAPE_RECORD_40, F, ApplyShapeRecord, nullptr, kUnnamed},
        {UNDO_KIND_OBJECT_DELETED, F, ApplyObjectDeleted, InverseObjectDeleted,
         Paired(IDS_ACTION_DELETE_OBJECT, IDS_ACTION_ADD_OBJECT, R::IfBelow2, 2)},
        {UNDO_KIND_OBJECT_ADDED, F, ApplyObjectAdded, InverseObjectAdded,
         Paired(IDS_ACTION_ADD_OBJECT, IDS_ACTION_DELETE_OBJECT, R::IfBelow2, 2)},
        {UNDO_KIND_OBJECTS_DELETED, F, ApplyObjectsDeleted, InverseObjectsDeleted,
         Paired(IDS_ACTION_DELETE_OBJECT, IDS_ACTION_ADD_OBJECT, R::IfBelow2, 2)},
        {UNDO_KIND_OBJECTS_ADDED, F, ApplyObjectsAdded, InverseObjectsAdded,
         Paired(IDS_ACTION_ADD_OBJECT, IDS_ACTION_DELETE_OBJECT, R::IfBelow2, 2)},
        {UNDO_KIND_CHILD_INDEX, F, ApplyChildIndex, InverseChildIndex, kUnnamed},
        {UNDO_KIND_LAYER, F, ApplyLayer, InverseLayer, Named(IDS_ACTION_SET_LAYER, R::Set, 2)},
        {UNDO_KIND_MARKER_124, F, ApplyNothing, InverseMarker, Named(IDS_ACTION_MARKER_124, R::Set, 3)},
        {UNDO_KIND_MARKER_126, F, ApplyNothing, InverseMarker, Named(IDS_ACTION_MARKER_126, R::Set, 3)},
        {UNDO_KIND_MARKER_127, F, ApplyNothing, InverseMarker, Named(IDS_ACTION_MARKER_127, R::Set, 3)},
        {UNDO_KIND_MARKER_128, F, ApplyNothing, InverseMarker, Named(IDS_ACTION_MARKER_128, R::Set, 3)},
        // The name is the record's own string id.
        {UNDO_KIND_NAME, F, ApplyNothing, InverseName, Named(0, R::Ends, 0)},
        {UNDO_KIND_ARRANGE_STYLE, F, ApplyArrangeStyle, InverseArrangeStyle,
         Named(IDS_ACTION_ARRANGE_MAP, R::Ends, 0)},
        {UNDO_KIND_FORMAT_MAP, F, ApplyFormatMap, InverseFormatMap, Named(IDS_ACTION_FORMAT_MAP, R::Ends, 0)},
        {UNDO_KIND_OWNER_DETACHED, F, ApplyOwnerDetached, InverseOwnerDetached,
         Paired(IDS_ACTION_DETACH_FROM_BRANCH, IDS_ACTION_ATTACH_TO_BRANCH, R::IfAtMost3, 3)},
        {UNDO_KIND_OWNER_ATTACHED, F, ApplyOwnerAttached, InverseOwnerAttached,
         Paired(IDS_ACTION_ATTACH_TO_BRANCH, IDS_ACTION_DETACH_FROM_BRANCH, R::IfAtMost3, 3)},
        {UNDO_KIND_ROLE, F, ApplyRole, InverseRole, Named(IDS_ACTION_CENTRAL_THEME, R::IfBelow2, 2)},
        {UNDO_KIND_ITEM_DATA, F, ApplyItemData, InverseItemData, kUnnamed},
    };
    return kStructure;
}
