// The GTK host tests' fixture: the X server, the host and pixel readers.
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/support/MessageLoop.h"

#include <cstdlib>
#include <gtk/gtk.h>
#include <memory>

#include "platform/gdi/GdiDib.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/HeldInput.h"

namespace gtktest {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

}  // namespace

bool GtkTest::RunLoop(const std::function<bool()>& step, DWORD ms)
{
    return testenv::RunLoopUntil(step, ms);
}

// gtest makes a new fixture object for each test, so m_host starts null every time and is filled
// here before the calls that need a host.
void GtkTest::SetUp()
{
    REQUIRE_GTK_HOST(m_host, kScreenWidth, kScreenHeight);
    platform::SetHost(m_host);
    platform::ResetWindowManager();
}

void GtkTest::TearDown()
{
    platform::ResetClassLibrary();
    platform::ResetWindowManager();
    // gtest runs TearDown even after a fatal failure in SetUp, so m_host can still be null here.
    if (m_host != nullptr) {
        m_host->Flush();
        EXPECT_FALSE(ServerHoldsInput())
            << "a key or button is still held on the server: a tool that pressed it "
               "was not let finish";
    }
}

void GtkTest::ShowDrawn()
{
    // Drawing goes to the host first, and the last flush sends GDK's queued requests without
    // waiting for the server; ReadScreen does the waiting.
    platform::PresentChanges();
    m_host->Flush();
    gdk_display_flush(gdk_display_get_default());
}

Pixels GtkTest::ReadScreen(const RECT& rc)
{
    // Waits until the server has handled every request sent so far, or the picture could be older
    // than the drawing.
    gdk_display_sync(gdk_display_get_default());
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    Pixels pixels;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top, cx, cy);
    // An empty result still counts as a mismatch: Differences then answers the size of the
    // expected picture.
    if (pixbuf == nullptr)
        return pixels;
    // Rows may be padded, so each starts at y * stride rather than y * cx * channels; a fourth
    // channel, alpha, is skipped.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    pixels.reserve(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        const guchar* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < cx; ++x) {
            const guchar* p = row + static_cast<ptrdiff_t>(x) * channels;
            // Bytes 200, 40, 40 become 0x00C82828.
            pixels.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    g_object_unref(pixbuf);
    return pixels;
}

Pixels GtkTest::ReadBitmap(HBITMAP hbm)
{
    // Zeroed so that a failed GetObject gives an empty result.
    BITMAP bm{};
    GetObject(hbm, sizeof bm, &bm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the top row first, the order ReadScreen uses.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the rows fill the vector without gaps.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels pixels(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
    HDC hdc = CreateCompatibleDC(nullptr);
    GetDIBits(hdc, hbm, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(hdc);
    // The high byte of a BI_RGB pixel carries no colour; left in, it could make equal colours
    // differ from ReadScreen's.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

size_t GtkTest::Differences(const Pixels& a, const Pixels& b)
{
    // Pictures of unequal size never count as equal: 0 against 600 pixels gives 600.
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

Pixels GtkTest::HeadlessDialogPixels(CDialog& dlg)
{
    // The driver installs a headless host of its own while it lives.
    platform::CTestDriver driver;
    Pixels pixels;
    // Registered before DoModal, which blocks until this handler ends the dialog; if it never
    // runs, the result stays empty.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        HideCaret(GetFocus());
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(hDlg);
        pixels = ReadBitmap(hbm);
        DeleteObject(hbm);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    return pixels;
}

size_t GtkTest::ServerDifferences(HWND hwnd, const Pixels& expected)
{
    ShowDrawn();
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // Expected must have the size of the whole window rectangle, borders included.
    return Differences(ReadScreen(rc), expected);
}

void GtkTest::StartTool(testenv::CChildProcess& child, const std::vector<std::string>& argv,
                        const std::string* input)
{
    std::string error;
    // A fatal failure returns from this function only; the calling test goes on.
    ASSERT_TRUE(child.Start(argv, error, input)) << error;
}

}  // namespace gtktest
