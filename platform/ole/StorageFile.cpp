// The compound-file functions: StgIsStorageFile, StgOpenStorage and
// StgCreateDocfile. A file is read whole into memory when it is opened and
// written only when a root commits (or a direct root that changed is
// released), so opening never changes a file.
#include "platform/ole/StorageInternal.h"

#include <cerrno>
#include <fcntl.h>
#include <glib.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"

namespace platform::storage {

// Turns a named file, or no file at all, into a root IStorage. Opening and creating both check the
// flags, fill a Session with the path and write permission, obtain an element tree and end in
// MakeRoot, which decides whether the root works on that tree or on a copy. Names arrive in UTF-16
// and must convert to the ANSI code page before a file is looked for. Failed system calls come
// back as STG_E codes through ErrnoToStorageError.
bool PathFromOleName(LPCOLESTR pwcsName, CString& path)
{
    std::u16string_view name(pwcsName);
    std::string ansi;
    // A character missing from the code page fails the conversion, and path then keeps its old
    // value.
    if (!platform::Utf8ToAnsi(platform::Utf16ToUtf8(name), ansi))
        return false;
    path = CString(ansi.c_str());
    return true;
}

// Text that GLib cannot convert gives an empty name.
std::u16string PathToOleName(const CString& path)
{
    const std::string utf8 = platform::AnsiToUtf8(path.str());
    glong n = 0;
    gunichar2* text = g_utf8_to_utf16(utf8.c_str(), static_cast<glong>(utf8.size()), nullptr, &n, nullptr);
    std::u16string name;
    if (text)
        name.assign(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(n));
    g_free(text);
    return name;
}

namespace {

// Takes the errno value as an argument, so a caller can save it before another call overwrites it.
// Errors not listed count as read faults.
HRESULT ErrnoToStorageError(int err)
{
    switch (err) {
    case ENOENT:
        return STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    case ENOMEM:
        return STG_E_INSUFFICIENTMEMORY;
    default:
        return STG_E_READFAULT;
    }
}

// A file's whole content. Directories and other non-regular files are
// refused; the buffer is the file's size, found before reading.
class CFileBytes {
public:
    // Size() is valid only after success. It can end up smaller than the buffer, so readers must
    // go by Size() and not by the buffer's length.
    HRESULT Load(const std::string& fsPath)
    {
        const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return ErrnoToStorageError(errno);
        HRESULT hr = S_OK;
        struct stat st;
        if (::fstat(fd, &st) != 0)
            hr = ErrnoToStorageError(errno);
        else if (!S_ISREG(st.st_mode))
            hr = STG_E_ACCESSDENIED;
        if (SUCCEEDED(hr)) {
            m_nSize = static_cast<size_t>(st.st_size);
            // The size comes from the file, so a failed allocation is turned into a result code
            // and the descriptor still gets closed below.
            try {
                m_data.resize(m_nSize);
            } catch (const std::bad_alloc&) {
                hr = STG_E_INSUFFICIENTMEMORY;
            }
            // A read may return less than asked or be interrupted by a signal, so the loop goes on
            // until the size found by fstat is reached.
            for (size_t done = 0; SUCCEEDED(hr) && done < m_nSize;) {
                const ssize_t n = ::read(fd, m_data.data() + done, m_nSize - done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    hr = ErrnoToStorageError(errno);
                else if (n == 0)
                    m_nSize = done;  // the file shrank while it was read
                else
                    done += static_cast<size_t>(n);
            }
        }
        ::close(fd);
        return hr;
    }
    const BYTE* Data() const { return m_data.data(); }
    size_t Size() const { return m_nSize; }

private:
    Bytes m_data;
    size_t m_nSize = 0;
};

bool Exists(const std::string& fsPath)
{
    struct stat st;
    return ::stat(fsPath.c_str(), &st) == 0;
}

// Looks only at the part before the last slash: "/a/b.doc" checks "/a", while "/b.doc" checks "/"
// because the part before its slash is empty.
bool FolderExists(const std::string& fsPath)
{
    const size_t slash = fsPath.rfind('/');
    if (slash == std::string::npos)
        return true;  // the current folder
    struct stat st;
    return ::stat(slash == 0 ? "/" : fsPath.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Unlike a read, writing needs the file to be writable for this process
// (a read-only file refuses read-write opens, as on Windows).
bool MayWrite(const std::string& fsPath)
{
    // AT_EACCESS tests the effective user and group, the ones an actual open would use.
    return ::faccessat(AT_FDCWD, fsPath.c_str(), W_OK, AT_EACCESS) == 0;
}

HRESULT CheckRootMode(DWORD grfMode)
{
    // The low two bits hold the access mode: 0 read, 1 write, 2 read-write. The value 3 is no
    // mode.
    if ((grfMode & 3) == 3)
        return STG_E_INVALIDFLAG;
    // One flag replaces the existing file and the other keeps its content, so they cannot be
    // combined.
    if ((grfMode & STGM_CREATE) && (grfMode & STGM_CONVERT))
        return STG_E_INVALIDFLAG;
    return S_OK;
}

// A transacted root gets a copy to work on together with the original tree, so changes stay apart
// from the committed state. A direct root gets the tree itself and no second one. The copy shares
// its stream bytes, so it costs little even for large files.
HRESULT MakeRoot(ElementPtr tree, DWORD grfMode, std::shared_ptr<Session> session, IStorage** ppstg)
{
    if (grfMode & STGM_TRANSACTED) {
        ElementPtr work = CopyTree(*tree);
        return NewStorageObject(std::move(work), std::move(tree), grfMode, std::move(session), true, ppstg);
    }
    return NewStorageObject(std::move(tree), nullptr, grfMode, std::move(session), true, ppstg);
}

}  // namespace

}  // namespace platform::storage

using namespace platform::storage;

HRESULT StgIsStorageFile(LPCOLESTR pwcsName)
{
    if (!pwcsName)
        return STG_E_INVALIDNAME;
    CString path;
    if (!PathFromOleName(pwcsName, path))
        return STG_E_FILENOTFOUND;
    const int fd = ::open(platform::PathToFileSystem(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoToStorageError(errno);
    BYTE head[8] = {};
    ssize_t n;
    do
        n = ::pread(fd, head, sizeof head, 0);
    while (n < 0 && errno == EINTR);
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd);
    if (n < 0)
        return ErrnoToStorageError(err);
    // A file shorter than the signature gives a small n, which is passed along so that only bytes
    // really read are judged.
    return HasCompoundSignature(head, static_cast<size_t>(n)) ? S_OK : S_FALSE;
}

HRESULT StgOpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude, DWORD,
                       IStorage** ppstgOpen)
{
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (pstgPriority || snbExclude)
        return STG_E_INVALIDPARAMETER;  // nothing here opens storages that way
    if (!pwcsName)
        return STG_E_INVALIDNAME;
    HRESULT hr = CheckRootMode(grfMode);
    if (FAILED(hr))
        return hr;
    // These flags concern making a file, so they are refused for one that must already exist.
    if (grfMode & (STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE))
        return STG_E_INVALIDFLAG;
    auto session = std::make_shared<Session>();
    if (!PathFromOleName(pwcsName, session->strPath))
        return STG_E_FILENOTFOUND;  // no file can have a name the code page lacks
    const std::string fsPath = platform::PathToFileSystem(session->strPath);
    // Write-only counts as writable here, just like read-write.
    session->bWritable = (grfMode & 3) != STGM_READ;

    // The descriptor is read-only even for a writable session, so its success says nothing about
    // writing; MayWrite is asked separately below.
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoToStorageError(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        hr = ErrnoToStorageError(errno);
    else if (!S_ISREG(st.st_mode))
        hr = STG_E_ACCESSDENIED;
    else if (session->bWritable && !MayWrite(fsPath))
        hr = STG_E_ACCESSDENIED;
    ElementPtr tree;
    // Parsing runs only if the checks above passed, and every outcome from here reaches the close
    // below before returning.
    if (SUCCEEDED(hr))
        hr = ReadCompoundFile(fd, static_cast<size_t>(st.st_size), tree);
    ::close(fd);
    if (FAILED(hr))
        return hr;
    return MakeRoot(std::move(tree), grfMode, std::move(session), ppstgOpen);
}

HRESULT StgCreateDocfile(LPCOLESTR pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen)
{
    if (!ppstgOpen)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    HRESULT hr = CheckRootMode(grfMode);
    if (FAILED(hr))
        return hr;
    // Only a conversion may be read-only: it reads a flat file as a storage.
    const bool bWritable = (grfMode & 3) != STGM_READ;
    // A read-only new storage could never be filled, so plain creation needs write access.
    if (!bWritable && !(grfMode & STGM_CONVERT))
        return STG_E_INVALIDFLAG;
    auto session = std::make_shared<Session>();
    session->bWritable = bWritable;
    ElementPtr tree = NewElement(STGTY_STORAGE, u"Root Entry");
    // An unnamed storage leaves before a path, bDirty or bDeleteOnRelease is set, so its session
    // names no file.
    if (!pwcsName)
        return MakeRoot(std::move(tree), grfMode, std::move(session), ppstgOpen);

    if (!PathFromOleName(pwcsName, session->strPath))
        return STG_E_INVALIDNAME;
    const std::string fsPath = platform::PathToFileSystem(session->strPath);
    session->bDeleteOnRelease = (grfMode & STGM_DELETEONRELEASE) != 0;
    // A new file is written at the first commit (or a direct root's release).
    session->bDirty = true;
    HRESULT result = S_OK;
    if (!FolderExists(fsPath))
        return STG_E_PATHNOTFOUND;  // as Windows says at once, not at the commit
    // With STGM_CREATE an existing file is neither read nor emptied here; the tree simply starts
    // empty. With STGM_CONVERT and no file there, the result is an ordinary new storage and S_OK.
    if (Exists(fsPath)) {
        if (!(grfMode & (STGM_CREATE | STGM_CONVERT)))
            return STG_E_FILEALREADYEXISTS;
        // Checked now so that the caller learns of a read-only file before doing any work, not at
        // the commit.
        if (bWritable && !MayWrite(fsPath))
            return STG_E_ACCESSDENIED;
        if (grfMode & STGM_CONVERT) {
            CFileBytes bytes;
            hr = bytes.Load(fsPath);
            if (FAILED(hr))
                return hr;
            ElementPtr contents = NewElement(STGTY_STREAM, u"CONTENTS");
            // An empty file leaves data null, which DataSize reads as length 0.
            if (bytes.Size() > 0) {
                try {
                    contents->data = std::make_shared<Bytes>(bytes.Data(), bytes.Data() + bytes.Size());
                } catch (const std::bad_alloc&) {
                    return STG_E_INSUFFICIENTMEMORY;
                }
            }
            // Children are keyed by folded name, so lookups ignore case. The key is computed
            // before emplace takes over the pointer, so contents is still valid when its name is
            // read.
            tree->children.emplace(FoldName(contents->name), std::move(contents));
            result = STG_S_CONVERTED;
        }
    }
    hr = MakeRoot(std::move(tree), grfMode, std::move(session), ppstgOpen);
    // STG_S_CONVERTED is a success code that MakeRoot's S_OK would hide, so it is kept apart and
    // returned only if the root was made.
    return FAILED(hr) ? hr : result;
}

namespace platform {

std::u16string OleNameFromPath(LPCTSTR pszPath)
{
    // A null path is treated like an empty one.
    if (pszPath == nullptr || *pszPath == '\0')
        return std::u16string();
    return storage::PathToOleName(CString(pszPath));
}

}  // namespace platform
