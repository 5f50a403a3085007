// CMemFile: the class library's file in memory. It grows in steps of
// nGrowBytes as it is written, or works on a caller's fixed buffer that it
// never frees. Archives over it build clipboard data and chunks in memory.
#pragma once

#include "platform/base/File.h"

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Works on the caller's buffer, as Attach does.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Works on a caller's buffer (not owned: never freed nor reallocated).
    // With nGrowBytes 0 the buffer's bytes are the file and it cannot grow: a
    // write or SetLength past its end throws CFileException diskFull. With
    // nGrowBytes > 0 the file starts empty; growing past the buffer moves
    // the file to a block of its own. Unlike Windows, the caller's buffer is
    // never handed to realloc, so any buffer may be attached.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer to the caller and leaves the file empty. A block the
    // file allocated itself comes from malloc: the caller releases it with
    // free.
    BYTE* Detach();

    // A memory file has no name to open: throws CNotSupportedException.
    BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // Reads stop at the end of the data; past it they return 0.
    UINT Read(void* lpBuf, UINT nCount) override;
    // Writing past the end fills the gap with zeros.
    void Write(const void* lpBuf, UINT nCount) override;
    // Positions past the end are allowed; before the start throw badSeek.
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetPosition() const override { return m_nPosition; }
    DWORD GetLength() const override { return m_nFileSize; }
    void SetLength(DWORD dwNewLen) override;
    void Flush() override {}
    // Frees an owned buffer and empties the file.
    void Close() override;
    void Abort() override { Close(); }

protected:
    // Where the file's own bytes live: malloc here; a shared file keeps them
    // in a global block. Alloc and Realloc answer null when memory is short
    // (Realloc then leaves the old block as it was). A derived class whose
    // Free differs must Close in its own destructor: the base's runs after
    // the override is gone.
    virtual BYTE* Alloc(size_t nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, size_t nBytes);
    virtual void Free(BYTE* lpMem);
    // Takes over a block that Alloc could have made, holding nBytes of data
    // (the file's length and its capacity), as the file's own.
    void AdoptBuffer(BYTE* lpBuffer, UINT nBytes, UINT nGrowBytes);

private:
    // Makes room for at least nNewSize bytes or throws.
    void GrowFile(UINT nNewSize);
    void FreeBuffer();

    BYTE* m_lpBuffer = nullptr;  // owned when m_bAutoDelete
    UINT m_nBufferSize = 0;
    UINT m_nFileSize = 0;
    UINT m_nPosition = 0;
    UINT m_nGrowBytes = 1024;
    bool m_bAutoDelete = true;
};
