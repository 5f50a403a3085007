// Positioning, showing, enabling, activation and placement: the messages
// SetWindowPos sends and what a WM_WINDOWPOSCHANGING answer changes, z-order,
// WM_SHOWWINDOW and WM_ENABLE, the activation messages and the last active
// popup, the placement record, and what each change leaves to repaint.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/FrameMetrics.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

// Puts windows through calls that move, size, order, show, enable or activate them, then compares
// the logged messages and the state read back with fixed tables. Some tables give every row fresh
// windows, so their rows stand alone. Others run on one set of windows, where each row starts from
// what the row before it left, so rows cannot be reordered or dropped without working out the
// later ones again. ClearLog separates the step under test from the messages of setup.
class WindowPos : public WindowTest {};

// The show and activation messages are here although no row below expects them: a position change
// that sent one by mistake then fails its row.
const std::vector<UINT> kPosMessages = {
    WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE,
    WM_SHOWWINDOW,        WM_NCACTIVATE, WM_ACTIVATE};

// Lists the direct children from the top of the z-order down, since GW_CHILD gives the topmost
// child and GW_HWNDNEXT the one below. The list is empty when there are no children.
std::vector<HWND> ChildOrder(HWND parent)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

}  // namespace

TEST_F(WindowPos, SetWindowPosSendsWhatChanged)
{
    struct Row {
        const char* id;
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> expected;
        RECT rcAfter;  // the child's rectangle in its parent's client area
    };
    // Zeros stand where a flag makes the call ignore the value. "move" keeps the child's 100 x 50,
    // so 30, 40 gives {30, 40, 130, 90}; "size" keeps its corner, so 60 x 70 gives {10, 10, 70,
    // 80}. WM_NCCALCSIZE, WM_MOVE and WM_SIZE depend on a real difference: "same place" passes
    // both position and size, yet sends only the WINDOWPOS pair. Hiding this way sends no
    // WM_SHOWWINDOW.
    const Row rows[] = {
        {"move",
         30,
         40,
         0,
         0,
         SWP_NOSIZE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE},
         {30, 40, 130, 90}},
        {"size",
         0,
         0,
         60,
         70,
         SWP_NOMOVE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         {10, 10, 70, 80}},
        {"move and size",
         1,
         2,
         3,
         4,
         SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
         {1, 2, 4, 6}},
        {"same place",
         10,
         10,
         100,
         50,
         SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
         {10, 10, 110, 60}},
        {"without changing",
         30,
         40,
         0,
         0,
         SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING,
         {WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE},
         {30, 40, 130, 90}},
        {"hide",
         0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
         {10, 10, 110, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // New windows for each row, so every row starts from the same child rectangle.
        HWND top = MakeTop("pos");
        HWND child = MakeChild(top, 1, {10, 10, 110, 60});
        ClearLog();
        EXPECT_TRUE(SetWindowPos(child, nullptr, row.x, row.y, row.cx, row.cy, row.flags));
        EXPECT_EQ(Names(Messages(child, kPosMessages)), Names(row.expected));
        RECT rc;
        GetWindowRect(child, &rc);
        // GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so a
        // count of 2 converts both corners to the parent's client area.
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_TRUE(EqualRect(&rc, &row.rcAfter));
        DestroyWindow(top);
    }
}

TEST_F(WindowPos, WindowPosChangingMayChangeTheRequest)
{
    HWND top = MakeTop("clamp", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    // The WINDOWPOS is the live request, not a copy: what the handler writes into it is what gets
    // carried out.
    SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            pos->cx = std::min(pos->cx, 150);
            pos->flags |= SWP_NOMOVE;
            return 0;
        }
        return std::nullopt;
    });
    // Asks for 400 x 100 at 50, 50. The handler cuts the width to min(400, 150) = 150 and adds
    // SWP_NOMOVE, so the window stays at 0, 0 and only the height goes through as asked.
    MoveWindow(top, 50, 50, 400, 100, TRUE);
    RECT rc;
    GetWindowRect(top, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right - rc.left, 150);
    EXPECT_EQ(rc.bottom - rc.top, 100);
    // The log was not cleared after creation, so the last WM_SIZE is the one that belongs to the
    // move. It carries the client size, which for this popup without a frame equals the window's
    // size.
    const auto sizes = Log(top, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, MAKELONG(150, 100));
    const auto changed = Log(top, WM_WINDOWPOSCHANGED);
    ASSERT_FALSE(changed.empty());
}

TEST_F(WindowPos, ZOrderFollowsTheInsertAfterHandle)
{
    HWND top = MakeTop("z");
    // A new child goes below the others.
    HWND c = MakeChild(top, 3, {0, 0, 10, 10});
    HWND b = MakeChild(top, 2, {0, 0, 10, 10});
    HWND a = MakeChild(top, 1, {0, 0, 10, 10});
    // The rows below start from this order, so the test stops here if it is wrong.
    ASSERT_EQ(ChildOrder(top), (std::vector<HWND>{c, b, a}));
    struct Row {
        const char* id;
        HWND hwnd;
        HWND after;
        std::vector<HWND> expected;
    };
    // Each row works on the order the last one left: c b a becomes b a c, then a b c, then b c a.
    // The last two rows must leave b c a as it is, one because a window cannot go after itself,
    // the other because SWP_NOZORDER overrides the handle.
    const Row rows[] = {
        {"to the bottom", c, HWND_BOTTOM, {b, a, c}},
        {"to the top", a, HWND_TOP, {a, b, c}},
        {"after a sibling", a, c, {b, c, a}},
        {"after itself stays", c, c, {b, c, a}},
        {"no z-order flag ignores the handle", b, HWND_BOTTOM, {b, c, a}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The flag is chosen by how the row's id begins, so rewording that id changes what the row
        // does.
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE
            | (std::string(row.id).find("no z-order") == 0 ? SWP_NOZORDER : 0);
        SetWindowPos(row.hwnd, row.after, 0, 0, 0, 0, flags);
        EXPECT_EQ(ChildOrder(top), row.expected);
    }
    // Topmost windows stay above the others.
    HWND high = MakeTop("high", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    HWND low = MakeTop("low", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
    // low was made later and so starts above high. HWND_TOPMOST raises high and sets its extended
    // style bit; HWND_TOP then lifts low only to the top of the ordinary windows, just beneath
    // high.
    SetWindowPos(high, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowLong(high, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), high);
    EXPECT_EQ(GetNextWindow(high, GW_HWNDNEXT), low);
}

TEST_F(WindowPos, ShowAndEnableAnnounceTheirChanges)
{
    HWND top = MakeTop("show", WS_OVERLAPPEDWINDOW);
    ClearLog();
    struct Row {
        const char* id;
        std::function<BOOL()> act;
        BOOL result;
        std::vector<UINT> expected;
        bool visible;
        bool enabled;
    };
    // The rows run in order on one window. ShowWindow returns whether the window was visible
    // before, and EnableWindow whether it was disabled before, so the first "disable" gives FALSE
    // and the second TRUE. Showing activates the window between the two WINDOWPOS messages, while
    // hiding takes activation away after them. Repeating a show still sends the WINDOWPOS pair,
    // but repeating a hide or a disable sends nothing.
    const Row rows[] = {
        {"show",
         [&] { return ShowWindow(top, SW_SHOW); },
         FALSE,
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE, WM_WINDOWPOSCHANGED},
         true,
         true},
        {"show again",
         [&] { return ShowWindow(top, SW_SHOW); },
         TRUE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
         true,
         true},
        {"disable", [&] { return EnableWindow(top, FALSE); }, FALSE, {WM_ENABLE}, true, false},
        {"disable again", [&] { return EnableWindow(top, FALSE); }, TRUE, {}, true, false},
        {"enable", [&] { return EnableWindow(top, TRUE); }, TRUE, {WM_ENABLE}, true, true},
        {"hide",
         [&] { return ShowWindow(top, SW_HIDE); },
         TRUE,
         {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE},
         false,
         true},
        {"hide again", [&] { return ShowWindow(top, SW_HIDE); }, FALSE, {}, false, true},
    };
    const std::vector<UINT> interesting = {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                           WM_ENABLE,     WM_NCACTIVATE,        WM_ACTIVATE};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        EXPECT_EQ(row.act(), row.result);
        EXPECT_EQ(Names(Messages(top, interesting)), Names(row.expected));
        EXPECT_EQ(IsWindowVisible(top) != 0, row.visible);
        EXPECT_EQ(IsWindowEnabled(top) != 0, row.enabled);
    }
    ClearLog();
    // SW_SHOWNA shows without activating, and WM_SHOWWINDOW is sent all the same. Its wParam tells
    // showing from hiding.
    ShowWindow(top, SW_SHOWNA);
    ShowWindow(top, SW_HIDE);
    const auto shown = Log(top, WM_SHOWWINDOW);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(shown[1].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(WindowPos, ActivationTellsBothWindowsAndRaisesTheNewOne)
{
    HWND first = MakeTop("first");
    HWND second = MakeTop("second");
    // A window made visible becomes the active one, so the test starts with second active and
    // first below it.
    EXPECT_EQ(GetActiveWindow(), second);
    ClearLog();
    std::vector<std::pair<HWND, UINT>> order;
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCACTIVATE || message == WM_ACTIVATE)
            order.emplace_back(hwnd, message);
        return std::nullopt;
    });
    EXPECT_EQ(SetActiveWindow(first), second);
    // The window losing activation gets both of its messages before the new one gets any.
    const std::vector<std::pair<HWND, UINT>> expected = {{second, WM_NCACTIVATE},
                                                         {second, WM_ACTIVATE},
                                                         {first, WM_NCACTIVATE},
                                                         {first, WM_ACTIVATE}};
    EXPECT_EQ(order, expected);
    // Each side learns of the other: wParam says whether the window gains or loses, and lParam
    // names the opposite window.
    EXPECT_EQ(Log(second, WM_ACTIVATE)[0].wParam, static_cast<WPARAM>(WA_INACTIVE));
    EXPECT_EQ(Log(second, WM_ACTIVATE)[0].lParam, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(Log(first, WM_ACTIVATE)[0].wParam, static_cast<WPARAM>(WA_ACTIVE));
    EXPECT_EQ(Log(first, WM_ACTIVATE)[0].lParam, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(GetTopWindow(nullptr), first);
    // A child activates its top-level window; destroying the active window
    // activates its owner.
    HWND child = MakeChild(second, 1, {0, 0, 10, 10});
    SetActiveWindow(child);
    EXPECT_EQ(GetActiveWindow(), second);
    // Made while second is active but owned by first. When the popup goes, first becomes active
    // and not second, so the owner comes before the window that was active earlier.
    HWND popup = MakeTop("popup", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, first);
    EXPECT_EQ(GetActiveWindow(), popup);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(WindowPos, TheLastActivePopupIsTheOwnedWindowActiveLast)
{
    HWND main = MakeTop("main");
    HWND other = MakeTop("other");
    HWND dialog = MakeTop("dialog", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, main);
    HWND inner = MakeTop("inner", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, dialog);
    HWND child = MakeChild(main, 1, {0, 0, 10, 10});
    struct Row {
        const char* id;
        std::function<void()> step;
        HWND hAsked;
        HWND hExpected;
    };
    // The rows build on each other. At the start inner is active, having been made last of the
    // top-level windows, and it counts for main through dialog. The record changes only when main
    // or one of its owned windows is activated, so activating other leaves it alone.
    const Row rows[] = {
        {"owned through another owned window", [] {}, main, inner},
        {"an owned window answers for itself", [] {}, dialog, dialog},
        {"a child answers for itself", [] {}, child, child},
        {"another window active leaves the record", [&] { SetActiveWindow(other); }, main, inner},
        {"the owner itself active", [&] { SetActiveWindow(main); }, main, main},
        {"the nearer one active", [&] { SetActiveWindow(dialog); }, main, dialog},
        {"hidden while another window is active",
         [&] {
             // Activating other first means that hiding dialog takes activation from nobody. main
             // then answers for itself while dialog is hidden, and the next row shows that the
             // record was kept: dialog is named again although SW_SHOWNA does not activate it.
             SetActiveWindow(other);
             ShowWindow(dialog, SW_HIDE);
         },
         main, main},
        {"shown again", [&] { ShowWindow(dialog, SW_SHOWNA); }, main, dialog},
        {"destroyed", [&] { DestroyWindow(dialog); }, main, main},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.step();
        EXPECT_EQ(GetLastActivePopup(row.hAsked), row.hExpected);
    }
}

TEST_F(WindowPos, PlacementRoundTripsThroughMinimiseAndMaximise)
{
    // The length check at the end relies on this size: three 4-byte fields, two POINTs of 8 bytes
    // and one RECT of 16 make 44.
    static_assert(sizeof(WINDOWPLACEMENT) == 44);
    HWND top = MakeTop("placed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 120, 500, 420});
    struct Row {
        const char* id;
        int cmd;
        UINT showCmd;
        WPARAM sizeKind;
    };
    // Each row continues from the state before it. The window was minimised from maximised, so the
    // first SW_RESTORE returns it to maximised and only the second to normal.
    const Row rows[] = {
        {"maximise", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, SIZE_MAXIMIZED},
        {"minimise", SW_MINIMIZE, SW_SHOWMINIMIZED, SIZE_MINIMIZED},
        {"restore goes back to maximised", SW_RESTORE, SW_SHOWMAXIMIZED, SIZE_MAXIMIZED},
        {"restore to normal", SW_RESTORE, SW_SHOWNORMAL, SIZE_RESTORED},
    };
    const RECT normal{100, 120, 500, 420};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        ShowWindow(top, row.cmd);
        WINDOWPLACEMENT wp;
        ASSERT_TRUE(GetWindowPlacement(top, &wp));
        EXPECT_EQ(wp.showCmd, row.showCmd);
        // The normal rectangle must not move through any of these states, or the final restore
        // would have no place to go back to.
        EXPECT_TRUE(EqualRect(&wp.rcNormalPosition, &normal));
        const auto sizes = Log(top, WM_SIZE);
        ASSERT_FALSE(sizes.empty());
        // A change of state may send more than one WM_SIZE; the last one tells the final state.
        EXPECT_EQ(sizes.back().wParam, row.sizeKind);
    }
    RECT rc;
    GetWindowRect(top, &rc);
    EXPECT_TRUE(EqualRect(&rc, &normal));

    WINDOWPLACEMENT wp;
    GetWindowPlacement(top, &wp);
    // The rest of the record stays as just read. The window is shown normal, so the new 200 x 150
    // rectangle takes effect at once and can be read back as the window's own.
    wp.rcNormalPosition = {10, 20, 210, 170};
    wp.showCmd = SW_SHOWNORMAL;
    EXPECT_TRUE(SetWindowPlacement(top, &wp));
    GetWindowRect(top, &rc);
    EXPECT_TRUE(EqualRect(&rc, &wp.rcNormalPosition));
    // A length other than the structure's 44 bytes makes the call refuse the record.
    wp.length = 40;
    EXPECT_FALSE(SetWindowPlacement(top, &wp));
}

TEST_F(WindowPos, ChangesLeaveTheRightPartsToRepaint)
{
    struct Row {
        const char* id;
        UINT classStyle;
        std::function<void(HWND)> act;
        RECT expected;  // the update rectangle's box afterwards; empty for none
    };
    // Every row starts with a fully painted 100 x 50 window. Growing to 150 adds the strip from
    // 100 to 150, unless CS_HREDRAW makes a change of width repaint it all. The two invalidated
    // rectangles give the box {1, 1, 25, 35}, which also covers ground neither of them touched.
    // Validating the right half leaves 0 to 50, and the oversized rectangle is cut to 0..100
    // across and 0..20 down.
    const Row rows[] = {
        {"grown without redraw styles: the new strip",
         0,
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 150, 50, SWP_NOMOVE | SWP_NOZORDER); },
         {100, 0, 150, 50}},
        {"grown with CS_HREDRAW: everything",
         CS_HREDRAW,
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 150, 50, SWP_NOMOVE | SWP_NOZORDER); },
         {0, 0, 150, 50}},
        {"shrunk: nothing",
         0,
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER); },
         {0, 0, 0, 0}},
        {"invalidated twice: the union",
         0,
         [](HWND h) {
             const RECT a{1, 1, 5, 5};
             const RECT b{20, 30, 25, 35};
             InvalidateRect(h, &a, TRUE);
             InvalidateRect(h, &b, TRUE);
         },
         {1, 1, 25, 35}},
        {"validated part",
         0,
         [](HWND h) {
             InvalidateRect(h, nullptr, TRUE);
             const RECT right{50, 0, 100, 50};
             ValidateRect(h, &right);
         },
         {0, 0, 50, 50}},
        {"clipped to the client area",
         0,
         [](HWND h) {
             const RECT big{-10, -10, 500, 20};
             InvalidateRect(h, &big, TRUE);
         },
         {0, 0, 100, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        WNDCLASS wc;
        wc.style = row.classStyle;
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = "WmRepaint";
        // The class style is what varies, so the class is registered anew for every row under the
        // same name. The window must be destroyed before UnregisterClass at the end of the pass,
        // or the class would stay and the next registration would fail.
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND hwnd = CreateWindowEx(0, "WmRepaint", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                                   nullptr, nullptr);
        // A window just shown has its whole area waiting to be painted; clearing that leaves only
        // what the row's step adds.
        ValidateRect(hwnd, nullptr);
        row.act(hwnd);
        RECT rc;
        // With nothing to repaint the call returns 0 and sets rc to an empty rectangle, so the
        // comparison below works for the "shrunk" row too.
        const BOOL has = GetUpdateRect(hwnd, &rc, FALSE);
        EXPECT_EQ(has != 0, !IsRectEmpty(&row.expected));
        EXPECT_TRUE(EqualRect(&rc, &row.expected))
            << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        DestroyWindow(hwnd);
        UnregisterClass("WmRepaint", nullptr);
    }
}

TEST_F(WindowPos, AHiddenWindowMadeMaximisedTakesTheMaximisedPlaceWhenShown)
{
    // Made without WS_VISIBLE: the maximised state is already set while the window is hidden, but
    // its place on the screen is checked only once it is shown.
    const HWND hwnd = MakeTop("made maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, {10, 20, 310, 220});
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    // The maximised window starts at 0, 0 and measures exactly the screen, with no part of a frame
    // hanging over the edges.
    EXPECT_EQ(rc.right - rc.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rc.bottom - rc.top, GetSystemMetrics(SM_CYSCREEN));
    // Restored, it goes back to the place it was made with.
    ShowWindow(hwnd, SW_RESTORE);
    GetWindowRect(hwnd, &rc);
    // The rectangle given at creation survived as the normal place, from 10 to 310 across,
    // although the window had never been shown there.
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 310);
}
