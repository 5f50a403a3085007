// The address map: linear probing with deletion by shifting back, so that
// no tombstones accumulate.
#include "engine/cells/PointerMap.h"

#include <cstdint>

#include "engine/cells/ZeroedBlock.h"

namespace {

constexpr size_t kMinCapacity = 16;

// At most three quarters full: a probe mostly stays in the cache line of its
// home, and the large tables of a registry stay small enough to be cached.
bool IsTooFull(size_t nCount, size_t nCapacity)
{
    return nCount * 4 > nCapacity * 3;
}

}  // namespace

void* CPointerMap::Find(const void* pKey) const
{
    if (m_nSize == 0 || pKey == nullptr)
        return nullptr;
    const size_t nMask = m_nCapacity - 1;
    for (size_t i = Home(pKey);; i = (i + 1) & nMask) {
        const Slot& slot = m_pSlots[i];
        if (slot.pKey == pKey)
            return slot.pValue;
        if (slot.pKey == nullptr)
            return nullptr;
    }
}

bool CPointerMap::Insert(const void* pKey, void* pValue)
{
    if (pKey == nullptr || pValue == nullptr)
        return false;
    if (IsTooFull(m_nSize + 1, m_nCapacity))
        Grow();
    const size_t nMask = m_nCapacity - 1;
    for (size_t i = Home(pKey);; i = (i + 1) & nMask) {
        Slot& slot = m_pSlots[i];
        if (slot.pKey == pKey)
            return false;
        if (slot.pKey == nullptr) {
            slot.pKey = pKey;
            slot.pValue = pValue;
            m_nSize++;
            return true;
        }
    }
}

bool CPointerMap::Erase(const void* pKey)
{
    if (m_nSize == 0 || pKey == nullptr)
        return false;
    const size_t nMask = m_nCapacity - 1;
    size_t i = Home(pKey);
    while (m_pSlots[i].pKey != pKey) {
        if (m_pSlots[i].pKey == nullptr)
            return false;
        i = (i + 1) & nMask;
    }
    // Shift back the slots of the run that follows, where their home allows.
    for (size_t j = (i + 1) & nMask; m_pSlots[j].pKey != nullptr; j = (j + 1) & nMask) {
        const size_t nHome = Home(m_pSlots[j].pKey);
        // The slot may move to the hole when its home does not lie in (i, j].
        const bool bMovable = i <= j ? (nHome <= i || nHome > j) : (nHome <= i && nHome > j);
        if (bMovable) {
            m_pSlots[i] = m_pSlots[j];
            i = j;
        }
    }
    m_pSlots[i] = Slot();
    m_nSize--;
    return true;
}

CPointerMap::~CPointerMap()
{
    FreeZeroed(m_pSlots, m_nCapacity * sizeof(Slot));
}

void CPointerMap::Clear()
{
    if (m_nSize == 0)
        return;
    // A table far larger than what it held is given back.
    if (m_nCapacity > kMinCapacity && m_nSize * 8 < m_nCapacity) {
        FreeZeroed(m_pSlots, m_nCapacity * sizeof(Slot));
        m_pSlots = nullptr;
        m_nCapacity = 0;
    } else {
        for (size_t i = 0; i < m_nCapacity; i++)
            m_pSlots[i] = Slot();
    }
    m_nSize = 0;
}

void CPointerMap::Reserve(size_t nCount)
{
    size_t nCapacity = m_nCapacity == 0 ? kMinCapacity : m_nCapacity;
    while (IsTooFull(nCount, nCapacity))
        nCapacity *= 2;
    if (nCapacity > m_nCapacity)
        Rehash(nCapacity);
}

void CPointerMap::Grow()
{
    Rehash(m_nCapacity == 0 ? kMinCapacity : m_nCapacity * 2);
}

void CPointerMap::Rehash(size_t nCapacity)
{
    // The new table is allocated before the old one is given up: a failed
    // allocation leaves the map as it was.
    Slot* pNew = static_cast<Slot*>(AllocateZeroed(nCapacity * sizeof(Slot)));
    Slot* pOld = std::exchange(m_pSlots, pNew);
    const size_t nOld = std::exchange(m_nCapacity, nCapacity);
    m_nSize = 0;
    for (size_t i = 0; i < nOld; i++)
        if (pOld[i].pKey != nullptr)
            Insert(pOld[i].pKey, pOld[i].pValue);
    FreeZeroed(pOld, nOld * sizeof(Slot));
}
