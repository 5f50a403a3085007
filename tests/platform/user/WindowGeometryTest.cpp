// Window geometry: the client rectangle each frame style leaves, the hit-test
// codes of the non-client area, mapping points between windows, and finding
// the window under a point.
#include <gtest/gtest.h>

#include "platform/user/FrameMetrics.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WindowGeometry : public WindowTest {};

}  // namespace

TEST_F(WindowGeometry, TheFrameStyleDecidesTheClientRectangle)
{
    struct Row {
        const char* id;
        DWORD style;
        DWORD exStyle;
        int left, top, right, bottom;  // insets from the window rectangle
    };
    const int caption = kSizingFrameWidth + kCaptionHeight;
    // WS_CAPTION includes the border and dialog frame bits, so those rows have the 3 pixel frame
    // on every side and the caption's height on top as well. Scroll bars take space only at the
    // right and bottom.
    const Row rows[] = {
        {"popup without frame", WS_POPUP, 0, 0, 0, 0, 0},
        {"border", WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 3, 3, 3, 3},
        {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, 3, 3, 3, 3},
        {"caption", WS_POPUP | WS_CAPTION, 0, 3, 3 + kCaptionHeight, 3, 3},
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, 4, caption, 4, 4},
        {"tool window caption", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, 3, 3 + kSmallCaptionHeight, 3, 3},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, 2, 2, 2, 2},
        {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, kScrollBarSize, kScrollBarSize},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("frame", row.style, {100, 100, 400, 300}, nullptr, row.exStyle);
        RECT window;
        RECT client;
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        // The client rectangle starts at (0, 0), so its place on the screen has to come from here.
        // For "border" the origin is (101, 101) and the client 298 by 198, so the right inset is
        // 400 - (101 + 298) = 1.
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x - window.left, row.left);
        EXPECT_EQ(origin.y - window.top, row.top);
        EXPECT_EQ(window.right - (origin.x + client.right), row.right);
        EXPECT_EQ(window.bottom - (origin.y + client.bottom), row.bottom);
        // AdjustWindowRectEx is the inverse (without scroll bars).
        if (!(row.style & (WS_VSCROLL | WS_HSCROLL))) {
            RECT rc{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
            // Starts from the client area in screen coordinates and must arrive at the window
            // rectangle: for "border", {101, 101, 399, 299} grows to {100, 100, 400, 300}. The
            // style is read back from the window itself, and FALSE means there is no menu.
            AdjustWindowRectEx(&rc, GetWindowLong(hwnd, GWL_STYLE), FALSE, row.exStyle);
            EXPECT_TRUE(EqualRect(&rc, &window));
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowGeometry, HitTestsNameThePartsOfTheFrame)
{
    HWND sizable = MakeTop("sizable", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HWND fixed = MakeTop("fixed", WS_POPUP | WS_CAPTION | WS_VISIBLE, {500, 100, 700, 300});
    struct Row {
        const char* id;
        HWND hwnd;
        POINT pt;  // screen
        LRESULT expected;
    };
    // Right and bottom edges are exclusive, so (399, 299) is the last pixel inside. A corner
    // reaches further along the edge than the frame is thick: (110, 299) is 10 pixels from the
    // left and still HTBOTTOMLEFT. The points (390, 110) and (690, 110) both lie 10 pixels from
    // their window's right edge, but only the first window has a system menu and so a close
    // button.
    const Row rows[] = {
        {"client", sizable, {200, 200}, HTCLIENT},
        {"caption", sizable, {200, 110}, HTCAPTION},
        {"close button", sizable, {390, 110}, HTCLOSE},
        {"left edge", sizable, {101, 200}, HTLEFT},
        {"right edge", sizable, {398, 200}, HTRIGHT},
        {"top edge", sizable, {200, 101}, HTTOP},
        {"bottom edge", sizable, {200, 298}, HTBOTTOM},
        {"top-left corner", sizable, {100, 100}, HTTOPLEFT},
        {"bottom-right corner", sizable, {399, 299}, HTBOTTOMRIGHT},
        {"bottom edge near the left corner", sizable, {110, 299}, HTBOTTOMLEFT},
        {"outside", sizable, {99, 200}, HTNOWHERE},
        {"fixed frame is a border", fixed, {501, 200}, HTBORDER},
        {"fixed caption without a system menu", fixed, {690, 110}, HTCAPTION},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // WM_NCHITTEST takes the screen point packed in lParam, x in the low word and y in the
        // high word.
        EXPECT_EQ(SendMessage(row.hwnd, WM_NCHITTEST, 0, MAKELONG(row.pt.x, row.pt.y)), row.expected);
    }
}

TEST_F(WindowGeometry, PointsMapBetweenWindowsAndFindTheirWindow)
{
    // The border puts the client origin of top at (101, 101) on the screen. The child then covers
    // 111 to 211 by 121 to 221 and the grandchild 116 to 136 by 126 to 146, which the points below
    // rely on.
    HWND top = MakeTop("top", WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 100, 400, 300});
    HWND child = MakeChild(top, 1, {10, 20, 110, 120});
    HWND grandchild = MakeChild(child, 2, {5, 5, 25, 25});
    HWND hidden = MakeChild(top, 3, {200, 20, 250, 70}, WS_CHILD);
    HWND disabled = MakeChild(top, 4, {200, 100, 250, 150}, WS_CHILD | WS_VISIBLE | WS_DISABLED);

    POINT pt{0, 0};
    ClientToScreen(grandchild, &pt);
    EXPECT_EQ(pt.x, 100 + 1 + 10 + 5);
    EXPECT_EQ(pt.y, 100 + 1 + 20 + 5);
    ScreenToClient(child, &pt);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 5);
    POINT pts[2] = {{0, 0}, {3, 4}};
    // Grandchild to top is a shift of 10 + 5 across and 20 + 5 down, so (3, 4) becomes (18, 29).
    // The return value packs the same shift, x in the low word.
    const int offset = MapWindowPoints(grandchild, top, pts, 2);
    EXPECT_EQ(pts[1].x, 18);
    EXPECT_EQ(pts[1].y, 29);
    EXPECT_EQ(LOWORD(offset), 15);
    EXPECT_EQ(HIWORD(offset), 25);

    struct Row {
        const char* id;
        POINT screen;
        HWND expected;
    };
    // The points at (320, 140) and (320, 220) lie inside the hidden and the disabled child, which
    // start at x 301 on the screen; both are passed over in favour of top.
    const Row rows[] = {
        {"grandchild", {117, 127}, grandchild},
        {"child around it", {150, 200}, child},
        {"top's client", {380, 280}, top},
        {"top's border", {100, 100}, top},
        {"hidden child is not there", {320, 140}, top},
        {"disabled child gives its parent", {320, 220}, top},
        {"nothing", {50, 50}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(WindowFromPoint(row.screen), row.expected);
    }
    // Unlike WindowFromPoint, this takes client coordinates of the parent and does not skip hidden
    // or disabled children. A point in the client area with no child gives the parent itself, and
    // one outside it gives null.
    EXPECT_EQ(ChildWindowFromPoint(top, {210, 30}), hidden) << "hidden children count here";
    EXPECT_EQ(ChildWindowFromPoint(top, {210, 110}), disabled);
    EXPECT_EQ(ChildWindowFromPoint(top, {150, 30}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, {-5, 30}), nullptr);
}
