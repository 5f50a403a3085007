// CSaveFile: replacing a file through a temporary file in its folder (see
// SaveFile.h).
#include "platform/base/SaveFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/BaseInternal.h"
#include "platform/base/CodePage.h"
#include "platform/base/Verify.h"

namespace {

// Linux's own limit on links followed while resolving one path.
constexpr int kMaxLinks = 40;

// The process's umask, read without changing it: umask(2) can only be read
// by setting it, which would race with files other threads are creating.
// Where /proc cannot tell, new files are private to the user.
mode_t ProcessUmask()
{
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[4096];
        ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
        ::close(fd);
        if (n > 0) {
            buffer[n] = '\0';
            if (const char* line = std::strstr(buffer, "\nUmask:")) {
                char* end = nullptr;
                unsigned long mask = std::strtoul(line + 7, &end, 8);
                if (end != line + 7 && mask <= 0777)
                    return static_cast<mode_t>(mask);
            }
        }
    }
    return 077;
}

// The folder part of a file system name, with its final '/'; empty for a
// bare name.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the entry a save replaces. info is
// the entry's lstat when it exists. Returns 0 or an errno value.
int ResolveLinks(std::string& path, struct stat& info, bool& exists)
{
    for (int links = 0;; ++links) {
        if (::lstat(path.c_str(), &info) != 0) {
            // A missing file (or a link leading nowhere) is made new; a
            // missing folder fails later, when the temporary file is made.
            exists = false;
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return 0;
        }
        if (links == kMaxLinks)
            return ELOOP;
        std::string target(info.st_size > 0 ? size_t(info.st_size) + 1 : 4096, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        if (size_t(n) >= target.size() || n == 0)
            return ELOOP;  // changed while we looked: give up rather than guess
        target.resize(size_t(n));
        path = target[0] == '/' ? target : FolderOf(path) + target;
    }
}

// Makes a folder's entries durable (the rename). Not every file system can
// sync a folder; that costs durability, not correctness, and is not an error.
void SyncFolder(const std::string& target)
{
    std::string folder = FolderOf(target);
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

CSaveFile::~CSaveFile()
{
    Discard();
}

BOOL CSaveFile::Open(LPCTSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    if ((nOpenFlags & 3) == modeRead || (nOpenFlags & 3) == 3 || (nOpenFlags & modeNoTruncate)) {
        if (pError)
            *pError = CFileException(CFileException::generic, EINVAL, pszFileName);
        return FALSE;
    }
    return Open(pszFileName, pError);
}

BOOL CSaveFile::Open(LPCTSTR pszFileName, CFileException* pError)
{
    VERIFY(m_hFile == hFileNull);
    if (m_hFile != hFileNull) {
        if (pError)
            *pError = CFileException(CFileException::generic, EBUSY, pszFileName);
        return FALSE;
    }
    m_strFileName = pszFileName;
    m_nStreamError = 0;
    m_strTarget = pszFileName ? platform::PathToFileSystem(pszFileName) : std::string();
    if (m_strTarget.empty())
        return Fail(ENOENT, pError);

    struct stat old {};
    bool exists = false;
    if (int err = ResolveLinks(m_strTarget, old, exists))
        return Fail(err, pError);
    mode_t mode = 0666 & ~ProcessUmask();
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return Fail(EISDIR, pError);
        // Renaming over a device or a pipe would replace the node itself.
        if (!S_ISREG(old.st_mode))
            return Fail(EINVAL, pError);
        if (::faccessat(AT_FDCWD, m_strTarget.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(errno, pError);
        mode = old.st_mode & 0777;
    }

    const std::string name = m_strTarget.substr(FolderOf(m_strTarget).size());
    m_strTemp = FolderOf(m_strTarget) + ".~" + name.substr(0, platform::detail::kTempNameKeep) + ".XXXXXX";
    int fd = ::mkostemp(m_strTemp.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        m_strTemp.clear();
        return Fail(err, pError);
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    // The owner first: changing it clears permission bits that fchmod sets.
    // Only a privileged process may give the file away, so failures only
    // leave the file ours.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] int groupOnly = ::fchown(fd, uid_t(-1), old.st_gid);
        }
    }
    if (::fchmod(fd, mode) != 0)
        return Fail(errno, pError);

    static const cookie_io_functions_t kFunctions = {nullptr, StreamWrite, StreamSeek, nullptr};
    m_pStream = ::fopencookie(this, "w", kFunctions);
    if (!m_pStream)
        return Fail(errno ? errno : ENOMEM, pError);
    return TRUE;
}

ssize_t CSaveFile::StreamWrite(void* cookie, const char* data, size_t size)
{
    auto* self = static_cast<CSaveFile*>(cookie);
    if (self->m_hFile == hFileNull) {
        errno = EBADF;  // the save was dropped: so are the buffered bytes
        return 0;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(self->m_hFile, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            if (!self->m_nStreamError)
                self->m_nStreamError = err;
            errno = err;
            // The stream counts what was taken; 0 is its error signal.
            return done > 0 ? ssize_t(done) : 0;
        }
        done += size_t(n);
    }
    return ssize_t(done);
}

int CSaveFile::StreamSeek(void* cookie, off64_t* offset, int whence)
{
    auto* self = static_cast<CSaveFile*>(cookie);
    off_t pos = ::lseek(self->m_hFile, *offset, whence);
    if (pos < 0)
        return -1;
    *offset = pos;
    return 0;
}

BOOL CSaveFile::Commit(CFileException* pError)
{
    if (m_hFile == hFileNull || m_strTemp.empty())
        return Fail(EBADF, pError);
    int err = 0;
    if (m_pStream) {
        // fclose flushes; the cookie does not own the descriptor.
        bool failed = std::fflush(m_pStream) != 0 || std::ferror(m_pStream);
        std::fclose(m_pStream);
        m_pStream = nullptr;
        if (failed)
            err = m_nStreamError ? m_nStreamError : EIO;
    }
    // A file system that cannot sync at all reports EINVAL: nothing more can
    // be done for the data there.
    if (!err && ::fsync(m_hFile) != 0 && errno != EINVAL)
        err = errno;
    const int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // Some file systems (NFS) report a failed write only at close.
    if (::close(fd) != 0 && errno != EINTR && !err)
        err = errno;
    if (!err && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        err = errno;
    if (err)
        return Fail(err, pError);
    m_strTemp.clear();
    SyncFolder(m_strTarget);
    m_strTarget.clear();
    return TRUE;
}

void CSaveFile::Close()
{
    CFileException error;
    if (!Commit(&error))
        throw error;
}

void CSaveFile::Abort()
{
    Discard();
}

void CSaveFile::Discard()
{
    // The descriptor goes first, so that the stream's final flush finds no
    // file and drops its buffered bytes instead of writing them.
    if (m_hFile != hFileNull) {
        ::close(m_hFile);
        m_hFile = hFileNull;
        m_bCloseOnDelete = FALSE;
    }
    if (m_pStream) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
    m_strTarget.clear();
}

BOOL CSaveFile::Fail(int err, CFileException* pError)
{
    // What the failure leaves behind: no temporary file, the target as it was.
    Discard();
    if (pError)
        *pError = CFileException(CFileException::OsErrorToException(err), err, m_strFileName);
    return FALSE;
}
