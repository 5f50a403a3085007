// The desktop's base folders for a user's files, and the folders a file
// below them needs.
#include "platform/os/XdgFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string XdgBaseFolder(const char* pszVariable, const char* pszUnderHome)
{
    if (const char* pszValue = std::getenv(pszVariable); pszValue != nullptr && pszValue[0] == '/')
        return pszValue;
    if (const char* pszHome = std::getenv("HOME"); pszHome != nullptr && pszHome[0] == '/')
        return std::string(pszHome) + "/" + pszUnderHome;
    return std::string();
}

int MakeParentFolders(const std::string& fsPath)
{
    for (size_t pos = fsPath.find('/', 1); pos != std::string::npos; pos = fsPath.find('/', pos + 1)) {
        if (::mkdir(fsPath.substr(0, pos).c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

}  // namespace platform
