// The held object's copy put on the page (CloneHeldObject) or placed at a
// point (PlaceHeldObjectAt), and AddNewObject, the general step that puts a
// new object on the page, selected and joined in a connect mode.
#include "view/VelmoraView.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Transform.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "view/ReleaseCompletions.h"

namespace {

// Returns null when the clone runs out of memory, so a caller can give up before it touches the
// page. Any other exception still passes through.
std::unique_ptr<CPaint> CopyOf(const CPaint& shape)
{
    try {
        return shape.Clone();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Falls back to layer 0 when the view has no document.
int ActiveLayer(const CVelmoraView& view)
{
    CVelmoraDoc* pDoc = view.GetDocument();
    return pDoc != nullptr ? pDoc->GetDrawing()->GetActiveLayer() : 0;
}

}  // namespace

// Needs m_pHeldGroup to be set. The held group itself moves onto the page, with its members
// replaced by their copies, so m_pHeldGroup is null afterwards whether the call succeeds or fails.
CPaint* CVelmoraView::CloneHeldGroup(const CTransform& placement)
{
    // Every copy first: one that fails leaves the page as it was, and the
    // held group goes.
    std::vector<std::unique_ptr<CPaint>> copies;
    for (int i = 0; i < m_pHeldGroup->GetMemberCount(); ++i) {
        std::unique_ptr<CPaint> pCopy = CopyOf(*m_pHeldGroup->GetMember(i));
        if (pCopy == nullptr) {
            m_pHeldGroup.reset();
            return nullptr;
        }
        copies.push_back(std::move(pCopy));
    }
    // The last member goes first: a group of three loses 2, then 1, then 0, so no remaining member
    // changes its index.
    while (m_pHeldGroup->GetMemberCount() > 0)
        m_pHeldGroup->RemoveMember(m_pHeldGroup->GetMemberCount() - 1);
    for (std::unique_ptr<CPaint>& pCopy : copies) {
        // Taken before the move, which leaves pCopy empty.
        CPaint* pMember = pCopy.get();
        m_pHeldGroup->AddChild(std::move(pCopy));
        pMember->NormalizeCells();
        pMember->ForEachRowRecalc();
        pMember->ForEachRowUpdate();
    }

    // The raw pointer outlives the move: the page's group owns the object from the next line on.
    CGroup* pGroup = m_pHeldGroup.get();
    m_pPageGroup->AddChild(std::move(m_pHeldGroup));
    pGroup->SetParent(m_pPageGroup);
    pGroup->SetViewContext(m_pContext.get());
    // New ids for the group and every copy in it, from the page.
    pGroup->AllocateID();
    pGroup->SetLayer(ActiveLayer(*this));
    pGroup->SetParentTransform(placement);
    pGroup->ResetTransformFormulas();
    // The members are made relative to a group that already has its parent and transform, so this
    // loop has to stay behind both.
    for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
        pGroup->GetMember(i)->MakeRelativeToParentB();
        pGroup->GetMember(i)->MakeRelativeToParentA();
    }
    pGroup->RecalcGlue();
    return pGroup;
}

// Unlike the group, the held object stays held: only its copy goes to the page, so it can be
// placed again.
CPaint* CVelmoraView::CloneHeldSingle(const CTransform& placement)
{
    std::unique_ptr<CPaint> pCopy = CopyOf(*m_pHeldObject);
    if (pCopy == nullptr)
        return nullptr;
    CPaint* pObject = pCopy.get();
    m_pPageGroup->AddChild(std::move(pCopy));
    pObject->SetParent(m_pPageGroup);
    pObject->SetViewContext(m_pContext.get());
    pObject->AllocateID();
    pObject->SetLayer(ActiveLayer(*this));
    pObject->SetParentTransform(placement);
    const std::vector<CPaint*> inserted{pObject};
    pObject->Recalculate(m_pContext.get(), &inserted);
    return pObject;
}

// A held group wins over a held single object. Null means that nothing was put on the page, though
// the selection may already be cleared by then.
CPaint* CVelmoraView::CloneHeldObject()
{
    if (m_pPageGroup == nullptr || !m_pContext || (m_pHeldGroup == nullptr && m_pHeldObject == nullptr))
        return nullptr;
    DeselectAll(-1);
    const CTransform placement = m_pPageGroup->GetLocalToPageTransform();
    // Nothing returns between here and EndUndoGroup, so the two stay paired even when the copy
    // fails.
    m_pContext->BeginUndoGroup();
    CPaint* pResult = m_pHeldGroup != nullptr ? CloneHeldGroup(placement) : CloneHeldSingle(placement);
    if (pResult != nullptr) {
        pResult->ResetHandles();
        pResult->UpdateTextLayout();
        pResult->UpdateParentLink();
    }
    m_pContext->EndUndoGroup();
    return pResult;
}

// Returns 1 when a copy was placed and 0 when there was none to place. In the second case nothing
// is recorded or connected.
int CVelmoraView::PlaceHeldObjectAt(CDPoint point)
{
    // The press's object, unless it has left the page since.
    CPaint* pPartner = m_pFirstUnlocked;
    if (pPartner != nullptr && (m_pPageGroup == nullptr || m_pPageGroup->IndexOfMember(pPartner) < 0))
        pPartner = nullptr;
    CPaint* pObject = CloneHeldObject();
    if (pObject == nullptr)
        return 0;
    // Centring and the update flags share one recalculation bracket, and the undo and glue records
    // follow once it has closed.
    m_pContext->BeginRecalc();
    CenterPlacedObject(pObject, point);
    pObject->AddFlags(kUpdRelativeB | kUpdEndPointsDone);
    m_pContext->EndRecalc();
    RecordPlacedObject(pObject);
    RecordEndGlue(*this, pObject);
    const int nConnect = m_pContext->GetConnectMode();
    if (pPartner != nullptr && nConnect != CViewContext::kConnectNone)
        ConnectShapes({pPartner, pObject}, nConnect == CViewContext::kConnectDirect);
    FinishPlacement();
    return 1;
}

// Takes ownership at once: when the page or the context is absent, the object is destroyed on
// return and the caller gets null.
CPaint* CVelmoraView::AddNewObject(std::unique_ptr<CPaint> pOwned, BOOL bRecordUndo)
{
    if (pOwned == nullptr || m_pPageGroup == nullptr || !m_pContext)
        return nullptr;
    const int nConnect = m_pContext->GetConnectMode();
    // The partner is asked for while the old selection still stands; the next call clears it and
    // the new object then takes its place.
    CPaint* pPartner = GetConnectionPartner(FALSE);
    DeselectAll(-1);
    CPaint* pObject = pOwned.get();
    m_pPageGroup->AddChild(std::move(pOwned));
    // With FALSE no record of the added object is made here.
    if (bRecordUndo)
        RecordObjectAdded(*this, pObject);
    SelectShape(pObject, TRUE);
    std::vector<CPaint*> list{pObject};
    AttachShapesToBranch(list);
    if (pPartner != nullptr)
        ConnectShapes({pPartner, pObject}, nConnect == CViewContext::kConnectDirect);
    FinishPlacement();
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->RefreshAllViews();
    return pObject;
}
