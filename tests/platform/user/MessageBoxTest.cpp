// Message boxes as modal dialogs answered through the test driver: the
// buttons of each type and the default one, the answer of every button, the
// Esc and close-box rules, the owner disabled while a box runs, the caption,
// the text's layout, the icons and text drawn, F1 with a help id, beeps, and
// AfxMessageBox's prompts.
#include "platform/user/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/host/DriverFailure.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Returns at most 255 characters, because the last of the 256 bytes holds the terminating zero.
// Longer text is cut without notice, so a test comparing with a long text has to cut its own side
// to the same length. The buffer starts empty, so a window without text gives an empty string.
CString TextOf(HWND hwnd)
{
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// What a running box shows.
struct BoxView {
    CString caption;
    std::vector<int> buttons;  // left to right
    std::vector<CString> labels;
    int focus = 0;               // the id of the focused control
    int defId = 0;               // DM_GETDEFID
    bool bDefaultStyle = false;  // the default button is drawn as one
    bool bCloseBox = false;
    bool bOwnerEnabled = true;
    RECT rcText = {};  // the text's static, in the box's client area
    MessageBoxInfo info;
};

// Reads everything from live windows, so it has to run inside the box's loop, before a button is
// pressed. The result holds plain values that the test can compare once the box is gone, apart
// from the owner handle in info, whose window outlives the box.
BoxView ViewOf(const CTestDriver& driver, HWND hwndBox)
{
    BoxView view;
    view.caption = TextOf(hwndBox);
    auto buttons = driver.FindAll({.className = CString("Button"), .hwndParent = hwndBox});
    // The tables list buttons from left to right, so the order in which the driver finds them must
    // not matter. Screen coordinates serve here because only the left edges are compared with each
    // other.
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    for (HWND button : buttons) {
        view.buttons.push_back(GetDlgCtrlID(button));
        view.labels.push_back(TextOf(button));
    }
    view.focus = GetDlgCtrlID(GetFocus());
    const LRESULT defId = SendMessage(hwndBox, DM_GETDEFID, 0, 0);
    // DM_GETDEFID answers with DC_HASDEFID in the high word and the id in the low word. Without
    // that flag the low word means nothing, so 0 is stored for "no default".
    view.defId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0;
    // The low four bits of a button's style hold its kind, so the mask removes the window style
    // bits before the comparison. When no control has the id, bDefaultStyle stays false.
    if (HWND hwndDefault = GetDlgItem(hwndBox, view.defId))
        view.bDefaultStyle = (GetWindowLong(hwndDefault, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
    view.bCloseBox = (GetWindowLong(hwndBox, GWL_STYLE) & WS_SYSMENU) != 0;
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns one. A failure is reported in the calling test and the rest of the view is
    // still filled.
    EXPECT_TRUE(GetMessageBoxInfo(hwndBox, view.info));
    // A box without an owner counts as having an enabled one, so a test has to look at
    // info.hwndOwner before it draws anything from this flag.
    view.bOwnerEnabled = view.info.hwndOwner == nullptr || IsWindowEnabled(view.info.hwndOwner);
    // Each static found overwrites the rectangle, so the last one is kept. With none it stays all
    // zero.
    for (HWND child : driver.FindAll({.className = CString("Static"), .hwndParent = hwndBox})) {
        GetWindowRect(child, &view.rcText);
        // Takes the rectangle as two points and maps both from the screen to the box. With the
        // client area's origin at (100, 50), a left edge at 111 on the screen becomes 11.
        MapWindowPoints(nullptr, hwndBox, reinterpret_cast<POINT*>(&view.rcText), 2);
    }
    return view;
}

// What the timer of the close test looks at.
struct PendingCheck {
    CTestDriver* pDriver = nullptr;
    int answer = 0;  // the button pressed when the box is still there
    bool bChecked = false;
    bool bStillThere = false;
};
// A timer procedure is a plain function and cannot capture anything, so the test hands it its data
// through this global. It is filled anew before every box, so no flag from an earlier box is left
// in it.
PendingCheck s_pendingCheck;

// Runs once per box: a timer repeats until it is killed, so that comes first. When the box is
// still visible, pressing the button is what lets MessageBox return; without it the test would
// wait in the box's loop.
void CheckStillThere(HWND hwndBox, UINT, UINT_PTR nID, DWORD)
{
    KillTimer(hwndBox, nID);
    s_pendingCheck.bChecked = true;
    s_pendingCheck.bStillThere = IsWindowVisible(hwndBox) != FALSE;
    if (s_pendingCheck.bStillThere)
        s_pendingCheck.pDriver->PressMessageBoxButton(hwndBox, s_pendingCheck.answer);
}

class MessageBoxes : public WindowTest {
protected:
    // Registers an answer that records the next box's view, then runs
    // answer(box) inside its loop.
    void Look(BoxView& view, std::function<void(HWND)> answer)
    {
        // Only registers the callback; it runs later, in the loop of the next box. The view is
        // held by reference and must live until that MessageBox call returns, while the answer is
        // moved into the callback because the parameter ends with this call.
        m_driver.AnswerModal(ModalKind::MessageBox, [this, &view, answer = std::move(answer)](HWND hwndBox) {
            // The view is taken before the answer runs, since the answer may end the box and its
            // controls with it.
            view = ViewOf(m_driver, hwndBox);
            answer(hwndBox);
        });
    }
    // Presses a button of the running box.
    std::function<void(HWND)> Press(int id)
    {
        // The id is captured by value because the returned function is called after Press has
        // returned.
        return [this, id](HWND hwndBox) { m_driver.PressMessageBoxButton(hwndBox, id); };
    }
};

}  // namespace

// Each box is answered with Enter alone, so the value returned shows that the default button
// really acts, while the view shows that the dialog's default id, the focus and the drawn style
// all name that same button.
TEST_F(MessageBoxes, EachTypeHasItsButtonsAndDefault)
{
    struct Row {
        const char* id;
        UINT type;
        std::vector<int> buttons;
        std::vector<CString> labels;
        int defId;
    };
    // The labels keep their ampersands, as the window text holds the mnemonic marks; OK and Cancel
    // have none. The MB_DEFBUTTON bits choose by position: MB_DEFBUTTON2 on Yes, No, Cancel gives
    // the second entry, IDNO.
    const Row rows[] = {
        {"ok", MB_OK, {IDOK}, {"OK"}, IDOK},
        {"ok-cancel", MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDOK},
        {"ok-cancel, second", MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL},
        {"abort-retry-ignore, third",
         MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
         {IDABORT, IDRETRY, IDIGNORE},
         {"&Abort", "&Retry", "&Ignore"},
         IDIGNORE},
        {"yes-no-cancel, second",
         MB_YESNOCANCEL | MB_DEFBUTTON2,
         {IDYES, IDNO, IDCANCEL},
         {"&Yes", "&No", "Cancel"},
         IDNO},
        {"yes-no", MB_YESNO, {IDYES, IDNO}, {"&Yes", "&No"}, IDYES},
        {"retry-cancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, IDRETRY},
        // A default beyond the buttons falls back to the first.
        {"yes-no, third", MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, {"&Yes", "&No"}, IDYES},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        BoxView view;
        Look(view, [this](HWND) { m_driver.PressKey(VK_RETURN); });
        EXPECT_EQ(MessageBox(nullptr, "Go on?", "Question", row.type), row.defId) << "Enter: the default";
        EXPECT_EQ(view.buttons, row.buttons);
        EXPECT_EQ(view.labels, row.labels);
        EXPECT_EQ(view.defId, row.defId);
        EXPECT_EQ(view.focus, row.defId);
        EXPECT_TRUE(view.bDefaultStyle);
        // The type is kept whole, including the default button bits, even when they name a button
        // the box does not have.
        EXPECT_EQ(view.info.type, row.type);
        EXPECT_EQ(view.info.text, "Go on?");
    }
}

TEST_F(MessageBoxes, EveryButtonAnswersItsId)
{
    struct Row {
        const char* id;
        UINT type;
        std::vector<int> buttons;
    };
    const Row rows[] = {
        {"ok", MB_OK, {IDOK}},
        {"ok-cancel", MB_OKCANCEL, {IDOK, IDCANCEL}},
        {"abort-retry-ignore", MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {"yes-no-cancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {"yes-no", MB_YESNO, {IDYES, IDNO}},
        {"retry-cancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    for (const Row& row : rows) {
        for (int answer : row.buttons) {
            SCOPED_TRACE(testing::Message() << row.id << ", button " << answer);
            // Clicked by the mouse, and chosen by Tab and Space from the
            // default button.
            m_driver.AnswerMessageBox(answer);
            EXPECT_EQ(MessageBox(nullptr, "Choose", "Answers", row.type), answer);
            // The button's position is the number of Tab presses needed, because no row sets a
            // default and the focus starts on the first button. For Yes, No, Cancel, the answer
            // IDCANCEL is at position 2, so two Tabs lead to it.
            const auto tabs = std::find(row.buttons.begin(), row.buttons.end(), answer) - row.buttons.begin();
            // Capturing by reference works here because the callback is used up by the MessageBox
            // call just below, while tabs is still in scope.
            m_driver.AnswerModal(ModalKind::MessageBox, [&](HWND) {
                for (auto i = 0; i < tabs; ++i)
                    m_driver.PressKey(VK_TAB);
                m_driver.PressKey(VK_SPACE);
            });
            EXPECT_EQ(MessageBox(nullptr, "Choose", "Answers", row.type), answer);
        }
    }
    // Each registered answer must have been taken by one box. A number left over would mean that
    // some MessageBox call returned without using its answer.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

TEST_F(MessageBoxes, EscapeAndTheCloseBoxAnswerOnlyWhenTheBoxCanBeClosed)
{
    // A box that cannot be closed ignores the attempt; the row's button
    // then answers it.
    struct Row {
        const char* id;
        UINT type;
        bool bCloseBox;
        int answer;  // to Esc and to the close box
    };
    // A box with a Cancel button answers IDCANCEL, and a box with OK alone answers IDOK. Yes-No
    // and Abort-Retry-Ignore have no button that stands for closing, so they show no close box and
    // the attempt must change nothing.
    const Row rows[] = {
        {"ok", MB_OK, true, IDOK},
        {"ok-cancel", MB_OKCANCEL, true, IDCANCEL},
        {"yes-no-cancel", MB_YESNOCANCEL, true, IDCANCEL},
        {"retry-cancel", MB_RETRYCANCEL, true, IDCANCEL},
        {"yes-no", MB_YESNO, false, IDNO},
        {"abort-retry-ignore", MB_ABORTRETRYIGNORE, false, IDIGNORE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        struct Way {
            const char* id;
            // A plain function pointer, to which only lambdas without captures convert, so the
            // driver is passed in as an argument.
            void (*close)(CTestDriver& driver, HWND hwndBox);
        };
        const Way ways[] = {
            {"escape", [](CTestDriver& driver, HWND) { driver.PressKey(VK_ESCAPE); }},
            {"close command",
             [](CTestDriver&, HWND hwndBox) { SendMessage(hwndBox, WM_SYSCOMMAND, SC_CLOSE, 0); }},
            {"alt+f4", [](CTestDriver& driver, HWND) { driver.PressKeyWith(VK_F4, {VK_MENU}); }},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.id);
            BoxView view;
            // After the box's own loop has taken the attempt, a timer looks
            // whether the box is still there, and then presses the button.
            s_pendingCheck = {&m_driver, row.answer, false, false};
            Look(view, [&](HWND hwndBox) {
                way.close(m_driver, hwndBox);
                // Queued keys are retrieved before a due timer, so the loop handles Esc or Alt+F4
                // before the check runs. If the attempt closes the box, its timer is gone too and
                // the check never happens.
                SetTimer(hwndBox, 1, 50, &CheckStillThere);
            });
            EXPECT_EQ(MessageBox(nullptr, "Close me", "Closing", row.type), row.answer);
            EXPECT_EQ(view.bCloseBox, row.bCloseBox);
            // The returned value alone cannot tell the cases apart: a Yes-No box gives IDNO
            // whether Esc closed it or the timer pressed No. The flags can: both are true for
            // Yes-No, and both are false for a box that Esc closed.
            EXPECT_EQ(s_pendingCheck.bChecked, !row.bCloseBox) << "the timer went with the closed box";
            EXPECT_EQ(s_pendingCheck.bStillThere, !row.bCloseBox);
        }
    }
}

TEST_F(MessageBoxes, TheOwnerIsDisabledWhileTheBoxRuns)
{
    HWND hwndMain = MakeTop("Main");
    HWND hwndChild = MakeChild(hwndMain, 5, {10, 10, 50, 50});
    HWND hwndDisabled = MakeTop("Disabled", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED);
    struct Row {
        const char* id;
        HWND hwndGiven;
        HWND hwndOwner;
        bool bEnabledAfter;
    };
    const Row rows[] = {
        {"top-level", hwndMain, hwndMain, true},
        {"a child gives its top-level window", hwndChild, hwndMain, true},
        {"a disabled owner stays disabled", hwndDisabled, hwndDisabled, false},
        {"none: the active window", nullptr, hwndMain, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Every row starts from the same active window. The row that passes no window depends on
        // it, as the box then takes hwndMain for its owner.
        SetActiveWindow(hwndMain);
        BoxView view;
        HWND hwndBox = nullptr;
        Look(view, [&](HWND hwnd) {
            // The handle is kept so that the test can check after the call that the box's window
            // was destroyed and not just hidden.
            hwndBox = hwnd;
            EXPECT_EQ(GetActiveWindow(), hwnd);
            m_driver.PressMessageBoxButton(hwnd, IDOK);
        });
        EXPECT_EQ(MessageBox(row.hwndGiven, "Owned", "Owner", MB_OK), IDOK);
        EXPECT_EQ(view.info.hwndOwner, row.hwndOwner);
        if (row.hwndOwner != nullptr) {
            EXPECT_FALSE(view.bOwnerEnabled);
        }
        if (row.hwndOwner != nullptr) {
            EXPECT_EQ(IsWindowEnabled(row.hwndOwner) != FALSE, row.bEnabledAfter);
        }
        EXPECT_FALSE(IsWindow(hwndBox));
        // Activation goes back to an enabled owner. For the owner that was disabled from the
        // start, the test makes no claim about which window becomes active.
        if (row.hwndOwner == hwndMain) {
            EXPECT_EQ(GetActiveWindow(), hwndMain);
        }
    }
    // A task-modal box without an owner disables every top-level window.
    bool bMainEnabled = true;
    m_driver.AnswerModal(ModalKind::MessageBox, [&](HWND hwnd) {
        bMainEnabled = IsWindowEnabled(hwndMain) != FALSE;
        m_driver.PressMessageBoxButton(hwnd, IDOK);
    });
    EXPECT_EQ(MessageBox(nullptr, "Everyone waits", "Task", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_FALSE(bMainEnabled);
    // The box enables again only the windows it disabled itself: hwndMain comes back, while
    // hwndDisabled, disabled before the box ran, stays as it was.
    EXPECT_TRUE(IsWindowEnabled(hwndMain));
    EXPECT_FALSE(IsWindowEnabled(hwndDisabled));
}

// A box given no window is modal to the active window (a sheet run with no
// main window, say): that window is its owner and is disabled while the box
// runs, so a click on it behind the box does nothing and cannot open a
// second box; afterwards it is enabled and active again. With no active
// window the box has no owner.
TEST_F(MessageBoxes, ABoxGivenNoWindowIsModalToTheActiveWindow)
{
    HWND hwndSheet = MakeTop("Sheet");
    HWND hwndButton = MakeChild(hwndSheet, 7, {10, 10, 90, 40});
    int nClicks = 0;
    int nAnswer = 0;
    // The first click opens the box from within the handler. The count goes up only for
    // button-down messages on the button, and a second one would raise it to 2 without opening
    // another box, so the failure shows in nClicks and not as a nested loop.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == hwndButton && message == WM_LBUTTONDOWN && ++nClicks == 1)
            nAnswer = MessageBox(nullptr, "Saved.", "Sheet", MB_OK);
        return std::nullopt;
    });
    BoxView view;
    bool bSheetEnabled = true;
    Look(view, [&](HWND hwndBox) {
        bSheetEnabled = IsWindowEnabled(hwndSheet) != FALSE;
        m_driver.Click(hwndButton, {20, 10});
        // Handles the click while the box still runs and the sheet is disabled. Left in the queue,
        // it could be handled after the box has closed and reach the enabled sheet.
        m_driver.RunUntilIdle();
        m_driver.PressMessageBoxButton(hwndBox, IDOK);
    });
    SetActiveWindow(hwndSheet);
    m_driver.Click(hwndButton, {20, 10});
    // The whole box runs inside this call: the click's handler calls MessageBox, whose own loop
    // runs the callback above. When it returns, the box has been answered and nAnswer is set.
    m_driver.RunUntilIdle();
    SetHandler(nullptr);
    EXPECT_EQ(nAnswer, IDOK);
    EXPECT_EQ(nClicks, 1) << "a click behind the box reached the sheet";
    EXPECT_EQ(view.info.hwndOwner, hwndSheet);
    EXPECT_FALSE(bSheetEnabled);
    EXPECT_TRUE(IsWindowEnabled(hwndSheet));
    EXPECT_EQ(GetActiveWindow(), hwndSheet);

    DestroyWindow(hwndSheet);
    // An ASSERT, because the rest has no meaning if another window has become active: the box
    // would then have an owner.
    ASSERT_EQ(GetActiveWindow(), nullptr);
    Look(view, Press(IDOK));
    EXPECT_EQ(MessageBox(nullptr, "Alone", "Nobody", MB_OK), IDOK);
    EXPECT_EQ(view.info.hwndOwner, nullptr);
}

TEST_F(MessageBoxes, CaptionAndTextLayout)
{
    const CString longText =
        "This text is far too long to stand on one line of a message box, so the box wraps it into lines "
        "at its spaces and grows downwards to show all of them at once.";
    struct Row {
        const char* id;
        const char* caption;
        CString text;
        UINT type;
        CString expectedCaption;
        bool bWraps;
    };
    const Row rows[] = {
        {"given caption", "Kestrav", "Short.", MB_OK, "Kestrav", false},
        {"no caption", nullptr, "Short.", MB_OK | MB_ICONHAND, "Error", false},
        {"long text wraps", "Kestrav", longText, MB_OK | MB_ICONINFORMATION, "Kestrav", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        BoxView view;
        // Filled in the callback, like the line height, since the box no longer exists when the
        // checks after MessageBox run.
        RECT rcClient = {};
        int nLineHeight = 0;
        Look(view, [&](HWND hwndBox) {
            GetClientRect(hwndBox, &rcClient);
            HWND hwndText = GetDlgItem(hwndBox, 0xFFFF);
            // The expected text is cut to the 255 characters that TextOf can return. The texts of
            // these rows are all shorter, so nothing is lost here.
            EXPECT_EQ(TextOf(hwndText), row.text.Left(255));
            HDC hdc = GetDC(hwndBox);
            // A fresh device context has the system font selected, so the box's own font is put in
            // before measuring; otherwise the line height would not match the laid-out text. The
            // old font goes back before the context is released.
            HGDIOBJ old =
                SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(hwndBox, WM_GETFONT, 0, 0)));
            TEXTMETRIC tm;
            GetTextMetrics(hdc, &tm);
            nLineHeight = tm.tmHeight;
            SelectObject(hdc, old);
            ReleaseDC(hwndBox, hdc);
            m_driver.PressMessageBoxButton(hwndBox, IDOK);
        });
        EXPECT_EQ(MessageBox(nullptr, row.text, row.caption, row.type), IDOK);
        EXPECT_EQ(view.caption, row.expectedCaption);
        EXPECT_EQ(view.info.caption, row.expectedCaption);
        const int nTextHeight = view.rcText.bottom - view.rcText.top;
        // Wrapping is told by height: a text on one line is no taller than tmHeight, and a text of
        // two or more lines is.
        EXPECT_EQ(nTextHeight > nLineHeight, row.bWraps);
        // The text and the buttons lie inside the box; an icon stands left
        // of the text.
        EXPECT_GE(view.rcText.left, (row.type & MB_ICONMASK) ? 32 : 1);
        EXPECT_LE(view.rcText.right, rcClient.right);
        // The text may take up to three eighths of the screen's width, which is 384 pixels on a
        // screen 1024 wide. Multiplying before dividing keeps the integer result from losing more
        // than the final fraction.
        EXPECT_LE(view.rcText.right - view.rcText.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 8);
    }
}

TEST_F(MessageBoxes, IconsAndTextAreDrawn)
{
    // Each icon has its colour left of its mark (the icon's box is 32
    // pixels square, 11 pixels in from the top left corner); a box without
    // one shows the face colour there.
    struct Row {
        const char* id;
        UINT type;
        POINT pt;  // in the client area
        COLORREF colour;
    };
    // Points are given in the client area, so (17, 27) lies at (6, 16) within the icon's box and
    // (19, 35) at (8, 24). The row without an icon samples the same place as most others, to show
    // that nothing is drawn there.
    const Row rows[] = {
        {"hand", MB_ICONHAND, {17, 27}, RGB(204, 0, 0)},
        {"question", MB_ICONQUESTION, {17, 27}, RGB(0, 64, 192)},
        {"exclamation", MB_ICONEXCLAMATION, {19, 35}, RGB(255, 204, 0)},
        {"asterisk", MB_ICONASTERISK, {17, 27}, RGB(0, 64, 192)},
        {"none", MB_OK, {17, 27}, GetSysColor(COLOR_3DFACE)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // No row expects this value, so a callback that never ran, or a pixel that could not be
        // read, fails the comparison.
        COLORREF seen = CLR_INVALID;
        int nTextPixels = 0;
        m_driver.AnswerModal(ModalKind::MessageBox, [&](HWND hwndBox) {
            // Painting comes after posted messages and input, so the queue is emptied first;
            // otherwise the pixels could be read before the box has drawn itself.
            m_driver.RunUntilIdle();
            HDC hdc = GetDC(hwndBox);
            seen = GetPixel(hdc, row.pt.x, row.pt.y);
            // The text was painted where the layout put it.
            RECT rcText;
            GetWindowRect(GetDlgItem(hwndBox, 0xFFFF), &rcText);
            MapWindowPoints(nullptr, hwndBox, reinterpret_cast<POINT*>(&rcText), 2);
            // Counts the pixels that have exactly the window text colour. Bottom and right lie
            // outside the rectangle, hence the strict comparisons.
            for (int y = rcText.top; y < rcText.bottom; ++y) {
                for (int x = rcText.left; x < rcText.right; ++x)
                    nTextPixels += GetPixel(hdc, x, y) == GetSysColor(COLOR_WINDOWTEXT);
            }
            ReleaseDC(hwndBox, hdc);
            m_driver.PressMessageBoxButton(hwndBox, IDOK);
        });
        EXPECT_EQ(MessageBox(nullptr, "Look", "Icons", row.type), IDOK);
        EXPECT_EQ(seen, row.colour);
        EXPECT_GT(nTextPixels, 10);
    }
}

TEST_F(MessageBoxes, F1AsksTheOwnerForTheHelpOfTheBox)
{
    HWND hwndMain = MakeTop("Main");
    std::vector<DWORD> contexts;
    // Records only the help requests that reach the owner. Returning TRUE marks them as handled,
    // and every other message goes on to its usual handling.
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == hwndMain && message == WM_HELP) {
            const auto* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
            EXPECT_EQ(pInfo->cbSize, sizeof(HELPINFO));
            EXPECT_EQ(pInfo->iContextType, HELPINFO_WINDOW);
            contexts.push_back(pInfo->dwContextId);
            return TRUE;
        }
        return std::nullopt;
    });
    struct Row {
        const char* id;
        DWORD helpId;
        std::vector<DWORD> expected;
    };
    // The empty list is stricter than it looks: a help request sent with context 0 would be
    // recorded as {0} and fail, so the second row shows that F1 sends the owner nothing at all.
    const Row rows[] = {
        {"with a help id", 4711, {4711}},
        {"without", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        contexts.clear();
        m_driver.AnswerModal(ModalKind::MessageBox, [&](HWND hwndBox) {
            // Both go through the box's loop, in order.
            m_driver.PressKey(VK_F1);
            m_driver.PressMessageBoxButton(hwndBox, IDOK);
        });
        EXPECT_EQ(MessageBoxWithHelp(hwndMain, "Help?", "Help", MB_OK, row.helpId), IDOK);
        EXPECT_EQ(contexts, row.expected);
    }
}

TEST_F(MessageBoxes, BeepsAreRecorded)
{
    EXPECT_TRUE(MessageBeep(MB_ICONHAND));
    EXPECT_TRUE(MessageBeep(MB_OK_BEEP));
    m_driver.AnswerMessageBox(IDOK);
    MessageBox(nullptr, "Careful", "Beep", MB_OK | MB_ICONEXCLAMATION);
    m_driver.AnswerMessageBox(IDOK);
    MessageBox(nullptr, "Quiet", "Beep", MB_OK);
    // The list is in call order: two direct beeps, then one from each box. A box beeps with its
    // icon's value alone, and a box without an icon beeps with MB_OK.
    EXPECT_EQ(m_driver.Host().GetBeeps(),
              (std::vector<UINT>{MB_ICONHAND, MB_OK_BEEP, MB_ICONEXCLAMATION, MB_OK}));
}

TEST_F(MessageBoxes, ABoxEndedWithoutAnAnswerGivesZero)
{
    struct Row {
        const char* id;
        void (*end)(HWND hwndBox);
    };
    // The quit row has to stay last. Its WM_QUIT remains queued after the box has ended, so a box
    // run after it would meet that quit and end before its answer could count.
    const Row rows[] = {
        {"destroyed", [](HWND hwndBox) { DestroyWindow(hwndBox); }},
        {"quit", [](HWND) { PostQuitMessage(3); }},
    };
    HWND hwndMain = MakeTop("Main");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_driver.AnswerModal(ModalKind::MessageBox, row.end);
        // Zero is not the id of any button, so a caller can tell this ending from an answer. The
        // owner must be enabled and the modal loop removed in this case too.
        EXPECT_EQ(MessageBox(hwndMain, "Gone", "Gone", MB_YESNO), 0);
        EXPECT_TRUE(IsWindowEnabled(hwndMain));
        EXPECT_TRUE(GetModalLoops().empty());
    }
    // The quit stays queued for the loop outside.
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageBoxes, AfxMessageBoxLoadsItsPromptAndHelpId)
{
    static const platform::StringResource strings[] = {{64001, 17, "Replace the file?"}};
    static const platform::ResourceModule module{"message-box-test", 3, strings, 1};
    // The prompt is found by its number when AfxMessageBox is called, so the module is registered
    // before the first call and the registrar lives until the test ends.
    platform::ResourceModuleRegistrar registrar(module);

    BoxView view;
    Look(view, Press(IDNO));
    // No help id is passed, so the prompt's own number, 64001, serves as one.
    EXPECT_EQ(AfxMessageBox(64001, MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(view.info.text, "Replace the file?");
    EXPECT_EQ(view.info.type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(view.info.helpId, 64001u);
    EXPECT_EQ(view.info.caption, "Error") << "no application: the default caption";

    Look(view, Press(IDOK));
    // A help id that is given takes the place of the prompt's number: 77 is kept, not 64001.
    EXPECT_EQ(AfxMessageBox(64001, MB_OK, 77), IDOK);
    EXPECT_EQ(view.info.helpId, 77u);
    Look(view, Press(IDOK));
    // A prompt given as text has no number to fall back on, so the help id is 0.
    EXPECT_EQ(AfxMessageBox("Plain", MB_OK), IDOK);
    EXPECT_EQ(view.info.helpId, 0u);
}
