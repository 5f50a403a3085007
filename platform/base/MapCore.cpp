// The map engine: hashing, chaining, growth and iteration order.
#include "platform/base/MapCore.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "platform/base/Exceptions.h"
#include "platform/base/Verify.h"

namespace platform {

namespace {

// Spreads weak hashes (small integers, aligned pointers) over the bits that
// choose a bucket.
UINT Mix(UINT h)
{
    // Each step can be undone modulo 2^32 (a xor with a right shift, a multiplication by an odd
    // number), so two different hashes never become equal here. Only the bucket mask can bring
    // them together.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A power of two itself, so doubling from 16 lands on it exactly. At this size the table stops
// growing and the chains get longer instead.
constexpr UINT kMaxBuckets = 1U << 24;

// The result must be a power of two because buckets are picked with nHash & (m_nBuckets - 1). The
// default wish of 17 gives 32, and anything up to 16 gives 16.
UINT RoundUpPow2(UINT n)
{
    UINT p = 16;
    while (p < n && p < kMaxBuckets)
        p <<= 1;
    return p;
}

// Rounds n up to a multiple of nAlign, which must not be 0: RoundUp(18, 8) is 25 / 8 * 8 = 24.
int RoundUp(int n, int nAlign)
{
    return (n + nAlign - 1) / nAlign * nAlign;
}

}  // namespace

// Fixes the layout of a node: header, key and value in one block. With 8-byte pointers, a WORD key
// and a pointer value, the header takes 16 bytes, the key sits at 16, the value at RoundUp(18, 8)
// = 24, and the node is 32 bytes long. No bucket is allocated until the first pair is added.
MapCore::MapCore(const MapElementOps& ops)
    : m_ops(&ops)
{
    m_nKeyOffset = RoundUp(static_cast<int>(sizeof(Node)), m_ops->keyAlign);
    m_nValueOffset = RoundUp(m_nKeyOffset + m_ops->keySize, m_ops->valueAlign);
    m_nNodeSize = m_nValueOffset + m_ops->valueSize;
    m_nNodeAlign =
        std::max<std::size_t>({alignof(Node), static_cast<std::size_t>(m_ops->keyAlign),
                               static_cast<std::size_t>(m_ops->valueAlign), alignof(std::max_align_t)});
}

MapCore::~MapCore()
{
    RemoveAll();
}

void* MapCore::KeyOf(Node* pNode) const
{
    return reinterpret_cast<char*>(pNode) + m_nKeyOffset;
}

void* MapCore::ValueOf(Node* pNode) const
{
    return reinterpret_cast<char*>(pNode) + m_nValueOffset;
}

// nHash must already have gone through Mix. Comparing the stored hash first spares the call to
// matches for most other keys in the chain.
MapCore::Node* MapCore::FindNode(const void* probe, UINT nHash) const
{
    if (m_pBuckets == nullptr)
        return nullptr;
    for (Node* p = m_pBuckets[nHash & (m_nBuckets - 1)]; p != nullptr; p = p->pNext) {
        if (p->nHash == nHash && m_ops->matches(KeyOf(p), probe))
            return p;
    }
    return nullptr;
}

void* MapCore::Find(const void* probe) const
{
    Node* p = FindNode(probe, Mix(m_ops->hash(probe)));
    return p != nullptr ? ValueOf(p) : nullptr;
}

// Relinks the existing nodes by their stored hashes, so no key is hashed again and value slots
// handed out earlier keep their addresses. The new array is allocated before anything changes, so
// a failure leaves the old table intact. nBuckets must be a power of two.
void MapCore::Rehash(UINT nBuckets)
{
    Node** pNew = nullptr;
    try {
        // The trailing parentheses set every chain head to null.
        pNew = new Node*[nBuckets]();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    for (UINT i = 0; i < m_nBuckets; ++i) {
        Node* p = m_pBuckets[i];
        while (p != nullptr) {
            // Must be read before pNext is overwritten with the new chain's head.
            Node* pNext = p->pNext;
            Node*& rHead = pNew[p->nHash & (nBuckets - 1)];
            p->pNext = rHead;
            rHead = p;
            p = pNext;
        }
    }
    delete[] m_pBuckets;
    m_pBuckets = pNew;
    m_nBuckets = nBuckets;
}

void* MapCore::FindOrAdd(const void* probe)
{
    UINT nHash = Mix(m_ops->hash(probe));
    if (Node* p = FindNode(probe, nHash))
        return ValueOf(p);

    if (m_nCount == INT_MAX)
        AfxThrowMemoryException();
    // The table doubles once there are as many pairs as buckets: with 32 buckets, adding the 33rd
    // pair makes 64. This comes after the search, so finding an existing key never resizes.
    if (m_pBuckets == nullptr)
        Rehash(RoundUpPow2(m_nWantedBuckets));
    else if (static_cast<UINT>(m_nCount) >= m_nBuckets && m_nBuckets < kMaxBuckets)
        Rehash(m_nBuckets * 2);

    // Build the node completely before linking it, so a throwing key or
    // value constructor leaves the map as it was.
    void* pRaw = nullptr;
    try {
        pRaw = ::operator new(static_cast<std::size_t>(m_nNodeSize), std::align_val_t(m_nNodeAlign));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // Only the header is constructed here; the key and value areas stay raw memory until the
    // operations below fill them.
    Node* pNode = ::new (pRaw) Node;
    pNode->nHash = nHash;
    try {
        m_ops->constructKey(KeyOf(pNode), probe);
    } catch (...) {
        ::operator delete(pRaw, std::align_val_t(m_nNodeAlign));
        throw;
    }
    try {
        if (m_ops->constructValue != nullptr)
            m_ops->constructValue(ValueOf(pNode));
        else
            std::memset(ValueOf(pNode), 0, static_cast<std::size_t>(m_ops->valueSize));
    } catch (...) {
        // The key is already complete at this point, so it has to be destroyed before its memory
        // goes.
        if (m_ops->destroyKey != nullptr)
            m_ops->destroyKey(KeyOf(pNode));
        ::operator delete(pRaw, std::align_val_t(m_nNodeAlign));
        throw;
    }
    // The bucket is worked out only now, since a Rehash above may have changed the mask. The new
    // node becomes the head of its chain.
    Node*& rHead = m_pBuckets[nHash & (m_nBuckets - 1)];
    pNode->pNext = rHead;
    rHead = pNode;
    ++m_nCount;
    return ValueOf(pNode);
}

// The caller must have unlinked the node or be discarding its whole chain. The value goes before
// the key, the reverse of construction, and the delete must name the same alignment as the
// allocation.
void MapCore::FreeNode(Node* pNode) const
{
    if (m_ops->destroyValue != nullptr)
        m_ops->destroyValue(ValueOf(pNode));
    if (m_ops->destroyKey != nullptr)
        m_ops->destroyKey(KeyOf(pNode));
    pNode->~Node();
    ::operator delete(static_cast<void*>(pNode), std::align_val_t(m_nNodeAlign));
}

bool MapCore::Remove(const void* probe)
{
    if (m_pBuckets == nullptr)
        return false;
    UINT nHash = Mix(m_ops->hash(probe));
    // pp points at the link leading to the current node, either the bucket head or the pNext
    // before it, so the first and later nodes are unlinked in the same way.
    for (Node** pp = &m_pBuckets[nHash & (m_nBuckets - 1)]; *pp != nullptr; pp = &(*pp)->pNext) {
        Node* p = *pp;
        if (p->nHash == nHash && m_ops->matches(KeyOf(p), probe)) {
            *pp = p->pNext;
            --m_nCount;
            FreeNode(p);
            return true;
        }
    }
    return false;
}

// Releases the bucket array as well, but keeps m_nWantedBuckets, so the next added pair starts
// again from that size and not from the size the table had grown to.
void MapCore::RemoveAll()
{
    if (m_pBuckets == nullptr)
        return;
    for (UINT i = 0; i < m_nBuckets; ++i) {
        Node* p = m_pBuckets[i];
        while (p != nullptr) {
            Node* pNext = p->pNext;
            FreeNode(p);
            p = pNext;
        }
    }
    delete[] m_pBuckets;
    m_pBuckets = nullptr;
    m_nBuckets = 0;
    m_nCount = 0;
}

// A POSITION is simply the address of a node, here the head of the first non-empty bucket.
POSITION MapCore::Start() const
{
    if (m_nCount == 0)
        return nullptr;
    for (UINT i = 0; i < m_nBuckets; ++i) {
        if (m_pBuckets[i] != nullptr)
            return reinterpret_cast<POSITION>(m_pBuckets[i]);
    }
    return nullptr;
}

void MapCore::Next(POSITION& rPos, const void*& key, void*& value) const
{
    VERIFY(rPos != nullptr);
    if (rPos == nullptr) {
        key = nullptr;
        value = nullptr;
        return;
    }
    Node* pNode = reinterpret_cast<Node*>(rPos);
    key = KeyOf(pNode);
    value = ValueOf(pNode);
    // The successor is found before returning, so rPos no longer refers to the returned pair and
    // the caller may remove that one.
    Node* pNext = pNode->pNext;
    // The chain's end: go on with the next non-empty bucket.
    for (UINT i = (pNode->nHash & (m_nBuckets - 1)) + 1; pNext == nullptr && i < m_nBuckets; ++i)
        pNext = m_pBuckets[i];
    rPos = reinterpret_cast<POSITION>(pNext);
}

// Before the first pair is added this is the size asked for, not yet rounded: 17, although 32
// buckets will then be allocated.
UINT MapCore::HashTableSize() const
{
    return m_pBuckets != nullptr ? m_nBuckets : m_nWantedBuckets;
}

void MapCore::InitHashTable(UINT nHashSize)
{
    // Resizing applies to an empty map only, as in the class library.
    VERIFY(m_nCount == 0);
    if (m_nCount != 0)
        return;
    // A map emptied through Remove still has its buckets; dropping them lets the new size take
    // effect at the next addition.
    RemoveAll();
    m_nWantedBuckets = std::clamp<UINT>(nHashSize, 1, kMaxBuckets);
}

}  // namespace platform
