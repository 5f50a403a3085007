// The scroll keys and the one-axis centring through the real view in its
// frame, by command id: Ctrl+Home to the top-left corner (nothing changes
// there, an open editor stays in sight), Ctrl+End to the page's bottom
// (a short page stays at the top), PageUp and PageDown by a page, all of
// them on a page without size and a window without height; and centring
// along one axis, which never moves objects nor scrolls along the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Sends scroll and centring commands to a view on a real document and compares the bars, the map
// origin and the shapes' pins before and after. The fixture opens a document in an 800 x 600
// client and attaches page 0, and its helpers pump messages after each command or zoom, so the
// values read next are settled. The bars and the origin are checked side by side because they have
// to move together: when a bar goes back by some pixels, the origin grows by as many. Pins are
// page positions, which scrolling leaves alone and centring changes.
constexpr double kTol = 1e-6;

class ViewScrollKeys : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Asks the frame each time instead of keeping a pointer; Pos and Info use the result without a
    // null test, so both bars must exist.
    CScrollBar* Bar(int nBar) const { return Frame()->GetScrollBarCtrl(nBar); }
    int Pos(int nBar) const { return Bar(nBar)->GetScrollPos(); }
    SCROLLINFO Info(int nBar) const
    {
        SCROLLINFO si{};
        Bar(nBar)->GetScrollInfo(&si, SIF_ALL);
        return si;
    }
    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
    void Zoom(double dZoom)
    {
        View()->ApplyExactZoom(dZoom);
        Pump();
    }
    // The page's height in pixels at the view's zoom.
    double PageHeightPixels() const
    {
        const CViewContext& c = *View()->GetContext();
        // Page units times zoom times pixels per unit; a test compares the product with the 600
        // pixel client to tell a tall page from a short one.
        return c.GetPageHeight() * c.GetZoom() * c.GetPixelsPerUnitY();
    }
    static CDPoint Pin(const CPaint* p)
    {
        return CDPoint(p->GetTransformCells()->PinX.GetValue(), p->GetTransformCells()->PinY.GetValue());
    }
};

TEST_F(ViewScrollKeys, CtrlHomeGoesToTheTopLeftCorner)
{
    Zoom(1.0);
    ASSERT_GT(PageHeightPixels(), 600) << "the page is taller than the window";
    for (int i = 0; i < 3; ++i) {
        Command(ID_SCROLL_PAGE_DOWN);
        // The low byte carries the horizontal code and the high byte the vertical one. 0xFF in the
        // high byte means no vertical code, so this pages to the right only, while the command
        // above pages down.
        View()->DoScroll(0xFF00u | SB_PAGEDOWN, 0);
    }
    ASSERT_GT(Pos(SB_VERT), 0);
    ASSERT_GT(Pos(SB_HORZ), 0);
    const CDPoint before = Origin();
    const int h = Pos(SB_HORZ);
    const int v = Pos(SB_VERT);
    Command(ID_SCROLL_HOME);
    EXPECT_EQ(Pos(SB_HORZ), 0);
    EXPECT_EQ(Pos(SB_VERT), 0);
    // The bar went from h to 0, a move of -h, and the origin moves by the opposite amount, so it
    // ends h higher than before.
    EXPECT_NEAR(Origin().x, before.x + h, kTol) << "the map moved with the bars";
    EXPECT_NEAR(Origin().y, before.y + v, kTol);
    EXPECT_NEAR(View()->m_ptScrollPos.y, Origin().y, kTol) << "the picture is drawn anew";
    EXPECT_EQ(View()->m_bExtendScroll, 1);
}

TEST_F(ViewScrollKeys, CtrlHomeAtTheCornerChangesNothingAndKeepsTheEditorInSight)
{
    Zoom(1.0);
    Command(ID_SCROLL_HOME);
    CShape* pBox = AddBox(300, 300, 200, 80, "text");
    View()->SelectShape(pBox);
    ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
    CWnd* pEditor = View()->GetTextEditor()->GetEditorWindow();
    ASSERT_NE(pEditor, nullptr);
    ASSERT_TRUE(pEditor->IsWindowVisible());
    const CDPoint before = Origin();
    const SCROLLINFO h = Info(SB_HORZ);
    const SCROLLINFO v = Info(SB_VERT);
    // The first Home has already reached the corner, so this one has nowhere to go; the bars, the
    // origin and the open editor must all come through it unchanged.
    Command(ID_SCROLL_HOME);
    EXPECT_EQ(Pos(SB_HORZ), h.nPos);
    EXPECT_EQ(Pos(SB_VERT), v.nPos);
    EXPECT_EQ(Info(SB_VERT).nMin, v.nMin);
    EXPECT_EQ(Info(SB_VERT).nMax, v.nMax);
    EXPECT_NEAR(Origin().x, before.x, kTol);
    EXPECT_NEAR(Origin().y, before.y, kTol);
    EXPECT_TRUE(pEditor->IsWindowVisible());
    EXPECT_EQ(View()->IsEditingTextShape(), pBox);
    View()->EndTextEdit(TRUE);
}

TEST_F(ViewScrollKeys, CtrlEndShowsThePagesBottomOrStaysOnAShortPage)
{
    struct Case {
        const char* id;
        double dZoom;
        bool bTall;
    };
    const Case cases[] = {{"a tall page", 1.0, true}, {"a page shorter than the window", 0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Zoom(c.dZoom);
        ASSERT_EQ(PageHeightPixels() > 600, c.bTall);
        View()->DoScroll(0xFF00u | SB_PAGEDOWN, 0);  // somewhere to the right
        Command(ID_SCROLL_END);
        const SCROLLINFO v = Info(SB_VERT);
        EXPECT_EQ(Pos(SB_HORZ), 0) << "to the left edge";
        if (c.bTall) {
            // The last position a bar can show is its maximum less the page plus one: with a
            // maximum of 2000 and a page of 300 that is 1701.
            const int nLimit = v.nMax - static_cast<int>(v.nPage) + 1;
            // The position that brings the page's lower edge to the window's: a page 1000 pixels
            // high gives 1000 + 1 - 600 = 401. The smaller of this and the bar's limit is
            // expected.
            const int nBottom = static_cast<int>(std::lround(PageHeightPixels())) + 1 - 600;
            EXPECT_EQ(v.nPos, std::min(nBottom, nLimit));
        } else {
            EXPECT_EQ(v.nPos, v.nMin) << "the top of the range";
        }
        EXPECT_EQ(View()->m_bExtendScroll, 1);
    }
}

TEST_F(ViewScrollKeys, PageKeysMoveByAPageVertically)
{
    // The larger zoom leaves room for a whole page step; a step that met the limit would stop
    // there and not equal nStep.
    Zoom(2.0);
    Command(ID_SCROLL_HOME);
    const int h = Pos(SB_HORZ);
    const int nStep = View()->m_pageDev.cy;
    ASSERT_GT(nStep, 0);
    Command(ID_SCROLL_PAGE_DOWN);
    EXPECT_EQ(Pos(SB_VERT), nStep);
    EXPECT_EQ(Pos(SB_HORZ), h);
    Command(ID_SCROLL_PAGE_UP);
    EXPECT_EQ(Pos(SB_VERT), 0);
    EXPECT_EQ(Pos(SB_HORZ), h);
}

TEST_F(ViewScrollKeys, KeysOnAPageWithoutSizeAndAWindowWithoutHeight)
{
    struct Case {
        const char* id;
        double dWidth, dHeight;
        int cy;
    };
    // NaN makes every ordered comparison false, so a plain range check can let it through; 1e12 is
    // finite but far too large for a pixel count in an int. The last case has a normal page and
    // takes the height from the window instead.
    const Case cases[] = {
        {"page without size", 0.0, 0.0, 600},
        {"page of no finite height", 2100.0, std::nan(""), 600},
        {"page beyond the extent limits", 1e12, 1e12, 600},
        {"window without height", 2100.0, 2970.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->GetContext()->SetPageWidth(c.dWidth);
        View()->GetContext()->SetPageHeight(c.dHeight);
        ASSERT_TRUE(SetClientSize(800, c.cy));
        // End comes twice, first from wherever the setup left the view and again after Home, so it
        // is tried from two starting places.
        for (UINT nID :
             {ID_SCROLL_END, ID_SCROLL_PAGE_DOWN, ID_SCROLL_PAGE_UP, ID_SCROLL_HOME, ID_SCROLL_END}) {
            SCOPED_TRACE(nID);
            Command(nID);
            EXPECT_TRUE(std::isfinite(Origin().x) && std::isfinite(Origin().y));
            // Widened before abs, because the absolute value of INT_MIN does not fit in an int.
            EXPECT_LE(std::abs(static_cast<long long>(Pos(SB_VERT))), CVelmoraView::kMaxScrollPixels);
        }
        // The cases share one document and window, so an ordinary page and client are put back
        // before the next one sets its own.
        View()->GetContext()->SetPageWidth(2100.0);
        View()->GetContext()->SetPageHeight(2970.0);
        ASSERT_TRUE(SetClientSize(800, 600));
    }
}

TEST_F(ViewScrollKeys, CentringOnOneAxisLeavesTheOtherAlone)
{
    Zoom(1.0);
    // Both boxes have the same size, so the mean of their pins stands for the middle of the pair,
    // which the checks below compare with the page centre.
    CShape* pA = AddBox(1800, 2600, 100, 60, "a");
    CShape* pB = AddBox(1900, 2800, 100, 60, "b");
    View()->SelectShape(pA);
    View()->SelectShape(pB);
    // The bounds the centring reads, as a paint leaves them.
    View()->GetPageGroup()->UpdateBounds();
    struct Case {
        const char* id;
        UINT nCommand;
        bool bX;
    };
    const Case cases[] = {{"horizontally", ID_CENTRE_PAGE_HORIZONTALLY, true},
                          {"vertically", ID_CENTRE_PAGE_VERTICALLY, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The view scrolled to the middle of the page; the page centre lies
        // off the window on neither axis then, so place it on the far
        // corner instead.
        Command(ID_SCROLL_END);
        View()->DoScroll(0xFF00u | SB_PAGEDOWN, 0);
        // The previous case's undo moved the boxes back, so the bounds have to be worked out again
        // before the next centring reads them.
        View()->GetPageGroup()->UpdateBounds();
        const CDPoint a = Pin(pA);
        const CDPoint b = Pin(pB);
        const int h = Pos(SB_HORZ);
        const int v = Pos(SB_VERT);
        const int nStep = Doc()->GetUndoHistory()->GetCurrentIndex();
        Command(c.nCommand);
        // Both shapes move, yet the history advances by one, so a single undo takes back the whole
        // centring.
        EXPECT_EQ(Doc()->GetUndoHistory()->GetCurrentIndex(), nStep + 1) << "one step";
        const CDPoint centre = View()->GetContext()->GetPageCenter();
        if (c.bX) {
            EXPECT_NEAR((Pin(pA).x + Pin(pB).x) / 2, centre.x, kTol);
            EXPECT_NEAR(Pin(pA).y, a.y, kTol);
            EXPECT_NEAR(Pin(pB).y, b.y, kTol);
            EXPECT_EQ(Pos(SB_VERT), v) << "no vertical scroll";
        } else {
            EXPECT_NEAR((Pin(pA).y + Pin(pB).y) / 2, centre.y, kTol);
            EXPECT_NEAR(Pin(pA).x, a.x, kTol);
            EXPECT_NEAR(Pin(pB).x, b.x, kTol);
            EXPECT_EQ(Pos(SB_HORZ), h) << "no horizontal scroll";
        }
        View()->SendMessage(WM_COMMAND, 0xE12B);  // Undo
        Pump();
        // The undo must restore the position on both axes; the second case also relies on starting
        // from the original place.
        EXPECT_NEAR(Pin(pA).x, a.x, kTol);
        EXPECT_NEAR(Pin(pA).y, a.y, kTol);
    }
}

}  // namespace
}  // namespace viewtest
