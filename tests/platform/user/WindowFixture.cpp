// The window-manager tests' fixture: the logging window class, the handler a
// test installs, and readable message names for failures.
#include "tests/platform/user/WindowFixture.h"

#include <cstdio>

#include "platform/user/Mouse.h"

namespace wmtest {
namespace {

// Kept in a static because the window procedure is a plain function with no pointer to the running
// test. It outlives each test, so the fixture empties it in both SetUp and TearDown.
Handler& CurrentHandler()
{
    static Handler s_handler;
    return s_handler;
}

}  // namespace

// Returned by reference: the window procedure appends to this one list, and the fixture reads and
// clears it.
std::vector<Logged>& TheLog()
{
    static std::vector<Logged> s_log;
    return s_log;
}

// Replaces the handler for windows that already exist too, as the procedure looks it up for each
// message. An empty handler leaves all answers to DefWindowProc.
void SetHandler(Handler handler)
{
    CurrentHandler() = std::move(handler);
}

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the handler runs, so a message the handler answers is still recorded, and
    // messages sent while it runs come after the one that caused them: a WM_ERASEBKGND sent by
    // BeginPaint follows its WM_PAINT.
    TheLog().push_back({hwnd, message, wParam, lParam});
    if (CurrentHandler()) {
        // The test is whether there is a value, not what it is, so an answer of 0 is returned and
        // does not fall through to DefWindowProc.
        if (auto answer = CurrentHandler()(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void WindowTest::SetUp()
{
    TheLog().clear();
    SetHandler({});
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LoggingProc;
    wc.cbWndExtra = 16;
    // A system colour index plus one stands for a brush of that colour; the one added keeps index
    // 0 from looking like no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    // A fatal failure here makes gtest skip the test body, so no test goes on without its class.
    ASSERT_NE(RegisterClass(&wc), 0);
}

void WindowTest::TearDown()
{
    // A handler may refer to locals of the test body, which are gone by now, while m_driver is
    // destroyed only later. Messages arriving in between must not reach it.
    SetHandler({});
}

// Takes rc as screen edges and turns it into position and size: {50, 50, 150, 130} gives a window
// of 100 by 80 at (50, 50). The null check is an EXPECT because gtest's ASSERT macros need a
// function returning void, so the caller may get null back.
HWND WindowTest::MakeTop(const char* caption, DWORD style, RECT rc, HWND owner, DWORD exStyle)
{
    HWND hwnd = CreateWindowEx(exStyle, kClass, caption, style, rc.left, rc.top, rc.right - rc.left,
                               rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

HWND WindowTest::MakeChild(HWND parent, int id, RECT rc, DWORD style, DWORD exStyle)
{
    char caption[32];
    std::snprintf(caption, sizeof caption, "child %d", id);
    // For a child window the menu argument carries the id, widened to pointer size first. The
    // rectangle is in the parent's client coordinates.
    HWND hwnd = CreateWindowEx(exStyle, kClass, caption, style, rc.left, rc.top, rc.right - rc.left,
                               rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                               nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

// A null window and an empty list each switch their filter off; otherwise an entry must pass both.
// Order and repeats are kept, so a test can compare whole sequences.
std::vector<UINT> WindowTest::Messages(HWND hwnd, const std::vector<UINT>& only) const
{
    std::vector<UINT> out;
    for (const Logged& entry : TheLog()) {
        if (hwnd != nullptr && entry.hwnd != hwnd)
            continue;
        if (!only.empty() && std::find(only.begin(), only.end(), entry.message) == only.end())
            continue;
        out.push_back(entry.message);
    }
    return out;
}

// Returns copies of whole entries, so wParam and lParam can be checked too and the result stays
// valid after ClearLog().
std::vector<Logged> WindowTest::Log(HWND hwnd, UINT message) const
{
    std::vector<Logged> out;
    for (const Logged& entry : TheLog()) {
        if ((hwnd == nullptr || entry.hwnd == hwnd) && entry.message == message)
            out.push_back(entry);
    }
    return out;
}

void WindowTest::ClearLog()
{
    TheLog().clear();
}

// Joins the names with single spaces. A code not in the table appears in hex, so it is not lost
// from the text: WM_ERASEBKGND gives "0x0014".
std::string Names(const std::vector<UINT>& messages)
{
    struct Name {
        UINT code;
        const char* name;
    };
    static const Name names[] = {{WM_CREATE, "CREATE"},
                                 {WM_DESTROY, "DESTROY"},
                                 {WM_MOVE, "MOVE"},
                                 {WM_SIZE, "SIZE"},
                                 {WM_ACTIVATE, "ACTIVATE"},
                                 {WM_ENABLE, "ENABLE"},
                                 {WM_PAINT, "PAINT"},
                                 {WM_CLOSE, "CLOSE"},
                                 {WM_QUIT, "QUIT"},
                                 {WM_SHOWWINDOW, "SHOWWINDOW"},
                                 {WM_WINDOWPOSCHANGING, "WINDOWPOSCHANGING"},
                                 {WM_WINDOWPOSCHANGED, "WINDOWPOSCHANGED"},
                                 {WM_NCCREATE, "NCCREATE"},
                                 {WM_NCDESTROY, "NCDESTROY"},
                                 {WM_NCCALCSIZE, "NCCALCSIZE"},
                                 {WM_NCHITTEST, "NCHITTEST"},
                                 {WM_NCACTIVATE, "NCACTIVATE"},
                                 {WM_TIMER, "TIMER"},
                                 {WM_MOUSEMOVE, "MOUSEMOVE"},
                                 {WM_LBUTTONDOWN, "LBUTTONDOWN"},
                                 {WM_LBUTTONUP, "LBUTTONUP"},
                                 {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
                                 {WM_NCLBUTTONUP, "NCLBUTTONUP"},
                                 {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
                                 {WM_SETCURSOR, "SETCURSOR"},
                                 {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
                                 {WM_CANCELMODE, "CANCELMODE"},
                                 {WM_CAPTURECHANGED, "CAPTURECHANGED"},
                                 {WM_MOUSELEAVE, "MOUSELEAVE"},
                                 {WM_SETFOCUS, "SETFOCUS"},
                                 {WM_KEYDOWN, "KEYDOWN"},
                                 {WM_CHAR, "CHAR"},
                                 {WM_PARENTNOTIFY, "PARENTNOTIFY"},
                                 {WM_USER, "USER"},
                                 {WM_USER + 1, "USER+1"},
                                 {WM_USER + 2, "USER+2"},
                                 {WM_USER + 3, "USER+3"}};
    std::string out;
    for (UINT m : messages) {
        if (!out.empty())
            out += ' ';
        const char* name = nullptr;
        for (const Name& n : names) {
            if (n.code == m)
                name = n.name;
        }
        // Declared outside the if because name may point into it until it is appended below. The
        // longest text, "0x" with eight digits, fits.
        char buffer[16];
        if (name == nullptr) {
            std::snprintf(buffer, sizeof buffer, "0x%04X", m);
            name = buffer;
        }
        out += name;
    }
    return out;
}

}  // namespace wmtest
