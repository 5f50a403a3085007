// The splash window through the headless driver: centred with its
// picture's size, gone after 750 ms or at the first key or button press
// (which it takes), never two at once, and none while disabled.
#include <gtest/gtest.h>

#include "app/SplashWnd.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace {

class SplashWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr);
        CSplashWindow::EnableSplash(true);
    }
    void TearDown() override
    {
        if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
            pSplash->HideSplash();
        CSplashWindow::EnableSplash(false);
        m_frame.DestroyWindow();
    }

    HWND SplashHwnd() const
    {
        CSplashWindow* pSplash = CSplashWindow::GetCurrent();
        return pSplash != nullptr ? pSplash->GetSafeHwnd() : nullptr;
    }

    MSG Message(UINT message) const
    {
        MSG msg{};
        msg.hwnd = m_frame.GetSafeHwnd();
        msg.message = message;
        return msg;
    }

    platform::CTestDriver m_driver;
    CWinApp m_app{"Splash tests"};
    CWnd m_frame;
};

}  // namespace

TEST_F(SplashWndTest, ShowsThePictureCentredOnTheScreenAndGoesAfter750ms)
{
    CSplashWindow::ShowSplash(&m_frame);
    const HWND hSplash = SplashHwnd();
    ASSERT_NE(hSplash, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hSplash));
    BITMAP bm{};
    CSplashWindow::GetCurrent()->m_bitmap.GetBitmap(&bm);
    RECT rc{};
    ::GetWindowRect(hSplash, &rc);
    EXPECT_EQ(rc.right - rc.left, bm.bmWidth);
    EXPECT_EQ(rc.bottom - rc.top, bm.bmHeight);
    // The frame is not shown yet, so the screen is the reference.
    EXPECT_EQ(rc.left, (::GetSystemMetrics(SM_CXSCREEN) - bm.bmWidth) / 2);
    EXPECT_EQ(rc.top, (::GetSystemMetrics(SM_CYSCREEN) - bm.bmHeight) / 2);
    EXPECT_EQ(::GetWindow(hSplash, GW_OWNER), m_frame.GetSafeHwnd());

    m_driver.Advance(700);
    EXPECT_EQ(SplashHwnd(), hSplash);
    m_driver.Advance(100);
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
    EXPECT_FALSE(::IsWindow(hSplash));
}

TEST_F(SplashWndTest, OneAtATimeAndNoneWhileDisabled)
{
    CSplashWindow::ShowSplash(&m_frame);
    CSplashWindow* pFirst = CSplashWindow::GetCurrent();
    ASSERT_NE(pFirst, nullptr);
    CSplashWindow::ShowSplash(&m_frame);
    EXPECT_EQ(CSplashWindow::GetCurrent(), pFirst);
    pFirst->HideSplash();
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);

    CSplashWindow::EnableSplash(false);
    CSplashWindow::ShowSplash(&m_frame);
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
}

// A key or button press closes the splash and is taken; moves, releases and
// other messages pass, and without a splash nothing is taken.
TEST_F(SplashWndTest, FirstKeyOrButtonPressHidesItAndIsSwallowed)
{
    struct Case {
        const char* id;
        UINT message;
        bool bTaken;
    };
    const Case cases[] = {
        {"move", WM_MOUSEMOVE, false},
        {"left up", WM_LBUTTONUP, false},
        {"char", WM_CHAR, false},
        {"paint", WM_PAINT, false},
        {"key", WM_KEYDOWN, true},
        {"system key", WM_SYSKEYDOWN, true},
        {"left", WM_LBUTTONDOWN, true},
        {"right", WM_RBUTTONDOWN, true},
        {"middle", WM_MBUTTONDOWN, true},
        {"caption left", WM_NCLBUTTONDOWN, true},
        {"caption right", WM_NCRBUTTONDOWN, true},
        {"caption middle", WM_NCMBUTTONDOWN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSplashWindow::ShowSplash(&m_frame);
        ASSERT_NE(SplashHwnd(), nullptr);
        MSG msg = Message(c.message);
        EXPECT_EQ(CSplashWindow::PreTranslateAppMessage(&msg), c.bTaken ? TRUE : FALSE);
        EXPECT_EQ(CSplashWindow::GetCurrent() == nullptr, c.bTaken);
        if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
            pSplash->HideSplash();
        // No splash: nothing is taken.
        msg = Message(c.message);
        EXPECT_FALSE(CSplashWindow::PreTranslateAppMessage(&msg));
    }
}
