// Group and Ungroup: the selected plain objects of the page made one group
// on top of it, and selected groups (metafile pictures converted first)
// dissolved into the page, each command one undo step with its own record.
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

// A plain object that may join a group: no guide, no mind-map or special
// role.
bool IsGroupable(const CPaint& object)
{
    return object.GetType() != SHAPE_GUIDE && object.GetRole() == ROLE_NONE;
}

// What Ungroup works on: a group or a metafile picture.
bool IsUngroupable(const CPaint& object)
{
    const int nType = object.GetType();
    return nType == SHAPE_GROUP || nType == SHAPE_METAFILE;
}

using view_support::LoadText;

}  // namespace

BOOL CVelmoraView::CanRunGroupCommand() const
{
    return !IsEditingText() && !IsGestureRunning() && m_pPageGroup != nullptr && m_pContext != nullptr
        && GetDocument() != nullptr;
}

int CVelmoraView::GroupSelection(BOOL bUndo)
{
    CVelmoraDoc* pDoc = GetDocument();
    CPageBase* pPage = m_pContext != nullptr ? m_pContext->GetPage() : nullptr;
    if (m_selection.empty() || pDoc == nullptr || m_pPageGroup == nullptr || pPage == nullptr)
        return 0;
    CGroup* pRoot = m_pPageGroup;

    // The page's list in drawing order, not the selection, decides the
    // members' order; the whole selected objects are looked up in one set.
    std::unordered_set<const CPaint*> whole;
    for (const auto& pItem : m_selection)
        if (pItem->m_pSubShape == pItem->m_pShape)
            whole.insert(pItem->m_pShape);
    std::vector<CPaint*> members;
    auto pPositions = std::make_unique<CUndoListData>();
    for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
        CPaint* pObject = pRoot->GetMember(i);
        if (whole.count(pObject) != 0 && IsGroupable(*pObject)) {
            members.push_back(pObject);
            pPositions->m_Positions.push_back(i);
        }
    }
    if (members.empty())
        return 0;

    auto pGroup = std::make_unique<CGroup>();
    CGroup* pNew = pGroup.get();
    // The group's own layer, given while it is empty: the members keep
    // theirs, which the undo step does not record.
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    pNew->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);

    const std::unordered_set<const CPaint*> taken(members.begin(), members.end());
    for (CPaint* pMember : members)
        pMember->Invalidate();
    // This view's entries go in one pass; the other views are asked per
    // object, finding nothing left here.
    m_selection.EraseIf([&taken](const CSelItem& item) { return taken.count(item.m_pShape) != 0; });
    for (CPaint* pMember : members) {
        pMember->SetHotHandle(-1);
        pDoc->DeselectInAllViews(pMember);
    }
    for (std::unique_ptr<CPaint>& pMember : pRoot->RemoveMembers(members, nullptr, nullptr))
        pNew->AddChild(std::move(pMember));

    pNew->SetViewContext(m_pContext.get());
    pNew->SetID(pPage->NewShapeID());

    if (bUndo)
        pDoc->BeginUndoTransaction();
    m_pContext->BeginRecalc();
    for (CPaint* pMember : members)
        pMember->FreezePlacement();

    // Placed in the root's space, its frame fitted round the members
    // without moving them; on top of the page, below trailing guides.
    pNew->SetParentTransform(pRoot->GetLocalToPageTransform());
    pNew->SetParent(pRoot);
    pNew->ResetTransformFormulas();
    pRoot->AddChild(std::move(pGroup));
    for (CPaint* pMember : members) {
        pMember->MakeRelativeToParentB();
        pMember->MakeRelativeToParentA();
    }
    pNew->RecalcGlue();

    if (bUndo) {
        pPositions->m_pParent = pRoot;
        pPositions->m_nIndex = pRoot->IndexOfMember(pNew);
        pDoc->AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_UNGROUP, nullptr, std::move(pPositions)));
    }
    m_pContext->SetShapesChanged(1);
    m_pContext->EndRecalc();
    if (bUndo)
        pDoc->EndUndoTransaction();

    SelectShape(pNew);
    pNew->Invalidate();
    pDoc->RefreshAllViews();
    return 1;
}

int CVelmoraView::UngroupSelection()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (m_selection.empty() || pDoc == nullptr || m_pPageGroup == nullptr || m_pContext == nullptr)
        return 0;

    std::vector<CPaint*> work;
    bool bThemes = false;
    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        bThemes = bThemes || pObject->IsRole1();
        if (pItem->m_pSubShape != pObject || pObject->IsMapObject() || pObject->GetRole() == ROLE_LEGEND)
            continue;
        if (IsUngroupable(*pObject))
            work.push_back(pObject);
    }
    // The question asks what Yes does: central themes are ungrouped too.
    int nThemeAnswer = IDNO;
    if (bThemes) {
        CWnd* pMain = AfxGetMainWnd();
        const HWND hOwner = pMain != nullptr && pMain->GetSafeHwnd() != nullptr ? pMain->GetSafeHwnd()
                                                                                : GetSafeHwnd();
        nThemeAnswer = ::MessageBox(hOwner, LoadText(IDS_UNGROUP_CENTRAL_THEMES),
                                    LoadText(IDS_ACTION_UNGROUP), MB_YESNO | MB_ICONWARNING);
    }

    m_pContext->BeginRecalc();
    pDoc->BeginUndoTransaction();
    for (size_t i = 0; i < work.size();) {
        CPaint* pObject = work[i];
        if (pObject->IsRole1() && nThemeAnswer != IDYES) {
            ++i;
            continue;
        }
        pObject->Invalidate();
        if (auto* pPicture = dynamic_cast<CVectorPictureMF*>(pObject)) {
            CGroup* pConverted = ConvertMetafileToGroup(pPicture);
            if (pConverted == nullptr) {
                ++i;
                continue;
            }
            TakeOffPage(pPicture);
            // The new group is dissolved next.
            work[i] = pConverted;
            continue;
        }
        if (auto* pGroup = dynamic_cast<CGroup*>(pObject))
            DissolveGroup(pGroup);
        ++i;
    }
    m_pContext->SetShapesChanged(1);
    m_pContext->EndRecalc();
    pDoc->EndUndoTransaction();
    pDoc->RefreshAllViews();
    return 1;
}

void CVelmoraView::DissolveGroup(CGroup* pGroup)
{
    CVelmoraDoc* pDoc = GetDocument();
    const int nIndex = m_pPageGroup->IndexOfMember(pGroup);
    if (nIndex < 0)
        return;
    pGroup->UpdateBounds();
    auto pData = std::make_unique<CUndoGroupData>();
    for (int k = 0; k < pGroup->GetMemberCount(); ++k) {
        CPaint* pMember = pGroup->GetMember(k);
        pMember->FreezePlacement();
        pData->m_Objects.push_back(pMember);
    }
    pData->m_pParent = m_pPageGroup;
    pData->m_nIndex = nIndex;
    pData->m_nLayer = pGroup->GetLayer();
    // Windows showing the group, or the inside of one of its members, go.
    pDoc->CollectViewsShowing(pGroup);
    pDoc->CloseCollectedViews();
    for (CPaint* pMember : pData->m_Objects) {
        SelectShape(pMember);
        pMember->SetViewContext(m_pContext.get());
    }
    // On top of the page below its guides, each member carrying the group's
    // mirroring in its own flips.
    pGroup->TransformChildren(m_pPageGroup, {});
    pGroup->DropCellReferences(1);
    auto pRecord = std::make_unique<CUndoRecord>(UNDO_KIND_REGROUP, pGroup, std::move(pData));
    TakeOffPage(pGroup, pRecord.get());
    pDoc->AddUndoRecord(std::move(pRecord));
}

void CVelmoraView::TakeOffPage(CPaint* pObject, CUndoRecord* pOwner)
{
    CVelmoraDoc* pDoc = GetDocument();
    pDoc->DeselectInAllViews(pObject);
    if (CPageBase* pPage = m_pContext->GetPage())
        pPage->AppendFreeShapeID(pObject->ObjID());
    const int nIndex = m_pPageGroup->IndexOfMember(pObject);
    if (nIndex < 0)
        return;
    std::unique_ptr<CPaint> pRemoved = m_pPageGroup->RemoveMember(nIndex);
    if (pOwner != nullptr) {
        pOwner->TakeObject(std::move(pRemoved));
        return;
    }
    // Left in the page by the conversion: it leaves under a record of its
    // own, which keeps it for Undo.
    auto pPlacement = std::make_unique<CUndoPlacement>();
    pPlacement->m_nIndex = nIndex;
    pPlacement->m_pParent = m_pPageGroup;
    auto pRecord = std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_DELETED, pObject, std::move(pPlacement));
    pRecord->TakeObject(std::move(pRemoved));
    pDoc->AddUndoRecord(std::move(pRecord));
}

void CVelmoraView::OnGroup()
{
    if (!CanRunGroupCommand())
        return;
    CWaitCursor wait;
    GroupSelection(TRUE);
    InvalidateChanged();
}

void CVelmoraView::OnGroupItems()
{
    if (!CanRunGroupCommand())
        return;
    CWaitCursor wait;
    GroupSelection(TRUE);
}

void CVelmoraView::OnUngroup()
{
    if (!CanRunGroupCommand())
        return;
    CWaitCursor wait;
    UngroupSelection();
    InvalidateChanged();
}

void CVelmoraView::OnUngroupItems()
{
    if (!CanRunGroupCommand())
        return;
    CWaitCursor wait;
    UngroupSelection();
}

void CVelmoraView::OnUpdateGroup(CCmdUI* pCmdUI)
{
    int nQualifying = 0;
    if (CanRunGroupCommand()) {
        for (const auto& pItem : m_selection) {
            if (pItem->m_pSubShape == pItem->m_pShape && IsGroupable(*pItem->m_pShape) && ++nQualifying == 2)
                break;
        }
    }
    pCmdUI->Enable(nQualifying >= 2 ? TRUE : FALSE);
}

void CVelmoraView::OnUpdateUngroup(CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    if (CanRunGroupCommand()) {
        for (const auto& pItem : m_selection) {
            if (IsUngroupable(*pItem->m_pShape) && !pItem->m_pShape->IsMapObject()) {
                bEnable = TRUE;
                break;
            }
        }
    }
    pCmdUI->Enable(bEnable);
}
