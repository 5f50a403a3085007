// Streams over global blocks (see HGlobalStream.h). Clones share the block
// and its size, each with a seek pointer of its own; the block grows in
// doubling steps, so its size may pass the stream's.
#include "platform/ole/HGlobalStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/ComObject.h"

namespace {

// Streams stay below what one global block may hold.
constexpr uint64_t kMaxStreamSize = uint64_t(1) << 30;

// Presents a global memory block as a COM stream. CreateStreamOnHGlobal puts the caller's block,
// or a new empty one, into a SharedBlock, which the stream and its clones hold together, each with
// its own position; a write or new size made through one is seen by the others. Growth goes
// through Reserve, which may replace the handle, so the methods lock the block anew for each
// access and keep no pointer between calls. If so asked, the block is freed when the last stream
// goes.
struct SharedBlock {
    HGLOBAL h = nullptr;
    uint64_t size = 0;  // the stream's bytes; the block may be larger
    bool bDeleteOnRelease = false;

    ~SharedBlock()
    {
        if (bDeleteOnRelease && h != nullptr)
            GlobalFree(h);
    }
    // Makes the block hold at least cb bytes, zeroing what it grows by.
    bool Reserve(uint64_t cb)
    {
        if (cb > kMaxStreamSize)
            return false;
        const size_t have = GlobalSize(h);
        if (cb <= have)
            return true;
        // Doubling keeps many small writes from reallocating each time. A block of 100 bytes asked
        // for 120 grows to 200, and asked for 500 it grows to 500; the upper limit never cuts
        // below cb, which was tested above.
        const size_t want =
            static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(cb, have * 2), kMaxStreamSize));
        HGLOBAL grown = GlobalReAlloc(h, want, GMEM_MOVEABLE | GMEM_ZEROINIT);
        // A failed reallocation leaves the old block valid, so h is replaced only after success.
        if (grown == nullptr)
            return false;
        h = grown;
        return true;
    }
};

class CHGlobalStream final : public CComObjectBase<IStream, IID_ISequentialStream, IID_IStream> {
public:
    explicit CHGlobalStream(std::shared_ptr<SharedBlock> block)
        : m_block(std::move(block))
    {
    }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pv == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        // Seek and a smaller SetSize can leave the position past the end, where the plain
        // subtraction would wrap. With 100 bytes and position 90, a read of 50 gets 10.
        const uint64_t available = m_nPos < m_block->size ? m_block->size - m_nPos : 0;
        const ULONG n = static_cast<ULONG>(std::min<uint64_t>(cb, available));
        if (n != 0) {
            const auto* p = static_cast<const BYTE*>(GlobalLock(m_block->h));
            std::memcpy(pv, p + m_nPos, n);
            GlobalUnlock(m_block->h);
            m_nPos += n;
        }
        if (pcbRead != nullptr)
            *pcbRead = n;
        // A short read, even one of no bytes at the end, is still S_OK; callers tell by the count.
        return S_OK;
    }
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten != nullptr)
            *pcbWritten = 0;
        if (pv == nullptr && cb != 0)
            return STG_E_INVALIDPOINTER;
        if (cb == 0)
            return S_OK;
        const uint64_t end = m_nPos + cb;
        // Done before locking, as growing may move the block.
        if (!m_block->Reserve(end))
            return STG_E_MEDIUMFULL;
        auto* p = static_cast<BYTE*>(GlobalLock(m_block->h));
        // Fills the gap left by seeking past the end. Reserve zeroes only newly added memory, and
        // the block may still hold old bytes from before a shrink. With size 10 and position 15,
        // bytes 10 to 14 are cleared.
        if (m_nPos > m_block->size)
            std::memset(p + m_block->size, 0, static_cast<size_t>(m_nPos - m_block->size));
        std::memcpy(p + m_nPos, pv, cb);
        GlobalUnlock(m_block->h);
        m_nPos = end;
        // Writing in the middle leaves the length alone; only writing past the end extends it.
        m_block->size = std::max(m_block->size, end);
        if (pcbWritten != nullptr)
            *pcbWritten = cb;
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override
    {
        int64_t base = 0;
        switch (dwOrigin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<int64_t>(m_nPos);
            break;
        case STREAM_SEEK_END:
            base = static_cast<int64_t>(m_block->size);
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        const int64_t move = dlibMove.QuadPart;
        // The upper test compares the move with the room left instead of adding first, so a huge
        // move cannot overflow. From position 10 a move of -10 reaches 0 and one of -11 is
        // refused. Positions past the stream's end are allowed up to the limit.
        if ((move < 0 && base + move < 0) || (move > 0 && move > static_cast<int64_t>(kMaxStreamSize) - base))
            return STG_E_INVALIDFUNCTION;
        m_nPos = static_cast<uint64_t>(base + move);
        if (plibNewPosition != nullptr)
            plibNewPosition->QuadPart = m_nPos;
        return S_OK;
    }
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override
    {
        const uint64_t size = libNewSize.QuadPart;
        if (size > m_block->size) {
            if (!m_block->Reserve(size))
                return STG_E_MEDIUMFULL;
            auto* p = static_cast<BYTE*>(GlobalLock(m_block->h));
            // The range may hold bytes from before an earlier shrink, so it is cleared even when
            // the block did not have to grow.
            std::memset(p + m_block->size, 0, static_cast<size_t>(size - m_block->size));
            GlobalUnlock(m_block->h);
        }
        // Shrinking lowers only this number; the block keeps its memory, and positions of this
        // stream and its clones stay where they are.
        m_block->size = size;
        return S_OK;
    }
    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                   ULARGE_INTEGER* pcbWritten) override
    {
        if (pstm == nullptr)
            return STG_E_INVALIDPOINTER;
        const uint64_t available = m_nPos < m_block->size ? m_block->size - m_nPos : 0;
        // A caller may pass a huge cb to copy everything that is left; it is cut to the bytes
        // available.
        uint64_t n = std::min<uint64_t>(cb.QuadPart, available);
        uint64_t written = 0;
        HRESULT hr = S_OK;
        while (n > 0 && SUCCEEDED(hr)) {
            // Copied in pieces of at most 1 MB, so 2.5 MB takes three writes. This also keeps each
            // count within a ULONG.
            const ULONG piece = static_cast<ULONG>(std::min<uint64_t>(n, 1u << 20));
            const auto* p = static_cast<const BYTE*>(GlobalLock(m_block->h));
            ULONG done = 0;
            hr = pstm->Write(p + m_nPos, piece, &done);
            GlobalUnlock(m_block->h);
            // The position moves on by the whole piece even if the target took less, so the counts
            // read and written can differ after a failure.
            m_nPos += piece;
            written += done;
            n -= piece;
            // A target that takes less than it was given yet reports success is turned into an
            // error, which also ends the loop.
            if (done != piece && SUCCEEDED(hr))
                hr = STG_E_MEDIUMFULL;
        }
        // n now holds what was not reached, so the difference from the starting amount is what was
        // read.
        if (pcbRead != nullptr)
            pcbRead->QuadPart = std::min<uint64_t>(cb.QuadPart, available) - n;
        if (pcbWritten != nullptr)
            pcbWritten->QuadPart = written;
        return hr;
    }
    // A block in memory has nothing to commit or revert.
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT Stat(STATSTG* pstatstg, DWORD) override
    {
        if (pstatstg == nullptr)
            return STG_E_INVALIDPOINTER;
        // Zeroing also leaves the name pointer null, so the caller has no name to free.
        std::memset(pstatstg, 0, sizeof *pstatstg);
        pstatstg->type = STGTY_STREAM;
        pstatstg->cbSize.QuadPart = m_block->size;
        pstatstg->grfMode = STGM_READWRITE;
        return S_OK;
    }
    HRESULT Clone(IStream** ppstm) override
    {
        if (ppstm == nullptr)
            return STG_E_INVALIDPOINTER;
        // Passes on the shared pointer, not a copy of the bytes.
        auto* clone = new (std::nothrow) CHGlobalStream(m_block);
        if (clone == nullptr)
            return E_OUTOFMEMORY;
        clone->m_nPos = m_nPos;
        *ppstm = clone;
        return S_OK;
    }

    // The handle as it stands now: a later Write or SetSize that grows the block may replace it,
    // so it should be asked for again after writing.
    HGLOBAL Block() const { return m_block->h; }

private:
    ~CHGlobalStream() override = default;

    std::shared_ptr<SharedBlock> m_block;
    uint64_t m_nPos = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm)
{
    if (ppstm == nullptr)
        return E_POINTER;
    *ppstm = nullptr;
    if (hGlobal != nullptr && GlobalFlags(hGlobal) == GMEM_INVALID_HANDLE)
        return E_INVALIDARG;
    try {
        auto block = std::make_shared<SharedBlock>();
        if (hGlobal == nullptr) {
            // An empty block gives the stream a handle from the start; Reserve enlarges it at the
            // first write.
            block->h = GlobalAlloc(GMEM_MOVEABLE, 0);
            if (block->h == nullptr)
                return E_OUTOFMEMORY;
        } else {
            block->h = hGlobal;
            // The caller's bytes become the stream's content, as long as GlobalSize says. The
            // position starts at 0, so writing overwrites them until the caller seeks to the end.
            block->size = GlobalSize(hGlobal);
        }
        block->bDeleteOnRelease = fDeleteOnRelease != FALSE;
        *ppstm = new CHGlobalStream(std::move(block));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal)
{
    if (phglobal == nullptr)
        return E_INVALIDARG;
    *phglobal = nullptr;
    // Only streams made here have a block to give; any other stream, or a null pointer, ends in
    // E_INVALIDARG with *phglobal null.
    auto* stream = dynamic_cast<CHGlobalStream*>(pstm);
    if (stream == nullptr)
        return E_INVALIDARG;
    *phglobal = stream->Block();
    return S_OK;
}
