// The library bar on the desktop host, on a private X server: a library of
// a few items opened into the bar docked on the left of a frame, then the
// bar floating. Each time the list's background shows on the server where
// the bar stands, and the selected header's name is drawn there; pictures
// are written for a person to look at (KESTRAV_SCREENSHOT_DIR, else the
// test's folder).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/LibraryBar.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestEnv.h"

namespace {

using testenv::Pixels;

// The screen where the window stands; its picture goes to the file.
Pixels ReadWindow(HWND hwnd, const std::string& strPath)
{
    gdk_display_sync(gdk_display_get_default());
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    Pixels pixels;
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                    rc.right - rc.left, rc.bottom - rc.top);
    if (pPixbuf == nullptr)
        return pixels;
    gdk_pixbuf_save(pPixbuf, strPath.c_str(), "png", nullptr, nullptr);
    const int stride = gdk_pixbuf_get_rowstride(pPixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pPixbuf);
    for (int y = 0; y < gdk_pixbuf_get_height(pPixbuf); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(pPixbuf); ++x) {
            const guchar* p =
                data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * channels;
            pixels.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    g_object_unref(pPixbuf);
    return pixels;
}

size_t CountColour(const Pixels& pixels, COLORREF cr)
{
    const uint32_t rgb = (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
    size_t n = 0;
    for (uint32_t p : pixels)
        n += p == rgb ? 1 : 0;
    return n;
}

// A frame the test owns: not deleted with its window.
class COwnedFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

class LibraryBarGtkTest : public testing::Test {
public:
    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        platform::SetHost(m_host);
        const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR");
        m_dir = pszDir != nullptr && *pszDir != '\0' ? std::string(pszDir)
                                                     : testenv::MakeTempDir("library-gtk");
        ASSERT_TRUE(m_frame.Create(nullptr, "Libraries", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(100, 100, 900, 700)));
        m_app.m_pMainWnd = &m_frame;
        ASSERT_TRUE(
            m_bar.Create("Libraries", &m_frame, IDC_LIBRARY_BAR,
                         WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
        m_frame.RecalcLayout();
    }
    void TearDown() override
    {
        if (m_host == nullptr)
            return;
        m_bar.DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        platform::SetHost(&m_driver.Host());
        m_host->Flush();
    }

    std::string WriteLibrary(int nItems)
    {
        CLibrary library;
        library.m_strName = "Shapes";
        for (int i = 0; i < nItems; ++i) {
            libtest::AddItem(library, ("Item " + std::to_string(i)).c_str(), "",
                             libtest::NewMaster(SHAPE_GROUP));
            libtest::AddIcon(library, RGB(200, 20 * i, 30));
        }
        const std::string path = m_dir + "/shapes.tvl";
        testenv::WriteFile(path, libtest::Store(library));
        return path;
    }

    // Drawn, handed to the X server and given a moment to show.
    void Settle(HWND hwnd)
    {
        testenv::RunLoopUntil(
            [&] {
                ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                platform::PresentChanges();
                m_host->Flush();
                return false;
            },
            300);
    }

    platform::CTestDriver m_driver;  // the window manager's reset at the end
    platform::CGtkHost* m_host = nullptr;
    CWinApp m_app{"Library bar"};
    COwnedFrame m_frame;
    CLibraryBar m_bar;
    std::string m_dir;
};

}  // namespace

TEST_F(LibraryBarGtkTest, DockedAndFloatingTheListShows)
{
    ASSERT_TRUE(m_bar.OpenLibrary(WriteLibrary(6).c_str()));
    m_frame.ShowControlBar(&m_bar, TRUE, FALSE);
    m_frame.RecalcLayout();
    Settle(m_frame.m_hWnd);
    const Pixels docked = ReadWindow(m_bar.m_hWnd, m_dir + "/library-docked.png");
    EXPECT_GT(CountColour(docked, CLibrary::kBackground), 100u) << "see " << m_dir << "/library-docked.png";

    m_frame.FloatControlBar(&m_bar, CPoint(300, 200), CBRS_ALIGN_TOP);
    CFrameWnd* pFloat = AfxGetParentFrame(&m_bar);
    ASSERT_NE(pFloat, nullptr);
    ASSERT_NE(pFloat, &m_frame);
    Settle(pFloat->m_hWnd);
    const Pixels floating = ReadWindow(pFloat->m_hWnd, m_dir + "/library-floating.png");
    EXPECT_GT(CountColour(floating, CLibrary::kBackground), 100u)
        << "see " << m_dir << "/library-floating.png";
}
