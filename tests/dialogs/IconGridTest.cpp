// The icon grid on a live window through the test driver: the layout with
// and without a scroll bar, scrolling to the last row (by messages and by
// the bar's own arrow), clicks on cells and between them reaching the
// parent, a static made without SS_NOTIFY taking clicks once it has icons,
// and the selected cell's red frame on the pixels shown.
#include "dialogs/IconGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/SystemValues.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

constexpr int kIcon = 16;
constexpr int kPitch = kIcon + 6;
constexpr UINT kGridID = 1322;
// Four columns of 16-pixel icons and three whole rows fit the client area.
constexpr int kClientWidth = 4 * kPitch;
constexpr int kClientHeight = 70;

COLORREF IconColor(int i)
{
    return RGB(10 * i, 200 - 10 * i, 40);
}

// A list of n icons, each a square of its own colour.
HIMAGELIST MakeIcons(int n)
{
    HIMAGELIST himl = ImageList_Create(kIcon, kIcon, ILC_COLOR24, n, 1);
    for (int i = 0; i < n; ++i) {
        HBITMAP hbm = pixeltest::PaintedBitmap(kIcon, kIcon, [i](int, int) { return IconColor(i); });
        ImageList_Add(himl, hbm, nullptr);
        DeleteObject(hbm);
    }
    return himl;
}

// The dialog the grid sits on: it keeps the clicks the grid reports.
class CGridParent : public CWnd {
public:
    std::vector<WPARAM> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

class IconGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Symbols", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr));
        // Room for the scroll bar beside the four columns, so a bar does not
        // change the columns.
        const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
        ASSERT_LT(cxBar, kPitch - 4);
        ASSERT_TRUE(m_grid.Create("", WS_CHILD | WS_VISIBLE,
                                  CRect(10, 10, 10 + kClientWidth + cxBar, 10 + kClientHeight), &m_parent,
                                  kGridID));
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        if (m_himl != nullptr)
            ImageList_Destroy(m_himl);
    }
    void Attach(int n)
    {
        m_himl = MakeIcons(n);
        m_grid.SetImageList(m_himl);
        m_driver.RunUntilIdle();
    }
    bool HasBar() const { return (m_grid.GetStyle() & WS_VSCROLL) != 0; }

    platform::CTestDriver m_driver;
    CGridParent m_parent;
    CIconGrid m_grid;
    HIMAGELIST m_himl = nullptr;
};

TEST_F(IconGridTest, LaysOutAScrollBarOnlyWhenTheLastRowDoesNotFit)
{
    struct Case {
        const char* id;
        int nIcons;
        bool bBar;
        int nScrollMax;
    };
    const Case cases[] = {
        {"one-row", 3, false, 0},
        {"rows-that-fit", 12, false, 0},
        {"one-row-more", 13, true, kPitch},
        {"two-rows-more", 20, true, 2 * kPitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (m_himl != nullptr)
            ImageList_Destroy(m_himl);
        Attach(c.nIcons);
        EXPECT_EQ(HasBar(), c.bBar);
        EXPECT_EQ(m_grid.m_nScrollMax, c.nScrollMax);
        EXPECT_EQ(m_grid.m_nScrollPos, 0);
        EXPECT_EQ(m_grid.GetSelection(), 0);
        EXPECT_EQ(m_grid.GetColumnCount(), 4);
        if (c.bBar) {
            int nMin = -1;
            int nMax = -1;
            m_grid.GetScrollRange(SB_VERT, &nMin, &nMax);
            EXPECT_EQ(nMin, 0);
            EXPECT_EQ(nMax, c.nScrollMax);
        }
    }
}

TEST_F(IconGridTest, ScrollsWithinItsRangeAndShowsTheLastRowWhole)
{
    Attach(20);
    struct Step {
        const char* id;
        UINT nCode;
        UINT nPos;
        int nExpected;
    };
    const Step steps[] = {
        {"up-at-top", SB_LINEUP, 0, 0},
        {"page-up-at-top", SB_PAGEUP, 0, 0},
        {"line-down", SB_LINEDOWN, 0, 10},
        {"thumb", SB_THUMBPOSITION, 7, 7},
        {"page-down-stops-at-max", SB_PAGEDOWN, 0, 2 * kPitch},
        {"line-down-at-max", SB_LINEDOWN, 0, 2 * kPitch},
        {"thumb-beyond", SB_THUMBPOSITION, 500, 2 * kPitch},
        {"line-up", SB_LINEUP, 0, 2 * kPitch - 10},
        {"page-up-stops-at-top", SB_PAGEUP, 0, 0},
        {"thumb-again", SB_THUMBPOSITION, 30, 30},
        {"tracking-left-alone", SB_THUMBTRACK, 5, 30},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        m_grid.SendMessage(WM_VSCROLL, MAKELONG(s.nCode, s.nPos), 0);
        EXPECT_EQ(m_grid.m_nScrollPos, s.nExpected);
        EXPECT_EQ(m_grid.GetScrollPos(SB_VERT), s.nExpected);
    }
    // At the largest position the last row lies wholly inside the client area.
    m_grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    CRect rcClient;
    m_grid.GetClientRect(&rcClient);
    const CRect rcLast = m_grid.GetCellRect(19);
    EXPECT_GE(rcLast.top, 0);
    EXPECT_LE(rcLast.bottom, rcClient.bottom);
}

TEST_F(IconGridTest, TheBarsOwnArrowScrollsTheGrid)
{
    Attach(20);
    ASSERT_TRUE(HasBar());
    CRect rcWindow;
    m_grid.GetWindowRect(&rcWindow);
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The bottom arrow, in client coordinates (right of the client area).
    const POINT ptArrow{kClientWidth + cxBar / 2, rcWindow.Height() - cxBar / 2};
    m_driver.Click(m_grid.m_hWnd, ptArrow);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_grid.m_nScrollPos, 10);
}

TEST_F(IconGridTest, AClickSelectsTheCellUnderItAndReachesTheParent)
{
    Attach(20);
    struct Case {
        const char* id;
        POINT pt;
        int nExpected;
    };
    const Case cases[] = {
        {"first-cell", {3 + 2, 3 + 2}, 0},
        {"cell-5", {kPitch + 3 + 8, kPitch + 3 + 8}, 5},
        {"between-cells-keeps", {kPitch + 1, 8}, 5},
        {"last-visible-row", {3 * kPitch + 3 + 15, 2 * kPitch + 3 + 15}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_parent.m_commands.clear();
        m_driver.Click(m_grid.m_hWnd, c.pt);
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_grid.GetSelection(), c.nExpected);
        ASSERT_FALSE(m_parent.m_commands.empty());
        EXPECT_EQ(m_parent.m_commands.front(), MAKELONG(kGridID, STN_CLICKED));
    }
    // Scrolled down a row, the same point lies on the cell a row further on.
    m_grid.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, kPitch), 0);
    m_driver.Click(m_grid.m_hWnd, {kPitch + 3 + 8, 3 + 8});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_grid.GetSelection(), 5);
}

TEST_F(IconGridTest, AStaticOfADialogTakesClicksOnceItShowsIcons)
{
    // As a dialog's template makes it: a plain static, then subclassed.
    const HWND hwnd = ::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 200, 10, 100, 90,
                                       m_parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR{1230}), nullptr,
                                       nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(::GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY, 0);
    CIconGrid grid;
    ASSERT_TRUE(grid.SubclassWindow(hwnd));
    m_himl = MakeIcons(6);
    grid.SetImageList(m_himl);
    m_driver.RunUntilIdle();
    m_parent.m_commands.clear();
    m_driver.Click(hwnd, {kPitch + 3 + 4, 3 + 4});
    m_driver.RunUntilIdle();
    EXPECT_EQ(grid.GetSelection(), 1);
    EXPECT_EQ(m_parent.m_commands.size(), 1u);
    grid.DestroyWindow();
}

TEST_F(IconGridTest, TheSelectedCellIsFramedInRed)
{
    Attach(8);
    m_driver.Click(m_grid.m_hWnd, {kPitch + 3 + 4, 3 + 4});
    CRect rcWindow;
    m_grid.GetWindowRect(&rcWindow);
    const std::vector<COLORREF> pixels = dialogtest::Shown(m_driver, m_grid.m_hWnd);
    ASSERT_EQ(pixels.size(), size_t(rcWindow.Width() * rcWindow.Height()));
    auto at = [&](int x, int y) { return pixels[size_t(y * rcWindow.Width() + x)]; };
    const CRect rcSelected = m_grid.GetCellRect(1);
    const CRect rcOther = m_grid.GetCellRect(2);
    EXPECT_EQ(at(rcSelected.left - 1, rcSelected.top - 1), RGB(255, 0, 0));
    EXPECT_EQ(at(rcSelected.right, rcSelected.bottom), RGB(255, 0, 0));
    EXPECT_EQ(at(rcOther.left - 1, rcOther.top - 1), ::GetSysColor(COLOR_BTNFACE));
    // Each icon shows at its cell, the frame of the client area is black.
    EXPECT_EQ(at(rcOther.left + 8, rcOther.top + 8), IconColor(2));
    EXPECT_EQ(at(0, 0), RGB(0, 0, 0));
}

}  // namespace
