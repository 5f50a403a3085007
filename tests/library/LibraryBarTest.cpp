// The library bar in a test frame, docked on the left: opening (the same
// file selects, a missing one is reported and adds nothing), layout and
// scroll tables, the wheel, the mouse table (headers, items, the drag
// threshold, double-clicks), closing, the commands and their update rules,
// tips, pixels, the halftone tracker's brush, the docked sizes, the largest
// library a file may hold (opened, scrolled, painted only where in view),
// and the drag: the payload read back, a target answering 128 removes the
// item, one answering nothing leaves it; drops on the bar change nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppHooks.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "library/LibraryBar.h"
#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/HalftoneBrush.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"
#include "tests/library/LibraryFixture.h"
#include "tests/library/LibraryPayload.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"
#include "view/PanWnd.h"

namespace {

using namespace libtest;
using pixeltest::PixelCanvas;
using platform::CTestDriver;

// A frame that keeps the commands its bar sends it.
class CCommandFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    void PostNcDestroy() override {}
};

// A window that takes drops and answers a fixed effect.
class CAnsweringTarget : public COleDropTarget {
public:
    DROPEFFECT m_answer = DROPEFFECT_NONE;
    int m_nDrops = 0;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_answer; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_answer; }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override
    {
        ++m_nDrops;
        return TRUE;
    }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override
    {
        ++m_nDrops;
        return m_answer;
    }
};

// The bar with its painting open to the tests, so that a paint can be
// recorded.
class CTestLibraryBar : public CLibraryBar {
public:
    using CLibraryBar::Paint;
};

class LibraryBar : public testing::Test {
protected:
    void SetUp() override
    {
        m_strFolder = testenv::MakeTempDir("library_bar");
        ASSERT_TRUE(
            m_frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        ASSERT_TRUE(
            m_bar.Create("Libraries", &m_frame, IDC_LIBRARY_BAR,
                         WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
    }

    // A library file of nItems group masters named "Item i".
    std::string WriteLibrary(const char* pszName, int nItems, const char* pszTitle = "Lib")
    {
        CLibrary library;
        library.m_strName = pszTitle;
        for (int i = 0; i < nItems; ++i) {
            const std::string strName = "Item " + std::to_string(i) + (i == 1 ? " & more" : "");
            AddItem(library, strName.c_str(), ("note " + std::to_string(i)).c_str(),
                    NewMaster(i % 2 == 0 ? SHAPE_GROUP : SHAPE_PATH));
            AddIcon(library, RGB(200, 10 * i % 250, 30));
        }
        const std::string path = m_strFolder + "/" + pszName;
        testenv::WriteFile(path, Store(library));
        return path;
    }

    // Sets the bar's client size (docked on the left: its width and height).
    void SizeBar(int cx, int cy)
    {
        m_bar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
        m_driver.RunUntilIdle();
    }

    // A library of ten items in a bar sized to show three columns and two
    // rows of them: scroll positions 0 to 2.
    void OpenInThreeColumnsTwoRows(const char* pszName)
    {
        const std::string path = WriteLibrary(pszName, 10);
        ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
        const int nScroll = ::GetSystemMetrics(SM_CYHSCROLL);
        CRect window;
        m_bar.GetWindowRect(&window);
        CRect client;
        m_bar.GetClientRect(&client);
        SizeBar(3 * 33 + 24 + nScroll + 5 + window.Width() - client.Width(),
                2 * 33 + 27 + m_bar.GetHeaderHeight() + window.Height() - client.Height());
    }

    // The scroll bar's window holds WS_VISIBLE; its arrows can be used.
    std::pair<bool, bool> ScrollBarShownAndUsable()
    {
        CWnd* pScroll = m_bar.GetDlgItem(CLibraryBar::kScrollBarID);
        if (pScroll == nullptr)
            return {false, false};
        SCROLLBARINFO info = {};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(::GetScrollBarInfo(pScroll->m_hWnd, OBJID_CLIENT, &info));
        const bool bShown = (pScroll->GetStyle() & WS_VISIBLE) != 0;
        const bool bUsable = (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) == 0
            && (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE) == 0;
        return {bShown, bUsable};
    }

    CPoint ItemCentre(int n) const { return m_bar.GetItemRect(n).CenterPoint(); }
    CPoint HeaderCentre(int n) const { return m_bar.GetHeaderRect(n).CenterPoint(); }

    CTestDriver m_driver;
    std::string m_strFolder;
    CCommandFrame m_frame;
    CTestLibraryBar m_bar;
};

TEST_F(LibraryBar, OpeningTheSameFileSelectsIt)
{
    const std::string first = WriteLibrary("first.tvl", 4, "First");
    const std::string second = WriteLibrary("second.tvl", 2, "Second");
    ASSERT_TRUE(m_bar.OpenLibrary(first.c_str()));
    ASSERT_TRUE(m_bar.OpenLibrary(second.c_str()));
    EXPECT_EQ(m_bar.GetLibraryCount(), 2);
    EXPECT_EQ(m_bar.GetSelectedLibrary(), 1);
    // The same file under another path (a link to it) is the same library.
    const std::string link = m_strFolder + "/link.tvl";
    ASSERT_EQ(::symlink(first.c_str(), link.c_str()), 0);
    const struct {
        const char* id;
        std::string path;
        int nSelected;
    } rows[] = {{"the same path", first, 0},
                {"another path to it", link, 0},
                {"the other library", second, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(m_bar.OpenLibrary(row.path.c_str()));
        EXPECT_EQ(m_bar.GetLibraryCount(), 2);
        EXPECT_EQ(m_bar.GetSelectedLibrary(), row.nSelected);
    }
}

TEST_F(LibraryBar, ALibraryThatCannotBeReadIsReportedAndNotAdded)
{
    const std::string good = WriteLibrary("good.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(good.c_str()));
    testenv::WriteFile(m_strFolder + "/bad.tvl", "not a library at all");
    ::mkdir((m_strFolder + "/folder.tvl").c_str(), 0755);
    for (const std::string& path :
         {m_strFolder + "/missing.tvl", m_strFolder + "/bad.tvl", m_strFolder + "/folder.tvl"}) {
        SCOPED_TRACE(path);
        CString strText;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            strText = text;
            return IDOK;
        });
        EXPECT_FALSE(m_bar.OpenLibrary(path.c_str()));
        EXPECT_EQ(strText, CString("Can't load library\n") + path.c_str());
        EXPECT_EQ(m_bar.GetLibraryCount(), 1);
        EXPECT_EQ(m_bar.GetSelectedLibrary(), 0);
    }
}

TEST_F(LibraryBar, LayoutAndScrollRange)
{
    const int nHeader = m_bar.GetHeaderHeight();
    const int nScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // Client widths and heights that give the columns and rows asked for:
    // item area width = cx - 8 - 2 - (scroll + 1), columns = (width - 8) / 33;
    // item area height = cy - 8 - header - 4 - 2, rows = (height - 8) / 33.
    auto width = [&](int nColumns) { return nColumns * 33 + 8 + 8 + 2 + nScroll + 1 + 5; };
    auto height = [&](int nRows) { return nRows * 33 + 8 + 8 + nHeader + 4 + 2 + 5; };
    const struct {
        const char* id;
        int nItems;
        int nColumns;
        int nRows;
        int nMax;
    } rows[] = {
        {"ten items in three columns, two rows", 10, 3, 2, 2},
        {"nine items fill three rows", 9, 3, 2, 1},
        {"everything visible", 4, 3, 2, 0},
        {"one column", 5, 1, 2, 3},
        {"no item", 0, 3, 2, 0},
        {"no row fits", 10, 3, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        m_bar.CloseAllLibraries();
        const std::string path = WriteLibrary("grid.tvl", row.nItems);
        ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
        CRect window;
        m_bar.GetWindowRect(&window);
        CRect client;
        m_bar.GetClientRect(&client);
        SizeBar(width(row.nColumns) + window.Width() - client.Width(),
                height(row.nRows) + window.Height() - client.Height());
        EXPECT_EQ(m_bar.GetColumns(), row.nColumns);
        EXPECT_EQ(m_bar.GetRows(), row.nRows);
        EXPECT_EQ(m_bar.GetScrollMax(), row.nMax);
        EXPECT_EQ(m_bar.GetScrollPosition(), 0);
        // The scroll bar keeps its place; with nothing to scroll its arrows
        // are disabled (and enabled again when there is).
        const auto [bShown, bUsable] = ScrollBarShownAndUsable();
        EXPECT_TRUE(bShown);
        EXPECT_EQ(bUsable, row.nMax > 0);
    }
    // With no library there is no item area for it to stand beside.
    m_bar.CloseAllLibraries();
    EXPECT_FALSE(ScrollBarShownAndUsable().first);
}

TEST_F(LibraryBar, TheWheelStopsAtBothEnds)
{
    OpenInThreeColumnsTwoRows("wheel.tvl");
    ASSERT_EQ(m_bar.GetScrollMax(), 2);
    const struct {
        int nDelta;
        BOOL bScrolled;
        int nPosition;
    } steps[] = {{120, FALSE, 0}, {-120, TRUE, 1}, {-120, TRUE, 2}, {-120, FALSE, 2}, {120, TRUE, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.nPosition);
        EXPECT_EQ(m_bar.ScrollByWheel(step.nDelta), step.bScrolled);
        EXPECT_EQ(m_bar.GetScrollPosition(), step.nPosition);
        EXPECT_EQ(m_bar.GetFirstVisible(), step.nPosition * 3);
    }
    // The pan window's steps: one row either way, none for 0.
    m_bar.ScrollBy(0);
    EXPECT_EQ(m_bar.GetScrollPosition(), 1);
    m_bar.ScrollBy(-7);
    EXPECT_EQ(m_bar.GetScrollPosition(), 0);
    m_bar.ScrollBy(-7);
    EXPECT_EQ(m_bar.GetScrollPosition(), 0);
    // Scroll bar codes.
    m_bar.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(m_bar.GetScrollPosition(), 2);
    m_bar.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(m_bar.GetScrollPosition(), 1);
    m_bar.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(m_bar.GetScrollPosition(), 2);
    m_bar.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(m_bar.GetScrollPosition(), 0);
}

// A plain middle press pans the list up and down only, a row a tick
// whatever the distance; the left press that ends it selects nothing.
TEST_F(LibraryBar, TheMiddleButtonPansTheListByRows)
{
    OpenInThreeColumnsTwoRows("pan.tvl");
    ASSERT_EQ(m_bar.GetScrollMax(), 2);
    EXPECT_FALSE(m_bar.PanScroll(40, 0));
    EXPECT_TRUE(m_bar.PanScroll(0, 9));
    EXPECT_EQ(m_bar.GetScrollPosition(), 1);
    EXPECT_TRUE(m_bar.PanScroll(0, -1));
    EXPECT_FALSE(m_bar.PanScroll(0, -1));

    m_bar.SelectItem(-1);
    const CPoint pt = ItemCentre(0);
    m_driver.MoveMouse(m_bar.m_hWnd, pt);
    m_driver.ButtonDown(m_bar.m_hWnd, pt, platform::MouseButton::Middle);
    m_driver.ButtonUp(m_bar.m_hWnd, pt, platform::MouseButton::Middle);
    m_driver.RunUntilIdle();
    const HWND hwndPan = m_driver.Find({.className = CString(CPanWnd::ClassName())});
    ASSERT_NE(hwndPan, nullptr);
    auto* pPan = dynamic_cast<CPanWnd*>(CWnd::FromHandlePermanent(hwndPan));
    ASSERT_NE(pPan, nullptr);
    EXPECT_EQ(pPan->GetImageOffset(), CPanWnd::kImageVert);
    // Sideways: nothing moves, the resting cursor of vertical panning.
    const CPoint start = pPan->GetStart();
    m_driver.MoveMouse(m_bar.m_hWnd, CPoint(start.x + 60, start.y));
    m_driver.RunUntilIdle();
    m_driver.Advance(3 * CPanWnd::kTimerPeriod);
    EXPECT_EQ(m_bar.GetScrollPosition(), 0);
    EXPECT_EQ(pPan->GetCursorId(), 397u);
    // Down: a row a tick up to the end.
    m_driver.MoveMouse(m_bar.m_hWnd, CPoint(start.x, start.y + 100));
    m_driver.RunUntilIdle();
    m_driver.Advance(CPanWnd::kTimerPeriod);
    EXPECT_EQ(m_bar.GetScrollPosition(), 1);
    m_driver.Advance(5 * CPanWnd::kTimerPeriod);
    EXPECT_EQ(m_bar.GetScrollPosition(), 2);
    m_driver.Click(m_bar.m_hWnd, ItemCentre(7));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwndPan));
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), -1);
    // Ctrl with the press: no panning.
    m_driver.KeyDown(VK_CONTROL);
    m_driver.Click(m_bar.m_hWnd, pt, platform::MouseButton::Middle);
    m_driver.KeyUp(VK_CONTROL);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Find({.className = CString(CPanWnd::ClassName())}), nullptr);
}

TEST_F(LibraryBar, TheTextViewHasOneColumnAsWideAsTheBar)
{
    const std::string path = WriteLibrary("text.tvl", 6);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_bar.ViewAsText();
    EXPECT_EQ(m_bar.GetView(), 1);
    EXPECT_EQ(m_bar.GetColumns(), 1);
    EXPECT_EQ(m_bar.GetCellSize().cx, m_bar.GetItemArea().Width() - 8);
    m_bar.ViewAsIcons();
    EXPECT_EQ(m_bar.GetView(), 0);
    EXPECT_EQ(m_bar.GetCellSize(), CSize(33, 33));
}

TEST_F(LibraryBar, PressesOnHeadersAndItems)
{
    const std::string first = WriteLibrary("a.tvl", 5, "A");
    const std::string second = WriteLibrary("b.tvl", 5, "B");
    ASSERT_TRUE(m_bar.OpenLibrary(first.c_str()));
    ASSERT_TRUE(m_bar.OpenLibrary(second.c_str()));
    ASSERT_EQ(m_bar.GetSelectedLibrary(), 1);

    // A header selects its library and clears the item.
    m_driver.Click(m_bar.m_hWnd, HeaderCentre(0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetSelectedLibrary(), 0);
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), -1);

    // An item: selected, and a move of 3 pixels or less starts no drag.
    const CPoint pt = ItemCentre(2);
    m_driver.MoveMouse(m_bar.m_hWnd, pt);
    m_driver.ButtonDown(m_bar.m_hWnd, pt);
    m_driver.MoveMouse(m_bar.m_hWnd, CPoint(pt.x + 2, pt.y + 2));
    m_driver.MoveMouse(m_bar.m_hWnd, CPoint(pt.x + 3, pt.y));
    m_driver.ButtonUp(m_bar.m_hWnd, CPoint(pt.x + 3, pt.y));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), 2);
    EXPECT_EQ(m_bar.GetLibrary(0)->GetItemCount(), 5);

    // Empty item space clears the item.
    const CRect area = m_bar.GetItemArea();
    m_driver.Click(m_bar.m_hWnd, CPoint(area.right - 3, area.bottom - 3));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), -1);
}

TEST_F(LibraryBar, DoubleClickOnAnItemPlacesIt)
{
    const std::string path = WriteLibrary("dbl.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_driver.DoubleClick(m_bar.m_hWnd, ItemCentre(1));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), 1);
    ASSERT_FALSE(m_frame.m_commands.empty());
    EXPECT_EQ(m_frame.m_commands.back(), static_cast<UINT>(ID_GET_OBJECT_FROM_LIBRARY));
}

TEST_F(LibraryBar, ClosingLibraries)
{
    const std::string a = WriteLibrary("a.tvl", 2, "A");
    const std::string b = WriteLibrary("b.tvl", 2, "B");
    const std::string c = WriteLibrary("c.tvl", 2, "C");
    for (const std::string& path : {a, b, c})
        ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_bar.SelectLibrary(1);
    m_bar.CloseSelectedLibrary();
    EXPECT_EQ(m_bar.GetLibraryPaths(), (std::vector<CString>{a.c_str(), c.c_str()}));
    EXPECT_EQ(m_bar.GetSelectedLibrary(), 0);
    EXPECT_EQ(m_bar.GetSelectedItemIndex(), -1);
    m_bar.OnCloseAllLibraries();
    EXPECT_EQ(m_bar.GetLibraryCount(), 0);
    EXPECT_EQ(m_bar.GetSelectedLibrary(), -1);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(m_bar.IsWindowVisible());
    EXPECT_FALSE(m_bar.HasSelection(FALSE));
}

TEST_F(LibraryBar, UpdateRules)
{
    class CRecordingCmdUI : public CCmdUI {
    public:
        BOOL m_bEnabled = FALSE;
        int m_nCheck = -1;
        void Enable(BOOL bOn) override { m_bEnabled = bOn; }
        void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    };
    auto update = [&](UINT nID) {
        CRecordingCmdUI ui;
        ui.m_nID = nID;
        EXPECT_TRUE(m_bar.OnUpdateLibraryCommand(&ui));
        return std::make_pair(ui.m_bEnabled, ui.m_nCheck);
    };
    EXPECT_EQ(update(ID_LIBRARY_OPEN).first, TRUE);
    EXPECT_EQ(update(ID_LIBRARY_CLOSE).first, FALSE);
    EXPECT_EQ(update(ID_LIBRARY_COPY_ITEM).first, FALSE);
    const std::string path = WriteLibrary("rules.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(update(ID_LIBRARY_CLOSE).first, TRUE);
    EXPECT_EQ(update(ID_LIBRARY_CLOSE_ALL).first, TRUE);
    EXPECT_EQ(update(ID_LIBRARY_SHOW_ICONS), std::make_pair(TRUE, 1));
    EXPECT_EQ(update(ID_LIBRARY_SHOW_TEXT), std::make_pair(TRUE, 0));
    EXPECT_EQ(update(ID_LIBRARY_COPY_ITEM).first, FALSE);
    m_bar.SelectItem(2);
    EXPECT_EQ(update(ID_LIBRARY_COPY_ITEM).first, TRUE);
    EXPECT_EQ(update(ID_GET_OBJECT_FROM_LIBRARY).first, TRUE);
    CRecordingCmdUI other;
    other.m_nID = ID_FILE_NEW;
    EXPECT_FALSE(m_bar.OnUpdateLibraryCommand(&other));
}

TEST_F(LibraryBar, SelectionQueries)
{
    const std::string path = WriteLibrary("sel.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_driver.RunUntilIdle();
    const struct {
        int nIndex;
        int nSelected;
    } rows[] = {{-5, -1}, {0, 0}, {2, 2}, {3, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nIndex);
        m_bar.SelectItem(row.nIndex);
        EXPECT_EQ(m_bar.GetSelectedItemIndex(), row.nSelected);
        EXPECT_EQ(m_bar.HasSelection(TRUE), row.nSelected >= 0);
        EXPECT_EQ(m_bar.GetSelectedItem() != nullptr, row.nSelected >= 0);
    }
    CString strName;
    EXPECT_TRUE(m_bar.GetItemName(1, strName));
    EXPECT_EQ(strName, CString("Item 1 && more"));
    EXPECT_FALSE(m_bar.GetItemName(3, strName));
    // The library queries reach the bar once it is installed.
    SetLibraryBarSelection(&m_bar);
    m_bar.SelectItem(0);
    EXPECT_TRUE(GetLibraryBarSelection()->HasSelectedMaster());
    SetLibraryBarSelection(nullptr);
}

TEST_F(LibraryBar, ItemTipsAndStatus)
{
    const std::string path = WriteLibrary("tips.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_driver.RunUntilIdle();
    TOOLINFO ti = {};
    EXPECT_EQ(m_bar.OnToolHitTest(ItemCentre(1), &ti), static_cast<INT_PTR>(CLibraryBar::kFirstToolID + 1));
    EXPECT_EQ(ti.uId, CLibraryBar::kFirstToolID + 1);
    EXPECT_EQ(CRect(ti.rect), m_bar.GetItemRect(1));
    TOOLINFO none = {};
    EXPECT_EQ(m_bar.OnToolHitTest(HeaderCentre(0), &none), -1);
    // The tip's text: the name, '&' doubled, at most 80 characters.
    NMTTDISPINFOA info = {};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = CLibraryBar::kFirstToolID + 1;
    info.hdr.hwndFrom = nullptr;
    EXPECT_TRUE(m_bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(info.lpszText, "Item 1 && more");
}

// The records a paint of the bar leaves in a metafile: what it draws.
UINT PaintRecords(CTestLibraryBar& bar)
{
    const HDC hdc = ::CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    CDC dc;
    dc.Attach(hdc);
    bar.Paint(&dc);
    dc.Detach();
    const HENHMETAFILE hemf = ::CloseEnhMetaFile(hdc);
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(hemf, sizeof(header), &header);
    ::DeleteEnhMetaFile(hemf);
    return header.nRecords;
}

// The most items a file may hold: the library opens, scrolls to its last row
// and paints only the rows in view, drawing no more than a library of just
// those items does.
TEST_F(LibraryBar, TheLargestLibraryOpensScrollsAndPaintsOnlyItsVisibleRows)
{
    const int nScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect window;
    m_bar.GetWindowRect(&window);
    CRect client;
    m_bar.GetClientRect(&client);
    // Five columns, four rows (see LayoutAndScrollRange).
    auto size = [&] {
        SizeBar(5 * 33 + 8 + 8 + 2 + nScroll + 1 + 5 + window.Width() - client.Width(),
                4 * 33 + 8 + 8 + m_bar.GetHeaderHeight() + 4 + 2 + 5 + window.Height() - client.Height());
        ASSERT_EQ(m_bar.GetColumns(), 5);
        ASSERT_EQ(m_bar.GetRows(), 4);
    };
    // What a library of exactly the cells in view (and the partly visible
    // row) draws.
    const std::string view = m_strFolder + "/view.tvl";
    testenv::WriteFile(view, LibraryWithStrip(5 * 5, 0, 0));
    ASSERT_TRUE(m_bar.OpenLibrary(view.c_str()));
    size();
    const UINT nViewRecords = PaintRecords(m_bar);
    m_bar.CloseAllLibraries();

    const int nItems = CLibrary::kMaxItems;
    const std::string large = m_strFolder + "/large.tvl";
    testenv::WriteFile(large, LibraryWithStrip(nItems, 0, 0));
    ASSERT_TRUE(m_bar.OpenLibrary(large.c_str()));
    size();
    ASSERT_EQ(m_bar.GetLibrary(0)->GetItemCount(), nItems);
    EXPECT_EQ(m_bar.GetScrollMax(), nItems / 5 - 4);
    EXPECT_EQ(PaintRecords(m_bar), nViewRecords);

    // To the last row by the scroll bar, back one row by the wheel, and down
    // again to the end, where the wheel stops.
    m_bar.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(m_bar.GetScrollPosition(), nItems / 5 - 4);
    EXPECT_TRUE(m_bar.ScrollByWheel(120));
    EXPECT_TRUE(m_bar.ScrollByWheel(-120));
    EXPECT_FALSE(m_bar.ScrollByWheel(-120));
    EXPECT_EQ(m_bar.GetFirstVisible(), nItems - 4 * 5);
    EXPECT_LE(PaintRecords(m_bar), nViewRecords);

    // The last item, selected, is drawn in the last cell in view.
    m_bar.SelectItem(nItems - 1);
    const CRect last = m_bar.GetItemRect(nItems - 1);
    EXPECT_EQ(last, m_bar.GetItemRect(m_bar.GetFirstVisible() + 19));
    m_bar.Invalidate();
    m_driver.RunUntilIdle();
    CRect image;
    m_bar.GetWindowRect(&image);
    PixelCanvas canvas(image.Width(), image.Height());
    ASSERT_TRUE(::CopyWindowImage(m_bar.m_hWnd, canvas.m_hdc, 0, 0));
    CPoint origin(0, 0);
    m_bar.ClientToScreen(&origin);
    EXPECT_EQ(canvas.Pixel(last.left + origin.x - image.left, last.top + origin.y - image.top),
              RGB(255, 0, 0));
    // The thumb goes half-way: the rows there are in view.
    m_bar.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBTRACK, nItems / 10), 0);
    EXPECT_EQ(m_bar.GetFirstVisible(), nItems / 2);
}

TEST_F(LibraryBar, PaintsHeadersItemsAndTheSelection)
{
    const std::string path = WriteLibrary("paint.tvl", 4);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    m_bar.SelectItem(1);
    m_bar.Invalidate();
    m_driver.RunUntilIdle();
    CRect client;
    m_bar.GetClientRect(&client);
    PixelCanvas canvas(client.Width() + 20, client.Height() + 20);
    ASSERT_TRUE(::CopyWindowImage(m_bar.m_hWnd, canvas.m_hdc, 0, 0));
    CRect window;
    m_bar.GetWindowRect(&window);
    CPoint origin(0, 0);
    m_bar.ClientToScreen(&origin);
    const CPoint offset(origin.x - window.left, origin.y - window.top);
    auto at = [&](CPoint pt) { return canvas.Pixel(pt.x + offset.x, pt.y + offset.y); };
    // The selected item's frame is red, an unselected one the background.
    const CRect selected = m_bar.GetItemRect(1);
    const CRect other = m_bar.GetItemRect(0);
    EXPECT_EQ(at(CPoint(selected.left, selected.top)), RGB(255, 0, 0));
    EXPECT_EQ(at(CPoint(selected.right - 1, selected.bottom - 1)), RGB(255, 0, 0));
    EXPECT_EQ(at(CPoint(other.left, other.top)), CLibrary::kBackground);
    // The icon: its colour inside, the black corner transparent.
    EXPECT_EQ(at(CPoint(other.left + 2 + 15, other.top + 2 + 15)), RGB(200, 0, 30));
    EXPECT_EQ(at(CPoint(other.left + 2 + 1, other.top + 2 + 1)), CLibrary::kBackground);
    // The item area's frame: white then light grey at the top-left.
    const CRect area = m_bar.GetItemArea();
    EXPECT_EQ(at(CPoint(area.left, area.top)), RGB(255, 255, 255));
    EXPECT_EQ(at(CPoint(area.left + 1, area.top + 1)), RGB(223, 223, 223));
    EXPECT_EQ(at(CPoint(area.right - 1, area.bottom - 1)), RGB(0, 0, 0));
    // The selected header is sunken: shadow at its top-left.
    const CRect headers = m_bar.GetHeaderArea();
    EXPECT_EQ(at(CPoint(headers.left, headers.top)), ::GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(LibraryBar, HalftoneTrackerDrawnTwiceRestoresEveryPixel)
{
    PixelCanvas canvas(40, 30);
    canvas.FillNoise(7);
    const std::vector<COLORREF> before = canvas.Pixels();
    const HGDIOBJ hOld = ::SelectObject(canvas.m_hdc, AfxGetHalftoneBrush()->GetSafeHandle());
    ::PatBlt(canvas.m_hdc, 3, 4, 30, 20, PATINVERT);
    EXPECT_NE(canvas.Pixels(), before);
    // A checkerboard: neighbours differ.
    EXPECT_NE(canvas.Pixel(5, 5) ^ before[5 * 40 + 5], canvas.Pixel(6, 5) ^ before[5 * 40 + 6]);
    ::PatBlt(canvas.m_hdc, 3, 4, 30, 20, PATINVERT);
    ::SelectObject(canvas.m_hdc, hOld);
    EXPECT_EQ(canvas.Pixels(), before);
}

// The edge answers the hit test as a sizing border, so the press on it comes
// as a non-client one; it still starts the tracker, and the release sizes
// the docked bar by the pointer's way. A pointer past the least width leaves
// the tracker where it was.
TEST_F(LibraryBar, DraggingTheEdgeSizesTheDockedBar)
{
    const std::string path = WriteLibrary("edge.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    const struct {
        int dx;
        int nChange;  // the width's: 1 wider, -1 narrower, 0 the same
    } rows[] = {{90, 1}, {-100, -1}, {-600, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dx);
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
        CRect before;
        m_bar.GetWindowRect(&before);
        ASSERT_FALSE(m_bar.GetEdgeRect().IsRectEmpty());
        const CPoint edge = m_bar.GetEdgeRect().CenterPoint();
        m_driver.ButtonDown(m_bar.m_hWnd, edge);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_bar.IsTracking());
        m_driver.MoveMouse(m_bar.m_hWnd, CPoint(edge.x + row.dx, edge.y));
        m_driver.ButtonUp(m_bar.m_hWnd, CPoint(edge.x + row.dx, edge.y));
        m_driver.RunUntilIdle();
        EXPECT_FALSE(m_bar.IsTracking());
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
        CRect after;
        m_bar.GetWindowRect(&after);
        const int nChange = (after.Width() > before.Width()) - (after.Width() < before.Width());
        EXPECT_EQ(nChange, row.nChange) << before.Width() << " -> " << after.Width();
    }
}

TEST_F(LibraryBar, DockedSizesSnapToCells)
{
    const std::string path = WriteLibrary("snap.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    const int nMarginX = ::GetSystemMetrics(SM_CYHSCROLL) + 19;
    const int nMarginY = m_bar.GetHeaderHeight() + 22;
    const struct {
        CSize in;
        CSize out;
    } rows[] = {
        {{nMarginX + 70, nMarginY + 70}, {nMarginX + 66, nMarginY + 66}},
        {{10, 10}, {nMarginX + 33, nMarginY + 33}},
        {{nMarginX + 33, nMarginY + 100}, {nMarginX + 33, nMarginY + 99}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in.cx);
        EXPECT_EQ(m_bar.SnapToCells(row.in), row.out);
    }
}

// --- Drag and drop --------------------------------------------------------------------

TEST_F(LibraryBar, ThePayloadReadsBack)
{
    CLibrary library;
    FillLibrary(library, {SHAPE_PATH, SHAPE_GROUP});
    const std::string path = m_strFolder + "/payload.tvl";
    testenv::WriteFile(path, Store(library));
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    EXPECT_EQ(m_bar.RenderSelectedItem(), nullptr);
    m_bar.SelectItem(0);
    const HGLOBAL hData = m_bar.RenderSelectedItem();
    Payload payload;
    ASSERT_TRUE(ReadPayload(hData, payload));
    ::GlobalFree(hData);
    EXPECT_EQ(payload.nFlags, 0);
    ASSERT_EQ(payload.pGroup->GetMemberCount(), 1);
    EXPECT_EQ(payload.pGroup->GetMember(0)->GetType(), SHAPE_PATH);
    // The library's fonts, by the library's ids.
    ASSERT_NE(payload.fonts.FindByID(kFontA), nullptr);
    EXPECT_EQ(payload.fonts.FindByID(kFontA)->GetFace().GetName(), CString("Verdana"));
    EXPECT_EQ(payload.nMarker, 1);
    EXPECT_EQ(payload.icon.m_strName, CString("Item0"));
    EXPECT_EQ(payload.icon.m_strDescription, CString("Text of item 0"));
    EXPECT_NE(payload.icon.m_hPicture, nullptr);
}

// Drags item 2 of a library of 4 onto a window whose target answers the
// effect; the items left.
int DragOnto(CTestDriver& driver, CLibraryBar& bar, CFrameWnd& frame, const std::string& path,
             DROPEFFECT answer)
{
    CWnd target;
    EXPECT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "target", WS_CHILD | WS_VISIBLE,
                                CRect(400, 100, 600, 300), &frame, 999));
    CAnsweringTarget dropTarget;
    EXPECT_TRUE(dropTarget.Register(&target));
    EXPECT_TRUE(bar.OpenLibrary(path.c_str()));
    driver.RunUntilIdle();
    dropTarget.m_answer = answer;
    bool bInLoop = false;
    driver.AnswerModal(platform::ModalKind::Drag, [&](HWND) {
        bInLoop = true;
        driver.MoveMouse(target.m_hWnd, CPoint(50, 50));
        driver.RunUntilIdle();
        driver.MoveMouse(target.m_hWnd, CPoint(51, 50));
        driver.RunUntilIdle();
        driver.ButtonUp(target.m_hWnd, CPoint(51, 50));
    });
    const CPoint pt = bar.GetItemRect(2).CenterPoint();
    driver.MoveMouse(bar.m_hWnd, pt);
    driver.ButtonDown(bar.m_hWnd, pt);
    driver.MoveMouse(bar.m_hWnd, CPoint(pt.x + 4, pt.y));
    driver.RunUntilIdle();
    EXPECT_TRUE(bInLoop);
    dropTarget.Revoke();
    target.DestroyWindow();
    // The file is never touched by a drag.
    CLibrary reread;
    EXPECT_TRUE(reread.Load(path.c_str()));
    EXPECT_EQ(reread.GetItemCount(), 4);
    return bar.GetLibrary(0)->GetItemCount();
}

TEST_F(LibraryBar, ARefusedDragLeavesTheItem)
{
    EXPECT_EQ(DragOnto(m_driver, m_bar, m_frame, WriteLibrary("drag.tvl", 4), DROPEFFECT_NONE), 4);
}

TEST_F(LibraryBar, ADragAnswered128RemovesTheItem)
{
    EXPECT_EQ(DragOnto(m_driver, m_bar, m_frame, WriteLibrary("drag.tvl", 4), 128), 3);
}

TEST_F(LibraryBar, NothingCanBeDroppedOnTheBar)
{
    const std::string path = WriteLibrary("drop.tvl", 3);
    ASSERT_TRUE(m_bar.OpenLibrary(path.c_str()));
    auto textBlock = [] {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 6);
        std::memcpy(::GlobalLock(h), "hello", 6);
        ::GlobalUnlock(h);
        return h;
    };
    const struct {
        const char* id;
        CLIPFORMAT cf;
        DROPEFFECT offered;
    } rows[] = {
        {"text", CF_TEXT, DROPEFFECT_NONE},
        {"the drawing format", static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing")),
         DROPEFFECT_COPY},
        {"its own items", CLibraryBar::GetLibraryFormat(), DROPEFFECT_COPY | DROPEFFECT_LINK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(row.cf, textBlock());
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        EXPECT_EQ(m_bar.OnDragEnter(&m_bar, &data, 0, CPoint(10, 10)), DROPEFFECT_NONE);
        EXPECT_EQ(m_bar.GetOfferedEffect(), row.offered);
        EXPECT_EQ(m_bar.OnDragOver(&m_bar, &data, 0, CPoint(10, 10)), DROPEFFECT_NONE);
        EXPECT_FALSE(m_bar.OnDrop(&m_bar, &data, DROPEFFECT_COPY, CPoint(10, 10)));
        EXPECT_EQ(m_bar.GetLibrary(0)->GetItemCount(), 3);
        data.Release();
        pSource->InternalRelease();
    }
}

// --- The main frame's hooks -------------------------------------------------------------

TEST_F(LibraryBar, TheHooksReachTheFramesBar)
{
    CAppHooks hooks;
    InstallLibraryBarHooks(hooks);
    CCommandFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500)));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CControlBar* pBar = hooks.createLibraryBar(frame);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar, GetTheLibraryBar());
    EXPECT_EQ(GetLibraryBarSelection(), GetTheLibraryBar());
    EXPECT_EQ(GetLibraryItemSource(), GetTheLibraryBar()) << "the map view's selected item";
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    const std::string path = WriteLibrary("hooks.tvl", 3);
    EXPECT_TRUE(hooks.openLibrary(path.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(hooks.libraryBarPaths(), (std::vector<CString>{path.c_str()}));
    EXPECT_TRUE(hooks.libraryCommand(ID_LIBRARY_SHOW_TEXT));
    EXPECT_EQ(GetTheLibraryBar()->GetView(), 1);
    EXPECT_FALSE(hooks.libraryCommand(ID_FILE_NEW));
    EXPECT_TRUE(hooks.closeAllLibraries());
    EXPECT_EQ(GetTheLibraryBar()->GetLibraryCount(), 0);
    frame.DestroyWindow();
    EXPECT_EQ(GetTheLibraryBar(), nullptr);
    EXPECT_EQ(GetLibraryItemSource(), nullptr) << "the bar took itself out";
    SetLibraryBarSelection(nullptr);
}

}  // namespace
