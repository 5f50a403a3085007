// The element dictionary's hash table.
#include "xml/XmlTagDictionary.h"

// Maps element names to handler records through a table whose bucket count is fixed here; a count
// of 0 becomes 1, so the modulo in Find and Register never divides by zero. Register appends
// entries to their bucket's chain and Lookup goes through Find, remembering the last hit. Entries
// are never removed singly, so the remembered pointer and the records handed out stay valid as
// long as the dictionary.
CTagDictionary::CTagDictionary(std::uint16_t nBuckets)
    : m_buckets(nBuckets ? nBuckets : 1)
{
}

CTagDictionary::~CTagDictionary()
{
    // Chains are destroyed iteratively, so a long chain cannot exhaust the stack.
    for (auto& pHead : m_buckets) {
        // The move empties the old head's pNext before that head is deleted, so each deletion
        // frees one entry.
        while (pHead)
            pHead = std::move(pHead->pNext);
    }
}

std::uint16_t CTagDictionary::Hash(std::string_view key)
{
    std::uint16_t h = 0;
    for (const char c : key) {
        // Rotates left by one bit, so the order of letters counts: "AB" goes 0x41, 0x82, then 0x82
        // ^ 0x42 = 0xC0, bucket 192 of 512.
        h = static_cast<std::uint16_t>((h << 1) | (h >> 15));
        h = static_cast<std::uint16_t>(h ^ static_cast<std::uint16_t>(static_cast<signed char>(c)));
    }
    return h;
}

std::uint32_t CTagDictionary::Hash2(std::string_view key)
{
    std::uint32_t h = 0;
    for (const char c : key)
        h = ((h >> 11) | (h << 3)) ^ static_cast<std::uint32_t>(static_cast<signed char>(c));
    return h;
}

const CTagDictionary::Entry* CTagDictionary::Find(std::string_view key) const
{
    const std::uint32_t nCheck = Hash2(key);
    for (const Entry* p = m_buckets[Hash(key) % m_buckets.size()].get(); p; p = p->pNext.get()) {
        if (p->nCheck == nCheck && p->key == key)
            return p;
    }
    return nullptr;
}

bool CTagDictionary::Register(XmlTag tag, XmlStartHandler pStart, XmlEndHandler pEnd, UINT nMisplacedId)
{
    const std::string_view key = XmlTagName(tag);
    // XmlTagName gives "" for None and for ids out of range, so those are refused too.
    if (key.empty() || Find(key))
        return false;
    auto pEntry = std::make_unique<Entry>();
    pEntry->key = key;
    pEntry->nCheck = Hash2(key);
    pEntry->record = CTagRecord{tag, pStart, pEnd, nMisplacedId};
    std::unique_ptr<Entry>* ppLink = &m_buckets[Hash(key) % m_buckets.size()];
    while (*ppLink)
        ppLink = &(*ppLink)->pNext;
    *ppLink = std::move(pEntry);
    ++m_nCount;
    return true;
}

const CTagRecord* CTagDictionary::Lookup(std::string_view name)
{
    if (m_pLast && m_pLast->key == name)
        return &m_pLast->record;
    const Entry* p = Find(name);
    // A miss leaves the remembered entry in place.
    if (p)
        m_pLast = p;
    return p ? &p->record : nullptr;
}
