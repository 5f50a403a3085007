// The colour popup on its own through the test driver, offered every
// message first as its frame does: the items and the popup's place, the hit
// test of the grid, the cell under the pointer and the prompts, a click
// posting the grid's command with the cell in the high word, a key or a
// press elsewhere closing it without a command, leaving it, and the colours
// on its pixels.
#include "app/PopupToolbarWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/PopupMessages.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"
#include "tests/support/PixelCanvas.h"

namespace {

const UINT kLineColorItems[] = {ID_LINE_COLOR_NONE, 0, ID_LINE_COLOR_GRID, 0, ID_LINE_COLOR_MORE};
const UINT kTextColorItems[] = {ID_TEXT_COLOR_GRID, 0, ID_TEXT_COLOR_MORE};

COLORREF PaletteColor(int i)
{
    return RGB(15 * i, 255 - 15 * i, (i % 2) * 200);
}

// The popup's owner: keeps the commands, prompts and closings it hears.
class COwnerWnd : public CWnd {
public:
    std::vector<WPARAM> m_commands;
    std::vector<WPARAM> m_prompts;
    std::vector<LPARAM> m_closed;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        EXPECT_EQ(lParam, 0);
        m_commands.push_back(wParam);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING) {
            m_prompts.push_back(wParam);
            return 0;
        }
        if (message == ClosePopupMessage()) {
            m_closed.push_back(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PopupToolbarWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400,
                                     nullptr, nullptr));
        m_owner.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        m_owner.DestroyWindow();
    }
    void Open(const UINT* pIDs, int nCount, UINT nGridID, int x = 100, int y = 300)
    {
        m_pPopup = new CPopupToolbarWnd;
        for (int i = 0; i < 16; ++i)
            m_pPopup->m_colors[size_t(i)] = PaletteColor(i);
        ASSERT_TRUE(m_pPopup->CreateWithItems(&m_owner, x, y, pIDs, nCount, nGridID));
        m_hPopup = m_pPopup->m_hWnd;
        Pump();
    }
    // The loop as the frame runs it while the popup is open: every message
    // goes to the popup's pre-translation first.
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (::IsWindow(m_hPopup) && m_pPopup->PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        m_driver.RunUntilIdle();
    }
    // The middle of grid cell n, client coordinates of the popup.
    CPoint Cell(int n) const
    {
        const CRect rc = m_pPopup->GetGridRect();
        return CPoint(rc.left + 18 * (n % 4) + 9, rc.top + 18 * (n / 4) + 9);
    }
    CPoint ItemMiddle(int nIndex) const { return m_pPopup->GetItemRect(nIndex).CenterPoint(); }

    platform::CTestDriver m_driver;
    COwnerWnd m_owner;
    CPopupToolbarWnd* m_pPopup = nullptr;  // deletes itself
    HWND m_hPopup = nullptr;
};

TEST_F(PopupToolbarWndTest, ItsItemsStackAboveThePointWithTheGridAmongThem)
{
    Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
    ASSERT_EQ(m_pPopup->GetItemCount(), 5);
    EXPECT_EQ(m_pPopup->m_nGridIndex, 2);
    EXPECT_EQ(m_pPopup->GetItem(1).nHeight, 4);
    EXPECT_EQ(m_pPopup->GetItem(2).nHeight, 76);
    NONCLIENTMETRICS ncm{};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    EXPECT_EQ(m_pPopup->GetItem(0).nHeight, ncm.iMenuHeight + 6);
    const CSize area = m_pPopup->GetItemAreaSize();
    EXPECT_EQ(area.cy, 2 * (ncm.iMenuHeight + 6) + 4 + 76 + 4 + 2);
    EXPECT_GE(area.cx, 96 + 2);
    CRect rcWindow;
    m_pPopup->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow, CRect(100, 300 - area.cy - 4, 100 + area.cx + 4, 300));
    CRect rcClient;
    m_pPopup->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), area);
    EXPECT_EQ(m_pPopup->GetExStyle() & WS_EX_TOOLWINDOW, DWORD(WS_EX_TOOLWINDOW));
    EXPECT_NE(::GetActiveWindow(), m_hPopup);

    // The text colour popup has its grid first and three items.
    m_pPopup->DestroyWindow();
    Open(kTextColorItems, 3, ID_TEXT_COLOR_GRID);
    EXPECT_EQ(m_pPopup->GetItemCount(), 3);
    EXPECT_EQ(m_pPopup->m_nGridIndex, 0);
}

TEST_F(PopupToolbarWndTest, TheGridsHitTestNamesTheCellUnderAPoint)
{
    Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
    const CRect rc = m_pPopup->GetGridRect();
    ASSERT_EQ(rc.Width(), 72);
    ASSERT_EQ(rc.Height(), 72);
    // Centred across the grid item, at its top less the margin.
    const CRect rcItem = m_pPopup->GetItemRect(2);
    EXPECT_EQ(rc.left, rcItem.left + 2 + (rcItem.Width() - 4 - 72) / 2);
    EXPECT_EQ(rc.top, rcItem.top + 2);
    struct Case {
        const char* id;
        int dx;
        int dy;
        int nCell;
    };
    const Case cases[] = {
        {"top-left", 0, 0, 0},         {"end-of-cell-0", 17, 17, 0}, {"cell-1", 18, 0, 1},
        {"cell-9", 18 + 5, 36 + 5, 9}, {"bottom-right", 71, 71, 15}, {"left-of-grid", -1, 5, -1},
        {"below-grid", 5, 72, -1},     {"right-of-grid", 72, 5, -1}, {"above-grid", 5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_pPopup->HitTestColor(rc.left + c.dx, rc.top + c.dy), c.nCell);
    }
}

TEST_F(PopupToolbarWndTest, AClickOnACellPostsTheGridsCommandWithTheCell)
{
    Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
    m_driver.MoveMouse(m_hPopup, Cell(9));
    Pump();
    EXPECT_EQ(m_pPopup->m_nCurrentColor, 9);
    EXPECT_EQ(m_pPopup->GetCurrentItem(), 2);
    // The grid item is current, but only its cell shows so.
    EXPECT_EQ(m_pPopup->GetItem(2).nState & PopupItem::kCurrent, 0u);
    ASSERT_FALSE(m_owner.m_prompts.empty());
    EXPECT_EQ(m_owner.m_prompts.back(), WPARAM(ID_LINE_COLOR_GRID));
    m_driver.Click(m_hPopup, Cell(9));
    Pump();
    EXPECT_EQ(m_owner.m_commands, std::vector<WPARAM>{MAKELONG(ID_LINE_COLOR_GRID, 9)});
    EXPECT_FALSE(::IsWindow(m_hPopup));
    ASSERT_EQ(m_owner.m_closed.size(), 1u);
    EXPECT_EQ(m_owner.m_closed[0], reinterpret_cast<LPARAM>(m_pPopup));
}

TEST_F(PopupToolbarWndTest, FromTheGridToMoreColorsTheCellGoesAndTheItemLightsUp)
{
    Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
    m_driver.MoveMouse(m_hPopup, Cell(3));
    Pump();
    ASSERT_EQ(m_pPopup->m_nCurrentColor, 3);
    m_driver.MoveMouse(m_hPopup, ItemMiddle(4));
    Pump();
    EXPECT_EQ(m_pPopup->m_nCurrentColor, -1);
    EXPECT_EQ(m_pPopup->GetCurrentItem(), 4);
    EXPECT_NE(m_pPopup->GetItem(4).nState & PopupItem::kCurrent, 0u);
    EXPECT_EQ(m_owner.m_prompts.back(), WPARAM(ID_LINE_COLOR_MORE));
    {
        // The current item shows on the highlight colour, its text in the
        // highlight text's colour.
        HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(m_hPopup);
        ASSERT_NE(hbm, nullptr);
        const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
        ::DeleteObject(hbm);
        CRect rcWindow;
        m_pPopup->GetWindowRect(&rcWindow);
        const CRect rcItem = m_pPopup->GetItemRect(4);
        int nHighlight = 0;
        int nText = 0;
        for (int y = rcItem.top + 2; y < rcItem.bottom - 2; ++y) {
            for (int x = rcItem.left + 2; x < rcItem.right - 2; ++x) {
                const COLORREF c = pixels[size_t((y + 2) * rcWindow.Width() + x + 2)];
                nHighlight += c == ::GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
                nText += c == ::GetSysColor(COLOR_HIGHLIGHTTEXT) ? 1 : 0;
            }
        }
        EXPECT_GT(nHighlight, (rcItem.Width() - 4) * (rcItem.Height() - 4) / 2);
        EXPECT_GT(nText, 20);
    }
    // Over a separator nothing is current for the prompt.
    m_driver.MoveMouse(m_hPopup, ItemMiddle(3));
    Pump();
    EXPECT_EQ(m_owner.m_prompts.back(), WPARAM(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(m_pPopup->GetItem(4).nState & PopupItem::kCurrent, 0u);
    // Leaving the popup clears everything.
    m_driver.MoveMouse(m_hPopup, Cell(0));
    Pump();
    m_driver.MoveMouseOnScreen({20, 20});
    Pump();
    EXPECT_EQ(m_pPopup->m_nCurrentColor, -1);
    EXPECT_EQ(m_pPopup->GetCurrentItem(), -1);
    EXPECT_EQ(m_owner.m_prompts.back(), WPARAM(AFX_IDS_IDLEMESSAGE));
    // A click on More Colors posts its command.
    m_driver.Click(m_hPopup, ItemMiddle(4));
    Pump();
    EXPECT_EQ(m_owner.m_commands, std::vector<WPARAM>{ID_LINE_COLOR_MORE});
    EXPECT_FALSE(::IsWindow(m_hPopup));
}

TEST_F(PopupToolbarWndTest, AKeyOrAPressElsewhereClosesItWithoutACommand)
{
    struct Case {
        const char* id;
        bool bKey;
    };
    for (const Case& c : {Case{"escape", true}, Case{"press-elsewhere", false}}) {
        SCOPED_TRACE(c.id);
        m_owner.m_closed.clear();
        Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
        if (c.bKey)
            m_driver.PressKey(VK_ESCAPE);
        else
            m_driver.Click(m_owner.m_hWnd, {20, 20});
        Pump();
        EXPECT_FALSE(::IsWindow(m_hPopup));
        EXPECT_TRUE(m_owner.m_commands.empty());
        EXPECT_EQ(m_owner.m_closed.size(), 1u);
    }
}

TEST_F(PopupToolbarWndTest, ItShowsThePaletteAndRaisesTheCurrentCell)
{
    Open(kLineColorItems, 5, ID_LINE_COLOR_GRID);
    m_driver.MoveMouse(m_hPopup, Cell(5));
    Pump();
    HBITMAP hbm = m_driver.Host().Screen().WindowBitmap(m_hPopup);
    ASSERT_NE(hbm, nullptr);
    const std::vector<COLORREF> pixels = pixeltest::BitmapPixels(hbm);
    ::DeleteObject(hbm);
    CRect rcWindow;
    m_pPopup->GetWindowRect(&rcWindow);
    // Client point to window pixel: the frame is 2 pixels.
    auto at = [&](CPoint pt) { return pixels[size_t((pt.y + 2) * rcWindow.Width() + pt.x + 2)]; };
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(at(Cell(n)), PaletteColor(n));
        // The swatch's frame, 3 pixels in from the cell.
        EXPECT_EQ(at(Cell(n) - CSize(6, 6)), ::GetSysColor(COLOR_BTNSHADOW));
    }
    const CPoint ptCorner = Cell(5) - CSize(9, 9);
    EXPECT_EQ(at(ptCorner), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(Cell(6) - CSize(9, 9)), ::GetSysColor(COLOR_BTNFACE));
    // The outer frame: light at the top left, black at the bottom right.
    EXPECT_EQ(pixels[0], RGB(0xDF, 0xE9, 0xE9));
    EXPECT_EQ(pixels.back(), RGB(0, 0, 0));
}

}  // namespace
