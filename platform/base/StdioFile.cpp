// CStdioFile: buffering and text-mode line ends over CFile (see StdioFile.h).
// The buffer holds either unread bytes or bytes waiting to be written, never
// both: switching direction first settles the other one.
#include "platform/base/StdioFile.h"

#include <algorithm>
#include <cstring>

CStdioFile::CStdioFile(LPCTSTR pszFileName, UINT nOpenFlags)
{
    // The virtual Open called here resolves to this class's version, so the mode and buffer counts
    // are set as well; its FALSE becomes the exception.
    CFileException error;
    if (!Open(pszFileName, nOpenFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile()
{
    if (m_hFile == hFileNull || !m_bCloseOnDelete)
        return;
    try {
        FlushWriteBuffer();
    } catch (CException&) {
        // Nothing can report it here; Close is the checked way to end a file.
    }
    // Abort rather than Close, because Close reports errors by throwing and a destructor must not
    // let an exception out.
    CFile::Abort();
}

BOOL CStdioFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (!CFile::Open(pszFileName, nOpenFlags, pError))
        return FALSE;
    // Text is the default: typeText is not looked at, and typeBinary wins if both are given.
    m_bText = !(nOpenFlags & typeBinary);
    // Counts left from an earlier file would pass its bytes off as this one's.
    m_nReadPos = m_nReadEnd = m_nWriteLen = 0;
    return TRUE;
}

// Callers come here only with no unread bytes left. Waiting output goes out first, since the read
// fills the same buffer and would overwrite it.
bool CStdioFile::FillReadBuffer()
{
    FlushWriteBuffer();
    // Set before the read, so that a read that throws leaves an empty buffer.
    m_nReadPos = m_nReadEnd = 0;
    m_nReadEnd = CFile::Read(m_pBuffer.get(), kBufferSize);
    return m_nReadEnd > 0;
}

int CStdioFile::GetRawByte()
{
    if (m_nReadPos == m_nReadEnd && !FillReadBuffer())
        return -1;
    // The cast keeps byte 0xFF as 255, distinct from the -1 that means the end of the file.
    return static_cast<unsigned char>(m_pBuffer[m_nReadPos++]);
}

// Peeking may refill the buffer, so a "\r" that was the last byte of one block is still matched
// with a "\n" that starts the next.
int CStdioFile::PeekRawByte()
{
    if (m_nReadPos == m_nReadEnd && !FillReadBuffer())
        return -1;
    return static_cast<unsigned char>(m_pBuffer[m_nReadPos]);
}

int CStdioFile::GetChar()
{
    int ch = GetRawByte();
    // Only a "\r" directly before "\n" is dropped; a lone one passes through, so "a\rb" reads back
    // unchanged.
    if (ch == '\r' && m_bText && PeekRawByte() == '\n')
        ch = GetRawByte();
    return ch;
}

void CStdioFile::DropReadBuffer()
{
    UINT unread = m_nReadEnd - m_nReadPos;
    m_nReadPos = m_nReadEnd = 0;
    // After a fill of 4096 bytes of which 100 were consumed, the file stands at 4096; moving back
    // 3996 puts it at 100, where the reader is.
    if (unread > 0)
        CFile::Seek(-static_cast<LONG>(unread), current);
}

void CStdioFile::FlushWriteBuffer()
{
    UINT pending = m_nWriteLen;
    // Emptied first: a failed write is reported once, not again on Close.
    m_nWriteLen = 0;
    if (pending > 0)
        CFile::Write(m_pBuffer.get(), pending);
}

void CStdioFile::PutRawByte(char ch)
{
    if (m_nWriteLen == kBufferSize)
        FlushWriteBuffer();
    m_pBuffer[m_nWriteLen++] = ch;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    if (m_bText) {
        // nCount counts converted bytes: the four file bytes "a\r\nb" come back as three.
        while (done < nCount) {
            int ch = GetChar();
            if (ch < 0)
                break;
            out[done++] = static_cast<char>(ch);
        }
        return done;
    }
    // The direct read below bypasses FillReadBuffer, so waiting bytes must be written here.
    FlushWriteBuffer();
    while (done < nCount) {
        if (m_nReadPos == m_nReadEnd) {
            // Large reads go straight to the file.
            if (nCount - done >= kBufferSize)
                return done + CFile::Read(out + done, nCount - done);
            if (!FillReadBuffer())
                break;
        }
        // With 10 bytes buffered and 50 wanted, this copies 10, and the next pass refills for the
        // other 40.
        UINT n = std::min(nCount - done, m_nReadEnd - m_nReadPos);
        std::memcpy(out + done, m_pBuffer.get() + m_nReadPos, n);
        m_nReadPos += n;
        done += n;
    }
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // Moves the file back to where the reader stopped, so the new bytes land there and not after
    // the block read ahead.
    DropReadBuffer();
    auto* in = static_cast<const char*>(lpBuf);
    if (m_bText) {
        for (UINT i = 0; i < nCount; ++i) {
            // A "\r" already in the data is not looked at: "a\r\n" is written as "a\r\r\n".
            if (in[i] == '\n')
                PutRawByte('\r');
            PutRawByte(in[i]);
        }
        return;
    }
    if (nCount >= kBufferSize) {
        // Earlier bytes must reach the file before this block, which skips the buffer.
        FlushWriteBuffer();
        CFile::Write(in, nCount);
        return;
    }
    // With 4000 bytes waiting, 200 more would not fit in 4096, so the buffer is emptied first. The
    // block is smaller than the buffer, so it then fits.
    if (m_nWriteLen + nCount > kBufferSize)
        FlushWriteBuffer();
    std::memcpy(m_pBuffer.get() + m_nWriteLen, in, nCount);
    m_nWriteLen += nCount;
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom)
{
    // At most one of these two steps has work to do. Afterwards the file's own position is the
    // logical one, which a seek relative to current depends on.
    FlushWriteBuffer();
    DropReadBuffer();
    return CFile::Seek(lOff, nFrom);
}

DWORD CStdioFile::GetPosition() const
{
    // Unread bytes lie behind the file's position and waiting ones ahead of it: 4096 with 3996
    // unread gives 100, and 500 with 10 waiting gives 510.
    return CFile::GetPosition() - (m_nReadEnd - m_nReadPos) + m_nWriteLen;
}

DWORD CStdioFile::GetLength() const
{
    DWORD length = CFile::GetLength();
    // Waiting bytes may reach past the end: 20 of them at position 95 of a 100-byte file make the
    // length 115.
    if (m_nWriteLen > 0)
        length = std::max(length, GetPosition());
    return length;
}

void CStdioFile::SetLength(DWORD dwNewLen)
{
    // Waiting bytes must land before the cut, and bytes read ahead must go, or data beyond the new
    // end could still be read.
    FlushWriteBuffer();
    DropReadBuffer();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    FlushWriteBuffer();
    CFile::Flush();
}

void CStdioFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    try {
        FlushWriteBuffer();
    } catch (CException&) {
        // The file is closed all the same; the write error is the one shown.
        m_nReadPos = m_nReadEnd = 0;
        CFile::Abort();
        throw;
    }
    m_nReadPos = m_nReadEnd = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nReadPos = m_nReadEnd = m_nWriteLen = 0;
    CFile::Abort();
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    int ch = GetChar();
    // Testing the first byte apart tells the end of the file from an empty line, which returns
    // TRUE with an empty string.
    if (ch < 0) {
        rString.Empty();
        return FALSE;
    }
    while (ch >= 0 && ch != '\n') {
        line.push_back(static_cast<char>(ch));
        ch = GetChar();
    }
    // In binary mode GetChar leaves the "\r" of a "\r\n" in place, so it is taken off here.
    if (ch == '\n' && !line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(std::string_view(line));
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    // One place is kept for the terminator; with nMax 1 nothing is read and the result is an empty
    // string.
    while (n + 1 < nMax) {
        int ch = GetChar();
        if (ch < 0) {
            if (n == 0)
                return nullptr;
            break;
        }
        lpsz[n++] = static_cast<char>(ch);
        if (ch == '\n')
            break;
    }
    lpsz[n] = '\0';
    return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}
