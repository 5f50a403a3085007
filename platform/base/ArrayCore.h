// The untyped engine under every array class: a contiguous block of
// equal-sized elements whose construction, copying and destruction are
// supplied by a table of element operations. CArray and the concrete array
// classes are thin typed wrappers over it, so the growth and shifting code
// exists once in the platform library.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// What the engine needs to know about an element type. A null operation
// means the element is trivially copyable and the engine uses memset/memcpy.
struct ArrayElementOps {
    int size = 0;
    int align = 1;
    void (*construct)(void* p, int n) = nullptr;  // value-initialise n raw slots; null: zero-fill
    void (*destroy)(void* p, int n) = nullptr;    // null: nothing to do
    // Move-constructs n elements into raw, non-overlapping slots and destroys
    // the sources; null: memcpy.
    void (*relocate)(void* dst, void* src, int n) = nullptr;
    // Move-assigns n live elements; the ranges may overlap; null: memmove.
    void (*shift)(void* dst, void* src, int n) = nullptr;
    // Copy-assigns n live elements from a distinct range; null: memcpy.
    void (*copy)(void* dst, const void* src, int n) = nullptr;
};

class ArrayCore {
public:
    explicit ArrayCore(const ArrayElementOps& ops)
        : m_ops(&ops)
    {
    }
    ArrayCore(const ArrayCore&) = delete;
    ArrayCore& operator=(const ArrayCore&) = delete;
    ArrayCore(ArrayCore&& other) noexcept;
    ArrayCore& operator=(ArrayCore&& other) noexcept;
    ~ArrayCore();

    int Size() const { return m_nSize; }
    void* Data() { return m_pData; }
    const void* Data() const { return m_pData; }

    // The slot of element nIndex, or null (after a failed VERIFY) when the
    // index is outside the array.
    void* Slot(int nIndex);
    const void* Slot(int nIndex) const;

    // New elements are value-initialised (zero for scalars); shrinking
    // destroys the dropped ones. Size 0 frees the block. nGrowBy is a hint.
    void SetSize(int nNewSize, int nGrowBy);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // Grows the array so that nIndex exists and returns its slot; null for a
    // negative index.
    void* GrowTo(int nIndex);
    // Appends one value-initialised element and returns its slot.
    void* AddSlot();
    // Opens nCount live slots at nIndex, shifting later elements up; an index
    // past the end first grows the array to nIndex. The opened slots hold
    // value-initialised or moved-from elements for the caller to assign.
    // Returns the first slot, or null for a bad index or count.
    void* InsertGap(int nIndex, int nCount);
    // Removes nCount elements at nIndex, shifting later ones down. A range
    // that does not fit inside the array is refused whole.
    void Remove(int nIndex, int nCount);

    // Appends copies of src's elements (src may be this array); returns the
    // index of the first one.
    int Append(const ArrayCore& src);
    void Copy(const ArrayCore& src);
    // Inserts copies of src's elements at nIndex; src may not be this array.
    void InsertArray(int nIndex, const ArrayCore& src);

private:
    char* SlotAt(int nIndex) const { return m_pData + static_cast<std::ptrdiff_t>(nIndex) * m_ops->size; }
    void Reserve(int nMinCapacity);  // keeps the elements; throws on exhaustion
    void ConstructRange(int nFirst, int nCount);
    void DestroyRange(int nFirst, int nCount);
    void Release();

    const ArrayElementOps* m_ops;  // not owned: a static table per element type
    char* m_pData = nullptr;       // owned: m_nMaxSize slots, the first m_nSize live
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = -1;
};

// The element operations of T, one static table per type.
template <class T>
struct ArrayOpsFor {
    static constexpr bool kTrivial = std::is_trivially_copyable_v<T>;
    static constexpr bool kZeroInit = std::is_trivially_default_constructible_v<T> && kTrivial;

    static void Construct(void* p, int n)
    {
        T* t = static_cast<T*>(p);
        int i = 0;
        try {
            for (; i < n; ++i)
                ::new (static_cast<void*>(t + i)) T();
        } catch (...) {
            Destroy(t, i);
            throw;
        }
    }
    static void Destroy(void* p, int n)
    {
        T* t = static_cast<T*>(p);
        for (int i = 0; i < n; ++i)
            t[i].~T();
    }
    static void Relocate(void* dst, void* src, int n)
    {
        T* d = static_cast<T*>(dst);
        T* s = static_cast<T*>(src);
        for (int i = 0; i < n; ++i) {
            ::new (static_cast<void*>(d + i)) T(std::move(s[i]));
            s[i].~T();
        }
    }
    static void Shift(void* dst, void* src, int n)
    {
        T* d = static_cast<T*>(dst);
        T* s = static_cast<T*>(src);
        if (d < s) {
            for (int i = 0; i < n; ++i)
                d[i] = std::move(s[i]);
        } else {
            for (int i = n; i-- > 0;)
                d[i] = std::move(s[i]);
        }
    }
    static void Copy(void* dst, const void* src, int n)
    {
        T* d = static_cast<T*>(dst);
        const T* s = static_cast<const T*>(src);
        for (int i = 0; i < n; ++i)
            d[i] = s[i];
    }

    static constexpr ArrayElementOps kOps = {
        static_cast<int>(sizeof(T)),      static_cast<int>(alignof(T)),
        kZeroInit ? nullptr : &Construct, std::is_trivially_destructible_v<T> ? nullptr : &Destroy,
        kTrivial ? nullptr : &Relocate,   kTrivial ? nullptr : &Shift,
        kTrivial ? nullptr : &Copy,
    };
};

}  // namespace platform

namespace platform {

// The element handed out, after the failed VERIFY has been reported, for an
// index or position that does not exist: a fresh default value each time, so
// a release build neither reads nor writes outside the container.
template <class T>
T& ScratchElement()
{
    static T s_scratch{};
    s_scratch = T();
    return s_scratch;
}

}  // namespace platform
