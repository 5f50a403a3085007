// The class library tests' fixture: a test driver on the headless host with
// the class library reset around each test, a plain window class (not the
// class library's) whose procedure logs what reaches it, and a log that the
// test windows' handlers write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"

namespace mfctest {

// What handlers did, in order ("create", "cmd 100"...).
std::vector<std::string>& Log();

// A class registered by the test with its own procedure, which logs
// "plain <message>" and passes the message to DefWindowProc.
constexpr const char* kPlainClass = "MfcTestPlain";
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class WndTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the plain class, not attached to any object.
    HWND MakePlain(HWND hWndParent = nullptr, int nID = 0);

    platform::CTestDriver m_driver;
};

}  // namespace mfctest
