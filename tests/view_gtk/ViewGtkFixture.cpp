// The map view's desktop fixture: the X server, the host and pixel readers.
#include "tests/view_gtk/ViewGtkFixture.h"

#include "tests/support/MessageLoop.h"
#include "tests/support/ScreenPixels.h"

#include <X11/extensions/Xfixes.h>
#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "platform/gdi/GdiDib.h"
#include "platform/host/gtk/CursorImage.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"

namespace viewgtk {
namespace {
// Sets up the map view on either of two hosts and reads back what was drawn as pixel vectors that
// can be compared. SetUp obtains the desktop host but installs the driver's headless one, so a
// test switches with platform::SetHost(m_host) before it calls MakeMap. Pictures come from the X
// server or from a host's window image, which is copied into a memory canvas and reduced here to
// plain colour. While a tool runs as a child process, the loop helpers keep our messages turning
// and poll for its end.
Pixels CanvasPixels(const pixeltest::PixelCanvas& canvas)
{
    Pixels pixels(static_cast<size_t>(canvas.m_nWidth) * static_cast<size_t>(canvas.m_nHeight));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = canvas.m_nWidth;
    // A negative height asks for rows from the top down, so element y * width + x is the pixel at
    // (x, y).
    info.bmiHeader.biHeight = -canvas.m_nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(canvas.m_hdc, canvas.m_hbm, 0, static_cast<UINT>(canvas.m_nHeight), pixels.data(), &info,
              DIB_RGB_COLORS);
    // The fourth byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared: 0xFF102030 and
    // 0x00102030 must compare equal.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

}  // namespace

void ViewGtkTest::SetUp()
{
    // Must come before the base SetUp: TearDown takes a null m_host to mean that neither step was
    // done.
    REQUIRE_GTK_HOST(m_host, 1280, 1024);
    // Starting installs the desktop host: the test chooses when it serves.
    platform::SetHost(&m_driver.Host());
    ViewFixture::SetUp();
}

// Each call starts a new document, so one test can build the same map once per host and compare
// the two.
bool ViewGtkTest::MakeMap(int cx, int cy)
{
    if (NewDoc() == nullptr)
        return false;
    CShape* pLeft = AddBox(400, 300, 600, 300, "Left");
    CShape* pMiddle = AddBox(1300, 900, 500, 240, "Middle");
    CShape* pRight = AddBox(2100, 1500, 600, 300, "Right");
    if (pLeft == nullptr || pMiddle == nullptr || pRight == nullptr)
        return false;
    AddConnector(pLeft, pMiddle);
    AddConnector(pMiddle, pRight);
    Page()->GetRootGroup()->UpdateBounds();
    if (!SetClientSize(cx, cy))
        return false;
    // The bars tell their owner; the test frame passes nothing on, so the
    // view is made the owner, as the program's child frame hands the bars'
    // notifications to its view.
    Frame()->m_wndHorzBar.SetOwner(View());
    Frame()->m_wndVertBar.SetOwner(View());
    // The whole client area is marked for repainting and the messages are pumped, so the map is
    // drawn before the caller adds to it or takes pictures.
    View()->InvalidateRect(nullptr, FALSE);
    Pump();
    return true;
}

void ViewGtkTest::TearDown()
{
    // Without the desktop host the view's fixture was never set up.
    if (m_host == nullptr)
        return;
    // The fixture ends on the headless host its driver installed; the
    // desktop then hides what went away.
    platform::SetHost(&m_driver.Host());
    ViewFixture::TearDown();
    m_host->Flush();
}

// Flushing sends the buffered X requests but does not wait until the server has carried them out,
// so tests repeat this call and ReadScreen until the pictures agree.
void ViewGtkTest::ShowDrawn()
{
    platform::PresentChanges();
    if (&platform::GetHost() == m_host) {
        m_host->Flush();
        gdk_display_flush(gdk_display_get_default());
    }
}

bool ViewGtkTest::RunAppLoop(const std::function<bool()>& done, DWORD ms)
{
    return testenv::RunAppLoopUntil(*AfxGetApp(), done, ms);
}

Pixels ViewGtkTest::ReadScreen(const RECT& rc)
{
    return testenv::ReadScreen(rc);
}

ServerCursor ViewGtkTest::ReadServerCursor()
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
    // The cast comes before the multiplication, so the product is computed as size_t.
    const size_t n = static_cast<size_t>(image->width) * image->height;
    shown.pixels.reserve(n);
    // The server hands 32-bit pixels in longs.
    for (size_t i = 0; i < n; ++i)
        shown.pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
    // The pixels live in the same Xlib allocation as the image, so it is freed only after they are
    // copied.
    XFree(image);
    return shown;
}

// The match is exact, without tolerance. A failed server read has size 0 x 0 and so does not match
// a cursor that has a picture.
bool ViewGtkTest::ShowsCursor(const ServerCursor& shown, HCURSOR hCursor)
{
    platform::gtkhost::CursorImage expected;
    if (!platform::gtkhost::CursorImageOf(hCursor, expected))
        return false;
    return shown.cx == expected.cx && shown.cy == expected.cy && shown.xHot == expected.xHotspot
        && shown.yHot == expected.yHotspot && shown.pixels == expected.pixels;
}

Pixels ViewGtkTest::WindowImage(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    if (!CopyWindowImage(hwnd, canvas.m_hdc, 0, 0))
        return {};
    return CanvasPixels(canvas);
}

// Asks the driver's host directly, whichever host is installed. A failed copy gives an empty
// vector, which callers should check before comparing.
Pixels ViewGtkTest::HeadlessPicture(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    if (!m_driver.Host().Screen().CopyWindow(hwnd, canvas.m_hdc, 0, 0))
        return {};
    return CanvasPixels(canvas);
}

size_t ViewGtkTest::Differences(const Pixels& a, const Pixels& b)
{
    return testenv::Differences(a, b);
}

bool ViewGtkTest::RunLoop(const std::function<bool()>& step, DWORD ms)
{
    return testenv::RunLoopUntil(step, ms);
}

// A failed ASSERT leaves only this function; the calling test runs on with the failure recorded.
void ViewGtkTest::RunTool(const std::vector<std::string>& argv)
{
    testenv::CChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start(argv, error)) << error;
    ASSERT_TRUE(RunLoop([&] { return child.Poll(); })) << argv[0] << " did not end";
    EXPECT_EQ(child.ExitCode(), 0) << argv[0] << ": " << child.Output();
}

// Builds a single command line, which xdotool carries out from left to right. With the client
// area's corner at screen (100, 50), the point (240, 160) and after {"click", "2"} give "xdotool
// mousemove 340 210 click 2", so the pointer arrives before the click.
void ViewGtkTest::Xdotool(const std::vector<std::string>& before, POINT ptClient,
                          const std::vector<std::string>& after)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), before.begin(), before.end());
    // Only x is tested, so a point left of the client area cannot be asked for, while one above it
    // can.
    if (ptClient.x >= 0) {
        ClientToScreen(ViewHwnd(), &ptClient);
        argv.insert(argv.end(), {"mousemove", std::to_string(ptClient.x), std::to_string(ptClient.y)});
    }
    argv.insert(argv.end(), after.begin(), after.end());
    testenv::CChildProcess tool;
    std::string error;
    ASSERT_TRUE(tool.Start(argv, error)) << error;
    // The tool's end does not show that the view has handled its events, so tests wait for the
    // effect afterwards.
    ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); })) << "xdotool did not end";
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
}

bool ViewGtkTest::SavePng(const Pixels& pixels, int cx, int cy, const std::string& path)
{
    return testenv::SavePng(pixels, cx, cy, path);
}

}  // namespace viewgtk

// X11's Status and None are macros that would spoil the names of the
// sources compiled after this one in a unity batch.
#undef Status
#undef None
