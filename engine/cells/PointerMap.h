// CPointerMap: a hash map from addresses to addresses with open addressing,
// for indexes that are hit on every cell of a recalculation (the dependency
// registry's entries and its sets of cells and shapes): no allocation per
// element, and clearing keeps the table unless it has grown far beyond use.
#pragma once

#include <cstddef>
#include <vector>

class CPointerMap {
public:
    // The value stored for the key, or null. Keys and values are never null.
    void* Find(const void* pKey) const;
    bool Contains(const void* pKey) const { return Find(pKey) != nullptr; }
    // Stores the pair unless the key is there; true when it was stored.
    bool Insert(const void* pKey, void* pValue);
    // For use as a set: the key maps to itself.
    bool Insert(const void* pKey) { return Insert(pKey, const_cast<void*>(pKey)); }
    // Removes the key; true when it was there.
    bool Erase(const void* pKey);
    void Clear();
    size_t Size() const { return m_nSize; }

private:
    struct Slot {
        const void* pKey = nullptr;
        void* pValue = nullptr;
    };

    size_t Home(const void* pKey) const;
    void Grow();
    void Rehash(size_t nCapacity);

    std::vector<Slot> m_Slots;  // a power of two in size, or empty
    size_t m_nSize = 0;
};
