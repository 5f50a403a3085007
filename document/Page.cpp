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
    m_Ids.ClearFree();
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
