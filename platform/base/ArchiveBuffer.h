// CArchiveBuffer: the buffering that the class library's archive (CArchive)
// and the engine's stream (CArchiveEx) share over a CFile: the buffer (its own
// or the caller's), Flush and FillBuffer, raw reads and writes that bypass the
// buffer in whole buffer-size blocks, little-endian values of 1 to 8 bytes, and
// the check of a length read from the file against what the file still holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile;

class CArchiveBuffer {
public:
    // Bit 0x01 of the mode: set = loading, clear = storing. Other bits belong
    // to the archive built on the buffer.
    //
    // A buffer size below 128 is raised to 128, and a caller buffer is then
    // not used; otherwise a given buffer (not owned, never freed) is used,
    // else the buffer allocates its own. The file (not owned) must stay open
    // while it is attached. Storing starts with the whole buffer free, loading
    // with nothing in it, so that the first read fills it.
    CArchiveBuffer(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf);
    CArchiveBuffer(const CArchiveBuffer&) = delete;
    CArchiveBuffer& operator=(const CArchiveBuffer&) = delete;
    // Closes when a file is still attached. A failure at that point is lost:
    // call Close to see it.
    ~CArchiveBuffer();

    BOOL IsLoading() const { return (m_nMode & kLoading) ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & kLoading) ? FALSE : TRUE; }
    // The attached file; null once closed or aborted.
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns fewer than nCount only at the end of the file
    // (no exception). Both copy through the buffer; only the whole
    // buffer-size blocks of a large transfer go straight to or from the file.
    UINT Read(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nCount);

    // Storing: writes the buffered bytes to the file. Loading: moves the file
    // position back over the bytes buffered but not yet read, so that the
    // file position is the logical one. The buffer is empty afterwards.
    void Flush();
    // Loading: keeps the unread bytes (moved to the start of the buffer) and
    // reads from the file while reads return bytes, the buffer is not full
    // and it holds fewer than nBytesNeeded.
    void FillBuffer(UINT nBytesNeeded);
    // Flushes and detaches the file (which stays open). The file is detached
    // even when the flush throws, so a failed write is reported once.
    void Close();
    // Detaches the file without flushing and without throwing.
    void Abort();

    // Every use of a detached buffer's file throws CArchiveException generic;
    // reading a storing buffer throws writeOnly, writing a loading one
    // readOnly.

protected:
    // A value of nWidth (1 to 8) bytes, little-endian whatever the host.
    // Reading it past the end of the file throws CArchiveException endOfFile.
    void WriteValue(uint64_t value, UINT nWidth);
    uint64_t ReadValue(UINT nWidth);

    // Loading: the bytes between the logical position and the end of the
    // file (0 when storing or detached). The file's own exception passes
    // through when it cannot tell its length or position (a pipe).
    uint64_t GetRemainingBytes() const;
    // Loading: reads exactly nCount bytes, for a length read from the file.
    // A count beyond what the file holds (or above INT_MAX) throws endOfFile
    // before anything is read or allocated. When the file cannot tell its
    // length the bytes are read in bounded steps, so memory grows only with
    // what arrives, and a short file throws endOfFile.
    std::string ReadExactly(uint64_t nCount);

    void CheckLoading() const;
    void CheckStoring() const;
    // Throws CArchiveException generic when the file is detached.
    void CheckAttached() const;
    CFile& AttachedFile() const;

    // The name of the file when the buffer was opened, for the exceptions.
    CString m_strFileName;
    UINT m_nMode = 0;
    UINT m_nBufSize = 0;
    CFile* m_pFile = nullptr;  // not owned; null once closed
    BYTE* m_lpBufStart = nullptr;
    // Loading: the next unread byte and the end of the valid bytes. Storing:
    // the next free byte and the end of the buffer.
    BYTE* m_lpBufCur = nullptr;
    BYTE* m_lpBufMax = nullptr;

private:
    static constexpr UINT kLoading = 0x01;

    void Detach();

    std::unique_ptr<BYTE[]> m_pOwnBuffer;  // null when the caller's buffer is used
    // Loading: the bytes of the file after its position, as last asked;
    // forgotten whenever the buffer reads or moves the file.
    mutable uint64_t m_nFileSpan = 0;
    mutable bool m_bFileSpanKnown = false;
};
