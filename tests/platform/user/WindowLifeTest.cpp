// Creating and destroying windows: the creation messages and their failure
// answers, handles that are never reused, the destruction order, a window
// destroyed by its own procedure, subclassing, and the window and class longs.
#include <gtest/gtest.h>

#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

// Each test makes windows, drives them through the user calls and compares return values, state
// read back and logged messages with fixed expectations. Where a test must answer a message itself
// it installs a handler: a returned value becomes the answer, std::nullopt leaves the message to
// its usual treatment. The log keeps growing until ClearLog, so a test that compares a message
// sequence clears it after its setup. Handlers capture locals by reference, which ties them to the
// scope that made them.
class WindowLife : public WindowTest {};

// Kept at file scope because a window procedure is a plain function pointer and can capture
// nothing. It is filled from the return value of the call that installs SubclassProc, so no
// message may reach SubclassProc before that call has returned.
WNDPROC g_original = nullptr;

// Shows the three things a subclass can do with a message: answer it without the original seeing
// it (WM_USER gives 77), pass it on altered (WM_SETTEXT), or pass it on untouched.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return 77;
    if (message == WM_SETTEXT) {
        // Changes the text on its way to the original procedure.
        return CallWindowProc(g_original, hwnd, message, wParam, reinterpret_cast<LPARAM>("subclassed"));
    }
    // The rest must be forwarded, since the window's normal behaviour still lives in the original
    // procedure.
    return CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowLife, CreationSendsItsMessagesAndFailsOnTheirAnswers)
{
    struct Row {
        const char* id;
        UINT failOn;  // the message answered with failure, 0 for none
        LRESULT failure;
        bool created;
        std::vector<UINT> expected;
    };
    // Only these messages are compared, so others sent during creation cannot upset a row. The two
    // destruction messages are in the list so that the successful row also shows that neither was
    // sent.
    const std::vector<UINT> interesting = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,  WM_SIZE,
                                           WM_MOVE,     WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY};
    // The later the failure, the more is undone. FALSE from WM_NCCREATE stops before WM_NCCALCSIZE
    // and brings WM_NCDESTROY alone; -1 from WM_CREATE comes when the window is further along, so
    // WM_DESTROY is sent as well.
    const Row rows[] = {
        {"succeeds", 0, 0, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}},
        {"WM_NCCREATE answers FALSE", WM_NCCREATE, FALSE, false, {WM_NCCREATE, WM_NCDESTROY}},
        {"WM_CREATE answers -1",
         WM_CREATE,
         -1,
         false,
         {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Without this the WM_DESTROY and WM_NCDESTROY from the previous row's cleanup would head
        // this row's list.
        ClearLog();
        CREATESTRUCT seen;
        SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The structure is copied because lParam's pointer is good only while the message is
            // handled. The copy is taken before the failure check, so the row that fails WM_CREATE
            // has it too.
            if (message == WM_CREATE)
                seen = *reinterpret_cast<CREATESTRUCT*>(lParam);
            if (message == row.failOn)
                return row.failure;
            return std::nullopt;
        });
        int param = 5;
        HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW, kClass, "made", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200,
                                   nullptr, nullptr, nullptr, &param);
        EXPECT_EQ(hwnd != nullptr, row.created);
        // A failed creation gives back no handle to filter by, so the log is read with nullptr,
        // which takes in the new window's messages whatever its handle was.
        EXPECT_EQ(Names(Messages(nullptr, interesting)), Names(row.expected));
        // When WM_NCCREATE fails, WM_CREATE is never sent and seen was never filled, so its fields
        // must not be read.
        if (row.failOn != WM_NCCREATE) {
            EXPECT_EQ(seen.lpCreateParams, &param);
            EXPECT_EQ(seen.x, 10);
            EXPECT_EQ(seen.cy, 200);
            EXPECT_EQ(seen.dwExStyle, WS_EX_TOOLWINDOW);
            EXPECT_STREQ(seen.lpszName, "made");
        }
        if (hwnd != nullptr)
            DestroyWindow(hwnd);
    }
    // The handler refers to row and seen, which ended with the loop, so it has to go before more
    // windows are asked for.
    SetHandler({});
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowEx(0, kClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr)
        << "a child needs a parent";
}

TEST_F(WindowLife, HandlesAreNeverReused)
{
    std::vector<HWND> seen;
    for (int i = 0; i < 20; ++i) {
        HWND hwnd = MakeTop("again", WS_POPUP);
        // Every handle in seen was destroyed in an earlier pass, so a reused value would fail both
        // checks. Twenty passes make 0 + 1 + ... + 19 = 190 comparisons.
        for (HWND old : seen) {
            EXPECT_NE(hwnd, old);
            EXPECT_FALSE(IsWindow(old));
        }
        seen.push_back(hwnd);
        EXPECT_TRUE(DestroyWindow(hwnd));
        EXPECT_FALSE(DestroyWindow(hwnd)) << "a destroyed handle stays invalid";
    }
}

TEST_F(WindowLife, DestructionGoesOwnedFirstThenParentsDownThenChildrenUp)
{
    HWND top = MakeTop("top");
    HWND child = MakeChild(top, 1, {0, 0, 50, 50});
    HWND grandchild = MakeChild(child, 2, {0, 0, 10, 10});
    HWND sibling = MakeChild(top, 3, {60, 0, 90, 50});
    // A child cannot own a window, so the owner given here is resolved upwards from child to top.
    // That is why owned goes when top is destroyed.
    HWND owned = MakeTop("owned", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, child);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top) << "the owner is the given window's top-level window";
    ClearLog();
    // One list for all five windows, because the order between windows is what is checked, not
    // just the order within each.
    std::vector<std::pair<HWND, UINT>> order;
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY || message == WM_NCDESTROY) {
            order.emplace_back(hwnd, message);
            EXPECT_TRUE(IsWindow(hwnd)) << "the handle stays valid during its destruction";
        }
        return std::nullopt;
    });
    EXPECT_TRUE(DestroyWindow(top));
    // The owned window is finished completely before top hears anything. Then WM_DESTROY runs from
    // each parent to its children (top, child, grandchild, sibling), and only after the whole tree
    // has had it does WM_NCDESTROY run from the children to their parents, with top last.
    const std::vector<std::pair<HWND, UINT>> expected = {
        // The sibling, made later, lies below the child.
        {owned, WM_DESTROY},      {owned, WM_NCDESTROY}, {top, WM_DESTROY},          {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {sibling, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},
        {sibling, WM_NCDESTROY},  {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    for (HWND hwnd : {top, child, grandchild, sibling, owned})
        EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowLife, AWindowDestroyedByItsOwnProcedure)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> trigger;
        bool bLaterPostSeen;  // a message posted after the trigger still reaches it
    };
    // The rows differ in when the window dies relative to the WM_USER + 1 posted after the
    // trigger. "sent" and "closed" destroy it inside the trigger, so that post already meets a
    // dead handle. "posted" queues WM_USER first, so the later message is still waiting when the
    // window goes. "clicked" destroys it only on the mouse input, after the posted message was
    // delivered.
    const Row rows[] = {
        {"sent", [](HWND h) { SendMessage(h, WM_USER, 0, 0); }, false},
        {"posted", [](HWND h) { PostMessage(h, WM_USER, 0, 0); }, false},
        // Posted messages come before input.
        {"clicked",
         [this](HWND h) {
             m_driver.Click(h, {5, 5});
         },
         true},
        {"closed", [](HWND h) { SendMessage(h, WM_CLOSE, 0, 0); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("self");
        // Lets everything left over from creation run before the handler is installed, so the
        // queue holds only what the row puts there.
        m_driver.RunUntilIdle();
        // Starts as true so that a handler that never reached its branch fails the check below.
        // The "closed" row never enters that branch, which is why it is left out of that check.
        bool after = true;
        SetHandler([&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h == hwnd && (message == WM_USER || message == WM_LBUTTONDOWN)) {
                // After this call h is dead although its procedure is still running. The || chain
                // below gives false only if all three calls fail: IsWindow, SetWindowLong
                // returning 0, and PostMessage.
                EXPECT_TRUE(DestroyWindow(h));
                // The procedure goes on with a dead handle: every call fails quietly.
                after = IsWindow(h) || SetWindowLong(h, GWL_USERDATA, 1) != 0
                    || PostMessage(h, WM_USER, 0, 0);
                return 0;
            }
            return std::nullopt;
        });
        row.trigger(hwnd);
        PostMessage(hwnd, WM_USER + 1, 0, 0);
        m_driver.RunUntilIdle();
        EXPECT_FALSE(IsWindow(hwnd));
        if (std::string(row.id) != "closed") {
            EXPECT_FALSE(after);
        }
        EXPECT_EQ(Log(hwnd, WM_USER + 1).size(), row.bLaterPostSeen ? 1u : 0u)
            << "messages posted to it die with it";
        // The handler refers to hwnd and after, which end with this pass, and it must not see the
        // next row's window being made.
        SetHandler({});
    }
}

TEST_F(WindowLife, SubclassingChainsThroughCallWindowProc)
{
    HWND hwnd = MakeTop("plain");
    // SetWindowLong returns the value it replaces, here the old procedure, which SubclassProc
    // needs for forwarding.
    g_original =
        reinterpret_cast<WNDPROC>(SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    EXPECT_EQ(g_original, LoggingProc);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 77);
    EXPECT_TRUE(Log(hwnd, WM_USER).empty()) << "the subclass answered alone";
    // The text goes through SubclassProc, which swaps "given" for "subclassed" before LoggingProc
    // sees it, so the window ends up with the swapped text and the log with one WM_SETTEXT.
    SetWindowText(hwnd, "given");
    char text[32];
    GetWindowText(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "subclassed");
    EXPECT_EQ(Log(hwnd, WM_SETTEXT).size(), 1u) << "the original saw the call";
    // Puts the original procedure back; the next WM_USER then no longer gets the subclass's 77.
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
    EXPECT_NE(SendMessage(hwnd, WM_USER, 0, 0), 77);
}

TEST_F(WindowLife, TextAndLongsRoundTrip)
{
    HWND top = MakeTop("longs");
    HWND child = MakeChild(top, 1001, {0, 0, 10, 10});
    char text[8];
    EXPECT_EQ(GetWindowTextLength(top), 5);
    // The limit of 4 counts the terminator, so three characters of "longs" are copied and 3 is
    // returned.
    EXPECT_EQ(GetWindowText(top, text, 4), 3);
    EXPECT_STREQ(text, "lon") << "cut to the buffer, always terminated";

    struct Row {
        const char* id;
        HWND hwnd;
        int index;
        LONG_PTR value;
    };
    // The user data value needs more than 32 bits, so a slot that kept only the low half would
    // fail on a 64-bit build. The extra bytes at 0 and 8 are neighbouring slots, each holding one
    // pointer-sized value.
    const Row rows[] = {
        {"user data", child, GWL_USERDATA, static_cast<LONG_PTR>(0x123456789)},
        {"id", child, GWL_ID, 2002},
        {"extra bytes at 0", child, 0, -5},
        {"extra bytes at 8", child, 8, reinterpret_cast<LONG_PTR>(&rows)},
        {"style", top, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS)},
        {"extended style", top, GWL_EXSTYLE, static_cast<LONG_PTR>(WS_EX_TOOLWINDOW)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const LONG_PTR before = GetWindowLong(row.hwnd, row.index);
        // SetWindowLong answers with the previous value, hence the read just before it.
        EXPECT_EQ(SetWindowLong(row.hwnd, row.index, row.value), before);
        EXPECT_EQ(GetWindowLong(row.hwnd, row.index), row.value);
    }
    // The "id" row changed the child's identifier from 1001 to 2002, and the dialog lookups must
    // follow the new one.
    EXPECT_EQ(GetDlgItem(top, 2002), child);
    EXPECT_EQ(GetDlgCtrlID(child), 2002);
    // With 8-byte values index 9 would need bytes 9 to 16, one past the sixteen that slots 0 and 8
    // fill. The write is refused and the read gives 0.
    EXPECT_EQ(SetWindowLong(child, 9, 1), 0) << "beyond the extra bytes";
    EXPECT_EQ(GetWindowLong(child, 9), 0);
    // One pair for the style row and one for the extended style row; the other rows write to
    // child.
    EXPECT_EQ(Log(top, WM_STYLECHANGING).size(), 2u);
    EXPECT_EQ(Log(top, WM_STYLECHANGED).size(), 2u);

    const auto cursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x5150));
    EXPECT_EQ(GetClassLong(top, GCL_HCURSOR), 0u);
    SetClassLong(top, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    EXPECT_EQ(GetClassLong(child, GCL_HCURSOR), reinterpret_cast<ULONG_PTR>(cursor))
        << "one class, all windows";
    // A system colour used as a class brush is stored plus one, so that colour 0 can be told from
    // no brush at all.
    EXPECT_EQ(GetClassLong(top, GCL_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    EXPECT_EQ(GetClassLong(top, GCL_STYLE), CS_DBLCLKS);
    char name[32];
    EXPECT_EQ(GetClassName(child, name, sizeof name), static_cast<int>(strlen(kClass)));
    EXPECT_STREQ(name, kClass);
}

TEST_F(WindowLife, ClassesRegisterOnceAndStayWhileWindowsUseThem)
{
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = "wmtestwindow";
    EXPECT_EQ(RegisterClass(&wc), 0) << "names ignore case";
    HWND hwnd = MakeTop("in use", WS_POPUP);
    // A class cannot be removed while a window of it exists; once hwnd is destroyed the same call
    // succeeds.
    EXPECT_FALSE(UnregisterClass(kClass, nullptr));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass(kClass, nullptr));
    WNDCLASSEX wcx;
    wcx.lpfnWndProc = LoggingProc;
    wcx.lpszClassName = kClass;
    wcx.style = CS_HREDRAW | CS_VREDRAW;
    EXPECT_NE(RegisterClassEx(&wcx), 0);
    WNDCLASS info;
    // Found under another spelling of the name. The style shows that this is the new registration
    // and not the one removed above.
    EXPECT_TRUE(GetClassInfo(nullptr, "WMTESTWINDOW", &info));
    EXPECT_EQ(info.style, CS_HREDRAW | CS_VREDRAW);
}

TEST_F(WindowLife, TheTreeAnswersParentOwnerAndOrder)
{
    HWND top = MakeTop("top");
    HWND a = MakeChild(top, 1, {0, 0, 10, 10});
    HWND b = MakeChild(top, 2, {0, 0, 10, 10});
    HWND inner = MakeChild(a, 3, {0, 0, 5, 5});
    HWND popup = MakeTop("popup", WS_POPUP, {0, 0, 10, 10}, a);
    HWND overlapped = MakeTop("overlapped", WS_OVERLAPPED, {0, 0, 10, 10}, top);

    struct Row {
        const char* id;
        HWND got;
        HWND expected;
    };
    // The calls run while this table is built, so all the answers come from the same unchanged
    // tree. GetParent gives a popup its owner but gives an owned overlapped window nothing;
    // GW_OWNER finds the owner of both kinds.
    const Row rows[] = {
        {"child's parent", GetParent(inner), a},
        {"popup's parent is its owner", GetParent(popup), top},
        {"overlapped has no parent", GetParent(overlapped), nullptr},
        {"owner", GetWindow(overlapped, GW_OWNER), top},
        {"newest child at the bottom", GetTopWindow(top), a},
        {"next", GetNextWindow(a, GW_HWNDNEXT), b},
        {"previous", GetWindow(b, GW_HWNDPREV), a},
        {"last", GetWindow(a, GW_HWNDLAST), b},
        {"root", GetAncestor(inner, GA_ROOT), top},
        {"root owner", GetAncestor(popup, GA_ROOTOWNER), top},
        {"dialog item", GetDlgItem(top, 1), a},
        {"dialog item is a direct child", GetDlgItem(top, 3), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.got, row.expected);
    }
    EXPECT_TRUE(IsChild(top, inner));
    EXPECT_FALSE(IsChild(top, popup)) << "ownership is not parenthood";
    std::vector<HWND> all;
    // The callback must convert to a plain function pointer, so it captures nothing and gets the
    // vector through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumChildWindows(
        top,
        [](HWND h, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    // Each child is followed by its own descendants before the next sibling. The popup and the
    // overlapped window are absent, being owned by top and not its children.
    EXPECT_EQ(all, (std::vector<HWND>{a, inner, b}));
    EXPECT_EQ(FindWindow(kClass, "popup"), popup);
}
