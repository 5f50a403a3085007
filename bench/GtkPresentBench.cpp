// Presenting through the GTK host against the plain X way, on a private Xvfb
// of 1920 x 1080 x 24: a full-screen top-level window whose backing image
// changes (all of it, or a 256 x 256 square) and is presented, timed from the
// start of the present to a round trip with the server; the reference copies
// the same image with Cairo straight to a plain X window of that size and
// makes the same round trip. Counters: host_ms, xlib_ms and their ratio, and
// roundtrip_ms, a round trip alone with nothing to do: the fixed part of
// every present, which a small change cannot go below.
//
// Goals: a full present at most 1.5 times the reference and at most 16 ms;
// a 256 x 256 change under a tenth of a full present. Medians of 20 runs
// (Release, a machine loaded with 23 to 27 runnable jobs on 8 cores), two
// runs of the program: full present 1.22 and 1.57 ms, ratio 1.00 and 1.04
// (met); the 256 x 256 change 0.139 and 0.202 ms, 11.3 % and 12.9 % of a
// full present: the goal of under a tenth is missed. The reference's own
// change costs 10.1 % and 11.4 % of its full copy, and the round trip
// alone takes 0.050 and 0.061 ms of the 256 x 256 change.
#include <benchmark/benchmark.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/gdi/SurfaceDC.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/XServer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The server, the host and the window, made once for the program.
struct Setup {
    testenv::CXServer server;
    platform::CGtkHost* host = nullptr;
    HWND hwnd = nullptr;
    Display* display = nullptr;  // the reference's own connection
    Window plain = 0;
    cairo_surface_t* xlib = nullptr;

    Setup()
    {
        std::string error;
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!server.Start(kWidth, kHeight, error) || (host = platform::CGtkHost::Start(error)) == nullptr) {
            std::fprintf(stderr, "GtkPresentBench: %s\n", error.c_str());
            std::exit(1);
        }
        hwnd = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              nullptr, nullptr);
        Present(RECT{0, 0, kWidth, kHeight}, 0);
        // Mapped, as a message loop's wait would have seen it.
        while (host->WindowOf(hwnd) == nullptr || !gdk_window_is_viewable(host->WindowOf(hwnd)))
            g_main_context_iteration(nullptr, TRUE);
        display = XOpenDisplay(nullptr);
        const int screen = DefaultScreen(display);
        plain = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
        XMapWindow(display, plain);
        XSync(display, False);
        xlib = cairo_xlib_surface_create(display, plain, DefaultVisual(display, screen), kWidth, kHeight);
        // What is timed must reach the screen: the corner opposite the origin.
        ShowHost();
        Present(RECT{0, 0, kWidth, kHeight}, 5);
        CheckCorner(5, "the host's present");
        ShowPlain();
        Present(RECT{0, 0, kWidth, kHeight}, 6);
        Reference(RECT{0, 0, kWidth, kHeight});
        CheckCorner(6, "the reference");
    }

    void CheckCorner(int nColor, const char* what)
    {
        XImage* image = XGetImage(display, RootWindow(display, DefaultScreen(display)), kWidth - 1,
                                  kHeight - 1, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        const COLORREF color = ColorOf(nColor);
        const unsigned long expected = (unsigned long)GetRValue(color) << 16
            | (unsigned long)GetGValue(color) << 8 | GetBValue(color);
        if (pixel != expected) {
            std::fprintf(stderr, "GtkPresentBench: %s did not reach the screen\n", what);
            std::exit(1);
        }
    }

    static COLORREF ColorOf(int nColor)
    {
        return RGB(nColor * 37 & 255, nColor * 91 & 255, nColor * 13 & 255);
    }

    // The host's window uncovered, and what that exposed drawn, untimed.
    void ShowHost()
    {
        XUnmapWindow(display, plain);
        XSync(display, False);
        gdk_display_sync(gdk_display_get_default());
        while (g_main_context_iteration(nullptr, FALSE)) {}
        gdk_display_sync(gdk_display_get_default());
    }

    // The plain window on top.
    void ShowPlain()
    {
        XMapRaised(display, plain);
        XSync(display, False);
    }

    // Changes rc of the window's image (a new colour each time); the present
    // and its round trip are timed.
    double Present(const RECT& rc, int nColor)
    {
        HDC hdc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(ColorOf(nColor));
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
        const auto t0 = std::chrono::steady_clock::now();
        platform::PresentChanges();
        host->Flush();
        gdk_display_sync(gdk_display_get_default());
        return Seconds(t0);
    }

    // A round trip with nothing pending.
    static double RoundTrip()
    {
        const auto t0 = std::chrono::steady_clock::now();
        gdk_display_sync(gdk_display_get_default());
        return Seconds(t0);
    }

    // The same image copied to the plain window with Cairo, and a round trip.
    double Reference(const RECT& rc)
    {
        cairo_surface_t* image = platform::gdi::GetBitmapSurface(platform::TopLevelImageBitmap(hwnd));
        const auto t0 = std::chrono::steady_clock::now();
        cairo_t* cr = cairo_create(xlib);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(cr);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(xlib);
        XSync(display, False);
        return Seconds(t0);
    }
};

Setup& TheSetup()
{
    static Setup* s_setup = new Setup;  // the server ends with the process
    return *s_setup;
}

void BM_Present(benchmark::State& state)
{
    Setup& setup = TheSetup();
    const int side = static_cast<int>(state.range(0));
    const RECT rc = side == 0 ? RECT{0, 0, kWidth, kHeight} : RECT{300, 200, 300 + side, 200 + side};
    double hostSeconds = 0;
    double xlibSeconds = 0;
    double roundTripSeconds = 0;
    int nColor = 0;
    for (auto _ : state) {
        // Each drawn while its window shows; the swaps are not timed.
        setup.ShowHost();
        hostSeconds += setup.Present(rc, ++nColor);
        roundTripSeconds += setup.RoundTrip();
        setup.ShowPlain();
        xlibSeconds += setup.Reference(rc);
    }
    const double n = double(state.iterations());
    state.counters["host_ms"] = hostSeconds * 1000 / n;
    state.counters["xlib_ms"] = xlibSeconds * 1000 / n;
    state.counters["roundtrip_ms"] = roundTripSeconds * 1000 / n;
    state.counters["ratio"] = xlibSeconds > 0 ? hostSeconds / xlibSeconds : 0;
}

// 0: the whole screen; else the side of the square changed. A present's
// time moves with the server's load from run to run: each case runs 20
// times and reports the mean, median and spread of the runs.
BENCHMARK(BM_Present)
    ->ArgName("side")
    ->Arg(0)
    ->Arg(256)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
