// The class library's toolbar in a frame: its buttons from an image strip
// and a table of ids, the sizes docked in a row, in a column and wrapped
// while floating, the control's button rectangles agreeing with them,
// separator widths, button styles, idle-time updates against the frame, a
// press sending its command once, and the gripper's and borders' pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/ToolBarCtrl.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace mfctest;

namespace {

// Adds nothing to WndTest but a suite name of its own; m_driver comes from the base fixture.
class ToolBars : public WndTest {};

// RECT has no comparison operator, so rectangles are compared as strings, which also makes a
// failed check readable.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

std::string Text(SIZE size)
{
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

// Five buttons in three groups: 23 x 22 buttons, 8-pixel separators.
const UINT kButtons[] = {1, 2, 0, 3, 4, 0, 5};
// Counts the separators too, so it must change together with kButtons: SetButtons gets the pointer
// and this number and can't check one against the other.
constexpr int kButtonCount = 7;

// A strip of n 16 x 15 images on light grey, image i a square of kColors[i].
const COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(128, 0, 128),
                            RGB(0, 128, 128)};

// Draws an 8 x 8 square in the middle of each 16 x 15 cell, so a button showing its image has
// exactly 64 pixels of a known colour. Image 1, for example, covers x 20 to 27 and y 3 to 10. The
// caller receives the bitmap handle.
HBITMAP MakeStrip(int nImages)
{
    // Without initial bits the bitmap's contents are undefined, which is why the grey fill below
    // covers the whole strip first.
    const HBITMAP hbm = ::CreateBitmap(16 * nImages, 15, 1, 32, nullptr);
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    // The old bitmap is kept so that it can be selected back before the DC is deleted; the
    // returned strip is then selected into no DC and free for the bar to use.
    const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rcAll{0, 0, 16 * nImages, 15};
    const HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(hdc, &rcAll, hGrey);
    ::DeleteObject(hGrey);
    for (int i = 0; i < nImages; ++i) {
        const RECT rc{16 * i + 4, 3, 16 * i + 12, 11};
        // The colours repeat after five images, so a longer strip never reads past kColors.
        const HBRUSH hBrush = ::CreateSolidBrush(kColors[i % 5]);
        ::FillRect(hdc, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

// A frame whose commands 1 to 4 have handlers (5 has none) and whose update
// handlers disable 1, check 2 and make 3 indeterminate.
class CToolFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;
    // What OnUpdate2 passes to SetCheck: 1 checks button 2. The idle test sets it to 0 and expects
    // the next idle pass to uncheck the button.
    int m_nCheck2 = 1;

    BOOL Make() { return Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)); }
    // A bar of kButtons with a strip of five images.
    BOOL MakeBar(DWORD dwBarStyle, CRect rcBorders = CRect(0, 0, 0, 0), DWORD dwCtrlStyle = TBSTYLE_FLAT)
    {
        // The window has to exist before it can take a bitmap and buttons. The && chain stops at
        // the first failure, so no strip is made for a bar that could not be created.
        return m_wndToolBar.CreateEx(this, dwCtrlStyle, WS_CHILD | WS_VISIBLE | dwBarStyle, rcBorders)
            && m_wndToolBar.SetBitmap(MakeStrip(5)) && m_wndToolBar.SetButtons(kButtons, kButtonCount);
    }
    // CFrameWnd's own version deletes the object. The frames here are local variables, so
    // DestroyWindow must end the window and leave the C++ object alone.
    void PostNcDestroy() override {}

    // One handler serves commands 1 to 4 and logs the id, so the press test can tell which command
    // came and how often, as in "cmd 3".
    afx_msg void OnCommandRange(UINT nID) { Log().push_back("cmd " + std::to_string(nID)); }
    afx_msg void OnUpdate1(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdate2(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(m_nCheck2);
        // A toolbar button's image and states are all that the idle test looks at; the text set
        // here must not disturb the check state set just before.
        pCmdUI->SetText("not shown");
    }
    // For SetCheck 0 is unchecked, 1 is checked and 2 is indeterminate.
    afx_msg void OnUpdate3(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
    // 77 is not a toolbar button but the id of the push button that the idle test puts on the bar,
    // which is updated through the same message map.
    afx_msg void OnUpdate77(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

// Command 4 has a command handler but no update handler, and 5 has neither. The idle test needs
// both gaps: MFC enables an item whose command someone handles and disables one that nobody does.
BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
ON_COMMAND_RANGE(1, 4, OnCommandRange)
ON_UPDATE_COMMAND_UI(1, OnUpdate1)
ON_UPDATE_COMMAND_UI(2, OnUpdate2)
ON_UPDATE_COMMAND_UI(3, OnUpdate3)
ON_UPDATE_COMMAND_UI(77, OnUpdate77)
END_MESSAGE_MAP()

class CIdleApp : public CWinApp {
public:
    CIdleApp()
        : CWinApp("Toolbar App")
    {
    }
};

// Reads the table back through the bar and its control. Separators count as items and take up an
// index, but they use no image: command 3 sits at index 3 and shows image 2.
TEST_F(ToolBars, TheButtonTableMakesButtonsAndSeparators)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP));
    CToolBar& bar = frame.m_wndToolBar;
    EXPECT_EQ(bar.GetCount(), kButtonCount);
    EXPECT_EQ(bar.GetToolBarCtrl().GetButtonCount(), kButtonCount);

    struct Case {
        const char* id;
        int nIndex;
        UINT nID;
        UINT nStyle;
        int iImage;  // a separator's width
    };
    const Case cases[] = {
        {"first button", 0, 1, TBBS_BUTTON, 0},   {"second button", 1, 2, TBBS_BUTTON, 1},
        {"a separator", 2, 0, TBBS_SEPARATOR, 8}, {"images count buttons only", 3, 3, TBBS_BUTTON, 2},
        {"last button", 6, 5, TBBS_BUTTON, 4},    {"past the end", 7, 0, 0, 0},
        {"before the start", -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The 99s appear in no expected result, so the zeros expected for indexes 7 and -1 show
        // that GetButtonInfo writes its outputs even when the index is out of range.
        UINT nID = 99;
        UINT nStyle = 99;
        int iImage = 99;
        bar.GetButtonInfo(c.nIndex, nID, nStyle, iImage);
        EXPECT_EQ(nID, c.nID);
        // TBBS_WRAPPED belongs to the layout, which may set it on any item it breaks a row after.
        // It is masked out so that the check sees just the style the table gave.
        EXPECT_EQ(nStyle & ~TBBS_WRAPPED, c.nStyle);
        EXPECT_EQ(iImage, c.iImage);
        EXPECT_EQ(bar.GetItemID(c.nIndex), c.nID);
        EXPECT_EQ(bar.GetButtonStyle(c.nIndex) & ~TBBS_WRAPPED, c.nStyle);
    }

    EXPECT_EQ(bar.CommandToIndex(4), 4);
    // Command 5 is the fifth button, but two separators precede it, so its index is 6.
    EXPECT_EQ(bar.CommandToIndex(5), 6);
    EXPECT_EQ(bar.CommandToIndex(0), 2) << "the first separator";
    EXPECT_EQ(bar.CommandToIndex(42), -1);

    // A new table replaces the old one; a null table makes separators.
    ASSERT_TRUE(bar.SetButtons(nullptr, 3));
    // The count is 3, not 10: SetButtons replaces the items and doesn't append to them.
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetButtonStyle(1) & ~TBBS_WRAPPED, TBBS_SEPARATOR);
    ASSERT_TRUE(bar.SetButtons(nullptr, 0));
    EXPECT_EQ(bar.GetCount(), 0);
    // A negative count is refused, whereas the zero above is a valid way to empty the bar.
    EXPECT_FALSE(bar.SetButtons(kButtons, -1));
    frame.DestroyWindow();
}

// One style argument carries both window and bar styles. Of 0x50402834 the window keeps
// 0x50000000, WS_CHILD and WS_VISIBLE, and the bar keeps 0x00402834. The split matters because
// CBRS_GRIPPER and WS_DLGFRAME are the same bit: left in the window style, it would give the
// window a dialog frame.
TEST_F(ToolBars, TheCreationStylesSplitIntoTheBarsAndTheWindows)
{
    // As the main frame makes its toolbars: flat and transparent, docked on
    // top with a gripper, tips, flyby prompts and wrapping while floating.
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    CToolBar& bar = frame.m_wndToolBar;
    ASSERT_TRUE(
        bar.CreateEx(&frame, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, 0x50402834, CRect(1, 1, 1, 1), 0xE800));
    EXPECT_EQ(bar.GetBarStyle(), 0x00402834u);
    const DWORD dwWindowStyle = bar.GetStyle();
    EXPECT_EQ(dwWindowStyle & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(dwWindowStyle & 0x00FF0000u, 0u) << "CBRS_GRIPPER is no dialog frame of the window";
    // The control styles come in through their own argument and must end up in the window style
    // beside the two checked above.
    EXPECT_EQ(dwWindowStyle & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT), TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
    EXPECT_EQ(bar.GetDlgCtrlID(), 0xE800);
    EXPECT_EQ(Text(CSize(bar.m_cxLeftBorder, bar.m_cyTopBorder)), "1x1");
    frame.DestroyWindow();
}

// The number of images is the bitmap's width divided by the image width: 80 / 16 gives 5, and
// later 10 / 5 gives 2. Both failing calls come first, on a bar that has no strip yet.
TEST_F(ToolBars, TheStripIsCutAtTheImageWidth)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    CToolBar& bar = frame.m_wndToolBar;
    ASSERT_TRUE(bar.CreateEx(&frame));
    EXPECT_FALSE(bar.LoadBitmap(IDB_TEST_MISSING));
    EXPECT_FALSE(bar.SetBitmap(nullptr));

    ASSERT_TRUE(bar.SetBitmap(MakeStrip(5)));
    HIMAGELIST hList = bar.GetToolBarCtrl().GetImageList();
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(hList), 5);
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    EXPECT_EQ(Text(SIZE{cx, cy}), "16x15");

    // The test's 10 x 6 picture in images 5 wide.
    bar.SetSizes(CSize(12, 12), CSize(5, 6));
    // The new sizes are set before loading because the strip is cut when the bar receives it. The
    // image list is fetched again afterwards, since the earlier handle stands for the earlier
    // strip.
    ASSERT_TRUE(bar.LoadBitmap(IDB_TEST_24));
    hList = bar.GetToolBarCtrl().GetImageList();
    EXPECT_EQ(ImageList_GetImageCount(hList), 2);
    frame.DestroyWindow();
}

// The pixels of a button's rectangle: how many of each colour.
std::map<COLORREF, int> ButtonColours(CToolBar& bar, int nIndex)
{
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    // The canvas holds the whole window, borders and gripper included, so its origin is the
    // window's corner and not the client area's.
    pixeltest::PixelCanvas got(rcWindow.Width(), rcWindow.Height());
    EXPECT_TRUE(CopyWindowImage(bar.m_hWnd, got.m_hdc, 0, 0));
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    bar.ClientToScreen(&rcClient);
    CRect rc;
    bar.GetItemRect(nIndex, &rc);
    // GetItemRect answers in client coordinates. Adding the distance from the window's corner to
    // the client area's turns them into canvas coordinates; without it a bar with borders would be
    // sampled beside the button.
    rc.OffsetRect(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top);
    std::map<COLORREF, int> colours;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x)
            ++colours[got.Pixel(x, y)];
    }
    return colours;
}

// Paints a bar whose strip has too few images and counts pixels by colour. A button has 23 * 22 =
// 506 pixels, so the first one shows 64 of image colour and 442 of button face.
TEST_F(ToolBars, TheStripsLightGreyIsTransparentAndAShortStripLeavesButtonsEmpty)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    CToolBar& bar = frame.m_wndToolBar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // Two images for five buttons.
    ASSERT_TRUE(bar.SetBitmap(MakeStrip(2)));
    ASSERT_TRUE(bar.SetButtons(kButtons, kButtonCount));
    // The layout gives the bar its place and size, and running until idle lets the paint messages
    // through; the pixels can be read only after both.
    frame.RecalcLayout();
    m_driver.RunUntilIdle();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

    const std::map<COLORREF, int> first = ButtonColours(bar, 0);
    EXPECT_EQ(first.count(RGB(192, 192, 192)), 0u) << "the strip's grey never shows";
    // An assertion and not an expectation, because at() below throws when the colour is missing.
    ASSERT_EQ(first.count(kColors[0]), 1u);
    EXPECT_EQ(first.at(kColors[0]), 64) << "the image's 8 x 8 square";
    EXPECT_EQ(first.at(face), 23 * 22 - 64);

    // Index 3 is the third button and wants image 2, but the strip ends at image 1.
    const std::map<COLORREF, int> third = ButtonColours(bar, 3);
    EXPECT_EQ(third, (std::map<COLORREF, int>{{face, 23 * 22}})) << "no image for it: an empty button";
    frame.DestroyWindow();
}

// The row is 5 * 23 + 2 * 8 = 131 wide. The column is 5 * 22 + 2 * 5 = 120 high, as 8 * 2 / 3
// rounds down to 5. Wrapping at 60 gives rows of two, two and one buttons: 46 wide and 3 * 22 + 2
// * 5 = 76 high. At 77 the last two groups share a row, 46 + 8 + 23, and the height is 2 * 22 + 5
// = 49.
TEST_F(ToolBars, LayoutSizesDockedInARowInAColumnAndWrappedWhileFloating)
{
    // Buttons 23 x 22, separators 8 wide, their gap in a column 8 * 2 / 3.
    struct Case {
        const char* id;
        DWORD dwBarStyle;
        RECT rcBorders;
        int nLength;  // -1: CalcFixedLayout(bStretch, bHorz)
        DWORD nMode;  // or CalcFixedLayout's flags: LM_STRETCH, LM_HORZ
        const char* expected;
    };
    // Borders add to these sums. With CBRS_TOP and margins 1, 2, 3, 4 the row is 131 + 1 + 3 = 135
    // by 22 + 2 + 4 + 1 = 29, the last 1 being the bottom line. In a column the margins turn with
    // the bar: 23 + 2 + 4 = 29 by 120 + 1 + 3 = 124. A gripper adds 8 along the bar's run.
    const Case cases[] = {
        {"docked in a row", CBRS_ALIGN_TOP, {0, 0, 0, 0}, -1, LM_HORZ, "131x22"},
        {"stretched along the top", CBRS_ALIGN_TOP, {0, 0, 0, 0}, -1, LM_HORZ | LM_STRETCH, "32767x22"},
        {"margins and border lines", CBRS_TOP, {1, 2, 3, 4}, -1, LM_HORZ, "135x29"},
        {"a gripper before the buttons", CBRS_ALIGN_TOP | CBRS_GRIPPER, {0, 0, 0, 0}, -1, LM_HORZ, "139x22"},
        {"docked in a column", CBRS_ALIGN_LEFT, {0, 0, 0, 0}, -1, 0, "23x120"},
        {"a column's gripper is on top", CBRS_ALIGN_LEFT | CBRS_GRIPPER, {0, 0, 0, 0}, -1, 0, "23x128"},
        {"a column turns the margins", CBRS_ALIGN_LEFT, {1, 2, 3, 4}, -1, 0, "29x124"},
        {"docked sizes through the dynamic layout",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         50,
         LM_HORZDOCK | LM_HORZ,
         "131x22"},
        {"the column through the dynamic layout",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         50,
         LM_VERTDOCK,
         "23x120"},
        {"wrapped at the separators to a width",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         60,
         LM_HORZ | LM_COMMIT,
         "46x76"},
        {"a width that holds the second group",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         77,
         LM_HORZ | LM_COMMIT,
         "77x49"},
        {"the width's margins count", CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC, {5, 0, 5, 0}, 87, LM_HORZ, "87x49"},
        {"narrower than a button: a column",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         5,
         LM_HORZ,
         "23x120"},
        {"the narrowest width for a height",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         50,
         LM_LENGTHY | LM_HORZ,
         "77x49"},
        {"a height too low for any wrapping",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         10,
         LM_LENGTHY | LM_HORZ,
         "131x22"},
        {"no width floated yet: one row",
         CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
         {0, 0, 0, 0},
         0,
         LM_MRUWIDTH | LM_HORZ,
         "131x22"},
        {"a fixed bar floats in one row", CBRS_ALIGN_TOP, {0, 0, 0, 0}, 60, LM_HORZ, "131x22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new frame for each case, so that the wrapping and width committed by one can't reach
        // the next.
        CToolFrame frame;
        ASSERT_TRUE(frame.Make());
        ASSERT_TRUE(frame.MakeBar(c.dwBarStyle, c.rcBorders));
        CToolBar& bar = frame.m_wndToolBar;
        // A negative length marks the fixed cases, whose nMode serves only to carry the two flags;
        // the others pass it to CalcDynamicLayout whole.
        const CSize size = c.nLength < 0
            ? bar.CalcFixedLayout((c.nMode & LM_STRETCH) != 0, (c.nMode & LM_HORZ) != 0)
            : bar.CalcDynamicLayout(c.nLength, c.nMode);
        EXPECT_EQ(Text(size), c.expected);
        frame.DestroyWindow();
    }
}

// A bar starts with the width 32767, wide enough to float in one row. LM_COMMIT stores the width
// the layout came to, 46, and not the 60 that was asked for.
TEST_F(ToolBars, TheLastFloatingWidthIsKeptWhenCommitted)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC));
    CToolBar& bar = frame.m_wndToolBar;
    EXPECT_EQ(bar.m_nMRUWidth, 32767);
    bar.CalcDynamicLayout(60, LM_HORZ);
    EXPECT_EQ(bar.m_nMRUWidth, 32767) << "a query keeps nothing";
    bar.CalcDynamicLayout(60, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(bar.m_nMRUWidth, 46);
    // With LM_MRUWIDTH the length 0 is not used: the kept 46 is, and it gives the same three rows
    // again.
    EXPECT_EQ(Text(bar.CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH)), "46x76");
    frame.DestroyWindow();
}

// The control places the buttons where the bar's layout measured them.
TEST_F(ToolBars, TheControlsButtonRectanglesFollowTheLayout)
{
    struct Case {
        const char* id;
        DWORD dwBarStyle;
        int nWidth;            // 0: docked, else CalcDynamicLayout(nWidth, LM_HORZ | LM_COMMIT)
        const char* expected;  // the rectangles of buttons 0, 1, 3, 6
    };
    // In a row button 3 starts at 2 * 23 + 8 = 54 and button 6 at 54 + 46 + 8 = 108. In a column
    // they start at 44 + 5 = 49 and 49 + 44 + 5 = 98. Wrapped, the separator's gap lies between
    // the rows, so the second row starts at 22 + 5 = 27.
    const Case cases[] = {
        {"a row", CBRS_ALIGN_TOP, 0, "{0,0,23,22} {23,0,46,22} {54,0,77,22} {108,0,131,22}"},
        {"a column", CBRS_ALIGN_LEFT, 0, "{0,0,23,22} {0,22,23,44} {0,49,23,71} {0,98,23,120}"},
        {"three rows", CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC, 60,
         "{0,0,23,22} {23,0,46,22} {0,27,23,49} {0,54,23,76}"},
        {"two rows", CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC, 77,
         "{0,0,23,22} {23,0,46,22} {0,27,23,49} {54,27,77,49}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CToolFrame frame;
        ASSERT_TRUE(frame.Make());
        ASSERT_TRUE(frame.MakeBar(c.dwBarStyle));
        CToolBar& bar = frame.m_wndToolBar;
        // The returned size is ignored. The call is made for its effect on the buttons, whose
        // wrapping the control then follows in GetItemRect.
        if (c.nWidth > 0)
            bar.CalcDynamicLayout(c.nWidth, LM_HORZ | LM_COMMIT);
        else
            bar.CalcFixedLayout(FALSE, (c.dwBarStyle & CBRS_ALIGN_TOP) != 0);
        std::string strGot;
        for (int nIndex : {0, 1, 3, 6}) {
            CRect rc;
            bar.GetItemRect(nIndex, &rc);
            strGot += (strGot.empty() ? "" : " ") + Text(rc);
        }
        EXPECT_EQ(strGot, c.expected);
        frame.DestroyWindow();
    }
}

// Follows one bar through three coordinate systems: its window in the frame, its client area
// inside borders and gripper, and a button in that client area. The frame is 400 wide and leaves
// 392 for the bar.
TEST_F(ToolBars, TheFrameGivesTheBarItsRowAndTheButtonsStartInsideTheFrame)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP | CBRS_GRIPPER, CRect(1, 1, 1, 1)));
    CToolBar& bar = frame.m_wndToolBar;
    frame.RecalcLayout();
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    // GetWindowRect answers in screen coordinates; converting to the frame's client area makes the
    // expected numbers independent of where the frame stands.
    frame.ScreenToClient(&rcWindow);
    // 22 high, a margin above and below, the border line under it.
    EXPECT_EQ(Text(rcWindow), Text({0, 0, 392, 25}));
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    bar.ClientToScreen(&rcClient);
    frame.ScreenToClient(&rcClient);
    // The gripper's 8 pixels and the left margin come first.
    EXPECT_EQ(Text(rcClient), Text({9, 1, 391, 23}));
    CRect rcButton;
    bar.GetItemRect(0, &rcButton);
    // The button starts at 0,0 because gripper and margins lie outside the client area, so layout
    // code need not add them to button positions.
    EXPECT_EQ(Text(rcButton), Text({0, 0, 23, 22}));
    frame.DestroyWindow();
}

// For a separator the image argument of SetButtonInfo is its width. Going from 8 to 90 moves
// button 3 from 54 to 136, and the whole row grows from 131 to 131 - 8 + 90 = 213.
TEST_F(ToolBars, ASeparatorsWidthMovesTheButtonsAfterIt)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_ALIGN_TOP));
    CToolBar& bar = frame.m_wndToolBar;
    bar.SetButtonInfo(2, 1171, TBBS_SEPARATOR, 90);
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = 0;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(nID, 1171u);
    EXPECT_EQ(iImage, 90);
    CRect rc;
    bar.GetItemRect(2, &rc);
    EXPECT_EQ(Text(rc), Text({46, 0, 136, 22}));
    bar.GetItemRect(3, &rc);
    EXPECT_EQ(Text(rc), Text({136, 0, 159, 22}));
    EXPECT_EQ(Text(bar.CalcFixedLayout(FALSE, TRUE)), "213x22");

    // A button turned into a separator gives up its image's room.
    bar.SetButtonInfo(0, 0, TBBS_SEPARATOR, 30);
    // Item 0 is now 30 wide instead of 23, so item 1 runs from 30 to 53.
    bar.GetItemRect(1, &rc);
    EXPECT_EQ(Text(rc), Text({30, 0, 53, 22}));
    frame.DestroyWindow();
}

// The bar's styles and the control's states agree except for one reversal: the bar flags a
// disabled button, the control flags an enabled one. So TBBS_DISABLED gives state 0, and the other
// styles here keep TBSTATE_ENABLED.
TEST_F(ToolBars, ButtonStylesMapToTheControlsStates)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_ALIGN_TOP));
    CToolBar& bar = frame.m_wndToolBar;
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    struct Case {
        const char* id;
        UINT nStyle;
        int nState;  // TB_GETSTATE of command 3 afterwards
    };
    const Case cases[] = {
        {"plain", TBBS_BUTTON, TBSTATE_ENABLED},
        {"checked", TBBS_CHECKED, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {"disabled", TBBS_DISABLED, 0},
        {"indeterminate and pressed", TBBS_INDETERMINATE | TBBS_PRESSED,
         TBSTATE_ENABLED | TBSTATE_INDETERMINATE | TBSTATE_PRESSED},
        {"hidden", TBBS_HIDDEN, TBSTATE_ENABLED | TBSTATE_HIDDEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // SetButtonStyle takes an index and GetState a command id. The 3 works for both because in
        // kButtons command 3 happens to stand at index 3.
        bar.SetButtonStyle(3, c.nStyle);
        EXPECT_EQ(ctrl.GetState(3) & ~TBSTATE_WRAP, c.nState);
        EXPECT_EQ(bar.GetButtonStyle(3) & ~TBBS_WRAPPED, c.nStyle);
    }
    // The layout keeps its wrap states whatever a caller writes.
    CToolFrame column;
    ASSERT_TRUE(column.Make());
    ASSERT_TRUE(column.MakeBar(CBRS_ALIGN_LEFT));
    column.m_wndToolBar.CalcFixedLayout(FALSE, FALSE);
    // Makes sure the column layout did set the wrap flag; without that the check after
    // SetButtonStyle would prove nothing.
    ASSERT_TRUE(column.m_wndToolBar.GetButtonStyle(0) & TBBS_WRAPPED);
    column.m_wndToolBar.SetButtonStyle(0, TBBS_CHECKED);
    EXPECT_TRUE(column.m_wndToolBar.GetButtonStyle(0) & TBBS_WRAPPED);
    column.DestroyWindow();
    frame.DestroyWindow();
}

// Runs idle passes by hand and looks at the result on five buttons and one child control. The bar
// asks the frame about each command, so the handlers in CToolFrame's message map decide the
// styles.
TEST_F(ToolBars, IdleTimeUpdatesTheButtonsAndTheControlsOnTheBar)
{
    CIdleApp app;
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    // The idle pass starts from the application's main window, so without this the frame and its
    // bar would not be updated.
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP));
    CToolBar& bar = frame.m_wndToolBar;
    // A control on the bar, in the room of separator 5.
    CRect rcSep;
    bar.GetItemRect(5, &rcSep);
    // The child's id, 77, is what ties it to OnUpdate77. It is 8 x 8 to fit the width of the
    // separator, which has no press of its own to lose.
    const HWND hControl = ::CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcSep.left,
                                           0, 8, 8, bar.m_hWnd, reinterpret_cast<HMENU>(77), nullptr,
                                           nullptr);
    ASSERT_NE(hControl, nullptr);
    // An enabled button keeps its pressed state.
    bar.SetButtonStyle(bar.CommandToIndex(4), TBBS_PRESSED);

    // In MFC the update of command items belongs to the first idle step, count 0, so the test
    // passes 0 each time.
    app.OnIdle(0);
    struct Case {
        const char* id;
        UINT nID;
        UINT nStyle;
    };
    const Case cases[] = {
        {"disabled by its handler", 1, TBBS_DISABLED},
        {"checked", 2, TBBS_CHECKED},
        {"indeterminate", 3, TBBS_INDETERMINATE},
        {"a command handler enables it", 4, TBBS_PRESSED},
        {"no handler anywhere disables it", 5, TBBS_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(c.nID)) & ~TBBS_WRAPPED, c.nStyle);
    }
    // A child window has no button style to read; being disabled shows in the window itself.
    EXPECT_FALSE(::IsWindowEnabled(hControl)) << "the control's update handler disabled it";

    // Unchecked again; a disabled pressed button is let go.
    frame.m_nCheck2 = 0;
    app.OnIdle(0);
    // Index 1 is command 2, which OnUpdate2 now reports as unchecked.
    EXPECT_EQ(bar.GetButtonStyle(1) & ~TBBS_WRAPPED, TBBS_BUTTON);
    // Button 0 is command 1, which OnUpdate1 disables on each pass. The pressed state must go with
    // it, unlike that of the enabled button 4 above.
    bar.SetButtonStyle(0, TBBS_PRESSED | TBBS_DISABLED);
    app.OnIdle(0);
    EXPECT_EQ(bar.GetButtonStyle(0) & ~TBBS_WRAPPED, TBBS_DISABLED);
    // Cleared before the frame goes, because MFC treats the destruction of the main window as the
    // end of the application.
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// Clicks an enabled and a disabled button, then docks the bar and clicks again. Each click goes to
// the bar's window at a point from GetItemRect, since both use client coordinates.
TEST_F(ToolBars, APressSendsTheCommandToTheFrameOnce)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP));
    frame.RecalcLayout();
    CToolBar& bar = frame.m_wndToolBar;
    // Index 0 is command 1, which has a command handler; only the disabled style can keep it out
    // of the log.
    bar.SetButtonStyle(0, TBBS_DISABLED);
    m_driver.RunUntilIdle();
    // Clears what creation and layout may have logged, so that the comparison sees the clicks
    // alone.
    Log().clear();
    for (int nIndex : {3, 0}) {
        CRect rc;
        bar.GetItemRect(nIndex, &rc);
        m_driver.Click(bar.m_hWnd, rc.CenterPoint());
        m_driver.RunUntilIdle();
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"cmd 3"})) << "once, and nothing from the disabled button";

    // Docked, the buttons still take the press.
    frame.EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    // Docking changes the bar's parent and place. The layout has to run again before the button's
    // rectangle is read and clicked.
    frame.RecalcLayout();
    m_driver.RunUntilIdle();
    Log().clear();
    CRect rc;
    bar.GetItemRect(4, &rc);
    m_driver.Click(bar.m_hWnd, rc.CenterPoint());
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), (std::vector<std::string>{"cmd 4"}));
    frame.DestroyWindow();
}

// Joins the rectangles with single spaces, in the order of the indexes given, to match the
// expected strings in the test below.
std::string Rects(const CToolBar& bar, std::initializer_list<int> indexes)
{
    std::string str;
    for (int nIndex : indexes) {
        CRect rc;
        bar.GetItemRect(nIndex, &rc);
        str += (str.empty() ? "" : " ") + Text(rc);
    }
    return str;
}

// Takes one bar from docked at the left to floating in a row, then wrapped, then upright. Margins
// are 1 on each side, and docked or floating the bar has a border line on each side, so both
// directions gain 2 + 2 = 4 pixels.
TEST_F(ToolBars, DockedOnASideOrFloatingTheButtonsFollowAndTheTitleIsTheCaption)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC, CRect(1, 1, 1, 1)));
    CToolBar& bar = frame.m_wndToolBar;
    bar.SetWindowText("Main");
    frame.EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame.RecalcLayout();
    EXPECT_EQ(Rects(bar, {0, 1, 3, 6}), "{0,0,23,22} {0,22,23,44} {0,49,23,71} {0,98,23,120}")
        << "a column on the left";
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    // Docked, every side has its border line; the gripper is on top.
    EXPECT_EQ(Text(rcWindow.Size()), "27x132");

    frame.FloatControlBar(&bar, CPoint(200, 150));
    ASSERT_TRUE(bar.IsFloating());
    // While floating, the nearest parent frame is the small one made to hold the bar, not the main
    // frame; the cast fails if the bar is still in the main frame.
    auto* pMiniFrame = dynamic_cast<CMiniDockFrameWnd*>(AfxGetParentFrame(&bar));
    ASSERT_NE(pMiniFrame, nullptr);
    CString strCaption;
    pMiniFrame->GetWindowText(strCaption);
    EXPECT_EQ(std::string(strCaption), "Main");
    bar.SetWindowText("Renamed");
    pMiniFrame->GetWindowText(strCaption);
    EXPECT_EQ(std::string(strCaption), "Renamed") << "the title follows while floating";
    EXPECT_EQ(Rects(bar, {0, 1, 3, 6}), "{0,0,23,22} {23,0,46,22} {54,0,77,22} {108,0,131,22}")
        << "one row, never floated before";
    bar.GetWindowRect(&rcWindow);
    // The row of 131 x 22 plus 4 each way; a gripper would have made it 143 wide.
    EXPECT_EQ(Text(rcWindow.Size()), "135x26") << "no gripper while floating";

    // Sized narrower, it wraps at its separators and keeps that width.
    bar.CalcDynamicLayout(64, LM_HORZ | LM_COMMIT);
    // Margins and lines count in the width: 64 - 4 leaves 60 for the buttons, they wrap to 46, and
    // 46 + 4 = 50 is kept.
    EXPECT_EQ(bar.m_nMRUWidth, 50);
    EXPECT_EQ(Rects(bar, {0, 1, 3, 6}), "{0,0,23,22} {23,0,46,22} {0,27,23,49} {0,54,23,76}");

    // Floated upright: a column, and the width stays the one kept.
    frame.FloatControlBar(&bar, CPoint(200, 150), CBRS_ALIGN_LEFT);
    EXPECT_EQ(Rects(bar, {0, 1, 3, 6}), "{0,0,23,22} {0,22,23,44} {0,49,23,71} {0,98,23,120}");
    bar.GetWindowRect(&rcWindow);
    // The column again, 23 + 4 by 120 + 4, now without the gripper's 8.
    EXPECT_EQ(Text(rcWindow.Size()), "27x124");
    EXPECT_EQ(bar.m_nMRUWidth, 50);
    frame.DestroyWindow();
}

// What the bar's frame should show: the button face, a border line under the
// bar, the two raised gripper lines (x 1-3 and 4-6 of the gripper's room,
// rows 1 to h-2 inside the borders).
COLORREF ExpectedFrame(int x, int y, int h, int nGripperLeft)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Tested first because the line runs the bar's whole width, under the gripper too.
    if (y == h - 1)
        return shadow;  // CBRS_BORDER_BOTTOM
    const int yTop = 1;
    // Used as an exclusive bound: the last gripper row is h - 3, and row h - 2 stays button face
    // above the border line. With h = 23 the lines cover rows 1 to 20.
    const int yBottom = h - 2;  // one short of the border line
    for (int nLine = 0; nLine < 2; ++nLine) {
        // With the gripper at 0 the lines start at x 1 and 4 and are 3 wide. Columns 0 and 7 of
        // the 8-pixel room match neither and fall through to the face colour.
        const int xLine = nGripperLeft + 1 + 3 * nLine;
        if (x < xLine || x >= xLine + 3 || y < yTop || y >= yBottom)
            continue;
        // Shadow is tested before light, so it wins the two corners where they meet: top right,
        // such as (3, 1), and bottom left. Swapping the tests would change those pixels.
        if (x == xLine + 2 || y == yBottom - 1)
            return shadow;
        if (x == xLine || y == yTop)
            return light;
        return face;
    }
    return face;
}

// A plain bar that draws itself.
class CPlainBar : public CControlBar {
public:
    BOOL Create(CWnd* pParent, DWORD dwStyle)
    {
        // Adding 1 to a system colour index is the Windows convention for naming that colour as a
        // class brush. It fills the background with the button face that ExpectedFrame looks for
        // between the lines.
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::Create(lpszClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParent, 0xE810);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // The base class's size gets 16 pixels across the bar's run: in height when horizontal, in
        // width when vertical. That gives a bar without content enough room for the gripper to be
        // drawn.
        CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
        (bHorz ? size.cy : size.cx) += 16;
        return size;
    }
    // CControlBar leaves this pure virtual, so the class needs a body to be created at all; the
    // bar has no commands to update.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Compares the first 8 columns of the bar's window with ExpectedFrame, pixel by pixel. The plain
// bar and the toolbar must draw the same gripper, though only the toolbar has a control's window
// beneath it.
TEST_F(ToolBars, TheGripperIsTwoRaisedLinesAtTheLeadingEdge)
{
    struct Case {
        const char* id;
        bool bToolBar;
        DWORD dwStyle;
    };
    const Case cases[] = {
        {"a plain bar", false, CBRS_TOP | CBRS_GRIPPER},
        {"a toolbar's frame", true, CBRS_TOP | CBRS_GRIPPER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CToolFrame frame;
        ASSERT_TRUE(frame.Make());
        CPlainBar plain;
        // The plain bar object exists in both cases but gets a window in one. Its DestroyWindow at
        // the end then has no window to destroy in the toolbar's case.
        CWnd* pBar = &plain;
        if (c.bToolBar) {
            ASSERT_TRUE(frame.MakeBar(c.dwStyle));
            pBar = &frame.m_wndToolBar;
        } else {
            // CBRS_GRIPPER is a frame style of windows: the bar style alone has it.
            plain.SetBarStyle(c.dwStyle);
            ASSERT_TRUE(plain.Create(&frame, WS_CHILD | WS_VISIBLE));
        }
        frame.RecalcLayout();
        m_driver.RunUntilIdle();
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        const int h = rcWindow.Height();
        // A bar that was not laid out would have no height, and the comparison below would run
        // over next to no pixels.
        ASSERT_GT(h, 10);
        // The gripper's room, before the toolbar's buttons.
        pixeltest::PixelCanvas expected(8, h);
        // The gripper's left is 0 because neither case has a left margin or a left border line.
        expected.Paint([&](int x, int y) { return ExpectedFrame(x, y, h, 0); });
        pixeltest::PixelCanvas got(rcWindow.Width(), h);
        ASSERT_TRUE(CopyWindowImage(pBar->m_hWnd, got.m_hdc, 0, 0));
        std::vector<COLORREF> gotPixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < 8; ++x)
                gotPixels.push_back(got.Pixel(x, y));
        }
        EXPECT_EQ(gotPixels, expected.Pixels());
        plain.DestroyWindow();
        frame.DestroyWindow();
    }
}

// CalcInsideRect cuts the borders and the gripper out of a rectangle in place. It is called here
// on a bar without a window, since the bar style alone decides the result.
TEST_F(ToolBars, AFloatingOrPlainBarHasNoGripper)
{
    CPlainBar bar;
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_FLOATING);
    CRect rc(0, 0, 100, 30);
    bar.CalcInsideRect(rc, TRUE);
    EXPECT_EQ(Text(rc), Text({0, 0, 100, 30}));
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_GRIPPER);
    // The rectangle is still whole, as the floating call took nothing from it. Now 8 pixels go
    // from the left of a horizontal bar.
    bar.CalcInsideRect(rc, TRUE);
    EXPECT_EQ(Text(rc), Text({8, 0, 100, 30}));
    // Set afresh because the last call moved the left edge to 8; otherwise the vertical case would
    // show both cuts.
    rc = CRect(0, 0, 100, 30);
    bar.CalcInsideRect(rc, FALSE);
    EXPECT_EQ(Text(rc), Text({0, 8, 100, 30}));
}

// Paints the bar once in the old colours, changes the button face, and checks that
// WM_SYSCOLORCHANGE alone gets it painted again, in the gripper's room as well as in the empty
// part.
TEST_F(ToolBars, NewSystemColoursRepaintTheBar)
{
    CToolFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.MakeBar(CBRS_TOP | CBRS_GRIPPER));
    frame.RecalcLayout();
    m_driver.RunUntilIdle();
    CToolBar& bar = frame.m_wndToolBar;
    const int nIndex = COLOR_BTNFACE;
    const COLORREF clrNew = RGB(10, 200, 30);
    ASSERT_TRUE(::SetSysColors(1, &nIndex, &clrNew));
    // Sent straight to the bar, so the test covers the bar's own handling and does not depend on
    // the frame passing the message on.
    bar.SendMessage(WM_SYSCOLORCHANGE);
    m_driver.RunUntilIdle();
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    pixeltest::PixelCanvas got(rcWindow.Width(), rcWindow.Height());
    ASSERT_TRUE(CopyWindowImage(bar.m_hWnd, got.m_hdc, 0, 0));
    // The gripper's room between the lines, and the space after the last button.
    EXPECT_EQ(got.Pixel(0, 5), clrNew);
    // The bar is as wide as the frame's client area, while the buttons end at 8 + 131 = 139, so 5
    // pixels from the right edge there is background only.
    EXPECT_EQ(got.Pixel(rcWindow.Width() - 5, 5), clrNew);
    frame.DestroyWindow();
}

}  // namespace
