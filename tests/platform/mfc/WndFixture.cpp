// The class library tests' fixture: the plain window class and the log.
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {

std::vector<std::string>& Log()
{
    // The static is built on the first call, so handlers and tests share one vector, which keeps
    // its entries until a test's SetUp clears it.
    static std::vector<std::string> s_log;
    return s_log;
}

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back("plain " + std::to_string(message));
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

void WndTest::SetUp()
{
    platform::ResetClassLibrary();
    Log().clear();
    WNDCLASS wc;
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = kPlainClass;
    ::RegisterClass(&wc);
}

void WndTest::TearDown()
{
    platform::ResetClassLibrary();
}

HWND WndTest::MakePlain(HWND hWndParent, int nID)
{
    // CreateWindowEx reads its menu argument as a control identifier only for a WS_CHILD window.
    // Without a parent it would mean a menu, and the default nID of 0 gives none.
    const DWORD dwStyle = hWndParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    return ::CreateWindowEx(0, kPlainClass, "plain", dwStyle, 10, 10, 200, 100, hWndParent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
}

}  // namespace mfctest
