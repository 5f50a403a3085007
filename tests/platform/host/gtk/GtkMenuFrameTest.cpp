// An MDI frame with a menu bar and a maximised child through the GTK host:
// the server shows the frame as the headless host draws it, and the File menu
// opened by TrackPopupMenu, by a click on the bar and by Alt+F, and the bar
// selected by F10 and by Alt alone, then Right (keys and clicks sent by
// xdotool), show exactly the pixels of the headless snapshot of the same menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MdiClient.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kFrameClass = "GtkMenuFrame";
constexpr const char* kChildClass = "GtkMenuDoc";
constexpr UINT kFirstChild = 0xFF00;
// The frame, on the screen: the File menu opens inside it, so the pixels of
// its rectangle hold the whole menu.
constexpr RECT kFrameRect{60, 40, 700, 540};

// Posted to the frame: it opens the File menu with TrackPopupMenu under the
// bar's File item, where the bar's own loop opens it.
constexpr UINT kOpenFileMenu = WM_APP + 1;

HWND s_hwndClient = nullptr;

POINT FileItemMiddle(HWND hwndFrame);

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kOpenFileMenu) {
        RECT rc{};
        GetMenuBarItemRect(hwnd, 1, &rc);
        TrackPopupMenu(GetSubMenu(GetMenu(hwnd), 1), TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.bottom, 0,
                       hwnd, nullptr);
        return 0;
    }
    return DefFrameProc(hwnd, s_hwndClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

HMENU MakeMenuBar()
{
    HMENU hFile = CreatePopupMenu();
    AppendMenu(hFile, MF_STRING, 101, "&New\tCtrl+N");
    AppendMenu(hFile, MF_STRING, 102, "&Open...\tCtrl+O");
    AppendMenu(hFile, MF_STRING | MF_GRAYED, 103, "&Save\tCtrl+S");
    AppendMenu(hFile, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hFile, MF_STRING | MF_CHECKED, 104, "&Ruler");
    AppendMenu(hFile, MF_STRING, 105, "E&xit");
    HMENU hEdit = CreatePopupMenu();
    AppendMenu(hEdit, MF_STRING, 201, "&Undo\tCtrl+Z");
    HMENU hWindow = CreatePopupMenu();
    AppendMenu(hWindow, MF_STRING, 301, "&Cascade");
    HMENU hBar = CreateMenu();
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), "&Window");
    return hBar;
}

// The frame, its MDI client and one maximised child, on whichever host is
// installed.
HWND MakeScene()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kFrameClass;
    RegisterClass(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = kChildClass;
    RegisterClass(&wc);
    HWND hwndFrame = CreateWindow(kFrameClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect.left,
                                  kFrameRect.top, kFrameRect.right - kFrameRect.left,
                                  kFrameRect.bottom - kFrameRect.top, nullptr, MakeMenuBar(), nullptr,
                                  nullptr);
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = kFirstChild;
    RECT rc{};
    GetClientRect(hwndFrame, &rc);
    s_hwndClient = CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT_CLASS, nullptr,
                                  WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, rc.right, rc.bottom,
                                  hwndFrame, reinterpret_cast<HMENU>(0xE900), nullptr, &ccs);
    MDICREATESTRUCT cs;
    cs.szClass = kChildClass;
    cs.szTitle = "Map1";
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.style = WS_VISIBLE | WS_MAXIMIZE;
    SendMessage(s_hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs));
    return hwndFrame;
}

POINT FileItemMiddle(HWND hwndFrame)
{
    RECT rc{};
    // Position 0 is the maximised child's system menu.
    GetMenuBarItemRect(hwndFrame, 1, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The frame's rectangle cut from a picture of the whole screen.
Pixels FrameRectOf(const Pixels& screen, int cxScreen)
{
    Pixels out;
    for (int y = kFrameRect.top; y < kFrameRect.bottom; ++y) {
        for (int x = kFrameRect.left; x < kFrameRect.right; ++x)
            out.push_back(
                screen[static_cast<size_t>(y) * static_cast<size_t>(cxScreen) + static_cast<size_t>(x)]);
    }
    return out;
}

// How a menu is opened over the frame, on the headless host and with
// xdotool (none: the frame is posted kOpenFileMenu).
struct Opener {
    const char* id;
    std::function<void(platform::CTestDriver&, HWND)> headless;
    std::function<std::vector<std::string>(HWND)> xdotool;
};

void ClickFileItem(platform::CTestDriver& driver, HWND hwndFrame)
{
    POINT pt = FileItemMiddle(hwndFrame);
    ScreenToClient(hwndFrame, &pt);
    driver.Click(hwndFrame, pt);
}

std::vector<std::string> ClickFileItemTool(HWND hwndFrame)
{
    const POINT pt = FileItemMiddle(hwndFrame);
    return {"mousemove", std::to_string(pt.x), std::to_string(pt.y), "click", "1"};
}

// What the headless host shows in the frame's rectangle: the scene alone
// (opener null), or with the menu the opener opens; empty when it opened
// none. The menu is closed with Esc, twice for the bar's.
Pixels HeadlessPicture(const Opener* opener)
{
    platform::CTestDriver driver;
    HWND hwndFrame = MakeScene();
    driver.RunUntilIdle();
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    auto screen = [&] {
        HBITMAP hbm = driver.Host().Screen().ScreenBitmap();
        Pixels pixels = FrameRectOf(GtkTest::ReadBitmap(hbm), cxScreen);
        DeleteObject(hbm);
        return pixels;
    };
    if (opener == nullptr)
        return screen();
    Pixels picture;
    driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        driver.RunUntilIdle();
        picture = screen();
        driver.PressKey(VK_ESCAPE);
        driver.RunUntilIdle();
        if (!platform::GetModalLoops().empty())
            driver.PressKey(VK_ESCAPE);
    });
    if (opener->headless)
        opener->headless(driver, hwndFrame);
    else
        PostMessage(hwndFrame, kOpenFileMenu, 0, 0);
    driver.RunUntilIdle();
    return picture;
}

bool InMenuLoop()
{
    for (const platform::ModalLoopInfo& loop : platform::GetModalLoops()) {
        if (loop.kind == platform::ModalKind::Menu)
            return true;
    }
    return false;
}

class GtkMenuFrame : public GtkTest {
protected:
    void TearDown() override
    {
        if (IsWindow(m_hwndFrame))
            DestroyWindow(m_hwndFrame);
        s_hwndClient = nullptr;
        GtkTest::TearDown();
        UnregisterClass(kFrameClass, nullptr);
        UnregisterClass(kChildClass, nullptr);
    }

    size_t FrameDifferences(const Pixels& expected)
    {
        ShowDrawn();
        return Differences(ReadScreen(kFrameRect), expected);
    }

    // Makes the scene on the server and waits until it shows the headless
    // pixels; then a click in the client area, as a user gives first: from
    // now on the server focuses the window we activate, and keys come to it.
    void ShowScene(const Pixels& scene)
    {
        m_hwndFrame = MakeScene();
        size_t nDifferences = 0;
        ASSERT_TRUE(RunLoop([&] { return (nDifferences = FrameDifferences(scene)) == 0; }))
            << nDifferences << " pixels of the frame differ from the headless snapshot";
        testenv::CChildProcess tool;
        RECT rc{};
        GetWindowRect(s_hwndClient, &rc);
        StartTool(tool,
                  {"xdotool", "mousemove", std::to_string((rc.left + rc.right) / 2),
                   std::to_string((rc.top + rc.bottom) / 2), "click", "1"});
        int nAfter = 0;
        ASSERT_TRUE(RunLoop([&] { return tool.Poll() && ++nAfter > 5; })) << "the click never ended";
        ASSERT_TRUE(RunLoop([&] { return FrameDifferences(scene) == 0; }));
    }

    // Opens the menu (by xdotool, or by posting kOpenFileMenu), waits until
    // the server shows the expected pixels, and closes it by the closing
    // tool's input.
    void OpenAndClose(const Opener& opener, const Pixels& expected, const std::vector<std::string>& closing)
    {
        enum class Phase { Open, Compare, Close, Closing } phase = Phase::Open;
        size_t nDifferences = 0;
        int nCompares = 0;
        testenv::CChildProcess tool;
        testenv::CChildProcess closer;
        bool bToolStarted = false;
        if (opener.xdotool) {
            std::vector<std::string> argv{"xdotool"};
            const std::vector<std::string> args = opener.xdotool(m_hwndFrame);
            argv.insert(argv.end(), args.begin(), args.end());
            StartTool(tool, argv);
            bToolStarted = true;
        } else {
            PostMessage(m_hwndFrame, kOpenFileMenu, 0, 0);
        }
        const bool bDone = RunLoop([&] {
            switch (phase) {
            case Phase::Open:
                if (InMenuLoop())
                    phase = Phase::Compare;
                return false;
            case Phase::Compare:
                nDifferences = FrameDifferences(expected);
                if (nDifferences != 0 && ++nCompares < 100)
                    return false;
                phase = Phase::Close;
                return false;
            case Phase::Close: {
                // The opening tool finishes first: a release it still has
                // to send must not be lost.
                if (bToolStarted && !tool.Poll())
                    return false;
                std::vector<std::string> argv{"xdotool"};
                argv.insert(argv.end(), closing.begin(), closing.end());
                std::string error;
                EXPECT_TRUE(closer.Start(argv, error)) << error;
                phase = Phase::Closing;
                return false;
            }
            case Phase::Closing:
                return closer.Poll() && !InMenuLoop();
            }
            return false;
        });
        if (bToolStarted) {
            EXPECT_TRUE(tool.Wait(5000));
        }
        if (phase == Phase::Closing) {
            EXPECT_TRUE(closer.Wait(5000));
        }
        EXPECT_TRUE(bDone) << "the menu never opened or never closed";
        EXPECT_EQ(nDifferences, 0u)
            << "pixels of the frame with its menu open that differ from the headless snapshot";
    }

    HWND m_hwndFrame = nullptr;
};

}  // namespace

TEST_F(GtkMenuFrame, AFrameWithAMaximisedChildAndItsFileMenuShowTheirHeadlessPixels)
{
    // The File menu by TrackPopupMenu under the bar's item; a click far
    // from every window of ours closes it, which the pointer grab brings us.
    const Opener opener{"TrackPopupMenu", {}, {}};
    const Pixels scene = HeadlessPicture(nullptr);
    const Pixels menu = HeadlessPicture(&opener);
    ASSERT_FALSE(scene.empty());
    ASSERT_FALSE(menu.empty()) << "no menu opened on the headless host";
    ASSERT_NE(Differences(scene, menu), 0u) << "the menu shows over the frame";
    ShowScene(scene);
    OpenAndClose(opener, menu, {"mousemove", "1100", "900", "click", "1"});
}

TEST_F(GtkMenuFrame, TheMenuBarOpenedByAClickOrByKeysShowsItsHeadlessPixels)
{
    // The File menu by a click on the bar and by its mnemonic; the bar alone
    // selected by F10 and by Alt. A click far from every window of ours ends
    // the first (the pointer grab brings it to us), Esc the others.
    const Opener openers[] = {
        {"a click on the bar", ClickFileItem, ClickFileItemTool},
        {"Alt+F", [](platform::CTestDriver& d, HWND) { d.PressKeyWith('F', {VK_MENU}); },
         [](HWND) { return std::vector<std::string>{"keydown", "alt", "key", "f", "keyup", "alt"}; }},
        // They select the bar's first item, the maximised child's system
        // menu, whose icon shows no highlight: Right moves on to File.
        {"F10",
         [](platform::CTestDriver& d, HWND) {
             d.PressKey(VK_F10);
             d.PressKey(VK_RIGHT);
         },
         [](HWND) {
             return std::vector<std::string>{"key", "F10", "key", "Right"};
         }},
        {"Alt alone",
         [](platform::CTestDriver& d, HWND) {
             d.PressKey(VK_MENU);
             d.PressKey(VK_RIGHT);
         },
         [](HWND) {
             return std::vector<std::string>{"key", "alt", "key", "Right"};
         }},
    };
    const Pixels scene = HeadlessPicture(nullptr);
    std::vector<Pixels> menus;
    for (const Opener& opener : openers) {
        menus.push_back(HeadlessPicture(&opener));
        ASSERT_FALSE(menus.back().empty()) << opener.id << " opens no menu on the headless host";
        ASSERT_NE(Differences(scene, menus.back()), 0u) << opener.id << ": the menu shows over the frame";
    }
    ShowScene(scene);
    for (size_t i = 0; i < std::size(openers); ++i) {
        SCOPED_TRACE(openers[i].id);
        const std::vector<std::string> closing = i == 0
            ? std::vector<std::string>{"mousemove", "1100", "900", "click", "1"}
            : std::vector<std::string>{"key", "Escape", "key", "Escape"};
        OpenAndClose(openers[i], menus[i], closing);
    }
}
