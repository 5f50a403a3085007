// The process-wide theme list and its settings store.
#include "maps/FormatMapList.h"

CFormatMapList g_FormatMaps;

CFormatMapList::CFormatMapList() = default;
CFormatMapList::~CFormatMapList() = default;

int CFormatMapList::GetCount() const
{
    return static_cast<int>(m_Maps.size());
}

CFormatMap* CFormatMapList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_Maps[static_cast<size_t>(nIndex)].get() : nullptr;
}

CString CFormatMapList::GetName(int nIndex) const
{
    const CFormatMap* pMap = GetAt(nIndex);
    return pMap != nullptr ? pMap->GetName() : CString();
}

int CFormatMapList::IndexOf(const CString& strName) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Maps[static_cast<size_t>(i)]->GetName() == strName)
            return i;
    return -1;
}

CFormatMap* CFormatMapList::Find(const CString& strName) const
{
    return GetAt(IndexOf(strName));
}

void CFormatMapList::Add(const CFormatMap& map, BOOL bAppend)
{
    auto pCopy = std::make_unique<CFormatMap>(map);
    const int nAt = bAppend ? -1 : IndexOf(map.GetName());
    if (nAt < 0)
        m_Maps.push_back(std::move(pCopy));
    else
        m_Maps[static_cast<size_t>(nAt)] = std::move(pCopy);
}

void CFormatMapList::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_Maps.erase(m_Maps.begin() + nIndex);
}

void CFormatMapList::RemoveAll()
{
    m_Maps.clear();
}

CFormatMap* CFormatMapList::GetCurrent() const
{
    return GetAt(m_nCurrent);
}

void CFormatMapList::SetCurrent(int nIndex)
{
    m_nCurrent = nIndex;
}

int CFormatMapList::GetCurrentIndex() const
{
    return m_nCurrent;
}

int CFormatMapList::Next()
{
    if (++m_nCurrent >= GetCount())
        m_nCurrent = 0;
    return GetCount();
}

void CFormatMapList::LoadFromRegistry()
{
    // FIXME: the store is being connected; no themes yet.
}

void CFormatMapList::SaveToRegistry() const
{
}
