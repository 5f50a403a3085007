// CArchive: the class library's buffered binary archive over a CFile, with
// its exact byte format (little-endian integers, IEEE floats, the length
// prefixed string form). It serialises values field by field; there are no
// object-graph features (no CObject, WriteObject or ReadObject). The buffering
// is CArchiveBuffer's, which the engine's stream shares.
#pragma once

#include "platform/base/ArchiveBuffer.h"
#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDocument;
class CFile;

class CArchive : protected CArchiveBuffer {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // A buffer size below 128 is raised to 128, and a caller buffer is then
    // not used; otherwise a given buffer (not owned) is used, else the
    // archive allocates its own. The file must stay open while the archive
    // is attached to it.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Closes an archive still attached (flushing it unless the mode has
    // bNoFlushOnDelete); an error at this point is lost: call Close to see it.
    ~CArchive();

    using CArchiveBuffer::GetFile;
    using CArchiveBuffer::IsLoading;
    using CArchiveBuffer::IsStoring;
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax ? TRUE : FALSE; }

    // Raw bytes (Read returns fewer than asked only at the end of the file),
    // Flush (storing: writes the buffer; loading: gives unread buffered bytes
    // back to the file, so its position is the archive's), Close (flushes and
    // detaches the file, which stays open), Abort (detaches without flushing
    // or throwing) and FillBuffer: see CArchiveBuffer.
    using CArchiveBuffer::Abort;
    using CArchiveBuffer::Close;
    using CArchiveBuffer::FillBuffer;
    using CArchiveBuffer::Flush;
    using CArchiveBuffer::Read;
    using CArchiveBuffer::Write;
    // Loading: the bytes between the logical position and the end of the
    // file, which readers check stored sizes and counts against before they
    // allocate (0 when storing).
    using CArchiveBuffer::GetRemainingBytes;

    // Text lines. ReadString gives a line without its "\n" or "\r\n", FALSE at
    // the end of the file when nothing was left; WriteString writes the text
    // as it is (add the line end yourself).
    BOOL ReadString(CString& rString);
    void WriteString(LPCTSTR lpsz);

    // Element counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    // Values, little-endian. Reading past the end throws CArchiveException
    // endOfFile; reading a storing archive throws writeOnly and writing a
    // loading one readOnly, as the class library does. LONG is int and DWORD
    // is unsigned here.
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(int i);
    CArchive& operator<<(unsigned u);
    CArchive& operator<<(short s);
    CArchive& operator<<(char ch);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(bool) = delete;  // the format has no bool: say BYTE or int
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(int& i);
    CArchive& operator>>(unsigned& u);
    CArchive& operator>>(short& s);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(bool&) = delete;

    // The name of the file when the archive was opened.
    using CArchiveBuffer::m_strFileName;
    CDocument* m_pDocument = nullptr;  // not owned; set by the caller for the readers

private:
    friend CArchive& operator>>(CArchive& ar, CString& string);
};

// The class library's string form: the length as one byte below 255; else
// 0xFF and 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32 bits; then the
// bytes. Reading also accepts the UTF-16 form (0xFF, 0xFFFE, the length form
// again in characters, then UTF-16LE text), converted to the ANSI code page.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator<<(CArchive& ar, LPCTSTR psz);
CArchive& operator>>(CArchive& ar, CString& string);
