// The fixture of the MDI tests: a frame (with the menu a suite gives it)
// holding an MDI client whose first child id is kFirstChild, both logging
// their messages and their children's, and a way to make documents.
#pragma once

#include <string>

#include "platform/user/MdiClient.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {

constexpr UINT kFirstChild = 0xFF00;

class MdiTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame's menu bar; none unless a suite gives one.
    virtual HMENU MakeFrameMenu() { return nullptr; }

    // A document child made through WM_MDICREATE; rc's left CW_USEDEFAULT
    // leaves the place and size to the client.
    HWND MakeDoc(const char* title, DWORD style = WS_VISIBLE, RECT rc = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0});

    HMENU m_hMenu = nullptr;
    HWND m_hwndFrame = nullptr;
    HWND m_hwndClient = nullptr;
};

// A window's text.
std::string TextOf(HWND hwnd);

}  // namespace wmtest
