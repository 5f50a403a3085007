// The symbols bar on the desktop host, on a private X server: docked on the
// right of a frame and floating in its own small frame, its cells' frames
// read back from the server (a symbol both selected branches carry sunken,
// the others flat); pictures of both are written for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SymbolsBar.h"
#include "app/SymbolsBarSource.h"
#include "platform/host/TestDriver.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestEnv.h"

namespace {

using testenv::Pixels;
using testenv::ReadScreen;
using testenv::SavePng;

uint32_t Rgb(COLORREF cr)
{
    return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

// 46 symbols; two selected branches that both carry code 50 (cell 0).
class CTwoBranches : public CSymbolsBarSource {
public:
    int GetSymbolCount() override { return 46; }
    CString GetItemName(int) override { return "Symbol"; }
    CString GetDisplayName(int) override { return "Symbol"; }
    BOOL GetSymbolCounts(CFrameWnd*, BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) override
    {
        rbNoBranch = FALSE;
        rnBranches = 2;
        rCounts.assign(46, 0);
        rCounts[0] = 2;
        rCounts[1] = 1;
        return TRUE;
    }
    BOOL AddSymbol(CFrameWnd*, int) override { return TRUE; }
    BOOL RemoveSymbol(CFrameWnd*, int) override { return TRUE; }
};

class CGtkBarFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

class SymbolsBarGtkTest : public testing::Test {
public:
    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        platform::SetHost(m_host);
        ASSERT_TRUE(
            m_frame.Create(nullptr, "Symbols", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600)));
        m_bar.SetSource(&m_source);
        ASSERT_TRUE(
            m_bar.Create("", &m_frame, 183, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT));
        m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame.EnableDocking(CBRS_ALIGN_ANY);
        m_dir = testenv::MakeTempDir("symbols-bar-gtk");
    }
    void TearDown() override
    {
        if (m_host == nullptr)
            return;
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        platform::SetHost(&m_driver.Host());
        m_host->Flush();
    }

    // The colour at a client point of the bar in its screen picture.
    uint32_t At(const Pixels& shown, const RECT& rc, POINT pt)
    {
        ::ClientToScreen(m_bar.m_hWnd, &pt);
        const size_t i = static_cast<size_t>(pt.y - rc.top) * static_cast<size_t>(rc.right - rc.left)
            + static_cast<size_t>(pt.x - rc.left);
        return i < shown.size() ? shown[i] : 0xFFFFFFFF;
    }
    // Lays out and updates the bar, then reads it back from the server until
    // the first cell shows sunken and the second flat (the loop paints and
    // the server shows it in its own time); the picture is also written to
    // name.png.
    void ExpectCells(const char* name)
    {
        m_frame.RecalcLayout();
        m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        struct Spot {
            const char* id;
            POINT pt;
            uint32_t colour;
        };
        std::vector<Spot> spots;
        RECT rc{};
        Pixels shown;
        testenv::RunLoopUntil(
            [&] {
                platform::PresentChanges();
                m_host->Flush();
                const CRect rc0 = m_bar.GetCellRect(0);
                const CRect rc1 = m_bar.GetCellRect(1);
                spots = {
                    {"the first cell's top left, sunken", rc0.TopLeft(), Rgb(::GetSysColor(COLOR_BTNSHADOW))},
                    {"the first cell's bottom right, sunken",
                     {rc0.right - 1, rc0.bottom - 1},
                     Rgb(::GetSysColor(COLOR_BTNHIGHLIGHT))},
                    {"the second cell's top left, flat", rc1.TopLeft(), Rgb(::GetSysColor(COLOR_BTNFACE))}};
                ::GetWindowRect(m_bar.m_hWnd, &rc);
                shown = ReadScreen(rc);
                return std::all_of(spots.begin(), spots.end(),
                                   [&](const Spot& spot) { return At(shown, rc, spot.pt) == spot.colour; });
            },
            testenv::kPatientMs);
        SavePng(shown, rc.right - rc.left, rc.bottom - rc.top, m_dir + "/" + name + ".png");
        ASSERT_FALSE(shown.empty());
        for (const Spot& spot : spots) {
            SCOPED_TRACE(spot.id);
            EXPECT_EQ(At(shown, rc, spot.pt), spot.colour) << "see " << m_dir;
        }
    }

    platform::CTestDriver m_driver;  // the window manager's reset at the end
    platform::CGtkHost* m_host = nullptr;
    CTwoBranches m_source;
    CGtkBarFrame m_frame;
    CSymbolsBar m_bar;
    std::string m_dir;
};

}  // namespace

TEST_F(SymbolsBarGtkTest, DockedOnTheRightAndFloating)
{
    m_frame.DockControlBar(&m_bar, AFX_IDW_DOCKBAR_RIGHT);
    ExpectCells("docked");
    CRect rcBar;
    m_bar.GetWindowRect(&rcBar);
    CRect rcFrame;
    m_frame.GetWindowRect(&rcFrame);
    EXPECT_GT(rcBar.left, rcFrame.CenterPoint().x) << "on the right";
    EXPECT_EQ(rcBar.Width() >= 2 * 20 + 4, true);

    m_frame.FloatControlBar(&m_bar, CPoint(800, 150));
    ASSERT_TRUE(m_bar.IsFloating());
    ExpectCells("floating");
    m_bar.GetWindowRect(&rcBar);
    EXPECT_GE(rcBar.left, 800);
}
