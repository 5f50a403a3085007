// CMemFile: a growable or fixed file in memory (see MemFile.h).
#include "platform/base/MemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

// Keeps a file's bytes in one contiguous block and tracks capacity, data length and position
// separately. Write and SetLength go through GrowFile, which may move the block, so a pointer to
// the old one can go stale. The m_bAutoDelete flag decides whether FreeBuffer releases the block,
// and Attach, AdoptBuffer, Detach and GrowFile keep it in step with m_lpBuffer.
CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

BYTE* CMemFile::Alloc(size_t nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, size_t nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::AdoptBuffer(BYTE* lpBuffer, UINT nBytes, UINT nGrowBytes)
{
    // FreeBuffer also rewinds the position and sets m_bAutoDelete, which is what makes the adopted
    // block owned.
    FreeBuffer();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = m_nFileSize = lpBuffer ? nBytes : 0;
    m_nGrowBytes = nGrowBytes;
}

void CMemFile::FreeBuffer()
{
    if (m_bAutoDelete && m_lpBuffer)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // Must come first, while m_bAutoDelete still describes the old block.
    FreeBuffer();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // Ownership has left with the pointer; the next growth starts from Alloc, since m_lpBuffer is
    // null.
    m_bAutoDelete = true;
    return buffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

void CMemFile::GrowFile(UINT nNewSize)
{
    if (nNewSize <= m_nBufferSize)
        return;
    // A fixed buffer is the whole disk of this file.
    if (m_nGrowBytes == 0)
        AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);

    // Whole steps of nGrowBytes, and at least half again the current size so
    // that a file written in small writes does not reallocate at every step.
    unsigned long long size = std::max<unsigned long long>(nNewSize, m_nBufferSize + m_nBufferSize / 2ull);
    // With steps of 1024 and a full 1024-byte buffer, a request for 1025 becomes 1536 above and
    // 2048 here. The 64-bit arithmetic keeps the rounding from wrapping.
    size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    size = std::min<unsigned long long>(size, std::numeric_limits<UINT>::max());

    BYTE* grown;
    if (m_bAutoDelete) {
        grown = m_lpBuffer ? Realloc(m_lpBuffer, size) : Alloc(size);
    } else {
        // The caller's block stays the caller's: the data moves to our own.
        grown = Alloc(size);
        if (grown && m_nFileSize > 0)
            std::memcpy(grown, m_lpBuffer, m_nFileSize);
    }
    // No member has changed yet, so the file keeps its old block and contents when this throws.
    if (!grown)
        AfxThrowMemoryException();
    m_lpBuffer = grown;
    m_nBufferSize = static_cast<UINT>(size);
    m_bAutoDelete = true;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    // The check above keeps this subtraction from wrapping.
    UINT n = std::min(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Compared by subtraction because m_nPosition + nCount could wrap to a small value and pass
    // GrowFile.
    if (nCount > std::numeric_limits<UINT>::max() - m_nPosition)
        AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
    UINT end = m_nPosition + nCount;
    GrowFile(end);
    // With 10 bytes of data and position 15, bytes 10 to 14 are cleared; they may hold leftovers
    // from before a truncation.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    // An unknown origin yields -1, rejected below whatever the offset.
    long long base = nFrom == begin ? 0 : nFrom == current ? m_nPosition : nFrom == end ? m_nFileSize : -1;
    long long pos = base + lOff;
    if (base < 0 || pos < 0 || pos > std::numeric_limits<LONG>::max())
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_nPosition = static_cast<UINT>(pos);
    return static_cast<LONG>(pos);
}

void CMemFile::SetLength(DWORD dwNewLen)
{
    GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    m_nFileSize = dwNewLen;
    // A position beyond the new length is pulled back to it; the capacity stays.
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close()
{
    FreeBuffer();
}
