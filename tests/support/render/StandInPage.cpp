// The stand-in page's ids, registry and recalculation calls.
#include "tests/support/render/StandInPage.h"

#include <algorithm>

#include "engine/cells/CellOwner.h"
#include "engine/cells/DependencyRegistry.h"

// Passes the page's recalculation calls to a dependency registry, which exists only after
// CreateRegistry. Until then queuing answers 0, while BeginRecalc still resets the update and
// change flags.
CStandInPage::CStandInPage() = default;

// Defined here, where CDependencyRegistry is a complete type, which unique_ptr needs to delete it.
CStandInPage::~CStandInPage() = default;

void CStandInPage::CreateRegistry()
{
    m_pRegistry = std::make_unique<CDependencyRegistry>();
}

CDependencySink* CStandInPage::GetDependencySink() const
{
    return m_pRegistry.get();
}

int CStandInPage::QueueRecalc(CCell* pCell, CCellOwner* pShape)
{
    return m_pRegistry ? m_pRegistry->QueueRecalc(pCell, pShape) : 0;
}

void CStandInPage::BeginRecalc()
{
    m_NeedsUpdate = 0;
    m_Changed = 0;
    if (m_pRegistry)
        m_pRegistry->ClearQueues();
}

void CStandInPage::EndRecalc()
{
    if (m_pRegistry)
        m_pRegistry->RunQueue();
}

void CStandInPage::QueueShapeUpdate(CCellOwner* pShape)
{
    if (m_pRegistry)
        m_pRegistry->QueueShapeUpdate(pShape);
}

CString CStandInPage::GetName() const
{
    return CString();
}
