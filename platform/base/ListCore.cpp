// The list engine: node allocation, linking and unlinking.
#include "platform/base/ListCore.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "platform/base/Exceptions.h"
#include "platform/base/Verify.h"

namespace platform {

// The moved-from list ends up empty but keeps its element table, so it can still be filled or
// destroyed. The nodes themselves stay where they are, so positions taken from the other list
// remain valid and now belong to this one.
ListCore::ListCore(ListCore&& other) noexcept
    : m_ops(other.m_ops)
    , m_pHead(std::exchange(other.m_pHead, nullptr))
    , m_pTail(std::exchange(other.m_pTail, nullptr))
    , m_nCount(std::exchange(other.m_nCount, 0))
{
}

ListCore& ListCore::operator=(ListCore&& other) noexcept
{
    if (this != &other) {
        // The old nodes must go before m_ops changes: their payload offset, alignment and destroy
        // function all come from the table they were allocated with.
        RemoveAll();
        m_ops = other.m_ops;
        m_pHead = std::exchange(other.m_pHead, nullptr);
        m_pTail = std::exchange(other.m_pTail, nullptr);
        m_nCount = std::exchange(other.m_nCount, 0);
    }
    return *this;
}

ListCore::~ListCore()
{
    RemoveAll();
}

// Used for both the aligned new in AllocNode and the aligned delete in FreeNode, which must be
// given the same alignment for the same block.
std::size_t ListCore::NodeAlign() const
{
    return std::max<std::size_t>(
        {static_cast<std::size_t>(m_ops->align), alignof(Node), alignof(std::max_align_t)});
}

// The node's size rounded up to the stricter of the two alignments, so the payload behind it is
// aligned too. With a 16-byte Node, an element alignment of 4 gives offset 16, and one of 32 gives
// (16 + 31) / 32 * 32 = 32.
int ListCore::PayloadOffset() const
{
    int nAlign = std::max<int>(m_ops->align, alignof(Node));
    return (static_cast<int>(sizeof(Node)) + nAlign - 1) / nAlign * nAlign;
}

// Valid only for a payload address that AllocNode returned under the same element table, since the
// node is found by plain subtraction.
ListCore::Node* ListCore::NodeOf(void* payload) const
{
    return reinterpret_cast<Node*>(static_cast<char*>(payload) - PayloadOffset());
}

void* ListCore::PayloadOf(Node* pNode) const
{
    return reinterpret_cast<char*>(pNode) + PayloadOffset();
}

void* ListCore::Slot(POSITION pos) const
{
    VERIFY(pos != nullptr);
    if (pos == nullptr)
        return nullptr;
    return PayloadOf(ToNode(pos));
}

POSITION ListCore::Next(POSITION pos) const
{
    VERIFY(pos != nullptr);
    return pos != nullptr ? ToPosition(ToNode(pos)->pNext) : nullptr;
}

POSITION ListCore::Prev(POSITION pos) const
{
    VERIFY(pos != nullptr);
    return pos != nullptr ? ToPosition(ToNode(pos)->pPrev) : nullptr;
}

void* ListCore::AllocNode() const
{
    // A full list refuses more nodes rather than overflow its count.
    if (m_nCount == INT_MAX)
        AfxThrowMemoryException();
    void* p = nullptr;
    // Callers see the class library's memory exception here too, the same one a full list raises,
    // and not std::bad_alloc.
    try {
        p = ::operator new(static_cast<std::size_t>(PayloadOffset()) + m_ops->size,
                           std::align_val_t(NodeAlign()));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    Node* pNode = ::new (p) Node;
    return PayloadOf(pNode);
}

// Neither unlinks the node nor destroys its payload: both must be done already, or never have
// happened.
void ListCore::FreeNode(void* payload) const
{
    Node* pNode = NodeOf(payload);
    pNode->~Node();
    ::operator delete(pNode, std::align_val_t(NodeAlign()));
}

POSITION ListCore::LinkHead(void* payload)
{
    Node* pNode = NodeOf(payload);
    pNode->pPrev = nullptr;
    pNode->pNext = m_pHead;
    // In an empty list the new node becomes the tail as well.
    if (m_pHead != nullptr)
        m_pHead->pPrev = pNode;
    else
        m_pTail = pNode;
    m_pHead = pNode;
    ++m_nCount;
    return ToPosition(pNode);
}

POSITION ListCore::LinkTail(void* payload)
{
    Node* pNode = NodeOf(payload);
    pNode->pNext = nullptr;
    pNode->pPrev = m_pTail;
    if (m_pTail != nullptr)
        m_pTail->pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
    ++m_nCount;
    return ToPosition(pNode);
}

POSITION ListCore::LinkBefore(POSITION pos, void* payload)
{
    Node* pOld = ToNode(pos);
    // The head has no predecessor to patch, so it goes through LinkHead, which also moves m_pHead.
    // Below this point pOld->pPrev is known not to be null.
    if (pOld == nullptr || pOld == m_pHead)
        return LinkHead(payload);
    Node* pNode = NodeOf(payload);
    pNode->pNext = pOld;
    pNode->pPrev = pOld->pPrev;
    pOld->pPrev->pNext = pNode;
    pOld->pPrev = pNode;
    ++m_nCount;
    return ToPosition(pNode);
}

POSITION ListCore::LinkAfter(POSITION pos, void* payload)
{
    Node* pOld = ToNode(pos);
    // Mirror of LinkBefore: past this test pOld->pNext is not null, and m_pTail needs no change.
    if (pOld == nullptr || pOld == m_pTail)
        return LinkTail(payload);
    Node* pNode = NodeOf(payload);
    pNode->pPrev = pOld;
    pNode->pNext = pOld->pNext;
    pOld->pNext->pPrev = pNode;
    pOld->pNext = pNode;
    ++m_nCount;
    return ToPosition(pNode);
}

// The position must be a node of this very list; that is not checked, and the head, tail and count
// changed are this list's.
void ListCore::RemoveAt(POSITION pos)
{
    VERIFY(pos != nullptr && m_nCount > 0);
    if (pos == nullptr || m_nCount == 0)
        return;
    Node* pNode = ToNode(pos);
    if (pNode->pPrev != nullptr)
        pNode->pPrev->pNext = pNode->pNext;
    else
        m_pHead = pNode->pNext;
    if (pNode->pNext != nullptr)
        pNode->pNext->pPrev = pNode->pPrev;
    else
        m_pTail = pNode->pPrev;
    --m_nCount;
    // The node is already out of the chain and the count lowered when destroy runs, so a payload's
    // destructor sees a consistent list.
    void* payload = PayloadOf(pNode);
    if (m_ops->destroy != nullptr)
        m_ops->destroy(payload);
    FreeNode(payload);
}

void ListCore::RemoveAll()
{
    // The chain is detached first and the list made empty, so destructors run below find no
    // half-freed nodes through it.
    Node* pNode = m_pHead;
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_nCount = 0;
    while (pNode != nullptr) {
        // Read before FreeNode, which releases the memory that holds the link.
        Node* pNext = pNode->pNext;
        void* payload = PayloadOf(pNode);
        if (m_ops->destroy != nullptr)
            m_ops->destroy(payload);
        FreeNode(payload);
        pNode = pNext;
    }
}

POSITION ListCore::FindIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    // Walk from whichever end is nearer.
    Node* pNode;
    // With 10 nodes, index 5 takes five steps from the head, while index 6 takes three steps back
    // from the tail (9 to 6).
    if (nIndex <= m_nCount / 2) {
        pNode = m_pHead;
        for (int i = 0; i < nIndex; ++i)
            pNode = pNode->pNext;
    } else {
        pNode = m_pTail;
        for (int i = m_nCount - 1; i > nIndex; --i)
            pNode = pNode->pPrev;
    }
    return ToPosition(pNode);
}

}  // namespace platform
