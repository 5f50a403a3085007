// The path shape's bounds queries (extents, the union of a selection, what
// reaches beyond a page area) and the nearest vertex the view snaps to.
#include <gtest/gtest.h>

#include <functional>

#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Asks a path shape for its bounds in three ways and for its nearest vertex, always in page
// coordinates. The bounds are set by hand, so the expected corners do not depend on how a shape
// computes them. Whether a shape counts is decided by its content: Arrange applies one row of
// kContents to a fresh shape, and the same rows serve both the union and the extents test. The
// remaining tests use the fixture's own shape and add text or sections as they go.
class ShapeExtents : public ::testing::Test {
protected:
    ShapeExtents()
    {
        m_pShape = AddPlacedPathShape(m_Page, m_Page.m_pRoot, 100, 50, 200, 100);
        // These are the corners of a 100 x 50 box centred on (200, 100): 200 - 50 = 150 and 100 -
        // 25 = 75, then 250 and 125.
        m_pShape->SetBounds(CDPoint(150, 75), CDPoint(250, 125));
    }

    CShapePage m_Page;
    // Points to a shape on the page above; the fixture does not delete it.
    CShape* m_pShape = nullptr;
};

// What makes the shape count: its text, shown and not empty (a hidden section
// alone gives nothing).
struct Content {
    const char* id;
    const char* pszText;
    BOOL bShowText;
    BOOL bNonPrinting;
    // The answer expected from the union. The extents test takes 1 instead for the non-printing
    // row.
    int nAnswer;
};

const Content kContents[] = {
    {"text", "Topic", TRUE, FALSE, 1},
    {"hidden-section-no-text", "", TRUE, FALSE, 0},
    {"text-not-shown", "Topic", FALSE, FALSE, 0},
    {"non-printing", "Topic", TRUE, TRUE, 0},
};

void Arrange(CShape& shape, const Content& c)
{
    // The section is hidden in each row, so the text alone decides the answer.
    AddPolyline(shape, {{0, 0}, {100, 0}, {100, 50}})->Visible.SetValue(0);
    shape.GetTextBlock(0)->SetText(c.pszText, nullptr);
    shape.SetShowText(c.bShowText);
    shape.SetNonPrinting(c.bNonPrinting);
}

TEST_F(ShapeExtents, UnionTakesOnlyShapesWithSomethingToPrint)
{
    for (const Content& c : kContents) {
        SCOPED_TRACE(c.id);
        CShape* pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CShape>()));
        pShape->SetBounds(CDPoint(150, 75), CDPoint(250, 125));
        Arrange(*pShape, c);
        // A first shape gives the corners; a later one widens them.
        CDPoint min(-1, -1);
        // The start values are impossible as a result, which shows that a shape that does not
        // count leaves both corners alone.
        CDPoint max(-2, -2);
        BOOL bFirst = TRUE;
        EXPECT_EQ(pShape->UnionBounds(min, max, bFirst), c.nAnswer);
        // A shape that counts clears the flag. One that does not must leave it set, or the next
        // shape would widen corners nobody has filled in.
        EXPECT_EQ(bFirst, c.nAnswer ? FALSE : TRUE);
        EXPECT_EQ(min, c.nAnswer ? CDPoint(150, 75) : CDPoint(-1, -1));
        EXPECT_EQ(max, c.nAnswer ? CDPoint(250, 125) : CDPoint(-2, -2));
        min = CDPoint(100, 100);
        max = CDPoint(200, 300);
        // The flag is cleared within the call because it is still TRUE after a row that did not
        // count. Widening (100, 100)-(200, 300) by the bounds takes y = 75 for the minimum and x =
        // 250 for the maximum; the other two values already reach further.
        EXPECT_EQ(pShape->UnionBounds(min, max, bFirst = FALSE), c.nAnswer);
        EXPECT_EQ(min, c.nAnswer ? CDPoint(100, 75) : CDPoint(100, 100));
        EXPECT_EQ(max, c.nAnswer ? CDPoint(250, 300) : CDPoint(200, 300));
    }
}

TEST_F(ShapeExtents, ExtentsAreTheBoundsAndSayWhetherAnythingShows)
{
    for (const Content& c : kContents) {
        SCOPED_TRACE(c.id);
        CShape* pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::make_unique<CShape>()));
        pShape->SetBounds(CDPoint(150, 75), CDPoint(250, 125));
        Arrange(*pShape, c);
        CDPoint min;
        CDPoint max;
        // Printing does not matter to the extents.
        EXPECT_EQ(pShape->GetExtents(min, max), c.bNonPrinting ? 1 : c.nAnswer);
        // The corners are filled in even when the answer is 0.
        EXPECT_EQ(min, CDPoint(150, 75));
        EXPECT_EQ(max, CDPoint(250, 125));
    }
}

TEST_F(ShapeExtents, WhatReachesBeyondARectangle)
{
    struct Case {
        const char* id;
        CDRect rect;  // left, top, right, bottom
        int nAnswer;
    };
    const Case cases[] = {
        {"inside", CDRect(100, 50, 300, 200), 0},          {"edges-touch", CDRect(150, 75, 250, 125), 0},
        {"crossing-left", CDRect(160, 50, 300, 200), 1},   {"crossing-top", CDRect(100, 80, 300, 200), 1},
        {"crossing-right", CDRect(100, 50, 249, 200), 1},  {"crossing-bottom", CDRect(100, 50, 300, 120), 1},
        {"wholly-outside", CDRect(400, 400, 500, 500), 1},
    };
    // Without text the shape would not count, and the answer would be 0 for each rectangle.
    m_pShape->GetTextBlock(0)->SetText("Topic", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Reaching beyond is strict: bounds equal to the rectangle answer 0, while a right edge of
        // 249 against 250 is enough for 1. One crossed side suffices.
        EXPECT_EQ(m_pShape->ExtendsBeyondRect(c.rect), c.nAnswer);
    }
    m_pShape->SetNonPrinting(TRUE);
    EXPECT_EQ(m_pShape->ExtendsBeyondRect(CDRect(400, 400, 500, 500)), 0);
    // Printing is switched on again so that the empty text is the sole reason for the next 0.
    m_pShape->SetNonPrinting(FALSE);
    m_pShape->GetTextBlock(0)->SetText("", nullptr);
    EXPECT_EQ(m_pShape->ExtendsBeyondRect(CDRect(400, 400, 500, 500)), 0);
}

TEST_F(ShapeExtents, NearestVertex)
{
    // Page positions: local (x, y) lies at (x + 150, y + 75).
    AddPolyline(*m_pShape, {{0, 0}, {40, 0}, {40, 30}});
    AddPolyline(*m_pShape, {{60, 0}, {60, 30}});
    struct Case {
        const char* id;
        CDPoint point;
        CDPoint nearest;
    };
    const Case cases[] = {
        {"on-a-vertex", {190, 105}, {190, 105}},
        {"near-the-start", {151, 74}, {150, 75}},
        {"second-section", {212, 100}, {210, 105}},
        // (200, 75) is 10 from (190, 75) and from (210, 75): the earlier
        // section wins the tie.
        {"tie-between-sections", {200, 75}, {190, 75}},
        // (190, 90) is 15 from (190, 75) and from (190, 105): the earlier row.
        {"tie-between-rows", {190, 90}, {190, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint out(-1, -1);
        // For (212, 100) the squared distance to (210, 105) is 4 + 25 = 29, against 4 + 625 to
        // (210, 75) in the same section.
        EXPECT_EQ(m_pShape->FindNearestVertex(c.point, out), 1);
        EXPECT_NEAR(out.x, c.nearest.x, 1e-9);
        EXPECT_NEAR(out.y, c.nearest.y, 1e-9);
    }
}

TEST_F(ShapeExtents, NearestVertexSkipsSplineStartsAndAnswersWithoutRows)
{
    CDPoint out(-1, -1);
    // With no rows to search the answer is still 1 and the point is set to the origin, so a caller
    // cannot tell this case by the answer.
    EXPECT_EQ(m_pShape->FindNearestVertex(CDPoint(10, 10), out), 1);
    EXPECT_EQ(out, CDPoint(0, 0));

    CGeometry* pSection = AddPolyline(*m_pShape, {{0, 0}, {100, 50}});
    auto pSpline = std::make_unique<CSplineStartRow>(m_pShape, 2, pSection, 0);
    pSpline->X.Clear();
    pSpline->Y.Clear();
    // Local (50, 25) is (200, 100) on the page, exactly the point asked for below, so the spline
    // start would win if it were not skipped. The other two vertices are equally far from that
    // point, and the earlier row, at (150, 75), is taken.
    pSpline->X.SetValue(50.0);
    pSpline->Y.SetValue(25.0);
    pSection->AddRow(std::move(pSpline));
    EXPECT_EQ(m_pShape->FindNearestVertex(CDPoint(200, 100), out), 1);
    EXPECT_EQ(out, CDPoint(150, 75));
}

}  // namespace
