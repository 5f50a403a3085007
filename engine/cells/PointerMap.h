// CPointerMap: a hash map from addresses to addresses with open addressing,
// for indexes that are hit on every cell of a recalculation (the dependency
// registry's entries and its sets of cells and shapes): no allocation per
// element, and clearing keeps the table unless it has grown far beyond use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class CPointerMap {
public:
    CPointerMap() = default;
    CPointerMap(const CPointerMap&) = delete;
    CPointerMap& operator=(const CPointerMap&) = delete;
    ~CPointerMap();
    // The value stored for the key, or null. Keys and values are never null.
    void* Find(const void* pKey) const;
    bool Contains(const void* pKey) const { return Find(pKey) != nullptr; }
    // Starts loading the key's home slot, for a lookup soon after: a large
    // table's probes are mostly cache misses.
    void Prefetch(const void* pKey) const
    {
        if (m_nCapacity != 0)
            __builtin_prefetch(m_pSlots + Home(pKey));
    }
    // Stores the pair unless the key is there; true when it was stored.
    bool Insert(const void* pKey, void* pValue);
    // For use as a set: the key maps to itself.
    bool Insert(const void* pKey) { return Insert(pKey, const_cast<void*>(pKey)); }
    // Removes the key; true when it was there.
    bool Erase(const void* pKey);
    void Clear();
    // Makes room for nCount keys at once, so that filling the map does not
    // rehash it on the way; never shrinks it.
    void Reserve(size_t nCount);
    size_t Size() const { return m_nSize; }
    // Calls f(key, value) for every pair, in no particular order; f must
    // not change the map.
    template <typename F>
    void ForEach(F f) const
    {
        for (size_t i = 0; i < m_nCapacity; i++)
            if (m_pSlots[i].pKey != nullptr)
                f(m_pSlots[i].pKey, m_pSlots[i].pValue);
    }

private:
    struct Slot {
        const void* pKey = nullptr;
        void* pValue = nullptr;
    };

    // Fibonacci hashing of the address without its alignment bits; inline,
    // since every lookup starts here.
    size_t Home(const void* pKey) const
    {
        const uint64_t n = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pKey)) >> 3;
        return static_cast<size_t>((n * 0x9E3779B97F4A7C15ull) >> 20) & (m_nCapacity - 1);
    }
    void Grow();
    void Rehash(size_t nCapacity);

    // A power of two in number, zeroed when made (a null key is an empty
    // slot), or none.
    Slot* m_pSlots = nullptr;
    size_t m_nCapacity = 0;
    size_t m_nSize = 0;
};
