// Bounds accumulation (SetBoundsRect/GetBoundsRect): each drawing call adds
// what it touched, within the clip, checked against the pixels it changed;
// the state flags, logical coordinates and resets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::kBlack;
using pixeltest::kRed;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

namespace {

// Checks the bounds a DC accumulates against the pixels that really changed. The first test runs a
// table of drawing calls, each once unclipped and then under two clips. The reported rectangle
// must hold every changed pixel, yet stay within the clip and, apart from a small slack, within
// the box of the unclipped drawing. The second test walks one DC through the flags, each step
// relying on the state left by the one before. Text turns rectangles into strings, both for
// failure messages and to compare four sides at once.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right)
        + ", " + std::to_string(rc.bottom) + "}";
}

// The smallest rectangle holding every pixel of a set.
RECT BoxOf(const PixelSet& pixels)
{
    // Starts inside out so that the first pixel replaces all four sides. Right and bottom are
    // exclusive: a lone pixel at (33, 44) gives {33, 44, 34, 45}. An empty set would return this
    // starting value unchanged.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& [x, y] : pixels)
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
    return box;
}

// Draws with a pen and a brush selected, then lets them go.
void WithTools(HDC hdc, HPEN pen, HBRUSH brush, const std::function<void()>& draw)
{
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    draw();
    // The old tools go back before the new ones are deleted, because a pen or brush must not be
    // deleted while a DC has it selected. Callers hand over ownership and can create both in the
    // argument list.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(GdiBounds, EachDrawingCallAddsWhatItChangedWithinTheClip)
{
    struct Case {
        const char* id;
        int nSlack;  // how far the bounds may reach beyond the changed pixels
        std::function<void(HDC)> draw;
    };
    // The blit cases capture this canvas by reference, so it must outlive the table. It is black
    // so that copied pixels stand out from the white target.
    PixelCanvas source(40, 40);
    source.Clear(kBlack);
    const Case cases[] = {
        {"cosmetic line", 0,
         [](HDC hdc) {
             MoveToEx(hdc, 10, 20, nullptr);
             LineTo(hdc, 60, 45);
         }},
        {"wide pen", 1,
         [](HDC hdc) {
             WithTools(hdc, CreatePen(PS_SOLID, 5, kBlack), CreateSolidBrush(kBlack), [&] {
                 MoveToEx(hdc, 20, 60, nullptr);
                 LineTo(hdc, 70, 25);
             });
         }},
        {"wide pen in xor", 1,
         [](HDC hdc) {
             // Under xor a pixel drawn twice would turn white again and drop out of the changed
             // set. The mode is not put back, since every run has a canvas of its own.
             SetROP2(hdc, R2_XORPEN);
             WithTools(hdc, CreatePen(PS_SOLID, 4, kRed), CreateSolidBrush(kRed), [&] {
                 MoveToEx(hdc, 15, 15, nullptr);
                 LineTo(hdc, 50, 65);
             });
         }},
        {"ellipse in xor", 1,
         [](HDC hdc) {
             SetROP2(hdc, R2_XORPEN);
             WithTools(hdc, CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kRed),
                       [&] { Ellipse(hdc, 20, 15, 90, 70); });
         }},
        {"solid polygon", 1,
         [](HDC hdc) {
             const POINT pts[] = {{25, 12}, {80, 40}, {35, 75}};
             // The null pen leaves the outline out, so the fill alone decides the bounds.
             WithTools(hdc, CreatePen(PS_NULL, 0, kBlack), CreateSolidBrush(kBlack),
                       [&] { Polygon(hdc, pts, 3); });
         }},
        {"hatched rectangle", 1,
         [](HDC hdc) {
             WithTools(hdc, CreatePen(PS_NULL, 0, kBlack), CreateHatchBrush(HS_DIAGCROSS, kBlack),
                       [&] { Rectangle(hdc, 22, 18, 77, 64); });
         }},
        {"fill rect", 0,
         [](HDC hdc) {
             const RECT rc{5, 50, 95, 58};
             HBRUSH hbr = CreateSolidBrush(kBlack);
             FillRect(hdc, &rc, hbr);
             DeleteObject(hbr);
         }},
        {"inverting blit", 0, [](HDC hdc) { PatBlt(hdc, 40, 10, 25, 70, DSTINVERT); }},
        {"one pixel", 0, [](HDC hdc) { SetPixel(hdc, 33, 44, kBlack); }},
        {"copy between bitmaps", 0,
         [&](HDC hdc) { BitBlt(hdc, 15, 25, 40, 30, source.m_hdc, 0, 0, SRCCOPY); }},
        {"stretch", 0, [&](HDC hdc) { StretchBlt(hdc, 50, 5, 30, 60, source.m_hdc, 0, 0, 10, 10, SRCCOPY); }},
        {"text", 2,
         [](HDC hdc) {
             SetBkMode(hdc, TRANSPARENT);
             TextOut(hdc, 12, 30, "Bounds", 6);
         }},
    };
    const RECT clips[] = {{0, 0, 120, 100}, {30, 30, 70, 70}};
    for (const Case& c : cases) {
        // What the call changes unclipped: a clipped call may claim its box
        // within the clip, never more.
        PixelCanvas whole(120, 100);
        c.draw(whole.m_hdc);
        const RECT full = BoxOf(whole.PixelsNot(kWhite));
        for (const RECT& clip : clips) {
            SCOPED_TRACE(std::string(c.id) + " clipped to " + Text(clip));
            PixelCanvas canvas(120, 100);
            IntersectClipRect(canvas.m_hdc, clip.left, clip.top, clip.right, clip.bottom);
            // The return value describes the state before the call, which for a new canvas is
            // empty and disabled. Enabling comes after the clip is set and before drawing, so only
            // the case's own output is counted.
            EXPECT_EQ(SetBoundsRect(canvas.m_hdc, nullptr, DCB_ENABLE | DCB_RESET),
                      UINT(DCB_RESET | DCB_DISABLE));
            c.draw(canvas.m_hdc);
            // Lifted only after drawing; the limits below still hold the bounds to the clip that
            // was in force then.
            SelectClipRgn(canvas.m_hdc, nullptr);

            const PixelSet changed = canvas.PixelsNot(kWhite);
            // A case added to the table must change a pixel inside the smaller clip, from 30 to 69
            // both ways, or there is no box to compare with.
            ASSERT_FALSE(changed.empty());
            const RECT expected = BoxOf(changed);
            RECT bounds;
            EXPECT_EQ(GetBoundsRect(canvas.m_hdc, &bounds, 0), UINT(DCB_SET | DCB_ENABLE));
            SCOPED_TRACE("bounds " + Text(bounds) + ", changed " + Text(expected));
            // Every changed pixel is inside; nothing outside the clip is claimed.
            EXPECT_LE(bounds.left, expected.left);
            EXPECT_LE(bounds.top, expected.top);
            EXPECT_GE(bounds.right, expected.right);
            EXPECT_GE(bounds.bottom, expected.bottom);
            // For the filled rectangle {5, 50, 95, 58} under the clip {30, 30, 70, 70}, slack 0
            // gives max(30, 5) = 30 on the left and min(70, 95) = 70 on the right. Together with
            // the checks above, only {30, 50, 70, 58} passes.
            EXPECT_GE(bounds.left, std::max(clip.left, full.left - c.nSlack));
            EXPECT_GE(bounds.top, std::max(clip.top, full.top - c.nSlack));
            EXPECT_LE(bounds.right, std::min(clip.right, full.right + c.nSlack));
            EXPECT_LE(bounds.bottom, std::min(clip.bottom, full.bottom + c.nSlack));
        }
    }
}

TEST(GdiBounds, StateFlagsLogicalCoordinatesAndResets)
{
    PixelCanvas canvas(100, 80);
    HDC hdc = canvas.m_hdc;
    HBRUSH hbr = CreateSolidBrush(kBlack);
    RECT rc;

    // Off until enabled: drawing adds nothing.
    EXPECT_EQ(GetBoundsRect(hdc, &rc, 0), UINT(DCB_RESET | DCB_DISABLE));
    const RECT small{0, 0, 4, 4};
    FillRect(hdc, &small, hbr);
    // Enabling without DCB_RESET still finds the bounds empty, so the fill made while they were
    // off has left no trace.
    EXPECT_EQ(SetBoundsRect(hdc, nullptr, DCB_ENABLE), UINT(DCB_RESET | DCB_DISABLE));
    EXPECT_EQ(GetBoundsRect(hdc, &rc, 0), UINT(DCB_RESET | DCB_ENABLE));
    EXPECT_EQ(Text(rc), Text({0, 0, 0, 0}));

    // Kept on the device, read in the logical coordinates of the moment.
    SetViewportOrgEx(hdc, 10, 5, nullptr);
    // With the origin at (10, 5) this fill lands on device pixels (10, 5) to (14, 9), exclusive.
    // Read under the same origin it is {0, 0, 4, 4}; once the origin is back at zero, the device
    // position shows.
    FillRect(hdc, &small, hbr);
    GetBoundsRect(hdc, &rc, 0);
    EXPECT_EQ(Text(rc), Text({0, 0, 4, 4}));
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    GetBoundsRect(hdc, &rc, 0);
    EXPECT_EQ(Text(rc), Text({10, 5, 14, 9}));

    // A rectangle of the caller's joins; drawing outside the clip does not.
    const RECT extra{60, 50, 50, 40};  // either corner first
    EXPECT_EQ(SetBoundsRect(hdc, &extra, DCB_ACCUMULATE), UINT(DCB_SET | DCB_ENABLE));
    IntersectClipRect(hdc, 0, 0, 20, 20);
    const RECT outside{30, 30, 90, 70};
    FillRect(hdc, &outside, hbr);
    // The flags returned are those from before the reset, so DCB_SET is still reported here.
    EXPECT_EQ(GetBoundsRect(hdc, &rc, DCB_RESET), UINT(DCB_SET | DCB_ENABLE));
    // The union of {10, 5, 14, 9} and the extra rectangle put in order, {50, 40, 60, 50}. Had the
    // clipped fill joined, the right side would be 90.
    EXPECT_EQ(Text(rc), Text({10, 5, 60, 50}));

    // Read with DCB_RESET, it starts again empty; disabled, it stops growing.
    EXPECT_EQ(GetBoundsRect(hdc, &rc, 0), UINT(DCB_RESET | DCB_ENABLE));
    SetBoundsRect(hdc, nullptr, DCB_DISABLE);
    // This rectangle lies inside the 20 x 20 clip still in force, so only the disabled state keeps
    // it out.
    FillRect(hdc, &small, hbr);
    EXPECT_EQ(GetBoundsRect(hdc, &rc, 0), UINT(DCB_RESET | DCB_DISABLE));
    // A null DC or a null rectangle gives 0, which is none of the state flags.
    EXPECT_EQ(SetBoundsRect(nullptr, nullptr, DCB_ENABLE), 0u);
    EXPECT_EQ(GetBoundsRect(hdc, nullptr, 0), 0u);
    DeleteObject(hbr);
}

}  // namespace
