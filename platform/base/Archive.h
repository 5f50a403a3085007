// CArchive: the class library's buffered binary archive over a CFile, with
// its exact byte format (little-endian integers, IEEE floats, the length
// prefixed string form). It serialises values field by field; there are no
// object-graph features (no CObject, WriteObject or ReadObject).
#pragma once

#include <memory>

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDocument;
class CFile;

class CArchive {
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

    BOOL IsLoading() const { return (m_nMode & load) ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & load) ? FALSE : TRUE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax ? TRUE : FALSE; }
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns fewer than nMax only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives unread buffered
    // bytes back to the file, so its position is the archive's.
    void Flush();
    // Flushes and detaches the file (the file itself stays open).
    void Close();
    // Detaches the file without flushing and without throwing.
    void Abort();
    // Loading: makes at least nBytesNeeded bytes available in the buffer when
    // the file still holds them.
    void FillBuffer(UINT nBytesNeeded);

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

    CString m_strFileName;
    CDocument* m_pDocument = nullptr;  // not owned; set by the caller for the readers

private:
    void CheckLoading() const;
    void CheckStoring() const;
    void CheckAttached() const;
    void PutBytes(const BYTE* bytes, UINT n);
    void GetBytes(BYTE* bytes, UINT n);
    // Bytes the file still holds after the archive's position, when the file
    // can tell (a pipe cannot).
    bool RemainingBytes(unsigned long long& remaining) const;
    // Reads exactly nBytes into a string, never allocating more than the
    // file holds; throws endOfFile when it holds fewer.
    std::string ReadExactly(unsigned long long nBytes);

    friend CArchive& operator>>(CArchive& ar, CString& string);

    UINT m_nMode = store;
    UINT m_nBufSize = 0;
    CFile* m_pFile = nullptr;  // not owned; null once closed
    BYTE* m_lpBufStart = nullptr;
    BYTE* m_lpBufCur = nullptr;
    BYTE* m_lpBufMax = nullptr;
    std::unique_ptr<BYTE[]> m_pOwnBuffer;  // null when the caller's buffer is used
};

// The class library's string form: the length as one byte below 255; else
// 0xFF and 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32 bits; then the
// bytes. Reading also accepts the UTF-16 form (0xFF, 0xFFFE, the length form
// again in characters, then UTF-16LE text), converted to the ANSI code page.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator<<(CArchive& ar, LPCTSTR psz);
CArchive& operator>>(CArchive& ar, CString& string);
