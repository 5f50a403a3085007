// Whole sections of a path shape: copies from another shape with their
// closing formulas renumbered, merging, joining touching sections in every
// orientation and closing them, splitting open and closed sections, the
// line section, the row at a section's end, deletion with the current
// section and row, relinking after a section left, visible sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/shapes/PathEditFixture.h"

namespace {

using ShapeSectionOps = PathEditFixture;

// An ASSERT in a helper returns from the helper alone, so a wrong count is reported here and the
// calling test goes on. The count has to be compared first, because the loop indexes both vectors
// by the expected size.
void ExpectVertices(const CGeometry* pSection, const std::vector<CDPoint>& expected)
{
    const std::vector<CDPoint> got = PathEditFixture::Vertices(pSection);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Near(got[i], expected[i], 1e-6)) << i << ": " << got[i].x << ", " << got[i].y;
}

// The number in a closing formula is the section's index plus one. A copy that lands behind no
// section has index 0 and closes on Geometry1, and one that lands behind two has index 2 and
// closes on Geometry3, although the source's own formulas say Geometry1 both times.
TEST_F(ShapeSectionOps, CopiedClosedSectionsTakeTheirOwnNumber)
{
    CShape source;
    AddRows(&source, {{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 0, 30}, {ROW_KIND_LINETO, 0, 0}},
            true);
    struct Case {
        int nSectionsBefore;
        const char* x;
        const char* y;
    };
    const Case kCases[] = {{0, "Geometry1.X1", "Geometry1.Y1"}, {2, "Geometry3.X1", "Geometry3.Y1"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSectionsBefore);
        // The cases share the fixture's shape, so it is emptied first; otherwise the sections of
        // the case before would shift the index and the number expected here.
        m_pShape->DeleteAllSections();
        for (int i = 0; i < c.nSectionsBefore; ++i)
            AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 10, 10}});
        ASSERT_TRUE(m_pShape->CopySections(&source));
        ASSERT_EQ(m_pShape->GetGeometryCount(), c.nSectionsBefore + 1);
        CGeometry* pCopy = m_pShape->GetSection(c.nSectionsBefore);
        EXPECT_TRUE(pCopy->IsClosed());
        EXPECT_EQ(pCopy->Filled.GetValue(), 1);
        EXPECT_EQ(Formula(pCopy->GetLastRow()->X), c.x);
        EXPECT_EQ(Formula(pCopy->GetLastRow()->Y), c.y);
        // IsClosed reads the section's own flag, while IsSectionClosed compares the closing
        // formulas with the section's number. A copy that kept the old number would pass the first
        // check and fail this one.
        EXPECT_TRUE(CShape::IsSectionClosed(pCopy));
        // The rows have to be new objects, because the source is a local shape with a lifetime of
        // its own.
        EXPECT_NE(pCopy->GetRow(1), source.GetSection(0)->GetRow(1));
        ExpectLinked();
    }
    // One section alone, appended last; an index outside the source adds none.
    m_pShape->CopySection(&source, 0);
    // The source has one section, so index 1 is the first one past its end. The last case left two
    // sections and a copy, which makes three, and the one valid call brings the count to 4.
    m_pShape->CopySection(&source, 1);
    EXPECT_EQ(m_pShape->GetGeometryCount(), 4);
    EXPECT_EQ(Formula(m_pShape->GetSection(3)->GetLastRow()->X), "Geometry4.X1");
}

// The merged rows are c, d, b: the source's rows lead, and the target's follow without their start
// row a. Here a and d are both (0, 0), so dropping a loses no point, and the path (50, 50), (0,
// 0), (10, 0) runs through without a second start.
TEST_F(ShapeSectionOps, MergeRunsThroughSourceThenTarget)
{
    CGeometry* pTarget = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 10, 0}});   // start a, line b
    CGeometry* pSource = AddRows({{0, 50, 50}, {ROW_KIND_LINETO, 0, 0}});  // start c, line d
    // The current section names the source and the current row is the target's start, which are
    // the two things the merge removes. Left as they were, one would be an index past the end and
    // the other a dangling pointer.
    m_pShape->m_CurSection = 1;
    m_pShape->m_pCurRow = pTarget->GetRow(0);
    m_pShape->MergeSection(pTarget, pSource);
    ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
    ExpectVertices(pTarget, {{50, 50}, {0, 0}, {10, 0}});
    EXPECT_EQ(pTarget->GetRow(0)->GetKind(), ROW_KIND_START);
    // The target's start row and the source section are gone.
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    // Sections that are not both in the shape are left alone.
    CGeometry stray(m_pShape);
    m_pShape->MergeSection(pTarget, &stray);
    // Both arguments are in the shape this time, but a section merged with itself must keep its
    // three rows too.
    m_pShape->MergeSection(pTarget, pTarget);
    ExpectVertices(pTarget, {{50, 50}, {0, 0}, {10, 0}});
    ExpectLinked();
}

// The return value is the index of the new section, 0 and then 1. Both rows start at the local
// origin with relative cells, ready for a caller to move.
TEST_F(ShapeSectionOps, LineSectionOnAnEmptyShape)
{
    EXPECT_EQ(m_pShape->AddLineSection(), 0);
    CGeometry* pSection = m_pShape->GetSection(0);
    ASSERT_EQ(pSection->GetRowCount(), 2);
    EXPECT_EQ(pSection->GetRow(0)->GetKind(), ROW_KIND_START);
    EXPECT_EQ(pSection->GetRow(1)->GetKind(), ROW_KIND_LINETO);
    for (int r = 0; r < 2; ++r) {
        EXPECT_TRUE(pSection->GetRow(r)->X.IsRelative());
        EXPECT_TRUE(pSection->GetRow(r)->Y.IsRelative());
        EXPECT_EQ(Vertex(pSection->GetRow(r)), CDPoint(0, 0));
    }
    EXPECT_EQ(pSection->Filled.GetValue(), 0);
    // Start and end are the same point here, yet the section counts as open: coinciding ends alone
    // do not close it.
    EXPECT_FALSE(pSection->IsClosed());
    EXPECT_EQ(m_pShape->AddLineSection(), 1);
    ExpectLinked();
}

// One rule covers the four cases: the run that leads keeps its end point, and the run that follows
// loses its start row. Where two starts or two ends touch, one run is reversed first. In "start to
// start" the second section is turned round to (0, 0), (40, 0.5), and the first adds just (40,
// 30), so the joint is (40, 0.5) and not (40, 0).
TEST_F(ShapeSectionOps, TouchingSectionsJoinInEveryOrientation)
{
    struct Case {
        const char* id;
        // The arrays behind these lists live as long as kCases, because its aggregate
        // initialization extends them. Cases kept in a std::vector instead would hold dangling
        // lists.
        std::initializer_list<RowSpec> first;
        std::initializer_list<RowSpec> second;
        std::vector<CDPoint> expected;
    };
    const Case kCases[] = {
        {"end to start",
         {{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}},
         {{0, 40.5, 0.5}, {ROW_KIND_LINETO, 40, 30}},
         {{0, 0}, {40, 0}, {40, 30}}},
        {"start to end",
         {{0, 40.5, 0}, {ROW_KIND_LINETO, 40, 30}},
         {{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}},
         {{0, 0}, {40, 0}, {40, 30}}},
        {"start to start",
         {{0, 40, 0}, {ROW_KIND_LINETO, 40, 30}},
         {{0, 40, 0.5}, {ROW_KIND_LINETO, 0, 0}},
         {{0, 0}, {40, 0.5}, {40, 30}}},
        {"end to end",
         {{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}},
         {{0, 40, 30}, {ROW_KIND_LINETO, 40, 0.5}},
         {{40, 30}, {40, 0.5}, {0, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        AddRows(c.first);
        AddRows(c.second);
        ASSERT_TRUE(m_pShape->JoinSections());
        ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
        ExpectVertices(m_pShape->GetSection(0), c.expected);
        // The outer ends are (0, 0) and (40, 30) in each case, 50 apart, so joining must not close
        // the section.
        EXPECT_FALSE(m_pShape->GetSection(0)->IsClosed());
        ExpectLinked();
    }
    // Far apart: nothing changes.
    m_pShape->DeleteAllSections();
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    // The gap is 3 here, while the cases above join across up to about 0.71, that is 0.5 in both
    // directions. The limit lies somewhere between the two.
    AddRows({{0, 43, 0}, {ROW_KIND_LINETO, 80, 0}});
    EXPECT_FALSE(m_pShape->JoinSections());
    EXPECT_EQ(m_pShape->GetGeometryCount(), 2);
}

// The sections touch at (40, 30) and (40.5, 30). After the join the last point (0.5, 0.5) lies
// about 0.71 from the start (0, 0), near enough to close the section as well. The last row then
// gets the closing formulas and moves onto the start, and the section is filled.
TEST_F(ShapeSectionOps, JoinedSectionWhoseEndsMeetIsClosed)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}});
    AddRows({{0, 40.5, 30}, {ROW_KIND_LINETO, 0, 30}, {ROW_KIND_LINETO, 0.5, 0.5}});
    ASSERT_TRUE(m_pShape->JoinSections());
    ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
    CGeometry* pSection = m_pShape->GetSection(0);
    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_EQ(pSection->Filled.GetValue(), 1);
    EXPECT_EQ(Formula(pSection->GetLastRow()->X), "Geometry1.X1");
    EXPECT_EQ(Formula(pSection->GetLastRow()->Y), "Geometry1.Y1");
    EXPECT_TRUE(Near(Vertex(pSection->GetLastRow()), Vertex(pSection->GetRow(0))));
}

// The row at the split serves both halves: (40, 30) ends the first and becomes the start row of
// the second. One section turns into two, so the count goes from 2 to 3, and the section in front
// keeps its index and its points.
TEST_F(ShapeSectionOps, OpenSectionSplitsInTwo)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}, {ROW_KIND_LINETO, 80, 30}});
    m_pShape->m_CurSection = 1;
    m_pShape->m_pCurRow = m_pShape->GetSection(1)->GetRow(2);
    m_pShape->SplitSectionAtRow(1, 2, Page(40, 30));
    ASSERT_EQ(m_pShape->GetGeometryCount(), 3);
    ExpectVertices(m_pShape->GetSection(0), {{0, 0}, {40, 0}});
    ExpectVertices(m_pShape->GetSection(1), {{0, 0}, {40, 0}, {40, 30}});
    ExpectVertices(m_pShape->GetSection(2), {{40, 30}, {80, 30}});
    EXPECT_EQ(m_pShape->GetSection(2)->Filled.GetValue(), 0);
    // The old section and its rows are gone: nothing names them.
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    ExpectLinked();
}

// Cutting a ring gives one piece, not two. The run begins at the split row, passes the old closing
// point (0, 0) once, and ends by repeating (40, 0). The old start row is dropped, since the
// closing row already stands for the same point, so there are still five rows.
TEST_F(ShapeSectionOps, ClosedSectionSplitsIntoOneOpenRun)
{
    AddRows({{0, 0, 0},
             {ROW_KIND_LINETO, 40, 0},
             {ROW_KIND_LINETO, 40, 30},
             {ROW_KIND_LINETO, 0, 30},
             {ROW_KIND_LINETO, 0, 0}},
            true);
    m_pShape->SplitSectionAtRow(0, 1, Page(40, 0));
    ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
    CGeometry* pSection = m_pShape->GetSection(0);
    ExpectVertices(pSection, {{40, 0}, {40, 30}, {0, 30}, {0, 0}, {40, 0}});
    EXPECT_EQ(pSection->Filled.GetValue(), 0);
    EXPECT_FALSE(pSection->IsClosed());
    // Both ends lie on (40, 0), but neither the flag nor the formulas may mark the section closed,
    // or the cut would have no effect.
    EXPECT_FALSE(CShape::IsSectionClosed(pSection));
    ExpectLinked();
}

TEST_F(ShapeSectionOps, SplitOutsideTheSectionChangesNothing)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}});
    // With three rows in the one section, row 1 is the sole place to split. A cut at row 0 or at
    // row 2 would leave a piece made of a start row alone, and row 3 and the sections -1 and 1 do
    // not exist.
    const std::pair<int, int> kOutside[] = {{-1, 1}, {1, 1}, {0, 0}, {0, 2}, {0, 3}};
    for (const auto& [nSection, nRow] : kOutside) {
        SCOPED_TRACE(testing::Message() << nSection << ", " << nRow);
        m_pShape->SplitSectionAtRow(nSection, nRow, Page(40, 0));
        ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
        ExpectVertices(m_pShape->GetSection(0), {{0, 0}, {40, 0}, {40, 30}});
    }
}

// A knot needs a spline start before it. The part after the cut therefore gets three rows, a
// start, a new spline start and the last knot, although just one knot lay behind the split row.
TEST_F(ShapeSectionOps, SplineSplitKeepsItsCurve)
{
    AddRows({{0, 0, 0},
             {ROW_KIND_SPLINESTART, 0, 0, 10, 20},
             {ROW_KIND_SPLINEKNOT, 50, 40, 30, 40, 70, 40},
             {ROW_KIND_SPLINEKNOT, 100, 0, 80, 0, 0, 0}});
    // This is a copy on purpose: the split replaces the section that owns row 3, so a reference
    // into it would not survive.
    const std::vector<CDPoint> lastSpan = m_pShape->GetSection(0)->GetRow(3)->GetSamples();
    m_pShape->SplitSectionAtRow(0, 2, Page(50, 40));
    ASSERT_EQ(m_pShape->GetGeometryCount(), 2);
    CGeometry* pRest = m_pShape->GetSection(1);
    ASSERT_EQ(pRest->GetRowCount(), 3);
    EXPECT_EQ(pRest->GetRow(1)->GetKind(), ROW_KIND_SPLINESTART);
    const std::vector<CDPoint>& after = pRest->GetRow(2)->GetSamples();
    ASSERT_EQ(after.size(), lastSpan.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(Near(after[i], lastSpan[i], 1e-6)) << i;
}

// The new row repeats the point at the section's end, so the drawing does not change until a tool
// moves it. The return value is the row's index, or -1 when there is no such section.
TEST_F(ShapeSectionOps, EndRowForATool)
{
    CGeometry* pOpen = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    CGeometry* pClosed = AddRows(
        {{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}, {ROW_KIND_LINETO, 0, 0}}, true);
    EXPECT_EQ(m_pShape->AppendEndRow(0), 2);
    ASSERT_EQ(pOpen->GetRowCount(), 3);
    EXPECT_TRUE(Near(Vertex(pOpen->GetRow(2)), CDPoint(40, 0)));
    EXPECT_EQ(pOpen->GetRow(2)->GetKind(), ROW_KIND_LINETO);

    // In a closed section the new row goes before the closing row.
    EXPECT_EQ(m_pShape->AppendEndRow(1), 3);
    ASSERT_EQ(pClosed->GetRowCount(), 5);
    EXPECT_TRUE(Near(Vertex(pClosed->GetRow(3)), CDPoint(40, 30)));
    // The closing row has moved from index 3 to 4 and must keep its formulas, which name the
    // section and not a row position.
    EXPECT_EQ(Formula(pClosed->GetLastRow()->X), "Geometry2.X1");
    EXPECT_TRUE(CShape::IsSectionClosed(pClosed));
    EXPECT_EQ(m_pShape->AppendEndRow(2), -1);
    ExpectLinked();
}

TEST_F(ShapeSectionOps, DeletedSectionTakesItsCurrentRowAlong)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    CGeometry* pSecond = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 30}});
    m_pShape->m_CurSection = 1;
    m_pShape->m_pCurRow = pSecond->GetRow(1);
    // Two sections exist, so 2 is the first index past the end. Neither bad index may delete a
    // section or disturb the current one.
    m_pShape->DeleteSection(2);
    m_pShape->DeleteSection(-1);
    EXPECT_EQ(m_pShape->GetGeometryCount(), 2);
    EXPECT_EQ(m_pShape->m_CurSection, 1);
    m_pShape->DeleteSection(1);
    EXPECT_EQ(m_pShape->GetGeometryCount(), 1);
    EXPECT_EQ(m_pShape->m_CurSection, -1);
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
}

// Once section 0 is gone, the closed section moves from index 1 to 0 and has to close on
// Geometry1. With Geometry2 left in place IsSectionClosed would answer false, because the text
// must match the section's own number.
TEST_F(ShapeSectionOps, RelinkRenumbersClosingFormulas)
{
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}, {ROW_KIND_LINETO, 40, 30}, {ROW_KIND_LINETO, 0, 0}}, true);
    ASSERT_EQ(Formula(m_pShape->GetSection(1)->GetLastRow()->X), "Geometry2.X1");
    m_pShape->DeleteSection(0);
    m_pShape->RelinkSections();
    CGeometry* pSection = m_pShape->GetSection(0);
    EXPECT_EQ(Formula(pSection->GetLastRow()->X), "Geometry1.X1");
    EXPECT_EQ(Formula(pSection->GetLastRow()->Y), "Geometry1.Y1");
    EXPECT_TRUE(CShape::IsSectionClosed(pSection));
    ExpectVertices(pSection, {{0, 0}, {40, 0}, {40, 30}, {0, 0}});
    ExpectLinked();
}

// A shape without sections and one whose sections are all hidden both answer false; a single
// visible section is enough for true.
TEST_F(ShapeSectionOps, VisibleSectionsAndFormatCopy)
{
    EXPECT_FALSE(m_pShape->HasVisibleSection());
    CGeometry* pA = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    CGeometry* pB = AddRows({{0, 0, 0}, {ROW_KIND_LINETO, 40, 0}});
    pA->Visible.SetValue(0);
    pB->Visible.SetValue(0);
    EXPECT_FALSE(m_pShape->HasVisibleSection());
    pB->Visible.SetValue(1);
    EXPECT_TRUE(m_pShape->HasVisibleSection());

    CShape source;
    source.GetLineFormat()->LineWeight = 7;
    source.GetFillRecord()->FillPattern = 12;
    // A new shape shows its text, so switching it off here proves that the flag is copied and not
    // just left at its default.
    source.SetShowText(FALSE);
    m_pShape->CopyFormatAndClear(&source);
    EXPECT_EQ(m_pShape->GetLineFormat()->LineWeight, 7);
    EXPECT_EQ(m_pShape->GetFillRecord()->FillPattern, 12);
    EXPECT_EQ(m_pShape->GetShowText(), 0);
    EXPECT_EQ(m_pShape->GetGeometryCount(), 0);
}

}  // namespace
