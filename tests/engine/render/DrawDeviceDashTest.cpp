// Tests of the drawing device's line engine on real pixels: clamping of end
// points, the dash phases of patterned lines (running on across corners,
// restarted by MoveTo, scaled, lengthened by the pen width) and the lines
// that stay solid.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/render/DeviceCanvas.h"

using namespace pixeltest;

namespace {

struct ClampCase {
    const char* id;
    POINT move;
    POINT line;
    POINT stored;  // the point kept after the line
};

TEST(DrawDeviceClamp, EndPointsArePulledToTheLimitsAndStored)
{
    const ClampCase cases[] = {
        {"far-right-up", {0, 0}, {40000, -25000}, {30000, -20000}},
        {"far-left-down", {0, 0}, {-40000, 45000}, {-30000, 30000}},
        {"y-lower-limit-is-20000", {0, 0}, {0, -29000}, {0, -20000}},
        {"inside", {0, 0}, {29999, -19999}, {29999, -19999}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(4, 4);
        canvas.m_device.MoveTo(c.move.x, c.move.y);
        canvas.m_device.LineTo(c.line.x, c.line.y);
        EXPECT_EQ(canvas.m_device.GetCurrentX(), c.stored.x);
        EXPECT_EQ(canvas.m_device.GetCurrentY(), c.stored.y);
        EXPECT_EQ(canvas.m_dc.GetCurrentPosition(), CPoint(c.stored));
    }
}

TEST(DrawDeviceClamp, MoveToClampsToo)
{
    DeviceCanvas canvas(4, 4);
    canvas.m_device.MoveTo(-99999, -99999);
    EXPECT_EQ(canvas.m_device.GetCurrentX(), -30000);
    EXPECT_EQ(canvas.m_device.GetCurrentY(), -20000);
    EXPECT_EQ(canvas.m_dc.GetCurrentPosition(), CPoint(-30000, -20000));
}

TEST(DrawDeviceClamp, TheClampedLineIsWhatIsDrawn)
{
    // Seen through a viewport origin that brings (30000, -20000) to (20, 10):
    // the line from 10 units before it runs at 45 degrees to it, where the
    // unclamped end would have made it run at about 27 degrees.
    DeviceCanvas canvas(32, 32);
    canvas.m_dc.SetViewportOrg(-29980, 20010);
    canvas.m_device.MoveTo(29990, -19990);
    canvas.m_device.LineTo(40000, -25000);
    canvas.m_dc.SetViewportOrg(0, 0);
    PixelSet expected;
    for (int i = 0; i < 10; ++i)
        expected.insert({10 + i, 20 - i});
    PixelSet drawn = canvas.PixelsNot(kWhite);
    EXPECT_EQ(drawn, expected) << Describe(drawn) << "\n" << canvas.Picture();
}

// A figure drawn through the device with a one-pixel black pen, and the
// pixels it must light (GDI lines leave out their last pixel).
struct DashCase {
    const char* id;
    int pattern;
    double scale;
    std::function<void(CDrawDevice&)> draw;
    PixelSet expected;
};

TEST(DrawDeviceDash, PhasesOfPatternedLines)
{
    const std::vector<DashCase> cases = {
        // Dash 80, gap 30: the first segment ends 20 into the gap; the corner
        // does not restart it, so the next segment first skips the other 10,
        // draws 80 and skips the last 10.
        {"corner-carries-phase", 2, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(100, 0);
             d.LineTo(100, 100);
         },
         Union({LinePixels(0, 0, 80, 0), LinePixels(100, 10, 100, 90)})},
        {"moveto-restarts-at-entry-0", 2, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(50, 0);
             d.MoveTo(0, 10);
             d.LineTo(100, 10);
         },
         Union({LinePixels(0, 0, 50, 0), LinePixels(0, 10, 80, 10)})},
        // The dash ends exactly at the corner: the next segment begins with
        // the gap, not with an empty rest of the dash.
        {"dash-ending-at-segment-end", 2, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(80, 0);
             d.LineTo(80, 100);
         },
         Union({LinePixels(0, 0, 80, 0), LinePixels(80, 30, 80, 100)})},
        // Dash 40, gap 15.
        {"scale-halves-the-table", 2, 0.5,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         Union({LinePixels(0, 0, 40, 0), LinePixels(55, 0, 95, 0), LinePixels(110, 0, 120, 0)})},
        // Pattern 3 runs 40 30 10 30: dash, gap, a short dash, gap.
        {"second-row-entries", 3, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         Union({LinePixels(0, 0, 40, 0), LinePixels(70, 0, 80, 0), LinePixels(110, 0, 120, 0)})},
        // Dashes run backwards as well as forwards.
        {"right-to-left", 2, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(120, 0);
             d.LineTo(0, 0);
         },
         Union({LinePixels(120, 0, 40, 0), LinePixels(10, 0, 0, 0)})},
        {"solid-pattern-1", 1, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         LinePixels(0, 0, 120, 0)},
        {"solid-pattern-0", 0, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         LinePixels(0, 0, 120, 0)},
        // Beyond the table: drawn solid.
        {"pattern-17-is-solid", 17, 1.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         LinePixels(0, 0, 120, 0)},
        // A zero scale gives steps of no length; the line is drawn solid
        // instead of cutting it forever.
        {"zero-scale-is-solid", 2, 0.0,
         [](CDrawDevice& d) {
             d.MoveTo(0, 0);
             d.LineTo(120, 0);
         },
         LinePixels(0, 0, 120, 0)},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.id);
        DeviceCanvas canvas(128, 128);
        canvas.m_device.SetLinePattern(c.pattern);
        canvas.m_device.SetPatternScale(c.scale);
        c.draw(canvas.m_device);
        PixelSet drawn = canvas.PixelsNot(kWhite);
        EXPECT_EQ(drawn, c.expected) << "drawn " << Describe(drawn) << "\nexpected " << Describe(c.expected);
    }
}

TEST(DrawDeviceDash, PenWidthLengthensDashesAndGaps)
{
    // The width is taken from the pen given to SelectPenWidth; a thin pen
    // selected through SelectPen afterwards keeps it, and lets the pixels
    // show the exact dash ends: dash 82, gap 32, dash 82, gap.
    DeviceCanvas canvas(256, 8);
    CPen wide(PS_SOLID, 2, RGB(0, 0, 0)), thin(PS_SOLID, 0, RGB(0, 0, 0));
    CDrawDevice& device = canvas.m_device;
    CPen* old = device.SelectPenWidth(&wide);
    EXPECT_EQ(device.GetPenWidth(), 2);
    device.SelectPen(&thin);
    EXPECT_EQ(device.GetPenWidth(), 2);
    device.SetLinePattern(2);
    device.MoveTo(0, 4);
    device.LineTo(230, 4);
    PixelSet expected =
        Union({LinePixels(0, 4, 82, 4), LinePixels(114, 4, 196, 4), LinePixels(228, 4, 230, 4)});
    PixelSet drawn = canvas.PixelsNot(kWhite);
    EXPECT_EQ(drawn, expected) << Describe(drawn);
    device.SelectPen(old);
}

TEST(DrawDeviceDash, DrawPointListContinuesTheFigure)
{
    // No MoveTo of its own: the phase runs on from the figure's start.
    DeviceCanvas canvas(128, 128);
    canvas.m_device.SetLinePattern(2);
    canvas.m_device.MoveTo(0, 0);
    const POINT pts[] = {{100, 0}, {100, 100}};
    canvas.m_device.DrawPointList(pts, 2);
    PixelSet expected = Union({LinePixels(0, 0, 80, 0), LinePixels(100, 10, 100, 90)});
    EXPECT_EQ(canvas.PixelsNot(kWhite), expected);
}

}  // namespace
