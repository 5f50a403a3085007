// CEmfRecordReader: the little-endian fields of one EMF record for the
// metafile converter. The platform's enumeration hands over only records that
// passed its checks; every read here is bounded by the record's size all the
// same (a field past the end reads as 0), so a wrong offset cannot reach
// outside the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/WinTypes.h"

// The record types that more than one part of the converter tells apart.
constexpr uint32_t kEmrStretchDIBits = 81;
constexpr uint32_t kEmrExtTextOutW = 84;

class CEmfRecordReader {
public:
    CEmfRecordReader(const BYTE* pBytes, size_t nSize)
        : m_pBytes(pBytes)
        , m_nSize(nSize)
    {
    }

    uint32_t Type() const { return U32(0); }
    size_t Size() const { return m_nSize; }

    uint32_t U32(size_t nOffset) const
    {
        if (!Has(nOffset, 1, 4))
            return 0;
        const BYTE* p = m_pBytes + nOffset;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(size_t nOffset) const { return int32_t(U32(nOffset)); }
    uint16_t U16(size_t nOffset) const
    {
        return Has(nOffset, 1, 2) ? uint16_t(m_pBytes[nOffset] | m_pBytes[nOffset + 1] << 8) : 0;
    }
    int16_t I16(size_t nOffset) const { return int16_t(U16(nOffset)); }
    float F32(size_t nOffset) const
    {
        const uint32_t u = U32(nOffset);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    BYTE U8(size_t nOffset) const { return Has(nOffset, 1, 1) ? m_pBytes[nOffset] : 0; }

    // Whether nCount elements of nElement bytes from nOffset lie inside.
    bool Has(size_t nOffset, uint64_t nCount, uint64_t nElement) const
    {
        return nOffset <= m_nSize && (nElement == 0 || nCount <= (m_nSize - nOffset) / nElement);
    }
    // The bytes from nOffset; only after Has.
    const BYTE* At(size_t nOffset) const { return m_pBytes + nOffset; }

private:
    const BYTE* m_pBytes;
    size_t m_nSize;
};
