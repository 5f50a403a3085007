// The fixture of the window-manager tests: a test driver on the headless
// host, one window class whose procedure logs every message and lets a test
// answer any of them, and helpers that make windows and read the log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/Window.h"

namespace wmtest {

struct Logged {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr const char* kClass = "WmTestWindow";

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A top-level window (visible unless the style says otherwise).
    HWND MakeTop(const char* caption, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                 RECT rc = {100, 100, 500, 400}, HWND owner = nullptr, DWORD exStyle = 0);
    HWND MakeChild(HWND parent, int id, RECT rc, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);

    // The messages logged, optionally of one window, optionally only those
    // in a list of interesting codes.
    std::vector<UINT> Messages(HWND hwnd = nullptr, const std::vector<UINT>& only = {}) const;
    std::vector<Logged> Log(HWND hwnd, UINT message) const;
    void ClearLog();

    platform::CTestDriver m_driver;
};

// The answer a test gives to a message; no value passes it to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
void SetHandler(Handler handler);
std::vector<Logged>& TheLog();
LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// "WM_PAINT"-style names of the codes the tests use, for readable failures.
std::string Names(const std::vector<UINT>& messages);

}  // namespace wmtest
