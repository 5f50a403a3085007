// CPage: the root group, the page's identity, the shape ids it hands out and
// its recalculation through its dependency registry.
#include "document/Page.h"

#include <algorithm>

#include "engine/cells/DependencyRegistry.h"

CPage::CPage()
    : m_pRegistry(std::make_unique<CDependencyRegistry>())
{
}

CPage::~CPage()
{
    // The shapes go first: while they are destroyed they may still reach
    // the registry through their page.
    m_pRoot.reset();
    m_FreeIDs.clear();
    m_pRegistry.reset();
}

void CPage::SetRootGroup(std::unique_ptr<CGroup> pRoot)
{
    m_pRoot = std::move(pRoot);
}

CPaint* CPage::FindByID(int nID) const
{
    return m_pRoot != nullptr ? m_pRoot->FindByID(nID) : nullptr;
}

int32_t CPage::NewShapeID()
{
    // Only the last free id is looked at: one at or below the threshold makes
    // the page count up even when larger free ids lie earlier in the list.
    if (!m_FreeIDs.empty() && m_FreeIDs.back() > m_ReuseThreshold) {
        const int32_t nID = m_FreeIDs.back();
        m_FreeIDs.pop_back();
        return nID;
    }
    return ++m_LastShapeID;
}

int CPage::AppendFreeShapeID(int32_t nID)
{
    m_FreeIDs.push_back(nID);
    return static_cast<int>(m_FreeIDs.size()) - 1;
}

void CPage::ReclaimShapeID(int32_t nID)
{
    auto it = std::find(m_FreeIDs.begin(), m_FreeIDs.end(), nID);
    if (it != m_FreeIDs.end())
        m_FreeIDs.erase(it);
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
    m_NeedsUpdate = 0;
    m_Changed = 0;
    if (m_pRegistry)
        m_pRegistry->ClearQueues();
}

void CPage::EndRecalc()
{
    if (m_pRegistry)
        m_pRegistry->RunQueue();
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
    // The root's bounds, the fit factor and the document's scroll bars are
    // refreshed here, then the views' selections (see the header).
    m_NeedsUpdate = 0;
    m_Changed = 0;
}
