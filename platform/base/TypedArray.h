// CArray<TYPE, ARG_TYPE>, the class library's growable array of values, and
// CTypedPtrArray<BASE, TYPE>, a pointer array that hands out typed pointers.
// Both are thin typed wrappers: the storage, growth and shifting live in the
// untyped platform::ArrayCore. Indexes outside the array fail a VERIFY and
// touch nothing (reads give a default value).
#pragma once

#include <utility>

#include "platform/base/ArrayCore.h"
#include "platform/base/Verify.h"
#include "platform/base/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    // Like the class library's arrays these are not copyable; use Copy.
    // Moving is allowed and leaves the source empty.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(CArray&&) noexcept = default;
    ~CArray() = default;

    // Size.
    int GetSize() const { return m_core.Size(); }
    int GetCount() const { return m_core.Size(); }
    BOOL IsEmpty() const { return m_core.Size() == 0; }
    int GetUpperBound() const { return m_core.Size() - 1; }
    // Growing value-initialises the new elements (zero for scalars and
    // pointers); shrinking destroys the dropped ones. nGrowBy is a hint.
    void SetSize(int nNewSize, int nGrowBy = -1) { m_core.SetSize(nNewSize, nGrowBy); }
    void FreeExtra() { m_core.FreeExtra(); }
    void RemoveAll() { m_core.RemoveAll(); }

    // Element access.
    const TYPE& GetAt(int nIndex) const;
    void SetAt(int nIndex, ARG_TYPE newElement);
    TYPE& ElementAt(int nIndex);
    const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    // The elements in order; null while the array is empty. Valid until the
    // array next changes size.
    const TYPE* GetData() const { return static_cast<const TYPE*>(m_core.Data()); }
    TYPE* GetData() { return static_cast<TYPE*>(m_core.Data()); }

    // Growing.
    // Sets element nIndex, first growing the array (with default values)
    // when nIndex is past the end.
    void SetAtGrow(int nIndex, ARG_TYPE newElement);
    // Returns the index of the new element.
    int Add(ARG_TYPE newElement);
    // Appends copies of src's elements (src may be this array) and returns
    // the index of the first.
    int Append(const CArray& src) { return m_core.Append(src.m_core); }
    void Copy(const CArray& src) { m_core.Copy(src.m_core); }

    // Insertion and removal shift the later elements. Inserting past the end
    // grows the array, filling the gap with default values.
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
    void InsertAt(int nStartIndex, CArray* pNewArray);
    void RemoveAt(int nIndex, int nCount = 1) { m_core.Remove(nIndex, nCount); }

    // Range-for support (not in the class library).
    TYPE* begin() { return GetData(); }
    TYPE* end() { return GetData() == nullptr ? nullptr : GetData() + GetSize(); }
    const TYPE* begin() const { return GetData(); }
    const TYPE* end() const { return GetData() == nullptr ? nullptr : GetData() + GetSize(); }

private:
    platform::ArrayCore m_core{platform::ArrayOpsFor<TYPE>::kOps};
};

template <class TYPE, class ARG_TYPE>
const TYPE& CArray<TYPE, ARG_TYPE>::GetAt(int nIndex) const
{
    const void* p = m_core.Slot(nIndex);
    return p != nullptr ? *static_cast<const TYPE*>(p) : platform::ScratchElement<TYPE>();
}

template <class TYPE, class ARG_TYPE>
TYPE& CArray<TYPE, ARG_TYPE>::ElementAt(int nIndex)
{
    void* p = m_core.Slot(nIndex);
    return p != nullptr ? *static_cast<TYPE*>(p) : platform::ScratchElement<TYPE>();
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAt(int nIndex, ARG_TYPE newElement)
{
    if (void* p = m_core.Slot(nIndex))
        *static_cast<TYPE*>(p) = newElement;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement)
{
    // newElement may live in this array, which growing can move.
    TYPE value(newElement);
    if (void* p = m_core.GrowTo(nIndex))
        *static_cast<TYPE*>(p) = std::move(value);
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    TYPE value(newElement);
    int nIndex = m_core.Size();
    if (void* p = m_core.AddSlot())
        *static_cast<TYPE*>(p) = std::move(value);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount)
{
    TYPE value(newElement);
    TYPE* p = static_cast<TYPE*>(m_core.InsertGap(nIndex, nCount));
    if (p == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        p[i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, CArray* pNewArray)
{
    VERIFY(pNewArray != nullptr);
    if (pNewArray != nullptr)
        m_core.InsertArray(nStartIndex, pNewArray->m_core);
}

// BASE_CLASS is a pointer array (CPtrArray); TYPE the pointer type it holds.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(int nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    // The slot seen as TYPE: all object pointers share one representation
    // here, as the class library assumes.
    TYPE& ElementAt(int nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

    void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    int Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(int nStartIndex, CTypedPtrArray* pNewArray)
    {
        BASE_CLASS::InsertAt(nStartIndex, pNewArray);
    }

    // Range-for support (not in the class library): yields the pointers by
    // value; the array must not change size during the loop.
    class const_iterator {
    public:
        const_iterator(const CTypedPtrArray* pArray, int nIndex)
            : m_pArray(pArray)
            , m_nIndex(nIndex)
        {
        }
        TYPE operator*() const { return m_pArray->GetAt(m_nIndex); }
        const_iterator& operator++()
        {
            ++m_nIndex;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_nIndex == other.m_nIndex; }
        bool operator!=(const const_iterator& other) const { return m_nIndex != other.m_nIndex; }

    private:
        const CTypedPtrArray* m_pArray = nullptr;  // not owned
        int m_nIndex = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, BASE_CLASS::GetSize()); }
};
