// CHandleSet: the eight selection handles of a shape, kept as what they are
// made from. A shape's handles sit at the frame points of the size it had
// when they were last placed, so the set keeps that size and a bit each for
// present and glued, and answers the records on demand: 24 bytes in the
// shape instead of a list of eight 24-byte records on the heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/cells/DRect.h"
#include "engine/cells/ShapeRecords.h"

class CHandleSet {
public:
    static constexpr size_t kCount = 8;

    // Either no handles or eight.
    size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    // Handle n's record: its frame point at the size the handles were
    // placed for, and its present and glued fields (0 or 1).
    CHandleRecord operator[](size_t n) const;

    class const_iterator {
    public:
        const_iterator(const CHandleSet* pSet, size_t n)
            : m_pSet(pSet)
            , m_n(n)
        {
        }
        CHandleRecord operator*() const { return (*m_pSet)[m_n]; }
        const_iterator& operator++()
        {
            ++m_n;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_n != other.m_n; }
        bool operator==(const const_iterator& other) const { return m_n == other.m_n; }

    private:
        const CHandleSet* m_pSet;
        size_t m_n;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_nCount); }

    // Eight new handles at the origin, present and not glued.
    void Assign();
    // No handles.
    void Clear() { m_nCount = 0; }
    // Places the handles at the frame points of w by h; handles already
    // there keep their present and glued fields, new ones are present and
    // not glued.
    void Place(double w, double h);

    // Handle n (below size()) present or glued when the value is not 0.
    void SetPresent(size_t n, int bPresent) { SetBit(m_nPresent, n, bPresent); }
    void SetGlued(size_t n, int bGlued) { SetBit(m_nGlued, n, bGlued); }
    void SetAllPresent(int bPresent) { m_nPresent = bPresent != 0 ? kAll : 0; }
    void SetAllGlued(int bGlued) { m_nGlued = bGlued != 0 ? kAll : 0; }

private:
    static constexpr uint8_t kAll = 0xFF;
    static void SetBit(uint8_t& nBits, size_t n, int bSet)
    {
        const auto nBit = static_cast<uint8_t>(1U << n);
        nBits = static_cast<uint8_t>(bSet != 0 ? (nBits | nBit) : (nBits & ~nBit));
    }

    // The size the frame points were taken at.
    CDPoint m_Size;
    uint8_t m_nCount = 0;
    uint8_t m_nPresent = kAll;
    uint8_t m_nGlued = 0;
};
