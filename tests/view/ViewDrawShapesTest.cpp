// The page's shapes on the screen wherever the view shows the page: at
// Whole Page, one Zoom In step further and after scrolling, the outlines
// of two boxes and the connector between them are black on the window
// where their edges fall, whether or not the shapes' boxes on the page
// were ever made after they were recalculated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/user/ControlCodes.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

// DoScroll's codes: one bar's code, 0xFF for the other.
UINT Horz(UINT nCode)
{
    return 0xFF00u | nCode;
}

UINT Vert(UINT nCode)
{
    return (nCode << 8) | 0xFFu;
}

// Two boxes side by side on a page of 1000 x 750 units and the connector
// from the left one's right side to the right one's left side: a straight
// line along y = 375 from x = 350 to x = 650.
class ViewDrawShapes : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(400, 300); }

    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(1000.0, 750.0, 1.0, CPoint(0, 0));
        View()->UpdateScrollSizes();
    }

    // The boxes and the connector as a command leaves them recalculated;
    // with bBounds the root's bounds are made as well (the handle boxes
    // still are not).
    void AddShapes(bool bBounds)
    {
        CShape* pLeft = AddBox(250, 375, 200, 100, "Left");
        CShape* pRight = AddBox(750, 375, 200, 100);
        ASSERT_NE(pLeft, nullptr);
        ASSERT_NE(pRight, nullptr);
        CSmartConnector* pConnector = AddConnector(pLeft, pRight);
        ASSERT_NE(pConnector, nullptr);
        // The connector's placement follows its ends through the page's
        // recalculation, as after an edit.
        CViewContext* pContext = View()->GetContext();
        pContext->BeginRecalc();
        pConnector->OnCellChanged(&pConnector->EndX);
        pContext->QueueRecalc(&pConnector->EndX, pConnector);
        pContext->EndRecalc();
        if (bBounds)
            Page()->GetRootGroup()->UpdateBounds();
    }

    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }

    // The pixels along the page segment from a to b (its middle 80 %) that
    // lie on the page inside the client, one pixel in from the page's edge;
    // each must have a black pixel within one pixel across the segment.
    // Adds the misses to the message and answers how many were tested.
    int CheckSegment(const PixelCanvas& window, CDPoint a, CDPoint b, const char* pszWhat, int& nMissed,
                     std::ostringstream& missed) const
    {
        const CPoint pa = View()->GetContext()->PageToDevicePoint(a);
        const CPoint pb = View()->GetContext()->PageToDevicePoint(b);
        CRect rcPage = View()->GetPageDeviceRect();
        rcPage.IntersectRect(&rcPage, CRect(0, 0, Client().cx, Client().cy));
        rcPage.DeflateRect(2, 2);
        const bool bHorizontal = pa.y == pb.y;
        const int nLength = std::max(std::abs(pb.x - pa.x), std::abs(pb.y - pa.y));
        int nTested = 0;
        for (int i = nLength / 10; i <= nLength - nLength / 10; ++i) {
            const int x = bHorizontal ? std::min(pa.x, pb.x) + i : pa.x;
            const int y = bHorizontal ? pa.y : std::min(pa.y, pb.y) + i;
            if (!rcPage.PtInRect(CPoint(x, y)))
                continue;
            ++nTested;
            bool bBlack = false;
            for (int d = -1; d <= 1 && !bBlack; ++d)
                bBlack = window.Pixel(bHorizontal ? x : x + d, bHorizontal ? y + d : y) == kBlack;
            if (!bBlack && nMissed++ < 4)
                missed << " " << pszWhat << " (" << x << ", " << y << ")";
        }
        return nTested;
    }

    // The window read back: every edge of both boxes and the connector's
    // line black where they are on the page in the client.
    void ExpectShapesDrawn()
    {
        PixelCanvas window(Client().cx, Client().cy);
        ReadWindow(window);
        struct Edge {
            const char* what;
            CDPoint a;
            CDPoint b;
        };
        const Edge edges[] = {
            {"left box, top", CDPoint(150, 325), CDPoint(350, 325)},
            {"left box, bottom", CDPoint(150, 425), CDPoint(350, 425)},
            {"left box, left", CDPoint(150, 325), CDPoint(150, 425)},
            {"left box, right", CDPoint(350, 325), CDPoint(350, 425)},
            {"right box, top", CDPoint(650, 325), CDPoint(850, 325)},
            {"right box, bottom", CDPoint(650, 425), CDPoint(850, 425)},
            {"right box, left", CDPoint(650, 325), CDPoint(650, 425)},
            {"right box, right", CDPoint(850, 325), CDPoint(850, 425)},
            {"connector", CDPoint(350, 375), CDPoint(650, 375)},
        };
        int nTested = 0;
        int nMissed = 0;
        std::ostringstream missed;
        for (const Edge& e : edges)
            nTested += CheckSegment(window, e.a, e.b, e.what, nMissed, missed);
        ASSERT_GT(nTested, 50) << "too little of the shapes in the window";
        EXPECT_EQ(nMissed, 0) << "of " << nTested << " pixels, not black:" << missed.str() << "\n"
                              << window.Picture();
    }

    void ExpectAtEveryView(bool bBounds)
    {
        AddShapes(bBounds);

        Command(ID_ZOOM_WHOLE_PAGE);
        Repaint();
        {
            SCOPED_TRACE("Whole Page");
            ExpectShapesDrawn();
        }
        const double dWholePage = View()->GetContext()->GetZoom();

        Command(ID_ZOOM_IN);
        ASSERT_GT(View()->GetContext()->GetZoom(), dWholePage);
        Repaint();
        {
            SCOPED_TRACE("Zoom In");
            // The update area in page units does not reach the page's
            // corner.
            const CDRect rcShown =
                View()->GetContext()->DeviceToPageRect(CRect(0, 0, Client().cx, Client().cy));
            EXPECT_GT(std::min(rcShown.left, rcShown.right), 0.0);
            ExpectShapesDrawn();
        }

        // The scrolls compose only the strips they uncover.
        ASSERT_TRUE(View()->DoScroll(Vert(SB_LINEDOWN), 0));
        ASSERT_TRUE(View()->DoScroll(Horz(SB_LINERIGHT), 0));
        Pump();
        {
            SCOPED_TRACE("scrolled");
            ExpectShapesDrawn();
        }
        Repaint();
        {
            SCOPED_TRACE("scrolled, repainted");
            ExpectShapesDrawn();
        }
    }
};

// Whole Page, one Zoom In step, then a line down and a line right: the
// window as each paint or scroll leaves it, and after a full repaint.
TEST_F(ViewDrawShapes, AtEveryViewWithoutBounds)
{
    ExpectAtEveryView(false);
}

TEST_F(ViewDrawShapes, AtEveryViewWithTheRootsBounds)
{
    ExpectAtEveryView(true);
}

}  // namespace
}  // namespace viewtest
