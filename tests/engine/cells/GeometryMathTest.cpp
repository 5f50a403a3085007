// Tests of the shared plane geometry: angle normalisation, rounding, the
// circle through three points, the chord's bulge point, line and segment
// intersection (checked against exact integer arithmetic on a small grid), the
// marquee's segment test, degrees, signs, 45-degree snapping, the rectangle
// tests and clamping, and the renumbering of object ids.
#include "engine/cells/GeometryMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/cells/IdMap.h"

namespace {

// NaN compares unequal even to itself, so results that should be NaN are checked with std::isnan,
// not with EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An independent yardstick for the randomised tests, which check a result by its distances instead
// of repeating the formula under test.
double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// --- NormalizeAngle --------------------------------------------------------

TEST(NormalizeAngle, Table)
{
    // Expected values are built from the engine's own pi. A library pi would differ by about
    // 9e-11, far more than EXPECT_DOUBLE_EQ tolerates.
    const double P = kEnginePi;
    struct Row {
        const char* id;
        double in;
        double out;
    };
    // The two rows near -pi bracket the snap: 5e-7 above it becomes pi, 1e-5 above it is left
    // alone. "A hair above pi" takes both steps: P + 1e-9 loses a turn, gives -P + 1e-9, and that
    // snaps to P. The last row spells out its subtractions because rounding near 13 is coarser
    // than the few units in the last place allowed around 0.5, so a plain 0.5 could fail.
    const Row rows[] = {
        {"zero", 0.0, 0.0},
        {"inside", 1.0, 1.0},
        {"pi stays", P, P},
        {"minus pi becomes pi", -P, P},
        {"three pi", 3 * P, P},
        {"just above minus pi", -P + 0.0000005, P},
        {"beyond the snap", -P + 0.00001, -P + 0.00001},
        {"seven", 7.0, 7.0 - 2 * P},
        {"minus seven", -7.0, -7.0 + 2 * P},
        {"a hair above pi wraps onto pi", P + 1e-9, P},
        {"a little above pi", P + 0.001, P + 0.001 - 2 * P},
        {"two turns", 2 * kEngineTwoPi + 0.5, 2 * kEngineTwoPi + 0.5 - kEngineTwoPi - kEngineTwoPi},
    };
    for (const Row& row : rows) {
        // Puts the row's name in any failure message. EXPECT checks do not stop the loop, so one
        // run can report several bad rows.
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(NormalizeAngle(row.in), row.out);
    }
}

TEST(NormalizeAngle, UsesTheEnginePiNotTheExactOne)
{
    // The exact pi lies above 3.1415926535, so it is past the turn and comes
    // back as -pi plus a hair, which snaps onto the engine's pi; minus the
    // exact pi is past the other end and comes back a hair below pi.
    EXPECT_EQ(NormalizeAngle(3.14159265358979), kEnginePi);
    // Worked through: -3.14159265358979 + 2 * 3.1415926535 is about 3.14159265341021, some 9e-11
    // below the engine's pi. The strict comparison that follows shows that values just under the
    // upper end are not snapped up to it.
    const double minusExact = NormalizeAngle(-3.14159265358979);
    EXPECT_LT(minusExact, kEnginePi);
    // Neighbouring doubles near 3.14 are about 4.4e-16 apart, so this allows only about two steps
    // of rounding.
    EXPECT_NEAR(minusExact, kEngineTwoPi - 3.14159265358979, 1e-15);
}

TEST(NormalizeAngle, LandsInRangeAndIsIdempotent)
{
    // The fixed seed gives the same inputs on each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(4);
    std::uniform_real_distribution<double> small(-40.0, 40.0);
    std::vector<double> inputs;
    for (int i = 0; i < 2000; ++i)
        inputs.push_back(small(random));
    // Odd k puts the input on or right beside the seam where -pi and pi meet, even k on or beside
    // zero. The small offsets test both sides of each.
    for (int k = -6; k <= 6; ++k) {
        inputs.push_back(k * kEnginePi);
        inputs.push_back(k * kEnginePi + 0.0000009);
        inputs.push_back(k * kEnginePi - 0.0000009);
    }
    // Around 1e300 neighbouring doubles lie far more than a turn apart, so no particular direction
    // can be expected; only the range and the stability of the result are checked.
    for (double big : {1e5, -1e5, 1e9, -1e9, 1e300, -1e300, std::numeric_limits<double>::max()})
        inputs.push_back(big);
    for (double in : inputs) {
        SCOPED_TRACE(in);
        const double out = NormalizeAngle(in);
        // The range is half open: -pi is excluded and pi included, so each direction has a single
        // representation.
        EXPECT_GT(out, -kEnginePi);
        EXPECT_LE(out, kEnginePi);
        // Exact equality is meant: a second pass must change nothing, not even an angle the first
        // pass snapped.
        EXPECT_EQ(NormalizeAngle(out), out);
    }
}

TEST(NormalizeAngle, LargeAnglesLoseWholeTurnsOnly)
{
    // Millions of radians must neither hang nor lose the direction: the
    // result differs from the input by whole turns of the engine's 2*pi.
    for (double in : {1000000.0, -1000000.0, 123456789.25}) {
        SCOPED_TRACE(in);
        // What was removed, counted in turns, must be a whole number. Reducing by the exact 2*pi
        // would show here: it differs by about 1.8e-10 per turn, and 123456789.25 holds some 19.6
        // million turns, so the error would reach about 3.5e-3 radians, or 5.6e-4 turns, well over
        // the tolerance.
        const double turns = (in - NormalizeAngle(in)) / kEngineTwoPi;
        EXPECT_NEAR(turns, std::round(turns), 1e-6);
    }
}

TEST(NormalizeAngle, NonFiniteAnglesHaveNoDirection)
{
    EXPECT_TRUE(std::isnan(NormalizeAngle(kNaN)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(kInf)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(-kInf)));
}

// --- RoundToInt ------------------------------------------------------------

TEST(RoundToInt, Table)
{
    struct Row {
        const char* id;
        double in;
        int out;
    };
    // Halves go away from zero, with a small allowance for values just short of a half: 2.4999999
    // misses by 1e-7 and still becomes 3, while 2.49999985 misses by 1.5e-7 and becomes 2. Values
    // outside int stop at INT_MIN or INT_MAX and NaN gives 0; a bare cast of such doubles would be
    // undefined behaviour.
    const Row rows[] = {
        {"half up", 2.5, 3},
        {"half down", -2.5, -3},
        {"a hair below a half", 2.4999999, 3},
        {"further below a half", 2.49999985, 2},
        {"negative hair", -2.4999999, -3},
        {"negative further", -2.49999985, -2},
        {"zero", 0.0, 0},
        {"negative zero", -0.0, 0},
        {"small negative", -0.4, 0},
        {"whole", 7.0, 7},
        {"largest", 2147483646.4, 2147483646},
        {"above the range", 1e12, INT_MAX},
        {"below the range", -1e12, INT_MIN},
        {"infinity", kInf, INT_MAX},
        {"minus infinity", -kInf, INT_MIN},
        {"nan", kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(RoundToInt(row.in), row.out);
    }
}

// --- ArcCenterFromPoints ---------------------------------------------------

TEST(ArcCenterFromPoints, Table)
{
    struct Row {
        const char* id;
        CDPoint p1, p2, p3;
        CDPoint centre;
    };
    // Points on one line have no circle, and the expected centre is then the middle of their
    // extent, whichever two are outermost: for x = 10, 0, 4 it is 5, halfway between p1 and p2.
    // The nearly collinear row falls under the same rule. Its true circle centre would be (0.001,
    // 0.003), but the row expects (0.002, 0.001), the middle of the extent, so a determinant of
    // 4e-6 already counts as flat.
    const Row rows[] = {
        {"unit circle", {1, 0}, {0, 1}, {-1, 0}, {0, 0}},
        {"shifted", {15, 20}, {10, 25}, {5, 20}, {10, 20}},
        {"right angle at p2", {0, 0}, {0, 8}, {6, 8}, {3, 4}},
        {"collinear", {0, 0}, {5, 5}, {10, 10}, {5, 5}},
        {"collinear out of order", {10, 0}, {0, 0}, {4, 0}, {5, 0}},
        {"vertical line", {3, -2}, {3, 9}, {3, 4}, {3, 3.5}},
        {"all equal", {2, 7}, {2, 7}, {2, 7}, {2, 7}},
        {"two equal", {0, 0}, {0, 0}, {4, 6}, {2, 3}},
        // The determinant is the cross product of the chords: 4e-6 here.
        {"nearly collinear", {0, 0}, {0.002, 0}, {0.004, 0.002}, {0.002, 0.001}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CDPoint c = ArcCenterFromPoints(row.p1, row.p2, row.p3);
        EXPECT_NEAR(c.x, row.centre.x, 1e-9);
        EXPECT_NEAR(c.y, row.centre.y, 1e-9);
    }
}

TEST(ArcCenterFromPoints, CentreIsEquidistantFromTheThreePoints)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
    // Counts accepted triangles only, so 500 are really tested however many flat ones are skipped.
    int tested = 0;
    while (tested < 500) {
        const CDPoint p1(coord(random), coord(random));
        const CDPoint p2(coord(random), coord(random));
        const CDPoint p3(coord(random), coord(random));
        // Keep to triangles that are clearly not flat, where the bisectors
        // cross well.
        const double cross = (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x);
        // The cross product is twice the triangle's area. Near zero the bisectors are almost
        // parallel, and rounding would move the centre further than the tolerance below allows.
        if (std::fabs(cross) < 1e4)
            continue;
        ++tested;
        const CDPoint c = ArcCenterFromPoints(p1, p2, p3);
        const double r = Distance(c, p1);
        // The tolerance grows with the radius because rounding error does; the added 1 keeps it
        // from vanishing for small circles.
        EXPECT_NEAR(Distance(c, p2), r, 1e-6 * (1 + r));
        EXPECT_NEAR(Distance(c, p3), r, 1e-6 * (1 + r));
    }
}

// --- ChordBulgePoint --------------------------------------------------------

TEST(ChordBulgePoint, Table)
{
    struct Row {
        const char* id;
        CDPoint p1, p2;
        double h;
        CDPoint out;
    };
    // These rows fix the sign of h. With y growing downwards, the offset is h * (dy, -dx) / length
    // from the midpoint, so reversing the chord changes the side. The oblique row has dx = 3, dy =
    // 4, length 5 and h = 5, giving an offset of (4, -3) from (2.5, 3). A chord of zero length has
    // no perpendicular, and its own point comes back whatever h is.
    const Row rows[] = {
        {"midpoint", {0, 0}, {10, 0}, 0, {5, 0}},       {"up the page", {0, 0}, {10, 0}, 2, {5, -2}},
        {"down the page", {0, 0}, {10, 0}, -2, {5, 2}}, {"reversed chord", {10, 0}, {0, 0}, 2, {5, 2}},
        {"vertical chord", {0, 0}, {0, 10}, 3, {3, 5}}, {"oblique", {1, 1}, {4, 5}, 5, {2.5 + 4, 3 - 3}},
        {"zero length", {3, 4}, {3, 4}, 7, {3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CDPoint out = ChordBulgePoint(row.p1, row.p2, row.h);
        EXPECT_NEAR(out.x, row.out.x, 1e-12);
        EXPECT_NEAR(out.y, row.out.y, 1e-12);
    }
}

TEST(ChordBulgePoint, LiesOnThePerpendicularBisectorAtDistanceH)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coord(-500.0, 500.0);
    for (int i = 0; i < 500; ++i) {
        const CDPoint p1(coord(random), coord(random));
        const CDPoint p2(coord(random), coord(random));
        const double h = coord(random);
        const CDPoint out = ChordBulgePoint(p1, p2, h);
        const CDPoint mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
        // Equal distances to both ends put the point on the perpendicular bisector, and the next
        // check fixes how far out it is. Neither sees on which side it lies; only the table above
        // does.
        EXPECT_NEAR(Distance(out, p1), Distance(out, p2), 1e-7);
        EXPECT_NEAR(Distance(out, mid), std::fabs(h), 1e-7);
    }
}

// --- LineIntersection and the axis helpers ---------------------------------

TEST(LineIntersection, Table)
{
    struct Row {
        const char* id;
        CDPoint p1, p2, q1, q2;
        BOOL found;
        CDPoint point;
    };
    // The lines are unbounded here, unlike in IntersectSegments: y = x and x + y = 10 meet at (5,
    // 5), outside both pairs of points. An end shared to within 0.00005 on each axis yields p1
    // itself, exactly (2, 2). A pair of equal points defines no line, so the degenerate row fails
    // although (1, 1) lies on q.
    const Row rows[] = {
        {"cross", {0, 0}, {10, 0}, {5, -5}, {5, 5}, TRUE, {5, 0}},
        {"parallel oblique", {0, 0}, {10, 10}, {0, 1}, {10, 11}, FALSE, {}},
        {"parallel vertical", {0, 0}, {0, 10}, {3, 0}, {3, 10}, FALSE, {}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {10, 0}, {9, 1}, TRUE, {5, 5}},
        {"shared end p1", {2, 2}, {8, 3}, {9, 9}, {2, 2}, TRUE, {2, 2}},
        {"shared end within tolerance", {2, 2}, {8, 3}, {2.00005, 1.99995}, {9, 9}, TRUE, {2, 2}},
        {"degenerate p", {1, 1}, {1, 1}, {0, 0}, {2, 2}, FALSE, {}},
        {"vertical through an end of q", {4, 0}, {4, 9}, {4, 3}, {9, 7}, TRUE, {4, 3}},
        {"vertical and oblique", {4, 0}, {4, 9}, {0, 0}, {8, 4}, TRUE, {4, 2}},
        {"horizontal and oblique", {0, 3}, {9, 3}, {0, 0}, {6, 6}, TRUE, {3, 3}},
        {"vertical and horizontal", {4, 0}, {4, 9}, {0, 6}, {9, 6}, TRUE, {4, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint point(-1, -1);
        EXPECT_EQ(LineIntersection(row.p1, row.p2, row.q1, row.q2, &point), row.found);
        // Rows without an intersection leave their expected point at the default, so there is
        // nothing meaningful to compare.
        if (row.found) {
            EXPECT_NEAR(point.x, row.point.x, 1e-9);
            EXPECT_NEAR(point.y, row.point.y, 1e-9);
        }
    }
}

TEST(LineAtAxis, VerticalAndHorizontalLines)
{
    double out = -1;
    // The ends differ by only 0.00005 in x, which counts as vertical: there is no single y at x =
    // 3, so the call fails and the marker value -1 must survive.
    EXPECT_FALSE(LineYAtX({3, 0}, {3.00005, 9}, 3, &out));
    EXPECT_EQ(out, -1);
    // The same margin makes this line horizontal. The first end's y is expected exactly;
    // interpolating would give 2.000035.
    ASSERT_TRUE(LineYAtX({0, 2}, {10, 2.00005}, 7, &out));
    EXPECT_EQ(out, 2);
    ASSERT_TRUE(LineYAtX({0, 0}, {10, 5}, 4, &out));
    EXPECT_DOUBLE_EQ(out, 2);
    EXPECT_FALSE(LineXAtY({0, 2}, {10, 2}, 2, &out));
    ASSERT_TRUE(LineXAtY({0, 0}, {10, 5}, 4, &out));
    EXPECT_DOUBLE_EQ(out, 8);
}

// --- IntersectSegments -----------------------------------------------------

TEST(IntersectSegments, Table)
{
    // The tolerance lies between the two T-shaped rows: a gap of 0.00009 still meets, one of
    // 0.0002 does not. A segment of zero length is found when it coincides with an end of the
    // other one, but not when it lies in the other's interior.
    struct Row {
        const char* id;
        CDPoint p1, p2, q1, q2;
        BOOL found;
        CDPoint point;
    };
    // Overlapping segments share many points, so these rows pin which one is reported: q1 if it
    // lies on p, otherwise q2. With p from 5 to 20 and q from 0 to 10 on one vertical, q1 is off
    // p, so the answer is q2 at 10.
    const Row rows[] = {
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TRUE, {5, 5}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {10, 0}, {9, 1}, FALSE, {}},
        {"T junction", {0, 0}, {10, 0}, {5, 0}, {5, 7}, TRUE, {5, 0}},
        {"touching within tolerance", {0, 0}, {10, 0}, {5, 0.00009}, {5, 7}, TRUE, {5, 0.00009}},
        {"a gap beyond tolerance", {0, 0}, {10, 0}, {5, 0.0002}, {5, 7}, FALSE, {}},
        {"shared end", {0, 0}, {3, 4}, {3, 4}, {9, 0}, TRUE, {3, 4}},
        {"parallel", {0, 0}, {10, 5}, {0, 1}, {10, 6}, FALSE, {}},
        {"collinear apart", {0, 0}, {2, 2}, {5, 5}, {9, 9}, FALSE, {}},
        {"collinear touching", {0, 0}, {2, 2}, {2, 2}, {9, 9}, TRUE, {2, 2}},
        {"collinear overlapping", {0, 0}, {6, 6}, {3, 3}, {9, 9}, TRUE, {3, 3}},
        {"collinear one inside the other", {0, 0}, {9, 9}, {2, 2}, {3, 3}, TRUE, {2, 2}},
        {"vertical overlapping", {0, 5}, {0, 20}, {0, 0}, {0, 10}, TRUE, {0, 10}},
        {"vertical overlapping swapped", {0, 0}, {0, 10}, {0, 5}, {0, 20}, TRUE, {0, 5}},
        {"horizontal overlapping", {5, 1}, {20, 1}, {0, 1}, {10, 1}, TRUE, {10, 1}},
        {"vertical collinear apart", {0, 0}, {0, 4}, {0, 5}, {0, 9}, FALSE, {}},
        {"zero length at an end", {3, 4}, {3, 4}, {3, 4}, {9, 0}, TRUE, {3, 4}},
        {"zero length inside", {5, 0}, {5, 0}, {0, 0}, {10, 0}, FALSE, {}},
        {"both zero length", {5, 0}, {5, 0}, {5, 0}, {5, 0}, TRUE, {5, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // No row expects (-1, -1), so the marker shows whether the function wrote the point.
        CDPoint point(-1, -1);
        EXPECT_EQ(IntersectSegments(row.p1, row.p2, row.q1, row.q2, &point), row.found);
        if (row.found) {
            EXPECT_NEAR(point.x, row.point.x, 1e-9);
            EXPECT_NEAR(point.y, row.point.y, 1e-9);
        } else {
            EXPECT_EQ(point, CDPoint(-1, -1)) << "the out point is written only on success";
        }
    }
}

// Exact test on integer points: do the closed segments share a point?
long long Orientation(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    const long long v = static_cast<long long>((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    return (v > 0) - (v < 0);
}

// Tests only the bounding box, so c must already be known to lie on the line a-b. For (0, 0)-(6,
// 6) the point (1, 5) would pass although it is off the line; callers check for orientation 0
// first.
bool OnSegment(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y
        && c.y <= std::max(a.y, b.y);
}

bool SegmentsMeetExactly(const CDPoint& p1, const CDPoint& p2, const CDPoint& q1, const CDPoint& q2)
{
    const long long o1 = Orientation(p1, p2, q1);
    const long long o2 = Orientation(p1, p2, q2);
    const long long o3 = Orientation(q1, q2, p1);
    const long long o4 = Orientation(q1, q2, p2);
    // Each segment's ends fall on different sides of the other's line, or one end falls on it, so
    // they must meet.
    if (o1 != o2 && o3 != o4)
        return true;
    // What remains is an end lying on the other segment. With all four points on one line every
    // orientation is 0, the test above fails, and the box checks alone separate overlapping from
    // apart.
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, p2, q2))
        || (o3 == 0 && OnSegment(q1, q2, p1)) || (o4 == 0 && OnSegment(q1, q2, p2));
}

TEST(IntersectSegments, AgreesWithExactArithmeticOnAGrid)
{
    // On a small integer grid every crossing lies exactly on a boundary or
    // clearly away from it, so the tolerance cannot blur the answer. The
    // answer must not depend on the order of the segments or of their ends.
    std::mt19937 random(21);
    // Seven values per axis make only 49 points, so shared ends, parallels and collinear overlaps
    // turn up often among the 20000 tries.
    std::uniform_int_distribution<int> coord(0, 6);
    auto point = [&] { return CDPoint(coord(random), coord(random)); };
    for (int i = 0; i < 20000; ++i) {
        const CDPoint p1 = point(), p2 = point(), q1 = point(), q2 = point();
        // Zero-length segments are left out because the two tests differ on them: the exact one
        // accepts a point inside a segment, while the table above expects IntersectSegments to
        // refuse it.
        if (p1 == p2 || q1 == q2)
            continue;
        SCOPED_TRACE(testing::Message() << "(" << p1.x << "," << p1.y << ")-(" << p2.x << "," << p2.y << ") ("
                                        << q1.x << "," << q1.y << ")-(" << q2.x << "," << q2.y << ")");
        const bool expected = SegmentsMeetExactly(p1, p2, q1, q2);
        CDPoint out;
        // ASSERT ends the test at the first disagreement. Comparing with FALSE turns the BOOL into
        // a true bool, since other nonzero values than TRUE would also mean success.
        ASSERT_EQ(IntersectSegments(p1, p2, q1, q2, &out) != FALSE, expected);
        // Swaps the segments and reverses both. It also overwrites out, so the distance checks
        // below examine the point from this call.
        ASSERT_EQ(IntersectSegments(q2, q1, p2, p1, &out) != FALSE, expected);
        if (expected) {
            // The meeting point lies on both segments.
            const double lenP = Distance(p1, p2), lenQ = Distance(q1, q2);
            // By the triangle inequality the two distances add up to the full length only when the
            // point lies on the segment itself.
            EXPECT_NEAR(Distance(p1, out) + Distance(out, p2), lenP, 1e-9);
            EXPECT_NEAR(Distance(q1, out) + Distance(out, q2), lenQ, 1e-9);
        }
    }
}

// --- ClipSegmentToRect -----------------------------------------------------

TEST(ClipSegmentToRect, Table)
{
    const CDRect rect(0, 0, 10, 10);  // left, top, right, bottom
    struct Row {
        const char* id;
        CDPoint start, end;
        BOOL hit;
    };
    // The rectangle is closed: touching an edge or a corner is a hit. "Passes a corner" runs along
    // x + y = -0.5 and misses, although its bounding box contains the corner (0, 0), so comparing
    // boxes alone would get it wrong.
    const Row rows[] = {
        {"crosses through", {-5, 5}, {15, 5}, TRUE},
        {"crosses a corner", {-1, 2}, {2, -1}, TRUE},
        {"one end inside", {5, 5}, {20, 30}, TRUE},
        {"wholly inside", {2, 2}, {8, 3}, TRUE},
        {"touches the left edge", {-5, 5}, {0, 5}, TRUE},
        {"touches the bottom edge from below", {5, 20}, {5, 10}, TRUE},
        {"touches a corner", {-5, -5}, {0, 0}, TRUE},
        {"runs along the top edge", {-5, 0}, {20, 0}, TRUE},
        {"overlaps the left edge", {0, 5}, {0, 20}, TRUE},
        {"on the edge's line, apart", {0, 20}, {0, 30}, FALSE},
        {"outside beside", {12, 0}, {12, 10}, FALSE},
        {"outside above", {-5, -1}, {15, -1}, FALSE},
        {"passes a corner", {-1, 0.5}, {0.5, -1}, FALSE},
        {"zero length inside", {4, 4}, {4, 4}, TRUE},
        {"zero length on a corner", {10, 10}, {10, 10}, TRUE},
        {"zero length outside", {14, 4}, {14, 4}, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ClipSegmentToRect(row.start, row.end, rect), row.hit);
        EXPECT_EQ(ClipSegmentToRect(row.end, row.start, rect), row.hit);
        // The marquee may be dragged in any direction.
        EXPECT_EQ(ClipSegmentToRect(row.start, row.end, CDRect(10, 10, 0, 0)), row.hit);
    }
}

TEST(ClipSegmentToRect, FirstCrossingInEdgeOrder)
{
    const CDRect rect(0, 0, 10, 10);
    struct Row {
        const char* id;
        CDPoint start, end;
        CDPoint crossing;
    };
    // Edges are taken in the order left, right, top, bottom, not by distance from the start. The
    // first row starts at x = 15 and reaches the right edge first, yet the left crossing (0, 5) is
    // reported. The second follows y = x - 8 and cuts the top at (8, 0) and the right at (10, 2);
    // the right one wins.
    const Row rows[] = {
        {"left before right", {15, 5}, {-5, 5}, {0, 5}},
        {"right before top", {6, -2}, {12, 4}, {10, 2}},
        {"top before bottom", {5, 15}, {5, -5}, {5, 0}},
        {"bottom alone", {5, 15}, {5, 5}, {5, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint crossing(-1, -1);
        ASSERT_TRUE(ClipSegmentToRect(row.start, row.end, rect, &crossing));
        EXPECT_NEAR(crossing.x, row.crossing.x, 1e-9);
        EXPECT_NEAR(crossing.y, row.crossing.y, 1e-9);
    }
    // A segment wholly inside is a hit without crossing an edge, so TRUE does not promise that the
    // crossing was written.
    CDPoint untouched(-1, -1);
    ASSERT_TRUE(ClipSegmentToRect({2, 2}, {3, 3}, rect, &untouched));
    EXPECT_EQ(untouched, CDPoint(-1, -1));
}

// --- MapObjectId -----------------------------------------------------------

TEST(MapObjectId, Table)
{
    // The pairs go in out of key order, so finding the first, middle and last keys must not depend
    // on the order of insertion.
    CIdMap map;
    map.SetAt(5, 17);
    map.SetAt(1, 40);
    map.SetAt(12, 3);
    struct Row {
        const char* id;
        int old;
        const CIdMap* map;
        int result;
    };
    // A key that is absent and a null table both give -1, so a caller may pass no table at all.
    const Row rows[] = {
        {"first pair", 1, &map, 40},     {"middle pair", 5, &map, 17},    {"last pair", 12, &map, 3},
        {"absent between", 7, &map, -1}, {"absent beyond", 99, &map, -1}, {"absent before", 0, &map, -1},
        {"no table", 5, nullptr, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(MapObjectId(row.old, row.map), row.result);
    }
    const CIdMap empty;
    EXPECT_EQ(MapObjectId(5, &empty), -1);
}

// --- NormalizeDegrees and Sign ---------------------------------------------

TEST(NormalizeDegrees, Table)
{
    struct Row {
        const char* id;
        double in;
        double out;
    };
    // The range is (-180, 180], so -540 loses whole turns down to -180 and is then reported as
    // 180. Whole turns leave the fraction alone: -3600.25 is ten turns and -0.25.
    const Row rows[] = {
        {"zero", 0, 0},
        {"inside", -179.5, -179.5},
        {"upper bound stays", 180, 180},
        {"lower bound becomes upper", -180, 180},
        {"one and a half turns", 540, 180},
        {"just past the bound", 181, -179},
        {"two turns", 720, 0},
        {"negative turns", -540, 180},
        {"fraction kept", 360.5, 0.5},
        {"many turns down", -3600.25, -0.25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(NormalizeDegrees(row.in), row.out);
    }
}

TEST(NormalizeDegrees, HugeAndNonFiniteAngles)
{
    // fmod first: a huge angle ends in range at once instead of looping.
    for (double huge : {1e300, -1e300, 1e17, -1e17}) {
        SCOPED_TRACE(huge);
        const double out = NormalizeDegrees(huge);
        EXPECT_GT(out, -180);
        EXPECT_LE(out, 180);
    }
    // An infinite angle has no remainder by a full turn; fmod gives NaN for it.
    EXPECT_TRUE(std::isnan(NormalizeDegrees(kInf)));
    EXPECT_TRUE(std::isnan(NormalizeDegrees(-kInf)));
    EXPECT_TRUE(std::isnan(NormalizeDegrees(kNaN)));
}

TEST(Sign, Table)
{
    struct Row {
        const char* id;
        double in;
        int out;
    };
    // There is no tolerance around zero: 1e-300 already counts as positive. NaN is neither above
    // nor below zero, so it yields 0.
    const Row rows[] = {
        {"positive", 2.5, 1},       {"tiny positive", 1e-300, 1}, {"negative", -0.1, -1},   {"zero", 0.0, 0},
        {"negative zero", -0.0, 0}, {"infinity", kInf, 1},        {"-infinity", -kInf, -1}, {"NaN", kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Sign(row.in), row.out);
    }
}

// --- SnapToAngle45 ----------------------------------------------------------

TEST(SnapToAngle45, EveryOctant)
{
    struct Row {
        const char* id;
        CDPoint origin, point, out;
    };
    // The larger offset from the origin is kept, and the smaller is either dropped or raised to
    // match it. (10, 3) becomes (10, 0) and (10, 8) becomes (10, 10). In the last row the offset
    // from (5, 5) is (-9, -10), which becomes (-10, -10) and so lands on (-5, -5).
    const Row rows[] = {
        {"shallow right", {0, 0}, {10, 3}, {10, 0}},
        {"near the diagonal below the axis", {0, 0}, {10, 8}, {10, 10}},
        {"steep near the diagonal", {0, 0}, {8, 10}, {10, 10}},
        {"steep down", {0, 0}, {3, 10}, {0, 10}},
        {"steep left of the axis", {0, 0}, {-8, 10}, {-10, 10}},
        {"shallow left, down", {0, 0}, {-10, 8}, {-10, 10}},
        {"shallow left", {0, 0}, {-10, -3}, {-10, 0}},
        {"shallow left, up", {0, 0}, {-10, -8}, {-10, -10}},
        {"steep up, left", {0, 0}, {-8, -10}, {-10, -10}},
        {"straight up", {0, 0}, {0, -7}, {0, -7}},
        {"steep up, right", {0, 0}, {8, -10}, {10, -10}},
        {"shallow right, up", {0, 0}, {10, -8}, {10, -10}},
        {"on the origin", {3, 4}, {3, 4}, {3, 4}},
        {"away from the page origin", {5, 5}, {15, 8}, {15, 5}},
        {"diagonal away from the page origin", {5, 5}, {-4, -5}, {-5, -5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CDPoint out = SnapToAngle45(row.origin, row.point);
        EXPECT_DOUBLE_EQ(out.x, row.out.x);
        EXPECT_DOUBLE_EQ(out.y, row.out.y);
    }
}

TEST(SnapToAngle45, ResultLiesOnAnAxisOrADiagonal)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-50, 50);
    for (int i = 0; i < 500; ++i) {
        const CDPoint origin(coordinate(random), coordinate(random));
        const CDPoint point(coordinate(random), coordinate(random));
        const CDPoint out = SnapToAngle45(origin, point);
        const double dx = std::fabs(out.x - origin.x);
        const double dy = std::fabs(out.y - origin.y);
        // Whole-number inputs allow exact comparison: a snapped diagonal must have truly equal
        // offsets, where a result computed through sine and cosine could be off by rounding.
        EXPECT_TRUE(dx == 0 || dy == 0 || dx == dy)
            << "(" << origin.x << ", " << origin.y << ") -> (" << point.x << ", " << point.y << ")";
        // The snapped point keeps the larger of the two offsets.
        EXPECT_DOUBLE_EQ(std::max(dx, dy),
                         std::max(std::fabs(point.x - origin.x), std::fabs(point.y - origin.y)));
    }
}

TEST(SnapToAngle45, NonFinitePointsComeBackUnchanged)
{
    // Only x is NaN. The finite y must survive as 4, so the point has to come back before any
    // arithmetic mixes the two coordinates.
    const CDPoint out = SnapToAngle45(CDPoint(0, 0), CDPoint(kNaN, 4));
    EXPECT_TRUE(std::isnan(out.x));
    EXPECT_EQ(out.y, 4);
}

// --- IntersectSegmentRect, SegmentCrossesRect -------------------------------

TEST(IntersectSegmentRect, MeetsOnlyAtEdges)
{
    const CDRect rect(0, 0, 10, 10);
    struct Row {
        const char* id;
        CDPoint start, end;
        BOOL hit;
        CDPoint crossing;
    };
    // Only edges count, so a segment wholly inside is a miss here. "Out through the top" drops
    // from y = 5 to -5 while x goes from 5 to 6, so it meets y = 0 halfway, at x = 5.5. The misses
    // expect (-1, -1), the marker set below, which also proves that a failed call leaves the point
    // alone.
    const Row rows[] = {
        {"through left and right: left first", {-5, 5}, {15, 5}, TRUE, {0, 5}},
        {"out through the bottom", {5, 5}, {5, 20}, TRUE, {5, 10}},
        {"out through the top", {5, 5}, {6, -5}, TRUE, {5.5, 0}},
        {"wholly inside", {2, 2}, {8, 3}, FALSE, {-1, -1}},
        {"wholly outside", {12, 0}, {12, 10}, FALSE, {-1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint out(-1, -1);
        EXPECT_EQ(IntersectSegmentRect(row.start, row.end, rect, &out), row.hit);
        EXPECT_NEAR(out.x, row.crossing.x, 1e-12);
        EXPECT_NEAR(out.y, row.crossing.y, 1e-12);
    }
    // The marquee test counts the inside segment all the same.
    EXPECT_TRUE(ClipSegmentToRect(CDPoint(2, 2), CDPoint(8, 3), rect));
}

TEST(SegmentCrossesRect, Table)
{
    const CDRect rect(0, 0, 10, 10);
    struct Row {
        const char* id;
        CDPoint a, b;
        BOOL crosses;
    };
    // Horizontal and vertical segments must span the whole rectangle: (-5, 5)-(5, 5) enters and
    // stops inside, so it does not count. An oblique segment needs only to cut an edge: (5,
    // 5)-(20, 12) starts inside and leaves at x = 10, y of about 7.33. ClipSegmentToRect accepts
    // both kinds, so the two tests are not interchangeable.
    const Row rows[] = {
        {"horizontal spanning", {-5, 5}, {15, 5}, TRUE},
        {"horizontal spanning backwards", {15, 5}, {-5, 5}, TRUE},
        {"horizontal into the box only", {-5, 5}, {5, 5}, FALSE},
        {"horizontal inside", {2, 5}, {8, 5}, FALSE},
        {"horizontal above", {-5, -1}, {15, -1}, FALSE},
        {"horizontal along the top edge", {-5, 0}, {15, 0}, TRUE},
        {"vertical spanning", {5, -5}, {5, 15}, TRUE},
        {"vertical spanning backwards", {5, 15}, {5, -5}, TRUE},
        {"vertical inside", {5, 2}, {5, 8}, FALSE},
        {"vertical beside", {11, -5}, {11, 15}, FALSE},
        {"diagonal through", {-5, -5}, {15, 15}, TRUE},
        {"diagonal from inside out", {5, 5}, {20, 12}, TRUE},
        {"diagonal wholly inside", {2, 2}, {8, 6}, FALSE},
        {"diagonal passing a corner", {-1, 0.5}, {0.5, -1}, FALSE},
        {"diagonal stopping short", {-5, -5}, {-1, -1}, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SegmentCrossesRect(row.a, row.b, rect), row.crosses);
    }
}

// --- ClassifyRectPosition ---------------------------------------------------

TEST(ClassifyRectPosition, Table)
{
    const CDRect b(0, 0, 10, 10);
    struct Row {
        const char* id;
        CDRect a;
        double tolerance;
        int bits;
    };
    // The bits give a's place relative to b, with y growing downwards. Lying strictly within b's
    // rows sets three bits for that side: 0x07 is 0x01, 0x02 and 0x04 together, whereas equal rows
    // give only 0x02. Overlapping or touching gives 0. In the last two rows the gap is 0.05, which
    // a tolerance of 0.1 swallows and one of 0.01 does not.
    const Row rows[] = {
        {"overlapping", {5, 5, 15, 15}, 0, 0},
        {"touching edges", {10, 0, 20, 10}, 0, 0},
        {"touching a corner", {10, 10, 20, 20}, 0, 0},
        {"right, same rows", {20, 0, 30, 10}, 0, 0x02},
        {"right and below", {20, 20, 30, 30}, 0, 0x01},
        {"right and above", {20, -30, 30, -20}, 0, 0x04},
        {"left and above", {-30, -30, -20, -20}, 0, 0x10},
        {"left and below", {-30, 20, -20, 30}, 0, 0x40},
        {"above, same columns", {0, -30, 10, -20}, 0, 0x08},
        {"below, wider", {-5, 20, 15, 30}, 0, 0x80},
        {"left, within the rows", {-20, 2, -10, 8}, 0, 0x70},
        {"right, within the rows", {20, 2, 30, 8}, 0, 0x07},
        {"a gap within the tolerance", {10.05, 0, 20, 10}, 0.1, 0},
        {"a gap beyond the tolerance", {10.05, 0, 20, 10}, 0.01, 0x02},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(ClassifyRectPosition(row.a, b, row.tolerance), row.bits);
    }
}

// --- ClampRectToGDI ---------------------------------------------------------

TEST(ClampRectToGDI, Table)
{
    struct Row {
        const char* id;
        RECT in;
        RECT out;
        BOOL clamped;
    };
    // Left and top are only raised to -30000, right and bottom only lowered to 30000. In the last
    // row left stays at 35000 while right drops to 30000, and top ends below bottom on the page,
    // so the result need not be an ordered rectangle. Values exactly on the limits are not
    // reported as clamped.
    const Row rows[] = {
        {"wide", {-40000, 0, 40000, 10}, {-30000, 0, 30000, 10}, TRUE},
        {"inside", {-5, -6, 7, 8}, {-5, -6, 7, 8}, FALSE},
        {"on the limits", {-30000, -30000, 30000, 30000}, {-30000, -30000, 30000, 30000}, FALSE},
        {"tall", {0, -50000, 10, 50000}, {0, -30000, 10, 30000}, TRUE},
        {"only the four bounds", {35000, -35000, 36000, -31000}, {35000, -30000, 30000, -31000}, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The function changes its argument in place, so it works on a copy of the constant row.
        RECT rect = row.in;
        EXPECT_EQ(ClampRectToGDI(rect), row.clamped);
        EXPECT_EQ(rect.left, row.out.left);
        EXPECT_EQ(rect.top, row.out.top);
        EXPECT_EQ(rect.right, row.out.right);
        EXPECT_EQ(rect.bottom, row.out.bottom);
    }
}

}  // namespace
