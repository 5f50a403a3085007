// The main frame's toolbar class in a frame through the test driver: a press
// on an ordinary button tracked into one command, drop-down buttons choosing
// an alternative from their strip (command and image), a click on the arrow
// that never reaches the strip picking nothing, the strip opening above a
// button near the screen's bottom, popup buttons held until the frame
// releases them (and released when it opens nothing), disabled buttons
// sending nothing, and controls inserted in separators, placed and following
// them when the bar lays out again.
#include "app/ToolBarEasy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PopupMessages.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ToolBarCtrl.h"
#include "platform/user/SystemValues.h"
#include "resources/PlatformIds.h"
#include "tests/app/AppTestIds.h"

namespace {

// Two buttons, a separator, the drop-down button, two popup buttons.
constexpr UINT kButtons[] = {101, 102, 0, 103, 104, 105};
// Indexes into kButtons, not command IDs. Separators count as items, so 3 is command 103, although
// its image is the strip's third (0, 1 and then 2).
constexpr int kDropDown = 3;
constexpr int kPopup = 4;
constexpr int kDisabledPopup = 5;
// Paired by position with kAlternativeColors: a button that has taken command 202 must show the
// colour at index 1.
constexpr UINT kAlternatives[] = {201, 202, 203};
const COLORREF kAlternativeColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
constexpr COLORREF kButtonColor = RGB(128, 0, 128);

// A strip of n 16 x 15 images, each a purple square on light grey.
HBITMAP MakeStrip(int nImages)
{
    // 32 bits a pixel keeps the exact colours, which the tests compare without any tolerance.
    const HBITMAP hbm = ::CreateBitmap(16 * nImages, 15, 1, 32, nullptr);
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rcAll{0, 0, 16 * nImages, 15};
    const HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(hdc, &rcAll, hGrey);
    ::DeleteObject(hGrey);
    const HBRUSH hBrush = ::CreateSolidBrush(kButtonColor);
    for (int i = 0; i < nImages; ++i) {
        // The square of image i covers x 4 to 11 and y 3 to 10 of its 16 x 15 cell, so the pixel
        // (8, 7) that ImageColor reads lies well inside it. Image 2, for example, has its square
        // at x 36 to 43 of the strip.
        const RECT rc{16 * i + 4, 3, 16 * i + 12, 11};
        ::FillRect(hdc, &rc, hBrush);
    }
    ::DeleteObject(hBrush);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The bitmap is out of the device context by now and belongs to the caller; only the brushes
    // and the context were deleted here.
    return hbm;
}

UINT PopupToolbar()
{
    static const UINT nMessage = PopupToolbarMessage();
    return nMessage;
}
// A registered message gets its number at run time, so the message map cannot take a constant:
// ON_REGISTERED_MESSAGE needs a UINT variable like this one.
const UINT g_nPopupToolbar = PopupToolbar();

// A frame that logs the commands, prompts and popup requests its toolbar
// sends, and answers the requests as a test tells it.
class CEasyFrame : public CFrameWnd {
public:
    CToolBarEasy m_bar;
    // One line for each message in order of arrival, so that comparing the whole vector checks
    // order and count together. Tests empty it just before the step they look at.
    std::vector<std::string> m_log;
    std::vector<CRect> m_popupRects;
    // What the frame replies to a popup request. With 0 the button stays held until
    // ReleasePopupButton; with -1 the frame has opened nothing and the bar lets the button up
    // itself.
    LRESULT m_nPopupAnswer = 0;
    // Makes the frame release the button inside the request handler, before the bar has the reply.
    bool m_bReleaseAtOnce = false;

    // Builds the frame with its top at y, then the bar in it. The strip has five images for six
    // items because the separator has none. The final layout gives the bar its place, on which the
    // rectangles and mouse points of the tests depend.
    BOOL Make(int y = 0)
    {
        if (!Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, y, 500, y + 300)))
            return FALSE;
        if (!m_bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, CRect(1, 1, 1, 1),
                            AFX_IDW_TOOLBAR)
            || !m_bar.SetBitmap(MakeStrip(5)) || !m_bar.SetButtons(kButtons, 6))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }
    // CFrameWnd deletes itself at this point by default. These frames are fixture members or
    // locals, so that delete would hit an object that is not on the heap.
    void PostNcDestroy() override {}
    // The middle of button nIndex, client coordinates of the bar.
    CPoint Middle(int nIndex) const
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        return rc.CenterPoint();
    }
    CRect ScreenRect(int nIndex) const
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        m_bar.ClientToScreen(&rc);
        return rc;
    }
    // Reads the style bit and not the drawn pixels, so it needs no repaint.
    bool Pressed(int nIndex) const { return (m_bar.GetButtonStyle(nIndex) & TBBS_PRESSED) != 0; }

protected:
    afx_msg void OnCommandRange(UINT nID) { m_log.push_back("cmd " + std::to_string(nID)); }
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        // Logs the string ID and does not call the base class, so the message text is never looked
        // up.
        m_log.push_back("prompt " + std::to_string(wParam));
        return 0;
    }
    afx_msg LRESULT OnPopupToolbar(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back("popup " + std::to_string(wParam));
        // Copies the rectangle out, since lParam is only a pointer supplied by the sender of the
        // message.
        m_popupRects.emplace_back(*reinterpret_cast<const RECT*>(lParam));
        // Comes after the request is logged and before the reply, so the bar meets a button
        // already released when this call returns.
        if (m_bReleaseAtOnce)
            m_bar.ReleasePopupButton();
        return m_nPopupAnswer;
    }
    DECLARE_MESSAGE_MAP()
};

// The range 100 to 299 takes in the bar's own commands, 101 to 105, and the alternatives, 201 to
// 203, so one handler logs whatever the bar runs.
BEGIN_MESSAGE_MAP(CEasyFrame, CFrameWnd)
ON_COMMAND_RANGE(100, 299, OnCommandRange)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_REGISTERED_MESSAGE(g_nPopupToolbar, OnPopupToolbar)
END_MESSAGE_MAP()

class ToolBarEasyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_frame.Make()); }
    void TearDown() override { m_frame.DestroyWindow(); }
    void Run() { m_driver.RunUntilIdle(); }
    // Makes button 103 a drop-down with three alternatives. The layout runs again because the
    // arrow part widens the button. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void AddArrangeDropDown()
    {
        m_frame.m_bar.AddDropDown(kDropDown, IDB_TEST_ALTERNATIVES, 16);
        ASSERT_EQ(m_frame.m_bar.SetDropDownCommands(kDropDown, kAlternatives, 3), 1);
        m_frame.RecalcLayout();
        Run();
    }
    // A point on the arrow part of the drop-down button.
    CPoint ArrowPoint() const
    {
        CRect rc;
        m_frame.m_bar.GetItemRect(kDropDown, &rc);
        // The arrow begins where an ordinary button would end, so one button width plus 3 pixels
        // from the left edge falls on it.
        return CPoint(rc.left + m_frame.m_bar.m_sizeButton.cx + 3, rc.CenterPoint().y);
    }
    // The screen point in the middle of the strip's cell i.
    CPoint StripCell(int i)
    {
        CRect rc;
        m_frame.m_bar.GetDropDownWnd().GetWindowRect(&rc);
        const int cy = m_frame.m_bar.GetDropDownWnd().m_nCellHeight;
        // The 1 skips the strip's border, and cells follow each other downwards. With cells 22
        // pixels high, the middle of cell 2 is 1 + 44 + 11 = 56 pixels below the strip's top.
        return CPoint(rc.left + rc.Width() / 2, rc.top + 1 + i * cy + cy / 2);
    }
    // The colour in the middle of the image of button nIndex.
    COLORREF ImageColor(int nIndex)
    {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        // The third value is an image index only for real buttons; for a separator it is the
        // width, so this helper must not be given one.
        m_frame.m_bar.GetButtonInfo(nIndex, nID, nStyle, iImage);
        const HDC hdc = ::CreateCompatibleDC(nullptr);
        const HBITMAP hbm = ::CreateBitmap(16, 15, 1, 32, nullptr);
        const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        // Draws from the image list instead of reading the window, so a hot or pressed look cannot
        // change the colour found.
        ImageList_Draw(m_frame.m_bar.GetImageList(), iImage, hdc, 0, 0, ILD_NORMAL);
        const COLORREF color = ::GetPixel(hdc, 8, 7);
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdc);
        return color;
    }

    // Declared before the frame, so it is constructed first and destroyed last.
    platform::CTestDriver m_driver;
    CEasyFrame m_frame;
};

TEST_F(ToolBarEasyTest, APressOnAButtonIsTrackedIntoOneCommand)
{
    CToolBarEasy& bar = m_frame.m_bar;
    Run();
    // Drops whatever was logged while the window settled; the list compared below covers the whole
    // press.
    m_frame.m_log.clear();
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(0));
    m_driver.ButtonDown(bar.m_hWnd, m_frame.Middle(0));
    Run();
    EXPECT_TRUE(m_frame.Pressed(0));
    EXPECT_EQ(m_driver.Capture(), bar.m_hWnd);
    // Off the button it shows raised, back over it pressed again.
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(1));
    Run();
    EXPECT_FALSE(m_frame.Pressed(0));
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(0));
    Run();
    EXPECT_TRUE(m_frame.Pressed(0));
    m_driver.ButtonUp(bar.m_hWnd, m_frame.Middle(0));
    Run();
    EXPECT_FALSE(m_frame.Pressed(0));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_EQ(bar.GetPressedButton(), -1);
    // The prompt comes once, at the press, and moving off and back does not repeat it. The release
    // brings the idle prompt first and then the command.
    const std::vector<std::string> expected = {"prompt 101", "prompt " + std::to_string(AFX_IDS_IDLEMESSAGE),
                                               "cmd 101"};
    EXPECT_EQ(m_frame.m_log, expected);

    // Released elsewhere: no command.
    m_frame.m_log.clear();
    m_driver.Drag(bar.m_hWnd, m_frame.Middle(1), m_frame.Middle(0));
    Run();
    // Neither button's command runs, and there is no idle prompt either: that one comes with a
    // command or a lost capture, not with a release off the button.
    EXPECT_EQ(m_frame.m_log, std::vector<std::string>{"prompt 102"});
    EXPECT_FALSE(m_frame.Pressed(1));
}

TEST_F(ToolBarEasyTest, ALostCaptureOrACancelReleasesThePressedButton)
{
    CToolBarEasy& bar = m_frame.m_bar;
    Run();
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(0));
    m_driver.ButtonDown(bar.m_hWnd, m_frame.Middle(0));
    Run();
    ::ReleaseCapture();
    // Emptied after the capture is gone, so the idle prompt expected below can only come from the
    // move that follows.
    m_frame.m_log.clear();
    // One pixel aside is a real move that stays on button 0, so the press ends because of the lost
    // capture and not because the pointer left the button.
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(0) + CSize(1, 0));
    Run();
    EXPECT_EQ(bar.GetPressedButton(), -1);
    EXPECT_FALSE(m_frame.Pressed(0));
    EXPECT_EQ(m_frame.m_log, std::vector<std::string>{"prompt " + std::to_string(AFX_IDS_IDLEMESSAGE)});
    m_driver.ButtonUp(bar.m_hWnd, m_frame.Middle(0));

    m_driver.ButtonDown(bar.m_hWnd, m_frame.Middle(1));
    Run();
    ASSERT_EQ(bar.GetPressedButton(), 1);
    // Sent, not posted: the handler has finished when the call returns, so the checks need no Run.
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(bar.GetPressedButton(), -1);
    EXPECT_FALSE(m_frame.Pressed(1));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    // Removes the prompt that the second press logged; what remains to check is that the late
    // release sends nothing.
    m_frame.m_log.clear();
    m_driver.ButtonUp(bar.m_hWnd, m_frame.Middle(1));
    Run();
    EXPECT_TRUE(m_frame.m_log.empty());
}

TEST_F(ToolBarEasyTest, AnAlternativeChosenFromTheStripBecomesTheButton)
{
    AddArrangeDropDown();
    CToolBarEasy& bar = m_frame.m_bar;
    CImageDropDownWnd& strip = bar.GetDropDownWnd();
    EXPECT_TRUE(bar.GetButtonStyle(kDropDown) & TBSTYLE_DROPDOWN);
    // Adding the alternatives does not change the picture: the button keeps its image from the
    // bar's strip until one is chosen.
    EXPECT_EQ(ImageColor(kDropDown), kButtonColor);

    m_driver.MoveMouse(bar.m_hWnd, ArrowPoint());
    m_driver.ButtonDown(bar.m_hWnd, ArrowPoint());
    Run();
    ASSERT_TRUE(bar.IsDropDownOpen());
    ASSERT_TRUE(strip.IsWindowVisible());
    const CRect rcButton = m_frame.ScreenRect(kDropDown);
    CRect rcStrip;
    strip.GetWindowRect(&rcStrip);
    // The strip hangs from the button's bottom edge and starts one pixel to its left.
    EXPECT_EQ(rcStrip.TopLeft(), CPoint(rcButton.left - 1, rcButton.bottom));
    // A cell is as high as a button is wide. For a button of 23 x 22 the strip is 3 * 23 + 2 = 71
    // pixels high and 22 + 2 + 2 = 26 wide.
    EXPECT_EQ(rcStrip.Height(), 3 * bar.m_sizeButton.cx + 2);
    EXPECT_EQ(rcStrip.Width(), bar.m_sizeButton.cy + 2 + 2);

    // Over the third alternative the button takes its command at once.
    m_frame.m_log.clear();
    // Given in screen coordinates because the strip is a window of its own, outside the bar.
    m_driver.MoveMouseOnScreen(StripCell(2));
    Run();
    EXPECT_EQ(strip.m_nHot, 2);
    EXPECT_EQ(bar.GetItemID(kDropDown), 203u);
    // Hovering changes the command only; the new image comes with the release.
    EXPECT_EQ(ImageColor(kDropDown), kButtonColor);
    // The release goes to the bar, where the press began, so the strip's screen point has to be
    // turned into the bar's client coordinates.
    POINT ptUp = StripCell(2);
    bar.ScreenToClient(&ptUp);
    m_driver.ButtonUp(bar.m_hWnd, ptUp);
    Run();
    EXPECT_FALSE(bar.IsDropDownOpen());
    EXPECT_FALSE(strip.IsWindowVisible());
    EXPECT_FALSE(m_frame.Pressed(kDropDown));
    EXPECT_EQ(ImageColor(kDropDown), kAlternativeColors[2]);
    // The press itself is not in this list, as the log was emptied after it. Prompt 203 comes from
    // moving onto the cell, the other two entries from the release.
    const std::vector<std::string> expected = {"prompt 203", "prompt " + std::to_string(AFX_IDS_IDLEMESSAGE),
                                               "cmd 203"};
    EXPECT_EQ(m_frame.m_log, expected);

    // A later plain click runs the alternative again.
    m_frame.m_log.clear();
    // The rectangle includes the arrow, so its middle lies right of the image part's middle; 4
    // pixels to the left keeps the click off the arrow.
    m_driver.Click(bar.m_hWnd, m_frame.Middle(kDropDown) + CSize(-4, 0));
    Run();
    ASSERT_FALSE(m_frame.m_log.empty());
    EXPECT_EQ(m_frame.m_log.back(), "cmd 203");
}

TEST_F(ToolBarEasyTest, AClickOnTheArrowThatNeverReachesTheStripPicksNothing)
{
    AddArrangeDropDown();
    CToolBarEasy& bar = m_frame.m_bar;
    m_frame.m_log.clear();
    // The strip appears at the press; the move the window manager makes
    // for the pointer comes before the release a person makes.
    m_driver.MoveMouse(bar.m_hWnd, ArrowPoint());
    m_driver.ButtonDown(bar.m_hWnd, ArrowPoint());
    Run();
    // No cell is hot although the strip is open, so the release below has nothing to pick.
    EXPECT_EQ(bar.GetDropDownWnd().m_nHot, -1);
    m_driver.ButtonUp(bar.m_hWnd, ArrowPoint());
    Run();
    EXPECT_FALSE(bar.IsDropDownOpen());
    EXPECT_FALSE(bar.GetDropDownWnd().IsWindowVisible());
    EXPECT_EQ(bar.GetItemID(kDropDown), 103u);
    EXPECT_EQ(m_frame.m_log, std::vector<std::string>{"prompt 103"});
    // The button stays pressed until the next press or a cancel.
    EXPECT_TRUE(m_frame.Pressed(kDropDown));
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(m_frame.Pressed(kDropDown));
}

TEST_F(ToolBarEasyTest, TheStripOfAButtonNearTheScreensBottomOpensAboveIt)
{
    CEasyFrame low;
    // The frame starts 90 pixels above the screen's bottom. Its caption and the bar use up part of
    // that, which leaves too little room under the button for three cells.
    ASSERT_TRUE(low.Make(::GetSystemMetrics(SM_CYSCREEN) - 90));
    CToolBarEasy& bar = low.m_bar;
    bar.AddDropDown(kDropDown, IDB_TEST_ALTERNATIVES, 16);
    bar.SetDropDownCommands(kDropDown, kAlternatives, 3);
    low.RecalcLayout();
    Run();
    CRect rcButton;
    bar.GetItemRect(kDropDown, &rcButton);
    // Worked out here because ArrowPoint measures the fixture's own frame, not this one.
    const CPoint ptArrow(rcButton.left + bar.m_sizeButton.cx + 3, rcButton.CenterPoint().y);
    m_driver.MoveMouse(bar.m_hWnd, ptArrow);
    m_driver.ButtonDown(bar.m_hWnd, ptArrow);
    Run();
    ASSERT_TRUE(bar.IsDropDownOpen());
    // Turned into screen coordinates in place for the comparison with the strip; ptArrow was taken
    // before and stays in client coordinates.
    bar.ClientToScreen(&rcButton);
    CRect rcStrip;
    bar.GetDropDownWnd().GetWindowRect(&rcStrip);
    EXPECT_EQ(rcStrip.bottom, rcButton.top);
    EXPECT_EQ(rcStrip.left, rcButton.left - 1);
    m_driver.ButtonUp(bar.m_hWnd, ptArrow);
    Run();
    // The window has to go before the local frame object does.
    low.DestroyWindow();
}

TEST_F(ToolBarEasyTest, TheCommandOfADropDownButtonIsSetFromOutside)
{
    AddArrangeDropDown();
    CToolBarEasy& bar = m_frame.m_bar;
    EXPECT_TRUE(bar.SelectDropDownCommand(202));
    EXPECT_EQ(bar.GetItemID(kDropDown), 202u);
    EXPECT_EQ(ImageColor(kDropDown), kAlternativeColors[1]);
    // An ID that is not among the alternatives is refused and leaves the command as it was.
    EXPECT_FALSE(bar.SelectDropDownCommand(999));
    EXPECT_EQ(bar.GetItemID(kDropDown), 202u);
    // Takes the command, the button's index and the position of the alternative, which picks the
    // image: 201 goes with position 0, the red one.
    bar.SetDropDownButtonCommand(201, kDropDown, 0);
    EXPECT_EQ(bar.GetItemID(kDropDown), 201u);
    EXPECT_EQ(ImageColor(kDropDown), kAlternativeColors[0]);
    // Not while a button is pressed.
    m_driver.MoveMouse(bar.m_hWnd, m_frame.Middle(0));
    m_driver.ButtonDown(bar.m_hWnd, m_frame.Middle(0));
    Run();
    // Button 0 is the one held, yet the drop-down button ignores the change too: any press on the
    // bar blocks it.
    bar.SetDropDownButtonCommand(203, kDropDown, 2);
    EXPECT_EQ(bar.GetItemID(kDropDown), 201u);
    m_driver.ButtonUp(bar.m_hWnd, m_frame.Middle(0));
    Run();
}

TEST_F(ToolBarEasyTest, APopupButtonAsksTheFrameAndStaysPressedUntilReleased)
{
    CToolBarEasy& bar = m_frame.m_bar;
    // Takes a command ID, not an index; 104 is the item at kPopup.
    bar.SetPopupButton(104);
    EXPECT_TRUE(bar.GetButtonStyle(kPopup) & TBBS_POPUPBUTTON);
    Run();
    m_frame.m_log.clear();
    m_driver.Click(bar.m_hWnd, m_frame.Middle(kPopup));
    Run();
    // The request replaces both the prompts and the command of an ordinary button.
    EXPECT_EQ(m_frame.m_log, std::vector<std::string>{"popup 104"});
    ASSERT_EQ(m_frame.m_popupRects.size(), 1u);
    EXPECT_EQ(m_frame.m_popupRects[0], m_frame.ScreenRect(kPopup));
    EXPECT_TRUE(bar.IsPopupOpen());
    EXPECT_TRUE(m_frame.Pressed(kPopup));
    // Other presses wait while the popup is open.
    m_driver.Click(bar.m_hWnd, m_frame.Middle(0));
    Run();
    // Still only the popup request: the click on button 0 brought neither a prompt nor a command.
    EXPECT_EQ(m_frame.m_log.size(), 1u);
    EXPECT_TRUE(m_frame.Pressed(kPopup));

    bar.ReleasePopupButton();
    EXPECT_FALSE(bar.IsPopupOpen());
    EXPECT_FALSE(m_frame.Pressed(kPopup));
    m_driver.Click(bar.m_hWnd, m_frame.Middle(0));
    Run();
    EXPECT_EQ(m_frame.m_log.back(), "cmd 101");
}

TEST_F(ToolBarEasyTest, APopupButtonTheFrameOpensNothingForComesUpAgain)
{
    CToolBarEasy& bar = m_frame.m_bar;
    bar.SetPopupButton(104);
    struct Case {
        const char* id;
        LRESULT nAnswer;
        bool bReleaseAtOnce;
    };
    // Two ways for a popup to come to nothing: the reply says so, or the button is released while
    // the request is still running, where the reply is the usual 0.
    const Case cases[] = {
        {"unknown-command", -1, false},
        {"released-during-the-request", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_frame.m_nPopupAnswer = c.nAnswer;
        m_frame.m_bReleaseAtOnce = c.bReleaseAtOnce;
        m_frame.m_log.clear();
        m_driver.Click(bar.m_hWnd, m_frame.Middle(kPopup));
        Run();
        // One request per click, and the bar takes presses again.
        EXPECT_EQ(m_frame.m_log, std::vector<std::string>{"popup 104"});
        EXPECT_FALSE(bar.IsPopupOpen());
        EXPECT_FALSE(m_frame.Pressed(kPopup));
        EXPECT_EQ(bar.GetPressedButton(), -1);
        m_driver.Click(bar.m_hWnd, m_frame.Middle(0));
        Run();
        EXPECT_EQ(m_frame.m_log.back(), "cmd 101");
    }
}

TEST_F(ToolBarEasyTest, ADisabledButtonSendsNothing)
{
    CToolBarEasy& bar = m_frame.m_bar;
    bar.SetPopupButton(105);
    // The flag is added to the present style, so the button is still a popup button while
    // disabled.
    bar.SetButtonStyle(kDisabledPopup, bar.GetButtonStyle(kDisabledPopup) | TBBS_DISABLED);
    bar.SetButtonStyle(1, bar.GetButtonStyle(1) | TBBS_DISABLED);
    Run();
    m_frame.m_log.clear();
    for (int nIndex : {kDisabledPopup, 1}) {
        SCOPED_TRACE(nIndex);
        m_driver.Click(bar.m_hWnd, m_frame.Middle(nIndex));
        Run();
        // Not even a prompt or a popup request gets through.
        EXPECT_TRUE(m_frame.m_log.empty());
        EXPECT_FALSE(m_frame.Pressed(nIndex));
        EXPECT_FALSE(bar.IsPopupOpen());
        EXPECT_EQ(bar.GetPressedButton(), -1);
    }
}

// A window class whose windows cannot be made.
class CRefusingWnd : public CWnd {
    // Lets the runtime class create the object, so the failure comes later, when its window is to
    // be made.
    DECLARE_DYNCREATE(CRefusingWnd)
public:
    // Returning FALSE here makes the window's creation fail.
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CRefusingWnd, CWnd)

TEST_F(ToolBarEasyTest, AControlInsertedInASeparatorIsPlacedOnIt)
{
    CToolBarEasy& bar = m_frame.m_bar;
    // Right and bottom are 0, so the size is written as negative left and top: 90 wide and 185
    // high. The height is the combo box's with its list dropped down.
    CRect rect(-90, -185, 0, 0);
    CWnd* pCombo = bar.InsertControl(RUNTIME_CLASS(CComboBox), "", rect, 0, 1171,
                                     WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS);
    ASSERT_NE(pCombo, nullptr);
    EXPECT_TRUE(pCombo->IsKindOf(RUNTIME_CLASS(CComboBox)));
    UINT nID = 0;
    UINT nStyle = 0;
    int nWidth = 0;
    bar.GetButtonInfo(0, nID, nStyle, nWidth);
    // Item 0 was button 101; it is now a separator that carries the control's ID and width.
    EXPECT_EQ(nID, 1171u);
    EXPECT_EQ(nStyle & TBBS_SEPARATOR, UINT(TBBS_SEPARATOR));
    EXPECT_EQ(nWidth, 90);
    CRect rcSeparator;
    bar.GetItemRect(0, &rcSeparator);
    CRect rcCombo;
    pCombo->GetWindowRect(&rcCombo);
    bar.ScreenToClient(&rcCombo);
    EXPECT_EQ(rcCombo.left, rcSeparator.left);
    // Centred as if 18 pixels high, whatever height was asked for. In a separator 22 pixels high
    // that puts the control (22 - 18) / 2 = 2 pixels below its top.
    EXPECT_EQ(rcCombo.top, rcSeparator.top + (rcSeparator.Height() - 18) / 2);
    EXPECT_EQ(rcCombo.Width(), 90);
    EXPECT_TRUE(pCombo->IsWindowVisible());
    EXPECT_EQ(pCombo->GetParent(), &bar);
    EXPECT_EQ(bar.GetControls(), std::vector<CWnd*>{pCombo});

    // Classes that make no window: null, and the separator stays.
    struct Case {
        const char* id;
        CRuntimeClass* pClass;
        int nIndex;
    };
    // The first class fails when the object is to be created, as CToolBar has no dynamic creation;
    // the second makes an object whose window is refused.
    const Case cases[] = {
        {"not-creatable", RUNTIME_CLASS(CToolBar), 1},
        {"window-refused", RUNTIME_CLASS(CRefusingWnd), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRect rc(-40, -18, 0, 0);
        EXPECT_EQ(bar.InsertControl(c.pClass, "", rc, UINT(c.nIndex), 1300, 0), nullptr);
        bar.GetButtonInfo(c.nIndex, nID, nStyle, nWidth);
        EXPECT_EQ(nStyle & TBBS_SEPARATOR, UINT(TBBS_SEPARATOR));
        // The item has become a separator of the requested width even though no control sits in
        // it.
        EXPECT_EQ(nWidth, 40);
    }
    // Only the combo box from above is listed; failed controls are not kept.
    EXPECT_EQ(bar.GetControls().size(), 1u);
}

TEST_F(ToolBarEasyTest, InsertedControlsFollowTheirSeparatorsWhenTheBarLaysOutAgain)
{
    CToolBarEasy& bar = m_frame.m_bar;
    CRect rect(-60, -100, 0, 0);
    CWnd* pCombo = bar.InsertControl(RUNTIME_CLASS(CComboBox), "", rect, 4, 1188, CBS_DROPDOWN);
    ASSERT_NE(pCombo, nullptr);
    CRect rcBefore;
    bar.GetItemRect(4, &rcBefore);
    // Wrapped to a narrow width, as a floating bar is.
    bar.CalcDynamicLayout(70, LM_HORZ | LM_COMMIT);
    CRect rcSeparator;
    bar.GetItemRect(4, &rcSeparator);
    // If the separator had not moved, the checks below would hold even for a control that was left
    // behind.
    ASSERT_NE(rcSeparator.TopLeft(), rcBefore.TopLeft());
    CRect rcCombo;
    pCombo->GetWindowRect(&rcCombo);
    bar.ScreenToClient(&rcCombo);
    EXPECT_EQ(rcCombo.left, rcSeparator.left);
    EXPECT_EQ(rcCombo.top, rcSeparator.top + (rcSeparator.Height() - 18) / 2);
}

}  // namespace
