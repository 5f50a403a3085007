// Drags that start inside other drags, and targets that go away under a
// hovering drag: every loop returns, nothing is called on a target that was
// revoked, and no reference is left behind.
#include <gtest/gtest.h>

#include "platform/ole/DroppedFiles.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;
using Whats = std::vector<std::string>;

namespace {

class DragReentry : public DragTest {};

}  // namespace

TEST_F(DragReentry, ADragStartedInsideATargetsCallReturnsAndSoDoesTheOuterOne)
{
    struct Row {
        const char* id;
        const char* startIn;  // the target call that starts the inner drag
        bool bInnerWaits;     // the button is held: the inner drag runs a loop
    };
    const Row rows[] = {
        // The inner drag runs while the button is held and takes its release;
        // the outer one then finds it released and drops.
        {"inside DragEnter", "enter", true},
        {"inside DragOver", "over", true},
        // The button is up: the inner drag drops where it starts.
        {"inside Drop", "drop", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_target.calls.clear();
        m_result = DragResult();
        CLogSource innerSource;
        HRESULT inner = E_FAIL;
        bool bStarted = false;
        m_target.inCall = [&](const TargetCall& call) {
            if (bStarted || call.what != row.startIn)
                return;
            bStarted = true;
            if (row.bInnerWaits) {
                m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
                    MoveTo(m_hwndTarget, {120, 120});
                    m_driver.ButtonUp(m_hwndTarget, {120, 120});
                });
            }
            DWORD effect = 0;
            inner = DoDragDrop(m_pData, &innerSource, DROPEFFECT_COPY, &effect);
        };
        DragOnPress(DROPEFFECT_COPY);
        RunDrag([&] {
            MoveTo(m_hwndTarget, {100, 100});
            MoveTo(m_hwndTarget, {110, 110});
            if (!row.bInnerWaits)
                m_driver.ButtonUp(m_hwndTarget, {110, 110});
        });
        if (row.bInnerWaits) {
            // Registered now, it answers the inner loop (the outer one has its answer).
            ASSERT_EQ(m_driver.PendingAnswers(), 0u);
        }
        m_target.inCall = {};
        ASSERT_TRUE(bStarted);
        EXPECT_EQ(inner, DRAGDROP_S_DROP);
        ASSERT_TRUE(m_result.bRan);
        EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
        EXPECT_TRUE(platform::GetModalLoops().empty());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(m_target.m_nRefs, 1u);  // the registry's only
        m_driver.Advance(500);            // no tick of either drag is left
        EXPECT_EQ(m_target.Whats().back(), "drop");
    }
}

TEST_F(DragReentry, ATargetThatGoesAwayIsNeverCalledAgain)
{
    struct Row {
        const char* id;
        std::function<void(DragTest&, HWND)> act;  // inside the first DragOver
    };
    const Row rows[] = {
        {"revoked", [](DragTest&, HWND h) { RevokeDragDrop(h); }},
        {"its window destroyed", [](DragTest&, HWND h) { DestroyWindow(h); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwndVictim = MakeTop("victim", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {520, 450, 920, 700});
        CLogTarget victim;
        ASSERT_EQ(RegisterDragDrop(hwndVictim, &victim), S_OK);
        m_driver.RunUntilIdle();
        bool bActed = false;
        victim.inCall = [&](const TargetCall& call) {
            if (call.what == "over" && !bActed) {
                bActed = true;
                row.act(*this, hwndVictim);
            }
        };
        m_result = DragResult();
        POINT ptLast{120, 120};
        ClientToScreen(hwndVictim, &ptLast);
        DragOnPress(DROPEFFECT_COPY);
        RunDrag([&] {
            MoveTo(hwndVictim, {100, 100});
            MoveTo(hwndVictim, {110, 110});
            // The window may be gone: the point is where it was.
            m_driver.MoveMouseOnScreen(ptLast);
            m_driver.RunUntilIdle();
            m_driver.ButtonUp(m_hwndSource, {100, 100});
        });
        EXPECT_TRUE(bActed);
        EXPECT_EQ(victim.Whats(), (Whats{"enter", "over"}));
        EXPECT_EQ(victim.m_nRefs, 0u);
        EXPECT_EQ(m_result.hr, DRAGDROP_S_CANCEL);
        // A target is revoked before it goes, as on Windows.
        RevokeDragDrop(hwndVictim);
        if (IsWindow(hwndVictim))
            DestroyWindow(hwndVictim);
    }
}

TEST_F(DragReentry, AWindowDestroyedUnderTheDragIsLeftQuietly)
{
    HWND hwndChild = MakeChild(m_hwndTarget, 5, {0, 0, 200, 200});
    CLogTarget child;
    ASSERT_EQ(RegisterDragDrop(hwndChild, &child), S_OK);
    DragOnPress(DROPEFFECT_COPY);
    m_driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
        m_driver.Advance(100);
        DestroyWindow(hwndChild);
        m_driver.Advance(200);
        m_driver.MoveMouse(m_hwndTarget, {60, 60});  // now over the parent
        m_driver.ButtonUp(m_hwndTarget, {60, 60});
    });
    m_driver.ButtonDown(m_hwndSource, {50, 50});
    m_driver.MoveMouse(m_hwndTarget, {50, 50});
    m_driver.RunUntilIdle();
    EXPECT_EQ(child.Whats(), (Whats{"enter", "over"}));
    EXPECT_EQ(child.m_nRefs, 0u);
    EXPECT_EQ(m_target.Whats(), (Whats{"enter", "over", "drop"}));
    EXPECT_EQ(m_result.hr, DRAGDROP_S_DROP);
}
