// CFile over POSIX descriptors (see File.h).
#include "platform/base/File.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/Verify.h"

namespace {

// Part of a program path after its last separator ('\', '/' or a drive's ':').
int NameStart(const CString& path)
{
    int pos = path.GetLength();
    while (pos > 0) {
        char c = path[pos - 1];
        if (c == '\\' || c == '/' || c == ':')
            break;
        --pos;
    }
    return pos;
}

// File positions beyond what the 32-bit interface can show are clamped: the
// program's files are far smaller, and a clamped value fails its checks.
DWORD ClampToDword(off_t value)
{
    if (value < 0)
        return 0;
    if (static_cast<unsigned long long>(value) > std::numeric_limits<DWORD>::max())
        return std::numeric_limits<DWORD>::max();
    return static_cast<DWORD>(value);
}

}  // namespace

CFile::CFile(int hFile)
    : m_hFile(hFile)
{
}

CFile::CFile(LPCTSTR pszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(pszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CFile::Abort();
}

BOOL CFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    VERIFY(m_hFile == hFileNull);
    if (m_hFile != hFileNull) {
        if (pError)
            *pError = CFileException(CFileException::generic, EBUSY, pszFileName);
        return FALSE;
    }
    m_strFileName = pszFileName;

    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        if (pError)
            *pError = CFileException(CFileException::generic, EINVAL, pszFileName);
        return FALSE;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }

    const std::string fsName = platform::PathToFileSystem(pszFileName);
    int fd;
    do {
        fd = ::open(fsName.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // Linux opens a folder for reading; Windows refuses it, and so do we.
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            err = EISDIR;
        }
    }
    if (fd < 0) {
        if (pError)
            *pError = CFileException(CFileException::OsErrorToException(err), err, pszFileName);
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(m_hFile, out + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowIoError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    auto* in = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_hFile, in + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowIoError(errno);
        }
        if (n == 0)
            ThrowErrno(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0) {
        int err = errno;
        // A position before the start is a bad seek, whatever errno says.
        AfxThrowFileException(err == EBADF ? CFileException::invalidFile : CFileException::badSeek, err,
                              m_strFileName);
    }
    if (pos > std::numeric_limits<LONG>::max())
        return std::numeric_limits<LONG>::max();
    return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const
{
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return ClampToDword(pos);
}

DWORD CFile::GetLength() const
{
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return ClampToDword(st.st_size);
}

void CFile::SetLength(DWORD dwNewLen)
{
    int rc;
    do {
        rc = ::ftruncate(m_hFile, static_cast<off_t>(dwNewLen));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        ThrowErrno(errno);
    if (::lseek(m_hFile, static_cast<off_t>(dwNewLen), SEEK_SET) < 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // Pipes and terminals cannot be synced; there is nothing to flush there.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // The descriptor is released even when close reports an error, so the
    // call is never repeated (repeating it could close a reused descriptor).
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile == hFileNull)
        return;
    ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

CString CFile::GetFileName() const
{
    return m_strFileName.Mid(NameStart(m_strFileName));
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::SetFilePath(LPCTSTR pszNewName)
{
    m_strFileName = pszNewName;
}

void CFile::ThrowErrno(int err) const
{
    CFileException::ThrowOsError(err, m_strFileName);
}

void CFile::ThrowIoError(int err) const
{
    // An open descriptor refuses a read or write only because of its access
    // mode (reading a file opened for writing): Windows calls that denied.
    if (err == EBADF && m_hFile != hFileNull)
        AfxThrowFileException(CFileException::accessDenied, err, m_strFileName);
    ThrowErrno(err);
}
