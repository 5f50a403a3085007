// OpenItemData: the embedded objects' verbs hand their data to the desktop
// through a file of their own in the cache folder (see ItemData.h).
#include "platform/ole/ItemData.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/os/Opener.h"
#include "platform/os/XdgFolder.h"

namespace {

// Takes an item's bytes from memory to a file the desktop can open. The folder and the name's
// suffix are settled first, so a missing folder ends the call before a file exists. The write loop
// then carries on after short or interrupted writes until the whole buffer is out. A failure
// between creation and the hand-over removes the file again, while a file handed to the opener is
// left in place.
bool WriteAll(int fd, const void* pData, size_t nBytes)
{
    const auto* p = static_cast<const char*>(pData);
    while (nBytes > 0) {
        const ssize_t n = write(fd, p, nBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nBytes -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int OpenItemData(const void* pData, size_t nBytes, const CString& strExtension)
{
    const std::string folder = platform::ole::PrivateCacheFolder("objects");
    if (folder.empty())
        return SE_ERR_FNF;
    const std::string suffix = platform::ole::SafeFileSuffix(strExtension);
    std::string path = folder + "/object-XXXXXX" + suffix;
    // mkstemps makes the file 0600: nothing the data holds can run.
    const int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return SE_ERR_FNF;
    const bool bWritten = WriteAll(fd, pData, nBytes);
    // close can report a write error that came late, so its result counts as much as the write's.
    const bool bClosed = close(fd) == 0;
    CString strPath;
    if (!bWritten || !bClosed || !platform::PathFromFileSystem(path, strPath)) {
        unlink(path.c_str());
        return SE_ERR_FNF;
    }
    return platform::OpenWithDesktop(strPath, CString());
}

namespace platform::ole {

std::string PrivateCacheFolder(const char* pszLeaf)
{
    std::string folder = platform::XdgBaseFolder("XDG_CACHE_HOME", ".cache");
    if (folder.empty())
        return std::string();
    // Builds base, base/kestrav and base/kestrav/leaf in turn, since mkdir makes one level at a
    // time. A level that already exists is accepted.
    for (const std::string& part : {std::string(), std::string("/kestrav"), std::string("/") + pszLeaf}) {
        folder += part;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return std::string();
    }
    return folder;
}

std::string SafeFileSuffix(const CString& strExtension)
{
    const std::string ext(static_cast<LPCTSTR>(strExtension));
    if (ext.empty() || ext.size() > 16)
        return std::string();
    // "txt" gives ".txt"; "tar.gz" gives no suffix because of its dot.
    for (unsigned char c : ext)
        if (!std::isalnum(c) || c >= 0x80)
            return std::string();
    return "." + ext;
}

}  // namespace platform::ole
