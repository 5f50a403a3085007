// CStdioFile: the class library's buffered file with line reading and
// writing. In text mode (the default, or typeText) "\n" is written as "\r\n",
// the line end of the system's text files, and "\r\n" reads back as "\n"; in
// binary mode (typeBinary) bytes pass unchanged.
#pragma once

#include <memory>

#include "platform/base/File.h"

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    // Opens the file or throws CFileException.
    CStdioFile(LPCTSTR pszFileName, UINT nOpenFlags);
    // Writes what is still buffered and closes an owned file; errors at this
    // point are lost (call Close to see them).
    ~CStdioFile() override;

    BOOL Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Positions are byte offsets in the file, whatever the mode.
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetPosition() const override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    // Writes the buffer out and the file's data through to the disk.
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Reads the next line without its line end ("\n" or "\r\n", in either
    // mode). FALSE at the end of the file when nothing was left to read; a
    // last line without a line end is still a line.
    virtual BOOL ReadString(CString& rString);
    // As the C library's fgets: at most nMax - 1 bytes, up to and including
    // the "\n", zero-terminated. Null at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Writes the text; in text mode each "\n" becomes "\r\n".
    virtual void WriteString(LPCTSTR lpsz);

    BOOL IsTextMode() const { return m_bText ? TRUE : FALSE; }

private:
    static constexpr UINT kBufferSize = 4096;

    // The next byte as the mode shows it, -1 at the end of the file.
    int GetChar();
    // The next raw byte of the file, consuming it or not; -1 at the end.
    int GetRawByte();
    int PeekRawByte();
    bool FillReadBuffer();
    void PutRawByte(char ch);
    // Writes pending bytes to the file.
    void FlushWriteBuffer();
    // Gives unread buffered bytes back to the file (moves its position back),
    // so the descriptor's position is the logical one.
    void DropReadBuffer();

    bool m_bText = true;
    std::unique_ptr<char[]> m_pBuffer = std::make_unique<char[]>(kBufferSize);
    // Reading: the unread bytes are [m_nReadPos, m_nReadEnd).
    UINT m_nReadPos = 0;
    UINT m_nReadEnd = 0;
    // Writing: the first m_nWriteLen bytes are waiting to be written.
    UINT m_nWriteLen = 0;
};
