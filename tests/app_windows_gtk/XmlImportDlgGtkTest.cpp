// The exchange import's two windows on the desktop host, on a private X
// server: the progress window over the main frame while an import runs, and
// the "XML parsing result" dialog after one that warned, each shown once,
// drawn (not one flat colour) and with its texts; a picture of each is
// written for a person to look at (KESTRAV_SCREENSHOT_DIR, else the test's
// folder).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/XmlIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TestEnv.h"
#include "xml/XmlImportProgress.h"
#include "xml/XmlImportState.h"

namespace {

// Timer ticks of 50 ms: long enough for a slow machine.
constexpr int kGiveUpTicks = 600;
// Ticks a window stands before it is looked at.
constexpr int kSettleTicks = 4;

platform::CGtkHost* s_pHost = nullptr;
platform::CTestDriver* s_pDriver = nullptr;

// The colours of the screen where the window stands; its picture goes to
// the file.
size_t ScreenColours(HWND hwnd, const std::string& strPath)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::PresentChanges();
    s_pHost->Flush();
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

std::string ItemText(HWND hDlg, int nID)
{
    char text[512] = {};
    ::GetDlgItemText(hDlg, nID, text, sizeof text);
    return text;
}

struct Seen {
    int nTicks = 0;
    int nVisibleTicks = 0;
    int nShown = 0;
    std::string strState;
    std::string strLog;
    size_t nColours = 0;
    RECT rcDialog{};
};

Seen* s_pSeen = nullptr;
std::string s_strPicture;

// Looks at the result dialog once it has stood a while, then closes it.
void CALLBACK LookAtTheResult(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND hDlg = s_pDriver->Find({.caption = CString("XML parsing result")});
    if (hDlg != nullptr && s_pSeen->nShown == 0 && ++s_pSeen->nTicks > kGiveUpTicks)
        ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
    if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_pSeen->nShown > 0)
        return;
    ::RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    platform::PresentChanges();
    s_pHost->Flush();
    if (++s_pSeen->nVisibleTicks < kSettleTicks)
        return;
    ++s_pSeen->nShown;
    s_pSeen->strState = ItemText(hDlg, IDC_XML_RESULT_STATE);
    s_pSeen->strLog = ItemText(hDlg, IDC_XML_RESULT_LOG);
    ::GetWindowRect(hDlg, &s_pSeen->rcDialog);
    s_pSeen->nColours = ScreenColours(hDlg, s_strPicture);
    ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
}

class XmlImportDlgGtkTest : public CFrameGtkTest {
public:
    XmlImportDlgGtkTest()
        : CFrameGtkTest("XML import")
    {
    }
    void SetUp() override
    {
        CFrameGtkTest::SetUp();
        if (m_host == nullptr)
            return;
        s_pHost = m_host;
        s_pDriver = &m_driver;
        const char* pszDir = std::getenv("KESTRAV_SCREENSHOT_DIR");
        m_dir = pszDir != nullptr && *pszDir != '\0' ? std::string(pszDir)
                                                     : testenv::MakeTempDir("xml-import-gtk");
    }
    void TearDown() override
    {
        s_pSeen = nullptr;
        CFrameGtkTest::TearDown();
    }

    std::string m_dir;
};

}  // namespace

TEST_F(XmlImportDlgGtkTest, TheProgressWindowStandsOverTheFrame)
{
    CXMLImportProgress progress;
    progress.ShowLine(25000);
    HWND hWindow = nullptr;
    // Stands a few ticks, drawn and handed to the X server.
    int nTicks = 0;
    EXPECT_TRUE(testenv::RunLoopUntil(
        [&] {
            const HWND hClock = m_driver.Find({.id = IDC_XML_PROGRESS_CLOCK});
            hWindow = hClock != nullptr ? ::GetParent(hClock) : nullptr;
            if (hWindow == nullptr || !::IsWindowVisible(hWindow))
                return false;
            ::RedrawWindow(hWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            platform::PresentChanges();
            m_host->Flush();
            return ++nTicks >= kSettleTicks;
        },
        30000));
    ASSERT_NE(hWindow, nullptr);
    EXPECT_EQ(ItemText(hWindow, IDC_XML_PROGRESS_CAPTION), " Parsing XML file... ");
    EXPECT_EQ(ItemText(hWindow, IDC_XML_PROGRESS_TEXT), "Current line:      25000");
    const std::string strPicture = m_dir + "/xml-progress.png";
    RECT rc{};
    ::GetWindowRect(hWindow, &rc);
    EXPECT_GT(rc.right - rc.left, 100);
    // Frame, face, the group box's edges and the texts: more than a few
    // colours.
    EXPECT_GT(ScreenColours(hWindow, strPicture), 4u) << "see " << strPicture;
    CXMLImportReport report;
    progress.Hide(report);
    EXPECT_FALSE(::IsWindowVisible(hWindow));
}

TEST_F(XmlImportDlgGtkTest, TheResultDialogShowsOnceAndCloses)
{
    CXMLImportReport report;
    report.nTotalLines = 45678;
    report.nPages = 3;
    report.nShapes = 1234;
    report.nWarnings = 2;
    report.nInvalidObjects = 1;
    report.bSucceeded = false;
    report.strTitle = "Plans";
    CString strWarnings = "WARNING: first.Line: 4\r\nWARNING: second.Line: 9\r\n";
    Seen seen;
    s_pSeen = &seen;
    s_strPicture = m_dir + "/xml-result.png";
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtTheResult);
    ShowImportResult(report, strWarnings);
    KillTimer(nullptr, timer);
    EXPECT_EQ(seen.nShown, 1);
    EXPECT_EQ(seen.strState, "error");
    EXPECT_EQ(seen.strLog, "WARNING: first.Line: 4\r\nWARNING: second.Line: 9\r\n");
    EXPECT_TRUE(strWarnings.IsEmpty());
    EXPECT_GT(seen.rcDialog.right - seen.rcDialog.left, 300);
    EXPECT_GT(seen.nColours, 4u) << "see " << s_strPicture;
}
