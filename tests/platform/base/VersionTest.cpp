// GetVersionEx reports the NT platform, so that callers take their
// per-character text paths, and refuses a record of the wrong size.
#include "platform/base/Version.h"

#include <gtest/gtest.h>

TEST(Version, ReportsTheNtPlatform)
{
    OSVERSIONINFO info;
    info.dwPlatformId = 99;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_GE(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.szCSDVersion[0], '\0');
}

TEST(Version, RefusesABadRecord)
{
    EXPECT_FALSE(GetVersionEx(nullptr));
    OSVERSIONINFO info;
    info.dwOSVersionInfoSize = sizeof info + 4;
    info.dwPlatformId = 99;
    EXPECT_FALSE(GetVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, 99u) << "untouched";
    info.dwOSVersionInfoSize = 0;
    EXPECT_FALSE(GetVersionEx(&info));
}
