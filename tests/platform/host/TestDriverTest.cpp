// The test driver on the headless host: finding windows, input in arrival
// order with its hit tests, modal answers (nested ones too), waits that
// nothing can end failing instead of hanging, message boxes, the virtual
// clock, the progress pump, and exceptions leaving the loops unwound.
#include "platform/host/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/host/DriverFailure.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Adds nothing to WindowTest. The derived name gives these tests their own suite, while m_driver,
// MakeTop, SetHandler and the message log come from the base.
class Driver : public WindowTest {};

// A handler for CException matches that class and the ones derived from it, so a driver failure
// passes such a handler in the code under test and reaches the test. Deriving CDriverFailure from
// CException would stop the build here.
static_assert(!std::is_base_of_v<CException, CDriverFailure>, "program handlers must not swallow it");

}  // namespace

// Both top windows have a child with id 1, so the id alone finds two windows and only the parent
// tells them apart. The results are compared as ordered lists: the child of the later top window
// comes first, while siblings come in the order they were made.
TEST_F(Driver, FindsWindowsByClassCaptionIdAndParent)
{
    HWND main = MakeTop("Main");
    HWND other = MakeTop("Other");
    HWND ok = MakeChild(main, 1, {0, 0, 10, 10});
    HWND cancel = MakeChild(main, 2, {0, 0, 10, 10});
    HWND otherOk = MakeChild(other, 1, {0, 0, 10, 10});
    struct Row {
        const char* id;
        WindowQuery query;
        std::vector<HWND> expected;
    };
    const Row rows[] = {
        {"caption", {.caption = CString("Main")}, {main}},
        {"class ignoring case", {.className = CString("wmtestWINDOW"), .hwndParent = main}, {ok, cancel}},
        {"id anywhere", {.id = 1}, {otherOk, ok}},
        {"id below a parent", {.id = 1, .hwndParent = main}, {ok}},
        {"nothing", {.caption = CString("Missing")}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m_driver.FindAll(row.query), row.expected);
    }
    EXPECT_EQ(m_driver.Get({.caption = CString("Other")}), other);
    // Get throws when nothing matches, unlike Find, which gives null, so a test can use its result
    // without a check.
    EXPECT_THROW(m_driver.Get({.id = 99}), CDriverFailure);
}

TEST_F(Driver, InputReachesTheWindowUnderThePointer)
{
    HWND top = MakeTop("input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HWND button = MakeChild(top, 1, {10, 10, 60, 40});
    HWND off = MakeChild(top, 2, {100, 10, 150, 40}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    // Handles what creating the windows left in the queue. With the log cleared after it, the
    // exact message lists below hold nothing but the clicks.
    m_driver.RunUntilIdle();
    ClearLog();
    // Click takes a point in the target's client coordinates and only queues the input; the
    // messages arrive during RunUntilIdle. The point (5, 6) therefore comes back below as
    // MAKELONG(5, 6).
    m_driver.Click(button, {5, 6});
    m_driver.Click(off, {5, 6});
    m_driver.RunUntilIdle();
    const std::vector<UINT> mouse = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(Names(Messages(button, mouse)), Names(mouse));
    EXPECT_EQ(Names(Messages(top, mouse)), Names(mouse)) << "a disabled child's input goes to its parent";
    EXPECT_TRUE(Messages(off, mouse).empty());
    const auto down = Log(button, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].lParam, MAKELONG(5, 6));
    EXPECT_EQ(down[0].wParam, MK_LBUTTON);
    // The key state describes the moment after the event: MK_LBUTTON is set while the button goes
    // down and is gone once it is released.
    EXPECT_EQ(Log(button, WM_LBUTTONUP)[0].wParam, 0u);

    // On the caption: non-client messages with the hit-test code.
    // (The press starts a move that holds the mouse until the release.)
    ClearLog();
    // The point is relative to the client area, so a y of -10 lies above it, in the caption.
    m_driver.ButtonDown(top, {50, -10});
    m_driver.ButtonUp(top, {50, -10});
    m_driver.RunUntilIdle();
    const auto nc = Log(top, WM_NCLBUTTONDOWN);
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_EQ(nc[0].wParam, static_cast<WPARAM>(HTCAPTION));

    // The capture window takes the mouse wherever it is.
    SetCapture(button);
    ClearLog();
    // The point (200, 150) of the top window lies outside the button, so only the capture can
    // bring this move to the button.
    m_driver.MoveMouse(top, {200, 150});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Messages(button, mouse), std::vector<UINT>{WM_MOUSEMOVE});
    ReleaseCapture();

    // Keys and typed text go to the active window; the loop translates the
    // key into its character.
    ClearLog();
    m_driver.PressKey('A');
    m_driver.TypeText("hi");
    m_driver.RunUntilIdle();
    // The first WM_CHAR stands before WM_KEYUP because translating the key-down yields the
    // character before the key-up is fetched. The last two are "hi": typed text arrives as
    // characters without key messages.
    EXPECT_EQ(Names(Messages(top, {WM_KEYDOWN, WM_KEYUP, WM_CHAR})),
              Names({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CHAR, WM_CHAR}));
}

// Control passes through two nested loops. The dialog's loop runs its answer, which clicks OK; the
// button-up handler opens the menu loop, whose answer ends it; the handler then ends the dialog's
// loop. The trail records each step, so a wrong nesting shows up as a wrong order.
TEST_F(Driver, ModalAnswersRunInsideTheirLoops)
{
    HWND owner = MakeTop("owner");
    HWND dialog = MakeTop("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 100}, owner);
    HWND ok = MakeChild(dialog, IDOK, {10, 10, 60, 30});
    m_driver.RunUntilIdle();
    std::vector<std::string> trail;
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == ok && message == WM_LBUTTONUP) {
            trail.push_back("OK clicked");
            // A menu opened from the dialog: a loop nested in the dialog's.
            const bool ended = RunModalLoop(ModalKind::Menu, ok, [] { return false; });
            // RunModalLoop gives true when EndModalLoop ended it and false when it met a quit
            // message. The condition passed in is always false, so it cannot end the loop by
            // itself.
            trail.push_back(ended ? "menu ended" : "menu met quit");
            // Reached only after the menu loop has returned, so the dialog's loop is the innermost
            // one again when it is told to end.
            EndModalLoop(dialog);
            return 0;
        }
        return std::nullopt;
    });
    // Answers are registered before the call that opens the loop; each is
    // used once, by the first loop of its kind (and window) that waits.
    m_driver.AnswerModal(ModalKind::Menu, [&](HWND hwnd) {
        // Registered first but used second: the dialog's loop waits first, and this answer is for
        // a menu.
        trail.push_back("menu answered");
        EXPECT_EQ(hwnd, ok);
        EndModalLoop(hwnd);
    });
    m_driver.AnswerModal(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            trail.push_back("dialog answered");
            // This queues the click and returns. The dialog's loop then dispatches it, which is
            // why "OK clicked" follows "dialog answered".
            m_driver.Click(GetDlgItem(hwnd, IDOK), {5, 5});
        },
        [&](HWND hwnd) { return hwnd == dialog; });
    // Registering runs nothing, so both answers are still waiting before the loop starts.
    EXPECT_EQ(m_driver.PendingAnswers(), 2u);
    // The test disables the owner by hand for the time the dialog runs, and enables it again after
    // the loop.
    EnableWindow(owner, FALSE);
    EXPECT_TRUE(RunModalLoop(ModalKind::Dialog, dialog, [] { return false; }));
    EnableWindow(owner, TRUE);
    const std::vector<std::string> expected = {"dialog answered", "OK clicked", "menu answered",
                                               "menu ended"};
    EXPECT_EQ(trail, expected);
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_TRUE(GetModalLoops().empty());
}

// A key pressed inside an answer and dispatched by RunUntilIdle meets the
// running loop's pre-translation first, as it would in the loop itself; the
// nested loop's, not the outer one's. Outside any loop it goes straight to
// the window.
TEST_F(Driver, RunningUntilIdleInsideAnAnswerKeepsTheLoopsPreTranslation)
{
    HWND owner = MakeTop("owner");
    HWND dialog = MakeTop("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 100}, owner);
    m_driver.RunUntilIdle();
    std::vector<std::string> trail;
    SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Records only keys that reach the dialog's procedure. A key taken by a loop's
        // pre-translation leaves no "dispatched" entry.
        if (hwnd == dialog && message == WM_KEYDOWN)
            trail.push_back("dispatched " + std::to_string(wParam));
        return std::nullopt;
    });
    // Builds a pre-translation function that takes one key. Returning true consumes the message
    // before dispatch; false lets it go on to the window. The inner function copies loop and vk
    // because it outlives the call that made it, and refers to trail, which lives as long as the
    // test.
    auto takes = [&](const char* loop, UINT vk) {
        return [&trail, loop, vk](MSG& msg) {
            if (msg.message != WM_KEYDOWN || msg.wParam != vk)
                return false;
            trail.push_back(std::string(loop) + " took " + std::to_string(vk));
            return true;
        };
    };
    // Inside the menu loop F1 is dispatched, although the outer dialog loop would take it, and Tab
    // is taken by the menu. This gives "dispatched 112" and then "menu took 9".
    m_driver.AnswerModal(ModalKind::Menu, [&](HWND hwnd) {
        m_driver.PressKey(VK_F1);
        m_driver.PressKey(VK_TAB);
        m_driver.RunUntilIdle();
        EndModalLoop(hwnd);
    });
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hwnd) {
        m_driver.PressKey(VK_F1);
        m_driver.RunUntilIdle();
        RunModalLoop(
            ModalKind::Menu, hwnd, [] { return false; }, takes("menu", VK_TAB));
        EndModalLoop(hwnd);
    });
    // Keys go to the focus window, and the handler above records them for the dialog only.
    SetFocus(dialog);
    RunModalLoop(
        ModalKind::Dialog, dialog, [] { return false; }, takes("dialog", VK_F1));
    // No loop is running now, so the same F1 that the dialog's loop took at first is dispatched:
    // the last "dispatched 112".
    m_driver.PressKey(VK_F1);
    m_driver.RunUntilIdle();
    const std::vector<std::string> expected = {"dialog took 112", "dispatched 112", "menu took 9",
                                               "dispatched 112"};
    EXPECT_EQ(trail, expected);
}

// No answer is registered and the loop's condition stays false, so the loop can only end by
// throwing. The message must give the reason and also the open loop, the capture and the active
// window, which is what someone needs to find the cause of a stuck test.
TEST_F(Driver, AWaitNothingCanEndFailsNamingTheState)
{
    struct Row {
        const char* id;
        bool bTimer;  // a timer that would come due beyond the budget
        const char* expected;
    };
    const Row rows[] = {
        {"no timer", false, "nothing will send"},
        {"timer beyond the budget", true, "virtual-time budget"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND dialog = MakeTop("Stuck dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 100});
        HWND child = MakeChild(dialog, 1, {0, 0, 10, 10});
        // A dialog's loop ends the capture it starts under: take it inside.
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == dialog && message == WM_USER)
                SetCapture(child);
            return std::nullopt;
        });
        // Posted before the loop starts but handled inside it, so the capture is held when the
        // wait fails and can appear in the message.
        PostMessage(dialog, WM_USER, 0, 0);
        if (row.bTimer)
            SetTimer(dialog, 1, 60000, nullptr);
        // The budget is 1000 ms of virtual time and the timer needs 60000, so the clock may not
        // jump that far. The wait fails at once instead of lasting a minute.
        m_driver.Host().SetTimeBudget(1000);
        std::string what;
        // Keeps the driver's report of the expected failure out of the test output. The capture
        // ends after the catch, so it is closed whether the loop threw or returned.
        testing::internal::CaptureStderr();
        try {
            RunModalLoop(ModalKind::Dialog, dialog, [] { return false; });
            ADD_FAILURE() << "the loop returned";
        } catch (const CDriverFailure& failure) {
            what = failure.what();
        }
        testing::internal::GetCapturedStderr();
        EXPECT_NE(what.find(row.expected), std::string::npos) << what;
        EXPECT_NE(what.find("dialog of WmTestWindow \"Stuck dialog\""), std::string::npos) << what;
        EXPECT_NE(what.find("capture: WmTestWindow \"child 1\" #1"), std::string::npos) << what;
        EXPECT_NE(what.find("active window: WmTestWindow \"Stuck dialog\""), std::string::npos) << what;
        EXPECT_TRUE(GetModalLoops().empty()) << "the loop unwound";
        ReleaseCapture();
        // The next row makes a window with the same caption, so this one must be gone first.
        DestroyWindow(dialog);
    }
}

// Each row registers an answer that does not fit the first loop, by its kind or by its filter. The
// first loop must fail without using it up, and a second loop that fits must then take it.
TEST_F(Driver, AnAnswerForAnotherKindOrWindowLeavesTheLoopUnanswered)
{
    HWND dialog = MakeTop("dialog", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND other = MakeTop("other", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    struct Row {
        const char* id;
        ModalKind kind;
        // An empty function sets no condition on the window, so the kind alone decides.
        std::function<bool(HWND)> filter;
    };
    const Row rows[] = {
        {"another kind", ModalKind::Menu, {}},
        {"another window", ModalKind::Dialog, [&](HWND hwnd) { return hwnd == other; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        bool answered = false;
        m_driver.AnswerModal(
            row.kind, [&](HWND hwnd) { answered = EndModalLoop(hwnd); }, row.filter);
        testing::internal::CaptureStderr();
        EXPECT_THROW(RunModalLoop(ModalKind::Dialog, dialog, [] { return false; }), CDriverFailure);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(answered);
        EXPECT_EQ(m_driver.PendingAnswers(), 1u) << "the answer waits for its own loop";
        // Its own loop takes it.
        EXPECT_TRUE(RunModalLoop(row.kind, row.filter ? other : dialog, [] { return false; }));
        EXPECT_TRUE(answered);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

// No real time passes: the loop has nothing to do but wait for the timer, so the clock moves
// straight to each due time. Four ticks of 500 ms make exactly 2000 ms, and the same 2000 is taken
// from the time budget.
TEST_F(Driver, WaitsJumpTheClockToTheNextTimerWithinTheBudget)
{
    HWND hwnd = MakeTop("countdown");
    int ticks = 0;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            ++ticks;
        return std::nullopt;
    });
    SetTimer(hwnd, 1, 500, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(RunModalLoop(ModalKind::Other, hwnd, [&] { return ticks == 4; }));
    EXPECT_EQ(GetTickCount() - start, 2000u);
    EXPECT_EQ(m_driver.Host().GetTimeBudget(), CHeadlessHost::kDefaultTimeBudget - 2000);
}

// The answers are used up as the boxes open, so the order of the calls matters throughout: each
// block leaves no single-use answer behind before the next one registers its own.
TEST_F(Driver, MessageBoxesNeedARegisteredAnswer)
{
    m_driver.AnswerMessageBox([](const CString& text, const CString&, UINT type) {
        EXPECT_EQ(text, "Save changes?");
        // The type also carries bits for the icon and other options; the mask leaves only the set
        // of buttons.
        EXPECT_EQ(type & MB_TYPEMASK, MB_YESNOCANCEL);
        return IDYES;
    });
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Kestrav", MB_YESNOCANCEL), IDYES);
    testing::internal::CaptureStderr();
    // The one answer was used by the box above, so this box has none. The report on stderr must
    // quote its text, so that the reader can tell which box it was.
    EXPECT_THROW(MessageBox(nullptr, "Unexpected", "Kestrav", MB_OK), CDriverFailure);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unexpected"), std::string::npos);
    // The failed box went with its loop.
    EXPECT_TRUE(GetModalLoops().empty());
    EXPECT_EQ(m_driver.Find({.className = CString("#32770")}), nullptr);

    // Answers are used in the order registered, whichever way they answer;
    // one that names a button the box lacks fails the test.
    m_driver.AnswerModal(ModalKind::MessageBox, [&](HWND) { m_driver.PressKey(VK_ESCAPE); });
    // A plain button id answers with that button. Together with the Escape answer registered
    // before it, the three answers serve the next three boxes in turn.
    m_driver.AnswerMessageBox(IDRETRY);
    m_driver.AnswerMessageBox(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Escaped", "", MB_RETRYCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Retried", "", MB_RETRYCANCEL), IDRETRY);
    testing::internal::CaptureStderr();
    // IDYES is not a button of an MB_OK box, so this throws. The answer is used up all the same,
    // which leaves none pending below.
    EXPECT_THROW(MessageBox(nullptr, "No yes here", "", MB_OK), CDriverFailure);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);

    // A standing answer takes every box nothing else answers.
    int nAsked = 0;
    // Stays registered after use, but single-use answers go first. "First" therefore gets IDCANCEL
    // from the answer below, and only "Second" and "Third" come here, so nAsked ends at 2.
    m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
        ++nAsked;
        return IDOK;
    });
    m_driver.AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "First", "", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Second", "", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Third", "", MB_OK), IDOK);
    EXPECT_EQ(nAsked, 2);
}

TEST_F(Driver, TheProgressPumpLetsOnlyItsWindowsInputThrough)
{
    // The progress window and the main window do not overlap, so each click below can hit only the
    // window it is meant for.
    HWND progress = MakeTop("Progress", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND cancel = MakeChild(progress, IDCANCEL, {10, 10, 60, 30});
    HWND main = MakeTop("Main", WS_POPUP | WS_VISIBLE, {300, 0, 600, 300});
    m_driver.RunUntilIdle();
    SetActiveWindow(progress);
    ClearLog();
    PostMessage(main, WM_USER + 1, 0, 0);
    PostMessage(cancel, WM_USER + 2, 0, 0);
    m_driver.Click(main, {10, 10});
    m_driver.Click(cancel, {5, 5});
    PostMessage(main, WM_USER + 3, 0, 0);
    InvalidateRect(main, nullptr, TRUE);
    SetTimer(main, 1, 100, nullptr);
    // Makes the 100 ms timer due, so a WM_TIMER is ready when the pump runs.
    m_driver.Host().AdvanceClock(100);
    PostQuitMessage(9);

    EXPECT_FALSE(PumpProgressMessages(progress)) << "the quit is reported";
    const std::vector<UINT> interesting = {WM_USER + 1,  WM_USER + 2, WM_USER + 3, WM_LBUTTONDOWN,
                                           WM_LBUTTONUP, WM_PAINT,    WM_TIMER};
    EXPECT_EQ(Names(Messages(cancel, interesting)), Names({WM_USER + 2, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The main window's posted messages and clicks are held back, while its painting and timers go
    // on during the work.
    EXPECT_EQ(Names(Messages(main, interesting)), Names({WM_PAINT, WM_TIMER}));

    // The rest waits in its order, the quit behind the posted messages.
    ClearLog();
    std::vector<UINT> rest;
    MSG msg;
    // PeekMessage hands out WM_QUIT like any other message. GetMessage would return 0 for it and
    // end this loop before the mouse input behind it was read.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        rest.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(Names(rest),
              Names({WM_USER + 1, WM_USER + 3, WM_QUIT, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Names(Messages(main, interesting)),
              Names({WM_USER + 1, WM_USER + 3, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// Covers two throws: one from a message dispatched by a modal loop, and one from WM_CREATE while
// the window is still being made.
TEST_F(Driver, AnExceptionFromAProcedureLeavesTheLoopsUnwound)
{
    HWND hwnd = MakeTop("throws");
    HWND child = MakeChild(hwnd, 1, {0, 0, 10, 10});
    m_driver.RunUntilIdle();
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            SetCapture(child);
            throw CCancelException();
        }
        return std::nullopt;
    });
    PostMessage(hwnd, WM_USER, 0, 0);
    bool caught = false;
    try {
        RunModalLoop(ModalKind::Dialog, hwnd, [] { return false; });
    } catch (const CCancelException&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(GetModalLoops().empty());
    EXPECT_EQ(GetCapture(), nullptr) << "the capture taken inside the loop is gone";
    EXPECT_TRUE(IsWindow(hwnd));
    // A throw during creation leaves no window behind.
    SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            throw CCancelException();
        return std::nullopt;
    });
    // An empty query sets no condition and so counts every window. An equal count afterwards shows
    // that the half-made window was removed.
    size_t before = m_driver.FindAll({}).size();
    EXPECT_THROW(MakeTop("half"), CCancelException);
    EXPECT_EQ(m_driver.FindAll({}).size(), before);
}
