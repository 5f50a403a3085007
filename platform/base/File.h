// CFile: the class library's unbuffered binary file over a POSIX file
// descriptor. Paths are program paths (ANSI code page, '\' or '/'), converted
// to the file system's names at open. Failures throw CFileException.
// CStdioFile and CMemFile override its virtual operations.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    static constexpr int hFileNull = -1;

    CFile() = default;
    // Wraps a descriptor the caller opened; the caller keeps ownership (the
    // file is not closed on destruction).
    explicit CFile(int hFile);
    // Opens the file or throws CFileException.
    CFile(LPCTSTR pszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes an owned open file; errors at this point are lost (call Close to
    // see them).
    virtual ~CFile();

    // Opens a file. On failure returns FALSE and, when pError is given, fills
    // it with the cause, the errno value and the file name. Unlike Windows,
    // the share flags are not enforced: Linux has no mandatory sharing.
    // Descriptors are never inherited by child programs.
    virtual BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Reads up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes or throws (diskFull when the disk is full).
    virtual void Write(const void* lpBuf, UINT nCount);
    // Moves the position (nFrom: begin, current, end) and returns the new one.
    // A position before the start throws badSeek; past the end is allowed.
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    // Cuts or extends (with zeros) the file; the position moves to the new
    // length, as the class library does.
    virtual void SetLength(DWORD dwNewLen);
    // Writes the file's data through to the disk.
    virtual void Flush();
    // Closes the file; an error throws, and the file is closed all the same.
    virtual void Close();
    // Closes the file ignoring every error (used on failure paths); also
    // closes a descriptor that the file does not own.
    virtual void Abort();

    // The path as given to Open, its last part, and that part without its
    // extension (as the desktop shows a document's title).
    virtual CString GetFilePath() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR pszNewName);

    int m_hFile = hFileNull;
    BOOL m_bCloseOnDelete = FALSE;

protected:
    // Throws the CFileException for errno value err, naming this file.
    [[noreturn]] void ThrowErrno(int err) const;
    // The same for a failed read or write.
    [[noreturn]] void ThrowIoError(int err) const;

    CString m_strFileName;
};
