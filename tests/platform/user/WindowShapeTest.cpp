// Window shapes (SetWindowRgn): outside its shape a window draws nothing,
// shows what lies below it on the screen and leaves the mouse to the window
// below; a null shape gives the whole rectangle back.
#include <gtest/gtest.h>

#include <map>

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::kBlue;
using pixeltest::kGreen;
using pixeltest::kRed;
using pixeltest::PixelCanvas;

// A cross: two bars through a 100 x 100 window, its corners left out.
std::vector<RECT> Cross()
{
    return {{30, 0, 70, 100}, {0, 30, 100, 70}};
}

void Fill(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH hbr = CreateSolidBrush(color);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
}

class WindowShape : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Windows paint their whole client area in their colour.
        SetHandler([this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ERASEBKGND)
                return 1;
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            Fill(hdc, {0, 0, 1000, 1000}, m_colors[h]);
            EndPaint(h, &ps);
            return 0;
        });
    }

    HWND MakePlain(RECT rc, COLORREF color, DWORD style = WS_VISIBLE, HWND owner = nullptr)
    {
        HWND hwnd = MakeTop("", WS_POPUP | style, rc, owner);
        m_colors[hwnd] = color;
        return hwnd;
    }

    // The top-left 300 x 300 of the screen: the desktop, then each layer's
    // region (screen coordinates) in its colour, bottom first.
    void ExpectScreen(const std::vector<std::pair<HRGN, COLORREF>>& layers)
    {
        PixelCanvas expected(300, 300);
        expected.Clear(GetSysColor(COLOR_BACKGROUND));
        for (const auto& [hrgn, color] : layers) {
            HBRUSH hbr = CreateSolidBrush(color);
            FillRgn(expected.m_hdc, hrgn, hbr);
            DeleteObject(hbr);
            DeleteObject(hrgn);
        }
        PixelCanvas actual(300, 300);
        ASSERT_TRUE(m_driver.Host().Screen().CopyScreen(actual.m_hdc, 0, 0));
        EXPECT_EQ(actual.Pixels(), expected.Pixels()) << "expected\n"
                                                      << expected.Picture() << "actual\n"
                                                      << actual.Picture();
    }

    static HRGN CrossAt(int x, int y)
    {
        HRGN hrgn = RegionOf(Cross());
        OffsetRgn(hrgn, x, y);
        return hrgn;
    }
    static HRGN Rect(int left, int top, int right, int bottom)
    {
        return CreateRectRgn(left, top, right, bottom);
    }

    std::map<HWND, COLORREF> m_colors;
};

}  // namespace

TEST_F(WindowShape, TheScreenShowsTheWindowBelowOutsideTheShape)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> act;  // given the shaped window, shown with no shape yet
        int x;                          // where the window ends up
        bool bShaped;
    };
    const Case cases[] = {
        {"a shape given while it shows", [](HWND h) { SetWindowRgn(h, RegionOf(Cross()), TRUE); }, 100, true},
        {"a shape given while hidden, then shown",
         [](HWND h) {
             ShowWindow(h, SW_HIDE);
             SetWindowRgn(h, RegionOf(Cross()), FALSE);
             ShowWindow(h, SW_SHOW);
         },
         100, true},
        {"a shaped window moved keeps its shape",
         [](HWND h) {
             SetWindowRgn(h, RegionOf(Cross()), TRUE);
             SetWindowPos(h, nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         150, true},
        {"a null shape gives the rectangle back",
         [](HWND h) {
             SetWindowRgn(h, RegionOf(Cross()), TRUE);
             SetWindowRgn(h, nullptr, TRUE);
         },
         100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND below = MakePlain({50, 50, 250, 250}, kRed);
        HWND shaped = MakePlain({100, 100, 200, 200}, kBlue);
        m_driver.RunUntilIdle();
        c.act(shaped);
        m_driver.RunUntilIdle();
        ExpectScreen({{Rect(50, 50, 250, 250), kRed},
                      {c.bShaped ? CrossAt(c.x, 100) : Rect(c.x, 100, c.x + 100, 200), kBlue}});
        DestroyWindow(shaped);
        DestroyWindow(below);
    }
}

TEST_F(WindowShape, ThePointerOutsideTheShapeReachesTheWindowBelow)
{
    HWND below = MakePlain({50, 50, 250, 250}, kRed);
    HWND shaped = MakePlain({100, 100, 200, 200}, kBlue, WS_VISIBLE, below);
    HWND child = MakeChild(below, 7, {0, 0, 40, 40});
    SetWindowRgn(shaped, RegionOf(Cross()), TRUE);
    // The child's shape: its left half.
    SetWindowRgn(child, CreateRectRgn(0, 0, 20, 40), TRUE);
    m_driver.RunUntilIdle();
    struct Case {
        POINT pt;  // screen
        HWND hwnd;
        LRESULT nHit;  // DefWindowProc's answer to the shaped window's hit test
    };
    const Case cases[] = {
        {{150, 150}, shaped, HTCLIENT},  // the cross's centre
        {{105, 105}, below, HTNOWHERE},  // its top-left corner, cut away
        {{195, 195}, below, HTNOWHERE},  // its bottom-right corner
        {{135, 101}, shaped, HTCLIENT},  // the top bar
        {{55, 55}, child, HTNOWHERE},    // the child's kept half
        {{85, 55}, below, HTNOWHERE},    // the child's cut half: its parent
        {{10, 10}, nullptr, HTNOWHERE},  // the desk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << ", " << c.pt.y);
        EXPECT_EQ(WindowFromPoint(c.pt), c.hwnd);
        EXPECT_EQ(DefWindowProc(shaped, WM_NCHITTEST, 0, MAKELONG(c.pt.x, c.pt.y)), c.nHit);
    }
    POINT ptParent{85, 15};
    EXPECT_EQ(ChildWindowFromPoint(below, ptParent), below);
    ptParent = {5, 15};
    EXPECT_EQ(ChildWindowFromPoint(below, ptParent), child);

    // A click through the cut corner is the window below's.
    ClearLog();
    m_driver.Click(below, {55, 55});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Messages(shaped, {WM_LBUTTONDOWN}).size(), 0u);
    ASSERT_EQ(Log(below, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Log(below, WM_LBUTTONDOWN)[0].lParam, MAKELONG(55, 55));
    // The rectangle back: the same place is the shaped window's.
    SetWindowRgn(shaped, nullptr, TRUE);
    EXPECT_EQ(WindowFromPoint({105, 105}), shaped);
}

TEST_F(WindowShape, DrawingIsCutToTheShape)
{
    // A parent clipping its children, a shaped child: the parent paints
    // around the child's shape and the child, drawing everywhere, only in it.
    HWND parent = MakePlain({0, 0, 100, 100}, kRed, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = MakeChild(parent, 1, {20, 20, 80, 80});
    m_colors[child] = kBlue;
    SetWindowRgn(child, CreateRectRgn(0, 0, 30, 60), FALSE);
    m_driver.RunUntilIdle();
    PaintSolid(child, kGreen);
    PaintSolid(parent, kRed);
    PixelCanvas expected(100, 100);
    expected.Clear(kRed);
    Fill(expected.m_hdc, {20, 20, 50, 80}, kGreen);
    ExpectImage(parent, expected);

    // A shaped top-level window draws nothing outside its shape either, and
    // presents nothing there.
    HWND shaped = MakePlain({150, 0, 250, 100}, kBlue);
    m_driver.RunUntilIdle();
    SetWindowRgn(shaped, RegionOf(Cross()), FALSE);
    m_driver.Host().ClearPresented();
    PaintSolid(shaped, kGreen);
    m_driver.RunUntilIdle();
    PixelCanvas image(100, 100);
    ReadImage(shaped, image);
    EXPECT_EQ(image.Pixel(5, 5), kBlue);
    EXPECT_EQ(image.Pixel(50, 50), kGreen);
    HRGN hrgnPresented = CreateRectRgn(0, 0, 0, 0);
    for (const auto& p : m_driver.Host().GetPresented()) {
        HRGN hrgn = CreateRectRgnIndirect(&p.rc);
        CombineRgn(hrgnPresented, hrgnPresented, hrgn, RGN_OR);
        DeleteObject(hrgn);
    }
    HRGN hrgnCross = CrossAt(150, 0);
    EXPECT_TRUE(EqualRgn(hrgnPresented, hrgnCross));
    DeleteObject(hrgnCross);
    DeleteObject(hrgnPresented);
    // GetWindowRgn hands a copy: the window keeps its own.
    HRGN hrgnCopy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(shaped, hrgnCopy), COMPLEXREGION);
    HRGN hrgnExpected = RegionOf(Cross());
    EXPECT_TRUE(EqualRgn(hrgnCopy, hrgnExpected));
    DeleteObject(hrgnExpected);
    EXPECT_EQ(GetWindowRgn(parent, hrgnCopy), ERROR);
    DeleteObject(hrgnCopy);
}

}  // namespace wmtest
