// The selection list: its entries and the index of the objects they hold.
#include "view/SelectionList.h"

#include <algorithm>
#include <utility>

#include "engine/shapes/Paint.h"

// Keeps the selection's entries in order, with a map from each top object to its entry count and
// earliest stamp so that most lookups avoid a walk. m_items and m_stamps run in parallel, and
// stamps rise strictly from front to back. Find turns a stamp into an index by binary search and
// walks the entries when the map cannot settle the answer. The map is keyed by m_pShape, so code
// that changes that pointer in an entry must call Reindex afterwards.
void CSelectionList::push_back(std::unique_ptr<CSelItem> pItem)
{
    const int64_t nStamp = m_stamps.empty() ? 0 : m_stamps.back() + 1;
    // Room is made in both vectors before the map changes, so a failed allocation here leaves all
    // three in step.
    m_items.reserve(m_items.size() + 1);
    m_stamps.reserve(m_stamps.size() + 1);
    Listed(*pItem, nStamp, m_items.empty());
    m_items.push_back(std::move(pItem));
    m_stamps.push_back(nStamp);
}

void CSelectionList::clear()
{
    m_items.clear();
    m_stamps.clear();
    m_listed.clear();
}

void CSelectionList::Erase(size_t n)
{
    if (n >= m_items.size())
        return;
    // Done first, while the entry and its stamp still exist.
    Unlisted(*m_items[n], m_stamps[n]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(n));
    m_stamps.erase(m_stamps.begin() + static_cast<std::ptrdiff_t>(n));
}

size_t CSelectionList::EraseIf(const std::function<bool(const CSelItem&)>& pred)
{
    // Kept entries slide down over erased ones. Stamps 0, 1, 2, 3 with the second entry erased
    // become 0, 2, 3; gaps do no harm, as only the order counts.
    size_t nKept = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (pred(*m_items[i])) {
            Unlisted(*m_items[i], m_stamps[i]);
            continue;
        }
        if (nKept != i) {
            m_items[nKept] = std::move(m_items[i]);
            m_stamps[nKept] = m_stamps[i];
        }
        ++nKept;
    }
    const size_t nErased = m_items.size() - nKept;
    m_items.resize(nKept);
    m_stamps.resize(nKept);
    return nErased;
}

void CSelectionList::MoveToFront(size_t n)
{
    if (n == 0 || n >= m_items.size())
        return;
    // One below the front stamp keeps the order rising: moving the last of 0, 1, 2 gives -1, 0, 1.
    const int64_t nStamp = m_stamps.front() - 1;
    Unlisted(*m_items[n], m_stamps[n]);
    std::rotate(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(n),
                m_items.begin() + static_cast<std::ptrdiff_t>(n) + 1);
    m_stamps.erase(m_stamps.begin() + static_cast<std::ptrdiff_t>(n));
    m_stamps.insert(m_stamps.begin(), nStamp);
    // Now the object's earliest entry, so its stamp is known again even if Unlisted had given it
    // up.
    Listed(*m_items.front(), nStamp, true);
}

void CSelectionList::Reindex()
{
    m_listed.clear();
    for (size_t i = 0; i < m_items.size(); ++i)
        Listed(*m_items[i], m_stamps[i], false);
}

int CSelectionList::Find(const CPaint* pObject) const
{
    if (pObject == nullptr)
        return -1;
    // Below a listed ancestor, the object may be the active sub-object of an entry ahead of its
    // own, so only a walk finds the first match.
    if (!IsAncestorListed(pObject)) {
        const auto it = m_listed.find(pObject);
        if (it == m_listed.end())
            return -1;
        if (it->second.bStampKnown) {
            // The stamps are sorted and a known one is present, so the lower bound is its exact
            // index.
            const auto pos = std::lower_bound(m_stamps.begin(), m_stamps.end(), it->second.nStamp);
            return static_cast<int>(pos - m_stamps.begin());
        }
    }
    return FindByWalk(pObject);
}

void CSelectionList::Listed(const CSelItem& item, int64_t nStamp, bool bFirst)
{
    CListed& listed = m_listed[item.m_pShape];
    // Entries are listed in order, or put before every other one.
    if (listed.nEntries == 0 || bFirst) {
        listed.nStamp = nStamp;
        listed.bStampKnown = true;
    }
    ++listed.nEntries;
}

void CSelectionList::Unlisted(const CSelItem& item, int64_t nStamp)
{
    const auto it = m_listed.find(item.m_pShape);
    if (it == m_listed.end())
        return;
    if (--it->second.nEntries <= 0) {
        m_listed.erase(it);
        return;
    }
    // The object's earliest entry went while others remain. The next stamp is not looked up, so
    // Find walks for this object until it is known again.
    if (it->second.nStamp == nStamp)
        it->second.bStampKnown = false;
}

bool CSelectionList::IsAncestorListed(const CPaint* pObject) const
{
    // Starts at the parent, so the object's own entry does not count.
    for (const CPaint* p = pObject->GetParent(); p != nullptr; p = p->GetParent())
        if (m_listed.count(p) > 0)
            return true;
    return false;
}

int CSelectionList::FindByWalk(const CPaint* pObject) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_pShape == pObject || m_items[i]->m_pSubShape == pObject)
            return static_cast<int>(i);
    return -1;
}
