// Pictures dragged from another program onto the map view, on a private X
// server: the test tool drag_source offers a PNG file's bytes as image/png;
// xdotool drags it from the tool's window to the view. A sound PNG becomes
// one object; a PNG cut short, and the header of a PNG over the pictures'
// pixel bound, are refused: nothing added, and the tool hears that its drag
// was not taken.
#include <gtest/gtest.h>

#include <string>

#include "engine/shapes/Group.h"
#include "tests/app_windows_gtk/DragSourceGtkFixture.h"

namespace apptest {
namespace {

class PictureDropGtkTest : public CDragSourceGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_PICTURE_DROP_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "picture-drop-gtk"; }
};

TEST_F(PictureDropGtkTest, ASoundPngIsDroppedAndDamagedOrHugeOnesAreRefused)
{
    const std::string path = WriteOneBoxMap("pictures.tvd");
    ASSERT_FALSE(path.empty());
    testenv::Pixels pixels(48 * 32, 0x00A000);
    ASSERT_TRUE(testenv::SavePng(pixels, 48, 32, m_dir + "/sound.png"));
    const std::string png = testenv::ReadFile(m_dir + "/sound.png");
    // The signature and a header chunk of 9000 x 8000 at 8-bit RGB (its CRC
    // as written), and no pixels.
    const std::string huge = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\x0DIHDR", 8)
        + std::string("\0\0\x23\x28\0\0\x1F\x40\x08\x02\0\0\0", 13) + std::string("\x69\xD3\xA7\xFC", 4);
    struct Case {
        const char* id;
        std::string bytes;
        bool bTaken;
    };
    const Case cases[] = {
        {"a PNG cut short", png.substr(0, png.size() / 2), false},
        {"a PNG of 9000 x 8000 pixels", huge, false},
        {"a sound PNG", png, true},
    };
    platform::SetHost(m_host);
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const HWND hwnd = pView->GetSafeHwnd();
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 120000, CloseWhatWaits);
    int nExpected = Members(pView);
    int nRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string file = WriteFile("offered-" + std::to_string(nRow++) + ".png", c.bytes);
        const std::string told = DragFromSource(hwnd, {"data", "image/png", file});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(told.find("drag failed") == std::string::npos, c.bTaken) << told;
        if (c.bTaken)
            ++nExpected;
        EXPECT_EQ(Members(pView), nExpected);
    }
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
