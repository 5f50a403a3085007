// The program's status bar: its six owner-drawn panes as the frames set
// them, each indicator black while on and grey while off (overwrite from the
// application's insert mode, Num Lock and Caps Lock from the keys), the two
// text panes, and the double-click that types Caps Lock or Insert into the
// keyboard input (and nothing on the Num Lock indicator).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/InsertModeSource.h"
#include "app/MainStatusBar.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "tests/support/PixelCanvas.h"

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);

class CTestInsertMode : public CInsertModeSource {
public:
    BOOL GetFrameFlag() const override { return m_bInsert; }
    BOOL m_bInsert = TRUE;
};

// The frame side of the bar as the main frame sets it up.
class CTestFrame : public CFrameWnd {
public:
    CMainStatusBar m_bar;
    std::vector<UINT> m_keys;  // the key presses the frame's focus received

    BOOL Make(const CInsertModeSource* pInsertMode)
    {
        if (!Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 200)))
            return FALSE;
        const UINT indicators[] = {ID_SEPARATOR,     ID_SEPARATOR,     ID_SEPARATOR,
                                   ID_INDICATOR_OVR, ID_INDICATOR_NUM, ID_INDICATOR_CAPS};
        if (!m_bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM) || !m_bar.SetIndicators(indicators, 6))
            return FALSE;
        const int widths[] = {0, 255, 180, 11, 20, 34};
        for (int i = 0; i < 6; ++i) {
            const UINT nStyle = SBPS_OWNERDRAW | (i == 0 ? SBPS_STRETCH : 0);
            m_bar.SetPaneInfo(i, indicators[i], nStyle, widths[i]);
        }
        m_bar.SetInsertModeSource(pInsertMode);
        RecalcLayout();
        return TRUE;
    }
    // Frames delete themselves with their windows; this one lives on the stack.
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            m_keys.push_back(static_cast<UINT>(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class MainStatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClassLibrary();
        ASSERT_TRUE(m_frame.Make(&m_insertMode));
        // Every lock off to begin with.
        for (UINT nVK : {VK_CAPITAL, VK_NUMLOCK}) {
            if (::GetKeyState(static_cast<int>(nVK)) & 1)
                m_driver.PressKey(nVK);
        }
        m_driver.RunUntilIdle();
        m_frame.m_keys.clear();
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        platform::ResetClassLibrary();
    }

    // The ink of a pane's text by its darkest pixel inside the border:
    // black, grey (the off colour, 128), or none (the face).
    std::string InkOf(int nPane)
    {
        m_frame.m_bar.Invalidate();
        m_driver.RunUntilIdle();
        CRect rc;
        m_frame.m_bar.GetItemRect(nPane, &rc);
        rc.DeflateRect(1, 1);
        CRect rcBar;
        m_frame.m_bar.GetClientRect(&rcBar);
        pixeltest::PixelCanvas canvas(rcBar.Width(), rcBar.Height());
        EXPECT_TRUE(::CopyWindowImage(m_frame.m_bar.m_hWnd, canvas.m_hdc, 0, 0));
        int nDarkest = 255;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                nDarkest = std::min({nDarkest, static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                                     static_cast<int>(GetBValue(c))});
            }
        }
        if (nDarkest < 64)
            return "black";
        return nDarkest <= GetRValue(kGrey) + 16 ? "grey" : "none";
    }

    void DoubleClickPane(int nPane)
    {
        CRect rc;
        m_frame.m_bar.GetItemRect(nPane, &rc);
        m_driver.DoubleClick(m_frame.m_bar.m_hWnd, rc.CenterPoint());
        m_driver.RunUntilIdle();
        m_driver.Advance(1000);
    }

    platform::CTestDriver m_driver;
    CTestInsertMode m_insertMode;
    CTestFrame m_frame;
};

TEST_F(MainStatusBar, IndicatorsAreBlackWhileOnAndGreyWhileOff)
{
    struct Row {
        const char* id;
        BOOL bInsert;
        UINT nPress;  // a lock key pressed first (0: none)
        const char* overwrite;
        const char* num;
        const char* caps;
    };
    const Row rows[] = {
        {"insert mode, locks off", TRUE, 0, "grey", "grey", "grey"},
        {"overwrite mode", FALSE, 0, "black", "grey", "grey"},
        {"num lock on", FALSE, VK_NUMLOCK, "black", "black", "grey"},
        {"caps lock on", TRUE, VK_CAPITAL, "grey", "black", "black"},
        {"num lock off again", TRUE, VK_NUMLOCK, "grey", "grey", "black"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_insertMode.m_bInsert = row.bInsert;
        if (row.nPress != 0)
            m_driver.PressKey(row.nPress);
        EXPECT_EQ(InkOf(CMainStatusBar::kOverwritePane), row.overwrite);
        EXPECT_EQ(InkOf(CMainStatusBar::kNumLockPane), row.num);
        EXPECT_EQ(InkOf(CMainStatusBar::kCapsLockPane), row.caps);
    }
    m_driver.PressKey(VK_CAPITAL);
    m_driver.RunUntilIdle();
}

TEST_F(MainStatusBar, TextPanesShowTheirTextsInBlack)
{
    CMainStatusBar& bar = m_frame.m_bar;
    EXPECT_EQ(InkOf(CMainStatusBar::kFirstTextPane), "none");
    bar.SetIndicatorTexts("Width: 10 mm", "X: 4");
    EXPECT_EQ(std::string(bar.GetPaneText(1)), "Width: 10 mm");
    EXPECT_EQ(std::string(bar.GetPaneText(2)), "X: 4");
    EXPECT_EQ(InkOf(CMainStatusBar::kFirstTextPane), "black");
    EXPECT_EQ(InkOf(CMainStatusBar::kSecondTextPane), "black");
    bar.ClearIndicatorTexts();
    EXPECT_EQ(std::string(bar.GetPaneText(1)), " ");
    EXPECT_EQ(std::string(bar.GetPaneText(2)), " ");
    EXPECT_EQ(InkOf(CMainStatusBar::kFirstTextPane), "none");
    m_frame.SetMessageText("Ready");
    EXPECT_EQ(InkOf(CMainStatusBar::kMessagePane), "black") << "the prompt in the message pane";
}

TEST_F(MainStatusBar, DoubleClicksTypeCapsLockOrInsert)
{
    m_frame.SetFocus();
    struct Row {
        const char* id;
        int nPane;
        std::vector<UINT> keys;
        const char* caps;  // the indicator afterwards
    };
    const Row rows[] = {
        {"caps indicator: Caps Lock on", CMainStatusBar::kCapsLockPane, {VK_CAPITAL}, "black"},
        {"num indicator: nothing", CMainStatusBar::kNumLockPane, {}, "black"},
        {"overwrite indicator: Insert", CMainStatusBar::kOverwritePane, {VK_INSERT}, "black"},
        {"a text pane: nothing", CMainStatusBar::kFirstTextPane, {}, "black"},
        {"caps indicator again: Caps Lock off", CMainStatusBar::kCapsLockPane, {VK_CAPITAL}, "grey"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_frame.m_keys.clear();
        DoubleClickPane(row.nPane);
        EXPECT_EQ(m_frame.m_keys, row.keys);
        EXPECT_EQ(InkOf(CMainStatusBar::kCapsLockPane), row.caps);
        EXPECT_EQ(InkOf(CMainStatusBar::kNumLockPane), "grey") << "Num Lock stays off";
    }
}

}  // namespace
