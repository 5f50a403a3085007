// CPage: the root group, the page's identity, its recalculation through its
// dependency registry, the update at the end of an operation and the copy.
#include "document/Page.h"

#include <algorithm>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"

CPage::CPage()
    : m_pRegistry(std::make_unique<CDependencyRegistry>())
{
}

CPage::~CPage()
{
    // The shapes go first: while they are destroyed they may still reach
    // the registry through their page.
    m_pRoot.reset();
    m_Ids.ClearFree();
    m_pRegistry.reset();
}

void CPage::SetRootGroup(std::unique_ptr<CGroup> pRoot)
{
    if (m_pRoot != nullptr)
        m_IdIndex.Detach(m_pRoot.get());
    m_pRoot = std::move(pRoot);
    if (m_pRoot != nullptr)
        m_IdIndex.Attach(m_pRoot.get());
}

CPaint* CPage::FindByID(int nID) const
{
    return m_IdIndex.Find(m_pRoot.get(), nID);
}

CDependencySink* CPage::GetDependencySink() const
{
    return m_pRegistry.get();
}

int CPage::QueueRecalc(CCell* pCell, CCellOwner* pShape)
{
    return m_pRegistry ? m_pRegistry->QueueRecalc(pCell, pShape) : 0;
}

void CPage::BeginRecalc()
{
    // Only the outermost bracket starts afresh: one opened inside another
    // (a paint or a timer in the middle of a batch of moves) must not drop
    // the work and the flags the outer one has gathered.
    if (m_RecalcDepth++ > 0)
        return;
    m_NeedsUpdate = 0;
    m_Changed = 0;
    if (m_pRegistry)
        m_pRegistry->ClearQueues();
}

void CPage::EndRecalc()
{
    // Every bracket runs what is queued, its own work and any the outer
    // ones queued so far, so that its caller reads values up to date.
    if (m_RecalcDepth > 0)
        m_RecalcDepth--;
    if (m_pRegistry) {
        // The lines whose glue the run finds again share one index of the
        // shapes' glue points instead of each walking the whole page.
        CGlueSearchScope glueIndex;
        m_pRegistry->RunQueue();
    }
    UpdateChanged();
}

void CPage::QueueShapeUpdate(CCellOwner* pShape)
{
    if (m_pRegistry)
        m_pRegistry->QueueShapeUpdate(pShape);
}

void CPage::UpdateChanged()
{
    if (m_UpdateLock != 0)
        return;
    if (m_NeedsUpdate != 0) {
        if (m_pRoot != nullptr) {
            // The root gathers its members' boxes (each member keeps its
            // own up to date as it changes).
            CDPoint ptMin;
            CDPoint ptMax;
            BOOL bFirst = TRUE;
            m_pRoot->GetBoundsRect(ptMin, ptMax, bFirst);
        }
        UpdateExtentScale();
        if (CDocumentBase* pDocument = GetDocument())
            pDocument->UpdateAllScrollBars();
        m_NeedsUpdate = 0;
    }
    if (m_Changed != 0) {
        if (CDocumentBase* pDocument = GetDocument())
            pDocument->RevalidateSelections();
        m_Changed = 0;
    }
}

CDrawing* CPage::GetDrawing() const
{
    const CViewContext* pContext = m_pRoot != nullptr ? m_pRoot->GetViewContext() : nullptr;
    return pContext != nullptr ? CDrawing::FromBase(pContext->GetDrawing()) : nullptr;
}

CDocumentBase* CPage::GetDocument() const
{
    const CDrawing* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->GetDocument() : nullptr;
}

BOOL CPage::CopyFrom(const CPage& other)
{
    std::unique_ptr<CGroup> pCopy;
    if (other.m_pRoot != nullptr) {
        std::unique_ptr<CPaint> pClone = other.m_pRoot->Clone();
        auto* pGroup = dynamic_cast<CGroup*>(pClone.get());
        if (pGroup == nullptr)
            return FALSE;
        pClone.release();
        pCopy.reset(pGroup);
    }
    // Copied before the root goes: the other page may be this one.
    const std::vector<int32_t> free = other.GetFreeShapeIDs();
    const int32_t nCounter = other.GetIdCounter();
    m_Name = other.m_Name;
    SetRootGroup(std::move(pCopy));
    m_Ids.SetCounter(nCounter);
    m_Ids.ClearFree();
    for (int32_t nID : free)
        m_Ids.AppendFree(nID);
    return TRUE;
}

CPageUpdateLock::CPageUpdateLock(CPage& page)
    : m_Page(page)
{
    m_Page.SetUpdateLock(m_Page.GetUpdateLock() + 1);
}

CPageUpdateLock::~CPageUpdateLock()
{
    m_Page.SetUpdateLock(m_Page.GetUpdateLock() - 1);
}
