// The page's id rule.
#include "engine/render/ShapeIdPool.h"

#include <algorithm>

int32_t CShapeIdPool::NewID()
{
    // Only the last free id is looked at: one at or below the threshold makes
    // the page count up even when larger free ids lie earlier in the list.
    if (!m_Free.empty() && m_Free.back() > m_nReuseThreshold) {
        const int32_t nID = m_Free.back();
        m_Free.pop_back();
        return nID;
    }
    return ++m_nLast;
}

int CShapeIdPool::AppendFree(int32_t nID)
{
    m_Free.push_back(nID);
    return static_cast<int>(m_Free.size()) - 1;
}

void CShapeIdPool::Reclaim(int32_t nID)
{
    auto it = std::find(m_Free.begin(), m_Free.end(), nID);
    if (it != m_Free.end())
        m_Free.erase(it);
}
