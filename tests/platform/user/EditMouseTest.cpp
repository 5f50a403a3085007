// The edit control under the mouse: a click places the caret and takes the
// focus, a drag selects (scrolling while the pointer is outside, with the
// capture held until the release), Shift+click extends, and a double click
// selects a word.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/EditFixture.h"

namespace wmtest {
namespace {

// Drives edit controls with simulated clicks, drags and double clicks and compares the resulting
// caret and selection with a marked-up string. At turns a character index into a client point, so
// the tests name characters and not pixels. The driver posts the mouse input, RunUntilIdle lets
// the control handle it, and Advance moves the clock for the scrolling that goes on while the
// button is held. A press therefore needs its release before the capture can be checked as free.
class EditMouse : public EditTest {
protected:
    // The client point at the left of character nPos (its middle height).
    POINT At(int nPos) const
    {
        // The message gives the top left corner of the character, with x in the low word and y in
        // the high one. Adding 8 goes to the middle of a 16-pixel line.
        const LRESULT pos = SendMessage(m_hwndEdit, EM_POSFROMCHAR, static_cast<WPARAM>(nPos), 0);
        return {static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos)) + 8};
    }
};

TEST_F(EditMouse, ClicksPlaceTheCaretAndDragsSelect)
{
    struct Case {
        const char* id;
        std::function<void()> act;
        const char* shown;
    };
    // In these strings the bar is the caret and the brackets are the selection. "one |[two] three"
    // is thus a selection made from right to left, with the caret at its start.
    const std::vector<Case> cases = {
        {"click", [this] { m_driver.Click(m_hwndEdit, At(3)); }, "one| two three"},
        {"click past the end",
         [this] {
             m_driver.Click(m_hwndEdit, {350, 8});
         },
         "one two three|"},
        {"drag right", [this] { m_driver.Drag(m_hwndEdit, At(4), At(7)); }, "one [two]| three"},
        {"drag left", [this] { m_driver.Drag(m_hwndEdit, At(7), At(4)); }, "one |[two] three"},
        {"shift click extends",
         [this] {
             // The plain click sets the anchor at 4. The second click, with Shift down, moves just
             // the caret, so the selection runs from 4 to the end.
             m_driver.Click(m_hwndEdit, At(4));
             m_driver.KeyDown(VK_SHIFT);
             m_driver.Click(m_hwndEdit, {350, 8});
             m_driver.KeyUp(VK_SHIFT);
         },
         "one [two three]|"},
        {"double click selects a word", [this] { m_driver.DoubleClick(m_hwndEdit, At(5)); },
         "one [two]| three"},
        {"double click on the blanks", [this] { m_driver.DoubleClick(m_hwndEdit, At(3)); },
         "one[ ]|two three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_AUTOHSCROLL, {10, 10, 410, 34}, "one two three");
        // The focus starts on the parent, so finding it on the control afterwards shows that the
        // mouse action took it.
        SetFocus(m_hwndParent);
        c.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.Focus(), m_hwndEdit);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(m_driver.Capture(), nullptr) << "the release ends the drag";
        DestroyWindow(m_hwndEdit);
    }
}

TEST_F(EditMouse, DraggingOutsideScrollsWhileTheButtonIsHeld)
{
    // Three lines of 16 pixels show at a time out of ten, which leaves seven lines to scroll
    // through.
    MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, {10, 10, 410, 10 + 3 * 16},
             "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9");
    ClearLog();
    m_driver.MoveMouse(m_hwndEdit, At(0));
    m_driver.ButtonDown(m_hwndEdit, At(0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), m_hwndEdit);
    m_driver.MoveMouse(m_hwndEdit, {20, 100});  // below the control
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 1) << "one line at the move";
    // Three ticks of 100 ms add three lines to the one scrolled at the move: 1 + 3 = 4.
    m_driver.Advance(3 * 100);
    const LRESULT nTop = SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_EQ(nTop, 4) << "and one more at each tick";
    m_driver.ButtonUp(m_hwndEdit, {20, 100});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), nullptr);
    // Time for ten more ticks. The top line stays put only if the release also ended the repeated
    // scrolling.
    m_driver.Advance(1000);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), nTop) << "the release stops it";
    DWORD nStart = 0;
    DWORD nEnd = 0;
    SendMessage(m_hwndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    EXPECT_EQ(nStart, 0u);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_LINEFROMCHAR, nEnd, 0), 6)
        << "the selection reaches the last line shown";
}

TEST_F(EditMouse, OneLineScrollsSidewaysWhileDraggingPastItsEnd)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 110, 34}, "the quick brown fox jumps over the lazy dog");
    m_driver.ButtonDown(m_hwndEdit, At(0));
    m_driver.MoveMouse(m_hwndEdit, {150, 8});
    m_driver.RunUntilIdle();
    // The pointer rests at x 150, outside the 100-pixel control, and no further move is sent. The
    // selection reaches the end of the text through the repeated scrolling alone.
    m_driver.Advance(2000);
    m_driver.ButtonUp(m_hwndEdit, {150, 8});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "[the quick brown fox jumps over the lazy dog]|");
    // For a single-line control this message returns the index of the first visible character, so
    // a value above 0 means the text moved sideways.
    EXPECT_GT(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

}  // namespace
}  // namespace wmtest
