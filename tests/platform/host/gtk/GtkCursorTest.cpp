// The cursor through the GTK host: what the window under the pointer sets
// in WM_SETCURSOR is the cursor the server shows, pixel for pixel (a hidden
// or null cursor shows nothing), and while another window has the capture
// the cursor set goes to that window, not to the one under the pointer, and
// (the capture grabbing the pointer) shows wherever the pointer is.
#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/host/gtk/CursorImage.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kCursorWindowClass = "GtkCursorTest";

HCURSOR s_hCursor = nullptr;  // what the windows set in WM_SETCURSOR

LRESULT CALLBACK CursorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR) {
        SetCursor(s_hCursor);
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// An 8 x 8 monochrome cursor whose rows differ (so a flipped or shifted
// picture shows), with an inverting corner, hot spot (3, 5).
HCURSOR MakeCursor(BYTE seed)
{
    std::vector<BYTE> mask(2 * 8 * 2, 0);
    for (int y = 0; y < 8; ++y) {
        mask[static_cast<size_t>(y) * 2] = y < 2 ? 0x03 : 0x00;  // AND: the last two pixels of the top rows
        mask[static_cast<size_t>(8 + y) * 2] = static_cast<BYTE>(seed + 17 * y);  // XOR image
    }
    HBITMAP hbmMask = CreateBitmap(8, 16, 1, 1, mask.data());
    ICONINFO info{FALSE, 3, 5, hbmMask, nullptr};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(hbmMask);
    return cursor;
}

// The pixels of the cursor the server shows now (premultiplied ARGB), with its size and hot spot.
struct ServerCursor {
    int cx = 0;
    int cy = 0;
    int xHot = 0;
    int yHot = 0;
    std::vector<uint32_t> pixels;
};

ServerCursor ReadServerCursor()
{
    ServerCursor shown;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr)
        return shown;
    shown.cx = image->width;
    shown.cy = image->height;
    shown.xHot = image->xhot;
    shown.yHot = image->yhot;
    for (size_t i = 0; i < static_cast<size_t>(image->width) * image->height; ++i)
        shown.pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
    return shown;
}

bool ShowsPicture(const ServerCursor& shown, const platform::gtkhost::CursorImage& expected)
{
    return shown.cx == expected.cx && shown.cy == expected.cy && shown.xHot == expected.xHotspot
        && shown.yHot == expected.yHotspot && shown.pixels == expected.pixels;
}

bool ShowsNothing(const ServerCursor& shown)
{
    return !shown.pixels.empty()
        && std::all_of(shown.pixels.begin(), shown.pixels.end(), [](uint32_t p) { return (p >> 24) == 0; });
}

HWND MakeWindow(int x)
{
    return CreateWindowEx(0, kCursorWindowClass, "Cursor", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, 100,
                          300, 200, nullptr, nullptr, nullptr, nullptr);
}

class GtkCursor : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = CursorProc;
        wc.lpszClassName = kCursorWindowClass;
        ASSERT_NE(RegisterClass(&wc), 0);
        m_hwnd = MakeWindow(100);
        m_hwndOther = MakeWindow(450);
        m_cursor = MakeCursor(0x5A);
        m_otherCursor = MakeCursor(0xC3);
        ASSERT_TRUE(platform::gtkhost::CursorImageOf(m_cursor, m_picture));
        ASSERT_TRUE(platform::gtkhost::CursorImageOf(m_otherCursor, m_otherPicture));
        ASSERT_NE(m_picture.pixels, m_otherPicture.pixels);
    }
    void TearDown() override
    {
        while (ShowCursor(TRUE) < 0) {}
        ReleaseCapture();
        DestroyWindow(m_hwnd);
        DestroyWindow(m_hwndOther);
        UnregisterClass(kCursorWindowClass, nullptr);
        GtkTest::TearDown();
    }

    // Puts the pointer in the middle of hwnd and turns the loop until the
    // server's cursor passes check; false after a watchdog.
    bool PointAndWait(HWND hwnd, const std::function<bool(const ServerCursor&)>& check)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        return RunLoop(
            [&] {
                ShowDrawn();
                return check(ReadServerCursor());
            },
            testenv::kPatientMs);
    }

    HWND m_hwnd = nullptr;
    HWND m_hwndOther = nullptr;
    HCURSOR m_cursor = nullptr;
    HCURSOR m_otherCursor = nullptr;
    platform::gtkhost::CursorImage m_picture;
    platform::gtkhost::CursorImage m_otherPicture;
};

}  // namespace

TEST_F(GtkCursor, TheServerShowsTheCursorSetUnderThePointer)
{
    struct Row {
        const char* id;
        std::function<void()> set;
        std::function<bool(const ServerCursor&)> check;
    };
    const Row rows[] = {
        {"program cursor", [&] { s_hCursor = m_cursor; },
         [&](const ServerCursor& shown) { return ShowsPicture(shown, m_picture); }},
        {"another program cursor", [&] { s_hCursor = m_otherCursor; },
         [&](const ServerCursor& shown) { return ShowsPicture(shown, m_otherPicture); }},
        {"system cursor", [&] { s_hCursor = LoadCursor(nullptr, IDC_CROSS); },
         [&](const ServerCursor& shown) {
             return !shown.pixels.empty() && !ShowsNothing(shown) && !ShowsPicture(shown, m_otherPicture);
         }},
        {"null cursor", [&] { s_hCursor = nullptr; }, ShowsNothing},
        {"hidden by ShowCursor",
         [&] {
             s_hCursor = m_cursor;
             ShowCursor(FALSE);
         },
         ShowsNothing},
        {"shown again", [&] { ShowCursor(TRUE); },
         [&](const ServerCursor& shown) { return ShowsPicture(shown, m_picture); }},
    };
    // Each row points at the window the other row left the pointer in.
    HWND hwnd = m_hwnd;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.set();
        EXPECT_TRUE(PointAndWait(hwnd, row.check)) << "the server never showed the cursor";
        hwnd = hwnd == m_hwnd ? m_hwndOther : m_hwnd;
    }
}

TEST_F(GtkCursor, TheCaptureWindowTakesTheCursor)
{
    s_hCursor = m_cursor;
    ASSERT_TRUE(
        PointAndWait(m_hwnd, [&](const ServerCursor& shown) { return ShowsPicture(shown, m_picture); }));
    // The pointer stays over the first window; the other has the capture.
    GdkWindow* first = m_host->WindowOf(m_hwnd);
    ASSERT_NE(first, nullptr);
    GdkCursor* firstCursor = gdk_window_get_cursor(first);
    SetCapture(m_hwndOther);
    SetCursor(m_otherCursor);
    ShowDrawn();
    GdkWindow* other = m_host->WindowOf(m_hwndOther);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(gdk_window_get_cursor(other), nullptr);
    EXPECT_EQ(gdk_window_get_cursor(first), firstCursor) << "the window under the pointer took the cursor";
    // Held with no button down, the capture grabs the pointer: the server
    // shows the capture's cursor wherever the pointer is, as the program set
    // it.
    EXPECT_TRUE(RunLoop(
        [&] {
            ShowDrawn();
            return ShowsPicture(ReadServerCursor(), m_otherPicture);
        },
        testenv::kPatientMs));
    // A cursor the holder sets during the grab shows at once.
    SetCursor(m_cursor);
    EXPECT_TRUE(RunLoop(
        [&] {
            ShowDrawn();
            return ShowsPicture(ReadServerCursor(), m_picture);
        },
        testenv::kPatientMs));
}

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
