// The stream of a compound file: a position over an element's bytes in
// memory. Writes reach the element at once (streams have no transactions of
// their own); the storage that holds the element decides when they reach
// the file.
#include "platform/ole/StorageInternal.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/ole/ComObject.h"

namespace platform::storage {

namespace {

// Bounds a stream's length, so that positions and sizes fit every caller's
// arithmetic (CFile's lengths are 32 bits; the format's are 64).
constexpr uint64_t kMaxStreamSize = std::numeric_limits<int64_t>::max() / 2;

class CStreamObject final : public CComObjectBase<IStream, IID_ISequentialStream, IID_IStream> {
public:
    CStreamObject(ElementPtr element, DWORD grfMode, std::shared_ptr<Session> session)
        : m_pElement(std::move(element))
        , m_grfMode(grfMode)
        , m_pSession(std::move(session))
    {
    }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead)
            *pcbRead = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        if ((m_grfMode & 3) == STGM_WRITE)
            return STG_E_ACCESSDENIED;
        const size_t size = DataSize(*m_pElement);
        if (m_nPos >= size)
            return S_OK;
        const size_t n = std::min<uint64_t>(cb, size - m_nPos);
        std::memcpy(pv, m_pElement->data->data() + m_nPos, n);
        m_nPos += n;
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return S_OK;
    }

    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten)
            *pcbWritten = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        if ((m_grfMode & 3) == STGM_READ)
            return STG_E_ACCESSDENIED;
        if (cb == 0)
            return S_OK;
        if (m_nPos + cb > kMaxStreamSize)
            return STG_E_MEDIUMFULL;
        try {
            Bytes& data = WritableData(*m_pElement);
            if (data.size() < m_nPos + cb)
                data.resize(m_nPos + cb);
            std::memcpy(data.data() + m_nPos, pv, cb);
        } catch (const std::bad_alloc&) {
            return STG_E_MEDIUMFULL;  // the stream is as it was, or longer by zeros
        }
        m_nPos += cb;
        m_pSession->bDirty = true;
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override
    {
        int64_t from = 0;
        switch (dwOrigin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            from = static_cast<int64_t>(m_nPos);
            break;
        case STREAM_SEEK_END:
            from = static_cast<int64_t>(DataSize(*m_pElement));
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        // Both terms are below 2^62 or negative, so the sum cannot overflow
        // unless the move is huge: check it in unsigned arithmetic first.
        const int64_t move = dlibMove.QuadPart;
        if ((move > 0 && move > static_cast<int64_t>(kMaxStreamSize) - from) || from + move < 0)
            return STG_E_INVALIDFUNCTION;
        m_nPos = static_cast<uint64_t>(from + move);
        if (plibNewPosition)
            plibNewPosition->QuadPart = m_nPos;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER libNewSize) override
    {
        if ((m_grfMode & 3) == STGM_READ)
            return STG_E_ACCESSDENIED;
        if (libNewSize.QuadPart > kMaxStreamSize)
            return STG_E_MEDIUMFULL;
        if (libNewSize.QuadPart == DataSize(*m_pElement))
            return S_OK;
        try {
            WritableData(*m_pElement).resize(libNewSize.QuadPart);
        } catch (const std::bad_alloc&) {
            return STG_E_MEDIUMFULL;
        }
        m_pSession->bDirty = true;
        return S_OK;
    }

    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                   ULARGE_INTEGER* pcbWritten) override
    {
        if (pcbRead)
            pcbRead->QuadPart = 0;
        if (pcbWritten)
            pcbWritten->QuadPart = 0;
        if (!pstm)
            return STG_E_INVALIDPOINTER;
        if ((m_grfMode & 3) == STGM_WRITE)
            return STG_E_ACCESSDENIED;
        // Copied in pieces, from a private copy of the bytes, so that a copy
        // onto a clone of this stream reads what was there before.
        const std::shared_ptr<Bytes> source = m_pElement->data;
        const size_t size = source ? source->size() : 0;
        uint64_t left = m_nPos < size ? std::min<uint64_t>(cb.QuadPart, size - m_nPos) : 0;
        uint64_t read = 0, written = 0;
        HRESULT hr = S_OK;
        while (left > 0) {
            const ULONG piece = static_cast<ULONG>(std::min<uint64_t>(left, 1u << 20));
            ULONG done = 0;
            hr = pstm->Write(source->data() + m_nPos, piece, &done);
            read += piece;
            m_nPos += piece;
            written += done;
            left -= piece;
            if (FAILED(hr))
                break;
        }
        if (pcbRead)
            pcbRead->QuadPart = read;
        if (pcbWritten)
            pcbWritten->QuadPart = written;
        return hr;
    }

    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override
    {
        return FillStat(*m_pElement, m_pElement->name, m_grfMode, grfStatFlag, pstatstg);
    }

    HRESULT Clone(IStream** ppstm) override
    {
        if (!ppstm)
            return STG_E_INVALIDPOINTER;
        auto* clone = new CStreamObject(m_pElement, m_grfMode, m_pSession);
        clone->m_nPos = m_nPos;
        *ppstm = clone;
        return S_OK;
    }

private:
    ~CStreamObject() override = default;

    ElementPtr m_pElement;
    DWORD m_grfMode;
    std::shared_ptr<Session> m_pSession;
    uint64_t m_nPos = 0;
};

}  // namespace

HRESULT NewStreamObject(ElementPtr element, DWORD grfMode, std::shared_ptr<Session> session, IStream** ppstm)
{
    *ppstm = new CStreamObject(std::move(element), grfMode, std::move(session));
    return S_OK;
}

}  // namespace platform::storage
