// CList<TYPE, ARG_TYPE>, the class library's doubly linked list of values,
// and CTypedPtrList<BASE, TYPE>, a pointer list that hands out typed
// pointers. The nodes and links live in the untyped platform::ListCore; a
// POSITION stays valid until its own node is removed. A null position or an
// empty list where an element is needed fails a VERIFY and touches nothing
// (reads give a default value).
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "platform/base/ArrayCore.h"
#include "platform/base/ListCore.h"
#include "platform/base/Verify.h"
#include "platform/base/WinTypes.h"

namespace platform {

template <class T>
struct ListOpsFor {
    static void Destroy(void* p) { static_cast<T*>(p)->~T(); }
    static constexpr ListElementOps kOps = {
        static_cast<int>(sizeof(T)),
        static_cast<int>(alignof(T)),
        std::is_trivially_destructible_v<T> ? nullptr : &Destroy,
    };
};

}  // namespace platform

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    // The block size is accepted for compatibility; nodes are allocated
    // one by one.
    explicit CList(int nBlockSize) { (void)nBlockSize; }
    // Like the class library's lists these are not copyable; moving is
    // allowed and leaves the source empty.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    CList(CList&&) noexcept = default;
    CList& operator=(CList&&) noexcept = default;
    ~CList() = default;

    int GetCount() const { return m_core.Count(); }
    BOOL IsEmpty() const { return m_core.Count() == 0; }

    // Ends of the list.
    TYPE& GetHead() { return At(m_core.Head()); }
    const TYPE& GetHead() const { return At(m_core.Head()); }
    TYPE& GetTail() { return At(m_core.Tail()); }
    const TYPE& GetTail() const { return At(m_core.Tail()); }
    TYPE RemoveHead() { return Take(m_core.Head()); }
    TYPE RemoveTail() { return Take(m_core.Tail()); }
    POSITION AddHead(ARG_TYPE newElement) { return m_core.LinkHead(MakeNode(newElement)); }
    POSITION AddTail(ARG_TYPE newElement) { return m_core.LinkTail(MakeNode(newElement)); }
    // Copies of pNewList's elements, in its order, before the first or after
    // the last element. pNewList may be this list.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll() { m_core.RemoveAll(); }

    // Walking: GetNext and GetPrev return the element at rPosition and move
    // rPosition on (to null past the end).
    POSITION GetHeadPosition() const { return m_core.Head(); }
    POSITION GetTailPosition() const { return m_core.Tail(); }
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true); }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false); }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false); }

    // Positions. Inserting before or after a null position inserts at the
    // head or the tail.
    TYPE& GetAt(POSITION position) { return At(position); }
    const TYPE& GetAt(POSITION position) const { return At(position); }
    void SetAt(POSITION pos, ARG_TYPE newElement) { At(pos) = newElement; }
    void RemoveAt(POSITION position) { m_core.RemoveAt(position); }
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        return m_core.LinkBefore(position, MakeNode(newElement));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        return m_core.LinkAfter(position, MakeNode(newElement));
    }

    // Searching: the first element equal (==) to searchValue after
    // startAfter (from the head when null); null when none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The position of the 0-based element nIndex; null outside the list.
    POSITION FindIndex(int nIndex) const { return m_core.FindIndex(nIndex); }

private:
    TYPE& At(POSITION pos) const
    {
        void* p = m_core.Slot(pos);
        return p != nullptr ? *static_cast<TYPE*>(p) : platform::ScratchElement<TYPE>();
    }
    TYPE& Step(POSITION& rPosition, bool bForward) const
    {
        TYPE& element = At(rPosition);
        if (rPosition != nullptr)
            rPosition = bForward ? m_core.Next(rPosition) : m_core.Prev(rPosition);
        return element;
    }
    void* MakeNode(ARG_TYPE newElement);
    TYPE Take(POSITION pos);

    platform::ListCore m_core{platform::ListOpsFor<TYPE>::kOps};
};

template <class TYPE, class ARG_TYPE>
void* CList<TYPE, ARG_TYPE>::MakeNode(ARG_TYPE newElement)
{
    void* p = m_core.AllocNode();
    try {
        ::new (p) TYPE(newElement);
    } catch (...) {
        m_core.FreeNode(p);
        throw;
    }
    return p;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::Take(POSITION pos)
{
    VERIFY(pos != nullptr);
    if (pos == nullptr)
        return TYPE();
    TYPE value(std::move(*static_cast<TYPE*>(m_core.Slot(pos))));
    m_core.RemoveAt(pos);
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    VERIFY(pNewList != nullptr);
    if (pNewList == nullptr)
        return;
    // Walking back from the source's tail keeps its order; counting first
    // keeps a list added to itself from chasing its own new nodes.
    POSITION pos = pNewList->m_core.Tail();
    for (int n = pNewList->GetCount(); n > 0; --n)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    VERIFY(pNewList != nullptr);
    if (pNewList == nullptr)
        return;
    POSITION pos = pNewList->m_core.Head();
    for (int n = pNewList->GetCount(); n > 0; --n)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    POSITION pos = startAfter != nullptr ? m_core.Next(startAfter) : m_core.Head();
    for (; pos != nullptr; pos = m_core.Next(pos)) {
        if (*static_cast<const TYPE*>(m_core.Slot(pos)) == searchValue)
            return pos;
    }
    return nullptr;
}

// BASE_CLASS is a pointer list (CPtrList); TYPE the pointer type it holds.
// InsertBefore, InsertAfter and Find come from the base and take TYPE too.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    CTypedPtrList() = default;
    explicit CTypedPtrList(int nBlockSize)
        : BASE_CLASS(nBlockSize)
    {
    }

    // The slots seen as TYPE: all object pointers share one representation
    // here, as the class library assumes.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }

    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
};
