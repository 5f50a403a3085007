// The map view's command keys on the desktop host, on a private X server:
// the program started with a map (boxes, a group, a central theme with
// branches) takes Tab, Ctrl+H, Ctrl+A, Ctrl+G, Ctrl+Z, Right and Ctrl+End
// from the server's keyboard, and its view then shows exactly what the
// headless host shows after the same keys in a program started the same
// way. Pictures of both are written for a person to look at
// (KESTRAV_VIEW_KEYS_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

using testenv::Differences;
using testenv::FirstDifference;
using testenv::Pixels;

// The headless screen's size: the program's maximised frame has the same
// place on both hosts.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Turn Into Central Theme and Enter's Add Branch.
constexpr UINT kTurnIntoCentralTheme = 33419;
constexpr UINT kAddBranchKey = 33422;

class ViewCommandKeysGtkTest : public AppTest {
protected:
    void SetUp() override
    {
        std::string error;
        m_host = testenv::StartGtkHost(kScreenWidth, kScreenHeight, error);
        ASSERT_NE(m_host, nullptr) << error;
        platform::SetHost(&m_driver.Host());
        AppTest::SetUp();
        const char* pszShots = std::getenv("KESTRAV_VIEW_KEYS_GTK_SHOTS");
        m_shots = pszShots != nullptr ? pszShots : testenv::MakeTempDir("view-keys-gtk");
    }
    void TearDown() override
    {
        platform::SetHost(&m_driver.Host());
        AppTest::TearDown();
        if (m_host != nullptr)
            m_host->Flush();
    }

    CVelmoraView* ActiveView() const
    {
        CFrameWnd* pChild = MainFrame() != nullptr ? MainFrame()->GetActiveFrame() : nullptr;
        return pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
    }
    // The key queued, then taken through the program's loop step, where the
    // windows' pre-translation (the frame's accelerators) comes first.
    void Key(UINT nKey, std::initializer_list<UINT> modifiers = {})
    {
        m_driver.PressKeyWith(nKey, modifiers);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
            App().PumpMessage();
        m_driver.RunUntilIdle();
    }
    // The program's loop turned as its main loop turns it until done answers
    // true (true) or ms of real time have passed (false).
    bool RunAppLoop(const std::function<bool()>& done, DWORD ms)
    {
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, nullptr);
        const DWORD start = ::GetTickCount();
        bool bDone = false;
        while (!(bDone = done()) && ::GetTickCount() - start < ms) {
            MSG msg;
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                platform::WaitForMessage();
                continue;
            }
            if (msg.message == WM_QUIT)
                break;
            App().PumpMessage();
        }
        ::KillTimer(nullptr, timer);
        return bDone;
    }
    void Command(UINT nID)
    {
        ActiveView()->SendMessage(WM_COMMAND, nID, 0);
        m_driver.RunUntilIdle();
    }
    // A rectangle drawn with the tool from one client point to another.
    void DrawBox(POINT ptFrom, POINT ptTo)
    {
        Key('7', {VK_CONTROL});
        m_driver.Drag(ActiveView()->GetSafeHwnd(), ptFrom, ptTo);
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
        Key('1', {VK_CONTROL});
    }

    // The map drawn in a headless program and saved: a central theme with
    // two branches, a lone box and a group of two boxes.
    std::string WriteMap()
    {
        if (!Start()) {
            ADD_FAILURE() << "the program did not start";
            return {};
        }
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        CVelmoraView* pView = ActiveView();
        if (pDoc == nullptr || pView == nullptr) {
            ADD_FAILURE() << "no new map in a view";
            return {};
        }
        pView->SetFocus();
        m_driver.RunUntilIdle();
        DrawBox({300, 200}, {420, 260});
        Command(kTurnIntoCentralTheme);
        CPaint* pTheme = pView->GetSelectedObject(0);
        if (pTheme == nullptr) {
            ADD_FAILURE() << "no central theme";
            return {};
        }
        for (int i = 0; i < 3; ++i) {
            pView->DeselectAll();
            pView->SelectShape(pTheme);
            Command(kAddBranchKey);
        }
        pView->DeselectAll();
        DrawBox({80, 60}, {160, 110});
        DrawBox({80, 320}, {160, 370});
        DrawBox({200, 320}, {280, 370});
        // The last two boxes grouped.
        pView->DeselectAll();
        CGroup* pRoot = pView->GetPageGroup();
        const int nCount = pRoot->GetMemberCount();
        pView->SelectShape(pRoot->GetMember(nCount - 2), TRUE);
        pView->SelectShape(pRoot->GetMember(nCount - 1), TRUE);
        Key('G', {VK_CONTROL});
        pView->DeselectAll();
        const std::string path = m_dir + "/keys.tvd";
        const BOOL bSaved = pDoc->OnSaveDocument(path.c_str());
        EXPECT_EQ(Stop(), 0);
        return bSaved ? path : std::string();
    }

    // The program started with the map; its view.
    CVelmoraView* StartWith(const std::string& path)
    {
        if (!Start({path}))
            return nullptr;
        if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
            pSplash->HideSplash();
        m_driver.RunUntilIdle();
        CVelmoraView* pView = ActiveView();
        if (pView != nullptr)
            pView->SetFocus();
        return pView;
    }

    // The view as the headless host presented it.
    Pixels HeadlessPicture(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const int cx = rc.right - rc.left;
        const int cy = rc.bottom - rc.top;
        Pixels pixels;
        HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(hwnd);
        if (hbm == nullptr)
            return pixels;
        pixels.resize(static_cast<size_t>(cx) * static_cast<size_t>(cy));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC hdc = ::CreateCompatibleDC(nullptr);
        ::GetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), pixels.data(), &info, DIB_RGB_COLORS);
        ::DeleteDC(hdc);
        ::DeleteObject(hbm);
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }

    platform::CGtkHost* m_host = nullptr;
    std::string m_shots;
};

TEST_F(ViewCommandKeysGtkTest, TheServersKeysLeaveTheViewAsTheHeadlessKeysDo)
{
    const std::string path = WriteMap();
    ASSERT_FALSE(path.empty());

    // Headless: the keys through the driver, the pointer out of the view.
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    m_driver.MoveMouseOnScreen(POINT{kScreenWidth - 1, kScreenHeight - 1});
    Key(VK_TAB);
    Key('H', {VK_CONTROL});
    Key('A', {VK_CONTROL});
    Key('G', {VK_CONTROL});
    Key('Z', {VK_CONTROL});
    Key(VK_RIGHT);
    Key(VK_END, {VK_CONTROL});
    m_driver.Advance(2000);
    const HWND hHeadless = pView->GetSafeHwnd();
    RECT rcHeadless{};
    ::GetWindowRect(hHeadless, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hHeadless);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/keys-headless.png");
    const size_t nGroups = pView->GetSelection()->size();
    ASSERT_EQ(Stop(), 0);

    // The desktop: the same keys from the server's keyboard.
    platform::SetHost(m_host);
    pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const HWND hwnd = pView->GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    ASSERT_EQ(rc.left, rcHeadless.left);
    ASSERT_EQ(rc.top, rcHeadless.top);
    ASSERT_EQ(rc.right - rc.left, cx);
    ASSERT_EQ(rc.bottom - rc.top, cy);
    testenv::CChildProcess tool;
    std::string error;
    ASSERT_TRUE(tool.Start({"xdotool", "mousemove", std::to_string(kScreenWidth - 1),
                            std::to_string(kScreenHeight - 1), "key", "--delay", "60", "Tab", "ctrl+h",
                            "ctrl+a", "ctrl+g", "ctrl+z", "Right", "ctrl+End"},
                           error))
        << error;
    ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); }, 15000)) << "xdotool did not end";
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        5000);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/keys-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/keys-*.png";
    EXPECT_EQ(pView->GetSelection()->size(), nGroups);
    // The exit code is the last message's: the loop above turned timers.
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
