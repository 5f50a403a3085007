// DoDragDrop between two windows: the effects a target answers for the keys
// held, private effects and the allowed mask, Esc, a refusing target, the
// capture the loop takes, its cursors, timers that fire and are killed while
// it runs, and the registrations it finds.
#include <gtest/gtest.h>

#include "platform/host/DriverFailure.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MultimediaTimer.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;
using Whats = std::vector<std::string>;

namespace {

// The usual key rule of targets: Ctrl and Shift link, Shift moves, Ctrl
// copies, no key moves.
DWORD ByKeys(DWORD keys)
{
    const bool bCtrl = (keys & MK_CONTROL) != 0;
    const bool bShift = (keys & MK_SHIFT) != 0;
    // Both keys are tested first, or the test for Ctrl alone would answer copy. Shift alone and no
    // key fall through to the move.
    if (bCtrl && bShift)
        return DROPEFFECT_LINK;
    if (bCtrl)
        return DROPEFFECT_COPY;
    return DROPEFFECT_MOVE;
}

// Adds one complete drag gesture to the shared fixture. The tests set what the target answers, say
// with DragOnPress which effects the press shall offer, play the input, and then read m_result and
// the calls logged by m_target.
class DragDrop : public DragTest {
protected:
    // Press on the source, move onto the target, hold the keys, move again
    // and release there.
    // Through the driver's drag: onto the target, the keys, a pixel more
    // (to 110, 110), released there.
    void DragAcross(const std::vector<UINT>& keys)
    {
        // Rows press at the same point one after another. A second between them keeps a press from
        // pairing with the one before as a double-click.
        m_driver.Host().AdvanceClock(1000);
        m_driver.DragAndDrop(m_hwndSource, {50, 50}, m_hwndTarget, {109, 110}, keys);
    }
};

}  // namespace

TEST_F(DragDrop, TheTargetsAnswerForTheKeysHeldIsReturnedWithinTheAllowedEffects)
{
    // The effect is captured by value, because the returned function is called long after this one
    // has ended.
    const auto fixed = [](DWORD effect) {
        return std::function<DWORD(DWORD)>([effect](DWORD) { return effect; });
    };
    const auto privateByCtrl = [](DWORD keys) -> DWORD { return (keys & MK_CONTROL) ? 0x10 : 0x20; };
    struct Row {
        const char* id;
        DWORD allowed;
        std::vector<UINT> keys;
        std::function<DWORD(DWORD)> answer;
        HRESULT hr;
        DWORD effect;
        Whats calls;
    };
    const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // The over in both lists comes from the last pixel of movement, made after the keys are down.
    // The target thus gets to answer for the keys, and not just for the bare button on entry.
    const Whats dropped{"enter", "over", "drop"};
    const Whats left{"enter", "over", "leave"};
    // The outcome is the target's answer masked with the allowed effects. If a bit is left, the
    // drag drops with it; if none is, the target is left and the drag cancelled. For example 194
    // is 0x80 + 0x40 + 0x02, so an answer of 0x40 passes and 0x10 becomes 0. Likewise 0x33 has
    // both 0x10 and 0x20.
    const Row rows[] = {
        {"no key moves", all, {}, ByKeys, DRAGDROP_S_DROP, DROPEFFECT_MOVE, dropped},
        {"Ctrl copies", all, {VK_CONTROL}, ByKeys, DRAGDROP_S_DROP, DROPEFFECT_COPY, dropped},
        {"Shift moves", all, {VK_SHIFT}, ByKeys, DRAGDROP_S_DROP, DROPEFFECT_MOVE, dropped},
        {"Ctrl and Shift link",
         all,
         {VK_CONTROL, VK_SHIFT},
         ByKeys,
         DRAGDROP_S_DROP,
         DROPEFFECT_LINK,
         dropped},
        {"a link not allowed is no drop",
         DROPEFFECT_COPY | DROPEFFECT_MOVE,
         {VK_CONTROL, VK_SHIFT},
         ByKeys,
         DRAGDROP_S_CANCEL,
         DROPEFFECT_NONE,
         left},
        {"the mask keeps the allowed bit",
         DROPEFFECT_MOVE,
         {},
         fixed(all),
         DRAGDROP_S_DROP,
         DROPEFFECT_MOVE,
         dropped},
        {"private move in 0x33", 0x33, {}, privateByCtrl, DRAGDROP_S_DROP, 0x20, dropped},
        {"private copy in 0x33 with Ctrl", 0x33, {VK_CONTROL}, privateByCtrl, DRAGDROP_S_DROP, 0x10, dropped},
        {"0x80 in 194", 194, {}, fixed(0x80), DRAGDROP_S_DROP, 0x80, dropped},
        {"0x40 in 194", 194, {}, fixed(0x40), DRAGDROP_S_DROP, 0x40, dropped},
        {"0x10 is not in 194", 194, {}, fixed(0x10), DRAGDROP_S_CANCEL, DROPEFFECT_NONE, left},
        {"a refusing target", all, {}, fixed(DROPEFFECT_NONE), DRAGDROP_S_CANCEL, DROPEFFECT_NONE, left},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_target.calls.clear();
        m_target.answer = row.answer;
        // Cleared so that bRan and the effect cannot be left over from the row before.
        m_result = DragResult();
        // Has to come before the gesture, because the press itself starts the drag.
        DragOnPress(row.allowed);
        DragAcross(row.keys);
        ASSERT_TRUE(m_result.bRan);
        EXPECT_EQ(m_result.hr, row.hr);
        EXPECT_EQ(m_result.effect, row.effect);
        EXPECT_EQ(m_target.Whats(), row.calls);
        // Every call offers the allowed effects and carries the keys held.
        DWORD held = 0;
        for (UINT vk : row.keys)
            held |= vk == VK_CONTROL ? MK_CONTROL : MK_SHIFT;
        ASSERT_FALSE(m_target.calls.empty());
        // The pointer enters before the keys go down, so the first call carries the button alone.
        EXPECT_EQ(m_target.calls.front().keys, DWORD(MK_LBUTTON));
        for (const TargetCall& call : m_target.calls) {
            // Leaving offers no effect, so there is nothing to compare.
            if (call.what != "leave") {
                EXPECT_EQ(call.effectIn, row.allowed) << call.what;
            }
        }
        const TargetCall& last = m_target.calls.back();
        if (last.what == "drop") {  // released over the target
            // Released: the button is no longer in the keys, the modifiers are.
            EXPECT_EQ(last.keys, held);
            POINT pt{110, 110};
            // Targets get screen coordinates, while the gesture was given in client coordinates of
            // the target window.
            ClientToScreen(m_hwndTarget, &pt);
            EXPECT_EQ(last.pt.x, pt.x);
            EXPECT_EQ(last.pt.y, pt.y);
        }
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(DragDrop, EscapeCancelsAndTheTargetIsLeft)
{
    DragOnPress(DROPEFFECT_COPY);
    // The last argument makes the driver press Esc before it releases the button.
    m_driver.DragAndDrop(m_hwndSource, {50, 50}, m_hwndTarget, {100, 100}, {VK_SHIFT}, true);
    // The drag is over: the release reaches the window as usual.
    EXPECT_EQ(Log(m_hwndTarget, WM_LBUTTONUP).size(), 1u);
    ASSERT_TRUE(m_result.bRan);
    EXPECT_EQ(m_result.hr, DRAGDROP_S_CANCEL);
    EXPECT_EQ(m_result.effect, DROPEFFECT_NONE);
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "over", "leave"}));
    // The second call is the over that follows the Shift key, with the button still down.
    EXPECT_EQ(m_target.calls[1].keys, DWORD(MK_LBUTTON | MK_SHIFT));
}

TEST_F(DragDrop, APressThatStartsNoDragFailsTheDriversDrag)
{
    // No DragOnPress here, so the press starts no loop. The driver reports that by throwing, so a
    // test cannot pass without its drag.
    EXPECT_THROW(m_driver.DragAndDrop(m_hwndSource, {50, 50}, m_hwndTarget, {100, 100}),
                 platform::CDriverFailure);
    // An answer left waiting would go to the next modal loop that happens to run.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDrop, ReleasingOutsideEveryTargetDropsNothing)
{
    DragOnPress(DROPEFFECT_COPY);
    RunDrag([&] {
        MoveTo(m_hwndTarget, {100, 100});
        // Back over the source window, which has no registered target. The first target is left at
        // that moment, so the release finds nobody to drop on.
        MoveTo(m_hwndSource, {100, 100});
        m_driver.ButtonUp(m_hwndSource, {100, 100});
    });
    EXPECT_EQ(m_result.hr, DRAGDROP_S_CANCEL);
    EXPECT_EQ(m_result.effect, DROPEFFECT_NONE);
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "leave"}));
}

TEST_F(DragDrop, TheLoopTakesTheButtonAndTheCapture)
{
    bool bCaptureChanged = false;
    // Takes the place of DragOnPress, because the source must hold the capture before the drag
    // starts and has to see it taken away.
    wmtest::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == m_hwndSource && message == WM_LBUTTONDOWN) {
            // The source had the mouse for a move of its own, as a view has.
            SetCapture(m_hwndSource);
            DWORD effect = 0;
            // A braced list is evaluated from left to right, so effect is read after DoDragDrop
            // has filled it. The assignment happens when the loop is over.
            m_result = {true, DoDragDrop(m_pData, &m_source, DROPEFFECT_COPY, &effect), effect};
            return 0;
        }
        if (hwnd == m_hwndSource && message == WM_CAPTURECHANGED)
            bCaptureChanged = true;
        return std::nullopt;
    });
    HWND hwndCaptureInLoop = nullptr;
    platform::ModalKind kindInLoop = platform::ModalKind::Other;
    // Set before the press, because DoDragDrop returns only when the drag has ended. What happens
    // in between, including the release that ends it, has to be done from inside the loop.
    m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND hwndLoop) {
        hwndCaptureInLoop = GetCapture();
        EXPECT_EQ(hwndLoop, hwndCaptureInLoop);
        kindInLoop = platform::GetModalLoops().back().kind;
        m_driver.ButtonUp(m_hwndTarget, {100, 100});
    });
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.MoveMouse(m_hwndSource, {70, 70});
    m_driver.MoveMouse(m_hwndTarget, {100, 100});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
    EXPECT_EQ(kindInLoop, platform::ModalKind::Drag);
    EXPECT_NE(hwndCaptureInLoop, nullptr);
    // The loop captures with a window of its own, not with the source's. The source therefore
    // loses the mouse, and the window is gone again after the drag.
    EXPECT_NE(hwndCaptureInLoop, m_hwndSource);
    EXPECT_TRUE(bCaptureChanged);
    // No window saw the moves or the release of the drag.
    EXPECT_TRUE(Log(m_hwndSource, WM_MOUSEMOVE).size() <= 1u);
    EXPECT_TRUE(Log(m_hwndSource, WM_LBUTTONUP).empty());
    EXPECT_TRUE(Log(m_hwndTarget, WM_LBUTTONUP).empty());
    EXPECT_TRUE(Log(m_hwndTarget, WM_MOUSEMOVE).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(IsWindow(hwndCaptureInLoop));
}

TEST_F(DragDrop, CapturingElsewhereCancelsTheDrag)
{
    DragOnPress(DROPEFFECT_COPY);
    // Taking the capture away from inside the loop leaves it without mouse input. It has to end as
    // a cancel and leave the target, not wait for a release it would never see.
    m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) { SetCapture(m_hwndTarget); });
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.MoveMouse(m_hwndTarget, {100, 100});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_result.hr, DRAGDROP_S_CANCEL);
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "leave"}));
    // The target window still has the capture the test gave it; the loop does not give that back.
    ReleaseCapture();
}

TEST_F(DragDrop, DefaultCursorsFollowTheEffectAndASourceMayKeepItsOwn)
{
    HCURSOR hOwn = LoadCursor(nullptr, IDC_CROSS);
    struct Row {
        const char* id;
        DWORD answer;
        bool bOwnFeedback;  // GiveFeedback answers S_OK after setting its own cursor
        HCURSOR expected;
    };
    const Row rows[] = {
        {"copy", DROPEFFECT_COPY, false, platform::DragCursorFor(DROPEFFECT_COPY)},
        {"move", DROPEFFECT_MOVE, false, platform::DragCursorFor(DROPEFFECT_MOVE)},
        {"link", DROPEFFECT_LINK, false, platform::DragCursorFor(DROPEFFECT_LINK)},
        {"refused", DROPEFFECT_NONE, false, LoadCursor(nullptr, IDC_NO)},
        {"the source's own", 0x20, true, hOwn},
    };
    // The three effect cursors are drawn, distinct, and not the "no" cursor.
    EXPECT_NE(platform::DragCursorFor(DROPEFFECT_COPY), platform::DragCursorFor(DROPEFFECT_MOVE));
    EXPECT_NE(platform::DragCursorFor(DROPEFFECT_LINK), platform::DragCursorFor(DROPEFFECT_MOVE));
    // An id of 0 says that the cursor is none of the system's.
    EXPECT_EQ(platform::SystemCursorId(platform::DragCursorFor(DROPEFFECT_COPY)), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_target.answer = [&row](DWORD) { return row.answer; };
        // The source is asked on each change. With DRAGDROP_S_USEDEFAULTCURSORS the loop shows the
        // cursor for the effect; with S_OK it has to leave alone the one the source has just set.
        m_source.feedback = [&](DWORD) {
            if (!row.bOwnFeedback)
                return DRAGDROP_S_USEDEFAULTCURSORS;
            SetCursor(hOwn);
            return S_OK;
        };
        HCURSOR overNothing = nullptr;
        HCURSOR overTarget = nullptr;
        m_driver.Host().AdvanceClock(1000);
        // Allows the low eight bits, so that the private 0x20 of the last row is not masked away.
        DragOnPress(0xFF);
        m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
            // Read while the pointer is still over the source, where there is no target. The move
            // below then brings it over one while the loop keeps running.
            overNothing = GetCursor();
            m_driver.MoveMouse(m_hwndTarget, {100, 100});
            m_driver.RunUntilIdle();
            overTarget = GetCursor();
            m_driver.PressKey(VK_ESCAPE);
        });
        m_driver.ButtonDown(m_hwndSource, {50, 50});
        m_driver.MoveMouse(m_hwndSource, {80, 80});
        m_driver.RunUntilIdle();
        // Esc ended the drag with the button still down. It is released so that the next row
        // starts with a fresh press.
        m_driver.ButtonUp(m_hwndTarget, {100, 100});
        m_driver.RunUntilIdle();
        EXPECT_EQ(overNothing, row.bOwnFeedback ? hOwn : LoadCursor(nullptr, IDC_NO));
        EXPECT_EQ(overTarget, row.expected);
        // The source hears the effect the target answered, private bits included.
        EXPECT_EQ(m_source.effects.back(), row.answer);
    }
}

namespace {

// The times at which either callback fired. Both timer tests share it, so each clears it before
// starting.
std::vector<DWORD> g_mmCalls;
// The pending hover timer, or 0 for none. It is global because the callback, a plain function,
// compares its id with it.
UINT g_hoverTimer = 0;

void CALLBACK CountMm(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    g_mmCalls.push_back(timeGetTime());
}

void CALLBACK HoverFired(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    EXPECT_EQ(id, g_hoverTimer);
    g_mmCalls.push_back(timeGetTime());
}

}  // namespace

TEST_F(DragDrop, TimersFireInsideTheLoopAndStopWhenKilled)
{
    g_mmCalls.clear();
    size_t nWindowTimers = 0;
    size_t nOversAfterRest = 0;
    size_t nCallsAfterKill = 0;
    DragOnPress(DROPEFFECT_COPY);
    m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
        // Over the 450 ms below, this one is due at 150, 300 and 450, three times. The window
        // timer of 100 ms is due at 100, 200, 300 and 400, four times.
        const UINT mm = timeSetEvent(150, 5, CountMm, 0, TIME_PERIODIC);
        SetTimer(m_hwndSource, 7, 100, nullptr);
        // Taken before the clock moves, so that the overs of the approach do not count.
        const size_t oversBefore = m_target.Count("over");
        m_driver.Advance(450);
        nWindowTimers = Log(m_hwndSource, WM_TIMER).size();
        // A resting pointer over a target repeats DragOver.
        nOversAfterRest = m_target.Count("over") - oversBefore;
        EXPECT_EQ(timeKillEvent(mm), MMSYSERR_NOERROR);
        KillTimer(m_hwndSource, 7);
        nCallsAfterKill = g_mmCalls.size();
        // Long enough for four more calls of the one timer and six of the other, had either
        // survived being killed.
        m_driver.Advance(600);
        m_driver.ButtonUp(m_hwndTarget, {100, 100});
    });
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.MoveMouse(m_hwndTarget, {100, 100});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
    EXPECT_EQ(nCallsAfterKill, 3u);
    EXPECT_EQ(g_mmCalls.size(), 3u);
    EXPECT_EQ(nWindowTimers, 4u);
    EXPECT_EQ(Log(m_hwndSource, WM_TIMER).size(), 4u);
    // At least one repeat for each full interval in the 450 ms, though the pointer did not move.
    EXPECT_GE(nOversAfterRest, 450 / platform::kDragRepeatInterval);
}

TEST_F(DragDrop, ATargetsHoverTimerKilledAtLeaveNeverFires)
{
    // As a view does: each move over it restarts a one-shot timer, leaving
    // or dropping kills it.
    g_mmCalls.clear();
    g_hoverTimer = 0;
    // A point the pointer never has here, so the first enter counts as a move and starts the
    // timer.
    POINTL lastPt{-1, -1};
    m_target.inCall = [&](const TargetCall& call) {
        // The loop repeats DragOver for a resting pointer. If those repeats restarted the timer
        // too, it would be put off again and again and never reach its 250 ms.
        const bool bMoved = call.pt.x != lastPt.x || call.pt.y != lastPt.y;
        if (call.what == "leave" || call.what == "drop" || bMoved) {
            if (g_hoverTimer != 0)
                timeKillEvent(std::exchange(g_hoverTimer, 0));
        }
        if ((call.what == "enter" || call.what == "over") && bMoved)
            g_hoverTimer = timeSetEvent(250, 0, HoverFired, 0, TIME_ONESHOT);
        lastPt = call.pt;
    };
    DragOnPress(DROPEFFECT_COPY);
    size_t nAfterRest = 0;
    size_t nAfterMove = 0;
    m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
        m_driver.Advance(300);  // rests: the timer fires once
        nAfterRest = g_mmCalls.size();
        m_driver.MoveMouse(m_hwndTarget, {150, 150});
        m_driver.RunUntilIdle();
        m_driver.Advance(200);                         // moved 200 ms ago: not yet
        m_driver.MoveMouse(m_hwndSource, {100, 100});  // leaves: killed
        m_driver.RunUntilIdle();
        // The timer restarted by the move had 50 ms to go when the pointer left. A whole second
        // without a second call shows that it was killed.
        m_driver.Advance(1000);
        nAfterMove = g_mmCalls.size();
        m_driver.ButtonUp(m_hwndSource, {100, 100});
    });
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.MoveMouse(m_hwndTarget, {100, 100});
    m_driver.RunUntilIdle();
    EXPECT_EQ(nAfterRest, 1u);
    EXPECT_EQ(nAfterMove, 1u);
    EXPECT_EQ(g_hoverTimer, 0u);
    // Nothing may stay registered, whether it fired or was killed.
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
}

TEST_F(DragDrop, WithoutAButtonHeldTheDragDropsAtOnce)
{
    // The pointer is placed first because the drop goes to the window under it. DoDragDrop is then
    // called directly, without a press.
    m_driver.MoveMouse(m_hwndTarget, {40, 40});
    m_driver.RunUntilIdle();
    DWORD effect = 0;
    EXPECT_EQ(DoDragDrop(m_pData, &m_source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    // There is no over: the loop finds the button up at once and goes from enter to drop.
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "drop"}));
    EXPECT_TRUE(platform::GetModalLoops().empty());
}

TEST_F(DragDrop, BadArgumentsAreRefused)
{
    // A value that is no result, so that a refusal has to write DROPEFFECT_NONE over it.
    DWORD effect = 0xDEAD;
    EXPECT_EQ(DoDragDrop(nullptr, &m_source, DROPEFFECT_COPY, &effect), E_INVALIDARG);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(DoDragDrop(m_pData, nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
    EXPECT_EQ(DoDragDrop(m_pData, &m_source, DROPEFFECT_COPY, nullptr), E_INVALIDARG);
}

TEST_F(DragDrop, RegistrationsAreCountedAndFoundThroughParents)
{
    CLogTarget other;
    HWND hwndDead = MakeTop("dead");
    DestroyWindow(hwndDead);
    struct Row {
        const char* id;
        std::function<HRESULT()> call;
        HRESULT expected;
    };
    const Row rows[] = {
        {"a dead window", [&] { return RegisterDragDrop(hwndDead, &other); }, DRAGDROP_E_INVALIDHWND},
        {"no target", [&] { return RegisterDragDrop(m_hwndSource, nullptr); }, E_INVALIDARG},
        {"registered twice", [&] { return RegisterDragDrop(m_hwndTarget, &other); },
         DRAGDROP_E_ALREADYREGISTERED},
        {"revoking what is not there", [&] { return RevokeDragDrop(m_hwndSource); },
         DRAGDROP_E_NOTREGISTERED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.call(), row.expected);
    }
    // Refused registrations must not keep a reference. The fixture's target still has the one from
    // its own registration, also after the second attempt on its window.
    EXPECT_EQ(other.m_nRefs, 0u);
    EXPECT_EQ(m_target.m_nRefs, 1u);

    // A child without a target of its own drops on its parent's; one with
    // its own takes it.
    HWND hwndPlain = MakeChild(m_hwndTarget, 1, {0, 0, 100, 100});
    HWND hwndOwn = MakeChild(m_hwndTarget, 2, {200, 0, 300, 100});
    ASSERT_EQ(RegisterDragDrop(hwndOwn, &other), S_OK);
    EXPECT_EQ(other.m_nRefs, 1u);
    // Receives the window that carries the registration. For the plain child that is the parent,
    // not the window the search began at.
    HWND hwndFound = nullptr;
    EXPECT_EQ(platform::FindDropTarget(hwndPlain, &hwndFound), &m_target);
    EXPECT_EQ(hwndFound, m_hwndTarget);
    EXPECT_EQ(platform::FindDropTarget(hwndOwn, &hwndFound), &other);
    EXPECT_EQ(hwndFound, hwndOwn);
    EXPECT_EQ(platform::FindDropTarget(m_hwndSource), nullptr);
    // Destroying a window without revoking lets its target go.
    DestroyWindow(hwndOwn);
    // The plain child still finds its parent's target, so destroying its sibling removed that one
    // registration alone.
    EXPECT_EQ(platform::FindDropTarget(hwndPlain), &m_target);
    EXPECT_EQ(other.m_nRefs, 0u);
    // A disabled window takes no drop.
    EnableWindow(m_hwndTarget, FALSE);
    EXPECT_EQ(platform::DropWindowAt(Middle(m_hwndTarget)), nullptr);
    EnableWindow(m_hwndTarget, TRUE);
    EXPECT_NE(platform::DropWindowAt(Middle(m_hwndTarget)), nullptr);
    // Revoking gives up the one reference that registering took. The line after the check
    // registers again, so that the fixture gets back the state it set up.
    EXPECT_EQ(RevokeDragDrop(m_hwndTarget), S_OK);
    EXPECT_EQ(m_target.m_nRefs, 0u);
    EXPECT_EQ(RegisterDragDrop(m_hwndTarget, &m_target), S_OK);
}

TEST_F(DragDrop, PrivateEffectsTravelToOtherProcessesAsCopyOrMove)
{
    struct Row {
        const char* id;
        DWORD in;
        DWORD out;
    };
    // Standard bits pass unchanged, 0x10 and 0x40 turn into a copy, 0x20 and 0x80 into a move, and
    // other private bits vanish. Traced for 194: 0x02 stays a move, 0x40 adds a copy and 0x80 a
    // move that is already there, which gives copy and move.
    const Row rows[] = {
        {"none", 0, 0},
        {"standard kept", DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY | DROPEFFECT_LINK},
        {"0x10 copies", 0x10, DROPEFFECT_COPY},
        {"0x40 copies", 0x40, DROPEFFECT_COPY},
        {"0x20 moves", 0x20, DROPEFFECT_MOVE},
        {"0x80 moves", 0x80, DROPEFFECT_MOVE},
        {"the mask 0x33", 0x33, DROPEFFECT_COPY | DROPEFFECT_MOVE},
        {"the mask 194", 194, DROPEFFECT_MOVE | DROPEFFECT_COPY},
        {"other private bits dropped", 0x100 | 0x8, 0},
        {"scroll kept", DROPEFFECT_SCROLL | 0x20, DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(platform::CrossProcessDropEffect(row.in), row.out);
    }
}
