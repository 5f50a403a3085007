// The owner-drawn toolbar in a frame, driven as a person would: its layout
// and hit-testing, one command per click, presses taken back by moving off
// or losing the capture, disabled buttons that do nothing (popup buttons
// included), popup buttons held until the frame releases them, drop-down
// buttons and their alternatives, rolling up by the grip with an inserted
// control, and the flat, hot, pressed, checked and embossed buttons and the
// separators on pixels against pictures the test draws itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/PopupMessages.h"
#include "app/ToolBarEx.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Static.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"
#include "tests/app/ButtonColors.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/PixelSet.h"

namespace {

using apptest::Face;
using apptest::Highlight;
using apptest::Shadow;
using pixeltest::PixelCanvas;

// The in-place frame's standard toolbar begins like the Main toolbar:
// New, Open, Save, |, Print, Print Preview, |, Cut, Copy, Paste, |, Undo,
// Redo, |, Open Library.
const UINT kStandardButtons[] = {57600, 57601, 57603, 0,     57607, 57609, 0,    57635,
                                 57634, 57637, 0,     57643, 57644, 0,     32852};
constexpr int kStandardButtonCount = static_cast<int>(sizeof(kStandardButtons) / sizeof(kStandardButtons[0]));

// What an update handler of the frame says about a command.
struct CommandState {
    bool bEnabled = true;
    int nCheck = 0;
};

// A frame that handles every command of the bar, logs what reaches it and
// answers "Popup toolbar" as the test says.
class CToolFrame : public CFrameWnd {
public:
    std::vector<std::string> m_log;
    std::map<UINT, CommandState> m_states;
    LRESULT m_lPopupAnswer = 0;
    CRect m_rcPopup;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID < 1000)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            const CommandState state = m_states[nID];
            pCmdUI->Enable(state.bEnabled);
            pCmdUI->SetCheck(state.nCheck);
            return TRUE;
        }
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr)
            m_log.push_back("cmd " + std::to_string(nID));
        return nCode == CN_COMMAND;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PopupToolbarMessage()) {
            m_log.push_back("popup " + std::to_string(wParam));
            m_rcPopup = *reinterpret_cast<const RECT*>(lParam);
            return m_lPopupAnswer;
        }
        if (message == WM_SETMESSAGESTRING)
            m_log.push_back("prompt " + std::to_string(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    // The frame lives on the test's stack.
    void PostNcDestroy() override {}
};

class ToolBarEx : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(m_bar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_bar.LoadImages(IDB_TOOLBAR_MAIN));
        ASSERT_TRUE(m_bar.SetButtons(kStandardButtons, kStandardButtonCount));
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
        m_frame.m_log.clear();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
    }

    HWND Bar() const { return m_bar.GetSafeHwnd(); }
    CRect ItemRect(int nIndex) const
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        return rc;
    }
    CPoint Middle(int nIndex) const { return ItemRect(nIndex).CenterPoint(); }
    std::string Log() const
    {
        std::string text;
        for (const std::string& line : m_frame.m_log)
            text += (text.empty() ? "" : ", ") + line;
        return text;
    }
    void Click(CPoint point)
    {
        m_driver.Click(Bar(), point);
        m_driver.RunUntilIdle();
        // A second click must not make a double-click.
        m_driver.Advance(1000);
    }
    // The bar's pixels, read from its window.
    void Capture(PixelCanvas& canvas)
    {
        m_driver.RunUntilIdle();
        ASSERT_TRUE(::CopyWindowImage(Bar(), canvas.m_hdc, 0, 0));
    }

    platform::CTestDriver m_driver;
    CToolFrame m_frame;
    CToolBarEx m_bar;
};

// The bar's inside: 3-pixel margins less 1 at the top (the client area's
// top is the bar's), the grip's 10 pixels on the left.
constexpr int kTop = 2;
constexpr int kLeft = 10;

TEST_F(ToolBarEx, LaysOutItsButtonsRightOfTheGripAndHitsOnlyButtons)
{
    EXPECT_EQ(m_bar.GetCount(), kStandardButtonCount);
    EXPECT_EQ(m_bar.GetBarStyle() & CBRS_HIDE_INPLACE, CBRS_HIDE_INPLACE) << "the class library's toolbar id";
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.Height(), 27);
    EXPECT_EQ(m_bar.CalcFixedLayout(TRUE, TRUE), CSize(32676, 27));

    struct ItemCase {
        int nIndex;
        CRect rect;
    };
    const ItemCase items[] = {
        {0, CRect(kLeft, kTop, kLeft + 22, kTop + 22)},
        {2, CRect(kLeft + 44, kTop, kLeft + 66, kTop + 22)},
        {3, CRect(kLeft + 66, kTop, kLeft + 74, kTop + 22)},  // a separator, 8 wide
        {4, CRect(kLeft + 74, kTop, kLeft + 96, kTop + 22)},
        {14, CRect(kLeft + 252, kTop, kLeft + 274, kTop + 22)},
    };
    for (const ItemCase& item : items) {
        SCOPED_TRACE(item.nIndex);
        EXPECT_EQ(ItemRect(item.nIndex), item.rect);
    }

    struct HitCase {
        const char* id;
        CPoint point;
        int nExpected;
    };
    const HitCase hits[] = {
        {"first pixel of the first button", {kLeft, 10}, 0},
        {"its last pixel", {kLeft + 21, kTop + 21}, 0},
        {"the next button", {kLeft + 22, 10}, 1},
        {"the grip", {5, 10}, -1},
        {"a separator", {kLeft + 70, 10}, -1},
        {"above the buttons", {kLeft + 5, kTop - 1}, -1},
        {"below them", {kLeft + 5, kTop + 22}, -1},
        {"the last button", {kLeft + 273, 10}, 14},
        {"right of the last button", {kLeft + 274, 10}, -1},
    };
    for (const HitCase& hit : hits) {
        SCOPED_TRACE(hit.id);
        EXPECT_EQ(m_bar.HitTest(hit.point), hit.nExpected);
    }

    TOOLINFO ti;
    EXPECT_EQ(m_bar.OnToolHitTest(Middle(1), &ti), INT_PTR(57601));
    EXPECT_EQ(ti.hwnd, Bar());
    EXPECT_EQ(ti.uId, UINT_PTR(57601));
    EXPECT_EQ(CRect(ti.rect), ItemRect(1));
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(kLeft + 70, 10), &ti), -1);
}

TEST_F(ToolBarEx, AClickSendsItsCommandOnceAndAPressTakenOffSendsNothing)
{
    struct Case {
        const char* id;
        std::vector<CPoint> path;  // press at the first point, move along, release at the last
        const char* expected;
    };
    const CPoint on = Middle(1);
    const CPoint off = Middle(4);
    const Case cases[] = {
        {"click", {on, on}, "prompt 57601, prompt 57345, cmd 57601"},
        {"moved off", {on, off}, "prompt 57601"},
        {"moved off and back", {on, off, on}, "prompt 57601, prompt 57345, cmd 57601"},
        {"released off the bar's buttons", {on, CPoint(5, 10)}, "prompt 57601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_frame.m_log.clear();
        m_driver.MoveMouse(Bar(), c.path.front());
        m_driver.ButtonDown(Bar(), c.path.front());
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_bar.GetPressedButton(), 1);
        EXPECT_EQ(m_driver.Capture(), Bar());
        for (size_t i = 1; i < c.path.size(); ++i) {
            m_driver.MoveMouse(Bar(), c.path[i]);
            m_driver.RunUntilIdle();
            const bool bOver = m_bar.HitTest(c.path[i]) == 1;
            EXPECT_EQ((m_bar.GetButtonStyle(1) & TBEX_PRESSED) != 0, bOver) << i;
        }
        m_driver.ButtonUp(Bar(), c.path.back());
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
        // The idle prompt comes with the command only.
        std::string log = Log();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(m_bar.GetPressedButton(), -1);
        EXPECT_EQ(m_bar.GetButtonStyle(1) & TBEX_PRESSED, 0u);
        EXPECT_EQ(m_driver.Capture(), nullptr);
    }
}

TEST_F(ToolBarEx, APressWhoseCaptureIsTakenEndsWithTheIdlePromptAndNoCommand)
{
    m_driver.MoveMouse(Bar(), Middle(2));
    m_driver.ButtonDown(Bar(), Middle(2));
    m_driver.RunUntilIdle();
    ASSERT_EQ(m_bar.GetPressedButton(), 2);
    m_frame.SetCapture();
    ::ReleaseCapture();
    m_frame.m_log.clear();
    m_driver.MoveMouse(Bar(), Middle(2) + CPoint(1, 0));
    m_driver.ButtonUp(Bar(), Middle(2) + CPoint(1, 0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), "prompt 57345");
    EXPECT_EQ(m_bar.GetPressedButton(), -1);
    EXPECT_EQ(m_bar.GetButtonStyle(2) & TBEX_PRESSED, 0u);
}

TEST_F(ToolBarEx, TheHotButtonFollowsThePointerAndLeavesWithIt)
{
    struct Step {
        const char* id;
        CPoint point;  // in the bar; off it below
        int nHot;
    };
    const Step steps[] = {
        {"over a button", Middle(1), 1},     {"over the next", Middle(2), 2},
        {"over a separator", Middle(3), -1}, {"back on a button", Middle(4), 4},
        {"off the bar", CPoint(50, 60), -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        m_driver.MoveMouse(Bar(), step.point);
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_bar.GetHotButton(), step.nHot);
        for (int i = 0; i < kStandardButtonCount; ++i)
            EXPECT_EQ((m_bar.GetButtonStyle(i) & TBEX_HOT) != 0, i == step.nHot) << i;
    }
    EXPECT_EQ(Log(), "") << "hovering sends nothing";
}

TEST_F(ToolBarEx, CancelModeTakesBackAPressAndClosesTheStrip)
{
    const UINT kArrange[] = {33295, 33297, 33296, 33298, 33299};
    m_bar.AddDropDown(14, IDB_ARRANGE_STYLES, 16);
    m_bar.SetDropDownCommands(14, kArrange, 5);
    const CPoint arrow(ItemRect(14).left + 28, 10);
    for (const CPoint point : {Middle(1), arrow}) {
        SCOPED_TRACE(point.x);
        m_driver.MoveMouse(Bar(), point);
        m_driver.ButtonDown(Bar(), point);
        m_driver.RunUntilIdle();
        const int nIndex = m_bar.GetPressedButton();
        ASSERT_GE(nIndex, 0);
        m_bar.SendMessage(WM_CANCELMODE);
        EXPECT_EQ(m_bar.GetPressedButton(), -1);
        EXPECT_EQ(m_bar.GetButtonStyle(nIndex) & TBEX_PRESSED, 0u);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_FALSE(m_bar.IsDropDownOpen());
        EXPECT_FALSE(m_bar.GetDropDownWnd().IsWindowVisible());
        m_driver.ButtonUp(Bar(), point);
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
    }
    EXPECT_EQ(Log(), "prompt 57601, prompt 32852") << "no command";
}

TEST_F(ToolBarEx, ADisabledButtonIsNeitherHotNorPressedAndSendsNothingEvenAsAPopupButton)
{
    m_frame.m_states[57603].bEnabled = false;
    m_frame.m_states[57607].bEnabled = false;
    m_bar.SetPopupButton(57607);
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    ASSERT_NE(m_bar.GetButtonStyle(2) & TBEX_DISABLED, 0u);
    ASSERT_NE(m_bar.GetButtonStyle(4) & TBEX_DISABLED, 0u);

    for (int nIndex : {2, 4}) {
        SCOPED_TRACE(nIndex);
        m_frame.m_log.clear();
        m_driver.MoveMouse(Bar(), Middle(nIndex));
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_bar.GetHotButton(), -1);
        m_driver.ButtonDown(Bar(), Middle(nIndex));
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_bar.GetPressedButton(), -1);
        EXPECT_EQ(m_bar.GetButtonStyle(nIndex) & (TBEX_PRESSED | TBEX_HOT), 0u);
        EXPECT_FALSE(m_bar.IsPopupOpen());
        EXPECT_EQ(m_driver.Capture(), nullptr);
        m_driver.ButtonUp(Bar(), Middle(nIndex));
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
        EXPECT_EQ(Log(), "");
    }

    // Enabled again, the popup button asks for its popup.
    m_frame.m_states[57607].bEnabled = true;
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    m_driver.MoveMouse(Bar(), Middle(4));
    Click(Middle(4));
    EXPECT_EQ(Log(), "popup 57607");
}

TEST_F(ToolBarEx, APopupButtonStaysPressedUntilTheFrameReleasesIt)
{
    m_bar.SetPopupButton(57607);
    Click(Middle(4));
    EXPECT_EQ(Log(), "popup 57607");
    CRect rcScreen = ItemRect(4);
    m_bar.ClientToScreen(&rcScreen);
    EXPECT_EQ(m_frame.m_rcPopup, rcScreen);
    EXPECT_TRUE(m_bar.IsPopupOpen());
    EXPECT_NE(m_bar.GetButtonStyle(4) & TBEX_PRESSED, 0u);
    EXPECT_EQ(m_driver.Capture(), nullptr);

    // While the popup is open the bar takes no press.
    m_frame.m_log.clear();
    Click(Middle(1));
    EXPECT_EQ(Log(), "");
    EXPECT_NE(m_bar.GetButtonStyle(4) & TBEX_PRESSED, 0u);

    m_bar.ReleasePopupButton();
    EXPECT_FALSE(m_bar.IsPopupOpen());
    EXPECT_EQ(m_bar.GetButtonStyle(4) & (TBEX_PRESSED | TBEX_HOT), 0u);
    Click(Middle(1));
    EXPECT_EQ(Log(), "prompt 57601, prompt 57345, cmd 57601");

    // A command the frame opens nothing for does not leave the bar blocked.
    m_frame.m_log.clear();
    m_frame.m_lPopupAnswer = -1;
    Click(Middle(4));
    EXPECT_EQ(Log(), "popup 57607");
    EXPECT_FALSE(m_bar.IsPopupOpen());
    EXPECT_EQ(m_bar.GetButtonStyle(4) & TBEX_PRESSED, 0u);
}

TEST_F(ToolBarEx, ADropDownButtonIsWiderAndOnlyItsArrowOpensTheStrip)
{
    const UINT kArrange[] = {33295, 33297, 33296, 33298, 33299};
    m_bar.AddDropDown(14, IDB_ARRANGE_STYLES, 16);
    EXPECT_EQ(m_bar.SetDropDownCommands(14, kArrange, 5), 1);
    EXPECT_EQ(ItemRect(14).Width(), 22 + 15);
    // Adding it twice changes nothing.
    m_bar.AddDropDown(14, IDB_ARRANGE_STYLES, 16);
    EXPECT_EQ(ItemRect(14).Width(), 22 + 15);

    // The left part presses the button only, and a click sends its command.
    const CRect rc = ItemRect(14);
    Click(CPoint(rc.left + 10, 10));
    EXPECT_FALSE(m_bar.IsDropDownOpen());
    EXPECT_EQ(Log(), "prompt 32852, prompt 57345, cmd 32852");

    // Hot, the drop-down button is raised as a whole with a sunken divider,
    // and its arrow is black where the arrow bitmap's mask is.
    m_driver.MoveMouse(Bar(), CPoint(rc.left + 10, 10));
    PixelCanvas bar(400, 27);
    Capture(bar);
    CBitmap arrowBitmap;
    ASSERT_TRUE(arrowBitmap.LoadBitmap(IDB_TOOLBAR_DROP_ARROW));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 9; ++x)
            if (pixeltest::BitmapPixel(arrowBitmap, x, y) == RGB(0, 0, 0)) {
                EXPECT_EQ(bar.Pixel(rc.left + 22 + 3 + x, rc.top + y), RGB(0, 0, 0)) << x << "," << y;
            }
    EXPECT_EQ(bar.Pixel(rc.left, rc.top + 10), Highlight());
    EXPECT_EQ(bar.Pixel(rc.right - 1, rc.top + 10), Shadow());
    EXPECT_EQ(bar.Pixel(rc.left + 21, rc.top + 10), Shadow());
    EXPECT_EQ(bar.Pixel(rc.left + 22, rc.top + 10), Highlight());

    // The arrow part opens the strip under the button.
    m_frame.m_log.clear();
    m_driver.MoveMouse(Bar(), CPoint(rc.left + 28, 10));
    m_driver.ButtonDown(Bar(), CPoint(rc.left + 28, 10));
    m_driver.RunUntilIdle();
    EXPECT_TRUE(m_bar.IsDropDownOpen());
    CImageDropDownWnd& strip = m_bar.GetDropDownWnd();
    ASSERT_TRUE(strip.IsWindowVisible());
    CRect rcStrip;
    strip.GetWindowRect(&rcStrip);
    CRect rcScreen = rc;
    m_bar.ClientToScreen(&rcScreen);
    EXPECT_EQ(rcStrip.TopLeft(), CPoint(rcScreen.left - 1, rcScreen.bottom));

    // Moving down the strip to its third cell makes the button that
    // command; the release runs it and keeps it.
    CPoint ptCell(rcStrip.left + rcStrip.Width() / 2, rcStrip.top + 1 + 2 * 22 + 11);
    m_bar.ScreenToClient(&ptCell);
    m_driver.MoveMouse(Bar(), ptCell);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetItemID(14), 33296u);
    m_driver.ButtonUp(Bar(), ptCell);
    m_driver.RunUntilIdle();
    m_driver.Advance(1000);
    EXPECT_FALSE(m_bar.IsDropDownOpen());
    EXPECT_FALSE(strip.IsWindowVisible());
    EXPECT_EQ(Log(), "prompt 32852, prompt 33296, prompt 57345, cmd 33296");
    m_frame.m_log.clear();
    Click(CPoint(rc.left + 10, 10));
    EXPECT_EQ(Log(), "prompt 33296, prompt 57345, cmd 33296");
}

TEST_F(ToolBarEx, SelectingAnAlternativeShowsItsImage)
{
    const UINT kArrange[] = {33295, 33297, 33296, 33298, 33299};
    m_bar.AddDropDown(14, IDB_ARRANGE_STYLES, 16);
    m_bar.SetDropDownCommands(14, kArrange, 5);
    EXPECT_FALSE(m_bar.SelectDropDownCommand(57600));
    ASSERT_TRUE(m_bar.SelectDropDownCommand(33298));
    EXPECT_EQ(m_bar.GetItemID(14), 33298u);

    // Image 10 of the bar (the button's) is now the fourth arrange style.
    PixelCanvas expected(16, 15);
    PixelCanvas actual(16, 15);
    HIMAGELIST hStyles =
        ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_ARRANGE_STYLES), 16, 1, RGB(192, 192, 192));
    ASSERT_NE(hStyles, nullptr);
    ImageList_Draw(hStyles, 3, expected.m_hdc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(m_bar.GetImageList(), 10, actual.m_hdc, 0, 0, ILD_TRANSPARENT);
    ImageList_Destroy(hStyles);
    EXPECT_EQ(actual.Pixels(), expected.Pixels()) << actual.Picture();

    // The update handler's form: nothing while a button is pressed.
    m_driver.MoveMouse(Bar(), Middle(1));
    m_driver.ButtonDown(Bar(), Middle(1));
    m_driver.RunUntilIdle();
    m_bar.SetDropDownButtonCommand(33297, 14, 1);
    EXPECT_EQ(m_bar.GetItemID(14), 33298u);
    m_driver.ButtonUp(Bar(), Middle(1));
    m_driver.RunUntilIdle();
    m_bar.SetDropDownButtonCommand(33297, 14, 1);
    EXPECT_EQ(m_bar.GetItemID(14), 33297u);
}

TEST_F(ToolBarEx, AClickOnTheGripRollsTheBarUpAndHidesItsControls)
{
    CWnd* pLabel =
        m_bar.InsertControl(RUNTIME_CLASS(CStatic), "Line :", CRect(-30, -14, 0, 0), 3, 1300, SS_LEFT);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(ItemRect(3).Width(), 30);
    EXPECT_EQ(m_bar.GetItemID(3), 1300u);
    CRect rcLabel;
    pLabel->GetWindowRect(&rcLabel);
    m_bar.ScreenToClient(&rcLabel);
    EXPECT_EQ(
        rcLabel,
        CRect(ItemRect(3).left, kTop + (22 - 14) / 2, ItemRect(3).left + 30, kTop + (22 - 14) / 2 + 14));
    ASSERT_TRUE(pLabel->IsWindowVisible());

    struct Step {
        const char* id;
        int x;
        int nHeight;
        int cxGrip;
        bool bLabel;
    };
    const Step steps[] = {
        {"grip rolls up", 5, 10, 30, false},
        {"right of the old grip, inside the wider one", 20, 27, 10, true},
        {"the rolled-down bar's first button is no grip", 20, 27, 10, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        Click(CPoint(step.x, 5));
        CRect rcBar;
        m_bar.GetWindowRect(&rcBar);
        EXPECT_EQ(rcBar.Height(), step.nHeight);
        EXPECT_EQ(m_bar.GetGripWidth(), step.cxGrip);
        EXPECT_EQ(pLabel->IsWindowVisible() != FALSE, step.bLabel);
    }
    // The last click was a press on button 0 of the rolled-down bar.
    EXPECT_EQ(Log(), "prompt 57600, prompt 57345, cmd 57600");
}

TEST_F(ToolBarEx, AControlSitsInItsSeparatorCentredByAtMost18Pixels)
{
    struct Case {
        const char* id;
        CRuntimeClass* pClass;
        CRect rect;  // the callers' form: the width and the window's height, negative
        DWORD dwStyle;
        int nIndex;
        int cyCentred;  // the height centred in the 22-pixel row
    };
    const Case cases[] = {
        {"a combo box's window holds its list", RUNTIME_CLASS(CComboBox), CRect(-90, -185, 0, 0),
         CBS_DROPDOWN | WS_VSCROLL, 3, 18},
        {"a label lower than 18 pixels", RUNTIME_CLASS(CStatic), CRect(-30, -14, 0, 0), SS_LEFT, 6, 14},
        {"an edit", RUNTIME_CLASS(CEdit), CRect(-40, -16, 0, 0), ES_AUTOHSCROLL, 10, 16},
    };
    UINT nID = 1300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CWnd* pControl = m_bar.InsertControl(c.pClass, "", c.rect, c.nIndex, nID, c.dwStyle);
        ASSERT_NE(pControl, nullptr);
        EXPECT_TRUE(pControl->IsKindOf(c.pClass));
        EXPECT_EQ(pControl->GetDlgCtrlID(), int(nID));
        EXPECT_EQ(m_bar.GetButtonStyle(c.nIndex), TBEX_SEPARATOR);
        const CRect rcItem = ItemRect(c.nIndex);
        EXPECT_EQ(rcItem.Width(), c.rect.Width());
        CRect rc;
        pControl->GetWindowRect(&rc);
        m_bar.ScreenToClient(&rc);
        EXPECT_EQ(rc.left, rcItem.left);
        EXPECT_EQ(rc.top, kTop + (22 - c.cyCentred) / 2);
        EXPECT_EQ(rc.Width(), c.rect.Width());
        EXPECT_TRUE(pControl->IsWindowVisible());
        ++nID;
    }
}

TEST_F(ToolBarEx, AControlThatCannotBeMadeLeavesItsSeparator)
{
    EXPECT_EQ(m_bar.InsertControl(RUNTIME_CLASS(CObject), "", CRect(-40, -20, 0, 0), 5, 1301, 0), nullptr);
    EXPECT_EQ(m_bar.GetButtonStyle(5), TBEX_SEPARATOR);
    EXPECT_EQ(m_bar.GetItemID(5), 1301u);
    EXPECT_EQ(ItemRect(5).Width(), 40);
    EXPECT_EQ(m_bar.HitTest(ItemRect(5).CenterPoint()), -1);
}

// --- Pixels -------------------------------------------------------------------

enum class Look { Flat, Raised, Sunken, Embossed };

// A 22-pixel button at (0, 0) as it should look: the face, image nImage of
// the bar's list 3 pixels in, and its frame; embossed, the image's dark
// pixels become a highlight copy 1 pixel down and right under a shadow copy.
void DrawExpectedButton(PixelCanvas& canvas, HIMAGELIST hImages, int nImage, Look look)
{
    canvas.Clear(Face());
    ImageList_Draw(hImages, nImage, canvas.m_hdc, 3, 3, ILD_TRANSPARENT);
    if (look == Look::Embossed) {
        std::vector<bool> dark(22 * 22);
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                dark[size_t(y * 22 + x)] = c != Face() && c != Highlight();
            }
        canvas.Clear(Face());
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x)
                if (dark[size_t(y * 22 + x)])
                    ::SetPixel(canvas.m_hdc, x + 1, y + 1, Highlight());
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x)
                if (dark[size_t(y * 22 + x)])
                    ::SetPixel(canvas.m_hdc, x, y, Shadow());
    }
    if (look == Look::Raised)
        canvas.m_dc.Draw3dRect(0, 0, 22, 22, Highlight(), Shadow());
    if (look == Look::Sunken)
        canvas.m_dc.Draw3dRect(0, 0, 22, 22, Shadow(), Highlight());
}

// The cx by cy pixels of the bar's picture at (x0, y0), row by row.
std::vector<COLORREF> Region(const PixelCanvas& canvas, int x0, int y0, int cx, int cy)
{
    std::vector<COLORREF> pixels;
    for (int y = y0; y < y0 + cy; ++y)
        for (int x = x0; x < x0 + cx; ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// Empty when the pixels are the same; else how many differ and the first
// few, as "(x,y) actual!=expected".
std::string Differences(const std::vector<COLORREF>& actual, const std::vector<COLORREF>& expected, int cx)
{
    if (actual.size() != expected.size())
        return "sizes differ";
    std::string text;
    int nDiffering = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        if (++nDiffering <= 5)
            text += " (" + std::to_string(int(i) % cx) + "," + std::to_string(int(i) / cx) + ") "
                + pixeltest::ColorText(actual[i]) + "!=" + pixeltest::ColorText(expected[i]);
    }
    return nDiffering == 0 ? "" : std::to_string(nDiffering) + " pixels differ:" + text;
}

TEST_F(ToolBarEx, ButtonsShowFlatHotPressedCheckedAndEmbossed)
{
    struct Case {
        const char* id;
        int nIndex;
        Look look;
    };
    // Button 0 is hot (the pointer on it), 1 pressed (held), 2 checked, 4
    // disabled, 5 flat.
    m_frame.m_states[57603].nCheck = 1;
    m_frame.m_states[57607].bEnabled = false;
    m_bar.OnUpdateCmdUI(&m_frame, TRUE);
    m_driver.MoveMouse(Bar(), Middle(1));
    m_driver.ButtonDown(Bar(), Middle(1));
    m_driver.RunUntilIdle();
    m_bar.SetButtonStyle(0, m_bar.GetButtonStyle(0) | TBEX_HOT);
    PixelCanvas bar(400, 27);
    Capture(bar);
    // KESTRAV_TOOLBAR_SNAPSHOT names a folder for a picture of the bar to
    // look at.
    if (const char* dir = std::getenv("KESTRAV_TOOLBAR_SNAPSHOT"))
        m_driver.SaveWindowPng(Bar(), (std::string(dir) + "/toolbarex.png").c_str());

    const Case cases[] = {
        {"hot", 0, Look::Raised},        {"pressed", 1, Look::Sunken}, {"checked", 2, Look::Sunken},
        {"disabled", 4, Look::Embossed}, {"flat", 5, Look::Flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PixelCanvas expected(22, 22);
        DrawExpectedButton(expected, m_bar.GetImageList(), c.nIndex < 3 ? c.nIndex : c.nIndex - 1, c.look);
        const CRect rc = ItemRect(c.nIndex);
        EXPECT_EQ(Differences(Region(bar, rc.left, rc.top, 22, 22), expected.Pixels(), 22), "");
    }
    m_driver.ButtonUp(Bar(), Middle(1));
    m_driver.RunUntilIdle();
}

TEST_F(ToolBarEx, OnlyNarrowSeparatorsShowTheirEtchedLine)
{
    ASSERT_NE(m_bar.InsertControl(RUNTIME_CLASS(CStatic), "", CRect(-30, -14, 0, 0), 6, 1300, SS_LEFT),
              nullptr);
    m_bar.GetDlgItem(1300)->ShowWindow(SW_HIDE);
    PixelCanvas bar(400, 27);
    Capture(bar);

    // Separator 3 (8 pixels): a 2-pixel 3-D line in its middle, 2 pixels
    // short of the top and the bottom.
    const CRect rc = ItemRect(3);
    PixelCanvas expected(8, 22);
    expected.Clear(Face());
    expected.m_dc.Draw3dRect(3, 2, 2, 18, Shadow(), Highlight());
    EXPECT_EQ(Differences(Region(bar, rc.left, rc.top, 8, 22), expected.Pixels(), 8), "");

    // Separator 6 holds a control: only the face.
    const CRect rcWide = ItemRect(6);
    EXPECT_EQ(
        Differences(Region(bar, rcWide.left, rcWide.top, 30, 22), std::vector<COLORREF>(30 * 22, Face()), 30),
        "");
}

TEST_F(ToolBarEx, ButtonsBeyondAShortStripShowOnlyTheFace)
{
    ASSERT_TRUE(m_bar.LoadImages(IDB_TOOLBAR_ZOOM));  // three images for eleven buttons
    PixelCanvas bar(400, 27);
    Capture(bar);
    for (int nIndex : {1, 14}) {
        SCOPED_TRACE(nIndex);
        const CRect rc = ItemRect(nIndex);
        const bool bImage = nIndex == 1;
        EXPECT_EQ(
            Differences(Region(bar, rc.left, rc.top, 22, 22), std::vector<COLORREF>(22 * 22, Face()), 22)
                .empty(),
            !bImage);
    }
}

TEST_F(ToolBarEx, TheGripAndTheRolledUpGripAreTheirBitmaps)
{
    for (const bool bRolled : {false, true}) {
        SCOPED_TRACE(bRolled);
        m_bar.SetRolled(bRolled);
        PixelCanvas bar(400, 27);
        Capture(bar);
        CBitmap grip;
        ASSERT_TRUE(grip.LoadBitmap(bRolled ? IDB_TOOLBAR_ROLLED_GRIP : IDB_TOOLBAR_GRIP));
        const int cx = bRolled ? 25 : 6;
        const int cy = bRolled ? 6 : 19;
        std::vector<COLORREF> expected;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                expected.push_back(pixeltest::BitmapPixel(grip, x, y));
        EXPECT_EQ(Differences(Region(bar, 4, bRolled ? 3 : 4, cx, cy), expected, cx), "");
    }
}

}  // namespace
