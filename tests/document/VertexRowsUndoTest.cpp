// Vertex deletions and section trims of a real path shape through Undo and
// Redo: the marked vertices deleted in one transaction (kinds 21, and 26 for
// a whole section) come back as the same rows with the old frame and go
// again; an inserted vertex (kind 20) goes and comes back; rows added to a
// section (kind 23) are trimmed and put back (kind 22), from the start and
// from the end of open and closed sections.
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/shapes/PathSections.h"

namespace {

// One row of a section: kind, vertex, A and B (a spline start's handle).
struct Row {
    int nKind;
    double x;
    double y;
    double a = 0.0;
    double b = 0.0;
};

class VertexRowsUndo : public ShapeUndoFixture {
protected:
    VertexRowsUndo()
    {
        m_pShape = AddLeaf();
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.LocPinX.SetValue(15.0);
        xf.LocPinY.SetValue(10.0);
        m_pShape->UpdateLocPinCache();
    }

    // A section of plain rows (the first the start row), closed with its
    // closing formulas when asked.
    CGeometry* AddSection(std::initializer_list<Row> rows, bool bClosed = false)
    {
        const int nSection = m_pShape->GetGeometryCount();
        m_pShape->AppendSection(std::make_unique<CGeometry>(m_pShape));
        CGeometry* pSection = m_pShape->GetSection(nSection);
        for (const Row& wanted : rows) {
            const int nRow = pSection->GetRowCount();
            std::unique_ptr<CGeometryRow> pRow = CreateRowOfKind(
                m_pShape, nRow == 0 ? ROW_KIND_START : wanted.nKind, pSection, nSection, nRow);
            const double values[4] = {wanted.x, wanted.y, wanted.a, wanted.b};
            for (int n = 0; n < 4; ++n) {
                if (auto* pCell = dynamic_cast<CDoubleCell*>(pRow->GetCell(n))) {
                    pCell->Clear();
                    pCell->SetValue(values[n]);
                }
            }
            pSection->AddRow(std::move(pRow));
        }
        if (bClosed) {
            pSection->Filled.SetValue(1);
            pSection->WriteClosingFormulas(nSection, m_pShape);
            pSection->SetClosed(TRUE);
        }
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            pSection->GetRow(r)->UpdateGeometry();
            pSection->GetRow(r)->RecomputeSamples();
        }
        return pSection;
    }

    // Everything Undo must give back of a section: its rows, their places
    // on the page, the closing and the flags.
    struct State {
        std::vector<CGeometryRow*> rows;
        std::vector<CDPoint> page;
        BOOL bClosing = FALSE;
        BOOL bClosedFlag = FALSE;
        int nFilled = 0;
    };
    State StateOf(int nSection)
    {
        State state;
        CGeometry* pSection = m_pShape->GetSection(nSection);
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            CGeometryRow* pRow = pSection->GetRow(r);
            EXPECT_EQ(pRow->GetRowIndex(), r);
            EXPECT_EQ(pRow->GetSection(), pSection);
            EXPECT_EQ(pRow->GetSectionIndex(), nSection);
            state.rows.push_back(pRow);
            // The closing row shows the start's place, whatever it holds.
            const bool bClosing = r == pSection->GetLastRowIndex() && CShape::IsSectionClosed(pSection);
            const CGeometryRow* pShown = bClosing ? pSection->GetRow(0) : pRow;
            state.page.push_back(m_pShape->LocalToPage(CDPoint(pShown->X.GetValue(), pShown->Y.GetValue())));
        }
        state.bClosing = CShape::IsSectionClosed(pSection);
        state.bClosedFlag = pSection->IsClosed();
        state.nFilled = pSection->Filled.GetValue();
        return state;
    }
    static void ExpectSame(const State& got, const State& expected)
    {
        EXPECT_EQ(got.rows, expected.rows);
        ASSERT_EQ(got.page.size(), expected.page.size());
        for (size_t i = 0; i < got.page.size(); ++i) {
            EXPECT_NEAR(got.page[i].x, expected.page[i].x, 1e-6) << i;
            EXPECT_NEAR(got.page[i].y, expected.page[i].y, 1e-6) << i;
        }
        EXPECT_EQ(got.bClosing, expected.bClosing);
        EXPECT_EQ(got.bClosedFlag, expected.bClosedFlag);
        EXPECT_EQ(got.nFilled, expected.nFilled);
    }

    CShape* m_pShape = nullptr;
};

constexpr int L = ROW_KIND_LINETO;

TEST_F(VertexRowsUndo, DeletedVerticesComeBackAndGoAgain)
{
    struct Case {
        const char* id;
        std::initializer_list<Row> rows;
        bool bClosed;
        std::vector<CVertexRef> marks;
        const char* kinds;
    };
    const Case kCases[] = {
        {"open start", {{0, 0, 0}, {L, 10, 0}, {L, 20, 15}, {L, 30, 5}}, false, {{0, 0, 0}}, "21"},
        {"two inside",
         {{0, 0, 0}, {L, 10, 0}, {L, 20, 15}, {L, 30, 5}, {L, 25, 20}},
         false,
         {{0, 1, 0}, {0, 3, 0}},
         "21 21"},
        {"closed start",
         {{0, 0, 0}, {L, 30, 0}, {L, 30, 20}, {L, 0, 20}, {L, 0, 0}},
         true,
         {{0, 0, 0}},
         "21"},
        {"closed closing vertex",
         {{0, 0, 0}, {L, 30, 0}, {L, 30, 20}, {L, 0, 20}, {L, 0, 0}},
         true,
         {{0, 4, 0}},
         "21"},
        {"three-row closed", {{0, 0, 0}, {L, 30, 20}, {L, 0, 0}}, true, {{0, 1, 0}}, "106 106 21"},
        {"knot with its spline start",
         {{0, 0, 0}, {ROW_KIND_SPLINESTART, 0, 0, 5, 5}, {ROW_KIND_SPLINEKNOT, 20, 15}, {L, 30, 5}},
         false,
         {{0, 2, 0}},
         "21"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        AddSection(c.rows, c.bClosed);
        const State before = StateOf(0);
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pShape->PasteFormat(c.marks, 0), TRUE); }));
        EXPECT_EQ(Kinds(), c.kinds);
        const State after = StateOf(0);
        EXPECT_LT(after.rows.size(), before.rows.size());

        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectSame(StateOf(0), before);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectSame(StateOf(0), after);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectSame(StateOf(0), before);
    }
}

TEST_F(VertexRowsUndo, DeletedSectionComesBack)
{
    CGeometry* pFirst = AddSection({{0, 0, 0}, {L, 10, 0}, {L, 20, 15}});
    CGeometry* pSecond = AddSection({{0, 5, 5}, {L, 30, 20}});
    const State second = StateOf(1);
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pShape->PasteFormat({{1, 1, 0}, {1, 0, 0}}, 0), TRUE); }));
    EXPECT_EQ(Kinds(), "26");
    ASSERT_EQ(m_pShape->GetGeometryCount(), 1);

    ASSERT_TRUE(m_Document.OnEditUndo());
    ASSERT_EQ(m_pShape->GetGeometryCount(), 2);
    EXPECT_EQ(m_pShape->GetSection(0), pFirst);
    EXPECT_EQ(m_pShape->GetSection(1), pSecond);
    ExpectSame(StateOf(1), second);
    ASSERT_TRUE(m_Document.OnEditRedo());
    ASSERT_EQ(m_pShape->GetGeometryCount(), 1);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pShape->GetSection(1), pSecond);
    // The only section left is refused: nothing is recorded.
    m_pShape->DeleteSection(1);
    m_pShape->DeleteVertex(0, 2);
    EXPECT_FALSE(Transaction([&] { EXPECT_EQ(m_pShape->PasteFormat({{0, 0, 0}}, 0), FALSE); }));
}

TEST_F(VertexRowsUndo, InsertedVertexGoesAndComesBack)
{
    AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}});
    const State before = StateOf(0);
    // The view inserts a vertex on the first segment and records kind 20.
    CGeometryRow* pInserted = nullptr;
    ASSERT_TRUE(Transaction([&] {
        ASSERT_TRUE(m_pShape->InsertVertex(0, 1, m_pShape->LocalToPage(CDPoint(12, 0))));
        pInserted = m_pShape->GetSection(0)->GetRow(1);
        auto pMove = std::make_unique<CUndoMoveData>();
        pMove->m_nSection = 0;
        pMove->m_nRow = 1;
        pMove->m_nVertexRow = 1;
        m_Drawing.AddUndoRecord(UNDO_KIND_VERTEX_INSERTED, m_pShape, 0, std::move(pMove));
    }));
    const State inserted = StateOf(0);
    ASSERT_EQ(inserted.rows.size(), 4u);

    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectSame(StateOf(0), before);
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdPathReset);
    ASSERT_TRUE(m_Document.OnEditRedo());
    ExpectSame(StateOf(0), inserted);
    EXPECT_EQ(m_pShape->GetSection(0)->GetRow(1), pInserted);
    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectSame(StateOf(0), before);
}

TEST_F(VertexRowsUndo, AddedRowsAreTrimmedAndComeBack)
{
    struct Case {
        const char* id;
        bool bFront;  // rows put in front of the start, else after the end
        bool bClose;  // the section is closed by the edit
    };
    const Case kCases[] = {
        {"appended", false, false},
        {"appended and closed", false, true},
        {"put in front", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        CGeometry* pSection = AddSection({{0, 0, 0}, {L, 10, 0}, {L, 20, 10}});
        const State before = StateOf(0);
        ASSERT_TRUE(Transaction([&] {
            // The drawing tool goes on from one end; what it adds is undone
            // by cutting the section back to its three rows.
            const int nEdited = c.bFront ? 0 : 2;
            if (c.bFront) {
                std::unique_ptr<CGeometryRow> pRow = CreateRowOfKind(m_pShape, L, pSection, 0, 1);
                pRow->X.Clear();
                pRow->Y.Clear();
                pRow->X.SetValue(0.0);
                pRow->Y.SetValue(0.0);
                pSection->InsertRowAt(1, std::move(pRow));
                pSection->RenumberRows();
                pSection->GetRow(0)->X.SetValue(-10.0);
                pSection->GetRow(0)->Y.SetValue(5.0);
            } else {
                for (const CDPoint& p : {CDPoint(25, 20), CDPoint(5, 20)}) {
                    std::unique_ptr<CGeometryRow> pRow =
                        CreateRowOfKind(m_pShape, L, pSection, 0, pSection->GetRowCount());
                    pRow->X.Clear();
                    pRow->Y.Clear();
                    pRow->X.SetValue(p.x);
                    pRow->Y.SetValue(p.y);
                    pSection->AddRow(std::move(pRow));
                }
                if (c.bClose) {
                    pSection->WriteClosingFormulas(0, m_pShape);
                    pSection->SetClosed(TRUE);
                    pSection->Filled.SetValue(1);
                }
            }
            for (int r = 0; r < pSection->GetRowCount(); ++r)
                pSection->GetRow(r)->RecomputeSamples();
            m_Drawing.AddUndoRecord(UNDO_KIND_SECTION_CLOSED, m_pShape, 0,
                                    std::make_unique<CUndoInts>(0, nEdited + 1, 3));
        }));
        const State added = StateOf(0);

        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectSame(StateOf(0), before);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectSame(StateOf(0), added);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectSame(StateOf(0), before);
    }
}

TEST_F(VertexRowsUndo, RecordsNamingNothingChangeNothing)
{
    AddPolyline(*m_pShape, {{0, 0}, {30, 0}, {30, 20}});
    const State before = StateOf(0);
    // Applied by a command inside its transaction: a vertex that is not
    // there, a trim of a section that is not there, rows without a row.
    CUndoRecord insert(UNDO_KIND_VERTEX_INSERTED, m_pShape, std::make_unique<CUndoMoveData>());
    static_cast<CUndoMoveData*>(insert.GetPayload())->m_nRow = 7;
    static_cast<CUndoMoveData*>(insert.GetPayload())->m_nVertexRow = 7;
    CUndoRecord trim(UNDO_KIND_SECTION_CLOSED, m_pShape, std::make_unique<CUndoInts>(4, 1, 2));
    CUndoRecord rows(UNDO_KIND_VERTEX_DELETED, m_pShape, std::make_unique<CUndoRowPoints>());
    EXPECT_FALSE(Transaction([&] {
        EXPECT_EQ(m_Document.ApplyUndoRecord(insert, 0), 0);
        EXPECT_EQ(m_Document.ApplyUndoRecord(trim, 0), 1);
        EXPECT_EQ(m_Document.ApplyUndoRecord(rows, 0), 0);
    }));
    ExpectSame(StateOf(0), before);
    // A trim applied for good frees the rows that leave.
    CUndoRecord cut(UNDO_KIND_SECTION_CLOSED, m_pShape, std::make_unique<CUndoInts>(0, 3, 2));
    EXPECT_EQ(m_Document.ApplyUndoRecord(cut, 0), 1);
    EXPECT_EQ(m_pShape->GetRowCount(0), 2);
}

}  // namespace
