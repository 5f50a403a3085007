// The picture a map view paints through: a bitmap compatible with the screen,
// made again at every WM_SIZE for the new client size (at least 10 by 10),
// the old one selected out and deleted, so that no GDI object is left behind
// however often and to whatever size the window changes, and what the
// window shows after each change is its full pattern.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GuiResources.h"
#include "platform/user/Paint.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/PictureWindow.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

DWORD GdiObjects()
{
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}

class PictureResize : public WindowTest {};

TEST_F(PictureResize, EverySizeGetsAScreenCompatiblePictureAndNothingLeaks)
{
    struct Case {
        const char* id;
        SIZE client;
        SIZE picture;
    };
    const Case cases[] = {
        {"zero", {0, 0}, {10, 10}},
        {"one pixel", {1, 1}, {10, 10}},
        {"ten", {10, 10}, {10, 10}},
        {"eleven wide", {11, 3}, {11, 10}},
        {"tall and thin", {1, 900}, {10, 900}},
        {"a map view's", {1600, 1000}, {1600, 1000}},
        {"a large screen's", {2560, 1600}, {2560, 1600}},
        {"small again", {123, 45}, {123, 45}},
    };
    CPictureWindow wnd(nullptr, {0, 0, 200, 150}, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(wnd.Handle(), nullptr);
    m_driver.RunUntilIdle();
    HDC hdcScreen = GetDC(nullptr);
    const int nScreenBits = GetDeviceCaps(hdcScreen, BITSPIXEL);
    ReleaseDC(nullptr, hdcScreen);
    const DWORD nBefore = GdiObjects();
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (nRound == 0 ? "" : ", again"));
            SetWindowPos(wnd.Handle(), nullptr, 0, 0, c.client.cx, c.client.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_driver.RunUntilIdle();
            RECT rcClient{};
            GetClientRect(wnd.Handle(), &rcClient);
            ASSERT_EQ(rcClient.right, c.client.cx);
            ASSERT_EQ(rcClient.bottom, c.client.cy);
            ASSERT_NE(wnd.Picture(), nullptr);
            const SIZE size = wnd.PictureSize();
            EXPECT_EQ(size.cx, c.picture.cx);
            EXPECT_EQ(size.cy, c.picture.cy);
            BITMAP bm{};
            GetObject(wnd.Picture(), sizeof bm, &bm);
            EXPECT_EQ(bm.bmBitsPixel, nScreenBits);
            // One picture replaced another: the count is where it was.
            EXPECT_EQ(GdiObjects(), nBefore);
            if (c.client.cx * c.client.cy > 0 && c.client.cx * c.client.cy <= 200000) {
                PixelCanvas expected(c.client.cx, c.client.cy);
                CPictureWindow::Compose(expected.m_hdc, rcClient, wnd.Origin());
                ExpectImage(wnd.Handle(), expected);
            }
        }
    }
}

TEST_F(PictureResize, GdiObjectCountFollowsWhatIsMadeAndDeleted)
{
    struct Case {
        const char* id;
        std::function<HGDIOBJ()> make;
        bool bCounted;
    };
    const Case cases[] = {
        {"pen", [] { return HGDIOBJ(CreatePen(PS_DOT, 1, RGB(14, 173, 201))); }, true},
        {"brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(1, 2, 3))); }, true},
        {"bitmap", [] { return HGDIOBJ(CreateBitmap(20, 10, 1, 32, nullptr)); }, true},
        {"region", [] { return HGDIOBJ(CreateRectRgn(0, 0, 5, 5)); }, true},
        {"stock pen", [] { return GetStockObject(WHITE_PEN); }, false},
        {"stock brush", [] { return GetStockObject(NULL_BRUSH); }, false},
        {"empty bitmap (the stock one)", [] { return HGDIOBJ(CreateBitmap(0, 0, 1, 32, nullptr)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const DWORD nBefore = GdiObjects();
        HGDIOBJ h = c.make();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GdiObjects(), nBefore + (c.bCounted ? 1 : 0));
        DeleteObject(h);
        EXPECT_EQ(GdiObjects(), nBefore);
    }
    // A DC counts until deleted; a bitmap still selected into it cannot be
    // deleted, which is the leak a picture replaced carelessly leaves.
    const DWORD nBefore = GdiObjects();
    HDC hdc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GdiObjects(), nBefore + 1);
    HBITMAP hbm = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    EXPECT_FALSE(DeleteObject(hbm));
    EXPECT_EQ(GdiObjects(), nBefore + 2);
    SelectObject(hdc, hOld);
    EXPECT_TRUE(DeleteObject(hbm));
    DeleteDC(hdc);
    EXPECT_EQ(GdiObjects(), nBefore);
    // Other flags and processes count nothing.
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), 0u);
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), 0u);
}

}  // namespace
}  // namespace wmtest
