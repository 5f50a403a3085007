// The MDI tests' frame and document classes: each logs its messages and
// passes them to DefFrameProc or DefMDIChildProc.
#include "tests/platform/user/MdiFixture.h"

namespace wmtest {
namespace {

// SetUp registers both classes, creates the frame and then the client inside it, and publishes the
// client in s_hwndClient for FrameProc. MakeDoc needs that client, since it creates documents by
// sending it WM_MDICREATE.
constexpr const char* kFrameClass = "MdiTestFrame";
constexpr const char* kChildClass = "MdiTestChild";

// The client DefFrameProc works with; the frame's procedure has no other way to know it.
HWND s_hwndClient = nullptr;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Logged before the default runs, so messages the default sends in turn come later in the log.
    TheLog().push_back({hwnd, msg, wParam, lParam});
    return DefFrameProc(hwnd, s_hwndClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TheLog().push_back({hwnd, msg, wParam, lParam});
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void MdiTest::SetUp()
{
    WindowTest::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kFrameClass;
    ASSERT_NE(RegisterClass(&wc), 0);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = kChildClass;
    ASSERT_NE(RegisterClass(&wc), 0);
    m_hMenu = MakeFrameMenu();
    m_hwndFrame = CreateWindow(kFrameClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500,
                               nullptr, m_hMenu, nullptr, nullptr);
    ASSERT_NE(m_hwndFrame, nullptr);
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = kFirstChild;
    RECT rc;
    GetClientRect(m_hwndFrame, &rc);
    m_hwndClient = CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT_CLASS, nullptr,
                                  WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, rc.right, rc.bottom,
                                  m_hwndFrame, reinterpret_cast<HMENU>(0xE900), nullptr, &ccs);
    ASSERT_NE(m_hwndClient, nullptr);
    // Until this assignment, messages sent to the frame reach DefFrameProc with a null client.
    s_hwndClient = m_hwndClient;
    m_driver.RunUntilIdle();
}

void MdiTest::TearDown()
{
    // A test may already have destroyed the frame; otherwise this takes the client and documents
    // with it.
    if (IsWindow(m_hwndFrame))
        DestroyWindow(m_hwndFrame);
    // Cleared only now because the frame still receives messages while being destroyed.
    s_hwndClient = nullptr;
    WindowTest::TearDown();
}

HWND MdiTest::MakeDoc(const char* title, DWORD style, RECT rc)
{
    MDICREATESTRUCT cs;
    cs.szClass = kChildClass;
    cs.szTitle = title;
    cs.x = rc.left;
    cs.y = rc.top;
    // Only rc.left selects the default, for both sizes: {10, 20, 210, 170} gives 200 x 150, while
    // subtracting CW_USEDEFAULT from 0 would overflow.
    cs.cx = rc.left == CW_USEDEFAULT ? CW_USEDEFAULT : rc.right - rc.left;
    cs.cy = rc.left == CW_USEDEFAULT ? CW_USEDEFAULT : rc.bottom - rc.top;
    cs.style = style;
    HWND hwnd =
        reinterpret_cast<HWND>(SendMessage(m_hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
    // ASSERT_NE can't be used in a function returning a value, so callers get the null handle
    // after a failure.
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

std::string TextOf(HWND hwnd)
{
    // Longer texts are cut to 255 characters.
    char buf[256] = {};
    GetWindowText(hwnd, buf, sizeof buf);
    return buf;
}

}  // namespace wmtest
