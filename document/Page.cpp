// CPage: the root group and the page's identity.
#include "document/Page.h"

CPage::CPage() = default;

CPage::~CPage()
{
    m_pRoot.reset();
    m_FreeIDs.clear();
}

void CPage::SetRootGroup(std::unique_ptr<CGroup> pRoot)
{
    m_pRoot = std::move(pRoot);
}
