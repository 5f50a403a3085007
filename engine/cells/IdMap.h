// CIdMap: a map from 32-bit ids to 32-bit ids, kept as an array sorted by key
// with unique keys. It translates ids brought in from elsewhere (the font ids
// of a template, a library item or pasted data) onto a document's own ids.
// Maps are small, so searching is a linear scan.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/base/WinTypes.h"

struct IdMapEntry {
    int32_t key = 0;
    int32_t value = 0;
};

class CIdMap {
public:
    // Whether the key is present. nIndex receives the key's position, or the
    // position where it would be inserted to keep the order.
    bool Find(int32_t key, int& nIndex) const;
    // Replaces the value of a present key, or inserts the pair in order.
    void SetAt(int32_t key, int32_t value);
    // TRUE and the value (when pValue is given) for a present key; FALSE and
    // *pValue untouched otherwise.
    BOOL Lookup(int32_t key, int32_t* pValue) const;

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // The n-th pair in key order; n must be below GetSize().
    IdMapEntry GetEntry(int n) const;
    void RemoveAll() { m_entries.clear(); }

    // The cells whose formula texts were renumbered through this map: while
    // shapes are pasted a cell may be compiled more than once, and a text
    // whose ids are new already must not be mapped again (a new id may
    // equal another pasted shape's old one). MarkRenumbered answers false
    // when the cell was marked before.
    bool MarkRenumbered(const void* pCell) { return m_renumbered.insert(pCell).second; }
    bool WasRenumbered(const void* pCell) const { return m_renumbered.count(pCell) != 0; }

private:
    std::vector<IdMapEntry> m_entries;
    std::unordered_set<const void*> m_renumbered;  // compared only, never followed
};
