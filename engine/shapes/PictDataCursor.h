// CPictDataCursor: reads the big-endian fields of a Macintosh picture held in
// memory, never past the end it was given. A read that the data cannot hold
// throws CPictDataEnded, which the picture reader turns into its failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

// Thrown when a field lies beyond the picture's data (the data ended first,
// or a count or size in it points outside).
struct CPictDataEnded {};

class CPictDataCursor {
public:
    CPictDataCursor(const BYTE* pBegin, const BYTE* pEnd)
        : m_pAt(pBegin)
        , m_pEnd(pEnd)
    {
    }

    size_t Remaining() const { return size_t(m_pEnd - m_pAt); }
    const BYTE* Position() const { return m_pAt; }

    BYTE U8() { return *Take(1); }
    int S8() { return int(static_cast<signed char>(*Take(1))); }
    WORD U16()
    {
        const BYTE* p = Take(2);
        return WORD(p[0] << 8 | p[1]);
    }
    int S16() { return int(static_cast<int16_t>(U16())); }
    uint32_t U32()
    {
        const BYTE* p = Take(4);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    // The next nCount bytes, skipped over.
    const BYTE* Take(size_t nCount)
    {
        if (nCount > Remaining())
            throw CPictDataEnded{};
        const BYTE* p = m_pAt;
        m_pAt += nCount;
        return p;
    }
    void Skip(size_t nCount) { Take(nCount); }

private:
    const BYTE* m_pAt;
    const BYTE* m_pEnd;
};
