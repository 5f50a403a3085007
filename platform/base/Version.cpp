// GetVersionEx: the NT platform, version 5.0 (the first whose rich-edit
// control takes Unicode text), so callers take their per-character paths.
#include "platform/base/Version.h"

#include <cstring>

BOOL GetVersionEx(LPOSVERSIONINFO lpVersionInformation)
{
    if (lpVersionInformation == nullptr
        || lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))
        return FALSE;
    lpVersionInformation->dwMajorVersion = 5;
    lpVersionInformation->dwMinorVersion = 0;
    lpVersionInformation->dwBuildNumber = 2195;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(lpVersionInformation->szCSDVersion, 0, sizeof lpVersionInformation->szCSDVersion);
    return TRUE;
}
