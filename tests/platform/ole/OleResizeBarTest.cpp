// The hatched border of an object active in place: its eight handles, the
// rectangle a handle's drag makes, and a drag reaching the container item.
#include <gtest/gtest.h>

#include "platform/ole/OleResizeBar.h"
#include "tests/platform/ole/InPlaceFixture.h"

using namespace iptest;

namespace {

class OleResizeBarTest : public InPlaceTest {};

TEST(OleResizeBar, AHandleMovesTheEdgesItHolds)
{
    const CRect rect(100, 100, 200, 150);
    struct Case {
        int nHandle;
        CSize delta;
        const char* expected;
    };
    const Case cases[] = {
        {0, CSize(-10, -5), "90,95,200,150"},
        {1, CSize(-10, -5), "100,95,200,150"},
        {2, CSize(10, -5), "100,95,210,150"},
        {3, CSize(10, 5), "100,100,210,150"},
        {4, CSize(10, 5), "100,100,210,155"},
        {5, CSize(10, 5), "100,100,200,155"},
        {6, CSize(-10, 5), "90,100,200,155"},
        {7, CSize(-10, 5), "90,100,200,150"},
        // Never turned inside out: one pixel stays.
        {4, CSize(-500, -500), "100,100,101,101"},
        {0, CSize(500, 500), "199,149,200,150"},
        {-1, CSize(10, 10), "100,100,200,150"},
        {8, CSize(10, 10), "100,100,200,150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHandle);
        EXPECT_EQ(Text(COleResizeBar::ResizedRect(rect, c.nHandle, c.delta)), c.expected);
    }
}

TEST_F(OleResizeBarTest, EightHandlesAroundTheObjectAndADragResizesIt)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(50, 40, 250, 140));
    server.Serve(pItem);
    ASSERT_TRUE(server.ActivateInPlace(m_pView, TRUE));
    COleResizeBar& bar = server.GetInPlaceFrame()->GetResizeBar();
    const int b = COleResizeBar::GetBorderWidth();
    // The bar is 208 x 108: handles at the corners and the middles.
    struct Case {
        CPoint point;
        int nHandle;
    };
    const Case cases[] = {
        {CPoint(1, 1), 0},     {CPoint(104, 1), 1},   {CPoint(206, 2), 2},  {CPoint(206, 54), 3},
        {CPoint(206, 106), 4}, {CPoint(104, 106), 5}, {CPoint(1, 106), 6},  {CPoint(1, 54), 7},
        {CPoint(30, 1), -1},   {CPoint(104, 54), -1}, {CPoint(-1, -1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(CRect(c.point, CSize(0, 0))));
        EXPECT_EQ(bar.HitTestHandle(c.point), c.nHandle);
    }

    // The bottom-right handle dragged 30 right, 20 down: the container
    // takes the new rectangle and the frame follows.
    Log().clear();
    const CPoint grip(200 + 2 * b - 2, 100 + 2 * b - 2);
    m_driver.Drag(bar.m_hWnd, grip, CPoint(grip.x + 30, grip.y + 20));
    Pump();
    EXPECT_EQ(LogText(), "position 50,40,280,160");
    EXPECT_EQ(Text(InView(server.GetInPlaceFrame()->m_hWnd)), Text(CRect(50 - b, 40 - b, 280 + b, 160 + b)));

    // A press beside the handles resizes nothing.
    Log().clear();
    m_driver.Drag(bar.m_hWnd, CPoint(30, 1), CPoint(60, 30));
    Pump();
    EXPECT_EQ(LogText(), "");
    pItem->Deactivate();
    delete pItem;
}

}  // namespace
