// The desktop's base folders for a user's files.
#include "platform/os/XdgFolder.h"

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

}  // namespace platform
