// The splash window, the About box and the Toolbars dialog on the desktop
// host, on a private X server: each is shown once and its pixels are read
// back from the server (the splash's and the About box's pictures where the
// windows stand); pictures of them are written for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AboutDlg.h"
#include "app/SplashWnd.h"
#include "app/ToolbarsDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app_windows_gtk/FrameGtkTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestEnv.h"

namespace {

using testenv::Pixels;
using testenv::ReadScreen;
using testenv::SavePng;

// The picture's pixel (0x00RRGGBB) at a point of a bitmap resource.
uint32_t BitmapPixel(UINT nID, int x, int y)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nID))
        return 0xFFFFFFFF;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const COLORREF cr = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

// Turns the loop, calling step every 20 ms, until it answers true or ms of
// real time have passed.
bool RunLoop(const std::function<bool()>& step, DWORD ms = testenv::kPatientMs)
{
    return testenv::RunLoopUntil(step, ms);
}

class SmallWindowsGtkTest : public CFrameGtkTest {
public:
    SmallWindowsGtkTest()
        : CFrameGtkTest("Small windows")
    {
    }
    void SetUp() override
    {
        CFrameGtkTest::SetUp();
        if (m_host == nullptr)
            return;
        m_dir = testenv::MakeTempDir("small-windows-gtk");
    }
    void TearDown() override
    {
        CSplashWindow::EnableSplash(false);
        CFrameGtkTest::TearDown();
    }

    // Whether the window's picture shows on the server at the given point of
    // its client area, compared with the bitmap's pixel there; the screen
    // around it is written to name.png.
    bool ShowsPicture(HWND hwnd, UINT nBitmap, POINT pt, const char* name)
    {
        platform::PresentChanges();
        m_host->Flush();
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const Pixels shown = ReadScreen(rc);
        SavePng(shown, rc.right - rc.left, rc.bottom - rc.top, m_dir + "/" + name + ".png");
        POINT ptScreen = pt;
        ::ClientToScreen(hwnd, &ptScreen);
        const size_t i = static_cast<size_t>(ptScreen.y - rc.top) * static_cast<size_t>(rc.right - rc.left)
            + static_cast<size_t>(ptScreen.x - rc.left);
        return i < shown.size() && shown[i] == BitmapPixel(nBitmap, pt.x, pt.y);
    }

    std::string m_dir;
};

}  // namespace

TEST_F(SmallWindowsGtkTest, SplashShowsItsPictureThenGoes)
{
    CSplashWindow::EnableSplash(true);
    CSplashWindow::ShowSplash(&m_frame);
    ASSERT_NE(CSplashWindow::GetCurrent(), nullptr);
    const HWND hSplash = CSplashWindow::GetCurrent()->GetSafeHwnd();
    // The picture shows where the splash stands (a point on the central
    // theme's box), then the splash goes by itself.
    bool bShown = ShowsPicture(hSplash, IDB_SPLASH, {240, 140}, "splash");
    EXPECT_TRUE(bShown) << "see " << m_dir << "/splash.png";
    EXPECT_TRUE(RunLoop([] { return CSplashWindow::GetCurrent() == nullptr; }, testenv::kPatientMs));
    EXPECT_FALSE(::IsWindow(hSplash));
}

TEST_F(SmallWindowsGtkTest, AboutBoxAndToolbarsDialogShowOnce)
{
    static CAboutDlg* s_pAbout = nullptr;
    static SmallWindowsGtkTest* s_pTest = nullptr;
    static int s_nShown = 0;
    static bool s_bPicture = false;
    static bool s_bButton = false;
    s_pTest = this;
    s_nShown = 0;
    s_bPicture = false;

    CAboutDlg about(&m_frame);
    s_pAbout = &about;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND hDlg = s_pAbout != nullptr ? s_pAbout->GetSafeHwnd() : nullptr;
        if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_nShown > 0)
            return;
        ++s_nShown;
        // The picture fills the box: its middle is the central theme.
        RECT rc{};
        ::GetClientRect(hDlg, &rc);
        s_bPicture =
            s_pTest->ShowsPicture(hDlg, IDB_ABOUT_PICTURE, {rc.right / 2, rc.bottom / 2 - 10}, "about");
        // OK stands over the picture: the button's face, not the picture,
        // shows at its middle.
        RECT rcOK{};
        ::GetWindowRect(::GetDlgItem(hDlg, IDOK), &rcOK);
        POINT ptOK{(rcOK.left + rcOK.right) / 2 - 20, (rcOK.top + rcOK.bottom) / 2};
        const Pixels face = ReadScreen({ptOK.x, ptOK.y, ptOK.x + 1, ptOK.y + 1});
        ::ScreenToClient(hDlg, &ptOK);
        s_bButton = face.size() == 1 && face[0] != BitmapPixel(IDB_ABOUT_PICTURE, ptOK.x, ptOK.y);
        ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    KillTimer(nullptr, timer);
    s_pAbout = nullptr;
    EXPECT_EQ(s_nShown, 1);
    EXPECT_TRUE(s_bPicture) << "see " << m_dir << "/about.png";
    EXPECT_TRUE(s_bButton) << "see " << m_dir << "/about.png";

    static CToolbarsDlg* s_pToolbars = nullptr;
    CToolbarsDlg toolbars(&m_frame);
    s_pToolbars = &toolbars;
    s_nShown = 0;
    const UINT_PTR timer2 = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND hDlg = s_pToolbars != nullptr ? s_pToolbars->GetSafeHwnd() : nullptr;
        if (hDlg == nullptr || !::IsWindowVisible(hDlg) || s_nShown > 0)
            return;
        ++s_nShown;
        platform::PresentChanges();
        s_pTest->m_host->Flush();
        RECT rc{};
        ::GetWindowRect(hDlg, &rc);
        SavePng(ReadScreen(rc), rc.right - rc.left, rc.bottom - rc.top, s_pTest->m_dir + "/toolbars.png");
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(toolbars.DoModal(), IDCANCEL);
    KillTimer(nullptr, timer2);
    s_pToolbars = nullptr;
    EXPECT_EQ(s_nShown, 1);
}
