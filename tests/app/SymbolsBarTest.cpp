// The symbols bar in a test frame, against a source the test controls (the
// library's items and the active view's selection): its layouts docked and
// floating, the cells' flat, raised and sunken frames on pixels, clicks that
// add or remove a symbol through the source, the cells' tools, tips and
// prompts, and libraries shorter and longer than the 46 codes; then the
// bar the main frame makes and the map view it reaches in the program.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/MainFrame.h"
#include "app/SymbolsBar.h"
#include "app/SymbolsBarSource.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/app/ButtonColors.h"
#include "tests/support/PixelCanvas.h"

namespace {

using apptest::Face;
using apptest::Highlight;
using apptest::Shadow;
using pixeltest::PixelCanvas;

// A library of n symbols named "Symbol i" and a selection of branches, each
// holding a set of codes; Add and Remove change them as the view does.
class CFakeSource : public CSymbolsBarSource {
public:
    int m_nItems = kQuickSymbolCount;
    bool m_bView = true;
    std::vector<std::vector<int>> m_branches;  // the selected branches' codes
    std::map<int, CString> m_userNames;
    std::vector<std::string> m_log;

    int GetSymbolCount() override { return m_nItems; }
    CString GetItemName(int n) override
    {
        CString strName;
        strName.Format("Symbol %d", n);
        return strName;
    }
    CString GetDisplayName(int n) override
    {
        const auto it = m_userNames.find(n);
        return it != m_userNames.end() ? it->second : GetItemName(n);
    }
    BOOL GetSymbolCounts(CFrameWnd*, BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) override
    {
        if (!m_bView)
            return FALSE;
        rbNoBranch = m_branches.empty();
        rnBranches = static_cast<int>(m_branches.size());
        // One count per library item, as the view gives them.
        rCounts.assign(static_cast<size_t>(m_nItems), 0);
        for (const std::vector<int>& codes : m_branches) {
            for (int nCode : codes) {
                const int nIndex = SymbolCodeToIndex(nCode);
                if (nIndex >= 0 && nIndex < m_nItems)
                    ++rCounts[static_cast<size_t>(nIndex)];
            }
        }
        return TRUE;
    }
    BOOL AddSymbol(CFrameWnd*, int nCode) override
    {
        m_log.push_back("add " + std::to_string(nCode));
        for (std::vector<int>& codes : m_branches) {
            if (std::find(codes.begin(), codes.end(), nCode) == codes.end())
                codes.push_back(nCode);
        }
        return m_bView;
    }
    BOOL RemoveSymbol(CFrameWnd*, int nCode) override
    {
        m_log.push_back("remove " + std::to_string(nCode));
        for (std::vector<int>& codes : m_branches)
            codes.erase(std::remove(codes.begin(), codes.end(), nCode), codes.end());
        return m_bView;
    }
};

// A frame that keeps the prompts its bars send.
class CBarFrame : public CFrameWnd {
public:
    std::vector<std::string> m_prompts;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING) {
            m_prompts.push_back(lParam != 0 ? std::string(reinterpret_cast<LPCTSTR>(lParam))
                                            : "id " + std::to_string(wParam));
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    // The frame lives on the test's stack.
    void PostNcDestroy() override {}
};

// The role code of cell 0 in the code table.
constexpr int kCell0Code = 50;

class SymbolsBar : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        m_bar.SetSource(&m_source);
        // As the main frame makes it.
        ASSERT_TRUE(m_bar.Create("", &m_frame, IDC_SYMBOLS_BAR,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT));
        m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC
                          | CBRS_BORDER_RIGHT);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.RecalcLayout();
        Update();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
    }

    HWND Bar() const { return m_bar.GetSafeHwnd(); }
    // The idle update, as the frame's idle processing runs it.
    void Update()
    {
        m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        m_driver.RunUntilIdle();
    }
    CPoint Middle(int nIndex) const { return m_bar.GetCellRect(nIndex).CenterPoint(); }
    void Click(int nIndex)
    {
        m_driver.Click(Bar(), Middle(nIndex));
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
        Update();
    }
    // The bar's pixels, read from its window.
    void Capture(PixelCanvas& canvas)
    {
        m_driver.RunUntilIdle();
        ASSERT_TRUE(::CopyWindowImage(Bar(), canvas.m_hdc, 0, 0));
    }
    // The frame of a cell as its top-left and bottom-right pixels show it.
    enum class Look { Flat, Raised, Sunken, Other };
    Look CellLook(int nIndex)
    {
        PixelCanvas canvas(400, 1000);
        Capture(canvas);
        const CRect rect = m_bar.GetCellRect(nIndex);
        const COLORREF crTopLeft = canvas.Pixel(rect.left, rect.top);
        const COLORREF crBottomRight = canvas.Pixel(rect.right - 1, rect.bottom - 1);
        if (crTopLeft == Face() && crBottomRight == Face())
            return Look::Flat;
        if (crTopLeft == Highlight() && crBottomRight == Shadow())
            return Look::Raised;
        if (crTopLeft == Shadow() && crBottomRight == Highlight())
            return Look::Sunken;
        return Look::Other;
    }

    platform::CTestDriver m_driver;
    CFakeSource m_source;
    CBarFrame m_frame;
    CSymbolsBar m_bar;
};

}  // namespace

// Cell i at ((i mod columns) x 20 + 2, (i div columns) x 20 + 2), the code
// table in cell order, and hits of exactly one cell.
TEST_F(SymbolsBar, CellsAndCodes)
{
    EXPECT_EQ(m_bar.GetCellCount(), 46);
    m_bar.CalcDynamicLayout(84, LM_COMMIT);
    ASSERT_EQ(m_bar.GetColumns(), 4);
    struct Cell {
        int nIndex;
        CRect rect;
        int nCode;
    };
    const Cell cells[] = {
        {0, CRect(2, 2, 22, 22), 50},      {1, CRect(22, 2, 42, 22), 66},
        {3, CRect(62, 2, 82, 22), 89},     {4, CRect(2, 22, 22, 42), 51},
        {23, CRect(62, 102, 82, 122), 47}, {36, CRect(2, 182, 22, 202), 45},
        {45, CRect(22, 222, 42, 242), 36},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.nIndex);
        EXPECT_EQ(m_bar.GetCellRect(cell.nIndex), cell.rect);
        EXPECT_EQ(CSymbolsBar::CellCode(cell.nIndex), cell.nCode);
        EXPECT_EQ(SymbolCodeToIndex(cell.nCode), cell.nIndex);
    }
    const std::pair<CPoint, int> hits[] = {
        {{2, 2}, 0},   {{21, 21}, 0},   {{22, 2}, 1},    {{1, 2}, -1},
        {{82, 2}, -1}, {{23, 241}, 45}, {{42, 222}, -1}, {{2, 242}, -1},
    };
    for (const auto& [point, nExpected] : hits)
        EXPECT_EQ(m_bar.HitTest(point), nExpected) << point.x << "," << point.y;
}

// The floating layouts of each mode, and the docked ones from the frame's
// dock bars.
TEST_F(SymbolsBar, Layouts)
{
    struct Case {
        const char* id;
        int nLength;
        DWORD nMode;
        CSize size;
        int nColumns;  // after the call
    };
    const Case cases[] = {
        {"committed width of 4 columns", 84, LM_COMMIT, CSize(84, 244), 4},
        {"last width, 4 columns", 0, LM_MRUWIDTH, CSize(84, 244), 4},
        {"committed width under 24: one column", 10, LM_COMMIT, CSize(10, 924), 1},
        {"free width of 5 columns", 104, LM_HORZ, CSize(104, 204), 5},
        {"free width under 24: one column", 10, LM_HORZ, CSize(10, 924), 1},
        {"a height of 244", 244, LM_LENGTHY, CSize(84, 244), 4},
        {"a height under 24 counts as 24", 10, LM_LENGTHY, CSize(784, 24), 39},
        {"a height of 0 keeps the columns", 0, LM_LENGTHY, CSize(784, 24), 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_bar.CalcDynamicLayout(c.nLength, c.nMode), c.size);
        EXPECT_EQ(m_bar.GetColumns(), c.nColumns);
    }

    // Docked at the top: as many columns as the top dock bar's width holds.
    m_frame.DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
    m_frame.RecalcLayout();
    CRect rcDock;
    m_frame.GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&rcDock);
    const int nColumns = (rcDock.Width() - 4) / 20;
    EXPECT_EQ(m_bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, (46 + nColumns - 1) / nColumns * 20 + 4));
    EXPECT_EQ(m_bar.GetColumns(), nColumns);
    EXPECT_EQ(m_bar.CalcDynamicLayout(0, LM_HORZDOCK | LM_HORZ | LM_STRETCH).cy,
              (46 + nColumns - 1) / nColumns * 20 + 4);

    // Docked on the right: the columns the right dock bar's height needs.
    m_frame.DockControlBar(&m_bar, AFX_IDW_DOCKBAR_RIGHT);
    m_frame.RecalcLayout();
    m_frame.GetControlBar(AFX_IDW_DOCKBAR_RIGHT)->GetWindowRect(&rcDock);
    ASSERT_GT(rcDock.Height(), 0);
    const int nRight = (46 * 20 + 4 + rcDock.Height() - 1) / rcDock.Height();
    EXPECT_EQ(m_bar.CalcFixedLayout(FALSE, FALSE), CSize(nRight * 20 + 4, rcDock.Height()));
    EXPECT_EQ(m_bar.GetColumns(), nRight);
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.Width(), nRight * 20 + 4);
}

// Floating, the bar keeps the columns its mini-frame's width gives; a
// floating layout does not change the docked columns' count.
TEST_F(SymbolsBar, FloatingBarTakesItsWidth)
{
    m_frame.FloatControlBar(&m_bar, CPoint(100, 100));
    Update();
    ASSERT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(m_bar.CalcDynamicLayout(84, LM_COMMIT), CSize(84, 244));
    EXPECT_EQ(m_bar.GetColumns(), 4);
    // The docked layout asked while floating stores nothing.
    m_bar.CalcFixedLayout(TRUE, TRUE);
    EXPECT_EQ(m_bar.GetColumns(), 4);
    Update();
    EXPECT_EQ(m_bar.GetCellRect(5), CRect(22, 22, 42, 42));
}

// The frames on pixels: sunken for a symbol every selected branch carries,
// flat for one only some carry, raised under the pointer, sunken while
// pressed under it; without a selected branch every cell stays flat.
TEST_F(SymbolsBar, CellStatesOnPixels)
{
    m_source.m_branches = {{50, 66}, {50}};  // cell 0 on both, cell 1 on one
    Update();
    EXPECT_EQ(m_bar.GetSelectedCount(), 2);
    EXPECT_FALSE(m_bar.HasNoMapObject());
    EXPECT_EQ(CellLook(0), Look::Sunken);
    EXPECT_EQ(CellLook(1), Look::Flat);
    EXPECT_EQ(CellLook(2), Look::Flat);

    m_driver.MoveMouse(Bar(), Middle(2));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetHotCell(), 2);
    EXPECT_EQ(CellLook(2), Look::Raised);
    m_driver.MoveMouse(Bar(), Middle(3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CellLook(2), Look::Flat);
    EXPECT_EQ(CellLook(3), Look::Raised);

    m_driver.ButtonDown(Bar(), Middle(3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetPressedCell(), 3);
    EXPECT_EQ(CellLook(3), Look::Sunken);
    // Off the cell while pressed: neither hot nor raised.
    m_driver.MoveMouse(Bar(), Middle(4));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CellLook(3), Look::Flat);
    EXPECT_EQ(CellLook(4), Look::Flat);
    m_driver.ButtonUp(Bar(), Middle(4));
    m_driver.RunUntilIdle();
    EXPECT_TRUE(m_source.m_log.empty()) << "released off the pressed cell";

    // The selection goes: grey, flat, never hot.
    m_source.m_branches.clear();
    Update();
    EXPECT_TRUE(m_bar.HasNoMapObject());
    m_driver.MoveMouse(Bar(), Middle(0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetHotCell(), -1);
    for (int i : {0, 1, 4})
        EXPECT_EQ(CellLook(i), Look::Flat) << i;
}

// Two branches, one carrying code 50: the click adds it to the other only,
// the next update shows the cell sunken, a second click removes it from
// both. Without a selected branch a click presses and releases and does
// nothing; without a map view the selection counts as none.
TEST_F(SymbolsBar, ClicksAddAndRemoveThroughTheView)
{
    m_source.m_branches = {{50}, {}};
    Update();
    EXPECT_EQ(CellLook(0), Look::Flat);
    Click(0);
    EXPECT_EQ(m_source.m_log, std::vector<std::string>{"add 50"});
    EXPECT_EQ(m_source.m_branches, (std::vector<std::vector<int>>{{50}, {50}}));
    m_driver.MoveMouse(Bar(), Middle(10));
    m_driver.RunUntilIdle();
    EXPECT_EQ(CellLook(0), Look::Sunken);
    Click(0);
    EXPECT_EQ(m_source.m_log, (std::vector<std::string>{"add 50", "remove 50"}));
    EXPECT_EQ(m_source.m_branches, (std::vector<std::vector<int>>{{}, {}}));

    // A cell's own code: cell 23 stands for 47.
    Click(23);
    EXPECT_EQ(m_source.m_log.back(), "add 47");

    m_source.m_log.clear();
    m_source.m_branches.clear();
    Update();
    m_driver.ButtonDown(Bar(), Middle(5));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetPressedCell(), 5);
    EXPECT_EQ(::GetCapture(), Bar());
    m_driver.ButtonUp(Bar(), Middle(5));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetPressedCell(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(m_source.m_log.empty());

    // No map view: the selected count becomes 0 and clicks do nothing.
    m_source.m_branches = {{}};
    Update();
    m_source.m_bView = false;
    Update();
    EXPECT_EQ(m_bar.GetSelectedCount(), 0);
    Click(0);
    EXPECT_TRUE(m_source.m_log.empty());
}

// A cell's tool is 90000 + i over the cell, its tip the user's name of the
// symbol ('&' doubled) and its prompt the item's name; off the cells the
// idle prompt.
TEST_F(SymbolsBar, ToolsTipsAndPrompts)
{
    m_source.m_userNames[2] = "R&D";
    CString strTip;
    EXPECT_TRUE(m_bar.GetToolTipText(2, strTip));
    EXPECT_EQ(strTip, "R&&D");
    EXPECT_TRUE(m_bar.GetToolTipText(45, strTip));
    EXPECT_EQ(strTip, "Symbol 45");
    EXPECT_FALSE(m_bar.GetToolTipText(46, strTip));
    EXPECT_FALSE(m_bar.GetToolTipText(-1, strTip));

    TOOLINFO ti{};
    m_frame.m_prompts.clear();
    EXPECT_EQ(m_bar.OnToolHitTest(Middle(2), &ti), 90002);
    EXPECT_EQ(ti.uId, 90002u);
    EXPECT_EQ(ti.hwnd, Bar());
    EXPECT_EQ(CRect(ti.rect), m_bar.GetCellRect(2));
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(m_frame.m_prompts, std::vector<std::string>{"Symbol 2"});
    m_frame.m_prompts.clear();
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(1, 1), &ti), -1);
    EXPECT_EQ(m_frame.m_prompts, std::vector<std::string>{"id " + std::to_string(AFX_IDS_IDLEMESSAGE)});
    EXPECT_EQ(m_bar.OnToolHitTest(Middle(2), nullptr), -1) << "the class library's answer without tool info";

    // The tip control asks the bar for the text of the tool.
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = 90002;
    info.hdr.code = TTN_NEEDTEXTA;
    m_bar.SendMessage(WM_NOTIFY, 90002, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "R&&D");
}

// Libraries of other lengths: 45 items give 45 cells and leave the 46th code
// uncounted; 47 give the 46 cells of the code table.
TEST_F(SymbolsBar, ShorterAndLongerLibraries)
{
    struct Case {
        int nItems;
        int nCells;
    };
    for (const Case& c : {Case{45, 45}, Case{47, 46}, Case{0, 0}}) {
        SCOPED_TRACE(c.nItems);
        m_source.m_nItems = c.nItems;
        m_bar.SetSource(&m_source);
        EXPECT_EQ(m_bar.GetCellCount(), c.nCells);
        m_source.m_branches = {{36, 50}};  // 36 is the last cell's code
        Update();
        m_bar.CalcDynamicLayout(84, LM_COMMIT);
        EXPECT_EQ(m_bar.CalcDynamicLayout(0, LM_MRUWIDTH), CSize(84, (c.nCells + 3) / 4 * 20 + 4));
        EXPECT_EQ(m_bar.HitTest(m_bar.GetCellRect(45).CenterPoint()), c.nCells == 46 ? 45 : -1);
        CString strTip;
        EXPECT_EQ(m_bar.GetToolTipText(45, strTip), c.nCells == 46);
        if (c.nCells > 0) {
            EXPECT_EQ(CellLook(0), Look::Sunken);
        }
        m_source.m_branches.clear();
        Update();
    }
}

namespace {

// The main frame made from its resources, headless, with the program's
// hooks.
class SymbolsBarInMainFrame : public testing::Test {
protected:
    void SetUp() override
    {
        ResetAppHooks();
        m_savedOptions = GetAppOptions();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        m_driver.RunUntilIdle();
        GetAppOptions() = m_savedOptions;
        ResetAppHooks();
    }
    CMainFrame& MakeFrame()
    {
        m_pFrame = new CMainFrame;
        EXPECT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        m_driver.RunUntilIdle();
        return *m_pFrame;
    }

    platform::CTestDriver m_driver;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CAppOptions m_savedOptions;
};

}  // namespace

// The frame's symbols bar: id 183 along the right edge, not docked, with
// tips and flyby prompts; shown per "ViewSymbolsBar" and toggled by its
// command; with no map open it shows no selection.
TEST_F(SymbolsBarInMainFrame, StandsAlongTheRightEdgeAndFollowsItsSetting)
{
    for (BYTE bShown : {BYTE(1), BYTE(0)}) {
        SCOPED_TRACE(static_cast<int>(bShown));
        GetAppOptions().m_bViewSymbolsBar = bShown;
        CMainFrame& frame = MakeFrame();
        auto* pBar = dynamic_cast<CSymbolsBar*>(frame.GetSymbolsBar());
        ASSERT_NE(pBar, nullptr);
        EXPECT_EQ(pBar->GetDlgCtrlID(), IDC_SYMBOLS_BAR);
        EXPECT_EQ(pBar->m_pDockBar, nullptr);
        const DWORD dwStyle = pBar->GetBarStyle();
        EXPECT_EQ(dwStyle & (CBRS_ALIGN_RIGHT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
                  DWORD(CBRS_ALIGN_RIGHT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
        EXPECT_EQ(pBar->IsVisible() != FALSE, bShown != 0);
        if (bShown) {
            CRect rcBar;
            pBar->GetWindowRect(&rcBar);
            frame.ScreenToClient(&rcBar);
            CRect rcClient;
            frame.GetClientRect(&rcClient);
            EXPECT_EQ(rcBar.right, rcClient.right);
        }
        pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(pBar->GetSelectedCount(), 0);
        EXPECT_TRUE(pBar->HasNoMapObject());

        frame.SendMessage(WM_COMMAND, ID_VIEW_SYMBOLS_BAR, 0);
        m_driver.RunUntilIdle();
        EXPECT_EQ(pBar->IsVisible() != FALSE, bShown == 0);
        EXPECT_EQ(GetAppOptions().m_bViewSymbolsBar, bShown == 0 ? 1 : 0);
        frame.DestroyWindow();
        m_driver.RunUntilIdle();
        m_pFrame = nullptr;
    }
}

namespace {

class SymbolsBarInProgram : public apptest::AppTest {};

}  // namespace

// In the running program the bar's source reaches the active map view of the
// main window: none while no map is open, the map's view
// while it is open, whose new map has no branch selected.
TEST_F(SymbolsBarInProgram, ReachesTheActiveMapView)
{
    ASSERT_TRUE(Start());
    auto* pBar = dynamic_cast<CSymbolsBar*>(MainFrame()->GetSymbolsBar());
    ASSERT_NE(pBar, nullptr);
    CViewSymbolsBarSource source;
    BOOL bNoBranch = FALSE;
    int nBranches = -1;
    std::vector<int> counts;
    // The map the program opens at start goes first.
    App().CloseAllDocuments(FALSE);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(source.GetSymbolCounts(MainFrame(), bNoBranch, nBranches, counts));

    auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(source.GetSymbolCounts(MainFrame(), bNoBranch, nBranches, counts));
    EXPECT_TRUE(bNoBranch);
    EXPECT_EQ(nBranches, 0);
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pBar->HasNoMapObject());
    EXPECT_EQ(pBar->GetSelectedCount(), 0);

    pDoc->OnCloseDocument();
    m_driver.RunUntilIdle();
    EXPECT_FALSE(source.GetSymbolCounts(MainFrame(), bNoBranch, nBranches, counts));
}
