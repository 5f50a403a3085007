// What the GTK host shows of drawing done outside WM_PAINT: pixels drawn
// through GetDC and pixels moved with ScrollDC reach the server, and only
// those: a mark put on the X window behind the host's back, where nothing
// changed, stays, so the host did not present the whole window again.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/user/Paint.h"
#include "platform/user/Scroll.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace gtktest;

namespace {

constexpr const char* kPresentWindowClass = "GtkPresentTest";
constexpr RECT kWindow{100, 100, 260, 220};  // 160 by 120, all client area
constexpr RECT kMark{120, 80, 150, 110};     // client coordinates, drawn on the server only
constexpr uint32_t kMarkColor = 0xFF00FF;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GtkPresent : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = kPresentWindowClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // The window's image, as the window manager holds it.
    static Pixels Image(HWND hwnd)
    {
        pixeltest::PixelCanvas canvas(kWindow.right - kWindow.left, kWindow.bottom - kWindow.top);
        CopyWindowImage(hwnd, canvas.m_hdc, 0, 0);
        return ReadBitmap(canvas.m_hbm);
    }

    // Paints the mark straight onto the X window, as no drawing of ours does.
    void MarkServer(HWND hwnd)
    {
        GdkWindow* window = m_host->WindowOf(hwnd);
        ASSERT_NE(window, nullptr);
        Display* display = GDK_WINDOW_XDISPLAY(window);
        GC gc = XCreateGC(display, GDK_WINDOW_XID(window), 0, nullptr);
        XSetForeground(display, gc, kMarkColor);
        XFillRectangle(display, GDK_WINDOW_XID(window), gc, kMark.left, kMark.top,
                       static_cast<unsigned>(kMark.right - kMark.left),
                       static_cast<unsigned>(kMark.bottom - kMark.top));
        XFreeGC(display, gc);
        XSync(display, False);
    }

    // The server's pixels against the image: the differences outside the
    // mark, and whether the mark is still there whole.
    void Compare(HWND hwnd, size_t& nOutside, bool& bMarkKept)
    {
        ShowDrawn();
        const Pixels screen = ReadScreen(kWindow);
        const Pixels image = Image(hwnd);
        ASSERT_EQ(screen.size(), image.size());
        const int cx = kWindow.right - kWindow.left;
        nOutside = 0;
        bMarkKept = true;
        for (size_t i = 0; i < screen.size(); ++i) {
            const int x = static_cast<int>(i) % cx;
            const int y = static_cast<int>(i) / cx;
            const bool bInMark = x >= kMark.left && x < kMark.right && y >= kMark.top && y < kMark.bottom;
            if (bInMark)
                bMarkKept = bMarkKept && screen[i] == kMarkColor;
            else
                nOutside += screen[i] != image[i] ? 1 : 0;
        }
    }
};

void PaintNoise(HWND hwnd, unsigned seed)
{
    pixeltest::PixelCanvas noise(kWindow.right - kWindow.left, kWindow.bottom - kWindow.top);
    noise.FillNoise(seed);
    HDC hdc = GetDC(hwnd);
    BitBlt(hdc, 0, 0, noise.m_nWidth, noise.m_nHeight, noise.m_hdc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, hdc);
}

TEST_F(GtkPresent, DrawingOutsidePaintAndScrollingPresentOnlyWhatChanged)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> change;  // never touches the mark's pixels
    };
    const Case cases[] = {
        {"a rectangle through GetDC",
         [](HWND hwnd) {
             HDC hdc = GetDC(hwnd);
             HBRUSH hbr = CreateSolidBrush(RGB(10, 200, 30));
             const RECT rc{10, 10, 60, 40};
             FillRect(hdc, &rc, hbr);
             DeleteObject(hbr);
             ReleaseDC(hwnd, hdc);
         }},
        {"an XOR outline through GetDC, drawn once",
         [](HWND hwnd) {
             HDC hdc = GetDC(hwnd);
             SetROP2(hdc, R2_NOT);
             SelectObject(hdc, GetStockObject(NULL_BRUSH));
             Rectangle(hdc, 5, 5, 100, 115);
             ReleaseDC(hwnd, hdc);
         }},
        {"ScrollDC down a line of the part left of the mark",
         [](HWND hwnd) {
             HDC hdc = GetDC(hwnd);
             const RECT rc{0, 0, 110, 120};
             ScrollDC(hdc, 0, -10, &rc, &rc, nullptr, nullptr);
             ReleaseDC(hwnd, hdc);
         }},
        {"ScrollDC up and left, then the strips composed",
         [](HWND hwnd) {
             HDC hdc = GetDC(hwnd);
             const RECT rc{0, 0, 110, 120};
             HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
             ScrollDC(hdc, 7, 12, &rc, &rc, hrgn, nullptr);
             HBRUSH hbr = CreateSolidBrush(RGB(250, 240, 10));
             FillRgn(hdc, hrgn, hbr);
             DeleteObject(hbr);
             DeleteObject(hrgn);
             ReleaseDC(hwnd, hdc);
         }},
        {"ScrollDC below the mark",
         [](HWND hwnd) {
             HDC hdc = GetDC(hwnd);
             const RECT rc{0, 115, 160, 120};
             ScrollDC(hdc, 20, 0, &rc, &rc, nullptr, nullptr);
             ReleaseDC(hwnd, hdc);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = CreateWindowEx(0, kPresentWindowClass, "", WS_POPUP | WS_VISIBLE, kWindow.left,
                                   kWindow.top, kWindow.right - kWindow.left, kWindow.bottom - kWindow.top,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        PaintNoise(hwnd, 9);
        // Shown once, whole, and settled: nothing more comes from the server.
        ASSERT_TRUE(RunLoop([&] { return ServerDifferences(hwnd, Image(hwnd)) == 0; }));
        int nQuiet = 0;
        RunLoop([&] { return ++nQuiet == 5; });
        MarkServer(hwnd);
        size_t nOutside = 0;
        bool bMarkKept = false;
        Compare(hwnd, nOutside, bMarkKept);
        ASSERT_TRUE(bMarkKept) << "the mark is on the server";

        const Pixels before = Image(hwnd);
        c.change(hwnd);
        ASSERT_NE(Differences(before, Image(hwnd)), 0u) << "the change changed the image";
        Compare(hwnd, nOutside, bMarkKept);
        EXPECT_EQ(nOutside, 0u) << "the server shows the change";
        EXPECT_TRUE(bMarkKept) << "the whole window was presented again";
        DestroyWindow(hwnd);
    }
}

}  // namespace

// X11's None ("no resource") is a macro that would spoil enumerators of
// that name in the sources compiled after this one in a unity batch.
#undef None
