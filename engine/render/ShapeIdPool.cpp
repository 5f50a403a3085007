// The page's id rule, and the index that lets a reclaimed id leave the free
// list without a search of it.
#include "engine/render/ShapeIdPool.h"

#include <cstddef>

int32_t CShapeIdPool::NewID()
{
    // Only the last free id is looked at: one at or below the threshold makes
    // the page count up even when larger free ids lie earlier in the list.
    if (!WillReuse())
        return ++m_nLast;
    const int32_t nID = m_Free.back();
    if (m_bIndexed) {
        // The last slot is the id's last one; when it is also its first,
        // the id leaves the index. An id freed twice is rare: the index is
        // made again when next needed.
        auto it = m_First.find(nID);
        if (it != m_First.end() && it->second == m_Free.size() - 1)
            m_First.erase(it);
        else
            m_bIndexed = false;
        m_Next.pop_back();
    }
    m_Free.pop_back();
    m_Reclaimed.pop_back();
    TrimReclaimed();
    return nID;
}

int CShapeIdPool::AppendFree(int32_t nID)
{
    if (m_bIndexed) {
        // A second slot of an id already free needs the chain of its slots
        // followed: rare, so the index is made again when next needed.
        if (m_First.emplace(nID, static_cast<uint32_t>(m_Free.size())).second)
            m_Next.push_back(kNone);
        else
            m_bIndexed = false;
    }
    m_Free.push_back(nID);
    m_Reclaimed.push_back(false);
    return static_cast<int>(m_Free.size() - m_nReclaimed) - 1;
}

void CShapeIdPool::Reclaim(int32_t nID)
{
    if (!m_bIndexed)
        BuildIndex();
    auto it = m_First.find(nID);
    if (it == m_First.end())
        return;
    const uint32_t nSlot = it->second;
    if (m_Next[nSlot] == kNone)
        m_First.erase(it);
    else
        it->second = m_Next[nSlot];
    m_Reclaimed[nSlot] = true;
    m_nReclaimed++;
    TrimReclaimed();
}

const std::vector<int32_t>& CShapeIdPool::GetFree() const
{
    if (m_nReclaimed == 0)
        return m_Free;
    size_t nTo = 0;
    for (size_t i = 0; i < m_Free.size(); i++) {
        if (!m_Reclaimed[i])
            m_Free[nTo++] = m_Free[i];
    }
    m_Free.resize(nTo);
    m_Reclaimed.assign(nTo, false);
    m_nReclaimed = 0;
    // The slots moved: the index is made again when next needed.
    m_bIndexed = false;
    m_First.clear();
    m_Next.clear();
    return m_Free;
}

void CShapeIdPool::ClearFree()
{
    m_Free.clear();
    m_Reclaimed.clear();
    m_nReclaimed = 0;
    m_First.clear();
    m_Next.clear();
    m_bIndexed = false;
}

void CShapeIdPool::TrimReclaimed()
{
    while (!m_Reclaimed.empty() && m_Reclaimed.back()) {
        m_Free.pop_back();
        m_Reclaimed.pop_back();
        if (m_bIndexed)
            m_Next.pop_back();
        m_nReclaimed--;
    }
}

void CShapeIdPool::BuildIndex() const
{
    m_First.clear();
    m_First.reserve(m_Free.size() - m_nReclaimed);
    m_Next.assign(m_Free.size(), kNone);
    // From the back, so that each id ends with its first slot and each slot
    // links to the next one of the same id.
    for (size_t i = m_Free.size(); i-- > 0;) {
        if (m_Reclaimed[i])
            continue;
        auto [it, bNew] = m_First.emplace(m_Free[i], static_cast<uint32_t>(i));
        if (!bNew) {
            m_Next[i] = it->second;
            it->second = static_cast<uint32_t>(i);
        }
    }
    m_bIndexed = true;
}
