// The page's shape ids (the counter, the reuse threshold and the free list)
// and the recalculation calls that go to its dependency registry.
#include "engine/cells/PageBase.h"

#include <algorithm>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/PaintBase.h"

CPageBase::CPageBase() = default;

CPageBase::~CPageBase() = default;

CDependencySink* CPageBase::GetDependencySink() const
{
    return m_pRegistry.get();
}

int CPageBase::QueueRecalc(CCell* pCell, CPaintBase* pShape)
{
    return m_pRegistry ? m_pRegistry->QueueRecalc(pCell, pShape) : 0;
}

void CPageBase::BeginRecalc()
{
    m_NeedsUpdate = 0;
    m_Changed = 0;
    if (m_pRegistry)
        m_pRegistry->ClearQueues();
}

void CPageBase::EndRecalc()
{
    if (m_pRegistry)
        m_pRegistry->RunQueue();
}

void CPageBase::QueueShapeUpdate(CPaintBase* pShape)
{
    if (m_pRegistry)
        m_pRegistry->QueueShapeUpdate(pShape);
}

CPaintBase* CPageBase::FindByID(int nID) const
{
    CPaintBase* pRoot = GetRootGroup();
    return pRoot != nullptr ? pRoot->FindByID(nID) : nullptr;
}

int32_t CPageBase::NewShapeID()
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

int CPageBase::AppendFreeShapeID(int32_t nID)
{
    m_FreeIDs.push_back(nID);
    return static_cast<int>(m_FreeIDs.size()) - 1;
}

void CPageBase::ReclaimShapeID(int32_t nID)
{
    auto it = std::find(m_FreeIDs.begin(), m_FreeIDs.end(), nID);
    if (it != m_FreeIDs.end())
        m_FreeIDs.erase(it);
}

CString CPageBase::GetName() const
{
    return CString();
}

int32_t CPageBase::GetPageNumber() const
{
    return 0;
}
