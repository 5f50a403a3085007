// The fixture of the tests that show one of the program's windows over a
// frame on the desktop host (a private X server): the host, an application
// object of the given name whose main window is the frame, and the headless
// driver that resets the window manager at the end.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Window.h"
#include "tests/support/MessageLoop.h"

class CFrameGtkTest : public testing::Test {
public:
    explicit CFrameGtkTest(LPCTSTR pszAppName)
        : m_app(pszAppName)
    {
    }
    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        platform::SetHost(m_host);
        m_frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 900, 700, nullptr,
                         nullptr);
        m_app.m_pMainWnd = &m_frame;
    }
    void TearDown() override
    {
        if (m_host == nullptr)
            return;
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
        platform::SetHost(&m_driver.Host());
        m_host->Flush();
    }

    platform::CTestDriver m_driver;  // the window manager's reset at the end
    platform::CGtkHost* m_host = nullptr;
    CWinApp m_app;
    CWnd m_frame;
};
