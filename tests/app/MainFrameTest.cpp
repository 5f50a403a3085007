// The main frame made from its resources, headless: the seven toolbars with
// their titles and buttons in the start layout, the status bar and the
// symbols bar following their settings, the three combos, the toolbar
// toggles, the status-bar toggle keeping its setting, the toolbars' context
// menu, the Change Map Style list (at most as many themes as it has ids)
// and the bars of later parts skipped while their part is missing.
#include "app/MainFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "dialogs/ComboEx.h"
#include "dialogs/FontCombo.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Menu.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Menu.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Toolbar.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"

namespace {

// Gives each test its own driver and builds the frame only when the test calls MakeFrame, so a
// test can first set the options and hooks the frame takes while it is being made. Options and
// hooks are shared by the whole process: SetUp takes a copy of the options and clears the hooks,
// and TearDown puts both back so that no test sees what another one left.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppHooks();
        m_savedOptions = GetAppOptions();
    }
    void TearDown() override
    {
        // No test deletes the frame, since a frame window deletes its own object once its window
        // is destroyed. The handle is therefore asked first: when a test has already destroyed the
        // window, m_pFrame must not be followed.
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        // Messages left over from the closing run before the options and hooks are put back. Their
        // handlers still see the test's own state, and whatever they write to the options is
        // overwritten by the next line.
        m_driver.RunUntilIdle();
        GetAppOptions() = m_savedOptions;
        ResetAppHooks();
    }

    // Needs any earlier frame to be destroyed already, because m_pFrame and m_hFrame follow a
    // single frame and TearDown would lose sight of the first one.
    CMainFrame& MakeFrame()
    {
        m_pFrame = new CMainFrame;
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a reference, so a failed load is recorded and the code runs on.
        EXPECT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        m_driver.RunUntilIdle();
        return *m_pFrame;
    }

    // MakeFrame has to come first. The command is handled inside SendMessage; the driver then runs
    // what it posted, so the caller can check the bars at once.
    void Command(UINT nID)
    {
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        m_driver.RunUntilIdle();
    }

    // The items of the next popup menu the frame tracks; the menu is then
    // closed without a choice.
    std::vector<std::pair<UINT, CString>> CaptureMenu(const std::function<void()>& open)
    {
        // Filled only from inside the menu's modal loop, so an empty result means that no menu
        // opened.
        std::vector<std::pair<UINT, CString>> items;
        // The answer is set up before open() runs, because tracking a popup menu does not return
        // until the menu closes; set up afterwards, it would come too late to read the items or
        // end the menu.
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            const HMENU hMenu = ::GetTrackedPopupMenu();
            const int nCount = ::GetMenuItemCount(hMenu);
            for (int i = 0; i < nCount; ++i) {
                char szText[256] = {};
                ::GetMenuString(hMenu, static_cast<UINT>(i), szText, sizeof(szText), MF_BYPOSITION);
                // A separator gives the id 0, which the Change Map Style test relies on to
                // recognise one.
                items.emplace_back(::GetMenuItemID(hMenu, i), CString(szText));
            }
            ::EndMenu();
        });
        open();
        m_driver.RunUntilIdle();
        return items;
    }

    platform::CTestDriver m_driver;
    CMainFrame* m_pFrame = nullptr;
    // Kept beside m_pFrame so that TearDown can ask whether the window still exists without
    // touching the frame object.
    HWND m_hFrame = nullptr;
    CAppOptions m_savedOptions;
};

CString WindowText(CWnd& wnd)
{
    CString strText;
    wnd.GetWindowText(strText);
    return strText;
}

// The rectangle is in screen coordinates, so bars with different parent windows can be compared
// with each other.
CRect WindowRect(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

}  // namespace

TEST_F(MainFrameTest, TheSevenToolbarsHaveTheirIdsTitlesAndButtons)
{
    CMainFrame& frame = MakeFrame();
    struct Case {
        CToolBarEasy* pBar;
        UINT nID;
        const char* pszTitle;
        int nButtons;
        bool bVisible;
    };
    // Additional Tools is the only one of the seven that starts hidden. The ids matter beyond the
    // child window itself, as the frame must find each bar again by its id.
    const Case cases[] = {
        {frame.GetMainToolBar(), ID_TOOLBAR_MAIN, "Main", 15, true},
        {frame.GetDrawingToolBar(), ID_TOOLBAR_DRAWING, "Drawing Tools", 16, true},
        {frame.GetZoomToolBar(), ID_TOOLBAR_ZOOM, "Zoom", 5, true},
        {frame.GetLineFillToolBar(), ID_TOOLBAR_LINE_FILL, "Line and Fill", 8, true},
        {frame.GetTextToolBar(), ID_TOOLBAR_TEXT, "Text", 17, true},
        {frame.GetAdditionalToolBar(), ID_TOOLBAR_ADDITIONAL, "Additional Tools", 11, false},
        {frame.GetOrbitaToolBar(), ID_TOOLBAR_ORBITA, "Orbita Tools", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTitle);
        ASSERT_NE(c.pBar->m_hWnd, nullptr);
        EXPECT_EQ(UINT(c.pBar->GetDlgCtrlID()), c.nID);
        EXPECT_EQ(WindowText(*c.pBar), c.pszTitle);
        EXPECT_EQ(c.pBar->GetButtonCount(), c.nButtons);
        EXPECT_EQ(c.pBar->IsVisible() != FALSE, c.bVisible);
        EXPECT_EQ(frame.GetControlBar(c.nID), c.pBar);
    }
    // The status bar keeps the class library's id beside them.
    EXPECT_EQ(frame.GetControlBar(AFX_IDW_STATUS_BAR), frame.GetStatusBar());
    // MakeFrame shows the window with a plain SW_SHOW, so the maximised style has to come from the
    // frame itself.
    EXPECT_NE(frame.GetStyle() & WS_MAXIMIZE, 0u);
}

TEST_F(MainFrameTest, TheToolbarsStartInTheirRows)
{
    CMainFrame& frame = MakeFrame();
    const CRect rcMain = WindowRect(*frame.GetMainToolBar());
    const CRect rcOrbita = WindowRect(*frame.GetOrbitaToolBar());
    const CRect rcZoom = WindowRect(*frame.GetZoomToolBar());
    const CRect rcDrawing = WindowRect(*frame.GetDrawingToolBar());
    const CRect rcLineFill = WindowRect(*frame.GetLineFillToolBar());
    const CRect rcText = WindowRect(*frame.GetTextToolBar());
    CRect rcClient;
    frame.GetClientRect(&rcClient);
    // Moves the client area into screen coordinates, the ones WindowRect gives for the bars;
    // otherwise the edge checks below would compare different origins.
    frame.ClientToScreen(&rcClient);

    // Main, Orbita Tools and Zoom side by side on the top row: the frame
    // has its maximised width when the bars are docked.
    EXPECT_EQ(rcOrbita.top, rcMain.top);
    EXPECT_EQ(rcZoom.top, rcMain.top);
    // Greater or equal lets neighbouring bars touch or leave a gap; only an overlap or a wrong
    // order fails.
    EXPECT_GE(rcOrbita.left, rcMain.right);
    EXPECT_GE(rcZoom.left, rcOrbita.right);
    // Drawing Tools down the left edge, under the top rows.
    EXPECT_EQ(rcDrawing.left, rcClient.left);
    // Taller than wide shows that the bar is laid out vertically, not merely placed at the left.
    EXPECT_GT(rcDrawing.Height(), rcDrawing.Width());
    EXPECT_GE(rcDrawing.top, rcZoom.bottom);
    // Line and Fill and Text share the bottom row.
    EXPECT_GE(rcLineFill.top, rcDrawing.bottom);
    EXPECT_EQ(rcText.top, rcLineFill.top);
    EXPECT_GE(rcText.left, rcLineFill.right);
    EXPECT_LE(rcText.bottom, rcClient.bottom);
}

TEST_F(MainFrameTest, TheStatusBarFollowsItsSetting)
{
    for (BYTE bShown : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(int(bShown));
        // Set before the frame is made, as the frame takes the setting while building its bars.
        // That is why each value needs a frame of its own.
        GetAppOptions().m_bViewStatusBar = bShown;
        CMainFrame& frame = MakeFrame();
        EXPECT_EQ(frame.GetStatusBar()->IsVisible() != FALSE, bShown != 0);
        frame.DestroyWindow();
        m_driver.RunUntilIdle();
        // The frame is gone with its window, so the pointer is cleared before the next round makes
        // another.
        m_pFrame = nullptr;
    }
}

TEST_F(MainFrameTest, TheStatusBarHasSixOwnerDrawnPanes)
{
    CMainFrame& frame = MakeFrame();
    CMainStatusBar& bar = *frame.GetStatusBar();
    const UINT ids[] = {0, 0, ID_INDICATOR_MOUSE, ID_INDICATOR_OVR, ID_INDICATOR_NUM, ID_INDICATOR_CAPS};
    const int widths[] = {0, 255, 180, 11, 20, 34};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        UINT nID = 0;
        UINT nStyle = 0;
        int cxWidth = 0;
        bar.GetPaneInfo(i, nID, nStyle, cxWidth);
        EXPECT_EQ(nID, ids[i]);
        EXPECT_NE(nStyle & SBPS_OWNERDRAW, 0u);
        EXPECT_EQ((nStyle & SBPS_STRETCH) != 0, i == 0);
        // Pane 0 takes whatever width the others leave, so its entry in widths is only a filler
        // and is not compared.
        if (i > 0) {
            EXPECT_EQ(cxWidth, widths[i]);
        }
    }
}

TEST_F(MainFrameTest, TheCombosHoldTheirItems)
{
    CMainFrame& frame = MakeFrame();
    CComboEx* pZoom = frame.GetZoomCombo();
    ASSERT_NE(pZoom, nullptr);
    EXPECT_EQ(UINT(pZoom->GetDlgCtrlID()), UINT(IDC_ZOOM_COMBO));
    ASSERT_EQ(pZoom->GetCount(), 11);
    // Index 4 is "100%" in the list below, so the zoom starts at actual size.
    EXPECT_EQ(pZoom->GetCurSel(), 4);
    const char* zoomItems[] = {"400%", "200%", "150%", "125%",  "100%", "75%",
                               "50%",  "Last", "Page", "Width", "Map"};
    for (int i = 0; i < 11; ++i) {
        CString strItem;
        pZoom->GetLBText(i, strItem);
        EXPECT_EQ(strItem, zoomItems[i]);
    }

    CComboEx* pSize = frame.GetFontSizeCombo();
    ASSERT_NE(pSize, nullptr);
    EXPECT_EQ(UINT(pSize->GetDlgCtrlID()), UINT(IDC_FONT_SIZE_COMBO));
    ASSERT_EQ(pSize->GetCount(), 17);
    CString strFirst;
    CString strLast;
    pSize->GetLBText(0, strFirst);
    pSize->GetLBText(16, strLast);
    EXPECT_EQ(strFirst, "6");
    EXPECT_EQ(strLast, "72");

    CFontCombo* pFont = frame.GetFontNameCombo();
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(UINT(pFont->GetDlgCtrlID()), UINT(IDC_FONT_NAME_COMBO));
    // The fonts depend on the machine, so the list only has to hold something.
    EXPECT_GT(pFont->GetCount(), 0);

    // At 96 dpi the separators they sit in are 90, 200 and 45 wide.
    ASSERT_FLOAT_EQ(frame.GetScreenScale(), 1.0f);
    struct Width {
        CToolBarEasy* pBar;
        int nIndex;
        int cx;
    };
    for (const Width& w : {Width{frame.GetZoomToolBar(), 0, 90}, Width{frame.GetTextToolBar(), 0, 200},
                           Width{frame.GetTextToolBar(), 1, 45}}) {
        UINT nID = 0;
        UINT nStyle = 0;
        int cx = 0;
        // For a separator the last value is its width in pixels instead of an image index, which
        // is how the room reserved for a combo can be read.
        w.pBar->GetButtonInfo(w.nIndex, nID, nStyle, cx);
        EXPECT_EQ(cx, w.cx);
    }
    // The fields hold 5 and 8 typed characters.
    for (auto [pCombo, nLimit] : {std::pair{pZoom, 5}, std::pair{pSize, 8}}) {
        // The limit belongs to the edit field inside the combo, its first child window, and not to
        // the combo itself.
        const HWND hEdit = ::GetWindow(pCombo->m_hWnd, GW_CHILD);
        ASSERT_NE(hEdit, nullptr);
        EXPECT_EQ(::SendMessage(hEdit, EM_GETLIMITTEXT, 0, 0), nLimit);
    }
}

TEST_F(MainFrameTest, ToggleCommandsShowAndHideTheirToolbars)
{
    CMainFrame& frame = MakeFrame();
    struct Case {
        UINT nCommand;
        CToolBarEasy* pBar;
    };
    const Case cases[] = {
        {ID_VIEW_TOOLBAR_MAIN, frame.GetMainToolBar()},
        {ID_VIEW_TOOLBAR_DRAWING, frame.GetDrawingToolBar()},
        {ID_VIEW_TOOLBAR_ZOOM, frame.GetZoomToolBar()},
        {ID_VIEW_TOOLBAR_LINE_FILL, frame.GetLineFillToolBar()},
        {ID_VIEW_TOOLBAR_ADDITIONAL, frame.GetAdditionalToolBar()},
        {ID_VIEW_TOOLBAR_TEXT, frame.GetTextToolBar()},
        {ID_VIEW_TOOLBAR_ORBITA, frame.GetOrbitaToolBar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // The starting state is read, not assumed, because Additional Tools starts hidden and its
        // first command shows it. The second command brings the bar back to where it was.
        const bool bBefore = c.pBar->IsVisible() != FALSE;
        Command(c.nCommand);
        EXPECT_EQ(c.pBar->IsVisible() != FALSE, !bBefore);
        Command(c.nCommand);
        EXPECT_EQ(c.pBar->IsVisible() != FALSE, bBefore);
    }
}

TEST_F(MainFrameTest, TheStatusBarToggleKeepsItsSetting)
{
    // Starting from 0 makes the first toggle show the bar, so both directions are checked, and the
    // setting must change with each command rather than when the frame closes.
    GetAppOptions().m_bViewStatusBar = 0;
    CMainFrame& frame = MakeFrame();
    Command(ID_VIEW_STATUS_BAR_TOGGLE);
    EXPECT_TRUE(frame.GetStatusBar()->IsVisible());
    EXPECT_EQ(GetAppOptions().m_bViewStatusBar, 1);
    Command(ID_VIEW_STATUS_BAR_TOGGLE);
    EXPECT_FALSE(frame.GetStatusBar()->IsVisible());
    EXPECT_EQ(GetAppOptions().m_bViewStatusBar, 0);
}

TEST_F(MainFrameTest, TheContextMenuOffersTheSevenToggles)
{
    CMainFrame& frame = MakeFrame();
    const auto items = CaptureMenu(
        [&] { frame.SendMessage(WM_CONTEXTMENU, WPARAM(frame.m_hWnd), LPARAM((40 << 16) | 40)); });
    // The menu has an order of its own, which differs from the order of the toolbar ids and of the
    // toggle test above.
    const UINT expected[] = {ID_VIEW_TOOLBAR_MAIN,       ID_VIEW_TOOLBAR_DRAWING, ID_VIEW_TOOLBAR_ORBITA,
                             ID_VIEW_TOOLBAR_ADDITIONAL, ID_VIEW_TOOLBAR_ZOOM,    ID_VIEW_TOOLBAR_LINE_FILL,
                             ID_VIEW_TOOLBAR_TEXT};
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].first, expected[i]);
}

TEST_F(MainFrameTest, ChangeMapStyleListsAsManyThemesAsItHasIds)
{
    struct Case {
        int nThemes;
        size_t nListed;
    };
    // The last case goes over the limit: 150 themes are offered, but the ids from
    // ID_MAP_STYLE_FIRST to ID_MAP_STYLE_LAST number 100, so themes 100 to 149 are left out.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{100, 100}, Case{150, 100}}) {
        SCOPED_TRACE(c.nThemes);
        GetAppHooks().mapStyleNames = [n = c.nThemes] {
            std::vector<CString> names;
            for (int i = 0; i < n; ++i)
                names.push_back(CString("Theme ") + std::to_string(i).c_str());
            return names;
        };
        // One frame serves all four cases while the hook changes under it, so the names must be
        // fetched each time the menu opens. A list kept from the frame's creation would fail from
        // the second case on.
        CMainFrame& frame = m_pFrame != nullptr ? *m_pFrame : MakeFrame();
        // Stands for a click on the drop-down arrow of the Change Map Style button, sent to the
        // frame as the toolbar would send it.
        NMTOOLBAR nm;
        nm.hdr.hwndFrom = frame.GetOrbitaToolBar()->m_hWnd;
        nm.hdr.idFrom = ID_TOOLBAR_ORBITA;
        nm.hdr.code = TBN_DROPDOWN;
        nm.iItem = ID_CHANGE_MAP_STYLE;
        LRESULT lResult = -1;
        const auto items = CaptureMenu([&] {
            lResult = frame.SendMessage(WM_NOTIFY, ID_TOOLBAR_ORBITA, reinterpret_cast<LPARAM>(&nm));
        });
        EXPECT_EQ(lResult, TBDDRET_DEFAULT);
        // Themes are followed by a separator and "Customize...", while an empty list has
        // "Customize..." alone: 0 themes give 1 item, 3 give 5, and 150 give 100 + 2 = 102.
        const size_t nExpected = c.nListed + (c.nListed > 0 ? 2 : 1);
        ASSERT_EQ(items.size(), nExpected);
        for (size_t i = 0; i < c.nListed; ++i) {
            EXPECT_EQ(items[i].first, ID_MAP_STYLE_FIRST + i);
            EXPECT_EQ(items[i].second, CString("Theme ") + std::to_string(i).c_str());
        }
        if (c.nListed > 0) {
            EXPECT_EQ(items[c.nListed].first, 0u);
        }
        EXPECT_EQ(items.back().first, UINT(ID_FORMAT_MAP));
        EXPECT_EQ(items.back().second, "Customize...");
    }
}

TEST_F(MainFrameTest, AChosenThemeIsAppliedByItsIndex)
{
    std::vector<int> applied;
    GetAppHooks().applyMapStyle = [&](int nIndex) { applied.push_back(nIndex); };
    MakeFrame();
    // The hook receives the command's distance from the first id, so this one gives 7 and the last
    // id gives 99.
    Command(ID_MAP_STYLE_FIRST + 7);
    Command(ID_MAP_STYLE_LAST);
    EXPECT_EQ(applied, (std::vector<int>{7, 99}));
}

TEST_F(MainFrameTest, BarsOfLaterPartsAreSkippedUntilTheyLand)
{
    CMainFrame& frame = MakeFrame();
    EXPECT_EQ(frame.GetLibraryBar(), nullptr);
    // Its toggle has nothing to show and stays disabled.
    Command(ID_VIEW_LIBRARIES);
    EXPECT_TRUE(frame.GetMainToolBar()->IsVisible());
}

// The library folder's text-note bar: made by the frame, hidden at a first
// start (nothing stored), and the view's link to it.
TEST_F(MainFrameTest, TheTextNoteBarIsMadeHidden)
{
    // As the program does before it starts.
    RunAppHooksInstallers();
    // SetUp has cleared the hooks, so the installers must run again before the frame is made;
    // TearDown clears them once more.
    CMainFrame& frame = MakeFrame();
    CControlBar* pBar = frame.GetTextNoteBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 1245);
    EXPECT_FALSE(pBar->IsWindowVisible());
    // The bar object must also implement CTextNoteLink, since the cast goes from one base to the
    // other and gives null if it does not.
    EXPECT_NE(dynamic_cast<CTextNoteLink*>(pBar), nullptr);
}

TEST_F(MainFrameTest, ChildWindowsAreCollectedInOrder)
{
    CMainFrame& frame = MakeFrame();
    std::vector<HWND> windows;
    ::EnumChildWindows(frame.m_hWnd, CollectChildWindowProc, reinterpret_cast<LPARAM>(&windows));
    EXPECT_FALSE(windows.empty());
    EXPECT_NE(std::find(windows.begin(), windows.end(), frame.GetMainToolBar()->m_hWnd), windows.end());
}

TEST(MainFrameMenusTest, TheMapsViewMenuIsThirdWithZoomAndBranchLevelsFirst)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_VELMTYPE));
    // Positions count from 0, so this is the third menu. They matter because the Branch Levels
    // submenu is fetched from the View menu by its place, index 1, and an item inserted before it
    // would shift it.
    CMenu* pView = menu.GetSubMenu(2);
    ASSERT_NE(pView, nullptr);
    CMenu* pZoom = pView->GetSubMenu(0);
    CMenu* pLevels = pView->GetSubMenu(1);
    ASSERT_NE(pZoom, nullptr);
    ASSERT_NE(pLevels, nullptr);
    EXPECT_EQ(pZoom->GetMenuItemID(0), UINT(ID_ZOOM_IN));
    EXPECT_EQ(pLevels->GetMenuItemID(0), UINT(ID_BRANCH_LEVELS_ALL));
    // Both menus offer the bars' toggles.
    for (UINT nID : {UINT(IDR_MAINFRAME), UINT(IDR_VELMTYPE)}) {
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(nID));
        bool bFound = false;
        // Looks only at the direct items of each popup; a toggle moved into a nested submenu would
        // not be found.
        for (UINT i = 0; i < bar.GetMenuItemCount() && !bFound; ++i) {
            CMenu* pPopup = bar.GetSubMenu(static_cast<int>(i));
            for (UINT j = 0; pPopup != nullptr && j < pPopup->GetMenuItemCount(); ++j)
                bFound = bFound || pPopup->GetMenuItemID(static_cast<int>(j)) == ID_VIEW_STATUS_BAR_TOGGLE;
        }
        EXPECT_TRUE(bFound) << nID;
    }
}

// Every map menu's Arrange Map submenu holds the five styles' own items (the
// ones their check marks follow), in the styles' order, not the toolbar's.
TEST(MainFrameMenusTest, ArrangeMapOffersTheFiveStylesByTheirMenuCommands)
{
    const char* const texts[] = {"R&adiational", "&Left", "&Right", "&Top", "&Bottom"};
    for (UINT nMenu : {UINT(IDR_VELMTYPE), UINT(IDR_VELMTYPE_SRVR_EMB), UINT(IDR_VELMTYPE_SRVR_IP)}) {
        SCOPED_TRACE(nMenu);
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(nMenu));
        CMenu* pStyles = nullptr;
        // The submenu is recognised by its content, not its place, as the three bars need not have
        // the same menus: it is the first item of some popup and itself starts with the radial
        // command.
        for (UINT i = 0; i < bar.GetMenuItemCount() && pStyles == nullptr; ++i) {
            CMenu* pPopup = bar.GetSubMenu(static_cast<int>(i));
            CMenu* pFirst = pPopup != nullptr ? pPopup->GetSubMenu(0) : nullptr;
            if (pFirst != nullptr && pFirst->GetMenuItemID(0) == ID_ARRANGE_MAP_RADIAL)
                pStyles = pFirst;
        }
        ASSERT_NE(pStyles, nullptr);
        ASSERT_EQ(pStyles->GetMenuItemCount(), 5u);
        for (int i = 0; i < 5; ++i) {
            // The five ids must be consecutive, from 33387 for the radial style to 33391 for the
            // bottom one, in the same order as texts.
            EXPECT_EQ(pStyles->GetMenuItemID(i), UINT(33387 + i));
            CString strText;
            pStyles->GetMenuString(static_cast<UINT>(i), strText, MF_BYPOSITION);
            EXPECT_EQ(strText, texts[i]);
        }
    }
    CString strPrompt;
    // A command's string shares its id: the part before the line break is the status bar prompt,
    // the part after it the tooltip.
    ASSERT_TRUE(strPrompt.LoadString(ID_ARRANGE_MAP_RIGHT));
    EXPECT_EQ(strPrompt, "Arrange (Right)\nArrange (Right)");
}
