// Drag feedback drawn with inverting raster operations through GetDC, as
// programs draw a rubber band: drawn and drawn again, it leaves the image
// exactly as it was, over a child, under a clipping sibling and with the
// caret shown.
#include <gtest/gtest.h>

#include <optional>

#include "platform/user/Caret.h"
#include "platform/user/Paint.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

class XorFeedback : public WindowTest {};

// The rubber band from anchor to pt (parent client coordinates): an R2_NOT
// outline and a PATINVERT band through the parent's DC, a DSTINVERT fill
// through the child's DC (clipped by the sibling above it).
void DrawBand(HWND parent, HWND child, POINT anchor, POINT pt)
{
    const RECT rc{std::min(anchor.x, pt.x), std::min(anchor.y, pt.y), std::max(anchor.x, pt.x) + 1,
                  std::max(anchor.y, pt.y) + 1};
    HDC hdc = GetDC(parent);
    SetROP2(hdc, R2_NOT);
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    SelectObject(hdc, hOldBrush);
    HBRUSH hbr = CreateSolidBrush(RGB(90, 200, 30));
    hOldBrush = SelectObject(hdc, hbr);
    PatBlt(hdc, rc.left, rc.top + 3, rc.right - rc.left, 4, PATINVERT);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hbr);
    ReleaseDC(parent, hdc);

    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    MapWindowPoints(parent, child, corners, 2);
    hdc = GetDC(child);
    PatBlt(hdc, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y,
           DSTINVERT);
    ReleaseDC(child, hdc);
}

TEST_F(XorFeedback, FeedbackDrawnTwiceDuringADragLeavesTheImageUnchanged)
{
    HWND parent = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    HWND child = MakeChild(parent, 1, {10, 10, 70, 60}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND sibling = MakeChild(parent, 2, {40, 30, 90, 75});
    SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_driver.RunUntilIdle();
    PaintNoise(parent, 1);
    PaintNoise(child, 2);
    PaintSolid(sibling, RGB(0, 0, 255));
    // The caret stands partly under the sibling.
    ASSERT_TRUE(CreateCaret(child, nullptr, 4, 10));
    SetCaretPos(28, 15);
    ShowCaret(child);

    std::optional<POINT> anchor;
    std::optional<POINT> last;
    int nDrawn = 0;
    SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h != parent)
            return std::nullopt;
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        switch (msg) {
        case WM_LBUTTONDOWN:
            SetCapture(h);
            anchor = pt;
            return 0;
        case WM_MOUSEMOVE:
            if (!anchor || GetCapture() != h)
                return std::nullopt;
            if (last)
                DrawBand(parent, child, *anchor, *last);
            DrawBand(parent, child, *anchor, pt);
            last = pt;
            ++nDrawn;
            return 0;
        case WM_LBUTTONUP:
            if (last)
                DrawBand(parent, child, *anchor, *last);
            anchor.reset();
            last.reset();
            ReleaseCapture();
            return 0;
        default:
            return std::nullopt;
        }
    });

    PixelCanvas before(100, 80);
    ReadImage(parent, before);
    m_driver.MoveMouse(parent, {5, 5});
    m_driver.ButtonDown(parent, {5, 5});
    m_driver.MoveMouse(parent, {50, 40});
    m_driver.RunUntilIdle();
    m_driver.MoveMouse(parent, {85, 70});
    m_driver.RunUntilIdle();
    PixelCanvas during(100, 80);
    ReadImage(parent, during);
    EXPECT_NE(during.Pixels(), before.Pixels()) << "the feedback shows during the drag";
    EXPECT_EQ(m_driver.Capture(), parent);

    m_driver.MoveMouse(parent, {30, 60});
    m_driver.ButtonUp(parent, {30, 60});
    m_driver.RunUntilIdle();
    EXPECT_EQ(nDrawn, 3);
    EXPECT_EQ(m_driver.Capture(), nullptr);
    ExpectImage(parent, before);
    const platform::CaretInfo caret = m_driver.Caret();
    EXPECT_EQ(caret.hwnd, child);
    EXPECT_TRUE(caret.bDrawn);
}

}  // namespace
}  // namespace wmtest
