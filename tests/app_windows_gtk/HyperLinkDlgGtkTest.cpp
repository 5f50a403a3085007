// The HyperLink dialog on the desktop host, on a private X server: shown for
// an internet link, it stands on the screen with its address in the edit and
// its kind checked, its face drawn (not one flat colour), and Cancel closes
// it. A picture of it is written for a person to look at
// (KESTRAV_SCREENSHOT_DIR, else the test's folder).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <set>
#include <string>

#include "library/HyperLinkDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"

namespace {

// Timer ticks of 50 ms: long enough for a slow machine.
constexpr int kGiveUpTicks = 600;
// Ticks the dialog stands before it is looked at.
constexpr int kSettleTicks = 4;

struct Seen {
    int nTicks = 0;
    int nVisibleTicks = 0;
    bool bShown = false;
    std::string strAddress;
    bool bInternetChecked = false;
    size_t nColours = 0;
    RECT rcDialog{};
};

CHyperLinkDlg* s_pDlg = nullptr;
platform::CGtkHost* s_pHost = nullptr;
Seen* s_pSeen = nullptr;
std::string s_strPicture;

// The colours of the screen where the window stands; its picture goes to
// the file.
size_t ScreenColours(HWND hwnd, const std::string& strPath)
{
    platform::PresentChanges();
    gdk_display_sync(gdk_display_get_default());
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                    rc.right - rc.left, rc.bottom - rc.top);
    if (pPixbuf == nullptr)
        return 0;
    gdk_pixbuf_save(pPixbuf, strPath.c_str(), "png", nullptr, nullptr);
    std::set<uint32_t> colours;
    const int stride = gdk_pixbuf_get_rowstride(pPixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pPixbuf);
    for (int y = 0; y < gdk_pixbuf_get_height(pPixbuf); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(pPixbuf); ++x) {
            const guchar* p =
                data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * channels;
            colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    g_object_unref(pPixbuf);
    return colours.size();
}

void CALLBACK LookAtTheDialog(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDlg = s_pDlg != nullptr ? s_pDlg->GetSafeHwnd() : nullptr;
    // A dialog never seen is closed after a while, so the test fails
    // rather than hangs.
    if (hDlg != nullptr && !s_pSeen->bShown && ++s_pSeen->nTicks > kGiveUpTicks)
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_pSeen->bShown)
        return;
    // Drawn and handed to the X server, which maps it a moment later.
    ::RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::PresentChanges();
    s_pHost->Flush();
    if (++s_pSeen->nVisibleTicks < kSettleTicks)
        return;
    s_pSeen->bShown = true;
    char szAddress[256] = {};
    ::GetDlgItemText(hDlg, IDC_HYPERLINK_ADDRESS, szAddress, sizeof szAddress);
    s_pSeen->strAddress = szAddress;
    s_pSeen->bInternetChecked = ::IsDlgButtonChecked(hDlg, IDC_HYPERLINK_INTERNET) == BST_CHECKED;
    ::GetWindowRect(hDlg, &s_pSeen->rcDialog);
    s_pSeen->nColours = ScreenColours(hDlg, s_strPicture);
    ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

class HyperLinkDlgGtkTest : public CFrameGtkTest {
public:
    HyperLinkDlgGtkTest()
        : CFrameGtkTest("HyperLink")
    {
    }
    void SetUp() override
    {
        CFrameGtkTest::SetUp();
        if (m_host == nullptr)
            return;
        const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR");
        m_dir = pszDir != nullptr && *pszDir != '\0' ? std::string(pszDir)
                                                     : testenv::MakeTempDir("hyperlink-gtk");
    }
    void TearDown() override
    {
        s_pDlg = nullptr;
        s_pSeen = nullptr;
        CFrameGtkTest::TearDown();
    }

    std::string m_dir;
};

}  // namespace

TEST_F(HyperLinkDlgGtkTest, AnInternetLinkShowsItsAddressAndCancelCloses)
{
    CHyperLinkDlg dlg(&m_frame);
    dlg.m_nKind = 3;
    dlg.m_strAddress = "https://example.com/a page";
    Seen seen;
    s_pDlg = &dlg;
    s_pSeen = &seen;
    s_pHost = m_host;
    s_strPicture = m_dir + "/hyperlink.png";
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtTheDialog);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(seen.bShown);
    EXPECT_EQ(seen.strAddress, "https://example.com/a page");
    EXPECT_TRUE(seen.bInternetChecked);
    EXPECT_GT(seen.rcDialog.right - seen.rcDialog.left, 100);
    // Frame, face, text and the buttons' edges: more than a few colours.
    EXPECT_GT(seen.nColours, 4u) << "see " << s_strPicture;
}
