// CArchiveEx: the buffered binary stream of the native files (see
// ArchiveEx.h), with the string functions that go with it.
#include "engine/cells/ArchiveEx.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Verify.h"

// Values are copied to and from the buffer as they lie in memory, which is
// the file's byte order only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "the stream assumes a little-endian host");

namespace {

// The smallest buffer the stream works with.
constexpr int kMinBufSize = 128;

} // namespace

CArchiveEx::CArchiveEx(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode)
    , m_pFile(pFile)
{
    VERIFY(pFile != nullptr);
    if (pFile)
        m_strFileName = pFile->GetFilePath();
    if (nBufSize < kMinBufSize) {
        // A caller's buffer of that size is too small to be used.
        nBufSize = kMinBufSize;
        lpBuf = nullptr;
    }
    m_nBufSize = static_cast<UINT>(nBufSize);
    if (lpBuf) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
        m_bUserBuf = TRUE;
    } else {
        m_ownBuffer = std::make_unique<BYTE[]>(m_nBufSize);
        m_lpBufStart = m_ownBuffer.get();
        m_bUserBuf = FALSE;
    }
    m_lpBufMax = m_lpBufStart + m_nBufSize;
    // Storing starts with all of the buffer free; loading with nothing in it,
    // so that the first read fills it.
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

CArchiveEx::~CArchiveEx()
{
    if (!m_pFile)
        return;
    try {
        Close();
    } catch (...) {
        // The destructor cannot report; the file is detached all the same.
        m_pFile = nullptr;
    }
}

void CArchiveEx::Close()
{
    if (!m_pFile)
        return;
    Flush();
    m_pFile = nullptr;
    // Leave no room and nothing to read, so that any later use reaches the
    // missing file and throws instead of filling a buffer that is never
    // written.
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart;
}

CFile& CArchiveEx::AttachedFile() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    return *m_pFile;
}

void CArchiveEx::CheckLoading() const
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchiveEx::CheckStoring() const
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

DWORD CArchiveEx::GetRemaining() const
{
    if (!m_pFile || !IsLoading())
        return 0;
    const DWORD nLength = m_pFile->GetLength();
    const DWORD nFilePos = m_pFile->GetPosition();
    const DWORD nUnread = static_cast<DWORD>(m_lpBufMax - m_lpBufCur);
    // The logical position is the file position less what the buffer holds
    // unread; a file cut shorter than that position leaves nothing.
    const DWORD nLogical = nFilePos >= nUnread ? nFilePos - nUnread : 0;
    return nLength > nLogical ? nLength - nLogical : 0;
}

void CArchiveEx::Flush()
{
    CFile& file = AttachedFile();
    if (IsLoading()) {
        const LONG nUnread = static_cast<LONG>(m_lpBufMax - m_lpBufCur);
        if (nUnread != 0)
            file.Seek(-nUnread, CFile::current);
        m_lpBufCur = m_lpBufMax;
    } else {
        const UINT nUsed = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        if (nUsed != 0)
            file.Write(m_lpBufStart, nUsed);
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchiveEx::FillBuffer(UINT nBytesNeeded)
{
    CheckLoading();
    CFile& file = AttachedFile();
    UINT nAvail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (m_lpBufCur > m_lpBufStart && nAvail != 0)
        std::memmove(m_lpBufStart, m_lpBufCur, nAvail);
    UINT nRead = 0;
    do {
        if (nAvail >= m_nBufSize)
            break;
        nRead = file.Read(m_lpBufStart + nAvail, m_nBufSize - nAvail);
        nAvail += nRead;
    } while (nRead != 0 && nAvail < nBytesNeeded);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nAvail;
}

UINT CArchiveEx::Read(void* lpBuf, UINT nCount)
{
    CheckLoading();
    if (nCount == 0)
        return 0;
    BYTE* pDest = static_cast<BYTE*>(lpBuf);

    // What the buffer already holds.
    UINT nCopied = std::min(nCount, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(pDest, m_lpBufCur, nCopied);
    m_lpBufCur += nCopied;
    UINT nLeft = nCount - nCopied;
    if (nLeft == 0)
        return nCopied;

    // Whole buffer-size blocks go straight from the file to the caller.
    CFile& file = AttachedFile();
    UINT nDirect = nLeft - nLeft % m_nBufSize;
    while (nDirect != 0) {
        const UINT nRead = file.Read(pDest + nCopied, nDirect);
        if (nRead == 0)
            break;
        nCopied += nRead;
        nDirect -= nRead;
        nLeft -= nRead;
    }

    // The rest (less than a buffer) through the buffer, unless the file
    // already ended.
    if (nDirect == 0 && nLeft != 0) {
        FillBuffer(nLeft);
        const UINT nTake = std::min(nLeft, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
        std::memcpy(pDest + nCopied, m_lpBufCur, nTake);
        m_lpBufCur += nTake;
        nCopied += nTake;
    }
    return nCopied;
}

void CArchiveEx::Write(const void* lpBuf, UINT nCount)
{
    CheckStoring();
    if (nCount == 0)
        return;
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);

    const UINT nFit = std::min(nCount, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    std::memcpy(m_lpBufCur, pSrc, nFit);
    m_lpBufCur += nFit;
    pSrc += nFit;
    UINT nLeft = nCount - nFit;
    if (nLeft == 0)
        return;

    Flush();
    const UINT nDirect = nLeft - nLeft % m_nBufSize;
    if (nDirect != 0) {
        AttachedFile().Write(pSrc, nDirect);
        pSrc += nDirect;
        nLeft -= nDirect;
    }
    // Less than a buffer remains, and the buffer is empty.
    std::memcpy(m_lpBufCur, pSrc, nLeft);
    m_lpBufCur += nLeft;
}

void CArchiveEx::WriteValue(const void* pValue, UINT nWidth)
{
    CheckStoring();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth)
        Flush();
    // Only a closed stream has a buffer without room after the flush, and
    // Flush has thrown for it.
    std::memcpy(m_lpBufCur, pValue, nWidth);
    m_lpBufCur += nWidth;
}

void CArchiveEx::ReadValue(void* pValue, UINT nWidth)
{
    CheckLoading();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth) {
        FillBuffer(nWidth);
        if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    std::memcpy(pValue, m_lpBufCur, nWidth);
    m_lpBufCur += nWidth;
}

void CArchiveEx::WriteByte(BYTE value)
{
    WriteValue(&value, sizeof value);
}

BYTE CArchiveEx::ReadByte()
{
    BYTE value = 0;
    ReadValue(&value, sizeof value);
    return value;
}

void CArchiveEx::WriteWord(WORD value)
{
    WriteValue(&value, sizeof value);
}

WORD CArchiveEx::ReadWord()
{
    WORD value = 0;
    ReadValue(&value, sizeof value);
    return value;
}

void CArchiveEx::WriteInt(int32_t value)
{
    WriteValue(&value, sizeof value);
}

int32_t CArchiveEx::ReadInt()
{
    int32_t value = 0;
    ReadValue(&value, sizeof value);
    return value;
}

void CArchiveEx::WriteUInt(uint32_t value)
{
    WriteValue(&value, sizeof value);
}

uint32_t CArchiveEx::ReadUInt()
{
    uint32_t value = 0;
    ReadValue(&value, sizeof value);
    return value;
}

void CArchiveEx::WriteDouble(double value)
{
    static_assert(sizeof(double) == 8);
    WriteValue(&value, sizeof value);
}

double CArchiveEx::ReadDouble()
{
    double value = 0.0;
    ReadValue(&value, sizeof value);
    return value;
}

void CArchiveEx::WriteChars(LPCSTR pszText)
{
    if (!pszText)
        return;
    // The byte length, whatever the code page: counting characters in a
    // double-byte code page would write fewer bytes than the count the
    // caller stores, and the reader would lose its place.
    Write(pszText, static_cast<UINT>(std::strlen(pszText)));
}

void CArchiveEx::ReadChars(LPSTR pBuffer, int n)
{
    // |n| computed without overflow for the most negative n.
    const UINT nCount = n < 0 ? 0u - static_cast<UINT>(n) : static_cast<UINT>(n);
    for (UINT i = 0; i < nCount; ++i)
        pBuffer[i] = static_cast<char>(ReadByte());
    pBuffer[nCount] = '\0';
}

void CArchiveEx::Skip(DWORD nCount)
{
    BYTE scratch[512];
    while (nCount != 0) {
        const UINT nRead = Read(scratch, std::min<DWORD>(nCount, sizeof scratch));
        if (nRead == 0)
            break;
        nCount -= nRead;
    }
}

void CArchiveEx::WriteHGlobal(HGLOBAL hBlock)
{
    if (!hBlock) {
        WriteInt(-1);
        return;
    }
    const size_t nSize = GlobalSize(hBlock);
    // The size field is 32-bit and -1 means "no block".
    if (nSize > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    WriteInt(static_cast<int32_t>(nSize));
    const void* pData = GlobalLock(hBlock);
    try {
        Write(pData, static_cast<UINT>(nSize));
    } catch (...) {
        GlobalUnlock(hBlock);
        throw;
    }
    GlobalUnlock(hBlock);
}

BOOL CArchiveEx::ReadHGlobal(HGLOBAL& hBlock)
{
    hBlock = nullptr;
    const int32_t nSize = ReadInt();
    if (nSize == -1)
        return TRUE;
    // Sizes are checked before anything is allocated, so that a damaged
    // file cannot ask for a huge block. A negative size is a block that
    // cannot be allocated: FALSE, and nothing more is read. A size beyond the
    // end of the file is a short read: the rest of the file is consumed, as
    // reading the block would have done, and the result is FALSE.
    if (nSize < 0)
        return FALSE;
    const DWORD nBytes = static_cast<DWORD>(nSize);
    if (nBytes > GetRemaining()) {
        Skip(nBytes);
        return FALSE;
    }
    HGLOBAL hNew = GlobalAlloc(GMEM_FIXED, nBytes);
    if (!hNew)
        return FALSE;
    void* pData = GlobalLock(hNew);
    UINT nRead = 0;
    try {
        nRead = Read(pData, nBytes);
    } catch (...) {
        GlobalUnlock(hNew);
        GlobalFree(hNew);
        throw;
    }
    GlobalUnlock(hNew);
    if (nRead != nBytes) {
        GlobalFree(hNew);
        return FALSE;
    }
    hBlock = hNew;
    return TRUE;
}

CArchiveEx& CArchiveEx::WriteFileAlias(CFileAliasBlock& alias)
{
    WriteHGlobal(alias.GetFileAlias());
    return *this;
}

CArchiveEx& CArchiveEx::ReadFileAlias(CFileAliasBlock& alias)
{
    HGLOBAL hBlock = nullptr;
    if (ReadHGlobal(hBlock))
        alias.SetFileAlias(hBlock);
    return *this;
}

void ArchiveWriteString(CArchiveEx& ar, const CString& str)
{
    const int nLength = str.GetLength();
    ar.WriteInt(nLength);
    ar.Write(static_cast<LPCTSTR>(str), static_cast<UINT>(nLength));
}

void ArchiveReadString(CArchiveEx& ar, CString& str)
{
    const int32_t nLength = ar.ReadInt();
    // Checked against what remains of the file before allocating, so that a
    // damaged length cannot ask for a huge temporary.
    if (nLength < 0 || static_cast<DWORD>(nLength) > ar.GetRemaining())
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFileName());
    auto text = std::make_unique<char[]>(static_cast<size_t>(nLength) + 1);
    ar.ReadChars(text.get(), nLength);
    str = text.get();
}
