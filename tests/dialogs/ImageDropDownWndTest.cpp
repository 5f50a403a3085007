// The strip of a drop-down button's alternatives on a live window through
// the test driver: its place and size, the hot cell after showing (1, then
// the pointer's cell once the window manager's move arrives), the hot cell
// following points in and out of the cells, hiding on a release, and the
// images and the hot cell's frame on the pixels shown.
#include "dialogs/ImageDropDownWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/SystemValues.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

constexpr int kImage = 16;
constexpr int kImages = 5;
// As a toolbar shows it: cells as high as its buttons are wide, and as wide
// as they are high plus 2.
constexpr int kCellHeight = 23;
constexpr int kCellWidth = 24;
constexpr POINT kAt{100, 120};

COLORREF ImageColor(int i)
{
    return RGB(40 * i, 0, 255 - 40 * i);
}

class ImageDropDownWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 80,
                                     nullptr, nullptr));
        m_himl = ImageList_Create(kImage, kImage, ILC_COLOR24, kImages, 1);
        for (int i = 0; i < kImages; ++i) {
            HBITMAP hbm = pixeltest::PaintedBitmap(kImage, kImage, [i](int, int) { return ImageColor(i); });
            ImageList_Add(m_himl, hbm, nullptr);
            DeleteObject(hbm);
        }
        ASSERT_TRUE(m_strip.Create(&m_owner));
        m_strip.SetImageList(m_himl);
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        m_strip.DestroyWindow();
        m_owner.DestroyWindow();
        ImageList_Destroy(m_himl);
    }
    // The screen point in the middle of cell i.
    static POINT CellPoint(int i)
    {
        return {kAt.x + 1 + kCellWidth / 2, kAt.y + 1 + i * kCellHeight + kCellHeight / 2};
    }

    platform::CTestDriver m_driver;
    CWnd m_owner;
    CImageDropDownWnd m_strip;
    HIMAGELIST m_himl = nullptr;
};

TEST_F(ImageDropDownWndTest, ShowsAColumnOfCellsAtThePointWithCellOneHot)
{
    EXPECT_EQ(m_strip.GetExStyle() & WS_EX_TOOLWINDOW, DWORD(WS_EX_TOOLWINDOW));
    m_driver.MoveMouseOnScreen({10, 10});
    m_driver.RunUntilIdle();
    const HWND hwndActive = ::GetActiveWindow();
    m_strip.Show(kAt.x, kAt.y, kCellHeight, kCellWidth);
    EXPECT_EQ(m_strip.m_nHot, 1);
    m_driver.RunUntilIdle();
    CRect rc;
    m_strip.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(kAt.x, kAt.y, kAt.x + kCellWidth + 2, kAt.y + kImages * kCellHeight + 2));
    EXPECT_TRUE(m_strip.IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), hwndActive);
    // The pointer is elsewhere: the strip heard no move and keeps cell 1.
    EXPECT_EQ(m_strip.m_nHot, 1);
    EXPECT_EQ(m_strip.m_nImageWidth, kImage);
    EXPECT_EQ(m_strip.m_nImageHeight, kImage);
}

TEST_F(ImageDropDownWndTest, TheMoveAfterItAppearsUnderThePointerSetsTheHotCell)
{
    m_driver.MoveMouseOnScreen(CellPoint(3));
    m_driver.RunUntilIdle();
    m_strip.Show(kAt.x, kAt.y, kCellHeight, kCellWidth);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_strip.m_nHot, 3);
    m_driver.MoveMouseOnScreen(CellPoint(0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_strip.m_nHot, 0);
}

TEST_F(ImageDropDownWndTest, TheHotCellFollowsTrackedPoints)
{
    m_strip.Show(kAt.x, kAt.y, kCellHeight, kCellWidth);
    m_driver.RunUntilIdle();
    struct Case {
        const char* id;
        POINT pt;
        int nHot;
    };
    const Case cases[] = {
        {"cell-0", CellPoint(0), 0},
        {"cell-4", CellPoint(4), 4},
        {"above", {kAt.x + 5, kAt.y - 3}, -1},
        {"back-over-cell-2", CellPoint(2), 2},
        {"right-of-it", {kAt.x + kCellWidth + 10, CellPoint(2).y}, -1},
        {"top-frame", {kAt.x + 5, kAt.y}, -1},
        {"last-cell-bottom-row", {kAt.x + 5, kAt.y + kImages * kCellHeight}, kImages - 1},
        {"bottom-frame", {kAt.x + 5, kAt.y + kImages * kCellHeight + 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_strip.TrackPoint(c.pt);
        EXPECT_EQ(m_strip.m_nHot, c.nHot);
    }
}

TEST_F(ImageDropDownWndTest, AReleaseOverItHidesIt)
{
    m_strip.Show(kAt.x, kAt.y, kCellHeight, kCellWidth);
    m_driver.RunUntilIdle();
    const HWND hwndActive = ::GetActiveWindow();
    POINT pt = CellPoint(2);
    m_strip.ScreenToClient(&pt);
    m_driver.Click(m_strip.m_hWnd, pt);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(m_strip.IsWindowVisible());
    EXPECT_EQ(m_strip.m_nHot, 2);
    EXPECT_EQ(::GetActiveWindow(), hwndActive);
    // Hidden where it was, with its size.
    CRect rc;
    m_strip.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(kAt.x, kAt.y));
}

TEST_F(ImageDropDownWndTest, ShowsEachImageCentredAndFramesTheHotCell)
{
    m_strip.Show(kAt.x, kAt.y, kCellHeight, kCellWidth);
    m_strip.TrackPoint(CellPoint(2));
    const std::vector<COLORREF> pixels = dialogtest::Shown(m_driver, m_strip.m_hWnd);
    const int width = kCellWidth + 2;
    ASSERT_EQ(pixels.size(), size_t(width * (kImages * kCellHeight + 2)));
    auto at = [&](int x, int y) { return pixels[size_t(y * width + x)]; };
    EXPECT_EQ(at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(at(width - 1, kImages * kCellHeight + 1), RGB(0, 0, 0));
    for (int i = 0; i < kImages; ++i) {
        SCOPED_TRACE(i);
        const int left = 1 + (kCellWidth - kImage) / 2;
        const int top = 1 + i * kCellHeight + (kCellHeight - kImage) / 2;
        EXPECT_EQ(at(left, top), ImageColor(i));
        EXPECT_EQ(at(left + kImage - 1, top + kImage - 1), ImageColor(i));
        EXPECT_EQ(at(left - 1, top), ::GetSysColor(COLOR_BTNFACE));
    }
    const int hotTop = 1 + 2 * kCellHeight;
    EXPECT_EQ(at(1, hotTop), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(kCellWidth, hotTop + kCellHeight - 1), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(1, 1), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
