// The map view's middle button: a plain press pans the view through the
// pan window (the origin follows the ticks, each axis only where its bar is
// enabled, clamped to the ranges), the press that ends it never reaches
// the view, and the bars are recomputed at the end; Ctrl or another button
// with the press does not pan.
#include <gtest/gtest.h>

#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewDrawFixture.h"
#include "view/PanWnd.h"

namespace viewtest {
namespace {

// A page of 1000 x 800 units (400 x 320 pixels) larger than the 200 x 150
// window, its top-left corner above and left of the window.
class ViewMiddleButtonPan : public ViewDrawFixture {
protected:
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        Doc()->SetUnitsIndex(UNIT_MILLIMETERS);
        ShowPage(1000.0, 800.0, 1.0, CPoint(-60, -50));
        View()->UpdateBars();
        Repaint();
    }
    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
    HWND PanHwnd() const { return m_driver.Find({.className = CString(CPanWnd::ClassName())}); }
    CPanWnd* Pan() const { return dynamic_cast<CPanWnd*>(CWnd::FromHandlePermanent(PanHwnd())); }
    CScrollBar* Bar(int nBar) const { return Frame()->GetScrollBarCtrl(nBar); }

    void MiddlePress(POINT pt, UINT nKey = 0)
    {
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), pt);
        if (nKey != 0)
            m_driver.KeyDown(nKey);
        m_driver.ButtonDown(ViewHwnd(), pt, platform::MouseButton::Middle);
        m_driver.ButtonUp(ViewHwnd(), pt, platform::MouseButton::Middle);
        if (nKey != 0)
            m_driver.KeyUp(nKey);
        m_driver.RunUntilIdle();
    }
    // The pointer at an offset from the pan's start, then nTicks ticks.
    void HoldAt(int dx, int dy, int nTicks)
    {
        const CPoint start = Pan()->GetStart();
        m_driver.MoveMouse(ViewHwnd(), CPoint(start.x + dx, start.y + dy));
        m_driver.RunUntilIdle();
        m_driver.Advance(nTicks * CPanWnd::kTimerPeriod);
    }
};

TEST_F(ViewMiddleButtonPan, TicksScrollTheViewAndTheEndRecomputesTheBars)
{
    MiddlePress(POINT{100, 75});
    ASSERT_NE(Pan(), nullptr);
    EXPECT_EQ(Pan()->GetImageOffset(), CPanWnd::kImageBoth);
    const CDPoint before = Origin();
    const int nHorz = Bar(SB_HORZ)->GetScrollPos();
    // 40 pixels right: five pixels a tick, the drawing moving left.
    HoldAt(40, 0, 4);
    EXPECT_EQ(Origin().x - before.x, -20.0);
    EXPECT_EQ(Origin().y, before.y);
    EXPECT_EQ(Bar(SB_HORZ)->GetScrollPos(), nHorz + 20);
    EXPECT_EQ(View()->m_ptScrollPos, Origin());
    EXPECT_EQ(Pan()->GetCursorId(), static_cast<UINT>(IDC_CUR_PAN_RIGHT));

    // A bar range grown meanwhile is recomputed when panning ends; the
    // left press that ends it leaves the selection and the tool alone.
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    Bar(SB_VERT)->GetScrollInfo(&si, SIF_ALL);
    const int nMax = si.nMax;
    si.fMask = SIF_RANGE;
    si.nMax = nMax + 5000;
    Bar(SB_VERT)->SetScrollInfo(&si, FALSE);
    m_driver.ButtonDown(ViewHwnd(), POINT{100, 75});
    m_driver.ButtonUp(ViewHwnd(), POINT{100, 75});
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);
    Bar(SB_VERT)->GetScrollInfo(&si, SIF_ALL);
    EXPECT_EQ(si.nMax, nMax);
    EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
    EXPECT_EQ(m_driver.Capture(), nullptr);
}

TEST_F(ViewMiddleButtonPan, PanningStopsAtTheEndsOfTheRanges)
{
    MiddlePress(POINT{100, 75});
    ASSERT_NE(Pan(), nullptr);
    // Far up and left: the ranges' minimum holds.
    HoldAt(-400, -400, 20);
    const int nMinX = Bar(SB_HORZ)->GetScrollPos();
    const int nMinY = Bar(SB_VERT)->GetScrollPos();
    int nLow = 0, nHigh = 0;
    Bar(SB_HORZ)->GetScrollRange(&nLow, &nHigh);
    EXPECT_EQ(nMinX, nLow);
    Bar(SB_VERT)->GetScrollRange(&nLow, &nHigh);
    EXPECT_EQ(nMinY, nLow);
    EXPECT_EQ(View()->m_bExtendScroll, 1);
    m_driver.PressKey(VK_ESCAPE);
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);
}

TEST_F(ViewMiddleButtonPan, OnlyAPlainPressWithAnEnabledBarPans)
{
    MiddlePress(POINT{100, 75}, VK_CONTROL);
    EXPECT_EQ(PanHwnd(), nullptr);
    MiddlePress(POINT{100, 75}, VK_SHIFT);
    EXPECT_EQ(PanHwnd(), nullptr);

    // The horizontal bar disabled: vertical panning only.
    Bar(SB_HORZ)->EnableWindow(FALSE);
    MiddlePress(POINT{100, 75});
    ASSERT_NE(Pan(), nullptr);
    EXPECT_EQ(Pan()->GetImageOffset(), CPanWnd::kImageVert);
    const CDPoint before = Origin();
    HoldAt(40, 16, 1);
    EXPECT_EQ(Origin().x, before.x);
    EXPECT_EQ(Origin().y - before.y, -2.0);
    m_driver.PressKey(VK_ESCAPE);
    m_driver.RunUntilIdle();

    // Neither bar: the press has no effect.
    Bar(SB_VERT)->EnableWindow(FALSE);
    MiddlePress(POINT{100, 75});
    EXPECT_EQ(PanHwnd(), nullptr);
    CPoint ptBefore(100, 75);
    View()->ClientToScreen(&ptBefore);
    EXPECT_EQ(m_driver.CursorPos().x, ptBefore.x);
    EXPECT_EQ(m_driver.CursorPos().y, ptBefore.y);
}

}  // namespace
}  // namespace viewtest
