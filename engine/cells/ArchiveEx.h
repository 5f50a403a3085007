// CArchiveEx: the buffered binary stream through which every object of the
// native files (documents, templates, libraries, workspaces) writes and reads
// itself, field by field. It buffers like the class library's archive over a
// CFile but has none of its object-graph features. All values are
// little-endian with no padding and no type tags. The buffering is
// CArchiveBuffer's, which the class library's archive shares.
#pragma once

#include <cstdint>

#include "engine/cells/FileAliasBlock.h"
#include "platform/base/ArchiveBuffer.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile;
class CDocument;

class CArchiveEx : protected CArchiveBuffer {
public:
    // Mode bits. Only load is looked at; callers may pass other bits (0x02)
    // and the stream ignores them.
    enum Mode : UINT { store = 0x00, load = 0x01 };

    // Opens a stream on an open file, which the stream does not own and which
    // must outlive it (or the call to Close). A buffer size below 128 is
    // raised to 128 and the caller's buffer is then not used; otherwise a
    // given buffer is used and never freed by the stream. Without one the
    // stream allocates its own. The destructor closes the stream when a file
    // is still attached; a failure at that point is lost: call Close to see
    // it.
    CArchiveEx(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchiveEx(const CArchiveEx&) = delete;
    CArchiveEx& operator=(const CArchiveEx&) = delete;

    // Flushes and detaches the file. Any later access to the file throws the
    // archive exception with cause generic.
    using CArchiveBuffer::Close;

    using CArchiveBuffer::IsLoading;
    using CArchiveBuffer::IsStoring;
    // The attached file; null once the stream is closed.
    using CArchiveBuffer::GetFile;
    // The name of the file when the stream was opened.
    const CString& GetFileName() const { return m_strFileName; }

    // Loading: the bytes between the logical position and the end of the
    // file. Readers check stored sizes and counts against it before they
    // allocate.
    DWORD GetRemaining() const;

    // Raw bytes. Read returns the number of bytes read; fewer than nCount
    // only at the end of the file (no exception).
    using CArchiveBuffer::Read;
    using CArchiveBuffer::Write;

    // Storing: writes the buffered bytes to the file. Loading: moves the
    // file position back over the bytes buffered but not yet read, so that
    // the file position is the logical one. The buffer is empty afterwards.
    using CArchiveBuffer::Flush;
    // Loading: keeps the unread bytes and reads from the file until the
    // buffer holds at least nBytesNeeded bytes, is full, or the file ends.
    using CArchiveBuffer::FillBuffer;

    // Typed values. A read that meets the end of the file throws
    // CArchiveException(endOfFile).
    void WriteByte(BYTE value);
    BYTE ReadByte();
    void WriteWord(WORD value);
    WORD ReadWord();
    void WriteInt(int32_t value);
    int32_t ReadInt();
    void WriteUInt(uint32_t value);
    uint32_t ReadUInt();
    void WriteDouble(double value);
    double ReadDouble();

    // The bytes of a zero-terminated text, without length or terminator; the
    // caller writes the count itself.
    void WriteChars(LPCSTR pszText);
    // Reads |n| bytes, one at a time, into pBuffer and appends a zero byte:
    // pBuffer must hold |n| + 1 bytes.
    void ReadChars(LPSTR pBuffer, int n);

    // A global memory block: its size (32-bit) and its bytes; a null block is
    // the size -1. ReadHGlobal gives TRUE and the block (null for -1), which
    // the caller frees, or FALSE and null when the block cannot be allocated
    // or the file holds fewer bytes than its size. Sizes are checked against
    // the rest of the file before allocating: a negative size reads nothing
    // more, a size beyond the end consumes the rest of the file.
    void WriteHGlobal(HGLOBAL hBlock);
    BOOL ReadHGlobal(HGLOBAL& hBlock);

    // The bitmap record (a bitmap as a packed DIB in a memory block) needs
    // the conversion above this folder: WriteBitmap and ReadBitmap in
    // engine/render/ArchiveBitmap.h.

    // A file alias as a memory block. Reading hands the block (null for -1)
    // to the alias; a block that cannot be read leaves the alias unchanged.
    CArchiveEx& WriteFileAlias(CFileAliasBlock& alias);
    CArchiveEx& ReadFileAlias(CFileAliasBlock& alias);

    // The document being read or written, for readers that need it; set by
    // the caller.
    CDocument* m_pDocument = nullptr;  // not owned

private:
    // Loading: consumes up to nCount bytes without keeping them.
    void Skip(DWORD nCount);

    friend void ArchiveReadString(CArchiveEx& ar, CString& str);
};

// A string: its length (32-bit), then its bytes without terminator.
void ArchiveWriteString(CArchiveEx& ar, const CString& str);
// Reads a string. A length that is negative or larger than what remains of
// the file throws CArchiveException(endOfFile) before anything is allocated;
// str is unchanged when the read fails. The text ends at its first zero byte.
void ArchiveReadString(CArchiveEx& ar, CString& str);
