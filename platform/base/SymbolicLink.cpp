// Symbolic links: made under a temporary name beside the link and renamed
// over it, so that the name never stands empty and an older link or file is
// replaced in one step.
#include "platform/base/SymbolicLink.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/BaseInternal.h"
#include "platform/base/CodePage.h"

namespace {

// Temporary names tried before giving up (each clash is another process's
// temporary link of the same name, or a leftover).
constexpr int kTempTries = 100;

}  // namespace

namespace platform {

BOOL CreateSymbolicLink(const CString& target, const CString& linkPath)
{
    const std::string fsTarget = PathToFileSystem(target);
    const std::string fsLink = PathToFileSystem(linkPath);
    if (fsTarget.empty() || fsLink.empty() || fsLink.back() == '/') {
        errno = EINVAL;
        return FALSE;
    }
    // A folder is never replaced; a link to one is only a link.
    struct stat st {};
    if (::lstat(fsLink.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return FALSE;
    }

    const size_t nSlash = fsLink.rfind('/');
    const std::string folder = nSlash == std::string::npos ? std::string() : fsLink.substr(0, nSlash + 1);
    const std::string name = nSlash == std::string::npos ? fsLink : fsLink.substr(nSlash + 1);
    const std::string prefix = folder + ".~" + name.substr(0, detail::kTempNameKeep) + ".";
    std::random_device random;
    for (int nTry = 0; nTry < kTempTries; ++nTry) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", random() & 0xFFFFFFu);
        const std::string temp = prefix + suffix;
        if (::symlink(fsTarget.c_str(), temp.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return FALSE;
        }
        if (::rename(temp.c_str(), fsLink.c_str()) != 0) {
            const int nError = errno;
            ::unlink(temp.c_str());
            errno = nError;
            return FALSE;
        }
        return TRUE;
    }
    errno = EEXIST;
    return FALSE;
}

}  // namespace platform
