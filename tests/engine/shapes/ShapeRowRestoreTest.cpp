// Rows put back into a path shape: a deleted vertex's rows restored with
// the frame the shape had (the box fitted in between), a section trimmed
// from the start or from the end and restored from the records collected
// before the trim, keep counts out of range, and the record's copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/shapes/PathEditFixture.h"

namespace {

// What the restore must give back: the rows themselves, their vertices,
// the closing, the flags and the frame.
struct SectionState {
    std::vector<CGeometryRow*> rows;
    std::vector<CDPoint> vertices;
    BOOL bClosingFormulas = FALSE;
    BOOL bClosedFlag = FALSE;
    int nFilled = 0;
    CDPoint size;
    CDPoint pin;
    CDPoint locPin;
};

class ShapeRowRestore : public PathEditFixture {
protected:
    SectionState State(int nSection) const
    {
        SectionState state;
        CGeometry* pSection = m_pShape->GetSection(nSection);
        for (int r = 0; r < pSection->GetRowCount(); ++r)
            state.rows.push_back(pSection->GetRow(r));
        state.vertices = Vertices(pSection);
        state.bClosingFormulas = CShape::IsSectionClosed(pSection);
        state.bClosedFlag = pSection->IsClosed();
        state.nFilled = pSection->Filled.GetValue();
        const CTransformCells& xf = *m_pShape->GetTransformCells();
        state.size = CDPoint(xf.Width.GetValue(), xf.Height.GetValue());
        state.pin = CDPoint(xf.PinX.GetValue(), xf.PinY.GetValue());
        state.locPin = m_pShape->GetLocPinCache();
        return state;
    }

    static void ExpectState(const SectionState& got, const SectionState& expected)
    {
        EXPECT_EQ(got.rows, expected.rows);
        ASSERT_EQ(got.vertices.size(), expected.vertices.size());
        for (size_t i = 0; i < expected.vertices.size(); ++i)
            EXPECT_TRUE(Near(got.vertices[i], expected.vertices[i]))
                << i << ": " << got.vertices[i].x << ", " << got.vertices[i].y;
        EXPECT_EQ(got.bClosingFormulas, expected.bClosingFormulas);
        EXPECT_EQ(got.bClosedFlag, expected.bClosedFlag);
        EXPECT_EQ(got.nFilled, expected.nFilled);
        EXPECT_TRUE(Near(got.size, expected.size));
        EXPECT_TRUE(Near(got.pin, expected.pin));
        EXPECT_TRUE(Near(got.locPin, expected.locPin));
    }
};

TEST_F(ShapeRowRestore, DeletedVertexComesBackWithTheFrame)
{
    struct Case {
        const char* id;
        std::initializer_list<RowSpec> rows;
        bool bClosed;
        int nRow;
    };
    const Case kCases[] = {
        {"open start", {{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}}, false, 0},
        {"open end", {{0, 0, 0}, {L, 10, 0}, {L, 20, 10}, {L, 30, 0}}, false, 3},
        {"closed start", {{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}}, true, 0},
        {"closed closing vertex", {{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}}, true, 4},
        {"three-row closed", {{0, 0, 0}, {L, 40, 0}, {L, 0, 0}}, true, 1},
        {"knot with its spline start", {{0, 0, 0}, {S, 0, 0, 5, 5}, {K, 20, 10}, {L, 30, 0}}, false, 2},
    };
    for (const BOOL bLocked : {FALSE, TRUE}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.id << (bLocked ? ", LockCalcWH" : ""));
            m_pShape->DeleteAllSections();
            m_pShape->SetLockCalcWH(bLocked);
            AddRows(c.rows, c.bClosed);
            // The section's closed flag as a drawn section keeps it.
            m_pShape->GetSection(0)->SetClosed(c.bClosed ? TRUE : FALSE);
            const SectionState before = State(0);

            CShape::VertexRemoval removal;
            ASSERT_TRUE(m_pShape->DeleteVertex(0, c.nRow, removal));
            m_pShape->ResetTransformFormulas();
            auto* pRows = dynamic_cast<CUndoRowPoints*>(removal.pPayload.get());
            ASSERT_NE(pRows, nullptr);
            m_pShape->RebuildGeometry({pRows});
            EXPECT_FALSE(pRows->m_pRow);
            EXPECT_FALSE(pRows->m_pSecondRow);
            ExpectState(State(0), before);
            ExpectLinked();
        }
    }
}

TEST_F(ShapeRowRestore, TrimmedSectionComesBack)
{
    struct Case {
        const char* id;
        bool bClosed;
        int nDirection;
        int nKeep;
        std::vector<CDPoint> trimmed;  // local vertices after the trim, before the fit
    };
    const Case kCases[] = {
        // From the start: the start takes the first kept vertex.
        {"open, direction 1", false, 1, 3, {{40, 30}, {0, 30}, {0, 10}}},
        {"closed, direction 1", true, 1, 3, {{40, 30}, {0, 30}, {0, 0}}},
        {"open, from the end", false, 3, 2, {{0, 0}, {40, 0}}},
        {"closed, from the end", true, 5, 3, {{0, 0}, {40, 0}, {40, 30}}},
        // No edited row before the start: collected and cut from the end.
        {"open, direction 0", false, 0, 2, {{0, 0}, {40, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pShape->DeleteAllSections();
        m_pShape->SetLockCalcWH(TRUE);  // the trimmed vertices in the same units
        if (c.bClosed)
            AddRows({{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 0}}, true);
        else
            AddRows({{0, 0, 0}, {L, 40, 0}, {L, 40, 30}, {L, 0, 30}, {L, 0, 10}});
        m_pShape->GetSection(0)->SetClosed(c.bClosed ? TRUE : FALSE);
        const SectionState before = State(0);

        std::vector<std::unique_ptr<CUndoRowPoints>> owned;
        m_pShape->CollectSectionPoints(owned, 0, c.nDirection, c.nKeep);
        ASSERT_EQ(owned.size(), 5u - static_cast<size_t>(c.nKeep));
        std::vector<CUndoRowPoints*> records;
        for (const auto& pRecord : owned)
            records.push_back(pRecord.get());
        EXPECT_TRUE(m_pShape->SetSectionClosed(0, c.nDirection, c.nKeep, FALSE, &records));
        CGeometry* pSection = m_pShape->GetSection(0);
        EXPECT_EQ(pSection->GetRowCount(), c.nKeep);
        const std::vector<CDPoint> trimmed = Vertices(pSection);
        ASSERT_EQ(trimmed.size(), c.trimmed.size());
        for (size_t i = 0; i < trimmed.size(); ++i)
            EXPECT_TRUE(Near(trimmed[i], c.trimmed[i])) << i << ": " << trimmed[i].x << ", " << trimmed[i].y;
        EXPECT_FALSE(CShape::IsSectionClosed(pSection));
        EXPECT_FALSE(pSection->IsClosed());
        EXPECT_EQ(pSection->Filled.GetValue(), 0);
        // Each record holds the row it was collected for, in row order.
        for (size_t i = 0; i < owned.size(); ++i) {
            ASSERT_TRUE(owned[i]->m_pRow);
            EXPECT_EQ(owned[i]->m_pRow.get(), before.rows[static_cast<size_t>(owned[i]->m_nRow)]);
            if (i > 0) {
                EXPECT_LT(owned[i - 1]->m_nRow, owned[i]->m_nRow);
            }
        }

        m_pShape->RebuildGeometry(records);
        ExpectState(State(0), before);
        ExpectLinked();
    }
}

TEST_F(ShapeRowRestore, TrimmedBoxIsRestored)
{
    // The trim fits the box; putting the rows back gives the old one.
    AddRows({{0, 0, 0}, {L, 100, 0}, {L, 100, 50}, {L, 0, 50}, {L, 0, 0}}, true);
    m_pShape->GetSection(0)->SetClosed(TRUE);
    const SectionState before = State(0);
    std::vector<std::unique_ptr<CUndoRowPoints>> owned;
    m_pShape->CollectSectionPoints(owned, 0, 5, 2);
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned.back()->m_Carried[2], 4);
    std::vector<CUndoRowPoints*> records = {owned[0].get(), owned[1].get(), owned[2].get()};
    m_pShape->SetSectionClosed(0, 5, 2, FALSE, &records);
    // Left: (0, 0) to (100, 0), a box one unit high at the drawing scale.
    EXPECT_DOUBLE_EQ(m_pShape->GetTransformCells()->Width.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(m_pShape->GetTransformCells()->Height.GetValue(), m_Context.GetDrawingScale());
    m_pShape->RebuildGeometry(records);
    ExpectState(State(0), before);
    EXPECT_TRUE(m_pShape->GetRuntimeFlags() & kUpdLocPin);
}

TEST_F(ShapeRowRestore, KeepCountOutOfRangeChangesNothing)
{
    AddRows({{0, 0, 0}, {L, 40, 0}, {L, 40, 30}});
    const SectionState before = State(0);
    for (const int nKeep : {0, -1, 4}) {
        SCOPED_TRACE(nKeep);
        std::vector<std::unique_ptr<CUndoRowPoints>> owned;
        m_pShape->CollectSectionPoints(owned, 0, 1, nKeep);
        EXPECT_TRUE(owned.empty());
        EXPECT_TRUE(m_pShape->SetSectionClosed(0, 1, nKeep, TRUE));
        ExpectState(State(0), before);
    }
    // A section that is not there.
    std::vector<std::unique_ptr<CUndoRowPoints>> owned;
    m_pShape->CollectSectionPoints(owned, 1, 1, 1);
    EXPECT_TRUE(owned.empty());
    EXPECT_TRUE(m_pShape->SetSectionClosed(1, 1, 1, TRUE));
    // Rows that leave with the delete flag, or without records, are freed.
    EXPECT_TRUE(m_pShape->SetSectionClosed(0, 3, 2, TRUE));
    EXPECT_EQ(m_pShape->GetRowCount(0), 2);
    EXPECT_TRUE(m_pShape->SetSectionClosed(0, 1, 1, FALSE));
    EXPECT_EQ(m_pShape->GetRowCount(0), 1);
    // Records naming no rows, or a section that is gone, change nothing.
    CUndoRowPoints empty;
    m_pShape->RebuildGeometry({&empty, nullptr});
    EXPECT_EQ(m_pShape->GetRowCount(0), 1);

    // One call puts back rows of the first record's section only.
    m_pShape->DeleteAllSections();
    AddRows({{0, 0, 0}, {L, 40, 0}, {L, 40, 30}});
    AddRows({{0, 0, 0}, {L, 10, 0}, {L, 10, 30}});
    CShape::VertexRemoval first;
    CShape::VertexRemoval second;
    ASSERT_TRUE(m_pShape->DeleteVertex(0, 1, first));
    ASSERT_TRUE(m_pShape->DeleteVertex(1, 1, second));
    auto* pFirst = dynamic_cast<CUndoRowPoints*>(first.pPayload.get());
    auto* pSecond = dynamic_cast<CUndoRowPoints*>(second.pPayload.get());
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    m_pShape->RebuildGeometry({pFirst, pSecond});
    EXPECT_EQ(m_pShape->GetRowCount(0), 3);
    EXPECT_EQ(m_pShape->GetRowCount(1), 2);
    EXPECT_TRUE(pSecond->m_pRow);
    ExpectLinked();
}

TEST_F(ShapeRowRestore, RecordCopyTakesValuesNotRows)
{
    CUndoRowPoints source;
    source.m_pRow = CreateRowOfKind(m_pShape, L, nullptr, 0, 3);
    source.m_nSection = 2;
    source.m_Size = CDPoint(1, 2);
    source.m_Pin = CDPoint(3, 4);
    source.m_Offset = CDPoint(5, 6);
    source.m_ParentPoint = CDPoint(7, 8);
    source.m_MovePoint = CDPoint(9, 10);
    source.m_Carried[0] = 0;
    source.m_Carried[1] = 3;
    source.m_Carried[2] = 4;
    source.m_bClosed = 1;
    source.m_bSecondFlag = 1;
    source.m_nRow = 6;
    CUndoRowPoints copy;
    copy.CopyFrom(source);
    EXPECT_FALSE(copy.m_pRow);
    EXPECT_TRUE(source.m_pRow);
    EXPECT_EQ(copy.m_nSection, 2);
    EXPECT_EQ(copy.m_Size, CDPoint(1, 2));
    EXPECT_EQ(copy.m_Pin, CDPoint(3, 4));
    EXPECT_EQ(copy.m_Offset, CDPoint(5, 6));
    EXPECT_EQ(copy.m_ParentPoint, CDPoint(7, 8));
    EXPECT_EQ(copy.m_MovePoint, CDPoint(9, 10));
    EXPECT_EQ(std::vector<int>(copy.m_Carried, copy.m_Carried + 3), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(copy.m_bClosed, 1);
    EXPECT_EQ(copy.m_bSecondFlag, 1);
    EXPECT_EQ(copy.m_nRow, 6);
}

}  // namespace
