// The writer's output over the save helper.
#include "xml/XmlOutput.h"

#include <cerrno>
#include <cstdio>

#include "platform/base/Exceptions.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlNumbers.h"

// Gathers text and numbers in a memory buffer and passes them to a save file that replaces the
// target only on commit. Text appends flush the buffer once it reaches 65536 bytes; number appends
// leave that check to the next text. Close must be called to keep the result, since the destructor
// aborts a save that is still open.
CXMLOutput::CXMLOutput(const CString& strPath)
    : m_strPath(strPath)
{
    if (strPath.IsEmpty())
        return;
    CFileException error;
    if (m_File.Open(strPath, &error)) {
        m_bOpen = TRUE;
        m_Buffer.reserve(kFlushSize + 4096);
    } else {
        m_strOpenError = error.GetErrorMessage();
    }
}

CXMLOutput::~CXMLOutput()
{
    if (m_bOpen)
        m_File.Abort();
}

CXMLOutput& CXMLOutput::operator<<(std::string_view text)
{
    if (m_bOpen) {
        m_Buffer.append(text);
        Written();
    }
    return *this;
}

CXMLOutput& CXMLOutput::operator<<(int nValue)
{
    if (m_bOpen)
        xmlform::AppendInt(m_Buffer, nValue);
    return *this;
}

CXMLOutput& CXMLOutput::operator<<(unsigned int nValue)
{
    if (m_bOpen)
        xmlform::AppendInt(m_Buffer, nValue);
    return *this;
}

CXMLOutput& CXMLOutput::operator<<(double dValue)
{
    if (m_bOpen)
        xmlform::AppendGeneral(m_Buffer, dValue);
    return *this;
}

// Drops the save and marks the output closed before throwing, so later appends do nothing and the
// destructor does not abort a second time.
void CXMLOutput::FailWrite(int nError)
{
    const CFileException error(CFileException::OsErrorToException(nError), nError, m_strPath);
    const CString strText = error.GetErrorMessage();
    m_File.Abort();
    m_bOpen = FALSE;
    m_Buffer.clear();
    throw ErrWriteFile(strText);
}

void CXMLOutput::Flush()
{
    if (!m_bOpen || m_Buffer.empty())
        return;
    FILE* pStream = m_File.GetStream();
    // Cleared so that an older error is not reported as the cause; if the failing call sets none,
    // EIO stands in.
    errno = 0;
    const std::size_t n = std::fwrite(m_Buffer.data(), 1, m_Buffer.size(), pStream);
    if (n != m_Buffer.size() || std::fflush(pStream) != 0)
        FailWrite(errno != 0 ? errno : EIO);
    m_Buffer.clear();
}

void CXMLOutput::Close()
{
    if (!m_bOpen)
        return;
    Flush();
    CFileException error;
    // Cleared before the commit, so that the destructor leaves the file alone when the throw below
    // unwinds.
    m_bOpen = FALSE;
    if (!m_File.Commit(&error))
        throw ErrWriteFile(error.GetErrorMessage());
}

void CXMLOutput::Abort()
{
    if (m_bOpen)
        m_File.Abort();
    m_bOpen = FALSE;
    m_Buffer.clear();
}
