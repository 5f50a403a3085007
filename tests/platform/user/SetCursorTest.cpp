// WM_SETCURSOR: sent between the hit test and each mouse message to the window
// under the pointer (never while a window holds the capture); DefWindowProc's
// cursor for each part of a window, a child's parent asked first; disabled
// windows get WM_SETCURSOR with HTERROR and no mouse message.
#include <gtest/gtest.h>

#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// The messages the tests compare, in order. Others, such as those for painting, are filtered out
// so that they cannot upset the expected sequences.
const std::vector<UINT> kMouse = {WM_NCHITTEST,     WM_SETCURSOR,     WM_MOUSEMOVE,    WM_NCMOUSEMOVE,
                                  WM_LBUTTONDOWN,   WM_NCLBUTTONDOWN, WM_LBUTTONUP,    WM_NCLBUTTONUP,
                                  WM_NCRBUTTONDOWN, WM_NCRBUTTONUP,   WM_MOUSEACTIVATE};

// The point is passed by value, so the conversion changes only the local copy and the caller's
// point stays in client coordinates.
POINT ScreenPoint(HWND hwnd, POINT ptClient)
{
    ClientToScreen(hwnd, &ptClient);
    return ptClient;
}

class SetCursorTest : public WindowTest {
protected:
    // The base fixture is set up first, then the two extra classes are registered, which differ
    // only in their name and class cursor.
    void SetUp() override
    {
        WindowTest::SetUp();
        Register("WmCursorIBeam", IDC_IBEAM);
        Register("WmCursorCross", IDC_CROSS);
    }
    // Returns void because ASSERT_NE can only be used in a function that returns nothing.
    void Register(const char* name, LPCTSTR cursor)
    {
        WNDCLASS wc;
        wc.lpfnWndProc = LoggingProc;
        wc.hCursor = LoadCursor(nullptr, cursor);
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    // Takes edges and passes on a size: {10, 10, 110, 60} becomes a window of 100 by 50. For a
    // child the position is relative to the parent's client area.
    HWND Make(const char* cls, HWND parent, RECT rc, DWORD style)
    {
        HWND hwnd = CreateWindowEx(0, cls, "w", style, rc.left, rc.top, rc.right - rc.left,
                                   rc.bottom - rc.top, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }
};

}  // namespace

TEST_F(SetCursorTest, ComesBetweenTheHitTestAndTheMessageUnlessTheMouseIsCaptured)
{
    HWND top = MakeTop("cursor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HWND holder = MakeTop("holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 300});
    // With top already active, the press on its caption needs no activation, so no
    // WM_MOUSEACTIVATE appears in the expected list.
    SetActiveWindow(top);
    m_driver.RunUntilIdle();
    struct Row {
        const char* id;
        std::function<void()> act;
        std::vector<UINT> expectedTop;
        std::vector<UINT> expectedHolder;
        std::vector<LPARAM> setCursorArgs;  // the lParam of each WM_SETCURSOR to top
    };
    // A point 8 above the client area falls on the caption. The mouse message that arrives there
    // is WM_NCRBUTTONDOWN, but the high word of WM_SETCURSOR's lParam carries WM_RBUTTONDOWN; the
    // low word is the hit code.
    const Row rows[] = {
        {"a move over the client area",
         [&] {
             m_driver.MoveMouse(top, {20, 20});
         },
         {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE},
         {},
         {MAKELONG(HTCLIENT, WM_MOUSEMOVE)}},
        {"a press and release on the caption names the client message",
         [&] {
             m_driver.ButtonDown(top, {20, -8}, MouseButton::Right);
             m_driver.ButtonUp(top, {20, -8}, MouseButton::Right);
         },
         {WM_NCHITTEST, WM_SETCURSOR, WM_NCRBUTTONDOWN, WM_NCHITTEST, WM_SETCURSOR, WM_NCRBUTTONUP},
         {},
         {MAKELONG(HTCAPTION, WM_RBUTTONDOWN), MAKELONG(HTCAPTION, WM_RBUTTONUP)}},
        {"another window holds the capture",
         [&] {
             SetCapture(holder);
             m_driver.MoveMouse(top, {30, 30});
             // The move has to be handled while the capture is still held. If the capture were
             // released first, the move could go to the window under the pointer instead of the
             // holder.
             m_driver.RunUntilIdle();
             ReleaseCapture();
         },
         {},
         {WM_MOUSEMOVE},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Messages left over from creation or from the previous row are handled before the log is
        // cleared, so that they don't count towards this row.
        m_driver.RunUntilIdle();
        ClearLog();
        row.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Names(Messages(top, kMouse)), Names(row.expectedTop));
        EXPECT_EQ(Names(Messages(holder, kMouse)), Names(row.expectedHolder));
        const auto sent = Log(top, WM_SETCURSOR);
        ASSERT_EQ(sent.size(), row.setCursorArgs.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            // WM_SETCURSOR names the window under the pointer in wParam, which here is the window
            // that receives it.
            EXPECT_EQ(sent[i].wParam, reinterpret_cast<WPARAM>(top));
            EXPECT_EQ(sent[i].lParam, row.setCursorArgs[i]) << i;
        }
    }
}

TEST_F(SetCursorTest, TheDefaultCursorFollowsThePartTheClassAndTheParent)
{
    HWND top = Make("WmCursorCross", nullptr, {100, 100, 500, 400}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND ibeam = Make("WmCursorIBeam", top, {10, 10, 110, 60}, WS_CHILD | WS_VISIBLE);
    HWND plain = Make(kClass, top, {150, 10, 250, 60}, WS_CHILD | WS_VISIBLE);
    HWND decided = Make("WmCursorIBeam", top, {10, 100, 110, 150}, WS_CHILD | WS_VISIBLE);
    // The parent chooses for one child and stops the child's own choice.
    SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // DefWindowProc passes a child's WM_SETCURSOR to its parent first, with wParam still
        // naming the child; that is how the parent picks out this one. Answering TRUE ends the
        // search, so the child's own I-beam is not set.
        if (hwnd == top && message == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == decided) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        return std::nullopt;
    });
    m_driver.RunUntilIdle();
    const POINT origin = ScreenPoint(top, {0, 0});
    struct Row {
        const char* id;
        POINT ptScreen;
        LPCTSTR expected;
    };
    // The right and bottom edges of a window's rectangle are exclusive, so the last column of
    // {100, 100, 500, 400} is 499 and its last row 399. The caption point is measured from the
    // client corner on the screen.
    const Row rows[] = {
        {"the client area shows the class cursor", ScreenPoint(top, {300, 200}), IDC_CROSS},
        {"a child with its own class cursor", ScreenPoint(ibeam, {5, 5}), IDC_IBEAM},
        {"a child without one keeps its parent's", ScreenPoint(plain, {5, 5}), IDC_CROSS},
        {"a parent answering TRUE decides", ScreenPoint(decided, {5, 5}), IDC_HAND},
        {"the caption", {origin.x + 100, origin.y - 8}, IDC_ARROW},
        {"the left edge", {100, 250}, IDC_SIZEWE},
        {"the right edge", {499, 250}, IDC_SIZEWE},
        {"the bottom edge", {300, 399}, IDC_SIZENS},
        {"the top-left corner", {100, 100}, IDC_SIZENWSE},
        {"the bottom-right corner", {499, 399}, IDC_SIZENWSE},
        {"the top-right corner", {499, 100}, IDC_SIZENESW},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Clears the cursor so that one left by the previous row can't pass for this row's result;
        // the left and right edges, for example, expect the same shape.
        SetCursor(nullptr);
        m_driver.MoveMouseOnScreen(row.ptScreen);
        m_driver.RunUntilIdle();
        EXPECT_EQ(SystemCursorId(m_driver.Cursor()), SystemCursorId(LoadCursor(nullptr, row.expected)));
    }
}

TEST_F(SetCursorTest, DisabledWindowsGetNoMouseMessages)
{
    struct Row {
        const char* id;
        bool bDisableTop;
        bool bDisableChild;
        bool bClickChild;  // else the top-level's client area beside the child
        std::vector<UINT> expectedTop;
        std::vector<UINT> expectedChild;
        LPARAM topHit;  // the hit code of each WM_SETCURSOR the top-level gets
    };
    // A click is a move, a press and a release, hence three entries. A disabled top-level gets
    // just WM_SETCURSOR for each, without a hit test or the mouse message itself.
    const std::vector<UINT> refused = {WM_SETCURSOR, WM_SETCURSOR, WM_SETCURSOR};
    const std::vector<UINT> taken = {WM_NCHITTEST,   WM_SETCURSOR, WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR,
                                     WM_LBUTTONDOWN, WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONUP};
    // Disabling the top-level also shuts out its enabled child, which receives nothing. Disabling
    // only the child makes the pointer pass through it to the parent, which sees an ordinary
    // client hit.
    const Row rows[] = {
        {"a disabled top-level", true, false, false, refused, {}, HTERROR},
        {"an enabled child of a disabled top-level", true, false, true, refused, {}, HTERROR},
        {"a disabled child: its parent takes the mouse", false, true, true, taken, {}, HTCLIENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND other = MakeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {600, 100, 800, 300});
        HWND top = MakeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
        HWND child = MakeChild(top, 1, {10, 10, 110, 60});
        // Another window starts out active, so the check at the end can tell whether the click
        // activated top.
        SetActiveWindow(other);
        EnableWindow(top, !row.bDisableTop);
        EnableWindow(child, !row.bDisableChild);
        m_driver.RunUntilIdle();
        ClearLog();
        // The second point, (200, 100), lies in the client area outside the child, which covers
        // {10, 10, 110, 60}.
        if (row.bClickChild)
            m_driver.Click(child, {5, 5});
        else
            m_driver.Click(top, {200, 100});
        m_driver.RunUntilIdle();
        std::vector<UINT> expectedTop = row.expectedTop;
        // Index 4 in the list falls after the hit test for the press and before its WM_SETCURSOR,
        // so WM_MOUSEACTIVATE goes between them. The row's list is const, so a copy is extended.
        if (!row.bDisableTop) {
            // An enabled inactive top-level is asked first, and hears of the
            // pointer again once it has come to the top under it.
            expectedTop.insert(expectedTop.begin() + 4, WM_MOUSEACTIVATE);
            expectedTop.insert(expectedTop.end(), {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE});
        }
        EXPECT_EQ(Names(Messages(top, kMouse)), Names(expectedTop));
        EXPECT_EQ(Names(Messages(child, kMouse)), Names(row.expectedChild));
        // Hit codes can be negative: HTERROR is -2, but LOWORD yields 65534. The cast to SHORT
        // restores the sign before the comparison.
        for (const Logged& sent : Log(top, WM_SETCURSOR))
            EXPECT_EQ(static_cast<SHORT>(LOWORD(sent.lParam)), row.topHit);
        EXPECT_EQ(GetActiveWindow(), row.bDisableTop ? other : top);
        // The click at (5, 5) in the child, which stands at (10, 10), must reach the parent as
        // (15, 15) in the parent's own client coordinates.
        if (row.bDisableChild) {
            const auto down = Log(top, WM_LBUTTONDOWN);
            ASSERT_EQ(down.size(), 1u);
            EXPECT_EQ(down[0].lParam, MAKELONG(15, 15)) << "the parent's client point";
        }
        DestroyWindow(top);
        DestroyWindow(other);
    }
}
