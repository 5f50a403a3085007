// COleStreamFile: a CFile over an IStream, so that a CArchive reads and
// writes a stream of a compound file ("Contents") as it would a file. It
// holds one reference to its stream; failures throw CFileException with the
// cause of the storage code (its system error is the code itself).
#pragma once

#include "platform/base/File.h"
#include "platform/ole/Storage.h"

class COleStreamFile : public CFile {
public:
    // Takes over a reference the caller holds to lpStream (may be null).
    explicit COleStreamFile(LPSTREAM lpStream = nullptr);
    ~COleStreamFile() override;

    // Takes over the caller's reference to a stream; the file must hold
    // none.
    void Attach(LPSTREAM lpStream);
    // Gives the stream (with the file's reference) back to the caller.
    LPSTREAM Detach();
    IStream* GetStream() const { return m_lpStream; }

    // Opens or creates the stream lpszStreamName (a name in the ANSI code
    // page) of lpStorage. nOpenFlags are CFile's mode and share flags, which
    // are the storage's flags; CreateStream adds modeCreate's replacing. On
    // failure FALSE, with pError filled (fileNotFound when there is no such
    // stream).
    BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = nullptr);
    BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate,
                      CFileException* pError = nullptr);
    // A stream of its own in memory.
    BOOL CreateMemoryStream(CFileException* pError = nullptr);

    // A stream file is opened by stream, not by path: refused
    // (CNotSupportedException).
    BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetPosition() const override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    void Flush() override;
    // Releases the stream.
    void Close() override;
    void Abort() override;

private:
    [[noreturn]] void Throw(HRESULT hr) const;
    BOOL OpenOrCreate(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags, bool bCreate,
                      CFileException* pError);

    LPSTREAM m_lpStream = nullptr;  // owned: one reference
};
