// The rich-edit control under the mouse: a click places the caret and takes
// the focus, a drag selects with the capture held until the release and
// scrolls while the pointer is outside, Shift+click extends, and a double
// click selects a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/RichEditInputFixture.h"

namespace wmtest {
namespace {

using RichEditMouse = RichEditInputTest;

// Drives a control made by MakeRich with simulated mouse input and focus changes, then compares
// its selection, caret, capture and update region with what is expected. At turns a character
// position into a point in the control, so clicks are aimed at text rather than at fixed pixels.
// After mouse input RunUntilIdle or Advance lets the control react before anything is checked. In
// the strings compared with Shown the brackets enclose the selection and the bar stands at the end
// that moves: a drag from 7 to 4 gives "one |[two] three".
TEST_F(RichEditMouse, ClicksPlaceTheCaretAndDragsSelect)
{
    struct Case {
        const char* id;
        std::function<void()> act;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"click", [this] { m_driver.Click(m_hwndRich, At(3)); }, "one| two three"},
        {"click past the line's end",
         [this] {
             // The point is level with the line but far to its right, so the caret goes to the
             // line's end, 13.
             m_driver.Click(m_hwndRich, {390, At(0).y});
         },
         "one two three|"},
        {"click below the text",
         [this] {
             // Below the only line it is x that decides: 2 is at the left edge, so the caret lands
             // at 0.
             m_driver.Click(m_hwndRich, {2, 150});
         },
         "|one two three"},
        {"drag right", [this] { m_driver.Drag(m_hwndRich, At(4), At(7)); }, "one [two]| three"},
        {"drag left", [this] { m_driver.Drag(m_hwndRich, At(7), At(4)); }, "one |[two] three"},
        {"shift click extends",
         [this] {
             m_driver.Click(m_hwndRich, At(4));
             m_driver.KeyDown(VK_SHIFT);
             // With Shift down the first click's position 4 stays the anchor and 13 becomes the
             // moving end.
             m_driver.Click(m_hwndRich, At(13));
             m_driver.KeyUp(VK_SHIFT);
         },
         "one [two three]|"},
        {"double click selects the word and its blank", [this] { m_driver.DoubleClick(m_hwndRich, At(5)); },
         "one [two ]|three"},
        {"double click on the last word", [this] { m_driver.DoubleClick(m_hwndRich, At(9)); },
         "one two [three]|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich("one two three", 0, 0);
        // Takes the focus away first, so that the focus check below passes only if the mouse
        // action brought it back.
        SetFocus(m_hwndParent);
        m_driver.RunUntilIdle();
        c.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.Focus(), m_hwndRich);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(m_driver.Capture(), nullptr) << "the release ends the drag";
        // The next case makes its own control and overwrites the handle, so this one has to go
        // now.
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditMouse, TheButtonHoldsTheCaptureAndTheSelectionFollows)
{
    MakeRich("one two three", 0, 0);
    m_driver.MoveMouse(m_hwndRich, At(4));
    m_driver.ButtonDown(m_hwndRich, At(4));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), m_hwndRich);
    // The anchor is 4, so moving to 8 selects 4-8, the blank included.
    m_driver.MoveMouse(m_hwndRich, At(8));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "one [two ]|three");
    // Crossing the anchor turns the selection round: 4 is now its end and the caret sits at 1.
    m_driver.MoveMouse(m_hwndRich, At(1));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "o|[ne ]two three") << "back over the anchor";
    m_driver.ButtonUp(m_hwndRich, At(1));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), nullptr);
    m_driver.MoveMouse(m_hwndRich, At(10));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "o|[ne ]two three") << "no selecting after the release";
}

TEST_F(RichEditMouse, DraggingBelowScrollsWhileTheButtonIsHeld)
{
    MakeRich("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 0, 0, ES_MULTILINE,
             {10, 10, 210, 60});
    // A CR LF pair counts as one position, so each line takes three and position 3 starts the
    // second line.
    const int nLine = At(3).y - At(0).y;
    ASSERT_GT(nLine, 0);
    m_driver.MoveMouse(m_hwndRich, At(0));
    m_driver.ButtonDown(m_hwndRich, At(0));
    m_driver.RunUntilIdle();
    // At(0).y gets smaller as the text scrolls up, so yFirst minus its present value is the
    // distance scrolled.
    const int yFirst = At(0).y;
    m_driver.MoveMouse(m_hwndRich, {20, 80});  // below the control
    m_driver.RunUntilIdle();
    const int nMoved = yFirst - At(0).y;
    EXPECT_GT(nMoved, 0) << "scrolled at the move";
    const CHARRANGE atMove = Selection();
    EXPECT_EQ(atMove.cpMin, 0);
    EXPECT_GT(atMove.cpMax, 0);
    // No mouse message comes in here; only time passes, so further scrolling must come from the
    // control itself.
    m_driver.Advance(3 * 100);
    EXPECT_GT(yFirst - At(0).y, nMoved) << "and more at the timer's ticks";
    EXPECT_GT(Selection().cpMax, atMove.cpMax) << "the selection follows to the edge";
    m_driver.Advance(10 * 100);
    // Ten lines of two letters and nine breaks make 20 + 9 = 29 positions.
    EXPECT_EQ(Selection().cpMax, 29) << "down to the end";
    m_driver.ButtonUp(m_hwndRich, {20, 80});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), nullptr);
    const POINT ptBefore = At(0);
    m_driver.Advance(5 * 100);
    EXPECT_EQ(At(0).y, ptBefore.y) << "no scrolling after the release";

    // And back up above it.
    m_driver.ButtonDown(m_hwndRich, At(29));
    // This drag starts at 29, the far end, and a negative y puts the pointer above the control.
    m_driver.MoveMouse(m_hwndRich, {0, -20});
    m_driver.RunUntilIdle();
    m_driver.Advance(20 * 100);
    m_driver.ButtonUp(m_hwndRich, {0, -20});
    m_driver.RunUntilIdle();
    EXPECT_EQ(At(0).y, yFirst) << "scrolled back to the top";
    // The anchor is now 29 and the moving end 0. The range is the same as after the first drag,
    // because CHARRANGE gives the lower end first.
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_EQ(Selection().cpMax, 29);
}

TEST_F(RichEditMouse, LosingTheFocusEndsTheDrag)
{
    MakeRich("one two three", 0, 0);
    m_driver.ButtonDown(m_hwndRich, At(4));
    m_driver.RunUntilIdle();
    ASSERT_EQ(m_driver.Capture(), m_hwndRich);
    // The button is still down, so the capture can only end through the loss of the focus.
    SetFocus(m_hwndParent);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_EQ(m_driver.Caret().hwnd, nullptr) << "the caret goes with the focus";
    const std::vector<std::string> notes = Notifications();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "KILLFOCUS"), notes.end());
}

// Without ES_NOHIDESEL the selection shows only with the focus: its lines
// are painted again when the focus comes or goes.
TEST_F(RichEditMouse, TheFocusRepaintsTheSelection)
{
    // Positions 4-7 are "two", the whole second line; 8 starts the third.
    MakeRich("one\r\ntwo\r\nthree", 4, 7, ES_MULTILINE);
    const auto updated = [this] {
        RECT rc{};
        GetUpdateRect(m_hwndRich, &rc, FALSE);
        return rc;
    };
    // Empties the update region, so that what is read next comes from the focus change alone.
    ValidateRect(m_hwndRich, nullptr);
    SetFocus(m_hwndParent);
    // Read before RunUntilIdle, since painting would validate the region and leave nothing to
    // measure.
    const RECT rcLost = updated();
    EXPECT_LE(rcLost.top, At(4).y);
    EXPECT_GT(rcLost.bottom, At(4).y);
    EXPECT_LE(rcLost.bottom, At(8).y) << "only the selection's lines";
    m_driver.RunUntilIdle();
    ValidateRect(m_hwndRich, nullptr);
    SetFocus(m_hwndRich);
    const RECT rcGained = updated();
    EXPECT_EQ(rcGained.top, rcLost.top);
    EXPECT_EQ(rcGained.bottom, rcLost.bottom);
    EXPECT_EQ(m_driver.Caret().hwnd, m_hwndRich);
    EXPECT_EQ(Notifications(), (std::vector<std::string>{"KILLFOCUS", "SETFOCUS"}));
}

}  // namespace
}  // namespace wmtest
