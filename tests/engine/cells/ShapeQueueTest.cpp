// CShapeQueue on its own: order and uniqueness, places left empty by
// removed shapes, and a shape listed in several queues at once, whichever
// holds its mark, through emptied and destroyed queues, and in queues of
// both lanes.
#include "engine/cells/ShapeQueue.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/cells/ShapeDoubles.h"

namespace {

using formula_test::CTestShape;

class ShapeQueueTest : public ::testing::Test {
protected:
    CTestShape a{1}, b{2}, c{3}, d{4};
};

TEST_F(ShapeQueueTest, KeepsOrderAndPlaces)
{
    CShapeQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_TRUE(queue.Append(&a));
    EXPECT_TRUE(queue.Append(&b));
    EXPECT_TRUE(queue.Append(&c));
    EXPECT_FALSE(queue.Append(&a));
    EXPECT_FALSE(queue.Append(nullptr));
    EXPECT_EQ(queue.GetShapes(), (CShapePtrList{&a, &b, &c}));

    // A removed shape leaves its place empty; the others keep theirs.
    EXPECT_TRUE(queue.Remove(&b));
    EXPECT_FALSE(queue.Remove(&b));
    EXPECT_FALSE(queue.Contains(&b));
    ASSERT_EQ(queue.GetPlaceCount(), 3u);
    EXPECT_EQ(queue.GetAt(0), &a);
    EXPECT_EQ(queue.GetAt(1), nullptr);
    EXPECT_EQ(queue.GetAt(2), &c);
    // Listed again, it goes to the end.
    EXPECT_TRUE(queue.Append(&b));
    EXPECT_EQ(queue.GetShapes(), (CShapePtrList{&a, &c, &b}));

    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetPlaceCount(), 0u);
    EXPECT_FALSE(queue.Contains(&a));
    EXPECT_TRUE(queue.Append(&c));
    EXPECT_EQ(queue.GetShapes(), (CShapePtrList{&c}));
}

// A shape's mark is held by one queue at a time; every other queue finds
// the shape through its own map. Each answers for itself however the
// shapes are listed, removed, emptied or outlived.
TEST_F(ShapeQueueTest, ShapesInSeveralQueues)
{
    struct Row {
        const char* id;
        int nFirstGoes;  // 0: emptied, 1: destroyed, 2: stays
    };
    for (const Row& row : {Row{"first emptied", 0}, Row{"first destroyed", 1}, Row{"first stays", 2}}) {
        SCOPED_TRACE(row.id);
        auto pFirst = std::make_unique<CShapeQueue>();
        CShapeQueue second;
        pFirst->Append(&a);
        pFirst->Append(&b);
        second.Append(&b);  // the first holds b's mark
        second.Append(&c);
        EXPECT_TRUE(pFirst->Contains(&b));
        EXPECT_TRUE(second.Contains(&b));
        EXPECT_FALSE(pFirst->Contains(&c));

        if (row.nFirstGoes == 0)
            pFirst->Clear();
        else if (row.nFirstGoes == 1)
            pFirst.reset();
        // Free marks are taken by whichever queue lists the shape next.
        second.Append(&a);
        CShapeQueue third;
        third.Append(&a);
        third.Append(&d);
        EXPECT_EQ(second.GetShapes(), (CShapePtrList{&b, &c, &a}));
        EXPECT_EQ(third.GetShapes(), (CShapePtrList{&a, &d}));
        if (pFirst && row.nFirstGoes == 2) {
            EXPECT_EQ(pFirst->GetShapes(), (CShapePtrList{&a, &b}));
        }

        // Removal from one queue leaves the others as they were.
        EXPECT_TRUE(second.Remove(&a));
        EXPECT_TRUE(second.Remove(&b));
        EXPECT_TRUE(third.Contains(&a));
        EXPECT_EQ(second.GetShapes(), (CShapePtrList{&c}));
        EXPECT_EQ(third.GetShapes(), (CShapePtrList{&a, &d}));
        if (pFirst && row.nFirstGoes == 2) {
            EXPECT_EQ(pFirst->GetShapes(), (CShapePtrList{&a, &b}));
            EXPECT_TRUE(pFirst->Remove(&a));
            EXPECT_TRUE(third.Contains(&a));
        }
        EXPECT_TRUE(third.Remove(&a));
        EXPECT_FALSE(third.Contains(&a));
    }
}

}  // namespace

namespace {

// Queues of the two lanes each keep their place in the shape's own mark of
// that lane; a second queue of a lane finds the shape through its map.
TEST_F(ShapeQueueTest, QueuesOfTwoLanes)
{
    CShapeQueue updates;
    CShapeQueue ends(1);
    CShapeQueue moreEnds(1);
    for (CTestShape* p : {&a, &b})
        ends.Append(p);
    for (CTestShape* p : {&b, &c, &a})
        updates.Append(p);
    moreEnds.Append(&a);
    EXPECT_EQ(ends.GetShapes(), (CShapePtrList{&a, &b}));
    EXPECT_EQ(updates.GetShapes(), (CShapePtrList{&b, &c, &a}));
    EXPECT_EQ(a.GetQueueMark().lanes[1].nPlace, 0u);
    EXPECT_EQ(a.GetQueueMark().lanes[0].nPlace, 2u);
    EXPECT_TRUE(moreEnds.Contains(&a));

    // Taking a shape out of one lane's queue leaves the other lane's.
    EXPECT_TRUE(ends.Remove(&a));
    EXPECT_FALSE(ends.Contains(&a));
    EXPECT_TRUE(updates.Contains(&a));
    EXPECT_TRUE(moreEnds.Contains(&a));
    EXPECT_EQ(ends.GetAt(0), nullptr);
    EXPECT_TRUE(updates.Remove(&b));
    EXPECT_TRUE(ends.Contains(&b));
    EXPECT_EQ(updates.GetShapes(), (CShapePtrList{&c, &a}));
}

}  // namespace
