// The structure operations of the undo engine: objects leaving and entering
// their parent (kinds 47 to 50), and a group put back around its former
// members or dissolved into its parent (kinds 2 and 3).
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

CGroup* AsGroup(CPaint* pShape)
{
    return dynamic_cast<CGroup*>(pShape);
}

// The page of the parent's view context, marked as needing an update.
void MarkPage(CPaint* pParent)
{
    CViewContext* pContext = pParent != nullptr ? pParent->GetViewContext() : nullptr;
    if (pContext != nullptr && pContext->GetPage() != nullptr)
        pContext->GetPage()->SetNeedsUpdate(1);
}

// Announces a changed cell of the shape and queues it.
void Announce(CPaint* pShape, CCell& cell)
{
    if (CViewContext* pContext = pShape->GetViewContext())
        pContext->QueueRecalc(&cell, pShape);
    pShape->OnCellChanged(&cell);
}

// The index right after the group's last member that is not a guide; 0
// when there is none.
int SlotAfterLastShape(const CGroup& group)
{
    for (int i = group.GetMemberCount() - 1; i >= 0; i--)
        if (group.GetMember(i)->GetType() != SHAPE_GUIDE)
            return i + 1;
    return 0;
}

// The listed shapes that the parent holds, each once, in the parent's order
// whatever the list's order, with their indexes there. A listed shape the
// parent does not hold is left out (the list's addresses are only
// compared).
std::vector<CDocumentBase::CRegroupMember> ListedInParent(const CGroup& parent,
                                                          const std::vector<CPaint*>& listed)
{
    const std::unordered_set<const CPaint*> isListed(listed.begin(), listed.end());
    std::vector<CDocumentBase::CRegroupMember> taken;
    for (int i = 0; i < parent.GetMemberCount(); ++i) {
        CPaint* pMember = parent.GetMember(i);
        if (isListed.count(pMember) != 0)
            taken.push_back({pMember, i});
    }
    return taken;
}

// The shapes join the group where AddChild would put each in turn, in one
// pass over its member list: a guide at the end; any other shape right
// after the last member that is not a guide (index 0 when there is none,
// which is also the end of an empty group). So the shapes that are no
// guides follow that member in their order, and the guides end the list.
void AddChildren(CGroup& group, std::vector<std::unique_ptr<CPaint>>& shapes)
{
    int nAfter = SlotAfterLastShape(group);
    std::vector<CGroup::CMemberInsertion> insertions;
    insertions.reserve(shapes.size());
    for (std::unique_ptr<CPaint>& pShape : shapes)
        if (pShape->GetType() != SHAPE_GUIDE)
            insertions.push_back({nAfter++, std::move(pShape)});
    for (std::unique_ptr<CPaint>& pShape : shapes)
        if (pShape)
            insertions.push_back({-1, std::move(pShape)});
    group.InsertMembers(insertions);
}

}  // namespace

BOOL CDocumentBase::InsertObjectAt(std::unique_ptr<CPaint>& pObject, CPaint* pParent, int nIndex)
{
    CGroup* pGroup = AsGroup(pParent);
    if (!pObject || pGroup == nullptr)
        return FALSE;
    CPaint* pShape = pObject.get();
    pGroup->InsertMember(nIndex, std::move(pObject));
    SettleInsertedObject(*pGroup, *pShape);
    return TRUE;
}

void CDocumentBase::SettleInsertedObject(CGroup& group, CPaint& shape)
{
    shape.SetParent(&group);
    shape.SetParentTransform(group.GetLocalToPageTransform());
    shape.SetViewContext(group.GetViewContext());
    shape.MakeRelativeToParentB();
    shape.MakeRelativeToParentA();
    shape.NormalizeCells();
    shape.ReclaimID();
    MarkPage(&group);
    RefreshAfterInsertion(group, shape);
    shape.UpdateParentLink();
}

void CDocumentBase::RefreshAfterInsertion(CGroup& group, CPaint& shape)
{
    if (!m_bInStep) {
        group.RefreshAll();
        return;
    }
    shape.UpdateBounds();
    group.UpdateBoundsAfterInsertion(shape);
    shape.Invalidate();
    if (std::find(m_GroupsToRefresh.begin(), m_GroupsToRefresh.end(), &group) == m_GroupsToRefresh.end())
        m_GroupsToRefresh.push_back(&group);
}

void CDocumentBase::RefreshNotedGroups()
{
    // Every group stays alive through the step (what leaves the document
    // goes to an inverse), but one may have left its page since.
    std::vector<CGroup*> groups;
    groups.swap(m_GroupsToRefresh);
    for (CGroup* pGroup : groups)
        if (pGroup->GetViewContext() != nullptr)
            pGroup->RefreshAll();
}

void CDocumentBase::InsertObjectsAt(CPaint* pParent, CUndoPlacementList& list)
{
    CGroup* pGroup = AsGroup(pParent);
    if (pGroup == nullptr)
        return;
    // Into the member list in one pass (the list is ordered by index).
    std::vector<CPaint*> inserted;
    std::vector<CUndoPlacementList::Entry*> from;
    std::vector<CGroup::CMemberInsertion> insertions;
    inserted.reserve(list.m_Entries.size());
    from.reserve(list.m_Entries.size());
    insertions.reserve(list.m_Entries.size());
    for (CUndoPlacementList::Entry& entry : list.m_Entries) {
        if (!entry.pOwned)
            continue;
        inserted.push_back(entry.pOwned.get());
        from.push_back(&entry);
        insertions.push_back({entry.nIndex, std::move(entry.pOwned)});
    }
    try {
        pGroup->InsertMembers(insertions);
    } catch (...) {
        // Out of memory before any shape moved: the list keeps them all.
        for (size_t i = 0; i < insertions.size(); ++i)
            from[i]->pOwned = std::move(insertions[i].pShape);
        throw;
    }
    for (CPaint* pShape : inserted) {
        pShape->SetParent(pGroup);
        pShape->SetParentTransform(pGroup->GetLocalToPageTransform());
        pShape->SetViewContext(pGroup->GetViewContext());
        pShape->ReclaimID();
    }
    for (CPaint* pShape : inserted) {
        pShape->MakeRelativeToParentB();
        pShape->MakeRelativeToParentA();
        pShape->NormalizeCells();
        pShape->UpdateParentLink();
    }
    MarkPage(pGroup);
    pGroup->RefreshAll();
}

std::unique_ptr<CPaint> CDocumentBase::RemoveObject(CPaint* pObject, CPaint* pParent)
{
    CGroup* pGroup = AsGroup(pParent);
    if (pObject == nullptr || pGroup == nullptr)
        return nullptr;
    CollectViewsShowing(pObject);
    CloseCollectedViews();
    const int nIndex = pGroup->IndexOfMember(pObject);
    // An object that is no longer in its parent is not removed again.
    if (nIndex < 0)
        return nullptr;
    pObject->ReleaseID();
    pObject->DropCellReferences(0);
    MarkPage(pGroup);
    // Only the removed shape's area is repainted; the other members are
    // unchanged, and the group's bounds change only when the shape reached
    // an edge of them.
    pObject->Invalidate();
    std::unique_ptr<CPaint> pRemoved = pGroup->RemoveMember(nIndex);
    if (pRemoved)
        pGroup->UpdateBoundsAfterRemoval(*pRemoved);
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView != nullptr && pView->GetRootShape() != nullptr) {
            pView->ForgetMultiSelection();
            pView->DeselectShape(pObject);
        }
    }
    return pRemoved;
}

std::vector<std::unique_ptr<CPaint>> CDocumentBase::RemoveObjects(CPaint* pParent,
                                                                  const std::vector<CPaint*>& objects)
{
    std::vector<std::unique_ptr<CPaint>> removed;
    CGroup* pGroup = AsGroup(pParent);
    if (pGroup == nullptr)
        return removed;
    for (CPaint* pObject : objects)
        CollectViewsShowing(pObject);
    CloseCollectedViews();
    // One pass over the member list whatever the number of objects.
    removed = pGroup->RemoveMembers(
        objects,
        [](CPaint* pObject) {
            pObject->ReleaseID();
            pObject->DropCellReferences(0);
        },
        [this](CPaint* pObject) { DeselectInAllViews(pObject); });
    MarkPage(pGroup);
    pGroup->RefreshAll();
    pGroup->Invalidate();
    return removed;
}

int CDocumentBase::RegroupObjects(CUndoRecord& record)
{
    auto* pGroup = dynamic_cast<CGroup*>(record.GetObject());
    CUndoGroupData* pData = record.GetPayloadAs<CUndoGroupData>();
    CGroup* pParent = pData != nullptr ? AsGroup(pData->m_pParent) : nullptr;
    if (pGroup == nullptr || pParent == nullptr || !record.OwnsObject())
        return 0;
    const std::vector<CPaint*>& listed = pData->m_Objects;

    pGroup->SetViewContext(pParent->GetViewContext());
    pGroup->SetLayer(pData->m_nLayer);
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() == nullptr)
            continue;
        pView->ForgetMultiSelection();
        for (CPaint* pObject : listed)
            if (pObject->GetParent() == pView->GetRootShape() && pView->IsSelected(pObject))
                pView->DeselectShape(pObject);
        pView->SelectShape(pGroup);
    }
    // The members keep their order in the parent, whatever the list's
    // order; a listed shape the parent no longer holds stays where it is.
    // MembersAfterRegroup gives the order this makes.
    std::vector<CPaint*> taken;
    for (const CRegroupMember& member : ListedInParent(*pParent, listed))
        taken.push_back(member.pShape);
    for (CPaint* pMember : taken)
        pMember->Invalidate();
    // Out of the parent and into the group, one pass over each list.
    std::vector<std::unique_ptr<CPaint>> moved = pParent->RemoveMembers(taken, nullptr, nullptr);
    AddChildren(*pGroup, moved);
    std::unique_ptr<CPaint> pOwned = record.ReleaseObject();
    pParent->InsertMember(pData->m_nIndex, std::move(pOwned));
    if (CPage* pPage = PageOfObject(pParent))
        pPage->ReclaimShapeID(pGroup->ObjID());
    pGroup->SetParent(pParent);
    pGroup->NormalizeCells();

    // The members are re-expressed in the group's coordinates.
    const CTransform identity;
    const CTransformCells& own = *pGroup->GetTransformCells();
    const bool bOneFlip = (own.FlipX.GetValue() != 0) != (own.FlipY.GetValue() != 0);
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint* pMember = pGroup->GetMember(i);
        CTransformCells& cells = *pMember->GetTransformCells();
        if (own.FlipX.GetValue() != 0)
            cells.FlipX.SetValue(cells.FlipX.GetValue() != 0 ? 0 : 1);
        if (own.FlipY.GetValue() != 0)
            cells.FlipY.SetValue(cells.FlipY.GetValue() != 0 ? 0 : 1);
        pMember->FreezePlacement();
        CDPoint point;
        if (!pMember->Is2D()) {
            CDoubleCell* ends[2][2] = {{&pMember->BeginX, &pMember->BeginY},
                                       {&pMember->EndX, &pMember->EndY}};
            for (auto& end : ends) {
                pGroup->ParentToLocal(point, identity, CDPoint(end[0]->GetValue(), end[1]->GetValue()));
                end[0]->SetValue(point.x);
                end[1]->SetValue(point.y);
                Announce(pMember, *end[0]);
                Announce(pMember, *end[1]);
            }
        } else {
            pGroup->ParentToLocal(point, identity, CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue()));
            cells.PinX.SetValue(point.x);
            cells.PinY.SetValue(point.y);
            // The inverse of the ungroup's turn: through a group mirrored
            // on one axis it runs the other way.
            const double dAngle = cells.Angle.GetValue();
            cells.Angle.SetValue(
                NormalizeAngle(bOneFlip ? own.Angle.GetValue() - dAngle : dAngle - own.Angle.GetValue()));
        }
    }
    pGroup->SetParentTransform(pParent->GetLocalToPageTransform());
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        CPaint* pMember = pGroup->GetMember(i);
        pMember->MakeRelativeToParentB();
        pMember->MakeRelativeToParentA();
        pMember->AddFlags(kUpdGlueGuard);
    }
    pGroup->Invalidate();
    return 1;
}

std::vector<CDocumentBase::CRegroupMember>
CDocumentBase::MembersAfterRegroup(const CGroup& group, const CGroup& parent,
                                   const std::vector<CPaint*>& listed)
{
    // As AddChildren places them: what the group holds up to its last
    // member that is not a guide, the taken shapes that are not guides,
    // the rest of what it holds, then the taken guides.
    const std::vector<CRegroupMember> taken = ListedInParent(parent, listed);
    const int nAfter = SlotAfterLastShape(group);
    std::vector<CRegroupMember> members;
    members.reserve(static_cast<size_t>(group.GetMemberCount()) + taken.size());
    for (int i = 0; i < nAfter; ++i)
        members.push_back({group.GetMember(i), -1});
    for (const CRegroupMember& member : taken)
        if (member.pShape->GetType() != SHAPE_GUIDE)
            members.push_back(member);
    for (int i = nAfter; i < group.GetMemberCount(); ++i)
        members.push_back({group.GetMember(i), -1});
    for (const CRegroupMember& member : taken)
        if (member.pShape->GetType() == SHAPE_GUIDE)
            members.push_back(member);
    return members;
}

std::unique_ptr<CPaint> CDocumentBase::UngroupObjects(const CUndoRecord& record, int& nResult)
{
    nResult = 1;
    const CUndoListData* pData = record.GetPayloadAs<CUndoListData>();
    if (pData == nullptr || pData->m_nIndex == -1)
        return nullptr;
    CGroup* pParent = AsGroup(pData->m_pParent);
    CGroup* pGroup = pParent != nullptr ? AsGroup(pParent->GetMember(pData->m_nIndex)) : nullptr;
    if (pGroup == nullptr) {
        nResult = 0;
        return nullptr;
    }
    for (int i = 0; i < GetViewCount(); ++i) {
        CMapViewBase* pView = GetMapView(i);
        if (pView == nullptr || pView->GetRootShape() == nullptr)
            continue;
        pView->ForgetMultiSelection();
        if (pGroup->GetParent() == pView->GetRootShape() && pView->IsSelected(pGroup)) {
            pView->DeselectShape(pGroup);
            for (int k = 0; k < pGroup->GetMemberCount(); ++k)
                pView->SelectShape(pGroup->GetMember(k));
        }
    }
    pGroup->UpdateBounds();
    pGroup->Invalidate();
    std::unique_ptr<CPaint> pRemoved = pParent->RemoveMember(pData->m_nIndex);
    for (int k = 0; k < pGroup->GetMemberCount(); ++k)
        pGroup->GetMember(k)->FreezePlacement();
    pGroup->TransformChildren(pParent, pData->m_Positions);
    pGroup->DropCellReferences(1);
    // Only the group's own id is freed: its members stay in the document.
    if (CPage* pPage = PageOfObject(pParent))
        pPage->AppendFreeShapeID(pGroup->ObjID());
    CollectViewsShowing(pGroup);
    CloseCollectedViews();
    return pRemoved;
}
