// The program as a user starts it with a map, on its own X server: kestrav
// started as a process with a map of three tall boxes of distinct solid
// fills shows them in its map view, in the order they stand on the page.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/app_gtk/ProgramFixture.h"

namespace {

// A box's fill: the palette entry and the colour it shows.
struct Box {
    double x;  // pin, page units
    int nColor;
    unsigned char r, g, b;
};
// Red, green and dark blue of the document's palette, left to right; each
// almost as tall as the page, so that the view shows part of each whatever
// it scrolls to.
constexpr Box kBoxes[] = {{400, 1, 255, 0, 0}, {1050, 3, 0, 255, 0}, {1700, 13, 0, 0, 191}};
constexpr double kBoxWidth = 400;
constexpr double kBoxHeight = 2800;

// Pixels of each box's colour on the screen and their mean column.
struct Seen {
    long nPixels[3] = {};
    double xMean[3] = {};
};

Seen LookAtScreen(Display* pDisplay)
{
    Seen seen;
    const int nScreen = DefaultScreen(pDisplay);
    const int cx = DisplayWidth(pDisplay, nScreen);
    const int cy = DisplayHeight(pDisplay, nScreen);
    XImage* pImage = XGetImage(pDisplay, RootWindow(pDisplay, nScreen), 0, 0, cx, cy, AllPlanes, ZPixmap);
    if (pImage != nullptr) {
        double xSum[3] = {};
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                const unsigned long pixel = XGetPixel(pImage, x, y);
                const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                for (int i = 0; i < 3; ++i) {
                    if (r == kBoxes[i].r && g == kBoxes[i].g && b == kBoxes[i].b) {
                        ++seen.nPixels[i];
                        xSum[i] += x;
                    }
                }
            }
        }
        for (int i = 0; i < 3; ++i)
            seen.xMean[i] = seen.nPixels[i] > 0 ? xSum[i] / static_cast<double>(seen.nPixels[i]) : 0.0;
        XDestroyImage(pImage);
    }
    return seen;
}

using StartShowsMapTest = appgtk::CProgramTest;

TEST_F(StartShowsMapTest, TheMapsBoxesShowInTheirOrder)
{
    const std::string map = m_dir + "/boxes.tvd";
    std::vector<appgtk::MapBox> boxes;
    for (const Box& box : kBoxes)
        boxes.push_back(appgtk::MapBox{box.x, 1485, kBoxWidth, kBoxHeight, box.nColor});
    ASSERT_TRUE(appgtk::WriteBoxMap(map, boxes));

    // One connection for the whole test: the server never sees its last
    // client leave while the program connects.
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    testenv::CChildProcess program;
    ASSERT_TRUE(StartProgram(program, {map}));
    // The boxes show once the view has painted.
    Seen seen;
    for (int i = 0; i < 150; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen = LookAtScreen(display.get());
        if (seen.nPixels[0] > 1000 && seen.nPixels[1] > 1000 && seen.nPixels[2] > 1000)
            break;
        ASSERT_FALSE(program.Poll()) << "the program ended: " << program.Output();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(seen.nPixels[i], 1000) << "box " << i;
    EXPECT_LT(seen.xMean[0], seen.xMean[1]);
    EXPECT_LT(seen.xMean[1], seen.xMean[2]);
    // The program is ended by the child process's end (killed).
}

}  // namespace
