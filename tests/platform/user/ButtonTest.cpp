// The "Button" class driven as a person would: clicks, Space, a press moved
// off the button before the release, double clicks and focus changes, read
// back as the check state and the notifications the parent heard; automatic
// radio buttons in groups; the three-state cycle; what BM_ messages and
// WM_GETDLGCODE answer; owner-draw records; the look of the default frame
// and of a checked box.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using wmtest::Logged;
using wmtest::TheLog;

constexpr int kButtonId = 100;
// In the parent's client coordinates: 100 wide and 24 high.
constexpr RECT kButtonRect{20, 20, 120, 44};
// In the button's own client coordinates, halfway down a button of the default height.
constexpr POINT kInside{50, 12};

// Supplies the parent that hears the buttons' notifications, a maker of buttons, and a reader that
// picks those notifications out of the message log.
class Buttons : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hwndParent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    }

    // Takes the place as a rectangle and turns it into the position and size CreateWindowEx wants.
    // A test with more than one button must give each its own id, since Notifications tells them
    // apart by it.
    HWND MakeButton(DWORD style, const char* text = "&Button", RECT rc = kButtonRect, int id = kButtonId)
    {
        // For a child window the menu argument carries the control id, which is why an int is cast
        // to HMENU.
        HWND hwnd = CreateWindowEx(0, "Button", text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(hwnd, nullptr);
        // Below the buttons made before, as a dialog lays out its controls.
        SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return hwnd;
    }

    // The notification codes the parent heard from control id, in order.
    std::vector<int> Notifications(int id = kButtonId) const
    {
        std::vector<int> codes;
        for (const Logged& entry : TheLog()) {
            // The log holds messages of other windows too, so the receiver is compared as well as
            // the id. WM_COMMAND carries the id in its low word and the notification code in the
            // high word.
            if (entry.hwnd == m_hwndParent && entry.message == WM_COMMAND && LOWORD(entry.wParam) == id)
                codes.push_back(HIWORD(entry.wParam));
        }
        return codes;
    }

    HWND m_hwndParent = nullptr;
};

LRESULT Check(HWND hwnd)
{
    return SendMessage(hwnd, BM_GETCHECK, 0, 0);
}

// The ways a case can work a button: three go in as mouse or keyboard input, while BmClick is a
// message sent straight to the window.
enum class Action { Click, Space, PressMoveOutRelease, BmClick };

// Crosses button kinds with ways to press them. Plain check boxes and radio buttons report the
// click and leave their check alone; the auto kinds change it themselves. A press let go off the
// button, or any action on a disabled one, does neither.
TEST_F(Buttons, EachKindAnswersEachActionWithItsCheckAndNotifications)
{
    struct Case {
        const char* id;
        DWORD style;
        Action action;
        LRESULT check;
        // The whole list in order, so an extra notification fails the case just as a missing one
        // does.
        std::vector<int> codes;
    };
    const std::vector<int> clicked{BN_CLICKED};
    const Case cases[] = {
        {"push click", BS_PUSHBUTTON, Action::Click, BST_UNCHECKED, clicked},
        {"default push space", BS_DEFPUSHBUTTON, Action::Space, BST_UNCHECKED, clicked},
        {"push moved off", BS_PUSHBUTTON, Action::PressMoveOutRelease, BST_UNCHECKED, {}},
        {"check box click: no change of its own", BS_CHECKBOX, Action::Click, BST_UNCHECKED, clicked},
        {"auto check box click", BS_AUTOCHECKBOX, Action::Click, BST_CHECKED, clicked},
        {"auto check box space", BS_AUTOCHECKBOX, Action::Space, BST_CHECKED, clicked},
        {"auto check box moved off", BS_AUTOCHECKBOX, Action::PressMoveOutRelease, BST_UNCHECKED, {}},
        {"auto check box BM_CLICK", BS_AUTOCHECKBOX, Action::BmClick, BST_CHECKED, clicked},
        {"3-state click: no change", BS_3STATE, Action::Click, BST_UNCHECKED, clicked},
        {"auto 3-state click", BS_AUTO3STATE, Action::Click, BST_CHECKED, clicked},
        {"radio click: no change", BS_RADIOBUTTON, Action::Click, BST_UNCHECKED, clicked},
        {"auto radio click", BS_AUTORADIOBUTTON, Action::Click, BST_CHECKED, clicked},
        {"auto radio space", BS_AUTORADIOBUTTON, Action::Space, BST_CHECKED, clicked},
        {"auto radio moved off", BS_AUTORADIOBUTTON, Action::PressMoveOutRelease, BST_UNCHECKED, {}},
        {"push-like auto check box", BS_AUTOCHECKBOX | BS_PUSHLIKE, Action::Click, BST_CHECKED, clicked},
        {"owner-drawn click", BS_OWNERDRAW, Action::Click, BST_UNCHECKED, clicked},
        {"disabled auto check box click", BS_AUTOCHECKBOX | WS_DISABLED, Action::Click, BST_UNCHECKED, {}},
        {"disabled auto check box BM_CLICK",
         BS_AUTOCHECKBOX | WS_DISABLED,
         Action::BmClick,
         BST_UNCHECKED,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeButton(c.style);
        // Lets the new button settle before the log is cleared, so that what is read afterwards
        // belongs to the action.
        m_driver.RunUntilIdle();
        ClearLog();
        switch (c.action) {
        case Action::Click:
            m_driver.Click(hwnd, kInside);
            break;
        case Action::Space:
            // Keyboard input goes to the focused window, so the button needs the focus before
            // Space can reach it.
            SetFocus(hwnd);
            m_driver.PressKey(VK_SPACE);
            break;
        case Action::PressMoveOutRelease:
            m_driver.ButtonDown(hwnd, kInside);
            // The button is 100 wide, so x = 150 is off its right edge; the release then happens
            // there too.
            m_driver.MoveMouse(hwnd, {150, 12});
            m_driver.ButtonUp(hwnd, {150, 12});
            break;
        case Action::BmClick:
            // Goes round the input path, so the disabled case shows that the button itself turns
            // the click down.
            SendMessage(hwnd, BM_CLICK, 0, 0);
            break;
        }
        m_driver.RunUntilIdle();
        EXPECT_EQ(Check(hwnd), c.check);
        EXPECT_EQ(Notifications(), c.codes);
        EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the push ends with the action";
        // A capture left behind would send the next case's mouse input to the wrong window.
        EXPECT_EQ(m_driver.Capture(), nullptr);
        // The next button has the same place and goes to the bottom of the order, so one left
        // standing would cover it and take its clicks.
        DestroyWindow(hwnd);
    }
}

// Follows one press through its stages. The pushed state comes and goes with the pointer, but the
// notification waits for the release, and that has to happen over the button.
TEST_F(Buttons, APressPushesWhileThePointerIsOverTheButton)
{
    HWND hwnd = MakeButton(BS_PUSHBUTTON);
    // The press alone must bring the capture, the focus and the pushed look.
    m_driver.ButtonDown(hwnd, kInside);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Capture(), hwnd);
    EXPECT_EQ(m_driver.Focus(), hwnd);
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    // Five pixels left of the button. The capture taken by the press is what lets the button still
    // hear of moves out here.
    m_driver.MoveMouse(hwnd, {-5, 12});
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_FOCUS) << "off the button";
    m_driver.MoveMouse(hwnd, {5, 5});
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS) << "back over it";
    // Three stages have passed without a word to the parent, so leaving and coming back do not
    // count as clicks.
    EXPECT_TRUE(Notifications().empty());
    m_driver.ButtonUp(hwnd, {5, 5});
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0), BST_FOCUS);
    EXPECT_EQ(Notifications(), std::vector<int>{BN_CLICKED});
    EXPECT_EQ(m_driver.Capture(), nullptr);
}

// Breaks off a mouse press and then a Space press halfway. An auto check box is used because a
// stray click would show twice, in its check and in its notifications.
TEST_F(Buttons, LosingTheCaptureOrFocusEndsThePushWithoutAClick)
{
    HWND hwnd = MakeButton(BS_AUTOCHECKBOX);
    HWND hwndOther = MakeButton(BS_PUSHBUTTON, "other", {20, 60, 120, 84}, kButtonId + 1);
    m_driver.ButtonDown(hwnd, kInside);
    m_driver.RunUntilIdle();
    // Takes the capture away while the mouse button is still down. The push has to end at once,
    // which is why the state is read before the release.
    SetCapture(m_hwndParent);
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    m_driver.ButtonUp(hwnd, kInside);
    m_driver.RunUntilIdle();
    // The parent still holds the capture from above; it is given back before the keyboard half
    // begins.
    ReleaseCapture();

    SetFocus(hwnd);
    m_driver.KeyDown(VK_SPACE);
    m_driver.RunUntilIdle();
    // Shows that Space did push the button; otherwise the checks below would pass without testing
    // anything.
    EXPECT_NE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // The focus moves while Space is held, so the release arrives at the other button, which never
    // saw the key go down and must not take it for a click.
    SetFocus(hwndOther);
    m_driver.KeyUp(VK_SPACE);
    m_driver.RunUntilIdle();
    EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(Check(hwnd), BST_UNCHECKED);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_TRUE(Notifications(kButtonId + 1).empty()) << "Space went down elsewhere";
}

TEST_F(Buttons, AThreeStateBoxCyclesThroughItsStates)
{
    HWND hwnd = MakeButton(BS_AUTO3STATE);
    // Four clicks for three states: the last one shows the cycle starting again after unchecked.
    const LRESULT expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED};
    for (LRESULT check : expected) {
        m_driver.Click(hwnd, kInside);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Check(hwnd), check);
    }
}

// What is set and what is then held may differ: kinds with two states turn indeterminate into
// checked, and kinds without a check stay unchecked.
TEST_F(Buttons, SetCheckKeepsToWhatTheKindHolds)
{
    struct Case {
        const char* id;
        DWORD style;
        WPARAM set;
        LRESULT check;
    };
    const Case cases[] = {
        {"push buttons hold no check", BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
        {"group boxes neither", BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED},
        {"check box checked", BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
        {"check box indeterminate is checked", BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
        {"3-state indeterminate", BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {"radio indeterminate is checked", BS_RADIOBUTTON, BST_INDETERMINATE, BST_CHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeButton(c.style);
        SendMessage(hwnd, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(Check(hwnd), c.check);
        // The low two bits of the state are the check (1 checked, 2 indeterminate); the mask drops
        // the pushed and focus bits. Both messages must agree.
        EXPECT_EQ(SendMessage(hwnd, BM_GETSTATE, 0, 0) & 3, c.check);
        DestroyWindow(hwnd);
    }
}

// Starts with everything checked, so whatever is found unchecked afterwards was cleared by the
// click.
TEST_F(Buttons, AnAutoRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    // Two groups: a, b, c and d, e; a plain radio button and a check box
    // sit in the first.
    struct Member {
        const char* name;
        DWORD style;
    };
    // The order counts: MakeButton puts each new button below the last, so the windows stand in
    // the order of this table, and a group runs from one WS_GROUP member up to the next.
    const Member members[] = {
        {"a", BS_AUTORADIOBUTTON | WS_GROUP},
        {"b", BS_AUTORADIOBUTTON},
        {"plain", BS_RADIOBUTTON},
        {"box", BS_AUTOCHECKBOX},
        {"c", BS_AUTORADIOBUTTON},
        {"d", BS_AUTORADIOBUTTON | WS_GROUP},
        {"e", BS_AUTORADIOBUTTON},
    };
    std::vector<HWND> hwnds;
    for (size_t i = 0; i < std::size(members); ++i) {
        // Rows 30 apart for buttons 24 high, so none covers another: the third starts at 70, just
        // below the second, which ends at 64.
        const int top = 10 + int(i) * 30;
        hwnds.push_back(
            MakeButton(members[i].style, members[i].name, {10, top, 110, top + 24}, kButtonId + int(i)));
        // Setting a check by message does not clear the neighbours. That is why d and e, both auto
        // radio buttons of one group, are still checked together after the first click.
        SendMessage(hwnds.back(), BM_SETCHECK, BST_CHECKED, 0);
    }
    m_driver.Click(hwnds[1], kInside);  // b
    m_driver.RunUntilIdle();
    // In the order of members: a and c are cleared by b, while the plain radio button and the
    // check box in the same group keep their checks, and so does the second group.
    const LRESULT afterB[] = {0, 1, 1, 1, 0, 1, 1};
    for (size_t i = 0; i < hwnds.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(Check(hwnds[i]), afterB[i]);
    }
    m_driver.Click(hwnds[6], kInside);  // e
    m_driver.RunUntilIdle();
    // Only d changes: e clears it and stays checked, and the first group is left as b's click made
    // it.
    const LRESULT afterE[] = {0, 1, 1, 1, 0, 0, 1};
    for (size_t i = 0; i < hwnds.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(Check(hwnds[i]), afterE[i]);
        // Tab enters a group of radio buttons at its checked one.
        if ((members[i].style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            // Tab stops have to follow the checks: after the second click b and e have one, and a,
            // c and d do not.
            EXPECT_EQ((GetWindowLong(hwnds[i], GWL_STYLE) & WS_TABSTOP) != 0, afterE[i] != 0);
        }
    }
}

// Radio and owner-drawn buttons report a double click without being asked, while a push button
// needs BS_NOTIFY. Where it is not reported, the second press counts as another ordinary click.
TEST_F(Buttons, DoubleClicksAndFocusAreToldOnlyWhereTheKindAsks)
{
    struct Case {
        const char* id;
        DWORD style;
        std::vector<int> doubleClick;  // after the first click's BN_CLICKED
        bool bFocusNotes;
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, {BN_CLICKED}, false},
        {"push, notify", BS_PUSHBUTTON | BS_NOTIFY, {BN_DOUBLECLICKED}, true},
        {"radio", BS_RADIOBUTTON, {BN_DOUBLECLICKED}, false},
        {"owner-drawn", BS_OWNERDRAW, {BN_DOUBLECLICKED}, false},
        {"auto check box", BS_AUTOCHECKBOX, {BN_CLICKED}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeButton(c.style);
        m_driver.RunUntilIdle();
        ClearLog();
        m_driver.DoubleClick(hwnd, kInside);
        m_driver.RunUntilIdle();
        std::vector<int> expected;
        // The first press brings the focus before its release makes the click, so BN_SETFOCUS
        // comes ahead of BN_CLICKED.
        if (c.bFocusNotes)
            expected.push_back(BN_SETFOCUS);
        expected.push_back(BN_CLICKED);
        expected.insert(expected.end(), c.doubleClick.begin(), c.doubleClick.end());
        EXPECT_EQ(Notifications(), expected);
        ClearLog();
        // The notification is sent while SetFocus runs, so the log can be read straight away
        // without running the queue.
        SetFocus(m_hwndParent);
        EXPECT_EQ(Notifications(), c.bFocusNotes ? std::vector<int>{BN_KILLFOCUS} : std::vector<int>{});
        DestroyWindow(hwnd);
    }
}

// A dialog asks for these codes to learn how to treat a control. Push buttons also say whether
// they are the default one, radio buttons name themselves, and a group box answers as static text
// does.
TEST_F(Buttons, DialogCodesNameTheKind)
{
    struct Case {
        const char* id;
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"owner-drawn", BS_OWNERDRAW, DLGC_BUTTON},
        {"check box", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"3-state", BS_3STATE, DLGC_BUTTON},
        {"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"auto radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"group box", BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeButton(c.style);
        EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), c.code);
        DestroyWindow(hwnd);
    }
}

TEST_F(Buttons, SetStyleChangesTheKindAndKeepsTheRest)
{
    // The two extra styles are there to be kept: they share the low word of the style with the
    // button's kind.
    HWND hwnd = MakeButton(BS_PUSHBUTTON | BS_LEFT | BS_MULTILINE);
    // Passes the new kind alone, without BS_LEFT or BS_MULTILINE; TRUE asks for a redraw.
    SendMessage(hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The mask leaves out the window styles in the high word, such as WS_CHILD, which this test is
    // not about.
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & 0xFFFF, LONG_PTR(BS_DEFPUSHBUTTON | BS_LEFT | BS_MULTILINE));
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(Buttons, AGroupBoxLetsTheMouseThroughToWhatIsBeneath)
{
    // Made first, so the group box lies above the check box made next, and a click on the check
    // box has to get through it.
    HWND hwndGroup = MakeButton(BS_GROUPBOX, "Group", {10, 10, 300, 200});
    HWND hwndInside = MakeButton(BS_AUTOCHECKBOX, "inside", {30, 40, 150, 64}, kButtonId + 1);
    // This is (210, 160) in the parent, inside the frame but clear of the check box, which ends at
    // (150, 64).
    m_driver.Click(hwndGroup, {200, 150});
    m_driver.Click(hwndInside, kInside);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Check(hwndInside), BST_CHECKED) << "the control inside the frame takes its click";
    EXPECT_EQ(Notifications(kButtonId + 1), std::vector<int>{BN_CLICKED});
    EXPECT_FALSE(Log(m_hwndParent, WM_LBUTTONDOWN).empty()) << "the parent takes the rest";
    EXPECT_NE(m_driver.Focus(), hwndGroup);
}

// Collects the WM_DRAWITEM records the parent receives and checks that each step gives the right
// reason for drawing (itemAction) together with the state that then holds.
TEST_F(Buttons, OwnerDrawnButtonsDescribeEachChangeToTheirParent)
{
    std::vector<DRAWITEMSTRUCT> records;
    // Set before the button is made, so that its first drawing is recorded too.
    wmtest::SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        // Copies the record, because the pointer in lParam is good only while the message is being
        // handled.
        records.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
    HWND hwnd = MakeButton(BS_OWNERDRAW);
    m_driver.RunUntilIdle();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(records.back().CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(records.back().CtlID, UINT(kButtonId));
    EXPECT_EQ(records.back().hwndItem, hwnd);
    // The item rectangle is in the button's own coordinates, so its right edge is the width, 120 -
    // 20 = 100.
    EXPECT_EQ(records.back().rcItem.right, kButtonRect.right - kButtonRect.left);
    EXPECT_EQ(records.back().itemState, 0u);

    struct Step {
        const char* id;
        std::function<void()> act;
        UINT action;
        UINT state;
    };
    // The steps build on each other: the press expects ODS_FOCUS because the first step set the
    // focus, and the release leaves it in place. Changing their order changes the expected states.
    const Step steps[] = {
        {"focus", [&] { SetFocus(hwnd); }, ODA_FOCUS, ODS_FOCUS},
        {"press", [&] { m_driver.ButtonDown(hwnd, kInside); }, ODA_SELECT, ODS_FOCUS | ODS_SELECTED},
        {"release", [&] { m_driver.ButtonUp(hwnd, kInside); }, ODA_SELECT, ODS_FOCUS},
        {"focus gone", [&] { SetFocus(m_hwndParent); }, ODA_FOCUS, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        records.clear();
        step.act();
        m_driver.RunUntilIdle();
        // One change must cause one drawing. The check is fatal because the lines after it read
        // the first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].itemAction, step.action);
        EXPECT_EQ(records[0].itemState, step.state);
    }
    records.clear();
    EnableWindow(hwnd, FALSE);
    m_driver.RunUntilIdle();
    // Here at least one record is enough, and the last one tells the state the button ended in.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().itemState, UINT(ODS_DISABLED));
}

// The look: pixels of the button's window against DrawFrameControl's own.
TEST_F(Buttons, TheDefaultButtonHasADarkFrameAndACheckedBoxItsTick)
{
    // The three buttons have no text, so the pictures hold nothing but frame, face and box, and do
    // not depend on a font.
    HWND hwndPush = MakeButton(BS_PUSHBUTTON, "", {10, 10, 90, 34});
    HWND hwndDefault = MakeButton(BS_DEFPUSHBUTTON, "", {10, 50, 90, 74}, kButtonId + 1);
    HWND hwndBox = MakeButton(BS_CHECKBOX, "", {10, 90, 90, 103}, kButtonId + 2);
    SendMessage(hwndBox, BM_SETCHECK, BST_CHECKED, 0);
    m_driver.RunUntilIdle();

    pixeltest::PixelCanvas expected(80, 24);
    RECT rc{0, 0, 80, 24};
    DrawFrameControl(expected.m_hdc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    wmtest::ExpectImage(hwndPush, expected);

    // The canvas is used a second time, so the plain button's picture is wiped before the default
    // one is drawn.
    expected.Clear(pixeltest::kWhite);
    FrameRect(expected.m_hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    // One pixel in from each side, which leaves the window-frame line visible around a face of 78
    // by 22.
    RECT rcFace{1, 1, 79, 23};
    DrawFrameControl(expected.m_hdc, &rcFace, DFC_BUTTON, DFCS_BUTTONPUSH);
    wmtest::ExpectImage(hwndDefault, expected);

    pixeltest::PixelCanvas box(80, 13);
    // The box fills just the left 13 of the 80 columns, so the rest of the expected picture has to
    // be the face colour behind it.
    box.Clear(GetSysColor(COLOR_3DFACE));
    RECT rcBox{0, 0, 13, 13};
    DrawFrameControl(box.m_hdc, &rcBox, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    wmtest::ExpectImage(hwndBox, box);
}

}  // namespace
