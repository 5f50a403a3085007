// The selection handles of a shape: the compact handle set checked against
// the list of eight records it stands for, doing the same steps, and the
// shape's handles keeping the frame points of the size they were placed at,
// through later size changes, the present and glued marks and a copy.
#include "engine/shapes/HandleSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shapes/Paint.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// What the shape kept before: a list of records written in place.
class CHandleListOracle {
public:
    void Assign() { m_Records.assign(CHandleSet::kCount, CHandleRecord()); }
    void Clear() { m_Records.clear(); }
    void Place(double w, double h)
    {
        // Default records are added only where the list is short, so placing a full list moves the
        // positions and leaves the present and glued marks alone. After Clear the marks start
        // afresh.
        m_Records.resize(CHandleSet::kCount);
        for (size_t i = 0; i < m_Records.size(); i++)
            m_Records[i].m_Pos = CPaint::FramePoint(static_cast<int>(i), w, h);
    }
    // Any nonzero value is stored as 1: the glue-side step passes 7 and the set has to answer 1.
    // The index is not checked, so a step may mark a single handle only while the list holds its
    // records.
    void SetPresent(size_t n, int b) { m_Records[n].m_bPresent = b != 0 ? 1 : 0; }
    void SetGlued(size_t n, int b) { m_Records[n].m_bGlued = b != 0 ? 1 : 0; }
    void SetAllPresent(int b)
    {
        for (CHandleRecord& record : m_Records)
            record.m_bPresent = b != 0 ? 1 : 0;
    }
    void SetAllGlued(int b)
    {
        for (CHandleRecord& record : m_Records)
            record.m_bGlued = b != 0 ? 1 : 0;
    }
    const std::vector<CHandleRecord>& Records() const { return m_Records; }

private:
    std::vector<CHandleRecord> m_Records;
};

enum class Op { Assign, Clear, Place, Present, Glued, AllPresent, AllGlued };

// One row of the script. Place reads w and h, the single marks read n and value, the marks for all
// read value alone; fields an operation does not read stay 0.
struct Step {
    const char* id;
    Op op;
    double w;
    double h;
    size_t n;
    int value;
};

void Expect(const CHandleSet& set, const CHandleListOracle& oracle)
{
    const std::vector<CHandleRecord>& records = oracle.Records();
    // Fatal, because records[i] below would run past the end if the set gave more handles. It
    // leaves only this function; the caller goes on to its next step.
    ASSERT_EQ(set.size(), records.size());
    EXPECT_EQ(set.empty(), records.empty());
    size_t i = 0;
    for (const CHandleRecord& record : set) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.m_Pos, records[i].m_Pos);
        EXPECT_EQ(record.m_bPresent, records[i].m_bPresent);
        EXPECT_EQ(record.m_bGlued, records[i].m_bGlued);
        EXPECT_EQ(set[i].m_Pos, records[i].m_Pos);
        i++;
    }
    // Iteration has to give as many handles as size() claims; a loop that ended early would
    // otherwise pass unnoticed.
    EXPECT_EQ(i, records.size());
}

TEST(HandleSet, FollowsTheRecordList)
{
    // The rows run on one pair of objects, so their order matters. Handles 4 and 5 are glued and 2
    // is hidden at 30 by 20, and the move to 50 by 10 must keep those three marks.
    const Step steps[] = {
        {"assign", Op::Assign, 0, 0, 0, 0},
        {"place", Op::Place, 30, 20, 0, 0},
        {"glue-corner", Op::Glued, 0, 0, 4, 1},
        {"glue-side", Op::Glued, 0, 0, 5, 7},
        {"hide-one", Op::Present, 0, 0, 2, 0},
        {"replace-keeps-marks", Op::Place, 50, 10, 0, 0},
        {"unglue-one", Op::Glued, 0, 0, 4, 0},
        {"hide-all", Op::AllPresent, 0, 0, 0, 0},
        {"show-all", Op::AllPresent, 0, 0, 0, 1},
        {"glue-all", Op::AllGlued, 0, 0, 0, 1},
        {"unglue-all", Op::AllGlued, 0, 0, 0, 0},
        {"negative-size", Op::Place, -8, -0.5, 0, 0},
        {"clear", Op::Clear, 0, 0, 0, 0},
        {"place-after-clear-is-fresh", Op::Place, 12, 6, 0, 0},
        {"glue-then-assign", Op::Glued, 0, 0, 0, 1},
        {"assign-resets", Op::Assign, 0, 0, 0, 0},
        {"last-handle", Op::Present, 0, 0, 7, 0},
    };
    CHandleSet set;
    CHandleListOracle oracle;
    Expect(set, oracle);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        switch (step.op) {
        case Op::Assign:
            set.Assign();
            oracle.Assign();
            break;
        case Op::Clear:
            set.Clear();
            oracle.Clear();
            break;
        case Op::Place:
            set.Place(step.w, step.h);
            oracle.Place(step.w, step.h);
            break;
        case Op::Present:
            set.SetPresent(step.n, step.value);
            oracle.SetPresent(step.n, step.value);
            break;
        case Op::Glued:
            set.SetGlued(step.n, step.value);
            oracle.SetGlued(step.n, step.value);
            break;
        case Op::AllPresent:
            set.SetAllPresent(step.value);
            oracle.SetAllPresent(step.value);
            break;
        case Op::AllGlued:
            set.SetAllGlued(step.value);
            oracle.SetAllGlued(step.value);
            break;
        }
        Expect(set, oracle);
    }
}

// The handles stay where they were placed until they are placed again,
// whatever the size does meanwhile, and a style copy takes them as they are.
TEST(HandleSet, ShapeKeepsThePlacedFramePoints)
{
    CTestShape shape;
    shape.GetTransformCells()->Width.SetValue(30.0);
    shape.GetTransformCells()->Height.SetValue(20.0);
    shape.ResetHandles();
    // No placing follows this change, so the checks below can tell stored points from points
    // worked out from the current size, which would put handle 4 at (90, 70).
    shape.GetTransformCells()->Width.SetValue(90.0);
    shape.GetTransformCells()->Height.SetValue(70.0);
    ASSERT_EQ(shape.GetHandles().size(), 8u);
    EXPECT_EQ(shape.GetHandles()[4].m_Pos, CDPoint(30.0, 20.0));
    // Handle 7 sits halfway along the width: 30 / 2 = 15.
    EXPECT_EQ(shape.GetHandles()[7].m_Pos, CDPoint(15.0, 0.0));

    // Hidden before the copy, so that the copy has to bring the marks along with the positions.
    shape.SetHandlesPresent(0);
    CTestShape copy;
    copy.CopyStyleFrom(&shape);
    ASSERT_EQ(copy.GetHandles().size(), 8u);
    for (size_t i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.GetHandles()[i].m_Pos, shape.GetHandles()[i].m_Pos);
        EXPECT_EQ(copy.GetHandles()[i].m_bPresent, 0);
    }

    // Placing again takes the current size but does not show the hidden handles. The copy holds
    // its own points and stays at the old corner.
    shape.ResetHandles();
    EXPECT_EQ(shape.GetHandles()[4].m_Pos, CDPoint(90.0, 70.0));
    EXPECT_EQ(shape.GetHandles()[4].m_bPresent, 0);
    EXPECT_EQ(copy.GetHandles()[4].m_Pos, CDPoint(30.0, 20.0));
}

}  // namespace
