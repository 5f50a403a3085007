// The system's version as a program asks for it: always the NT platform, so
// that text takes the per-character (Unicode) paths.
#pragma once

#include "platform/base/WinTypes.h"

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    CHAR szCSDVersion[128] = {};
};
using OSVERSIONINFO = OSVERSIONINFOA;
using LPOSVERSIONINFO = OSVERSIONINFO*;

// Fills the record (its size must be set); FALSE for a null record or a
// wrong size.
BOOL GetVersionEx(LPOSVERSIONINFO lpVersionInformation);
