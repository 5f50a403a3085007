// The application shell's classes as the rest of the program finds them:
// the frames by their run-time class names, the settings record's defaults.
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

TEST(VelmoraAppSkeletonTest, FramesAreFoundByTheirClassNames)
{
    EXPECT_STREQ(RUNTIME_CLASS(CMainFrame)->m_lpszClassName, "CMainFrame");
    EXPECT_STREQ(RUNTIME_CLASS(CChildFrame)->m_lpszClassName, "CChildFrame");
}

TEST(VelmoraAppSkeletonTest, SettingsStartFromTheirDefaults)
{
    const CAppOptions options;
    EXPECT_EQ(options.m_nMeasureIndex, 7);
    EXPECT_DOUBLE_EQ(options.m_dPageSizeX, 2100.0);
    EXPECT_DOUBLE_EQ(options.m_dPageSizeY, 2970.0);
    EXPECT_DOUBLE_EQ(options.m_dDistanceBetweenBranches, 65.0);
    EXPECT_EQ(options.m_bShowStartDlg, 1);
    EXPECT_EQ(options.m_bViewStatusBar, 0);
    EXPECT_EQ(options.m_exportDefaults.crBackground, 0xFFFFFF);
}
