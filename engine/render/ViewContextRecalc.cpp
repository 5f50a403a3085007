// CViewContext: the recalculation forwarders to the page, in one-page and
// in all-pages mode, the page's flags as the view reads them, and the
// forwarders to the page's dependency registry.
#include "engine/render/ViewContext.h"

#include "engine/cells/DependencyRegistry.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"

// Passes the view's recalculation calls on to pages, and its dependency calls on to a registry.
// QueueRecalc, BeginRecalc, EndRecalc, SetShapesChanged and QueueShapeUpdate reach the pages
// RecalcPages picks: the current page alone when m_nAllPagesMode is 0, otherwise the drawing's
// pages with a nonzero pending value. The page flags and the registry calls go through m_pPage in
// both modes. A missing page or registry turns a call into a no-op or gives 0 or null, except that
// CanQueueRecalc then answers 1.
std::vector<CPageBase*> CViewContext::RecalcPages() const
{
    std::vector<CPageBase*> pages;
    if (m_nAllPagesMode == 0) {
        if (m_pPage != nullptr)
            pages.push_back(m_pPage);
        return pages;
    }
    // In all-pages mode m_pPage plays no part; without a drawing the list stays empty and the
    // callers' loops do nothing.
    if (m_pDrawing == nullptr)
        return pages;
    const int nCount = m_pDrawing->GetPageCount();
    for (int i = 0; i < nCount; i++) {
        CPageBase* pPage = m_pDrawing->GetPageAt(i);
        // Pending values 1, 0 and 2 on three pages select the first and the third. The list is
        // built afresh on each call, so BeginRecalc and EndRecalc reach the same pages only while
        // these values keep selecting the same ones.
        if (pPage != nullptr && pPage->GetAllPagesPending() != 0)
            pages.push_back(pPage);
    }
    return pages;
}

int CViewContext::QueueRecalc(CCell* pCell, CCellOwner* pShape)
{
    if (m_nAllPagesMode != 0) {
        for (CPageBase* pPage : RecalcPages())
            pPage->QueueRecalc(pCell, pShape);
        // The pages' own answers are dropped here: the result is 1 even when no page was pending.
        // Only one-page mode returns what the page said.
        return 1;
    }
    return m_pPage != nullptr ? m_pPage->QueueRecalc(pCell, pShape) : 0;
}

void CViewContext::BeginRecalc()
{
    for (CPageBase* pPage : RecalcPages())
        pPage->BeginRecalc();
}

void CViewContext::EndRecalc()
{
    // Runs before the first page's EndRecalc, and also when there is no page to end.
    MakeCurrent();
    for (CPageBase* pPage : RecalcPages())
        pPage->EndRecalc();
}

void CViewContext::SetShapesChanged(int nChanged)
{
    for (CPageBase* pPage : RecalcPages())
        pPage->SetNeedsUpdate(nChanged);
}

void CViewContext::QueueShapeUpdate(CCellOwner* pShape)
{
    for (CPageBase* pPage : RecalcPages())
        pPage->QueueShapeUpdate(pShape);
}

// Reads the current page only, whereas SetShapesChanged may have written to several other pages in
// all-pages mode.
int CViewContext::GetPageNeedsUpdate() const
{
    return m_pPage != nullptr ? m_pPage->GetNeedsUpdate() : 0;
}

void CViewContext::SetPageChangeFlag(int nFlag)
{
    if (m_pPage != nullptr)
        m_pPage->SetChangeFlag(nFlag);
}

int CViewContext::GetPageChangeFlag() const
{
    return m_pPage != nullptr ? m_pPage->GetChangeFlag() : 0;
}

CDependencySink* CViewContext::GetDependencySink() const
{
    return m_pPage != nullptr ? m_pPage->GetDependencySink() : nullptr;
}

// Looked up again for each call, so the forwarders follow m_pPage when it changes and hold no
// registry pointer between calls.
CDependencyRegistry* CViewContext::GetRegistry() const
{
    return m_pPage != nullptr ? m_pPage->GetDependencyRegistry() : nullptr;
}

int CViewContext::CanQueueRecalc(const CCell* pCell) const
{
    const CDependencyRegistry* pRegistry = GetRegistry();
    // Without a registry no recalculation can be recorded as in progress, so nothing stands
    // against queueing.
    if (pRegistry == nullptr)
        return 1;
    return pRegistry->IsRecalcInProgress(pCell) ? 0 : 1;
}

void CViewContext::EndCellRecalc(const CCell* pCell)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->EndCellRecalc(pCell);
}

void CViewContext::RemoveNameReference(CCell* pDependent)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->RemoveNameReferences(pDependent);
}

void CViewContext::RemoveCellDependency(CCell* pTarget, int bFreeze)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->RemoveCellEntry(pTarget, bFreeze);
}

void CViewContext::AddReference(CCellOwner* pReferencing, CCellOwner* pTarget)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->AddReference(pReferencing, pTarget);
}

// A result of 0 may come from the registry or mean that there is none; the caller cannot tell the
// two apart.
int CViewContext::RemoveTarget(CCellOwner* pTarget)
{
    CDependencyRegistry* pRegistry = GetRegistry();
    return pRegistry != nullptr ? pRegistry->RemoveTarget(pTarget) : 0;
}

void CViewContext::RemoveReference(CCellOwner* pReferencing, CCellOwner* pTarget, int nFlags)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->RemoveReference(pReferencing, pTarget, nFlags);
}

void CViewContext::RemoveCellReferences(CCellOwner* pTarget, int nPoint)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->RemoveCellReferences(pTarget, nPoint);
}

void CViewContext::MarkDependentsForRecalc(CCellOwner* pTarget)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->MarkDependentsForRecalc(pTarget);
}

int CViewContext::NotifyReferences(CCellOwner* pTarget, int nArgument)
{
    CDependencyRegistry* pRegistry = GetRegistry();
    return pRegistry != nullptr ? pRegistry->NotifyReferences(pTarget, nArgument) : 0;
}

// Without a registry neither list is touched, so whatever the caller had in them stays.
void CViewContext::FindConnectorEnds(CCellOwner* pA, std::vector<CCellOwner*>& listA, CCellOwner* pB,
                                     std::vector<CCellOwner*>& listB)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->FindConnectorEnds(pA, listA, pB, listB);
}

int CViewContext::CheckConnection(CCellOwner* pShape, std::vector<CCellOwner*>& list)
{
    CDependencyRegistry* pRegistry = GetRegistry();
    return pRegistry != nullptr ? pRegistry->CheckConnection(pShape, list) : 0;
}

void CViewContext::CollectConnected(CCellOwner* pShape, std::vector<CCellOwner*>& list)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->CollectConnected(pShape, list);
}

void CViewContext::RemoveConnection(CCellOwner* pA, CCellOwner* pB)
{
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->RemoveConnection(pA, pB);
}

int CViewContext::RemoveConnections(CCellOwner* pC)
{
    CDependencyRegistry* pRegistry = GetRegistry();
    return pRegistry != nullptr ? pRegistry->RemoveConnections(pC) : 0;
}

// Null when there is no registry. WalkBranchesOnce relies on this pointer and takes null as a
// shape without children.
const std::vector<CCellOwner*>* CViewContext::GetConnections(const CCellOwner* pC) const
{
    const CDependencyRegistry* pRegistry = GetRegistry();
    return pRegistry != nullptr ? pRegistry->GetConnections(pC) : nullptr;
}
