// CIdMap: the sorted id translation map (see IdMap.h).
#include "engine/cells/IdMap.h"

#include "platform/base/Verify.h"

// Both SetAt and Lookup go through Find, whose linear scan yields the key's position on a hit and
// its insertion point on a miss.
bool CIdMap::Find(int32_t key, int& nIndex) const
{
    const int nSize = GetSize();
    // A key above the last one needs no scan, so ids added in ascending order are appended
    // directly.
    if (nSize == 0 || key > m_entries[nSize - 1].key) {
        nIndex = nSize;
        return false;
    }
    int i = 0;
    while (i < nSize && m_entries[i].key <= key) {
        if (m_entries[i].key == key) {
            nIndex = i;
            return true;
        }
        ++i;
    }
    // With keys 2, 5, 9, looking for 7 stops at index 2, so an insert lands before 9.
    nIndex = i;
    return false;
}

void CIdMap::SetAt(int32_t key, int32_t value)
{
    int nIndex = 0;
    if (Find(key, nIndex)) {
        m_entries[nIndex].value = value;
        return;
    }
    m_entries.insert(m_entries.begin() + nIndex, IdMapEntry{key, value});
}

BOOL CIdMap::Lookup(int32_t key, int32_t* pValue) const
{
    int nIndex = 0;
    if (!Find(key, nIndex))
        return FALSE;
    if (pValue)
        *pValue = m_entries[nIndex].value;
    return TRUE;
}

IdMapEntry CIdMap::GetEntry(int n) const
{
    VERIFY(n >= 0 && n < GetSize());
    // An index out of range gives the pair 0, 0, which a caller cannot tell from a stored one.
    if (n < 0 || n >= GetSize())
        return IdMapEntry();
    return m_entries[n];
}
