// The untyped engine under every map class: a chained hash table of nodes
// holding one key and one value each. Keys are looked up by a "probe" whose
// form the typed wrapper chooses (a C string for string maps, a pointer to
// the key otherwise), so lookups need not build a key object.
#pragma once

#include <cstddef>

#include "platform/base/Position.h"
#include "platform/base/WinTypes.h"

namespace platform {

struct MapElementOps {
    int keySize = 0;
    int keyAlign = 1;
    int valueSize = 0;
    int valueAlign = 1;
    UINT (*hash)(const void* probe) = nullptr;
    bool (*matches)(const void* storedKey, const void* probe) = nullptr;
    void (*constructKey)(void* dst, const void* probe) = nullptr;
    void (*destroyKey)(void* key) = nullptr;        // null: nothing to do
    void (*constructValue)(void* value) = nullptr;  // value-initialise; null: zero-fill
    void (*destroyValue)(void* value) = nullptr;    // null: nothing to do
};

// Iteration visits every pair once in an unspecified order. Removing the
// pair just returned by Next is safe during iteration; adding pairs, or
// removing others, invalidates the iteration.
class MapCore {
public:
    explicit MapCore(const MapElementOps& ops);
    MapCore(const MapCore&) = delete;
    MapCore& operator=(const MapCore&) = delete;
    ~MapCore();

    int Count() const { return m_nCount; }

    // The value slot of the key, or null.
    void* Find(const void* probe) const;
    // The value slot of the key, adding the key with a value-initialised
    // value when it is new.
    void* FindOrAdd(const void* probe);
    // FALSE when the key was not there.
    bool Remove(const void* probe);
    void RemoveAll();

    // The first pair, or null for an empty map.
    POSITION Start() const;
    // Gives the pair at rPos and moves rPos to the next pair (null after the
    // last). A null rPos fails a VERIFY and gives null slots.
    void Next(POSITION& rPos, const void*& key, void*& value) const;

    // The table size is a hint: the table grows by itself as pairs are added.
    UINT HashTableSize() const;
    void InitHashTable(UINT nHashSize);

private:
    struct Node {
        Node* pNext = nullptr;
        UINT nHash = 0;  // mixed hash of the key
    };
    void* KeyOf(Node* pNode) const;
    void* ValueOf(Node* pNode) const;
    Node* FindNode(const void* probe, UINT nHash) const;
    void Rehash(UINT nBuckets);
    void FreeNode(Node* pNode) const;

    const MapElementOps* m_ops;   // not owned: a static table per key and value type
    Node** m_pBuckets = nullptr;  // owned: m_nBuckets chains of owned nodes
    UINT m_nBuckets = 0;          // a power of two once allocated
    UINT m_nWantedBuckets = 17;   // the class library's default size
    int m_nCount = 0;
    int m_nKeyOffset = 0;  // node layout, from the element sizes
    int m_nValueOffset = 0;
    int m_nNodeSize = 0;
    std::size_t m_nNodeAlign = 0;
};

}  // namespace platform
