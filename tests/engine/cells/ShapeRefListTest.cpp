// CShapeRefList against a plain vector kept in order: shapes listed and
// taken out in many orders, short lists (searched) and long ones (indexed),
// shapes listed again after they left, and readers that do not disturb a
// walk by place.
#include "engine/cells/ShapeRefList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/cells/ShapeDoubles.h"

namespace {

using formula_test::CTestShape;

// One step: list shape n (bAdd) or take it out.
struct Op {
    bool bAdd;
    // Index into the shapes of the row being run; it must stay below that row's nShapes, because
    // the run uses it without a check.
    size_t n;
};

std::vector<Op> AddAll(size_t nCount)
{
    std::vector<Op> ops;
    for (size_t i = 0; i < nCount; i++)
        ops.push_back({true, i});
    return ops;
}

// The naive list: what the list must answer after every step.
class COracle {
public:
    // Returns whether the list changed, which is the same answer expected from Add and Remove:
    // listing a shape twice or taking out an absent one gives false and leaves the order alone.
    bool Apply(const Op& op, CCellOwner* pShape)
    {
        auto it = std::find(m_Shapes.begin(), m_Shapes.end(), pShape);
        if (op.bAdd) {
            if (it != m_Shapes.end())
                return false;
            m_Shapes.push_back(pShape);
            return true;
        }
        if (it == m_Shapes.end())
            return false;
        // Erasing closes the gap, so the model has no empty places, and a shape listed again later
        // goes to the end instead of its old position.
        m_Shapes.erase(it);
        return true;
    }
    const CShapePtrList& Shapes() const { return m_Shapes; }

private:
    CShapePtrList m_Shapes;
};

// Reads the list place by place and skips the empty ones, where GetAt gives null. The result can
// then be compared directly with the oracle, which holds no gaps.
CShapePtrList WalkPlaces(const CShapeRefList& list)
{
    CShapePtrList shapes;
    for (size_t i = 0; i < list.GetPlaceCount(); i++)
        if (CCellOwner* pShape = list.GetAt(i))
            shapes.push_back(pShape);
    return shapes;
}

// Each row first lists all its shapes, then applies its own steps to the list and the oracle in
// parallel. Everything is compared after every single step, so a failure names the first step
// where the two part.
TEST(ShapeRefListTest, AgreesWithAnOrderedVector)
{
    struct Row {
        const char* id;
        size_t nShapes;
        // The steps after every shape was listed once, in order.
        std::function<std::vector<Op>(size_t)> steps;
    };
    auto front = [](size_t n) {
        std::vector<Op> ops;
        for (size_t i = 0; i < n; i++)
            ops.push_back({false, i});
        return ops;
    };
    auto back = [](size_t n) {
        std::vector<Op> ops;
        // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 and
        // stops without wrapping; n = 0 gives no steps.
        for (size_t i = n; i-- > 0;)
            ops.push_back({false, i});
        return ops;
    };
    auto interleaved = [](size_t n) {
        std::vector<Op> ops;
        // Odd indexes go first, then the even ones: for n = 7 the order is 1, 3, 5, 0, 2, 4, 6.
        // The first pass leaves gaps between shapes that are still listed.
        for (size_t i = 1; i < n; i += 2)
            ops.push_back({false, i});
        for (size_t i = 0; i < n; i += 2)
            ops.push_back({false, i});
        return ops;
    };
    auto middleOut = [](size_t n) {
        std::vector<Op> ops;
        for (size_t k = 0; k < n; k++) {
            // Even k steps upwards from the middle and odd k downwards: for n = 150 the indexes
            // are 75, 74, 76, 73 and so on, ending with 149 and 0.
            const size_t i = k % 2 == 0 ? n / 2 + k / 2 : n / 2 - 1 - k / 2;
            if (i < n)
                ops.push_back({false, i});
        }
        return ops;
    };
    // Every third shape leaves and comes back, then all leave and come
    // back in reverse order.
    auto relist = [](size_t n) {
        // With n = 9, shapes 0, 3 and 6 leave and return, giving the order 1, 2, 4, 5, 7, 8, 0, 3,
        // 6. All nine then leave, and the emptied list is filled again from 8 down to 0.
        std::vector<Op> ops;
        for (size_t i = 0; i < n; i += 3)
            ops.push_back({false, i});
        for (size_t i = 0; i < n; i += 3)
            ops.push_back({true, i});
        for (size_t i = 0; i < n; i++)
            ops.push_back({false, i});
        for (size_t i = n; i-- > 0;)
            ops.push_back({true, i});
        return ops;
    };
    // A fixed walk of repeated, absent and mixed steps.
    auto mixed = [](size_t n) {
        std::vector<Op> ops;
        size_t x = 12345;
        for (size_t k = 0; k < 6 * n; k++) {
            // The fixed seed makes every run produce the same steps. For n = 12 the first x is
            // 1406932606: x >> 16 is 21468, divisible by 3, so the step is an add, and (x >> 8) %
            // 12 picks shape 10. That shape is already listed, so both sides must refuse it.
            x = (x * 1103515245 + 12345) % 2147483648u;
            ops.push_back({(x >> 16) % 3 == 0, (x >> 8) % n});
        }
        return ops;
    };
    const Row rows[] = {
        {"front first, short", 6, front},
        {"front first, long", 150, front},
        {"back first, short", 6, back},
        {"back first, long", 150, back},
        {"interleaved, short", 7, interleaved},
        {"interleaved, long", 151, interleaved},
        {"middle outwards, long", 150, middleOut},
        {"listed again, short", 9, relist},
        {"listed again, long", 120, relist},
        {"mixed, short", 12, mixed},
        {"mixed, long", 90, mixed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Declared before the list, so the shapes are destroyed after the list that points to
        // them.
        std::vector<std::unique_ptr<CTestShape>> shapes;
        for (size_t i = 0; i < row.nShapes; i++)
            shapes.push_back(std::make_unique<CTestShape>(static_cast<int>(i + 1)));
        CShapeRefList list;
        COracle oracle;
        std::vector<Op> ops = AddAll(row.nShapes);
        const std::vector<Op> steps = row.steps(row.nShapes);
        ops.insert(ops.end(), steps.begin(), steps.end());
        for (size_t k = 0; k < ops.size(); k++) {
            const Op& op = ops[k];
            CCellOwner* pShape = shapes[op.n].get();
            const bool bExpected = oracle.Apply(op, pShape);
            ASSERT_EQ(op.bAdd ? list.Add(pShape) : list.Remove(pShape), bExpected) << "step " << k;
            ASSERT_EQ(list.GetCount(), oracle.Shapes().size()) << "step " << k;
            // Holds for refused steps too: after any add the shape is listed, and after any
            // removal it is not.
            ASSERT_EQ(list.Contains(pShape), op.bAdd) << "step " << k;
            ASSERT_EQ(WalkPlaces(list), oracle.Shapes()) << "step " << k;
            ASSERT_EQ(list.GetShapes(), oracle.Shapes()) << "step " << k;
        }
        // The steps above ask only about the shape they touched; this pass asks about every shape
        // of the row, including those left alone for a long time.
        for (size_t i = 0; i < row.nShapes; i++) {
            const bool bListed = std::find(oracle.Shapes().begin(), oracle.Shapes().end(), shapes[i].get())
                != oracle.Shapes().end();
            EXPECT_EQ(list.Contains(shapes[i].get()), bListed) << "shape " << i;
        }
        EXPECT_EQ(list.IsEmpty(), oracle.Shapes().empty());
    }
}

TEST(ShapeRefListTest, NullAndRepeatsAreRefused)
{
    CTestShape a{1}, b{2};
    CShapeRefList list;
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_TRUE(list.Add(&a));
    EXPECT_FALSE(list.Add(&a));
    EXPECT_FALSE(list.Remove(&b));
    // A single element needs no parentheses here; lists with commas do, or the macro would split
    // them into several arguments.
    EXPECT_EQ(list.GetShapes(), CShapePtrList{&a});
    // Clear drops the places as well as the shapes, so the place count falls to 0, and the list
    // can be used again afterwards.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_EQ(list.GetPlaceCount(), 0u);
    EXPECT_TRUE(list.Add(&b));
    EXPECT_EQ(list.GetShapes(), CShapePtrList{&b});
}

// Reading the whole list while there are empty places leaves the places
// where they were, so that a walk by place (as the registry's passes make)
// goes on undisturbed.
TEST(ShapeRefListTest, ReadersDoNotMoveThePlacesOfAWalk)
{
    for (size_t nCount : {size_t{8}, size_t{64}}) {
        SCOPED_TRACE(nCount);
        std::vector<std::unique_ptr<CTestShape>> shapes;
        CShapeRefList list;
        for (size_t i = 0; i < nCount; i++) {
            // The list gets the address of the shape itself, which stays put when the vector
            // grows, since only the unique_ptr objects move.
            shapes.push_back(std::make_unique<CTestShape>(static_cast<int>(i + 1)));
            list.Add(shapes.back().get());
        }
        CShapePtrList expected;
        for (size_t i = 0; i < nCount; i++) {
            // For 8 shapes this takes out 0, 3 and 6 and leaves 1, 2, 4, 5 and 7 in that order.
            if (i % 3 == 0)
                list.Remove(shapes[i].get());
            else
                expected.push_back(shapes[i].get());
        }
        // Taken after the removals, so the walk has a fixed bound that the readers must not
        // change.
        const size_t nPlaces = list.GetPlaceCount();
        CShapePtrList visited;
        for (size_t i = 0; i < nPlaces; i++) {
            // The whole list is read before each place is visited. If that read closed up the
            // gaps, later shapes would slide to lower places and the walk would miss some of them.
            EXPECT_EQ(list.GetShapes(), expected);
            ASSERT_EQ(list.GetPlaceCount(), nPlaces);
            if (CCellOwner* pShape = list.GetAt(i))
                visited.push_back(pShape);
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(list.GetCopy(), expected);
    }
}

}  // namespace
