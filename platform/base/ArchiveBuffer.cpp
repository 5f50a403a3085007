// CArchiveBuffer: the buffer of the archives over a CFile (see
// ArchiveBuffer.h). Loading keeps [m_lpBufCur, m_lpBufMax) as the bytes read
// from the file but not yet by the caller; storing keeps
// [m_lpBufStart, m_lpBufCur) as the bytes not yet written to the file.
#include "platform/base/ArchiveBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/Verify.h"

namespace {

// The smallest buffer the archives work with.
constexpr int kMinBufSize = 128;
// Lengths that the file cannot vouch for (pipes) are read in steps of this
// size, so memory grows only with the bytes that actually arrive.
constexpr uint64_t kReadStep = 64 * 1024;

}  // namespace

CArchiveBuffer::CArchiveBuffer(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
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
    } else {
        m_pOwnBuffer = std::make_unique<BYTE[]>(m_nBufSize);
        m_lpBufStart = m_pOwnBuffer.get();
    }
    m_lpBufMax = m_lpBufStart + m_nBufSize;
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

CArchiveBuffer::~CArchiveBuffer()
{
    if (!m_pFile)
        return;
    try {
        Close();
    } catch (...) {
        // Lost by design: a destructor cannot report it. Close has detached
        // the file all the same.
    }
}

void CArchiveBuffer::CheckLoading() const
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchiveBuffer::CheckStoring() const
{
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchiveBuffer::CheckAttached() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
}

CFile& CArchiveBuffer::AttachedFile() const
{
    CheckAttached();
    return *m_pFile;
}

void CArchiveBuffer::Detach()
{
    m_pFile = nullptr;
    // No room and nothing to read, so that any later use reaches the missing
    // file and throws instead of filling a buffer that is never written.
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart;
}

void CArchiveBuffer::Close()
{
    if (!m_pFile)
        return;
    try {
        Flush();
    } catch (...) {
        Detach();
        throw;
    }
    Detach();
}

void CArchiveBuffer::Abort()
{
    Detach();
}

void CArchiveBuffer::Flush()
{
    CFile& file = AttachedFile();
    if (IsLoading()) {
        const UINT nUnread = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        // The unread bytes stay readable when the file cannot seek back.
        m_bFileSpanKnown = false;
        if (nUnread != 0)
            file.Seek(-static_cast<LONG>(nUnread), CFile::current);
        m_lpBufCur = m_lpBufMax;
    } else {
        const UINT nUsed = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        // Emptied first, so that a failed write is never repeated.
        m_lpBufCur = m_lpBufStart;
        if (nUsed != 0)
            file.Write(m_lpBufStart, nUsed);
    }
}

void CArchiveBuffer::FillBuffer(UINT nBytesNeeded)
{
    CheckLoading();
    CFile& file = AttachedFile();
    UINT nAvail = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (m_lpBufCur > m_lpBufStart && nAvail != 0)
        std::memmove(m_lpBufStart, m_lpBufCur, nAvail);
    UINT nRead = 0;
    m_bFileSpanKnown = false;
    do {
        if (nAvail >= m_nBufSize)
            break;
        nRead = file.Read(m_lpBufStart + nAvail, m_nBufSize - nAvail);
        nAvail += nRead;
    } while (nRead != 0 && nAvail < nBytesNeeded);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nAvail;
}

UINT CArchiveBuffer::Read(void* lpBuf, UINT nCount)
{
    CheckLoading();
    if (nCount == 0)
        return 0;
    BYTE* pDest = static_cast<BYTE*>(lpBuf);

    // What the buffer already holds.
    UINT nCopied = std::min(nCount, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    if (nCopied != 0)
        std::memcpy(pDest, m_lpBufCur, nCopied);
    m_lpBufCur += nCopied;
    UINT nLeft = nCount - nCopied;
    if (nLeft == 0)
        return nCopied;

    // Whole buffer-size blocks go straight from the file to the caller.
    CFile& file = AttachedFile();
    UINT nDirect = nLeft - nLeft % m_nBufSize;
    m_bFileSpanKnown = false;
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
        if (nTake != 0)
            std::memcpy(pDest + nCopied, m_lpBufCur, nTake);
        m_lpBufCur += nTake;
        nCopied += nTake;
    }
    return nCopied;
}

void CArchiveBuffer::Write(const void* lpBuf, UINT nCount)
{
    CheckStoring();
    if (nCount == 0)
        return;
    CFile& file = AttachedFile();
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);

    const UINT nFit = std::min(nCount, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
    if (nFit != 0)
        std::memcpy(m_lpBufCur, pSrc, nFit);
    m_lpBufCur += nFit;
    pSrc += nFit;
    UINT nLeft = nCount - nFit;
    if (nLeft == 0)
        return;

    Flush();
    const UINT nDirect = nLeft - nLeft % m_nBufSize;
    if (nDirect != 0) {
        file.Write(pSrc, nDirect);
        pSrc += nDirect;
        nLeft -= nDirect;
    }
    // Less than a buffer remains, and the buffer is empty.
    if (nLeft != 0)
        std::memcpy(m_lpBufCur, pSrc, nLeft);
    m_lpBufCur += nLeft;
}

void CArchiveBuffer::WriteValue(uint64_t value, UINT nWidth)
{
    VERIFY(nWidth >= 1 && nWidth <= 8);
    CheckStoring();
    CheckAttached();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth)
        Flush();
    for (UINT i = 0; i < nWidth; ++i)
        m_lpBufCur[i] = static_cast<BYTE>(value >> (8 * i));
    m_lpBufCur += nWidth;
}

uint64_t CArchiveBuffer::ReadValue(UINT nWidth)
{
    VERIFY(nWidth >= 1 && nWidth <= 8);
    CheckLoading();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth) {
        FillBuffer(nWidth);
        if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nWidth)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    uint64_t value = 0;
    for (UINT i = 0; i < nWidth; ++i)
        value |= static_cast<uint64_t>(m_lpBufCur[i]) << (8 * i);
    m_lpBufCur += nWidth;
    return value;
}

uint64_t CArchiveBuffer::GetRemainingBytes() const
{
    if (!m_pFile || !IsLoading())
        return 0;
    // Readers ask before every count they take: the file's part is asked of
    // the file only once between two of the buffer's own reads or seeks.
    if (!m_bFileSpanKnown) {
        const uint64_t nLength = m_pFile->GetLength();
        const uint64_t nPosition = m_pFile->GetPosition();
        m_nFileSpan = nLength > nPosition ? nLength - nPosition : 0;
        m_bFileSpanKnown = true;
    }
    // The buffered bytes can be read whatever happened to the file since;
    // a file cut shorter than its position adds nothing to them.
    const uint64_t nUnread = static_cast<uint64_t>(m_lpBufMax - m_lpBufCur);
    return nUnread + m_nFileSpan;
}

std::string CArchiveBuffer::ReadExactly(uint64_t nCount)
{
    CheckLoading();
    CheckAttached();
    bool bKnown = true;
    uint64_t nRemaining = 0;
    try {
        nRemaining = GetRemainingBytes();
    } catch (CFileException&) {
        bKnown = false;
    }
    // Checked before anything is allocated: a damaged length must not cost
    // memory that the file could never fill.
    if ((bKnown && nCount > nRemaining) || nCount > static_cast<uint64_t>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    const uint64_t nStep = bKnown ? nCount : kReadStep;
    std::string bytes;
    while (bytes.size() < nCount) {
        const size_t nAt = bytes.size();
        const UINT nPart = static_cast<UINT>(std::min(nStep, nCount - nAt));
        bytes.resize(nAt + nPart);
        if (Read(bytes.data() + nAt, nPart) != nPart)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    return bytes;
}
