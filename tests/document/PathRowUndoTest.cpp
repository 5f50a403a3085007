// A path shape's row and section edits recorded for undo: flat arcs
// straightened as kinds 17 and 16, undone and redone on a real shape; a
// section split recorded as kind 26 with the old section and kinds 27 for
// the sections it added.
#include <memory>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Builds sections from known vertices, so that a test can compare rows and section pointers after
// an edit, an undo and a redo.
class PathRowUndo : public ShapeUndoFixture {
protected:
    // Appends a section of a start row and segment rows with plain cells.
    static CGeometry* AddSection(CShape* pShape, std::initializer_list<CDPoint> vertices, int nLastKind = 1,
                                 CDPoint lastControl = CDPoint())
    {
        auto pOwned = std::make_unique<CGeometry>(pShape);
        CGeometry* pSection = pOwned.get();
        // The shape owns the section from here on and pSection only refers to it. Appending comes
        // before the rows are made because each row is created with the section's index.
        const int nIndex = pShape->AppendSection(std::move(pOwned));
        int nRow = 0;
        for (const CDPoint& p : vertices) {
            const bool bLast = nRow == static_cast<int>(vertices.size()) - 1;
            // The first row is tested first, so a list with one vertex gives a start row, not a
            // last segment.
            const int nKind = nRow == 0 ? ROW_KIND_START : (bLast ? nLastKind : ROW_KIND_LINETO);
            std::unique_ptr<CGeometryRow> pRow = CreateRowOfKind(pShape, nKind, pSection, nIndex, nRow);
            // Not every kind of row has all six cells, hence the null check. Clearing comes before
            // the coordinates are set, so it cannot wipe them.
            for (int n = 0; n < 6; ++n)
                if (CCell* pCell = pRow->GetCell(n))
                    pCell->Clear();
            pRow->X.SetValue(p.x);
            pRow->Y.SetValue(p.y);
            // Only the last row takes the control point, and only if it is a segment; a row of
            // another type has no A and B to set here.
            if (auto* pSegment = dynamic_cast<CSegmentRow*>(pRow.get()); pSegment != nullptr && bLast) {
                pSegment->A.SetValue(lastControl.x);
                pSegment->B.SetValue(lastControl.y);
            }
            pSection->AddRow(std::move(pRow));
            ++nRow;
        }
        // A separate pass, run once all rows are in place, because a segment starts at the point
        // of the row before it.
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            pSection->GetRow(r)->UpdateGeometry();
            pSection->GetRow(r)->RecomputeSamples();
        }
        return pSection;
    }
};

TEST_F(PathRowUndo, FlatArcsStraightenedUndoneAndRedone)
{
    struct Case {
        const char* id;
        std::initializer_list<CDPoint> vertices;
        CDPoint control;
        CDPoint middle;  // the line's handle after straightening
    };
    // In the first case the last arc runs from (20, 0) to (20, 0), so it has no chord. In the
    // second, (10, 5) is the middle of the chord from (0, 0) to (20, 10).
    const Case kCases[] = {
        {"ends where it starts", {{0, 0}, {20, 0}, {20, 0}}, {25, 5}, {20, 0}},
        {"its point on the chord", {{0, 0}, {20, 10}}, {10, 5}, {10, 5}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddLeaf();
        CGeometry* pSection = AddSection(pShape, c.vertices, ROW_KIND_ARCTO, c.control);
        // The same pointer is read after the edit, the undo and the redo, so each must change the
        // kind inside this row and not put another row in its place.
        auto* pArc = static_cast<CSegmentRow*>(pSection->GetLastRow());
        const int nRow = pArc->GetRowIndex();
        ASSERT_TRUE(Transaction([&] { pShape->StraightenFlatArcs(); }));
        EXPECT_EQ(Kinds(), "17 16");
        const auto* pPoint = First()->GetPayloadAs<CUndoPointData>();
        ASSERT_NE(pPoint, nullptr);
        EXPECT_EQ(pPoint->m_nRow, nRow);
        // The record keeps the control as an offset from the line's middle: (25, 5) - (20, 0) =
        // (5, 5) in the first case, (0, 0) in the second.
        EXPECT_EQ(pPoint->m_Offset, CDPoint(c.control.x - c.middle.x, c.control.y - c.middle.y));
        EXPECT_EQ(pArc->GetKind(), ROW_KIND_LINETO);
        EXPECT_EQ(CDPoint(pArc->A.GetValue(), pArc->B.GetValue()), c.middle);

        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(pArc->GetKind(), ROW_KIND_ARCTO);
        EXPECT_EQ(CDPoint(pArc->A.GetValue(), pArc->B.GetValue()), c.control);

        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(pArc->GetKind(), ROW_KIND_LINETO);
        EXPECT_EQ(CDPoint(pArc->A.GetValue(), pArc->B.GetValue()), c.middle);
    }
}

TEST_F(PathRowUndo, TrueArcsRecordNothing)
{
    CShape* pShape = AddLeaf();
    // The control lies 6 off the chord on y = 0, so the arc is truly curved and must stay an arc.
    AddSection(pShape, {{0, 0}, {20, 0}}, ROW_KIND_ARCTO, CDPoint(10, -6));
    m_Document.BeginUndoTransaction();
    pShape->StraightenFlatArcs();
    // Read while the transaction is still open, to count its records before it ends.
    const CUndoTransaction* pOpen = History().GetOpenTransaction();
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(pOpen->GetCount(), 0);
    m_Document.EndUndoTransaction();
    EXPECT_EQ(pShape->GetRowKind(0, 1), ROW_KIND_ARCTO);
}

TEST_F(PathRowUndo, SplitRecordsTheOldSectionAndTheAddedOnes)
{
    struct Case {
        const char* id;
        bool bClosed;
        const char* kinds;
    };
    // Cutting an open path gives two pieces, hence two records of kind 27; cutting a closed one
    // only opens the ring and leaves one piece.
    const Case kCases[] = {{"open", false, "26 27 27"}, {"closed", true, "26 27"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pShape = AddLeaf();
        AddSection(pShape, {{0, 0}, {10, 0}});
        CGeometry* pSection = AddSection(pShape, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
        if (c.bClosed) {
            pSection->SetClosed(TRUE);
            pSection->WriteClosingFormulas(1, pShape);
        }
        ASSERT_TRUE(Transaction([&] { pShape->SplitSectionAtRow(1, 2, CDPoint()); }));
        EXPECT_EQ(Kinds(), c.kinds);
        const CUndoRowQuad* pQuad = First()->GetPayloadAs<CUndoRowQuad>();
        ASSERT_NE(pQuad, nullptr);
        // The record holds the removed section itself, not a copy, which is why its five rows can
        // still be read through pSection below.
        EXPECT_EQ(pQuad->m_pSection.get(), pSection);
        EXPECT_EQ(pQuad->m_nIndex, 1);
        EXPECT_EQ(pQuad->m_Size, CDPoint(30.0, 20.0));
        EXPECT_EQ(pQuad->m_Pin, CDPoint(100.0, 50.0));
        EXPECT_EQ(pSection->GetRowCount(), 5);
        // The added sections are named by their places after the split.
        EXPECT_EQ(Newest()->GetValue(), pShape->GetGeometryCount() - 1);
    }
}

// A split undone puts the very section back that it took out, and redone
// splits again, for an open and a closed section.
TEST_F(PathRowUndo, SplitUndoneAndRedone)
{
    for (const bool bClosed : {false, true}) {
        SCOPED_TRACE(bClosed ? "closed" : "open");
        CShape* pShape = AddLeaf();
        CGeometry* pFirst = AddSection(pShape, {{0, 0}, {10, 0}});
        CGeometry* pSection = AddSection(pShape, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
        if (bClosed) {
            pSection->SetClosed(TRUE);
            pSection->WriteClosingFormulas(1, pShape);
        }
        ASSERT_TRUE(Transaction([&] { pShape->SplitSectionAtRow(1, 2, CDPoint()); }));
        // Kept from before the undo, so that the redo can be held to the same count.
        const int nSplit = pShape->GetGeometryCount();
        EXPECT_EQ(nSplit, bClosed ? 2 : 3);

        ASSERT_TRUE(m_Document.OnEditUndo());
        ASSERT_EQ(pShape->GetGeometryCount(), 2);
        EXPECT_EQ(pShape->GetSection(0), pFirst);
        EXPECT_EQ(pShape->GetSection(1), pSection);
        EXPECT_EQ(pShape->GetRowCount(1), 5);
        EXPECT_EQ(CShape::IsSectionClosed(pSection), bClosed ? TRUE : FALSE);

        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(pShape->GetGeometryCount(), nSplit);
        EXPECT_EQ(pShape->GetSection(0), pFirst);
        // The redo must take the old section out again, leaving it at no index.
        for (int s = 0; s < pShape->GetGeometryCount(); ++s)
            EXPECT_NE(pShape->GetSection(s), pSection);

        // A second undo shows that the redo gave the old section back to the history, ready to be
        // restored once more.
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(pShape->GetGeometryCount(), 2);
        EXPECT_EQ(pShape->GetSection(1), pSection);
    }
}

}  // namespace
