// Vertex drags of a path shape on the real drawing, recorded as the view
// records them (kind 15, the move back with each section's closed flag):
// a straight segment bent into an arc (kind 16) and a path closed by a drop
// (its Filled cell, kind 106) are undone and redone whole.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

// Performs drags on one leaf shape and checks that undo and redo restore its row kinds, closed
// state and page positions. Sections are drawn first; a drag then runs inside a transaction, where
// the engine adds its own records and the helper appends the handle record. Undo and redo are then
// stepped through the document, and the same section and row objects are read after each step. The
// last test skips the history and applies one handle record and its inverse by hand.
class VertexDragUndo : public ShapeUndoFixture {
protected:
    // A section drawn as the line tool draws it, from page points.
    CGeometry* Draw(std::initializer_list<CDPoint> points)
    {
        auto it = points.begin();
        const int nSection = m_pShape->AddSectionAt(*it);
        for (++it; it != points.end(); ++it)
            EXPECT_NE(m_pShape->InsertRow(*it, ROW_KIND_LINETO, CDPoint()), nullptr);
        // Drawing leaves no current row or section behind. The test of a path still being drawn
        // sets both again, because its drag passes no marks.
        m_pShape->m_pCurRow = nullptr;
        m_pShape->m_CurSection = -1;
        return m_pShape->GetSection(nSection);
    }

    // The drag, then the view's record of it.
    void Drag(int nState, std::vector<CVertexRef> marks, const CDPoint& offset)
    {
        auto pRecord = std::make_unique<CUndoHandleData>();
        // The record holds the way back, not the drag: a drag by (0, -8) stores (0, 8).
        pRecord->m_Offset = CDPoint(0.0 - offset.x, 0.0 - offset.y);
        for (const CVertexRef& mark : marks)
            pRecord->m_Handles.push_back(CHandleTriple{mark.nSection, mark.nRow, mark.nIndex});
        // The flags must be read before the drag, since the drop can close a section and Undo
        // needs the state from before it.
        for (int i = 0; i < m_pShape->GetGeometryCount(); ++i)
            pRecord->m_SectionClosed.push_back(m_pShape->GetSection(i)->IsClosed());
        m_pShape->SetInteractionState(nState);
        m_pShape->BeginHandleDrag(nullptr, &marks);
        CDPoint step = offset;
        m_pShape->TrackHandleDrag(step, 0, &marks);
        m_pShape->EndHandleDrag(0, &marks);
        // Added after the drag, so this record follows those the drag made itself; the arc test
        // relies on that order.
        m_Drawing.AddUndoRecord(UNDO_KIND_HANDLES, m_pShape, 0, std::move(pRecord));
    }

    // Reads from section 0 only. Kind 0 gives the row's vertex, kind 1 the handle on its segment.
    CDPoint PageOf(int nRow, int nKind)
    {
        CDPoint point;
        m_pShape->GetVertex(&point, 0, nRow, nKind);
        return point;
    }

    static bool Near(const CDPoint& a, const CDPoint& b)
    {
        return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
    }

    // This initializer runs after the fixture base is constructed, so AddLeaf can already use the
    // base's members.
    CShape* m_pShape = AddLeaf();
};

TEST_F(VertexDragUndo, ASegmentBentIntoAnArcIsUndoneAndRedone)
{
    CGeometry* pSection = Draw({{100, 50}, {140, 50}, {140, 80}});
    // Taken before the drag and read after each undo and redo, so the kind has to change while
    // this row object stays alive.
    CGeometryRow* pRow = pSection->GetRow(1);
    ASSERT_EQ(pRow->GetKind(), ROW_KIND_LINETO);
    const CDPoint handle = PageOf(1, 1);
    const CDPoint bent(handle.x, handle.y - 8.0);
    ASSERT_TRUE(Transaction([&] { Drag(INTERACT_HANDLE, {{0, 1, 1}}, CDPoint(0.0, -8.0)); }));
    // Only the two ends of the list are checked: the kind change comes first and the move last,
    // whatever lies between.
    const std::string kinds = Kinds();
    EXPECT_EQ(kinds.substr(0, 2), "16") << kinds;
    EXPECT_EQ(kinds.substr(kinds.size() - 2), "15") << kinds;
    // The payload names section 0, row 1 and the kind to return to, which is the line and not the
    // new arc.
    const auto* pKind = First()->GetPayloadAs<CUndoInts>();
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind->m_n1, 0);
    EXPECT_EQ(pKind->m_n2, 1);
    EXPECT_EQ(pKind->m_n3, ROW_KIND_LINETO);
    EXPECT_EQ(pRow->GetKind(), ROW_KIND_ARCTO);
    EXPECT_TRUE(Near(PageOf(1, 1), bent));

    // The second round shows that a step still works after it has been undone and redone once.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(pRow->GetKind(), ROW_KIND_LINETO);
        EXPECT_TRUE(Near(PageOf(1, 1), handle));
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(pRow->GetKind(), ROW_KIND_ARCTO);
        EXPECT_TRUE(Near(PageOf(1, 1), bent));
    }
}

TEST_F(VertexDragUndo, APathClosedByADropIsUndoneAndRedone)
{
    CGeometry* pSection = Draw({{100, 50}, {140, 50}, {140, 80}});
    const CDPoint start = PageOf(0, 0);
    const CDPoint end = PageOf(2, 0);
    // Row 2 is dropped exactly on the start: from (140, 80) to (100, 50) the offset is (-40, -30).
    ASSERT_TRUE(Transaction([&] {
        Drag(INTERACT_VERTEX, {{0, 2, 0}}, CDPoint(start.x - end.x, start.y - end.y));
    }));
    EXPECT_NE(Kinds().find("106"), std::string::npos) << Kinds();
    // A closed path must agree in three places: the section's flag, the Filled cell and the last
    // row's formula, which refers to the start's X. The start itself must not move in either
    // direction, while row 2 goes back to its old place when opened.
    auto expectClosed = [&](bool bClosed) {
        EXPECT_EQ(pSection->IsClosed() != FALSE, bClosed);
        EXPECT_EQ(pSection->Filled.GetValue() != 0, bClosed);
        EXPECT_EQ(pSection->GetLastRow()->X.GetFormulaText() == "Geometry1.X1", bClosed);
        EXPECT_TRUE(Near(PageOf(0, 0), start));
        EXPECT_TRUE(Near(PageOf(2, 0), bClosed ? start : end));
    };
    expectClosed(true);
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        expectClosed(false);
        ASSERT_TRUE(m_Document.OnEditRedo());
        expectClosed(true);
    }
}

TEST_F(VertexDragUndo, ADrawnPathClosedOnItsStartRecordsItsFilledCell)
{
    CGeometry* pSection = Draw({{100, 50}, {140, 50}, {140, 80}});
    const CDPoint start = PageOf(0, 0);
    ASSERT_TRUE(Transaction([&] {
        m_pShape->m_CurSection = 0;
        m_pShape->m_pCurRow = pSection->GetLastRow();
        m_pShape->SetInteractionState(INTERACT_CREATE);
        m_pShape->BeginHandleDrag(nullptr, nullptr);
        // A creation drag is given a page point, not an offset as in Drag. The mouse is 2 by 1
        // away from the start, and the drop still closes the path.
        CDPoint mouse(start.x + 2.0, start.y + 1.0);
        m_pShape->TrackHandleDrag(mouse, 0, nullptr);
        m_pShape->EndHandleDrag(0, nullptr);
    }));
    // No handle record is added here, so the Filled cell's record has to be the only one.
    EXPECT_EQ(Kinds(), "106");
    EXPECT_EQ(pSection->Filled.GetValue(), 1);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pSection->Filled.GetValue(), 0);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(pSection->Filled.GetValue(), 1);
}

TEST_F(VertexDragUndo, TheHandleRecordTurnsBackWithTheClosedFlagsOfNow)
{
    // The last point lies on the start, yet the section is not flagged closed; equal coordinates
    // alone do not set the flag.
    CGeometry* pSection = Draw({{100, 50}, {140, 50}, {140, 80}, {100, 50}});
    const CDPoint vertex = PageOf(1, 0);
    auto pRecord = std::make_unique<CUndoHandleData>();
    pRecord->m_Offset = CDPoint(5.0, 6.0);
    pRecord->m_Handles = {{0, 1, 0}};
    pRecord->m_SectionClosed = {1};
    CUndoRecord record(UNDO_KIND_HANDLES, m_pShape, std::move(pRecord));
    // Made before the record is applied, because the inverse takes the section's present flag: 0
    // now, although the record carries 1.
    std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(record);
    ASSERT_NE(pInverse, nullptr);
    const auto* pBack = pInverse->GetPayloadAs<CUndoHandleData>();
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->m_Offset, CDPoint(-5.0, -6.0));
    ASSERT_EQ(pBack->m_Handles.size(), 1U);
    EXPECT_EQ(pBack->m_Handles[0].b, 1);
    EXPECT_EQ(pBack->m_SectionClosed, std::vector<int32_t>{0});

    EXPECT_EQ(m_Document.ApplyUndoRecord(record, 0), 1);
    EXPECT_TRUE(pSection->IsClosed());
    // Applying the handle record sets the closed flag but leaves Filled alone; that cell has a
    // record kind of its own.
    EXPECT_EQ(pSection->Filled.GetValue(), 0);
    EXPECT_TRUE(Near(PageOf(1, 0), CDPoint(vertex.x + 5.0, vertex.y + 6.0)));
    EXPECT_EQ(m_Document.ApplyUndoRecord(*pInverse, 0), 1);
    EXPECT_FALSE(pSection->IsClosed());
    EXPECT_TRUE(Near(PageOf(1, 0), vertex));
}

}  // namespace
