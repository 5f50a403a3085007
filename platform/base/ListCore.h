// The untyped engine under every list class: a doubly linked list of nodes
// whose payload the typed wrapper constructs in place. A POSITION is a node,
// and stays valid until that node itself is removed, whatever else changes.
#pragma once

#include <cstddef>

#include "platform/base/Position.h"

namespace platform {

struct ListElementOps {
    int size = 0;
    int align = 1;
    void (*destroy)(void* p) = nullptr;  // null: nothing to do
};

class ListCore {
public:
    explicit ListCore(const ListElementOps& ops)
        : m_ops(&ops)
    {
    }
    ListCore(const ListCore&) = delete;
    ListCore& operator=(const ListCore&) = delete;
    ListCore(ListCore&& other) noexcept;
    ListCore& operator=(ListCore&& other) noexcept;
    ~ListCore();

    int Count() const { return m_nCount; }
    POSITION Head() const { return ToPosition(m_pHead); }
    POSITION Tail() const { return ToPosition(m_pTail); }

    // The payload of a node, or null (after a failed VERIFY) for a null
    // position.
    void* Slot(POSITION pos) const;
    // The neighbours of a node; null past either end or for a null position
    // (after a failed VERIFY).
    POSITION Next(POSITION pos) const;
    POSITION Prev(POSITION pos) const;

    // A node's life: AllocNode gives raw payload room, the caller constructs
    // the payload and links the node, or frees it unlinked if constructing
    // failed. Linking before or after a null position links at the head or
    // the tail respectively.
    void* AllocNode() const;
    void FreeNode(void* payload) const;
    POSITION LinkHead(void* payload);
    POSITION LinkTail(void* payload);
    POSITION LinkBefore(POSITION pos, void* payload);
    POSITION LinkAfter(POSITION pos, void* payload);

    // Unlinks the node, destroys its payload and frees it.
    void RemoveAt(POSITION pos);
    void RemoveAll();

    // The node at a 0-based index; null when outside the list.
    POSITION FindIndex(int nIndex) const;

private:
    struct Node {
        Node* pNext = nullptr;
        Node* pPrev = nullptr;
    };
    static POSITION ToPosition(Node* p) { return reinterpret_cast<POSITION>(p); }
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    Node* NodeOf(void* payload) const;
    void* PayloadOf(Node* pNode) const;
    int PayloadOffset() const;
    std::size_t NodeAlign() const;

    const ListElementOps* m_ops;  // not owned: a static table per element type
    Node* m_pHead = nullptr;      // owned, with every node linked from it
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};

}  // namespace platform
