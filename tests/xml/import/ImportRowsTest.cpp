// The import's rows: geometry sections with the provisional row, figures
// closed on their first vertex, spline handles, controls, variables and
// actions selected or appended by their index.
#include <gtest/gtest.h>

#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "tests/xml/import/ShapeImportFixture.h"

namespace xmlimport {
namespace {

using ImportRows = ShapeImportTest;

std::string InPathShape(const std::string& body)
{
    // The type must stay one that builds a CShape, because SectionOf casts to that class without a
    // check.
    return "<Shape Type='Shape'>" + body + "</Shape>";
}

std::string Geom(const std::string& rows, int nIX = 1)
{
    return "<Geom IX='" + std::to_string(nIX) + "'>" + rows + "</Geom>";
}

std::string Row(const char* kind, double x, double y)
{
    // to_string writes six decimals, so 10.1 becomes 10.100000. A coordinate with more digits
    // would be rounded before the import sees it.
    return std::string("<") + kind + "><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y></"
        + kind + ">";
}

// Sections count from 0 here, while the IX in the file counts from 1. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value.
CGeometry& SectionOf(CPaint* pShape, int n)
{
    auto* pPath = static_cast<CShape*>(pShape);
    EXPECT_GT(pPath->GetGeometryCount(), n);
    return *pPath->GetSection(n);
}

TEST_F(ImportRows, TheProvisionalRowIsTakenOverOnce)
{
    struct Case {
        const char* name;
        std::string rows;
        // Counts the start row as well as the provisional one.
        int nRows;
        double dLastX, dLastY;
    };
    // A start at 1, 2 also adds a provisional row at 1.000333, 2.000555, hence two rows. The next
    // segment overwrites that row, so start and line are still two, and only a second line appends
    // a third. The spline case ends with three: the start, the spline's start and a new
    // provisional row, offset from 4, 5 in the same way.
    const Case cases[] = {
        {"StartAlone", Row("Start", 1, 2), 2, 1.000333, 2.000555},
        {"StartThenLine", Row("Start", 1, 2) + Row("LineTo", 5, 6), 2, 5, 6},
        // Where X + 0.000333 - X is not 0.000333 in doubles.
        {"StartOffTheGrid", Row("Start", 10.1, 7.3) + Row("LineTo", 3, 4), 2, 3, 4},
        {"TwoLines", Row("Start", 0, 0) + Row("LineTo", 1, 0) + Row("LineTo", 1, 1), 3, 1, 1},
        {"ArcAfterStart", Row("Start", 0, 0) + "<ArcTo><X>2</X><Y>0</Y><A>1</A><B>1</B></ArcTo>", 2, 2, 0},
        // A spline begun right after the start: the placeholder goes.
        {"SplineAfterStart",
         Row("Start", 0, 0) + "<SplineStart><X>4</X><Y>5</Y><A>1</A><B>1</B></SplineStart>", 3, 4.000333,
         5.000555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseShapes(InPathShape("<Geometries>" + Geom(c.rows) + "</Geometries>"));
        CGeometry& section = SectionOf(m_state.pShape, 0);
        ASSERT_EQ(section.GetRowCount(), c.nRows);
        // The tolerance allows for rounding in the added offset but is far below 0.000333, so a
        // provisional row left in place would be noticed.
        EXPECT_NEAR(section.GetLastRow()->X.GetValue(), c.dLastX, 1e-12);
        EXPECT_NEAR(section.GetLastRow()->Y.GetValue(), c.dLastY, 1e-12);
    }
}

TEST_F(ImportRows, AFigureBackOnItsFirstVertexIsClosed)
{
    // The last line returns to 0, 0, the start's own coordinates, and that is what closes the
    // figure.
    const std::string square =
        Row("Start", 0, 0) + Row("LineTo", 2, 0) + Row("LineTo", 2, 2) + Row("LineTo", 0, 0);
    ParseShapes(InPathShape("<Geometries>" + Geom(square, 1) + Geom(square, 2) + "</Geometries>"));
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        CGeometry& section = SectionOf(m_state.pShape, n);
        // Closing adds no row: the last of the four rows itself gets the formulas.
        ASSERT_EQ(section.GetRowCount(), 4);
        CGeometryRow& last = *section.GetLastRow();
        // The end point refers to the first vertex by formula instead of repeating its numbers, so
        // it follows when that vertex moves. The name carries the section's number from 1, so the
        // second section must not point into the first.
        EXPECT_EQ(last.X.GetFormulaText(), CString(n == 0 ? "Geometry1.X1" : "Geometry2.X1"));
        EXPECT_EQ(last.Y.GetFormulaText(), CString(n == 0 ? "Geometry1.Y1" : "Geometry2.Y1"));
        EXPECT_TRUE(last.X.IsFormula());
        EXPECT_EQ(section.Filled.GetValue(), 1);
    }
    // Two rows back at the start are no figure.
    ParseShapes(
        InPathShape("<Geometries>" + Geom(Row("Start", 0, 0) + Row("LineTo", 0, 0)) + "</Geometries>"));
    EXPECT_TRUE(SectionOf(m_state.pShape, 0).GetLastRow()->X.GetFormulaText().IsEmpty());
}

TEST_F(ImportRows, RowsInTheWrongPlaceAreRefused)
{
    struct Case {
        const char* name;
        std::string rows;
        const char* warning;
        int nRows;
    };
    // A refused row leaves the section as it was. After a second start the two rows are the first
    // start and its provisional row. In the last case the line has already taken that row over, so
    // the count is 2 again.
    const Case cases[] = {
        {"LineWithoutStart", Row("LineTo", 1, 1), "Can not build line segment here", 0},
        {"SecondStart", Row("Start", 0, 0) + Row("Start", 1, 1), "Can not build start segment here", 2},
        {"LineAfterSplineStart",
         "<SplineStart><X>0</X><Y>0</Y><A>1</A><B>1</B></SplineStart>" + Row("LineTo", 1, 1),
         "Can not build line segment here", 2},
        {"KnotAfterLine", Row("Start", 0, 0) + Row("LineTo", 1, 1) + "<SplineKnot><X>2</X></SplineKnot>",
         "Can not build spline segment here", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string warnings =
            ParseShapes(InPathShape("<Geometries>" + Geom(c.rows) + "</Geometries>"));
        // ParseShapes returns the warnings as one text, so the message is searched for, not
        // compared.
        EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
        EXPECT_EQ(SectionOf(m_state.pShape, 0).GetRowCount(), c.nRows);
    }
}

TEST_F(ImportRows, SplineKnotsMirrorTheirHandleUnlessTheFileGivesIt)
{
    ParseShapes(InPathShape("<Geometries>"
                            + Geom("<SplineStart><X>0</X><Y>0</Y><A>1</A><B>1</B></SplineStart>"
                                   "<SplineKnot><X>10</X><Y>10</Y><A>8</A><B>9</B></SplineKnot>"
                                   "<SplineKnot><X>20</X><Y>20</Y><A>18</A><B>19</B><C>25</C></SplineKnot>")
                            + "</Geometries>"));
    CGeometry& section = SectionOf(m_state.pShape, 0);
    // The first knot takes over the provisional row that the spline's start left, so there are
    // three rows and not four.
    ASSERT_EQ(section.GetRowCount(), 3);
    auto* pFirst = dynamic_cast<CSplineKnotRow*>(section.GetRow(1));
    auto* pSecond = dynamic_cast<CSplineKnotRow*>(section.GetRow(2));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // The missing handle is A, B reflected through the knot: C = 2 * 10 - 8 = 12 and D = 2 * 10 -
    // 9 = 11.
    EXPECT_EQ(pFirst->C.GetValue(), 12);
    EXPECT_EQ(pFirst->D.GetValue(), 11);
    EXPECT_EQ(pFirst->C.GetKindBits(), CELL_KIND_RELATIVE);
    // C and D are decided separately. The file's 25 is kept for C, while D, which is not given, is
    // still mirrored from B: 2 * 20 - 19 = 21.
    EXPECT_EQ(pSecond->C.GetValue(), 25);
    EXPECT_EQ(pSecond->D.GetValue(), 21);
}

TEST_F(ImportRows, EllipseParametersKeepWhatTheFileGives)
{
    // What a C or D cell ends as: the file's plain value, the file's
    // formula, or the row's own generated formula.
    struct Expect {
        double dValue;        // checked for plain values only
        // A prefix is enough because the arguments of the generated formula are not the subject of
        // this test.
        const char* formula;  // "" for a plain value; a prefix otherwise
    };
    struct Case {
        const char* name;
        std::string cd;
        Expect c, d;
    };
    // Plain values count one by one, so a lone C is kept and D is still generated. Formulas count
    // only as a pair. The 0 beside an expected formula is a filler that is not compared.
    const Case cases[] = {
        {"PlainValues", "<C>2.5</C><D>-1.25</D>", {2.5, ""}, {-1.25, ""}},
        {"FormulaPair", "<C F='Width*2'>2.5</C><D F='Height/4'>-1.25</D>", {0, "Width*2"}, {0, "Height/4"}},
        {"NeitherGiven", "", {0, "_ELLIPSE_ASPECT("}, {0, "_ELLIPSE_ANGLE("}},
        {"OnlyC", "<C>2.5</C>", {2.5, ""}, {0, "_ELLIPSE_ANGLE("}},
        // A formula without its partner is not applied; the value stays.
        {"LoneFormula", "<C F='Width*2'>2.5</C><D>-1.25</D>", {2.5, ""}, {-1.25, ""}},
    };
    // Right after the start the arc takes over the provisional line; after
    // a line it is a row of its own.
    const std::string befores[] = {Row("Start", 0, 0), Row("Start", 0, 0) + Row("LineTo", 2, 2)};
    for (const std::string& before : befores) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " after " + before);
            ParseShapes(InPathShape(
                "<Geometries>"
                + Geom(before + "<EllipseTo><X>4</X><Y>0</Y><A>2</A><B>1</B>" + c.cd + "</EllipseTo>")
                + "</Geometries>"));
            CGeometry& section = SectionOf(m_state.pShape, 0);
            // The arc is row 2 after a bare start and row 3 after a line, so only the lower bound
            // is common to both. The checks below look at the last row.
            ASSERT_GE(section.GetRowCount(), 2);
            auto* pRow = dynamic_cast<CSegmentRow*>(section.GetLastRow());
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->GetKind(), ROW_KIND_ELLIPSETO);
            const std::pair<const CDoubleCell*, Expect> checks[] = {{&pRow->C, c.c}, {&pRow->D, c.d}};
            for (const auto& [pCell, expect] : checks) {
                const std::string formula = static_cast<LPCTSTR>(pCell->GetFormulaText());
                if (*expect.formula == '\0') {
                    EXPECT_TRUE(pCell->IsPlainValue());
                    EXPECT_EQ(formula, "");
                    // Exact comparison works here because 2.5 and -1.25 have exact binary forms.
                    EXPECT_EQ(pCell->GetValue(), expect.dValue);
                } else {
                    EXPECT_TRUE(pCell->IsFormula());
                    // Searching backwards from position 0 can match only at the very start, which
                    // makes this a prefix test.
                    EXPECT_EQ(formula.rfind(expect.formula, 0), 0U) << formula;
                }
            }
        }
    }
}

TEST_F(ImportRows, ControlsVariablesAndActionsByIndex)
{
    // In each list an index that already exists selects its row, and a missing or too large one
    // appends. The second Control with IX 1 therefore changes the first row, and the Variable
    // without an index becomes the row that IX 1 then finds.
    ParseShapes(
        InPathShape("<Controls><Control IX='1'><X>1</X></Control><Control IX='3'><X>2</X><Comment>c</Comment>"
                    "</Control><Control IX='1'><Y>5</Y></Control></Controls>"
                    "<Variables><Variable><X>1</X></Variable><Variable IX='1'><Y F='X*2'>3</Y></Variable>"
                    "</Variables>"
                    "<Actions><Act><Menu>one</Menu></Act><Act IX='5'><Menu>two</Menu></Act>"
                    "<Act IX='1'><Action>258</Action></Act></Actions>"));
    CPaint& shape = *m_state.pShape;
    // An index past the end appends one row, not rows up to it.
    ASSERT_EQ(shape.GetControls().size(), 2u);
    EXPECT_EQ(shape.GetControls()[0]->X.GetValue(), 1);
    // Y comes from the later element with the same index, while X keeps the 1 set before:
    // selecting a row again does not reset it.
    EXPECT_EQ(shape.GetControls()[0]->Y.GetValue(), 5);
    EXPECT_EQ(shape.GetControls()[1]->X.GetValue(), 2);
    EXPECT_EQ(shape.GetControls()[1]->m_strComment, CString("c"));
    ASSERT_EQ(shape.GetVariables().size(), 1u);
    EXPECT_EQ(shape.GetVariables()[0]->X.GetValue(), 1);
    EXPECT_EQ(shape.GetVariables()[0]->Y.GetFormulaText(), CString("X*2"));
    ASSERT_EQ(shape.GetActions().size(), 2u);
    EXPECT_EQ(shape.GetActions()[0]->Menu.GetValue(), CString("one"));
    // The file gives 258, which is 256 + 2, and only the 2 stays in the cell.
    EXPECT_EQ(shape.GetActions()[0]->Action.GetValue(), 2);
    EXPECT_EQ(shape.GetActions()[1]->Menu.GetValue(), CString("two"));
}

TEST_F(ImportRows, RowsOfAShapeWithoutGeometryApplyToNothing)
{
    ParseShapes("<Shape Type='Group'><Geometries>" + Geom(Row("Start", 0, 0)) + "</Geometries></Shape>");
    // The count is -1 and not 0: a group has no geometry at all, which differs from a path without
    // sections.
    EXPECT_EQ(m_state.pShape->GetSectionCount(), -1);
    // With no current geometry, the Start inside the Geom element has no section to be added to.
    EXPECT_EQ(m_pBuilder->GetCurrentGeometry(), nullptr);
}

}  // namespace
}  // namespace xmlimport
