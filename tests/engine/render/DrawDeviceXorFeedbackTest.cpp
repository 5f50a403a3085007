// The figures a map view draws as drag feedback through the drawing device,
// in the self-inverse raster modes: lines, hollow rectangles and ellipses,
// lines batched into one stroke, dashed tracking outlines, with solid and
// dotted cosmetic pens. Drawn twice, on a memory picture and on a window's
// DC (with a child cut from its clip, over a child, and clipped to a strip
// as a scroll's feedback is), they leave every pixel as it was; between the
// two they show, and only where the DC may draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "platform/gdi/GdiDib.h"
#include "platform/host/TestDriver.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

// The memory picture, the window's client area and the buffers in Read share this size, so one
// index means the same pixel in each of them.
constexpr int kCanvasWidth = 120;
constexpr int kCanvasHeight = 90;
// In the parent's client coordinates. It overlaps the strip below in rows 30 to 49, so the strip
// case tests both limits at once.
constexpr RECT kChild{40, 30, 80, 60};
constexpr RECT kStrip{0, 20, 120, 50};  // a scroll's exposed strip
constexpr const char* kClass = "XorFeedbackTestWindow";

// A figure drawn through the device, from A to B as the view's drags are.
struct Figure {
    const char* id;
    std::function<void(CDrawDevice&)> draw;
};

// The upper left and lower right corners of the figures. The ellipse outline gets them exchanged,
// which makes its rectangle reversed.
const POINT kA{10, 8};
const POINT kB{105, 75};

// Each figure puts back the brush or line pattern it changes; pen and raster mode belong to
// DrawOnce. A new figure must light some pixel in rows 20 to 49 outside the child, or the strip
// surface fails the check that it shows.
std::vector<Figure> Figures()
{
    return {
        {"outline as four lines",
         [](CDrawDevice& dev) {
             dev.MoveTo(kA.x, kA.y);
             // Lines leave out their last pixel, so each corner is lit once, by the line that
             // starts there. Lit twice in one pass, it would cancel itself in an XOR mode.
             dev.LineTo(kA.x, kB.y);
             dev.LineTo(kB.x, kB.y);
             dev.LineTo(kB.x, kA.y);
             dev.LineTo(kA.x, kA.y);
         }},
        {"hollow rectangle",
         [](CDrawDevice& dev) {
             CBrush* pOld =
                 dev.SelectBrush(CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
             dev.Rectangle(RECT{kA.x, kA.y, kB.x, kB.y});
             dev.SelectBrush(pOld);
         }},
        {"thin hollow rectangle",
         [](CDrawDevice& dev) {
             CBrush* pOld =
                 dev.SelectBrush(CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
             // One unit high, so the top and bottom edges fall on the same row. If they were drawn
             // as two strokes they would cancel, and the test would find nothing shown.
             dev.Rectangle(RECT{kA.x, 40, kB.x, 41});
             dev.SelectBrush(pOld);
         }},
        {"hollow ellipse",
         [](CDrawDevice& dev) {
             CBrush* pOld =
                 dev.SelectBrush(CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
             dev.Ellipse(kA.x, kA.y, kB.x, kB.y);
             dev.SelectBrush(pOld);
         }},
        {"ellipse outline", [](CDrawDevice& dev) { dev.EllipseOutline(CRect(kB.x, kB.y, kA.x, kA.y)); }},
        {"lines to the pointer, batched",
         [](CDrawDevice& dev) {
             dev.BeginLineBatch();
             // The four lines share the end point (65, 45), inside the child's rectangle. The one
             // from (115, 45) runs along row 45 and so shows in the strip to the right of the
             // child.
             for (POINT p : {POINT{5, 80}, POINT{60, 5}, POINT{115, 45}, POINT{30, 30}}) {
                 dev.MoveTo(p.x, p.y);
                 dev.LineTo(kB.x - 40, kB.y - 30);
             }
             dev.EndLineBatch();
         }},
        {"crossing polyline, batched",
         [](CDrawDevice& dev) {
             const POINT pts[] = {{100, 10}, {20, 80}, {20, 10}, {100, 80}, {60, 2}};
             dev.BeginLineBatch();
             dev.MoveTo(pts[0].x, pts[0].y);
             // The first point went to MoveTo, so the list continues from there with the other
             // four. The first and third segments cross at (60, 45).
             dev.DrawPointList(pts + 1, 4);
             dev.EndLineBatch();
         }},
        {"dashed tracking outline",
         [](CDrawDevice& dev) {
             const int nOld = dev.SetLinePattern(3);
             // MoveTo restarts the dash phase, so the second drawing puts its dashes on the same
             // pixels as the first. A phase carried over would leave remains of both.
             dev.MoveTo(15, 70);
             dev.LineTo(60, 12);
             dev.LineTo(110, 70);
             dev.LineTo(15, 70);
             dev.SetLinePattern(nOld);
         }},
        {"dashed and batched",
         [](CDrawDevice& dev) {
             const int nOld = dev.SetLinePattern(9);
             dev.BeginLineBatch();
             dev.MoveTo(5, 5);
             dev.LineTo(115, 85);
             dev.LineTo(115, 5);
             dev.LineTo(5, 85);
             dev.EndLineBatch();
             dev.SetLinePattern(nOld);
         }},
        {"far outside, clamped",
         [](CDrawDevice& dev) {
             // The ends are clamped to x = -30000 and 30000. The line climbs 15 rows over 60000
             // units, so it passes the canvas half way, near row 37, inside the strip and across
             // the child.
             dev.MoveTo(-50000, 30);
             dev.LineTo(50000, 45);
         }},
    };
}

struct PenRow {
    const char* id;
    int style;
    int width;
    COLORREF color;
};

// GDI keeps the dotted style only for pens up to one unit wide; a wider one would come out solid
// and no longer test the gaps.
const PenRow kPens[] = {
    {"white solid (auto-scroll)", PS_SOLID, 1, RGB(255, 255, 255)},
    {"cosmetic solid", PS_SOLID, 0, RGB(0x5A, 0xC3, 0x3C)},
    {"dotted (selection)", PS_DOT, 1, RGB(14, 173, 201)},
    {"dotted magenta", PS_DOT, 1, RGB(255, 0, 255)},
};

// Each mode undoes itself. With pen byte FF, XOR turns 5A into A5 and then back into 5A; R2_NOT
// inverts the pixel whatever the pen; not-XOR is the inverse of XOR, and its two inversions
// cancel.
const int kModes[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN};

// Draws the figure once in the mode with the pen, through a device over pDC.
void DrawOnce(CDC* pDC, const Figure& figure, const PenRow& pen, int mode)
{
    CDrawDevice dev(pDC);
    CPen cpen;
    cpen.CreatePen(pen.style, pen.width, pen.color);
    // Also records the pen's width in the device, which lengthens the dashes of patterned lines.
    CPen* pOldPen = dev.SelectPenWidth(&cpen);
    const int nOldMode = dev.SetROP2(mode);
    figure.draw(dev);
    // The device leaves its DC as it is when destroyed, and the memory picture's DC serves every
    // case, so mode and pen are put back by hand. The pen must be out of the DC before cpen is
    // destroyed.
    dev.SetROP2(nOldMode);
    dev.SelectPen(pOldPen);
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claims the background is erased, so that nothing but the test itself puts pixels into the
    // window.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // The empty paint validates the update region; without it WM_PAINT would keep coming and
        // the message queue would not run dry.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Where the figures are drawn.
enum class Surface {
    Memory,
    WindowClippingChild,  // the window has WS_CLIPCHILDREN: its DC leaves the child out
    WindowOverChild,      // without it the DC draws over the child
    WindowStrip,          // the DC clipped to a strip, the child cut from it too
};

class XorFeedback : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = kClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // Paints a pattern of many colours through GetDC (only where it shows).
    static void PaintNoise(HWND hwnd, unsigned seed)
    {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        // Sized from the client area, so the same helper serves the parent and the smaller child.
        PixelCanvas noise(rc.right, rc.bottom);
        noise.FillNoise(seed);
        HDC hdc = GetDC(hwnd);
        BitBlt(hdc, 0, 0, rc.right, rc.bottom, noise.m_hdc, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, hdc);
    }

    // A canvas's pixels read at once (0x00RRGGBB), row by row.
    static std::vector<COLORREF> Read(const PixelCanvas& canvas)
    {
        std::vector<COLORREF> bits(static_cast<size_t>(kCanvasWidth) * kCanvasHeight);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kCanvasWidth;
        // A negative height asks for rows from the top down, so pixel (x, y) is at y * width + x,
        // the index the test uses.
        info.bmiHeader.biHeight = -kCanvasHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        EXPECT_EQ(GetDIBits(canvas.m_hdc, canvas.m_hbm, 0, kCanvasHeight, bits.data(), &info, DIB_RGB_COLORS),
                  kCanvasHeight);
        // The fourth byte of a 32-bit pixel carries no colour; clearing it keeps it from counting
        // as a difference.
        for (COLORREF& c : bits)
            c &= 0xFFFFFF;
        return bits;
    }

    static std::vector<COLORREF> ReadWindow(HWND hwnd)
    {
        // The canvas is only a carrier: the window's image is copied into it so that both kinds of
        // surface go through the same Read.
        PixelCanvas canvas(kCanvasWidth, kCanvasHeight);
        EXPECT_TRUE(CopyWindowImage(hwnd, canvas.m_hdc, 0, 0));
        return Read(canvas);
    }

    platform::CTestDriver m_driver;
};

bool Inside(const RECT& rc, int x, int y)
{
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Runs every figure with each pen and mode on each surface, comparing the pixels before, between
// and after two equal drawings. The noise is painted once per surface, and each case starts from
// what the one before it left, which is the same picture as long as the drawings cancel.
TEST_F(XorFeedback, FiguresDrawnTwiceLeaveThePictureAndTheWindowAsTheyWere)
{
    const std::vector<Figure> figures = Figures();
    struct SurfaceRow {
        const char* id;
        Surface surface;
    };
    const SurfaceRow surfaces[] = {
        {"memory picture", Surface::Memory},
        {"window, child clipped", Surface::WindowClippingChild},
        {"window over its child", Surface::WindowOverChild},
        {"window clipped to a strip", Surface::WindowStrip},
    };
    for (const SurfaceRow& s : surfaces) {
        SCOPED_TRACE(s.id);
        PixelCanvas picture(kCanvasWidth, kCanvasHeight);
        picture.FillNoise(3);
        HWND hwnd = nullptr;
        HWND hwndChild = nullptr;
        if (s.surface != Surface::Memory) {
            // A popup without border or caption, so the client area is the full 120 by 90. Only
            // the over-child surface goes without WS_CLIPCHILDREN; the strip surface keeps it.
            const DWORD style = WS_POPUP | WS_VISIBLE
                | (s.surface == Surface::WindowOverChild ? 0u : WS_CLIPCHILDREN);
            hwnd = CreateWindowEx(0, kClass, "", style, 30, 30, kCanvasWidth, kCanvasHeight, nullptr, nullptr,
                                  nullptr, nullptr);
            hwndChild = CreateWindowEx(0, kClass, "", WS_CHILD | WS_VISIBLE, kChild.left, kChild.top,
                                       kChild.right - kChild.left, kChild.bottom - kChild.top, hwnd, nullptr,
                                       nullptr, nullptr);
            ASSERT_NE(hwndChild, nullptr);
            // Lets the messages of creation and first painting pass before the noise goes in.
            m_driver.RunUntilIdle();
            // The parent comes first: without WS_CLIPCHILDREN its noise also covers the child's
            // area, and the child then paints its own over it.
            PaintNoise(hwnd, 5);
            PaintNoise(hwndChild, 6);
        }
        for (const Figure& f : figures) {
            for (const PenRow& pen : kPens) {
                for (int mode : kModes) {
                    SCOPED_TRACE(std::string(f.id) + ", " + pen.id + ", mode " + std::to_string(mode));
                    const std::vector<COLORREF> before = hwnd ? ReadWindow(hwnd) : Read(picture);
                    std::vector<COLORREF> during;
                    for (int nTime = 0; nTime < 2; ++nTime) {
                        HDC hdc = hwnd ? GetDC(hwnd) : picture.m_hdc;
                        if (s.surface == Surface::WindowStrip) {
                            // Set for each drawing, as every GetDC hands out a DC without it.
                            // SelectClipRgn takes a copy, so the region can be deleted at once,
                            // and the window's own clipping of the child still applies.
                            HRGN hrgn = CreateRectRgnIndirect(&kStrip);
                            SelectClipRgn(hdc, hrgn);
                            DeleteObject(hrgn);
                        }
                        if (hwnd) {
                            CDC dc;
                            dc.Attach(hdc);
                            DrawOnce(&dc, f, pen, mode);
                            // The DC came from GetDC and must go back through ReleaseDC; left
                            // attached, the CDC destructor would delete it.
                            dc.Detach();
                            ReleaseDC(hwnd, hdc);
                            m_driver.RunUntilIdle();
                        } else {
                            DrawOnce(&picture.m_dc, f, pen, mode);
                        }
                        if (nTime == 0)
                            during = hwnd ? ReadWindow(hwnd) : Read(picture);
                    }
                    const std::vector<COLORREF> after = hwnd ? ReadWindow(hwnd) : Read(picture);
                    // Between the two, the figure shows where the DC may draw, and only there.
                    size_t nShown = 0;
                    for (int y = 0; y < kCanvasHeight; ++y) {
                        for (int x = 0; x < kCanvasWidth; ++x) {
                            const size_t i = static_cast<size_t>(y) * kCanvasWidth + static_cast<size_t>(x);
                            if (during[i] == before[i])
                                continue;
                            ++nShown;
                            const bool bChildCut = s.surface == Surface::WindowClippingChild
                                || s.surface == Surface::WindowStrip;
                            if (bChildCut && Inside(kChild, x, y)) {
                                ADD_FAILURE() << "drawn on the child at " << x << "," << y;
                                // Leaves only this row, so a stray figure reports at most one
                                // failure per row.
                                break;
                            }
                            if (s.surface == Surface::WindowStrip && !Inside(kStrip, x, y)) {
                                ADD_FAILURE() << "drawn outside the strip at " << x << "," << y;
                                break;
                            }
                        }
                    }
                    // Not-XOR with a white pen changes nothing, by its truth table.
                    const bool bIdentity = mode == R2_NOTXORPEN && pen.color == RGB(255, 255, 255);
                    // Checks both ways: the identity case must show nothing at all, and every
                    // other one at least one pixel. R2_NOT with the white pen is no exception,
                    // since it ignores the pen.
                    EXPECT_EQ(nShown > 0, !bIdentity) << "the figure shows between the two draws";
                    size_t nLeft = 0;
                    for (size_t i = 0; i < before.size(); ++i)
                        nLeft += after[i] != before[i] ? 1 : 0;
                    EXPECT_EQ(nLeft, 0u) << "pixels changed after drawing twice";
                    // Stops at the first bad case, since pixels it left changed would be the
                    // starting picture of the following ones.
                    if (HasFailure())
                        return;
                }
            }
        }
        if (hwnd)
            DestroyWindow(hwnd);
    }
}

}  // namespace
