// The map as a server item: its extent from the group's bounds (an empty
// group a 100 mm square, a loaded map with no area its page, huge or
// damaged bounds clamped), the extent reported with its margin, the drawing
// centred in the extent with scale and context put back even when a shape
// throws, and the verbs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/mfc/DC.h"
#include "tests/document/SrvrItemFixture.h"

namespace doctest {
namespace {

using VelmSrvrItem = SrvrItemFixture;

TEST_F(VelmSrvrItem, ExtentFromTheGroupsBounds)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* id;
        double x0, y0, x1, y1;
        CRect expected;
    } cases[] = {
        {"truncated, then times ten", 10.7, 20.2, 110.9, 70.5, CRect(100, 200, 1100, 700)},
        {"negative corner", -5.5, -3.0, 5.0, 3.0, CRect(-50, -30, 50, 30)},
        {"no width: 100 mm", 0.0, 4.0, 0.0, 8.0, CRect(0, 40, 10000, 80)},
        {"no height: 100 mm", 4.0, 0.0, 8.0, 0.0, CRect(40, 0, 80, 10000)},
        {"past the int range: held in it", -1e12, 0.0, 1e12, 20.0,
         CRect(INT_MIN / 10 * 10, 0, INT_MAX / 10 * 10, 200)},
        {"not a number: 0", kNaN, 0.0, 30.0, 20.0, CRect(0, 0, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroup group;
        group.SetBounds(CDPoint(c.x0, c.y0), CDPoint(c.x1, c.y1));
        CVelmSrvrItem item(&m_doc, &group);
        EXPECT_EQ(item.GetExtentRect(), c.expected);
        CSize size;
        ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
        EXPECT_GT(size.cx, 0);
        EXPECT_GT(size.cy, 0);
    }
}

TEST_F(VelmSrvrItem, EmptyGroupOfANewMapIsA100mmSquare)
{
    CVelmSrvrItem item(&m_doc, Root());
    EXPECT_EQ(item.GetExtentRect(), CRect(0, 0, 10000, 10000));
    EXPECT_EQ(Root()->GetTransformCells()->Width.GetValue(), 1000.0);
    EXPECT_EQ(Root()->GetTransformCells()->Height.GetValue(), 1000.0);
    EXPECT_EQ(Root()->GetStoredBoundsMax().x, 1000.0);
    EXPECT_EQ(Root()->GetStoredBoundsMax().y, 1000.0);
    CSize size;
    ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(size, CSize(11000, 11000));
    EXPECT_FALSE(item.OnGetExtent(DVASPECT_ICON, size)) << "other aspects: the class library's answer";
}

TEST_F(VelmSrvrItem, LoadedMapWithoutAreaShowsItsPage)
{
    m_doc.SetLoaded(1);
    m_doc.GetDrawing()->SetPageWidth(2100.0);
    m_doc.GetDrawing()->SetPageHeight(2970.0);
    CGroup flat;
    flat.SetBounds(CDPoint(10.0, 10.0), CDPoint(400.0, 10.0));
    CVelmSrvrItem item(&m_doc, &flat);
    EXPECT_EQ(item.GetExtentRect(), CRect(0, 0, 21000, 29700));
    EXPECT_EQ(flat.GetStoredBoundsMin().x, 0.0);
    EXPECT_EQ(flat.GetStoredBoundsMax().x, 2100.0);
    EXPECT_EQ(flat.GetStoredBoundsMax().y, 2970.0);

    CGroup full;
    full.SetBounds(CDPoint(10.0, 10.0), CDPoint(40.0, 30.0));
    EXPECT_EQ(CVelmSrvrItem(&m_doc, &full).GetExtentRect(), CRect(100, 100, 400, 300))
        << "with area: its own";
}

TEST_F(VelmSrvrItem, ExtentSetByTheContainer)
{
    CGroup group;
    group.SetBounds(CDPoint(0, 0), CDPoint(10, 10));
    CVelmSrvrItem item(&m_doc, &group);
    item.SetExtentRect(CRect(0, 0, INT_MAX, INT_MAX));
    CSize size;
    ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(size, CSize(INT_MAX, INT_MAX)) << "the margin does not wrap";
}

TEST_F(VelmSrvrItem, DrawingIsCentredAndPutsEverythingBack)
{
    // A 40 x 20 group at (10, 10) inside an extent of 100 x 60 page units
    // from the same corner.
    CProbeGroup* pShape = AddProbe(10.0, 10.0, 50.0, 30.0);
    CGroup* pRoot = Root();
    pRoot->SetBounds(CDPoint(10.0, 10.0), CDPoint(50.0, 30.0));
    CViewContext own;
    pRoot->SetViewContext(&own);
    m_doc.GetDrawing()->SetScaleValue(4.0);
    CVelmSrvrItem item(&m_doc, pRoot);
    item.SetExtentRect(CRect(100, 100, 1100, 700));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CSize size;
    ASSERT_TRUE(item.OnDraw(&dc, size));
    EXPECT_EQ(size, CSize(2000, 1600));
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(2000, 1600));
    ASSERT_EQ(pShape->m_nDrawn, 1);
    EXPECT_EQ(pShape->m_dScaleSeen, 1.0);
    // The margin of 500, then (1000 - 400) / 2 across and (600 - 200) / 2
    // down.
    EXPECT_EQ(pShape->m_ptMin, CPoint(800, 700));
    EXPECT_EQ(pShape->m_ptMax, CPoint(1200, 900));
    EXPECT_EQ(m_doc.GetDrawing()->GetScaleCell()->GetValue(), 4.0);
    EXPECT_EQ(pRoot->GetViewContext(), &own);

    pShape->m_bThrow = true;
    EXPECT_THROW(item.OnDraw(&dc, size), std::runtime_error);
    EXPECT_EQ(m_doc.GetDrawing()->GetScaleCell()->GetValue(), 4.0) << "after a throw";
    EXPECT_EQ(pRoot->GetViewContext(), &own) << "after a throw";
}

// Each reader of the clipboard or a drag has the picture drawn anew: every
// drawing gives the device the screen's size of the extent (0.4 pixels a
// page unit at 96 dpi), the first as the later ones, whatever the drawing
// itself set on the item's context.
TEST_F(VelmSrvrItem, EveryDrawingGivesTheScreensDeviceSize)
{
    AddProbe(10.0, 10.0, 50.0, 30.0);
    Root()->SetBounds(CDPoint(10.0, 10.0), CDPoint(50.0, 30.0));
    CVelmSrvrItem item(&m_doc, Root());
    item.SetExtentRect(CRect(100, 100, 1100, 700));
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CSize size;
        ASSERT_TRUE(item.OnDraw(&dc, size));
        EXPECT_EQ(dc.GetWindowExt(), CSize(2000, 1600));
        EXPECT_EQ(dc.GetViewportExt(), CSize(80, 64));
    }
}

TEST_F(VelmSrvrItem, Verbs)
{
    struct Case {
        LONG nVerb;
        int nShown;
    } cases[] = {{0, 1}, {1, 1}, {-1, 1}, {-2, 1}, {2, 0}, {-3, 0}, {7, 0}};
    CGroup group;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVerb);
        m_doc.m_nShown = 0;
        CVelmSrvrItem item(&m_doc, &group);
        item.OnDoVerb(c.nVerb);
        EXPECT_EQ(m_doc.m_nShown, c.nShown);
        EXPECT_EQ(m_doc.m_nInPlace, 0);
    }
    // In place needs the container's view: without a container nothing.
    CVelmSrvrItem item(&m_doc, &group);
    item.OnDoVerb(-4);
    item.OnDoVerb(-5);
    EXPECT_EQ(m_doc.m_nInPlace, 0);
    EXPECT_EQ(m_doc.m_nShown, 0);
}

}  // namespace
}  // namespace doctest
