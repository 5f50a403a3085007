// CreateDC with the display driver's name: the screen's DC, with the
// screen's figures (the metafile export reads its resolution and size from
// it), in any letter case; other names still ask for a printer.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Printer.h"

TEST(DisplayDc, DisplayDriverGivesTheScreen)
{
    HDC hScreen = GetScreenDC();
    ASSERT_NE(hScreen, nullptr);
    for (const char* pszDriver : {"DISPLAY", "display", "Display"}) {
        SCOPED_TRACE(pszDriver);
        HDC hdc = CreateDC(pszDriver, nullptr, nullptr, nullptr);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASDISPLAY);
        for (int nCap : {HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX, LOGPIXELSY, BITSPIXEL})
            EXPECT_EQ(GetDeviceCaps(hdc, nCap), GetDeviceCaps(hScreen, nCap)) << nCap;
        EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 0);
        EXPECT_GT(GetDeviceCaps(hdc, HORZSIZE), 0);
        // Each call makes a DC of its own.
        HDC hSecond = CreateDC(pszDriver, nullptr, nullptr, nullptr);
        EXPECT_NE(hSecond, hdc);
        EXPECT_TRUE(DeleteDC(hSecond));
        EXPECT_TRUE(DeleteDC(hdc));
    }
    EXPECT_TRUE(DeleteDC(hScreen));
}

TEST(DisplayDc, OtherDriversNeedAPrinter)
{
    EXPECT_EQ(CreateDC("WINSPOOL", "DISPLAY", nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateDC("DISPLAYS", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), nullptr);
}
