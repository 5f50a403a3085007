// What a drag hovering over the view shows, on the virtual clock and on
// pixels: the picture once the pointer rests 250 ms, the scroll every
// 150 ms while it rests in the border, no timer after the leave, the drop
// or the window's end; outlines, picture and branch frame each drawn twice
// leave the window as it was.
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/MultimediaTimer.h"
#include "tests/view/ViewDropFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

using ViewDropFeedback = ViewDropFixture;

// The positions of the frame's two scroll bars.
std::pair<int, int> ScrollPositions(CViewTestFrame* pFrame)
{
    return {pFrame->GetScrollBarCtrl(SB_HORZ)->GetScrollPos(),
            pFrame->GetScrollBarCtrl(SB_VERT)->GetScrollPos()};
}

TEST_F(ViewDropFeedback, PictureAfterTheRest)
{
    CVelmoraView* pView = View();
    auto drag = MakeDrag(Carried::Bitmap);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    pView->OnDragOver(&drag->data, 0, CPoint(130, 100));
    EXPECT_NE(pView->m_nHoverTimer, 0u);
    EXPECT_EQ(pView->m_nAutoScrollTimer, 0u);
    m_driver.Advance(249);
    EXPECT_EQ(pView->m_bFeedbackShown, 0);
    m_driver.Advance(1);
    EXPECT_EQ(pView->m_bFeedbackShown, 1);
    ASSERT_TRUE(pView->m_pDragPicture);
    EXPECT_EQ(pView->m_szDragPicture.cx, 41) << "40 pixels and one";
    EXPECT_EQ(pView->m_szDragPicture.cy, 31);
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u) << "the rest's timer fires once";

    // A move takes the picture off and waits for the next rest.
    pView->OnDragOver(&drag->data, 0, CPoint(140, 100));
    EXPECT_EQ(pView->m_bFeedbackShown, 0);
    EXPECT_NE(pView->m_nHoverTimer, 0u);
    pView->OnDragLeave();
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    m_driver.Advance(1000);
    EXPECT_EQ(pView->m_bFeedbackShown, 0);
    EXPECT_FALSE(pView->m_pDragPicture);
}

// An embedded object never shows a picture: no rest timer runs for it.
TEST_F(ViewDropFeedback, NoPictureOfAnEmbeddedObject)
{
    CVelmoraView* pView = View();
    auto drag = MakeDrag(Carried::FileList);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    ASSERT_EQ(pView->m_nDropKind, 4);
    pView->OnDragOver(&drag->data, 0, CPoint(130, 100));
    EXPECT_EQ(pView->m_nHoverTimer, 0u);
    m_driver.Advance(500);
    EXPECT_EQ(pView->m_bFeedbackShown, 0);
    pView->OnDragLeave();
}

// Resting in the border scrolls one line every 150 ms, and nothing after
// the drop; the window's very edge is outside the border.
TEST_F(ViewDropFeedback, BorderScrolling)
{
    CVelmoraView* pView = View();
    auto drag = MakeDrag(Carried::Text);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));

    pView->OnDragOver(&drag->data, 0, CPoint(0, 80));
    EXPECT_EQ(pView->m_nAutoScrollTimer, 0u) << "the edge itself is not in the border";

    pView->OnDragOver(&drag->data, 0, CPoint(5, 80));
    ASSERT_NE(pView->m_nAutoScrollTimer, 0u);
    EXPECT_EQ(pView->m_nHoverTimer, 0u) << "no picture in the border";
    const auto start = ScrollPositions(Frame());
    m_driver.Advance(149);
    EXPECT_EQ(ScrollPositions(Frame()), start);
    m_driver.Advance(1);
    const auto once = ScrollPositions(Frame());
    EXPECT_NE(once.first, start.first);
    EXPECT_EQ(once.second, start.second);
    EXPECT_EQ(pView->m_bOutlinesDrawn, 0) << "the outlines came off for the scroll";
    m_driver.Advance(150);
    const auto twice = ScrollPositions(Frame());
    EXPECT_EQ(twice.first - once.first, once.first - start.first) << "one line a tick";

    pView->OnDrop(&drag->data, DROPEFFECT_COPY, CPoint(5, 80));
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    const auto dropped = ScrollPositions(Frame());
    m_driver.Advance(600);
    EXPECT_EQ(ScrollPositions(Frame()), dropped);
}

// The outlines come off at the leave, and the picture's second copy takes
// it off: the window is as it was each time.
TEST_F(ViewDropFeedback, FiguresDrawnTwiceLeaveThePixels)
{
    CVelmoraView* pView = View();
    AddLaidOutBox(60.0, 60.0, 60.0, 40.0);
    Repaint();
    PixelCanvas before(Client().cx, Client().cy);
    ReadWindow(before);

    auto drag = MakeDrag(Carried::Metafile);
    pView->OnDragEnter(&drag->data, 0, CPoint(100, 80));
    pView->OnDragOver(&drag->data, 0, CPoint(130, 100));
    pView->OnDragOver(&drag->data, 0, CPoint(150, 110));
    ASSERT_EQ(pView->m_bOutlinesDrawn, 1);
    PixelCanvas outlined(Client().cx, Client().cy);
    ReadWindow(outlined);
    EXPECT_NE(outlined.Pixels(), before.Pixels()) << "the outline shows";

    m_driver.Advance(250);
    ASSERT_EQ(pView->m_bFeedbackShown, 1);
    PixelCanvas pictured(Client().cx, Client().cy);
    ReadWindow(pictured);
    EXPECT_NE(pictured.Pixels(), outlined.Pixels()) << "the picture shows";
    pView->m_bFeedbackShown = 0;
    pView->ShowDragPicture(FALSE);
    PixelCanvas hidden(Client().cx, Client().cy);
    ReadWindow(hidden);
    ExpectSameImage(hidden, outlined);

    pView->OnDragLeave();
    PixelCanvas after(Client().cx, Client().cy);
    ReadWindow(after);
    ExpectSameImage(after, before);
}

// Over a branch the drag frames the branch's anchor; off it the frame goes;
// the leave leaves the window as it was.
TEST_F(ViewDropFeedback, BranchFrame)
{
    CVelmoraView* pView = View();
    CShape* pBranch = AddLaidOutBox(80.0, 60.0, 80.0, 50.0, "Branch");
    // Filled, so that a point inside it hits it.
    pBranch->GetSection(0)->Filled.SetValue(1);
    pBranch->UpdateBounds();
    pBranch->SetRole(3);
    Repaint();
    PixelCanvas before(Client().cx, Client().cy);
    ReadWindow(before);

    auto drag = MakeDrag(Carried::Text);
    const CPoint over = pView->GetContext()->PageToDevicePoint(CDPoint(80.0, 60.0));
    pView->OnDragEnter(&drag->data, 0, CPoint(250, 150));
    pView->OnDragOver(&drag->data, 0, over);
    EXPECT_EQ(pView->m_pAttachTarget, pBranch);
    CRect anchor;
    pBranch->GetBranchAnchorDevice(anchor);
    EXPECT_FALSE(anchor.IsRectEmpty());
    EXPECT_EQ(pView->m_rcGlueFeedbackPrev, anchor);

    pView->OnDragOver(&drag->data, 0, CPoint(250, 150));
    EXPECT_EQ(pView->m_pAttachTarget, nullptr);
    EXPECT_TRUE(pView->m_rcGlueFeedbackPrev.IsRectEmpty());

    pView->OnDragOver(&drag->data, 0, over);
    EXPECT_EQ(pView->m_pAttachTarget, pBranch);
    pView->OnDragLeave();
    PixelCanvas after(Client().cx, Client().cy);
    ReadWindow(after);
    ExpectSameImage(after, before);
}

}  // namespace
}  // namespace viewtest
