// Deleting vertices of a path shape: one vertex at the start, the end and
// inside open and closed sections, spline knots with their spline start,
// whole sections and the refusals, as a table; the marked vertices of a
// selection deleted from the last, with the rows that left dropped from the
// marks; the box fitted afterwards unless LockCalcWH is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "tests/engine/shapes/PathEditFixture.h"

namespace {

using ShapeVertexDelete = PathEditFixture;

std::vector<CDPoint> PageVertices(const CShape& shape, int nSection)
{
    std::vector<CDPoint> points;
    for (const CDPoint& p : PathEditFixture::Vertices(shape.GetSection(nSection)))
        points.push_back(shape.LocalToPage(p));
    return points;
}

void ExpectPoints(const std::vector<CDPoint>& got, const std::vector<CDPoint>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Near(got[i], expected[i], 1e-6)) << i << ": " << got[i].x << ", " << got[i].y;
}

TEST_F(ShapeVertexDelete, OneVertex)
{
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        bool bClosed;
        int nRow;
        std::vector<CDPoint> vertices;  // after the deletion
        bool bClosedAfter;              // closing formulas on the last row
        std::vector<int> gone;          // original indexes of the rows that left
        int carried[3];                 // saved, bound, unbound
        CDPoint saved;
    };
    const Case kCases[] = {
        {"open start moves onto the next vertex",
         {{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}},
         false,
         0,
         {{10, 0}, {20, 10}, {30, 0}},
         false,
         {1},
         {0, -1, -1},
         {0, 0}},
        {"open end",
         {{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}},
         false,
         3,
         {{0, 0}, {10, 0}, {20, 10}},
         false,
         {3},
         {-1, -1, -1},
         {0, 0}},
        {"open inside",
         {{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}},
         false,
         2,
         {{0, 0}, {10, 0}, {30, 0}},
         false,
         {2},
         {-1, -1, -1},
         {0, 0}},
        {"closed start takes the last vertex, which closes",
         {{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}},
         true,
         0,
         {{0, 30}, {40, 0}, {40, 30}, {0, 30}},
         true,
         {4},
         {0, 3, -1},
         {0, 0}},
        {"closed closing vertex",
         {{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}},
         true,
         4,
         {{0, 0}, {40, 0}, {40, 30}, {0, 0}},
         true,
         {4},
         {3, 3, -1},
         {0, 30}},
        {"closed inside",
         {{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}},
         true,
         2,
         {{0, 0}, {40, 0}, {0, 30}, {0, 0}},
         true,
         {2},
         {-1, -1, -1},
         {0, 0}},
        {"three-row closed section opens",
         {{0, 0, 0}, {L, 40, 0}, {L, 0, 0}},
         true,
         1,
         {{40, 0}, {0, 0}},
         false,
         {1},
         {0, -1, 2},
         {0, 0}},
        {"three rows, open",
         {{0, 0, 0}, {L, 10, 0}, {L, 20, 0}},
         false,
         1,
         {{0, 0}, {20, 0}},
         false,
         {1},
         {-1, -1, -1},
         {0, 0}},
        {"knot before a knot leaves alone",
         {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}, {K, 30, 0}},
         false,
         2,
         {{0, 0}, {0, 0}, {30, 0}},
         false,
         {2},
         {-1, -1, -1},
         {0, 0}},
        {"last knot takes its spline start",
         {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}, {L, 30, 0}},
         false,
         2,
         {{0, 0}, {30, 0}},
         false,
         {2, 1},
         {-1, -1, -1},
         {0, 0}},
        {"a spline start stands for its knot",
         {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}, {L, 30, 0}},
         false,
         1,
         {{0, 0}, {30, 0}},
         false,
         {2, 1},
         {-1, -1, -1},
         {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddRows(c.rows, c.bClosed);
        std::vector<CGeometryRow*> before;
        for (int r = 0; r < pSection->GetRowCount(); ++r)
            before.push_back(pSection->GetRow(r));

        CShape::VertexRemoval removal;
        ASSERT_TRUE(m_pShape->DeleteVertex(0, c.nRow, removal));
        ExpectPoints(Vertices(pSection), c.vertices);
        EXPECT_EQ(CShape::IsSectionClosed(pSection), c.bClosedAfter ? TRUE : FALSE);
        if (c.bClosedAfter) {
            EXPECT_EQ(Formula(pSection->GetLastRow()->Y), "Geometry1.Y1");
        }
        if (pSection->GetRowCount() <= 2) {
            EXPECT_EQ(pSection->Filled.GetValue(), 0);
            EXPECT_FALSE(pSection->IsClosed());
        }
        ExpectLinked();

        // The record holds the very rows that left, and what the restore
        // needs.
        ASSERT_EQ(removal.nKind, UNDO_KIND_VERTEX_DELETED);
        auto* pRows = dynamic_cast<CUndoRowPoints*>(removal.pPayload.get());
        ASSERT_NE(pRows, nullptr);
        EXPECT_EQ(pRows->m_pRow.get(), before[static_cast<size_t>(c.gone[0])]);
        EXPECT_EQ(pRows->m_pSecondRow.get(),
                  c.gone.size() > 1 ? before[static_cast<size_t>(c.gone[1])] : nullptr);
        EXPECT_EQ(pRows->m_nRow, c.nRow);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pRows->m_Carried[i], c.carried[i]) << i;
        if (c.carried[0] >= 0) {
            EXPECT_TRUE(Near(pRows->m_MovePoint, c.saved));
        }
        EXPECT_EQ(pRows->m_bClosed, c.bClosed ? 1 : 0);
        EXPECT_EQ(pRows->m_bSecondFlag, c.bClosed ? 1 : 0);
        EXPECT_EQ(pRows->m_Size, CDPoint(100, 50));
        EXPECT_EQ(pRows->m_Pin, CDPoint(200, 100));
        EXPECT_EQ(pRows->m_ParentPoint, CDPoint(150, 75));
    }
}

TEST_F(ShapeVertexDelete, WholeSectionsAndRefusals)
{
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        int nRow;
        bool bOtherSection;  // another section comes first
        BOOL bResult;
    };
    const Case kCases[] = {
        {"the only section's two rows", {{0, 0, 0}, {L, 10, 0}}, 1, false, FALSE},
        {"a section of two rows among two", {{0, 0, 0}, {L, 10, 0}}, 0, true, TRUE},
        {"the only knot, only section", {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}}, 2, false, FALSE},
        {"the only knot, among two", {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}}, 2, true, TRUE},
        {"the start before the only knot", {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}}, 0, true, FALSE},
        {"a row that is not there", {{0, 0, 0}, {L, 10, 0}, {L, 20, 0}}, 3, true, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        if (c.bOtherSection)
            AddRows({{0, 0, 0}, {L, 50, 50}, {L, 60, 40}});
        CGeometry* pSection = AddRows(c.rows);
        const int nSection = m_pShape->GetGeometryCount() - 1;
        const std::vector<CDPoint> before = Vertices(pSection);
        CShape::VertexRemoval removal;
        EXPECT_EQ(m_pShape->DeleteVertex(nSection, c.nRow, removal), c.bResult);
        if (!c.bResult) {
            EXPECT_EQ(m_pShape->GetGeometryCount(), nSection + 1);
            ExpectPoints(Vertices(pSection), before);
            EXPECT_FALSE(removal.pPayload);
            continue;
        }
        // The section went whole, owned by its record.
        EXPECT_EQ(m_pShape->GetGeometryCount(), nSection);
        ASSERT_EQ(removal.nKind, UNDO_KIND_SECTION_DELETED);
        auto* pQuad = dynamic_cast<CUndoRowQuad*>(removal.pPayload.get());
        ASSERT_NE(pQuad, nullptr);
        EXPECT_EQ(pQuad->m_pSection.get(), pSection);
        EXPECT_EQ(pQuad->m_nIndex, nSection);
        ExpectLinked();
    }
    // A later section takes the place of one that went.
    m_pShape->DeleteAllSections();
    AddRows({{0, 0, 0}, {L, 10, 0}});
    CGeometry* pLater = AddRows({{0, 0, 0}, {L, 50, 50}, {L, 60, 40}});
    m_pShape->m_CurSection = 0;
    m_pShape->m_pCurRow = m_pShape->GetSection(0)->GetRow(1);
    EXPECT_TRUE(m_pShape->DeleteVertex(0, 1));
    EXPECT_EQ(m_pShape->GetSection(0), pLater);
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    ExpectLinked();
}

TEST_F(ShapeVertexDelete, MarkedVerticesGoFromTheLast)
{
    AddRows({{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}, {L, 40, 10}});
    const std::vector<CDPoint> page = PageVertices(*m_pShape, 0);
    m_pShape->m_CurSection = 0;
    m_pShape->m_pCurRow = m_pShape->GetSection(0)->GetRow(4);
    // The handle kind is ignored, a mark twice counts once, marks naming no
    // row are skipped.
    const std::vector<CVertexRef> marks = {{0, 3, 0}, {0, 1, 0},  {0, 3, 2},
                                           {5, 0, 0}, {0, 99, 0}, {-1, -1, 0}};
    EXPECT_EQ(m_pShape->PasteFormat(marks, 0), TRUE);
    ExpectPoints(PageVertices(*m_pShape, 0), {page[0], page[2], page[4]});
    EXPECT_EQ(m_pShape->m_pCurRow, nullptr);
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdRowRecalc);
    ExpectLinked();
}

TEST_F(ShapeVertexDelete, MarksOnRowsThatAlreadyLeftAreDropped)
{
    struct Case {
        const char* id;
        std::vector<CVertexRef> marks;
        int nSections;                  // left afterwards
        std::vector<CDPoint> vertices;  // of the first section, local
    };
    const Case kCases[] = {
        // The knot takes its spline start; the mark on that start goes.
        {"spline start with its knot", {{0, 1, 0}, {0, 2, 0}}, 2, {{0, 0}, {30, 0}, {40, 10}}},
        // The section goes whole; the other mark on it goes with it.
        {"whole section", {{1, 0, 0}, {1, 1, 0}, {0, 3, 0}}, 1, {{0, 0}, {0, 0}, {20, 10}, {40, 10}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        AddRows({{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}, {L, 30, 0}, {L, 40, 10}});
        AddRows({{0, 0, 0}, {L, 50, 50}});
        m_pShape->SetLockCalcWH(TRUE);  // keeps the local units comparable
        EXPECT_EQ(m_pShape->PasteFormat(c.marks, 0), TRUE);
        EXPECT_EQ(m_pShape->GetGeometryCount(), c.nSections);
        ExpectPoints(Vertices(m_pShape->GetSection(0)), c.vertices);
        ExpectLinked();
    }
}

TEST_F(ShapeVertexDelete, FirstRefusalEndsTheDeletion)
{
    AddRows({{0, 0, 0}, {L, 10, 0}, {L, 20, 10}});
    // From the last: row 2 goes, then the section would be left with its
    // start alone, which the shape's only section refuses.
    EXPECT_EQ(m_pShape->PasteFormat({{0, 1, 0}, {0, 2, 0}}, 0), FALSE);
    EXPECT_EQ(m_pShape->GetRowCount(0), 2);
    // Other modes are the shape base's (connection points, controls).
    EXPECT_EQ(m_pShape->PasteFormat({}, 0), 0);
    EXPECT_EQ(m_pShape->DeleteSelectedPoints({{0, 1, 0}}, 7), 0);
    EXPECT_EQ(m_pShape->GetRowCount(0), 2);
}

TEST_F(ShapeVertexDelete, BoxFollowsTheOutlineUnlessLocked)
{
    for (const BOOL bLocked : {FALSE, TRUE}) {
        SCOPED_TRACE(bLocked ? "LockCalcWH" : "free");
        m_pShape->DeleteAllSections();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.Width.SetValue(100.0);
        xf.Height.SetValue(50.0);
        xf.PinX.SetValue(200.0);
        xf.PinY.SetValue(100.0);
        m_pShape->UpdateLocPinCache();
        m_pShape->SetLockCalcWH(bLocked);
        AddRows({{0, 0, 0}, {L, 40, 20}, {L, 100, 50}, {L, 100, 30}});
        const std::vector<CDPoint> page = PageVertices(*m_pShape, 0);
        // The start goes: the outline is 60 x 30 from (40, 20) on.
        EXPECT_EQ(m_pShape->PasteFormat({{0, 0, 0}}, 0), TRUE);
        ExpectPoints(PageVertices(*m_pShape, 0), {page[1], page[2], page[3]});
        EXPECT_DOUBLE_EQ(xf.Width.GetValue(), bLocked ? 100.0 : 60.0);
        EXPECT_DOUBLE_EQ(xf.Height.GetValue(), bLocked ? 50.0 : 30.0);
        if (bLocked) {
            EXPECT_EQ(CDPoint(xf.PinX.GetValue(), xf.PinY.GetValue()), CDPoint(200, 100));
        }
        // The local origin moved to the outline's corner.
        ExpectPoints(Vertices(m_pShape->GetSection(0)),
                     bLocked ? std::vector<CDPoint>{{40, 20}, {100, 50}, {100, 30}}
                             : std::vector<CDPoint>{{0, 0}, {60, 30}, {60, 10}});
    }
    // A single point left: the box is one page unit at the drawing scale.
    m_pShape->DeleteAllSections();
    m_pShape->SetLockCalcWH(FALSE);
    AddRows({{0, 0, 0}, {L, 0, 0}, {L, 30, 30}});
    EXPECT_EQ(m_pShape->PasteFormat({{0, 2, 0}}, 0), TRUE);
    const double dScale = m_Context.GetDrawingScale();
    EXPECT_DOUBLE_EQ(m_pShape->GetTransformCells()->Width.GetValue(), dScale);
    EXPECT_DOUBLE_EQ(m_pShape->GetTransformCells()->Height.GetValue(), dScale);
}

}  // namespace
