// The path shape in the page's recalculation: which of its own cells leave
// which pending bits, what the glue step does with its bits, the
// preparation's compiling of section cells, and the walks over its rows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/cells/DependencyRegistry.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Each test starts from a path shape under the page's root with one open section of three rows,
// indexes 0 to 2, the first being the start vertex. Tests that add a row therefore give it index
// 3.
class ShapeRecalc : public ::testing::Test {
protected:
    ShapeRecalc()
    {
        m_pShape = AddPlacedPathShape(m_Page, m_Page.m_pRoot, 100, 50, 200, 100);
        m_pSection = AddPolyline(*m_pShape, {{0, 0}, {100, 0}, {100, 50}});
    }

    CShapePage m_Page;
    CShape* m_pShape = nullptr;
    CGeometry* m_pSection = nullptr;
};

// The return value and the bits answer different questions: the text cell is answered with 1 yet
// leaves no bits, while a foreign cell and null get 0 and leave the shape untouched.
TEST_F(ShapeRecalc, ChangedCellsAndTheirBits)
{
    // Its show-text cell is the same kind of cell as the shape's own, so the 0 expected for it
    // depends on whose cell it is.
    CShape other;
    struct Case {
        const char* id;
        std::function<CCell*(CShape&, CGeometry&)> cell;
        int nAnswer;
        int32_t nBits;
        int nPageChanged;
    };
    // The masks narrow from case to case: a vertex cell leaves 0x2019, Visible lacks the 0x10 of
    // the rows (0x2009), Filled lacks 0x8 as well (0x2001), and show-text adds 0x8000000 to
    // Filled's bits. Visible alone also raises the page change flag.
    const Case cases[] = {
        {"row-x", [](CShape&, CGeometry& s) { return &s.GetRow(1)->X; }, 1, 0x2019, 0},
        {"row-y", [](CShape&, CGeometry& s) { return &s.GetRow(2)->Y; }, 1, 0x2019, 0},
        {"row-a", [](CShape&, CGeometry& s) { return s.GetRow(1)->GetCell(ROW_CELL_A); }, 1, 0x2019, 0},
        {"start-x", [](CShape&, CGeometry& s) { return &s.GetRow(0)->X; }, 1, 0x2019, 0},
        {"visible", [](CShape&, CGeometry& s) { return &s.Visible; }, 1, 0x2009, 1},
        {"filled", [](CShape&, CGeometry& s) { return &s.Filled; }, 1, 0x2001, 0},
        {"show-text", [](CShape& shape, CGeometry&) { return shape.GetShowTextCell(); }, 1, 0x8002001, 0},
        {"text-cell", [](CShape& shape, CGeometry&) { return shape.GetTextBlock(0)->GetTextCell(); }, 1, 0,
         0},
        {"other-shape", [&](CShape&, CGeometry&) { return other.GetShowTextCell(); }, 0, 0, 0},
        {"null", [](CShape&, CGeometry&) { return nullptr; }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both flags are cleared for each case, since bits left by the fixture or the case before
        // would mix with those of this one call.
        m_pShape->SetFlags(0);
        m_Page.m_Context.SetPageChangeFlag(0);
        EXPECT_EQ(m_pShape->OnCellChanged(c.cell(*m_pShape, *m_pSection)), c.nAnswer);
        EXPECT_EQ(m_pShape->GetRuntimeFlags(), c.nBits);
        EXPECT_EQ(m_Page.m_Context.GetPageChangeFlag(), c.nPageChanged);
    }
}

TEST_F(ShapeRecalc, TheShapeBaseAnswersForItsOwnCellsFirst)
{
    m_pShape->SetFlags(0);
    EXPECT_EQ(m_pShape->OnCellChanged(&m_pShape->GetTransformCells()->Angle), 1);
    // The base's bits, none of the row table's 0x10.
    EXPECT_NE(m_pShape->GetRuntimeFlags(), 0);
    EXPECT_EQ(m_pShape->GetRuntimeFlags() & kUpdRowRecalc, 0);
}

// The section is closed first and then only its flag is set back to FALSE, so the flag disagrees
// with the vertices. TRUE afterwards can only come from a recomputation, and FALSE in the last
// case shows that none took place. Whatever bits were pending, the step answers 1 and leaves none.
TEST_F(ShapeRecalc, GlueStepRecomputesTheClosedFlags)
{
    struct Case {
        const char* id;
        int32_t nBits;
        BOOL bClosedAfter;
    };
    // A section taken out by undo (0x4000000) asks for the closed flags too.
    const Case cases[] = {
        {"rows", kUpdRowRecalc, TRUE},
        {"section-removed", kUpdPathReset, TRUE},
        {"other", kUpdInvalidate, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CloseSection(*m_pSection);
        m_pSection->SetClosed(FALSE);
        m_pShape->SetFlags(c.nBits);
        EXPECT_EQ(m_pShape->RecalcGlue(), 1);
        EXPECT_EQ(m_pSection->IsClosed(), c.bClosedAfter);
        EXPECT_EQ(m_pShape->GetRuntimeFlags(), 0);
    }
}

// A fresh ellipse row is added on each pass and removed at its end, so the second pass cannot find
// a formula written in the first. Find gives -1 when the name is absent.
TEST_F(ShapeRecalc, GlueStepRewritesParameterFormulasOnlyWhenAsked)
{
    for (int32_t nBits : {kUpdInvalidate, kUpdHandles}) {
        SCOPED_TRACE(nBits);
        auto pRow = std::make_unique<CSegmentRow>(m_pShape, 3, m_pSection, 0, ROW_KIND_ELLIPSETO);
        CSegmentRow* pEllipse = pRow.get();
        m_pSection->AddRow(std::move(pRow));
        m_pShape->SetFlags(nBits);
        m_pShape->RecalcGlue();
        const bool bWritten = pEllipse->GetCell(ROW_CELL_C)->GetFormulaText().Find("_ELLIPSE_ASPECT") != -1;
        EXPECT_EQ(bWritten, nBits == kUpdHandles);
        m_pSection->RemoveLastRow();
    }
}

TEST_F(ShapeRecalc, GlueStepRefreshesRelativeFactors)
{
    CGeometryRow* pRow = m_pSection->GetRow(1);
    CTransformCells& xf = *m_pShape->GetTransformCells();
    pRow->X.SetRelative(&xf.Width, 1.0);
    // The value moved on without its factor: 0x20 takes the factor from it.
    pRow->X.SetResult(30.0);
    // The factor must be taken while the width is still 100: 30 / 100 = 0.3, and 0.3 * 200 = 60
    // after the resize. With the old factor of 1.0 the cell would become 200; taken after the
    // resize, the factor would be 0.15 and the cell would stay at 30.
    m_pShape->SetFlags(kUpdPath);
    m_pShape->RecalcGlue();
    xf.Width.SetValue(200.0);
    pRow->X.Recalculate();
    EXPECT_DOUBLE_EQ(pRow->X.GetValue(), 60.0);
}

TEST_F(ShapeRecalc, PreparationClearsSectionFormulasThatDoNotCompile)
{
    m_pSection->Visible.SetFormulaText("NoSuchCell+1");
    m_pSection->Filled.SetFormulaText("Width>10");
    m_pShape->GetShowTextCell()->SetFormulaText("NoSuchCell");
    CloseSection(*m_pSection);
    // The stale flag shows that the preparation recomputes the closed state as well as compiling
    // the formulas.
    m_pSection->SetClosed(FALSE);
    m_pShape->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_FALSE(m_pSection->Visible.IsFormula());
    EXPECT_EQ(m_pSection->Visible.GetFormulaText(), "");
    EXPECT_TRUE(m_pSection->Filled.IsFormula());
    EXPECT_FALSE(m_pShape->GetShowTextCell()->IsFormula());
    EXPECT_TRUE(m_pSection->IsClosed());
    // Every row laid out on the page: the start row's sample is its vertex.
    ASSERT_EQ(m_pSection->GetRow(0)->GetSampleCount(), 1);
    EXPECT_EQ(m_pSection->GetRow(0)->GetSamplePoint(0), m_pShape->LocalToPage(CDPoint(0, 0)));
}

// Samples are held in page coordinates, so the expected point goes through LocalToPage. The start
// row is used because its single sample is the vertex itself.
TEST_F(ShapeRecalc, RowUpdateFollowsTheVertices)
{
    CGeometryRow* pStart = m_pSection->GetRow(0);
    pStart->X.SetValue(10.0);
    pStart->Y.SetValue(5.0);
    m_pShape->ForEachRowUpdate();
    EXPECT_EQ(pStart->GetSamplePoint(0), m_pShape->LocalToPage(CDPoint(10, 5)));
}

// No pending bits are set here: the id change writes the formulas by itself, without a glue step.
// Cell C refers to the aspect and cell D to the angle.
TEST_F(ShapeRecalc, IdChangeWritesTheEllipseParameterFormulas)
{
    auto pRow = std::make_unique<CSegmentRow>(m_pShape, 3, m_pSection, 0, ROW_KIND_ELLIPSETO);
    CSegmentRow* pEllipse = pRow.get();
    m_pSection->AddRow(std::move(pRow));
    m_pShape->OnIDChanged();
    for (int nCell : {ROW_CELL_C, ROW_CELL_D}) {
        SCOPED_TRACE(nCell);
        const CCell* pCell = pEllipse->GetCell(nCell);
        ASSERT_NE(pCell, nullptr);
        EXPECT_TRUE(pCell->IsFormula());
        // The kind is a set of bits, so the parameter mark is tested with a mask and not by
        // equality.
        EXPECT_TRUE(pCell->GetKind() & CELL_KIND_ROW_PARAMETER);
    }
    EXPECT_NE(pEllipse->GetCell(ROW_CELL_C)->GetFormulaText().Find("_ELLIPSE_ASPECT"), -1);
    EXPECT_NE(pEllipse->GetCell(ROW_CELL_D)->GetFormulaText().Find("_ELLIPSE_ANGLE"), -1);
}

// A bare shape without page or parent and the placed one give the same action.
TEST_F(ShapeRecalc, DoubleClickEditsTheText)
{
    EXPECT_EQ(CShape().GetDblClickAction(), 2);
    EXPECT_EQ(m_pShape->GetDblClickAction(), 2);
}

// Only the line pattern differs between the two calls on the same shape, so it alone decides the
// answer.
TEST_F(ShapeRecalc, NoOutlineTracesNothing)
{
    m_pShape->GetLineFormat()->LinePattern = 0;
    EXPECT_EQ(m_pShape->TraceOutline(), 0);
    m_pShape->GetLineFormat()->LinePattern = 1;
    EXPECT_EQ(m_pShape->TraceOutline(), 1);
}

TEST_F(ShapeRecalc, LeavingThePageDropsTheShowTextReferences)
{
    CBoolCell& show = *static_cast<CBoolCell*>(m_pShape->GetShowTextCell());
    // A cell of another shape of the page (id 4), which stays.
    show.SetFormulaText("ObjID4.Width>10");
    ASSERT_EQ(show.CompileFormula(m_pShape), 1);
    CDependencyRegistry* pRegistry = m_pShape->GetDependencyRegistry();
    ASSERT_NE(pRegistry, nullptr);
    const CTransformCells& xf = *m_Page.m_pGeometry->GetTransformCells();
    // The entry is looked up anew on each call because dropping the references may remove it
    // altogether; a missing entry counts as no dependence.
    const auto dependsOnWidth = [&] {
        const CCellDependencyEntry* pEntry = pRegistry->FindCellEntry(&xf.Width);
        return pEntry != nullptr && pEntry->HasDependent(&show);
    };
    // Without this check the test could pass on a formula that had never registered its reference.
    ASSERT_TRUE(dependsOnWidth());
    m_pShape->DropCellReferences(0);
    EXPECT_FALSE(dependsOnWidth());
    EXPECT_EQ(pRegistry->FindCellEntry(&show), nullptr);
}

// The control (80, -10) lies outside the box of the polyline's vertices, which spans 0 to 50 in y,
// so those vertices alone would not bring it into the rectangle.
TEST_F(ShapeRecalc, VertexMarksJoinTheSplineControlPoints)
{
    auto pKnot = std::make_unique<CSplineKnotRow>(m_pShape, 3, m_pSection, 0);
    const CDPoint controls[2] = {{20, 40}, {80, -10}};
    for (int i = 0; i < 2; ++i) {
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            // The controls are stored as x, y pairs from cell A on: i = 1 with nAxis = 1 gives
            // offset 3, which receives -10.
            auto* pCell = static_cast<CDoubleCell*>(pKnot->GetCell(ROW_CELL_A + 2 * i + nAxis));
            pCell->Clear();
            pCell->SetValue(nAxis == 0 ? controls[i].x : controls[i].y);
        }
    }
    m_pSection->AddRow(std::move(pKnot));
    CDRect rect(0, 0, 0, 0);
    m_pShape->ForEachRowNotify(rect, TOOL_SELECT);
    for (const CDPoint& control : controls) {
        const CDPoint page = m_pShape->LocalToPage(control);
        EXPECT_TRUE(rect.ContainsPoint(page)) << page.x << "," << page.y;
    }
}

}  // namespace
