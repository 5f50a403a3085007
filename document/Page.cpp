// CPage: the root group, the page's identity and its recalculation.
#include "document/Page.h"

#include "engine/cells/DependencyRegistry.h"

CPage::CPage()
{
    m_pRegistry = std::make_unique<CDependencyRegistry>();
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

void CPage::EndRecalc()
{
    CPageBase::EndRecalc();
    UpdateChanged();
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
