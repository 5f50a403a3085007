// The font face record, the font entry and the font table by id, and the
// default face.
#include "engine/render/FontTable.h"

#include <cstring>
#include <memory>

// --- CFontFace ---------------------------------------------------------------

void CFontFace::Set(LPCSTR pszName, BYTE nCharSet, BYTE nPitchAndFamily)
{
    // The field is wiped before the name is read, so pszName must not point into this same
    // object's name.
    std::memset(m_szFaceName, 0, sizeof m_szFaceName);
    // strnlen looks at no more than 32 bytes, so a source field without a terminator can be passed
    // too.
    if (pszName != nullptr)
        std::memcpy(m_szFaceName, pszName, strnlen(pszName, sizeof m_szFaceName));
    m_nCharSet = nCharSet;
    m_nPitchAndFamily = nPitchAndFamily;
}

void CFontFace::Copy(const CFontFace& other)
{
    // memcpy must not be given overlapping memory, which copying a face to itself would do.
    if (&other == this)
        return;
    // The other name need not be terminated, so copy the field, not a string.
    std::memcpy(m_szFaceName, other.m_szFaceName, sizeof m_szFaceName);
    m_nCharSet = other.m_nCharSet;
    m_nPitchAndFamily = other.m_nPitchAndFamily;
}

bool CFontFace::IsEqual(const CFontFace& other) const
{
    // The comparison ends at the first zero or after 32 bytes, so it also works for names that
    // fill the field.
    return m_nCharSet == other.m_nCharSet
        && std::strncmp(m_szFaceName, other.m_szFaceName, sizeof m_szFaceName) == 0;
}

void CFontFace::Clear()
{
    Set(nullptr, 0, 0);
}

CString CFontFace::GetName() const
{
    // No zero byte means that the name fills the field, and its length is then the full 32.
    const void* pEnd = std::memchr(m_szFaceName, 0, sizeof m_szFaceName);
    const int nLength = pEnd != nullptr ? static_cast<int>(static_cast<const char*>(pEnd) - m_szFaceName)
                                        : kNameSize;
    return CString(m_szFaceName, nLength);
}

// --- CFontEntry --------------------------------------------------------------

CFontEntry::CFontEntry(WORD nID, const CFontFace& face)
    : m_nID(nID)
{
    m_face.Copy(face);
}

// --- CFontTable --------------------------------------------------------------

CFontTable::~CFontTable()
{
    Clear();
}

// Pointers obtained from the Find methods, GetAt or AppendEntry dangle after this.
void CFontTable::Clear()
{
    for (CFontEntry* pEntry : m_entries)
        delete pEntry;
    m_entries.RemoveAll();
    m_nCounter = 0;
}

CFontEntry* CFontTable::FindByID(WORD nID) const
{
    for (CFontEntry* pEntry : m_entries) {
        // Relies on ascending ids: with 1, 5, 3 in the table, a search for 3 stops at 5 and
        // answers null.
        if (pEntry->GetID() > nID)
            return nullptr;
        if (pEntry->GetID() == nID)
            return pEntry;
    }
    return nullptr;
}

CFontEntry* CFontTable::FindByFace(const CFontFace& face) const
{
    for (CFontEntry* pEntry : m_entries) {
        if (pEntry->GetFace().IsEqual(face))
            return pEntry;
    }
    return nullptr;
}

WORD CFontTable::GetOrAddID(WORD nID, const CFontFace& face)
{
    // An id is kept only if it already means this face here. With 1 = Arial and 2 = Courier and
    // the counter at 2, asking for 2 with Arial gives 1, and asking for 2 with an unlisted face
    // adds entry 3.
    if (const CFontEntry* pEntry = FindByID(nID); pEntry != nullptr && pEntry->GetFace().IsEqual(face))
        return nID;
    if (const CFontEntry* pEntry = FindByFace(face))
        return pEntry->GetID();
    // AppendEntry leaves the counter alone, so it is advanced here first.
    m_nCounter = static_cast<WORD>(m_nCounter + 1);
    AppendEntry(m_nCounter, face);
    return m_nCounter;
}

int CFontTable::InsertEntry(WORD nID, const CFontFace& face)
{
    const int nSize = m_entries.GetSize();
    int nIndex = 0;
    for (; nIndex < nSize; ++nIndex) {
        const WORD nEntryID = m_entries.GetAt(nIndex)->GetID();
        if (nEntryID == nID)
            return 0;
        if (nEntryID > nID)
            break;
    }
    // The entry is made before the list is touched, so a failed allocation leaves the table as it
    // was.
    auto pEntry = std::make_unique<CFontEntry>(nID, face);
    if (nIndex < nSize) {
        // An insertion in the middle keeps the counter: with ids 1 and 4 and the counter at 4,
        // adding 2 leaves it at 4, while adding 9 at the end sets it to 9.
        m_entries.InsertAt(nIndex, pEntry.release());
    } else {
        m_entries.Add(pEntry.release());
        m_nCounter = nID;
    }
    return 1;
}

CFontEntry* CFontTable::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_entries.GetSize())
        return nullptr;
    return m_entries.GetAt(nIndex);
}

CFontEntry* CFontTable::AppendEntry(WORD nID, const CFontFace& face)
{
    auto pEntry = std::make_unique<CFontEntry>(nID, face);
    // Taken before release() empties the smart pointer. The table owns the entry, so the caller
    // must not delete the result.
    CFontEntry* pResult = pEntry.get();
    m_entries.Add(pEntry.release());
    return pResult;
}

// --- Default face ------------------------------------------------------------

const CFontFace& GetDefaultFontFace()
{
    // Built once, on the first call; callers may keep the reference, as the object lives until the
    // program ends.
    static const CFontFace s_face = [] {
        CFontFace face;
        face.Set("Arial", 0, 0);
        return face;
    }();
    return s_face;
}
