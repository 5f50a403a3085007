// The program on both hosts in one test: a fixture that starts the desktop
// host on a private X server beside the headless one, runs the program with
// a map on either, presses keys through the program's own loop step and
// reads what the headless host presented, so that a test can compare the
// two screens.
#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "document/VelmoraDoc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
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

using testenv::Differences;
using testenv::FirstDifference;
using testenv::Pixels;

// The headless screen's size: the program's maximised frame has the same
// place on both hosts.
constexpr int kGtkScreenWidth = 1024;
constexpr int kGtkScreenHeight = 768;

class CAppGtkTest : public AppTest {
protected:
    // The environment variable naming the folder for the pictures, and the
    // prefix of the temporary folder used without it.
    virtual const char* ShotsVariable() const = 0;
    virtual const char* ShotsPrefix() const = 0;

    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, kGtkScreenWidth, kGtkScreenHeight);
        platform::SetHost(&m_driver.Host());
        AppTest::SetUp();
        const char* pszShots = std::getenv(ShotsVariable());
        m_shots = pszShots != nullptr ? pszShots : testenv::MakeTempDir(ShotsPrefix());
    }
    void TearDown() override
    {
        // Without the desktop host the program's fixture was never set up.
        if (m_host == nullptr)
            return;
        platform::SetHost(&m_driver.Host());
        AppTest::TearDown();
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
    bool RunAppLoop(const std::function<bool()>& done, DWORD ms = testenv::kPatientMs)
    {
        return testenv::RunAppLoopUntil(App(), done, ms);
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

    // A new map in a program started on the headless host, its view with the
    // focus; null, with a failure, when none opened.
    CVelmoraDoc* StartNewMap()
    {
        if (!Start()) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
        m_driver.RunUntilIdle();
        CVelmoraView* pView = ActiveView();
        if (pDoc == nullptr || pView == nullptr) {
            ADD_FAILURE() << "no new map in a view";
            return nullptr;
        }
        pView->SetFocus();
        m_driver.RunUntilIdle();
        return pDoc;
    }
    // The map saved as name in the test's folder; its path, or empty.
    std::string SaveMap(CVelmoraDoc* pDoc, const char* pszName)
    {
        const std::string path = m_dir + "/" + pszName;
        return pDoc->OnSaveDocument(path.c_str()) ? path : std::string();
    }

    // A map of one empty box drawn from (100, 100) to (300, 180) of the view,
    // written by a headless program as name in the test's folder; its path,
    // or empty.
    std::string WriteOneBoxMap(const char* pszName)
    {
        CVelmoraDoc* pDoc = StartNewMap();
        if (pDoc == nullptr)
            return {};
        CVelmoraView* pView = ActiveView();
        DrawBox({100, 100}, {300, 180});
        pView->DeselectAll();
        const std::string path = SaveMap(pDoc, pszName);
        // The exit code is the last message's: the box's drag turned timers.
        Stop();
        return path;
    }

    // A menu or dialog still open long after the keys ended is closed (a
    // timer procedure), so that a key lost on a loaded machine fails the test
    // instead of holding it.
    static void CloseWhatWaits(HWND, UINT, UINT_PTR nID, DWORD)
    {
        ::KillTimer(nullptr, nID);
        ::EndMenu();
        const HWND hActive = ::GetActiveWindow();
        const CWnd* pMain = AfxGetMainWnd();
        if (hActive != nullptr && (pMain == nullptr || hActive != pMain->GetSafeHwnd()))
            ::PostMessage(hActive, WM_COMMAND, IDCANCEL, 0);
    }

    platform::CGtkHost* m_host = nullptr;
    std::string m_shots;
};

}  // namespace apptest
