// Tests of the engine's value records: points and rectangles of doubles
// (intersection, union, containment, truncation to pixels), the transform's
// starting state and the sorted id map (checked against std::map).
#include "engine/cells/DRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "engine/cells/IdMap.h"
#include "engine/cells/Transform.h"

namespace {

// The arguments follow the constructor's order of left, top, right, bottom, not the order of the
// fields in memory. EXPECT rather than ASSERT lets one failure show all the edges that differ.
void ExpectRect(const CDRect& r, double left, double top, double right, double bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// --- CDRect ---------------------------------------------------------------

TEST(DRect, FieldsAreStoredLeftRightTopBottom)
{
    // Four different values make a swapped pair visible: 30, the third constructor argument, must
    // turn up as the second double in memory.
    const CDRect r(10, 20, 30, 40);
    // The copy below reads the object as four plain doubles, which holds only while it has no
    // padding and no further member.
    static_assert(sizeof(CDRect) == 4 * sizeof(double));
    double fields[4];
    std::memcpy(fields, &r, sizeof fields);
    EXPECT_EQ(fields[0], 10.0);
    EXPECT_EQ(fields[1], 30.0);
    EXPECT_EQ(fields[2], 20.0);
    EXPECT_EQ(fields[3], 40.0);
}

TEST(DRect, EmptyNullAndNormalize)
{
    // Empty means that the width or the height is exactly zero, and null that all four edges are
    // zero. A reversed rectangle is therefore not empty: (10, 20, 0, 5) has extents of -10 and
    // -15, and Normalize swaps its edges into (0, 5, 10, 20).
    struct Row {
        const char* id;
        CDRect r;
        bool empty;
        bool null;
        CDRect normalized;
    };
    const Row rows[] = {
        {"default", CDRect(), true, true, CDRect()},
        {"zero width", CDRect(5, 0, 5, 10), true, false, CDRect(5, 0, 5, 10)},
        {"zero height", CDRect(0, 3, 10, 3), true, false, CDRect(0, 3, 10, 3)},
        {"ordinary", CDRect(0, 0, 10, 10), false, false, CDRect(0, 0, 10, 10)},
        {"both reversed", CDRect(10, 20, 0, 5), false, false, CDRect(0, 5, 10, 20)},
        {"x reversed", CDRect(10, 0, -10, 1), false, false, CDRect(-10, 0, 10, 1)},
        {"negative zero is null", CDRect(-0.0, 0.0, -0.0, 0.0), true, true, CDRect()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.r.IsEmpty(), row.empty);
        EXPECT_EQ(row.r.IsNull(), row.null);
        // Normalize works in place, so it gets a copy and the row stays as written. Minus zero
        // compares equal to zero, which is why the last row passes whichever sign is left.
        CDRect n = row.r;
        n.Normalize();
        ExpectRect(n, row.normalized.left, row.normalized.top, row.normalized.right, row.normalized.bottom);
    }
}

TEST(DRect, Intersect)
{
    // The result takes the larger left and top and the smaller right and bottom. For "overlap"
    // that is max(0, 5) = 5, max(0, -5) = 0, min(10, 15) = 10 and min(10, 5) = 5. Rectangles are
    // closed, so sharing an edge or a corner still counts and gives a result of zero width or
    // height.
    struct Row {
        const char* id;
        CDRect a;
        CDRect b;
        BOOL result;
        CDRect expected;  // when result is TRUE
    };
    const Row rows[] = {
        {"touching edges", CDRect(0, 0, 10, 10), CDRect(10, 0, 20, 10), TRUE, CDRect(10, 0, 10, 10)},
        {"apart by one", CDRect(0, 0, 10, 10), CDRect(11, 0, 20, 10), FALSE, CDRect()},
        {"overlap", CDRect(0, 0, 10, 10), CDRect(5, -5, 15, 5), TRUE, CDRect(5, 0, 10, 5)},
        {"inside", CDRect(0, 0, 10, 10), CDRect(2, 3, 4, 5), TRUE, CDRect(2, 3, 4, 5)},
        {"apart vertically", CDRect(0, 0, 10, 10), CDRect(0, 11, 10, 20), FALSE, CDRect()},
        {"b above a", CDRect(0, 11, 10, 20), CDRect(0, 0, 10, 10), FALSE, CDRect()},
        {"touching corner", CDRect(0, 0, 10, 10), CDRect(10, 10, 20, 20), TRUE, CDRect(10, 10, 10, 10)},
        // The null rectangle intersects nothing, even a rectangle around it.
        {"null a", CDRect(), CDRect(-5, -5, 5, 5), FALSE, CDRect()},
        {"null b", CDRect(-5, -5, 5, 5), CDRect(), FALSE, CDRect()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The target starts with values that no row expects, so that a failed call which wrote any
        // edge would show.
        CDRect target(100, 200, 300, 400);
        EXPECT_EQ(target.Intersect(row.a, row.b), row.result);
        if (row.result)
            ExpectRect(target, row.expected.left, row.expected.top, row.expected.right, row.expected.bottom);
        else
            ExpectRect(target, 100, 200, 300, 400);  // unchanged
        // Intersection is symmetric.
        CDRect swapped(100, 200, 300, 400);
        EXPECT_EQ(swapped.Intersect(row.b, row.a), row.result);
        // This holds in both cases: the two targets have the same intersection, or both still have
        // their starting values.
        ExpectRect(swapped, target.left, target.top, target.right, target.bottom);
    }
}

TEST(DRect, IntersectWithItself)
{
    // The target is also an operand here. The result must be worked out from the old edges; an
    // edge written too early would be read back as input.
    CDRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Intersect(r, CDRect(5, 5, 20, 20)));
    ExpectRect(r, 5, 5, 10, 10);
}

TEST(DRect, UnionRect)
{
    // An empty operand is left out, wherever it lies, and the other one is taken as it is. With
    // two empty operands there is nothing to store and the target keeps its old value. For
    // "disjoint" the union spans the gap: left min(0, 20) = 0, top min(0, -5) = -5, right 30,
    // bottom max(10, 5) = 10.
    struct Row {
        const char* id;
        CDRect a;
        CDRect b;
        CDRect expected;
    };
    const CDRect start(100, 200, 300, 400);
    const Row rows[] = {
        {"empty a", CDRect(5, 5, 5, 9), CDRect(0, 0, 10, 10), CDRect(0, 0, 10, 10)},
        {"empty b", CDRect(0, 0, 10, 10), CDRect(), CDRect(0, 0, 10, 10)},
        {"both empty: unchanged", CDRect(), CDRect(1, 1, 1, 5), start},
        {"disjoint", CDRect(0, 0, 10, 10), CDRect(20, -5, 30, 5), CDRect(0, -5, 30, 10)},
        {"contained", CDRect(0, 0, 10, 10), CDRect(2, 2, 3, 3), CDRect(0, 0, 10, 10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDRect target = start;
        target.UnionRect(row.a, row.b);
        ExpectRect(target, row.expected.left, row.expected.top, row.expected.right, row.expected.bottom);
    }
}

TEST(DRect, UnionGrowsABoxInPlace)
{
    // A default box is null and so counts as empty, which makes it a proper start for
    // accumulating. The first part gives (5, 5, 6, 7). The zero rectangle is skipped; otherwise it
    // would pull left and top to 0. The third part widens the box to (-1, 5, 6, 9), and the last,
    // of zero width, must not raise the top to 3.
    CDRect box;
    const CDRect parts[] = {CDRect(5, 5, 6, 7), CDRect(0, 0, 0, 0), CDRect(-1, 6, 2, 9), CDRect(3, 3, 3, 4)};
    for (const CDRect& part : parts)
        box.UnionRect(box, part);
    ExpectRect(box, -1, 5, 6, 9);
}

TEST(DRect, ContainsPointCountsEdgesWithinTolerance)
{
    // The rows bracket the tolerance: a point 0.5e-8 outside is still inside, one 1e-7 outside is
    // not. Changing the tolerance within that range goes unnoticed here.
    struct Row {
        const char* id;
        CDPoint p;
        bool inside;
    };
    const CDRect r(0, 0, 10, 20);
    const Row rows[] = {
        {"centre", CDPoint(5, 10), true},
        {"top left corner", CDPoint(0, 0), true},
        {"bottom right corner", CDPoint(10, 20), true},
        {"just outside left, within tolerance", CDPoint(-0.5e-8, 5), true},
        {"just outside right, within tolerance", CDPoint(10 + 0.5e-8, 5), true},
        {"outside left", CDPoint(-1e-7, 5), false},
        {"outside right", CDPoint(10 + 1e-7, 5), false},
        {"outside top", CDPoint(5, -1e-7), false},
        {"outside bottom", CDPoint(5, 20 + 1e-7), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(r.ContainsPoint(row.p), row.inside);
    }
}

// --- CDPoint ----------------------------------------------------------------

TEST(DPoint, ArithmeticAndExactComparison)
{
    // These numbers and their sums are exact in binary, so comparing without a tolerance is sound.
    const CDPoint sum = CDPoint(1.5, -2) + CDPoint(0.25, 4);
    EXPECT_EQ(sum.x, 1.75);
    EXPECT_EQ(sum.y, 2.0);
    EXPECT_TRUE(CDPoint(1, 2) == CDPoint(1, 2));
    EXPECT_TRUE(CDPoint(1, 2) != CDPoint(1, 2 + 1e-12));  // no tolerance
    EXPECT_FALSE(CDPoint(1, 2) != CDPoint(1, 2));
    CDPoint p(3, 4);
    p.SetZero();
    EXPECT_EQ(p, CDPoint());
}

TEST(DPoint, ToPointTruncatesTowardZeroAndClamps)
{
    // Truncation differs from rounding down for negative values: -2.7 becomes -2, not -3. A plain
    // cast of 1e12 or of NaN to a 32-bit integer is undefined in C++, so the conversion has to
    // treat them apart: too large a value stops at the nearest limit, and NaN becomes 0.
    struct Row {
        const char* id;
        CDPoint p;
        LONG x;
        LONG y;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"mixed signs", CDPoint(2.7, -2.7), 2, -2}, {"below one", CDPoint(0.99, -0.99), 0, 0},
        {"whole", CDPoint(-3, 3), -3, 3},           {"too large", CDPoint(1e12, -1e12), INT32_MAX, INT32_MIN},
        {"nan", CDPoint(nan, nan), 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const POINT pt = row.p.ToPoint();
        EXPECT_EQ(pt.x, row.x);
        EXPECT_EQ(pt.y, row.y);
    }
}

// --- CTransform -------------------------------------------------------------

TEST(Transform, StartsAtTheOriginUnrotatedAndUnflipped)
{
    const CTransform t;
    // A flip is stored as 1 when it is off, so a transform filled with zeros would not equal the
    // default one.
    EXPECT_EQ(t, CTransform(0, 0, 0, 1, 1));
    EXPECT_EQ(t.flipX, 1);
    EXPECT_EQ(t.flipY, 1);
}

// --- CIdMap -------------------------------------------------------------------

TEST(IdMap, KeepsKeysSortedAndUnique)
{
    // The keys go in out of order, so the positions checked below come from sorting and not from
    // the order of insertion.
    CIdMap map;
    map.SetAt(5, 50);
    map.SetAt(1, 10);
    map.SetAt(3, 30);
    ASSERT_EQ(map.GetSize(), 3);
    EXPECT_EQ(map.GetEntry(0).key, 1);
    EXPECT_EQ(map.GetEntry(1).key, 3);
    EXPECT_EQ(map.GetEntry(2).key, 5);

    // Setting a present key changes only its value.
    map.SetAt(3, 33);
    ASSERT_EQ(map.GetSize(), 3);
    EXPECT_EQ(map.GetEntry(1).key, 3);
    EXPECT_EQ(map.GetEntry(1).value, 33);
    EXPECT_EQ(map.GetEntry(0).value, 10);
    EXPECT_EQ(map.GetEntry(2).value, 50);
}

TEST(IdMap, FindReportsThePositionOfAKeyOrItsInsertionPoint)
{
    CIdMap map;
    for (int key : {5, 1, 3})
        map.SetAt(key, key * 10);
    // With keys 1, 3 and 5 stored, Find gives the position of a present key, or else the number of
    // smaller keys, which is where it would go. Key 4 gives 2; key 6 gives 3, which equals the
    // size and so is no valid entry index.
    struct Row {
        const char* id;
        int32_t key;
        bool found;
        int index;
    };
    const Row rows[] = {
        {"absent between", 4, false, 2}, {"first", 1, true, 0},
        {"middle", 3, true, 1},          {"last", 5, true, 2},
        {"before all", 0, false, 0},     {"after all", 6, false, 3},
        {"negative", -7, false, 0},      {"between 1 and 3", 2, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Starting from -1, which no row expects, shows that Find sets the index for absent keys
        // as well.
        int nIndex = -1;
        EXPECT_EQ(map.Find(row.key, nIndex), row.found);
        EXPECT_EQ(nIndex, row.index);
    }
    CIdMap empty;
    int nIndex = -1;
    EXPECT_FALSE(empty.Find(0, nIndex));
    EXPECT_EQ(nIndex, 0);
}

TEST(IdMap, Lookup)
{
    CIdMap map;
    // The extreme keys catch an ordering done by subtraction, since INT32_MIN - INT32_MAX
    // overflows and would sort them wrongly.
    map.SetAt(INT32_MIN, -1);
    map.SetAt(INT32_MAX, 1);
    int32_t value = 12345;
    EXPECT_TRUE(map.Lookup(INT32_MIN, &value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(map.Lookup(INT32_MAX, &value));
    EXPECT_EQ(value, 1);
    // A null output pointer is allowed and just asks whether the key is present.
    EXPECT_TRUE(map.Lookup(INT32_MAX, nullptr));
    value = 12345;
    EXPECT_FALSE(map.Lookup(0, &value));
    EXPECT_EQ(value, 12345);  // untouched
}

TEST(IdMap, AgreesWithAnOrderedMap)
{
    CIdMap map;
    std::map<int32_t, int32_t> oracle;
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run. The
        // key uses the upper bits, as the low bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        // Keys range from -150 to 149. With 2000 steps on at most 300 keys, most calls overwrite a
        // value, and storing i shows that the last write wins.
        const int32_t key = static_cast<int32_t>((seed >> 16) % 300) - 150;
        map.SetAt(key, i);
        oracle[key] = i;
    }
    // This must stop the test, because the loop below indexes the map by positions counted from
    // the oracle.
    ASSERT_EQ(map.GetSize(), static_cast<int>(oracle.size()));
    int n = 0;
    // std::map iterates in ascending key order, so the n-th pair must be entry n, and Find must
    // report that same n.
    for (const auto& [key, value] : oracle) {
        SCOPED_TRACE(key);
        EXPECT_EQ(map.GetEntry(n).key, key);
        EXPECT_EQ(map.GetEntry(n).value, value);
        int nIndex = -1;
        EXPECT_TRUE(map.Find(key, nIndex));
        EXPECT_EQ(nIndex, n);
        ++n;
    }
}

}  // namespace
