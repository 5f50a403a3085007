// The enumerator of format descriptions that data objects hand out
// (OleInternal.h), and reading a stream whole into a block.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/OleInternal.h"

namespace platform::ole {
namespace {

// Hands out a list of format descriptions step by step, and separately reads the rest of a stream
// into one global block. CreateFormatEnumerator moves the list into an enumerator whose position
// Next, Skip and Reset change; Clone copies list and position, after which the two advance apart.
// ReadStreamToGlobal uses none of this: it measures the stream by seeking and then reads it in one
// call.
class CFormatEnumerator final : public CComObjectBase<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    explicit CFormatEnumerator(std::vector<FORMATETC> formats)
        : m_formats(std::move(formats))
    {
    }

    HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        // The count may be left out only for a single element, where S_OK or S_FALSE already tells
        // whether it came.
        if (rgelt == nullptr || (celt > 1 && pceltFetched == nullptr))
            return E_POINTER;
        ULONG n = 0;
        while (n < celt && m_nNext < m_formats.size())
            rgelt[n++] = m_formats[m_nNext++];
        if (pceltFetched != nullptr)
            *pceltFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        const size_t left = m_formats.size() - m_nNext;
        // Stops at the end, so the position never passes the size and the subtraction above cannot
        // wrap. With 3 formats and position 1, Skip(5) moves to 3 and answers S_FALSE.
        m_nNext += std::min<size_t>(celt, left);
        return celt <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumFORMATETC** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        auto* clone = new (std::nothrow) CFormatEnumerator(m_formats);
        if (clone == nullptr)
            return E_OUTOFMEMORY;
        clone->m_nNext = m_nNext;
        *ppenum = clone;
        return S_OK;
    }

private:
    ~CFormatEnumerator() override = default;

    std::vector<FORMATETC> m_formats;
    size_t m_nNext = 0;
};

// Streams larger than this are not read into memory.
constexpr uint64_t kMaxStreamRead = uint64_t(256) << 20;

}  // namespace

HRESULT CreateFormatEnumerator(std::vector<FORMATETC> formats, IEnumFORMATETC** ppenum)
{
    if (ppenum == nullptr)
        return E_POINTER;
    *ppenum = nullptr;
    // Next and Clone copy the structures as they are, so a device pointer would be shared between
    // copies; null leaves nothing to free.
    for (FORMATETC& format : formats)
        format.ptd = nullptr;
    auto* enumerator = new (std::nothrow) CFormatEnumerator(std::move(formats));
    if (enumerator == nullptr)
        return E_OUTOFMEMORY;
    *ppenum = enumerator;
    return S_OK;
}

HGLOBAL ReadStreamToGlobal(IStream* pstm)
{
    if (pstm == nullptr)
        return nullptr;
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    ULARGE_INTEGER here, end;
    // The position is noted before going to the end, so that it can be restored for the read.
    if (FAILED(pstm->Seek(zero, STREAM_SEEK_CUR, &here)) || FAILED(pstm->Seek(zero, STREAM_SEEK_END, &end)))
        return nullptr;
    LARGE_INTEGER back;
    back.QuadPart = static_cast<int64_t>(here.QuadPart);
    if (FAILED(pstm->Seek(back, STREAM_SEEK_SET, nullptr)))
        return nullptr;
    // Only what follows the current position is read: from 10 in a stream of 50 bytes that is 40.
    // A position at or past the end gives 0 and an empty block, not null.
    const uint64_t size = end.QuadPart > here.QuadPart ? end.QuadPart - here.QuadPart : 0;
    if (size > kMaxStreamRead)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(size));
    if (h == nullptr)
        return nullptr;
    ULONG read = 0;
    HRESULT hr = S_OK;
    if (size != 0) {
        hr = pstm->Read(GlobalLock(h), static_cast<ULONG>(size), &read);
        GlobalUnlock(h);
    }
    // The block was not zeroed, so a short read would leave undefined bytes at its end; it counts
    // as a failure.
    if (FAILED(hr) || read != size) {
        GlobalFree(h);
        return nullptr;
    }
    return h;
}

}  // namespace platform::ole
