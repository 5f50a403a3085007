// The address map: linear probing with deletion by shifting back, so that
// no tombstones accumulate.
#include "engine/cells/PointerMap.h"

#include <cstdint>

namespace {

constexpr size_t kMinCapacity = 16;

}  // namespace

size_t CPointerMap::Home(const void* pKey) const
{
    // Fibonacci hashing of the address without its alignment bits.
    const uint64_t n = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pKey)) >> 3;
    return static_cast<size_t>((n * 0x9E3779B97F4A7C15ull) >> 20) & (m_Slots.size() - 1);
}

void* CPointerMap::Find(const void* pKey) const
{
    if (m_nSize == 0 || pKey == nullptr)
        return nullptr;
    const size_t nMask = m_Slots.size() - 1;
    for (size_t i = Home(pKey);; i = (i + 1) & nMask) {
        const Slot& slot = m_Slots[i];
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
    // At most half full: probes stay short.
    if ((m_nSize + 1) * 2 > m_Slots.size())
        Grow();
    const size_t nMask = m_Slots.size() - 1;
    for (size_t i = Home(pKey);; i = (i + 1) & nMask) {
        Slot& slot = m_Slots[i];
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
    const size_t nMask = m_Slots.size() - 1;
    size_t i = Home(pKey);
    while (m_Slots[i].pKey != pKey) {
        if (m_Slots[i].pKey == nullptr)
            return false;
        i = (i + 1) & nMask;
    }
    // Shift back the slots of the run that follows, where their home allows.
    for (size_t j = (i + 1) & nMask; m_Slots[j].pKey != nullptr; j = (j + 1) & nMask) {
        const size_t nHome = Home(m_Slots[j].pKey);
        // The slot may move to the hole when its home does not lie in (i, j].
        const bool bMovable = i <= j ? (nHome <= i || nHome > j) : (nHome <= i && nHome > j);
        if (bMovable) {
            m_Slots[i] = m_Slots[j];
            i = j;
        }
    }
    m_Slots[i] = Slot();
    m_nSize--;
    return true;
}

void CPointerMap::Clear()
{
    if (m_nSize == 0)
        return;
    // A table far larger than what it held is given back.
    if (m_Slots.size() > kMinCapacity && m_nSize * 8 < m_Slots.size()) {
        m_Slots.clear();
        m_Slots.shrink_to_fit();
    } else {
        for (Slot& slot : m_Slots)
            slot = Slot();
    }
    m_nSize = 0;
}

void CPointerMap::Grow()
{
    Rehash(m_Slots.empty() ? kMinCapacity : m_Slots.size() * 2);
}

void CPointerMap::Rehash(size_t nCapacity)
{
    // The new table is allocated before the old one is given up: a failed
    // allocation leaves the map as it was.
    std::vector<Slot> old(nCapacity);
    old.swap(m_Slots);
    m_nSize = 0;
    for (const Slot& slot : old)
        if (slot.pKey != nullptr)
            Insert(slot.pKey, slot.pValue);
}
