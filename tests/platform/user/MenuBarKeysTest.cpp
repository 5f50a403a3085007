// What opens the menu bar and the system menu, through the driver: Alt
// pressed and released alone, F10, Alt with a mnemonic (a beep when no item
// has it), Alt+Space, Alt+minus in an MDI child, presses on the bar and the
// icon, each reaching WM_SYSCOMMAND in order after the key messages; and the
// system menu's contents and states as the window's state and style allow.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/user/Icon.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MdiClient.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/KeyTrace.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

constexpr const char* kIconClass = "MenuBarIconWindow";

// The key, character and system-command messages of a window, readable:
// "SYSKEYDOWN 12, SYSCHAR 66, SYSCOMMAND F100 66".
std::string Trace(const std::vector<Logged>& log, HWND hwnd)
{
    std::string out;
    char buf[64];
    for (const Logged& m : log) {
        if (hwnd != nullptr && m.hwnd != hwnd)
            continue;
        if (m.message == WM_SYSCOMMAND) {
            std::snprintf(buf, sizeof buf, "SYSCOMMAND %X %lX", static_cast<unsigned>(m.wParam),
                          static_cast<unsigned long>(m.lParam));
            out += (out.empty() ? "" : ", ") + std::string(buf);
            continue;
        }
        // Plain characters are not traced: the rows expect key, system
        // character and system command messages only.
        const char* name = m.message == WM_CHAR ? nullptr : KeyMessageName(m.message);
        if (name == nullptr)
            continue;
        std::snprintf(buf, sizeof buf, "%s %X", name, static_cast<unsigned>(m.wParam));
        out += (out.empty() ? "" : ", ") + std::string(buf);
    }
    return out;
}

// A 16 x 16 icon, opaque red.
HICON MakeIcon()
{
    HBITMAP hbmMask = pixeltest::PaintedBitmap(16, 16, [](int, int) { return RGB(0, 0, 0); });
    HBITMAP hbmColor = pixeltest::PaintedBitmap(16, 16, [](int, int) { return RGB(255, 0, 0); });
    ICONINFO info{TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = CreateIconIndirect(&info);
    DeleteObject(hbmMask);
    DeleteObject(hbmColor);
    return hIcon;
}

HMENU MakeBar()
{
    HMENU hBar = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenu(hFile, MF_STRING, 100, "&Open");
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    HMENU hEdit = CreatePopupMenu();
    AppendMenu(hEdit, MF_STRING, 200, "&Copy");
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
    AppendMenu(hBar, MF_STRING, 300, "Ma&&p &View");
    return hBar;
}

class MenuKeys : public WindowTest {
protected:
    HWND MakeFrame(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        HWND hwnd = MakeTop("frame", style, {100, 100, 500, 400});
        SetMenu(hwnd, MakeBar());
        m_driver.RunUntilIdle();
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        ClearLog();
        return hwnd;
    }
};

TEST_F(MenuKeys, KeysReachSystemCommandsInOrder)
{
    struct Row {
        const char* id;
        std::function<void(platform::CTestDriver&)> keys;
        std::string trace;
        size_t nBeeps;
    };
    const Row rows[] = {
        {"Alt alone", [](auto& d) { d.PressKey(VK_MENU); }, "SYSKEYDOWN 12, SYSKEYUP 12, SYSCOMMAND F100 0",
         0},
        {"F10", [](auto& d) { d.PressKey(VK_F10); }, "SYSKEYDOWN 79, SYSKEYUP 79, SYSCOMMAND F100 0", 0},
        {"Shift+F10 asks for no menu", [](auto& d) { d.PressKeyWith(VK_F10, {VK_SHIFT}); },
         "KEYDOWN 10, SYSKEYDOWN 79, SYSKEYUP 79, KEYUP 10", 0},
        {"Alt+F: the mnemonic", [](auto& d) { d.PressKeyWith('F', {VK_MENU}); },
         "SYSKEYDOWN 12, SYSKEYDOWN 46, SYSCHAR 66, SYSCOMMAND F100 66", 0},
        {"Alt+v: after a doubled ampersand", [](auto& d) { d.PressKeyWith('V', {VK_MENU}); },
         "SYSKEYDOWN 12, SYSKEYDOWN 56, SYSCHAR 76, SYSCOMMAND F100 76", 0},
        {"Alt+Q: no item beeps", [](auto& d) { d.PressKeyWith('Q', {VK_MENU}); },
         "SYSKEYDOWN 12, SYSKEYDOWN 51, SYSCHAR 71, SYSCOMMAND F100 71, SYSKEYUP 51, SYSKEYUP 12", 1},
        {"Alt+Space", [](auto& d) { d.PressKeyWith(VK_SPACE, {VK_MENU}); },
         "SYSKEYDOWN 12, SYSKEYDOWN 20, SYSCHAR 20, SYSCOMMAND F100 20", 0},
        {"Alt held over a press opens nothing",
         [](auto& d) {
             d.KeyDown(VK_MENU);
             d.RunUntilIdle();
             d.ButtonDown(d.Find({.caption = CString("frame")}), POINT{50, 50});
             d.ButtonUp(d.Find({.caption = CString("frame")}), POINT{50, 50});
             d.KeyUp(VK_MENU);
         },
         "SYSKEYDOWN 12, SYSKEYUP 12", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeFrame();
        const size_t nBeeps = m_driver.Host().GetBeeps().size();
        // A menu opened is closed at once; the keys still queued when it
        // opened (the releases) went to its loop.
        const bool bOpens = row.trace.find("SYSCOMMAND") != std::string::npos && row.nBeeps == 0;
        if (bOpens)
            m_driver.CancelMenu();
        row.keys(m_driver);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Trace(TheLog(), hwnd), row.trace);
        EXPECT_EQ(m_driver.Host().GetBeeps().size() - nBeeps, row.nBeeps);
        DestroyWindow(hwnd);
    }
}

// A press on a bar item asks for the mouse menu with the hit code and point;
// a press on the caption's icon asks for the system menu; a double click on
// the icon closes the window.
TEST_F(MenuKeys, PressesOnTheBarAndIconReachSystemCommands)
{
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingProc;
    wc.hIcon = MakeIcon();
    wc.lpszClassName = kIconClass;
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow(kIconClass, "icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                             nullptr, MakeBar(), nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    m_driver.RunUntilIdle();
    ClearLog();
    RECT rcItem;
    ASSERT_TRUE(GetMenuBarItemRect(hwnd, 1, &rcItem));
    POINT pt{rcItem.left + 3, rcItem.top + 4};
    POINT ptClient = pt;
    ScreenToClient(hwnd, &ptClient);
    m_driver.CancelMenu();
    m_driver.Click(hwnd, ptClient);
    m_driver.RunUntilIdle();
    auto commands = Log(hwnd, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, SC_MOUSEMENU + HTMENU);
    EXPECT_EQ(commands[0].lParam, MAKELONG(pt.x, pt.y));

    RECT rcIcon;
    ASSERT_TRUE(GetSystemMenuButtonRect(hwnd, &rcIcon));
    // The icon is drawn in that square at the small icon's size, centred.
    RECT rcWindow;
    GetWindowRect(hwnd, &rcWindow);
    pixeltest::PixelCanvas image(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    ASSERT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
    const pixeltest::PixelSet red = image.PixelsOf(RGB(255, 0, 0));
    EXPECT_EQ(red.size(), 16u * 16u);
    for (const auto& [x, y] : red) {
        EXPECT_TRUE(PtInRect(&rcIcon, POINT{rcWindow.left + x, rcWindow.top + y})) << x << "," << y;
    }
    const POINT ptIcon{(rcIcon.left + rcIcon.right) / 2, (rcIcon.top + rcIcon.bottom) / 2};
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(ptIcon.x, ptIcon.y)), HTSYSMENU);
    ClearLog();
    ptClient = ptIcon;
    ScreenToClient(hwnd, &ptClient);
    m_driver.CancelMenu();
    m_driver.Click(hwnd, ptClient);
    m_driver.RunUntilIdle();
    commands = Log(hwnd, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, SC_MOUSEMENU + HTSYSMENU);
    // The press updated the system menu's states before opening it.
    EXPECT_TRUE(GetMenuState(GetSystemMenu(hwnd, FALSE), SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);

    ClearLog();
    m_driver.DoubleClick(hwnd, ptClient);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(IsWindow(hwnd)) << "a double click on the icon closes";
}

// A window without an icon, a dialog frame and a tool window show none, and
// their caption answers HTCAPTION where an icon would be.
TEST_F(MenuKeys, OnlyWindowsWithAnIconShowTheSystemMenuButton)
{
    struct Row {
        const char* id;
        DWORD style;
        DWORD exStyle;
    };
    const Row rows[] = {
        {"no icon", WS_OVERLAPPEDWINDOW, 0},
        {"dialog frame", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
        {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("x", row.style | WS_VISIBLE, {100, 100, 300, 200}, nullptr, row.exStyle);
        RECT rc;
        EXPECT_FALSE(GetSystemMenuButtonRect(hwnd, &rc));
        RECT rcWindow;
        GetWindowRect(hwnd, &rcWindow);
        EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(rcWindow.left + 10, rcWindow.top + 10)),
                  HTCAPTION);
        DestroyWindow(hwnd);
    }
}

// The system menu: Restore, Move, Size, Minimize, Maximize, Close (bold,
// Alt+F4), with the states the window's state and style allow once it is
// about to open (Alt+Space).
TEST_F(MenuKeys, SystemMenuStatesFollowTheWindow)
{
    struct Row {
        const char* id;
        DWORD style;
        int nShow;  // -1: as created
        // Enabled: Restore, Move, Size, Minimize, Maximize, Close.
        bool enabled[6];
    };
    const Row rows[] = {
        {"normal, sizable", WS_OVERLAPPEDWINDOW, -1, {false, true, true, true, true, true}},
        {"maximised", WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, {true, false, false, true, false, true}},
        {"minimised", WS_OVERLAPPEDWINDOW, SW_MINIMIZE, {true, true, false, false, true, true}},
        {"fixed frame, no boxes", WS_CAPTION | WS_SYSMENU, -1, {false, true, false, false, false, true}},
    };
    const UINT commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("x", row.style | WS_VISIBLE, {100, 100, 400, 300});
        if (row.nShow >= 0)
            ShowWindow(hwnd, row.nShow);
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        m_driver.CancelMenu();
        m_driver.PressKeyWith(VK_SPACE, {VK_MENU});
        m_driver.RunUntilIdle();
        HMENU hSys = GetSystemMenu(hwnd, FALSE);
        ASSERT_NE(hSys, nullptr);
        for (int i = 0; i < 6; ++i) {
            const UINT state = GetMenuState(hSys, commands[i], MF_BYCOMMAND);
            EXPECT_EQ((state & MF_GRAYED) == 0, row.enabled[i]) << "command " << std::hex << commands[i];
        }
        EXPECT_TRUE(GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND) & MF_DEFAULT) << "Close is bold";
        char text[32] = {};
        GetMenuString(hSys, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "&Close\tAlt+F4");
        DestroyWindow(hwnd);
    }
}

// Alt+minus in an MDI child asks the child for its system menu; Alt+Space
// there is still the frame's.
TEST_F(MenuKeys, AltMinusInAnMdiChildIsTheChildsSystemMenu)
{
    HWND hwndFrame = MakeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 600, 500});
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 0xFF00;
    HWND hwndClient = CreateWindowEx(0, MDICLIENT_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 500, 400,
                                     hwndFrame, reinterpret_cast<HMENU>(0xE900), nullptr, &ccs);
    ASSERT_NE(hwndClient, nullptr);
    MDICREATESTRUCT cs;
    cs.szClass = kClass;
    cs.szTitle = "doc";
    cs.x = cs.y = 10;
    cs.cx = 200;
    cs.cy = 150;
    cs.style = WS_VISIBLE;
    HWND hwndChild =
        reinterpret_cast<HWND>(SendMessage(hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
    ASSERT_NE(hwndChild, nullptr);
    EXPECT_TRUE(GetWindowLong(hwndChild, GWL_EXSTYLE) & WS_EX_MDICHILD);
    SetFocus(hwndChild);
    m_driver.RunUntilIdle();
    ClearLog();
    m_driver.CancelMenu();
    m_driver.PressKeyWith(VK_OEM_MINUS, {VK_MENU});
    m_driver.RunUntilIdle();
    auto commands = Log(hwndChild, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, SC_KEYMENU);
    EXPECT_EQ(commands[0].lParam, '-');
    EXPECT_TRUE(Log(hwndFrame, WM_SYSCOMMAND).empty());
    // The child's system menu names its own keys and was brought up to date.
    HMENU hSys = GetSystemMenu(hwndChild, FALSE);
    char text[32] = {};
    GetMenuString(hSys, SC_CLOSE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Close\tCtrl+F4");
    EXPECT_TRUE(GetMenuState(hSys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);

    ClearLog();
    m_driver.CancelMenu();
    m_driver.PressKeyWith(VK_SPACE, {VK_MENU});
    m_driver.RunUntilIdle();
    commands = Log(hwndFrame, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].lParam, ' ');
    EXPECT_TRUE(Log(hwndChild, WM_SYSCOMMAND).empty());
}

}  // namespace
}  // namespace wmtest
