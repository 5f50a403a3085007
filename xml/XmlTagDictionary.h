// CTagDictionary: element names to their handlers, a chained hash table
// whose lookup checks the record found last before hashing (an element's
// children often repeat one name).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "xml/XmlReader.h"

struct CTagRecord {
    XmlTag tag = XmlTag::None;
    XmlStartHandler pStart = nullptr;
    XmlEndHandler pEnd = nullptr;
    // The warning text where the element is misplaced (a string id).
    UINT nMisplacedId = 0;
};

class CTagDictionary {
public:
    explicit CTagDictionary(std::uint16_t nBuckets = 512);
    ~CTagDictionary();
    CTagDictionary(const CTagDictionary&) = delete;
    CTagDictionary& operator=(const CTagDictionary&) = delete;

    // False when the name is registered already (the first record stays).
    bool Register(XmlTag tag, XmlStartHandler pStart, XmlEndHandler pEnd, UINT nMisplacedId = 0);
    // The record of the name, null when none.
    const CTagRecord* Lookup(std::string_view name);
    std::size_t GetCount() const { return m_nCount; }

    // The bucket of a key: a 16-bit rotate-and-xor of its bytes (taken as
    // signed), modulo the bucket count; and the 32-bit check hash kept with
    // each entry to compare keys cheaply.
    static std::uint16_t Hash(std::string_view key);
    static std::uint32_t Hash2(std::string_view key);

private:
    struct Entry {
        std::string_view key;  // the name from the tag table, never freed
        std::uint32_t nCheck;
        CTagRecord record;
        std::unique_ptr<Entry> pNext;
    };

    const Entry* Find(std::string_view key) const;

    std::vector<std::unique_ptr<Entry>> m_buckets;
    const Entry* m_pLast = nullptr;
    std::size_t m_nCount = 0;
};

// Registers every element the reader reads with its handlers.
void RegisterTags(CTagDictionary& tags);
