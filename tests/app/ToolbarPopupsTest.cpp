// The frame's side of the toolbar popups, in a frame with a Line and Fill
// toolbar whose buttons are popup buttons, through the test driver: colour
// popups opened at their buttons (placement at the screen's edges), a cell
// chosen posting the grid's command, keys closing them, buttons held until
// the popup or the picker menu ends, "Popup toolbar" answering -1 for a
// command that is none of the frame's, "Close popup" for a popup not in the
// list still releasing the buttons, and no popup without an active document.
#include "app/ToolbarPopups.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/PopupMessages.h"
#include "app/PopupToolbarWnd.h"
#include "app/ToolBarEasy.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"

namespace {

const UINT kLineFill[] = {
    ID_POPUP_LINE_COLOR, ID_POPUP_LINE_WIDTH,   ID_POPUP_LINE_STYLE, ID_POPUP_ARROW_STYLE, 0,
    ID_POPUP_FILL_COLOR, ID_POPUP_FILL_PATTERN, ID_POPUP_FILL_SHADOW};
constexpr int kLineColor = 0;
constexpr int kLineWidth = 1;

COLORREF PopupPaletteColor(int i)
{
    return RGB(200 - 10 * i, 16 * i, 90);
}

HBITMAP MakeGreyStrip(int nImages)
{
    const HBITMAP hbm = ::CreateBitmap(16 * nImages, 15, 1, 32, nullptr);
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rc{0, 0, 16 * nImages, 15};
    const HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(hdc, &rc, hGrey);
    ::DeleteObject(hGrey);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

// The frame's popups with a palette a test chooses, or no document at all.
class CTestPopups : public CToolbarPopups {
public:
    using CToolbarPopups::CToolbarPopups;
    bool m_bDocument = true;

protected:
    bool GetActivePalette(std::array<COLORREF, 16>& colors) override
    {
        for (int i = 0; i < 16; ++i)
            colors[size_t(i)] = PopupPaletteColor(i);
        return m_bDocument;
    }
};

const UINT g_nOpenPopup = PopupToolbarMessage();
const UINT g_nClosePopup = ClosePopupMessage();

// A frame as the main frame takes the popups into its message map.
class CPopupFrame : public CFrameWnd {
public:
    CToolBarEasy m_bar;
    CTestPopups m_popups{this};
    std::vector<WPARAM> m_commands;

    BOOL Make(int y = 0)
    {
        if (!Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, y, 500, y + 300)))
            return FALSE;
        if (!m_bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                            CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR + 3)
            || !m_bar.SetBitmap(MakeGreyStrip(7)) || !m_bar.SetButtons(kLineFill, 8))
            return FALSE;
        for (UINT nID : kLineFill) {
            if (nID != 0)
                m_bar.SetPopupButton(nID);
        }
        m_popups.AddToolBar(&m_bar);
        RecalcLayout();
        return TRUE;
    }
    void PostNcDestroy() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_popups.PreTranslateMessage(pMsg))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
    CRect ScreenRect(int nIndex) const
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        m_bar.ClientToScreen(&rc);
        return rc;
    }
    CPoint Middle(int nIndex) const
    {
        CRect rc;
        m_bar.GetItemRect(nIndex, &rc);
        return rc.CenterPoint();
    }
    bool Pressed(int nIndex) const { return (m_bar.GetButtonStyle(nIndex) & TBBS_PRESSED) != 0; }
    LRESULT Request(UINT nID, RECT rc)
    {
        return SendMessage(g_nOpenPopup, nID, reinterpret_cast<LPARAM>(&rc));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        EXPECT_EQ(lParam, 0);
        m_commands.push_back(wParam);
        return TRUE;
    }
    afx_msg LRESULT OnPopupToolbar(WPARAM wParam, LPARAM lParam)
    {
        return m_popups.OnPopupToolbar(wParam, lParam);
    }
    afx_msg LRESULT OnClosePopup(WPARAM wParam, LPARAM lParam)
    {
        return m_popups.OnClosePopup(wParam, lParam);
    }
    afx_msg LRESULT OnExitMenuLoop(WPARAM, LPARAM)
    {
        m_popups.ReleasePopupButtons();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPopupFrame, CFrameWnd)
ON_REGISTERED_MESSAGE(g_nOpenPopup, OnPopupToolbar)
ON_REGISTERED_MESSAGE(g_nClosePopup, OnClosePopup)
ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
END_MESSAGE_MAP()

class ToolbarPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make());
        Pump();
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    // The application's loop: the frame pre-translates every message.
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (m_frame.PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        m_driver.RunUntilIdle();
    }
    CPopupToolbarWnd* OpenPopup() const
    {
        const std::vector<CPopupList*> popups = m_frame.m_popups.GetOpenPopups();
        return popups.size() == 1 ? dynamic_cast<CPopupToolbarWnd*>(popups[0]) : nullptr;
    }

    platform::CTestDriver m_driver;
    CPopupFrame m_frame;
};

TEST_F(ToolbarPopupsTest, AColourCellChosenPostsTheGridCommandAndReleasesTheButton)
{
    m_driver.Click(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineColor));
    Pump();
    CPopupToolbarWnd* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    const HWND hPopup = pPopup->m_hWnd;
    EXPECT_EQ(m_driver.Capture(), hPopup);
    EXPECT_TRUE(m_frame.Pressed(kLineColor));
    EXPECT_TRUE(m_frame.m_commands.empty());
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    const CRect rcButton = m_frame.ScreenRect(kLineColor);
    EXPECT_EQ(rcPopup.TopLeft(), CPoint(rcButton.left, rcButton.bottom));
    EXPECT_EQ(pPopup->m_colors[9], PopupPaletteColor(9));
    EXPECT_EQ(pPopup->GetItemCount(), 5);

    const CRect rcGrid = pPopup->GetGridRect();
    const CPoint ptCell9(rcGrid.left + 18 + 9, rcGrid.top + 36 + 9);
    m_driver.MoveMouse(hPopup, ptCell9);
    Pump();
    EXPECT_EQ(pPopup->m_nCurrentColor, 9);
    m_driver.Click(hPopup, ptCell9);
    Pump();
    EXPECT_EQ(m_frame.m_commands, std::vector<WPARAM>{MAKELONG(ID_LINE_COLOR_GRID, 9)});
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
    EXPECT_FALSE(m_frame.Pressed(kLineColor));
    EXPECT_FALSE(m_frame.m_bar.IsPopupOpen());
    EXPECT_EQ(m_driver.Capture(), nullptr);
}

TEST_F(ToolbarPopupsTest, ColourPopupsStayOnTheScreenAndAKeyClosesThem)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* id;
        UINT nButton;
        RECT rcButton;
        bool bAbove;
        bool bRightAligned;
        int nItems;
    };
    const Case cases[] = {
        {"below", ID_POPUP_FILL_COLOR, {100, 100, 123, 122}, false, false, 5},
        {"above-at-the-bottom", ID_POPUP_FILL_SHADOW, {100, cy - 30, 123, cy - 8}, true, false, 5},
        {"right-edge", ID_POPUP_TEXT_BACKGROUND, {cx - 30, 100, cx - 7, 122}, false, true, 5},
        {"bottom-right-corner", ID_POPUP_TEXT_COLOR, {cx - 30, cy - 30, cx - 7, cy - 8}, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m_frame.Request(c.nButton, c.rcButton), 0);
        Pump();
        CPopupToolbarWnd* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->GetItemCount(), c.nItems);
        EXPECT_EQ(pPopup->m_nGridID, CToolbarPopups::FindColorPopup(c.nButton)->nGridID);
        CRect rc;
        pPopup->GetWindowRect(&rc);
        if (c.bAbove)
            EXPECT_EQ(rc.bottom, c.rcButton.top);
        else
            EXPECT_EQ(rc.top, c.rcButton.bottom);
        if (c.bRightAligned)
            EXPECT_EQ(rc.right, c.rcButton.right);
        else
            EXPECT_EQ(rc.left, c.rcButton.left);
        EXPECT_LE(rc.right, cx);
        EXPECT_LE(rc.bottom, cy);
        const HWND hPopup = pPopup->m_hWnd;
        m_driver.PressKey(VK_ESCAPE);
        Pump();
        EXPECT_FALSE(::IsWindow(hPopup));
        EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
    }
    EXPECT_TRUE(m_frame.m_commands.empty());
}

TEST_F(ToolbarPopupsTest, ACommandThatIsNoneOfTheFramesPopupsOpensNothing)
{
    const RECT rc{10, 10, 33, 32};
    // The branch levels menu belongs to the frame that has the menu bar.
    for (UINT nID : {12345u, UINT(ID_POPUP_BRANCH_LEVELS), UINT(ID_LINE_COLOR_GRID)}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(m_frame.Request(nID, rc), -1);
        Pump();
        EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
    }
}

TEST_F(ToolbarPopupsTest, ClosingAPopupNotInTheListStillReleasesTheButtons)
{
    m_driver.Click(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineColor));
    Pump();
    ASSERT_NE(OpenPopup(), nullptr);
    ASSERT_TRUE(m_frame.Pressed(kLineColor));
    CPopupToolbarWnd stranger;
    EXPECT_EQ(m_frame.SendMessage(g_nClosePopup, 0, reinterpret_cast<LPARAM>(&stranger)), 0);
    EXPECT_FALSE(m_frame.Pressed(kLineColor));
    EXPECT_FALSE(m_frame.m_bar.IsPopupOpen());
    EXPECT_EQ(m_frame.m_popups.GetOpenPopups().size(), 1u);
    stranger.m_bAutoDelete = FALSE;
    m_driver.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
}

TEST_F(ToolbarPopupsTest, WithoutAnActiveDocumentNoColourPopupOpensAndTheButtonComesUp)
{
    m_frame.m_popups.m_bDocument = false;
    m_driver.Click(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineColor));
    Pump();
    EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
    EXPECT_FALSE(m_frame.Pressed(kLineColor));
    EXPECT_FALSE(m_frame.m_bar.IsPopupOpen());
    EXPECT_EQ(m_frame.Request(ID_POPUP_LINE_COLOR, RECT{10, 10, 33, 32}), 0);

    // The frame's own palette lookup: a frame with no view has no document.
    CToolbarPopups popups(&m_frame);
    const RECT rc{10, 10, 33, 32};
    EXPECT_EQ(popups.OnPopupToolbar(ID_POPUP_FILL_COLOR, reinterpret_cast<LPARAM>(&rc)), 0);
    EXPECT_TRUE(popups.GetOpenPopups().empty());
}

TEST_F(ToolbarPopupsTest, APickerMenuOpensUnderItsButtonWhichStaysPressedUntilItEnds)
{
    // The view's update handlers enable the samples in the program.
    m_frame.m_bAutoMenuEnable = FALSE;
    bool bAnswered = false;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        bAnswered = true;
        const auto popups = platform::GetMenuLoopPopups();
        ASSERT_EQ(popups.size(), 1u);
        CRect rcMenu;
        ::GetWindowRect(popups[0].hwnd, &rcMenu);
        const CRect rcButton = m_frame.ScreenRect(kLineWidth);
        EXPECT_EQ(rcMenu.TopLeft(), CPoint(rcButton.left, rcButton.bottom));
        EXPECT_TRUE(m_frame.Pressed(kLineWidth));
        EXPECT_EQ(platform::GetMenuLoopOwner(), m_frame.m_hWnd);
        int nItem = -1;
        for (int i = 0; i < ::GetMenuItemCount(popups[0].hMenu); ++i) {
            if (::GetMenuItemID(popups[0].hMenu, i) == UINT(ID_LINE_WIDTH_4))
                nItem = i;
        }
        ASSERT_GE(nItem, 0);
        // The press that opened the menu ends first.
        m_driver.ButtonUp(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineWidth));
        m_driver.RunUntilIdle();
        m_driver.ClickMenuItems({nItem});
    });
    m_driver.MoveMouse(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineWidth));
    m_driver.ButtonDown(m_frame.m_bar.m_hWnd, m_frame.Middle(kLineWidth));
    Pump();
    EXPECT_TRUE(bAnswered);
    EXPECT_EQ(m_frame.m_commands, std::vector<WPARAM>{ID_LINE_WIDTH_4});
    EXPECT_FALSE(m_frame.Pressed(kLineWidth));
    EXPECT_FALSE(m_frame.m_bar.IsPopupOpen());
    EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
}

TEST_F(ToolbarPopupsTest, APopupWhoseWindowWentWithoutClosingLeavesTheList)
{
    ASSERT_EQ(m_frame.Request(ID_POPUP_LINE_COLOR, RECT{10, 10, 33, 32}), 0);
    Pump();
    CPopupToolbarWnd* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // As when its owner goes: destroyed, not closed, so it tells nobody.
    pPopup->DestroyWindow();
    EXPECT_TRUE(m_frame.m_popups.GetOpenPopups().empty());
    m_driver.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(m_frame.m_commands.empty());
}

}  // namespace
