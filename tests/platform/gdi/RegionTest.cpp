// Tests of regions: the set operations against a per-pixel oracle and their
// algebraic laws, the canonical banded form, polygon and ellipse scan
// conversion at pixel centres, and the HRGN functions (CombineRgn results,
// GetRegionData layout, hit tests on edges, OffsetRgn, invalid handles).
#include "platform/gdi/RegionInternal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using platform::gdi::Region;

namespace {

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

constexpr int kGrid = 64;
using Grid = std::bitset<kGrid * kGrid>;

// Samples the region through Contains into a bitset in row order, bit y * 64 + x. Pixels outside
// the 64 by 64 window are not seen, so shapes that reach past it need a further check, such as
// their bounds.
Grid ToGrid(const Region& r)
{
    Grid g;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            g[y * kGrid + x] = r.Contains(x, y);
    return g;
}

// Paints the rectangles pixel by pixel, clipped to the window and without the right and bottom
// edges. An empty or inverted rectangle never enters the loops and so adds nothing.
Grid RectsGrid(const std::vector<RECT>& rects)
{
    Grid g;
    for (const RECT& r : rects)
        for (int y = std::max(0, int(r.top)); y < std::min(kGrid, int(r.bottom)); ++y)
            for (int x = std::max(0, int(r.left)); x < std::min(kGrid, int(r.right)); ++x)
                g[y * kGrid + x] = true;
    return g;
}

// The region of a grid, built from each row's runs of pixels, so that it
// reaches the canonical form by a route unrelated to the band sweep's.
Region GridRegion(const Grid& g)
{
    std::vector<RECT> runs;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            if (!g[y * kGrid + x])
                continue;
            int end = x;
            while (end < kGrid && g[y * kGrid + end])
                ++end;
            runs.push_back(RECT{x, y, end, y + 1});
            // The loop's own increment then skips one more pixel, which loses nothing: the pixel
            // at end is either clear or past the row.
            x = end;
        }
    return Region::FromRects(runs);
}

// RECT has no equality operator, so the tests compare these texts instead, and a failure then
// prints both lists.
std::string Describe(const std::vector<RECT>& rects)
{
    std::string s;
    for (const RECT& r : rects)
        s += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom) + ")";
    return s.empty() ? "(empty)" : s;
}

// Checks the canonical banded form; returns an explanation or "".
std::string CanonicalFault(const std::vector<RECT>& rects)
{
    // Comparing each rectangle with the one before it is enough, since the order carries along the
    // list. Rectangles with the same top form a band and must share their bottom.
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom)
            return "empty rectangle at " + std::to_string(i);
        if (i == 0)
            continue;
        const RECT& p = rects[i - 1];
        if (r.top == p.top) {
            if (r.bottom != p.bottom)
                return "band with unequal bottoms at " + std::to_string(i);
            // Touching counts as a fault too: (0,0,5,5) and (5,0,9,5) must have become (0,0,9,5).
            if (r.left <= p.right)
                return "overlapping or touching rectangles in a band at " + std::to_string(i);
        } else if (r.top < p.bottom) {
            return "bands overlap or are out of order at " + std::to_string(i);
        }
    }
    // Bands that meet must differ in their spans.
    size_t prevBegin = 0;
    for (size_t begin = 0; begin < rects.size();) {
        size_t end = begin;
        while (end < rects.size() && rects[end].top == rects[begin].top)
            ++end;
        // The bands are compared only if they meet and hold equally many rectangles; begin -
        // prevBegin is the size of the previous band. For (0,0,10,5) and (0,5,10,9), bottom 5
        // meets top 5 and one span faces one equal span, so they should have been one rectangle.
        // Bands with a gap between them may repeat their spans.
        if (begin > 0 && rects[prevBegin].bottom == rects[begin].top && end - begin == begin - prevBegin) {
            bool same = true;
            for (size_t k = 0; k < end - begin; ++k)
                same = same && rects[prevBegin + k].left == rects[begin + k].left
                    && rects[prevBegin + k].right == rects[begin + k].right;
            if (same)
                return "identical bands not merged at " + std::to_string(begin);
        }
        prevBegin = begin;
        begin = end;
    }
    return "";
}

// The argument appears twice in the expansion, so pass a named region rather than an expression
// that builds one.
#define EXPECT_CANONICAL(region) EXPECT_EQ(CanonicalFault((region).Rects()), "") << Describe((region).Rects())

std::vector<RECT> RandomRects(std::mt19937& rng, int count)
{
    // Both ends are included: 64 is a valid right or bottom edge, because those edges are
    // exclusive.
    std::uniform_int_distribution<int> coord(0, kGrid);
    std::vector<RECT> rects;
    for (int i = 0; i < count; ++i) {
        // Some rectangles come out empty or inverted: they must add nothing.
        rects.push_back(RECT{coord(rng), coord(rng), coord(rng), coord(rng)});
        // Two of every three rectangles are sorted into shape; those at index 0, 3, 6 and so on
        // stay as drawn and may be inverted.
        if (i % 3 != 0) {
            RECT& r = rects.back();
            if (r.left > r.right)
                std::swap(r.left, r.right);
            if (r.top > r.bottom)
                std::swap(r.top, r.bottom);
        }
    }
    return rects;
}

// Owns a region handle.
class Rgn {
public:
    // Takes over the handle and deletes it at the end of the scope. Null is accepted, so the
    // result of a creation that is expected to fail can be wrapped as well.
    explicit Rgn(HRGN h)
        : m_h(h)
    {
    }
    ~Rgn()
    {
        if (m_h)
            DeleteObject(m_h);
    }
    // Two owners of one handle would delete it twice.
    Rgn(const Rgn&) = delete;
    Rgn& operator=(const Rgn&) = delete;
    HRGN get() const { return m_h; }

private:
    HRGN m_h = nullptr;
};

// Returns a copy that stays usable after the handle is deleted. A handle that is no region gives
// an empty list, just as an empty region does, so validity must be checked separately.
std::vector<RECT> HandleRects(HRGN h)
{
    const Region* r = platform::gdi::RegionFromHandle(h);
    return r ? r->Rects() : std::vector<RECT>{};
}

// Wraps both lists in regions to use Region's equality. The lists passed in come from regions and
// are in canonical form already.
bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    return Region::FromCanonical(a) == Region::FromCanonical(b);
}

// ---------------------------------------------------------------------------
// Set operations against the pixel oracle, and their laws
// ---------------------------------------------------------------------------

struct OpCase {
    const char* id;
    // One row ties together three forms of the same operation: the CombineRgn mode, the Region
    // method and the per-pixel oracle.
    int mode;
    std::function<Region(const Region&, const Region&)> op;
    std::function<Grid(const Grid&, const Grid&)> oracle;
};

// Built on the first call and shared by the tests that loop over the operations.
const std::vector<OpCase>& OpCases()
{
    static const std::vector<OpCase> cases = {
        {"and", RGN_AND, [](const Region& a, const Region& b) { return a.Intersect(b); },
         [](const Grid& a, const Grid& b) { return a & b; }},
        {"or", RGN_OR, [](const Region& a, const Region& b) { return a.Union(b); },
         [](const Grid& a, const Grid& b) { return a | b; }},
        {"xor", RGN_XOR, [](const Region& a, const Region& b) { return a.Xor(b); },
         [](const Grid& a, const Grid& b) { return a ^ b; }},
        {"diff", RGN_DIFF, [](const Region& a, const Region& b) { return a.Subtract(b); },
         [](const Grid& a, const Grid& b) { return a & ~b; }},
    };
    return cases;
}

TEST(RegionAlgebra, BuildingFromRectsMatchesThePixelsCovered)
{
    // The generator is seeded with the loop counter, so the seed shown in a failure is enough to
    // repeat that case. The count 1 + seed % 9 runs from one to nine rectangles.
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<RECT> rects = RandomRects(rng, 1 + seed % 9);
        Region r = Region::FromRects(rects);
        EXPECT_CANONICAL(r);
        // The grid comparison proves the right pixels; the one after it proves the right rectangle
        // list, since different lists could cover the same pixels.
        EXPECT_EQ(ToGrid(r), RectsGrid(rects));
        EXPECT_TRUE(r == GridRegion(RectsGrid(rects))) << Describe(r.Rects());
    }
}

TEST(RegionAlgebra, OperationsAgreeWithPerPixelBooleans)
{
    for (int seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        // Both operands are drawn from the same generator one after the other, so swapping these
        // two lines changes every case.
        Region a = Region::FromRects(RandomRects(rng, 1 + seed % 7));
        Region b = Region::FromRects(RandomRects(rng, 1 + seed % 5));
        for (const OpCase& c : OpCases()) {
            SCOPED_TRACE(std::string(c.id) + " seed " + std::to_string(seed));
            Region result = c.op(a, b);
            EXPECT_CANONICAL(result);
            Grid expected = c.oracle(ToGrid(a), ToGrid(b));
            EXPECT_EQ(ToGrid(result), expected);
            // One set of pixels has one canonical list.
            EXPECT_TRUE(result == GridRegion(expected)) << Describe(result.Rects());
        }
    }
}

// Holds the operations against each other instead of the oracle. Equality compares canonical
// lists, so two routes to the same set of pixels must end in the same rectangles for a law to
// hold.
TEST(RegionAlgebra, Laws)
{
    for (int seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Region a = Region::FromRects(RandomRects(rng, 1 + seed % 6));
        Region b = Region::FromRects(RandomRects(rng, 1 + seed % 4));
        Region c = Region::FromRects(RandomRects(rng, 2));
        EXPECT_TRUE(a.Union(b) == b.Union(a));
        EXPECT_TRUE(a.Intersect(b) == b.Intersect(a));
        EXPECT_TRUE(a.Xor(b) == b.Xor(a));
        EXPECT_TRUE(a.Subtract(a).IsEmpty());
        EXPECT_TRUE(a.Xor(a).IsEmpty());
        // The symmetric difference is built the long way, as what is only in a joined with what is
        // only in b.
        EXPECT_TRUE(a.Xor(b) == a.Subtract(b).Union(b.Subtract(a)));
        EXPECT_TRUE(a.Union(b).Union(c) == a.Union(b.Union(c)));
        EXPECT_TRUE(a.Intersect(b.Union(c)) == a.Intersect(b).Union(a.Intersect(c)));
        EXPECT_TRUE(a.Union(a) == a);
        EXPECT_TRUE(a.Subtract(b).Intersect(b).IsEmpty());
    }
}

TEST(RegionAlgebra, CombineRgnGivesTheSameRectanglesAsTheRegion)
{
    for (int seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        Region a = Region::FromRects(RandomRects(rng, 4));
        Region b = Region::FromRects(RandomRects(rng, 4));
        Rgn ha(platform::gdi::NewRegionHandle(a));
        Rgn hb(platform::gdi::NewRegionHandle(b));
        // The same destination takes all four results in turn, so each call must replace what the
        // previous one left and not add to it.
        Rgn dest(CreateRectRgn(0, 0, 0, 0));
        for (const OpCase& c : OpCases()) {
            SCOPED_TRACE(std::string(c.id) + " seed " + std::to_string(seed));
            Region expected = c.op(a, b);
            // The type returned by CombineRgn must agree with the one the region itself reports
            // for the same operation.
            EXPECT_EQ(CombineRgn(dest.get(), ha.get(), hb.get(), c.mode), expected.Type());
            EXPECT_TRUE(SameRects(HandleRects(dest.get()), expected.Rects()));
        }
    }
}

// ---------------------------------------------------------------------------
// Canonical form on known shapes
// ---------------------------------------------------------------------------

TEST(RegionCanonical, KnownShapes)
{
    struct Case {
        const char* id;
        std::vector<RECT> input;
        std::vector<RECT> expected;
    };
    // In the overlap row the edges at 0, 2, 6 and 8 cut three bands: only the first square from 0
    // to 2, both joined as 0 to 8 from 2 to 6, and only the second from 6 to 8. The two ring rows
    // hold the same rectangles in different order and must give the same list.
    const Case cases[] = {
        {"empty", {}, {}},
        {"inverted rect adds nothing", {{10, 10, 0, 0}}, {}},
        {"stacked same width merge", {{0, 0, 10, 5}, {0, 5, 10, 9}}, {{0, 0, 10, 9}}},
        {"side by side touching merge", {{0, 0, 5, 5}, {5, 0, 9, 5}}, {{0, 0, 9, 5}}},
        {"overlap merges", {{0, 0, 6, 6}, {2, 2, 8, 8}}, {{0, 0, 6, 2}, {0, 2, 8, 6}, {2, 6, 8, 8}}},
        {"gap between bands kept", {{0, 0, 4, 2}, {0, 3, 4, 5}}, {{0, 0, 4, 2}, {0, 3, 4, 5}}},
        {"two spans in a band", {{0, 0, 2, 4}, {3, 0, 5, 4}}, {{0, 0, 2, 4}, {3, 0, 5, 4}}},
        {"L shape", {{0, 0, 2, 6}, {0, 4, 6, 6}}, {{0, 0, 2, 4}, {0, 4, 6, 6}}},
        {"ring",
         {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}},
         {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}},
        {"input order irrelevant",
         {{6, 3, 9, 6}, {0, 6, 9, 9}, {0, 0, 9, 3}, {0, 3, 3, 6}},
         {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Region r = Region::FromRects(c.input);
        EXPECT_EQ(Describe(r.Rects()), Describe(c.expected));
    }
}

// ---------------------------------------------------------------------------
// Polygons and ellipses
// ---------------------------------------------------------------------------

// Pixel-centre oracle: counts the edges that cross the centre's row at or
// left of the centre, in exact integer arithmetic (doubled coordinates).
bool CentreInside(const std::vector<std::vector<POINT>>& polys, int mode, int x, int y)
{
    // Doubling makes a centre odd and each vertex even, so a centre's row never passes through a
    // vertex and no tie rule is needed for corners.
    const int64_t cx2 = 2 * int64_t(x) + 1, cy2 = 2 * int64_t(y) + 1;
    int wind = 0, crossings = 0;
    for (const auto& poly : polys) {
        for (size_t i = 0; i < poly.size(); ++i) {
            // The modulo joins the last point back to the first, so polygons are given open.
            POINT p = poly[i], q = poly[(i + 1) % poly.size()];
            int64_t y0 = 2 * int64_t(p.y), y1 = 2 * int64_t(q.y);
            // Skips edges that do not cross the row; a horizontal edge has y0 equal to y1 and
            // always drops out here, so dy below is never zero.
            if (!((y0 < cy2 && cy2 < y1) || (y1 < cy2 && cy2 < y0)))
                continue;
            // 2 * xCross = 2 p.x + (cy2 - y0) (q.x - p.x) / (q.y - p.y) <= cx2
            int64_t dy = q.y - p.y;
            int64_t lhs = 2 * int64_t(p.x) * dy + (cy2 - y0) * (int64_t(q.x) - p.x);
            // Multiplying by a negative dy turns the comparison round. For the triangle (0,0)
            // (4,0) (0,4) and pixel (3,0), cx2 is 7 and cy2 is 1; the sloping edge has dy 4 and
            // lhs 32 - 4 = 28, equal to 7 * 4, so it counts. With the left edge that makes two
            // crossings, and the pixel is out.
            bool left = dy > 0 ? lhs <= cx2 * dy : lhs >= cx2 * dy;
            if (left) {
                ++crossings;
                // Downward edges add one and upward edges take one away, so opposite turns cancel.
                wind += dy > 0 ? 1 : -1;
            }
        }
    }
    // WINDING asks whether the turns fail to cancel, the other mode whether the number of
    // crossings is odd.
    return mode == WINDING ? wind != 0 : (crossings & 1) != 0;
}

// Flattens the polygons into the form FromPolygon takes: all points in one array and the number of
// points of each polygon in another.
Region PolyRegion(const std::vector<std::vector<POINT>>& polys, int mode)
{
    std::vector<POINT> pts;
    std::vector<int> counts;
    for (const auto& p : polys) {
        pts.insert(pts.end(), p.begin(), p.end());
        counts.push_back(int(p.size()));
    }
    return Region::FromPolygon(pts.data(), counts.data(), int(counts.size()), mode);
}

Grid PolyOracle(const std::vector<std::vector<POINT>>& polys, int mode)
{
    Grid g;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            g[y * kGrid + x] = CentreInside(polys, mode, x, y);
    return g;
}

// A five-pointed star drawn in one stroke. Its edges cross each other, so the centre is enclosed
// twice, and it fits in the 64 by 64 window.
const std::vector<POINT> kStar = {{32, 2}, {50, 58}, {3, 23}, {61, 23}, {14, 58}};

TEST(RegionPolygon, FixedShapesAgainstTheCentreOracle)
{
    struct Case {
        const char* id;
        std::vector<std::vector<POINT>> polys;
    };
    // The two fill modes part ways on several of these. Nested squares of the same turn have
    // winding number 2 inside, so the hole is filled in WINDING only; with opposite turns it is 0
    // and stays open in both. The square traced twice has an even number of crossings everywhere,
    // so ALTERNATE leaves nothing of it.
    const Case cases[] = {
        {"star", {kStar}},
        {"triangle", {{{0, 0}, {40, 0}, {0, 40}}}},
        {"thin sliver", {{{1, 1}, {60, 3}, {2, 5}}}},
        {"nested squares same turn",
         {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}}},
        {"nested squares opposite turn",
         {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{10, 10}, {10, 30}, {30, 30}, {30, 10}}}},
        {"bow tie", {{{0, 0}, {40, 40}, {40, 0}, {0, 40}}}},
        {"self overlapping twice",
         {{{5, 5}, {50, 5}, {50, 50}, {5, 50}, {5, 5}, {50, 5}, {50, 50}, {5, 50}}}},
    };
    for (const Case& c : cases) {
        for (int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE(std::string(c.id) + (mode == WINDING ? " winding" : " alternate"));
            Region r = PolyRegion(c.polys, mode);
            EXPECT_CANONICAL(r);
            EXPECT_EQ(ToGrid(r), PolyOracle(c.polys, mode));
        }
    }
}

TEST(RegionPolygon, RandomPolygonsAgainstTheCentreOracle)
{
    // The range reaches 3 beyond the window on both sides, so edges also enter and leave it. Only
    // the part inside the window is compared.
    std::uniform_int_distribution<int> coord(-3, kGrid + 3);
    for (int seed = 1; seed <= 150; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::vector<POINT>> polys(1 + seed % 3);
        for (auto& p : polys) {
            // Three to nine corners, which may repeat or lie on a line; the polygons may cross
            // themselves and each other.
            int n = 3 + int(rng() % 7);
            for (int i = 0; i < n; ++i)
                p.push_back(POINT{coord(rng), coord(rng)});
        }
        for (int mode : {ALTERNATE, WINDING}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (mode == WINDING ? " winding" : " alternate"));
            Region r = PolyRegion(polys, mode);
            EXPECT_CANONICAL(r);
            EXPECT_EQ(ToGrid(r), PolyOracle(polys, mode));
        }
    }
}

TEST(RegionPolygon, AlternateAndWindingDifferWhereTheWindingNumberIsTwo)
{
    Region alt = PolyRegion({kStar}, ALTERNATE);
    Region wind = PolyRegion({kStar}, WINDING);
    // The star's centre pentagon is wound twice: a hole only in ALTERNATE.
    EXPECT_FALSE(alt.Contains(32, 32));
    EXPECT_TRUE(wind.Contains(32, 32));
    // The points are wound once: inside in both.
    EXPECT_TRUE(alt.Contains(32, 8));
    EXPECT_TRUE(wind.Contains(32, 8));
    // An odd number of crossings cannot cancel to a winding number of zero, so whatever ALTERNATE
    // fills, WINDING fills too.
    EXPECT_TRUE(alt.Subtract(wind).IsEmpty());

    const std::vector<POINT> outer = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const std::vector<POINT> innerSame = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    // The same corners as innerSame in reverse order; only the turn differs.
    const std::vector<POINT> innerOpposite = {{5, 5}, {5, 15}, {15, 15}, {15, 5}};
    Region full = Region::FromRect(0, 0, 20, 20);
    Region ring = full.Subtract(Region::FromRect(5, 5, 15, 15));
    struct Case {
        const char* id;
        std::vector<std::vector<POINT>> polys;
        int mode;
        Region expected;
    };
    // Winding numbers inside the inner square are 2 for the same turn and 0 for the opposite one.
    // So only the same turn under WINDING gives the full square, and the other three rows give the
    // ring.
    const Case cases[] = {
        {"same turn alternate", {outer, innerSame}, ALTERNATE, ring},
        {"same turn winding", {outer, innerSame}, WINDING, full},
        {"opposite turn alternate", {outer, innerOpposite}, ALTERNATE, ring},
        {"opposite turn winding", {outer, innerOpposite}, WINDING, ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Describe(PolyRegion(c.polys, c.mode).Rects()), Describe(c.expected.Rects()));
    }
}

TEST(RegionPolygon, RectangleCornersGiveTheRectangleRegion)
{
    // A single pixel, negative coordinates and a strip far outside the window are included, which
    // is why lists are compared here and not grids.
    const RECT rects[] = {{0, 0, 10, 10}, {3, 7, 4, 8}, {-20, -5, 17, 2}, {100, 200, 1000, 201}};
    for (const RECT& rc : rects) {
        const std::vector<POINT> cw = {{rc.left, rc.top},
                                       {rc.right, rc.top},
                                       {rc.right, rc.bottom},
                                       {rc.left, rc.bottom}};
        const std::vector<POINT> ccw = {{rc.left, rc.top},
                                        {rc.left, rc.bottom},
                                        {rc.right, rc.bottom},
                                        {rc.right, rc.top}};
        for (const auto* pts : {&cw, &ccw}) {
            for (int mode : {ALTERNATE, WINDING}) {
                SCOPED_TRACE(Describe({rc}) + (pts == &cw ? " cw" : " ccw")
                             + (mode == WINDING ? " winding" : ""));
                Rgn poly(CreatePolygonRgn(pts->data(), 4, mode));
                Rgn rect(CreateRectRgnIndirect(&rc));
                EXPECT_TRUE(EqualRgn(poly.get(), rect.get()));
                // Pins the result to the input itself; equality with another region alone would
                // not notice an error common to both.
                EXPECT_EQ(Describe(HandleRects(poly.get())), Describe({rc}));
            }
        }
    }
}

TEST(RegionPolygon, TriangleExcludesCentresOnItsRightEdge)
{
    // Row 0's centre (3.5, 0.5) lies on the hypotenuse: a right edge, so out.
    const POINT tri[] = {{0, 0}, {4, 0}, {0, 4}};
    Rgn h(CreatePolygonRgn(tri, 3, ALTERNATE));
    // The hypotenuse crosses the rows' centre lines at x = 3.5, 2.5, 1.5 and 0.5. Centres strictly
    // left of it number 3, 2, 1 and 0, so there are three one-row bands and nothing in row 3.
    EXPECT_EQ(Describe(HandleRects(h.get())), Describe({{0, 0, 3, 1}, {0, 1, 2, 2}, {0, 2, 1, 3}}));
}

TEST(RegionPolygon, DegenerateInputs)
{
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const POINT line[] = {{0, 0}, {5, 5}, {10, 10}};
    // Separates two outcomes: a call that fails and returns null, and one that succeeds with an
    // empty region. The type is looked at only when a handle came back.
    struct Case {
        const char* id;
        const POINT* pts;
        std::vector<int> counts;
        int mode;
        bool fails;
        int type;
    };
    // Polygons of fewer than three points, negative counts included, enclose nothing and give an
    // empty region. Null points or an unknown fill mode make the call fail.
    const Case cases[] = {
        {"zero count", pts, {0}, ALTERNATE, false, NULLREGION},
        {"negative count", pts, {-4}, ALTERNATE, false, NULLREGION},
        {"one point", pts, {1}, ALTERNATE, false, NULLREGION},
        {"two points", pts, {2}, WINDING, false, NULLREGION},
        {"collinear", line, {3}, ALTERNATE, false, NULLREGION},
        {"negative among polygons", pts, {2, -1}, ALTERNATE, false, NULLREGION},
        {"null points", nullptr, {4}, ALTERNATE, true, 0},
        {"bad fill mode", pts, {4}, 7, true, 0},
        {"square", pts, {4}, WINDING, false, SIMPLEREGION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Rgn h(CreatePolyPolygonRgn(c.pts, c.counts.data(), int(c.counts.size()), c.mode));
        EXPECT_EQ(h.get() == nullptr, c.fails);
        if (h.get()) {
            RECT box;
            EXPECT_EQ(GetRgnBox(h.get(), &box), c.type);
        }
    }
    // No polygons at all is valid even with a null counts array, and gives an empty region.
    Rgn none(CreatePolyPolygonRgn(pts, nullptr, 0, ALTERNATE));
    RECT box;
    EXPECT_EQ(GetRgnBox(none.get(), &box), NULLREGION);
}

TEST(RegionPolygon, HugeCoordinatesStayBounded)
{
    // A tall polygon with vertical sides is one band, not a row per pixel.
    const POINT tall[] = {{0, INT_MIN}, {10, INT_MIN}, {10, INT_MAX}, {0, INT_MAX}};
    Rgn h(CreatePolygonRgn(tall, 4, ALTERNATE));
    RECT box;
    EXPECT_EQ(GetRgnBox(h.get(), &box), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(h.get(), 5, 1000000));
    // x = 10 is the right edge and therefore outside, at this height as at others.
    EXPECT_FALSE(PtInRegion(h.get(), 10, 0));
}

// The ellipse oracle: pixel by pixel, in exact integers.
bool InEllipse(const RECT& rc, int x, int y)
{
    // A and B are the full width and height, X and Y twice the distance of the pixel centre from
    // the ellipse's centre. The test is (X/A)² + (Y/B)² <= 1 multiplied by A²B², which avoids
    // division. A centre on the curve is inside: a 1 by 1 rectangle has X = Y = 0 and keeps its
    // pixel.
    int64_t A = rc.right - rc.left, B = rc.bottom - rc.top;
    int64_t X = 2 * int64_t(x) + 1 - (rc.left + rc.right);
    int64_t Y = 2 * int64_t(y) + 1 - (rc.top + rc.bottom);
    return X * X * B * B + Y * Y * A * A <= A * A * B * B;
}

TEST(RegionEllipse, CentresInsideTheEllipse)
{
    // One-pixel widths, odd and even sizes, and an ellipse that starts at negative coordinates, of
    // which the grid sees only a part; the bounds check below covers its outer edges.
    const RECT cases[] = {{0, 0, 10, 10}, {0, 0, 1, 1},      {3, 5, 4, 30},    {0, 0, 63, 20},
                          {7, 2, 40, 41}, {-10, -3, 30, 25}, {20, 20, 21, 60}, {1, 1, 64, 64}};
    for (const RECT& rc : cases) {
        SCOPED_TRACE(Describe({rc}));
        Rgn h(CreateEllipticRgn(rc.left, rc.top, rc.right, rc.bottom));
        const Region* r = platform::gdi::RegionFromHandle(h.get());
        // Fatal, because the region is dereferenced right below.
        ASSERT_NE(r, nullptr);
        EXPECT_CANONICAL(*r);
        Grid expected;
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                expected[y * kGrid + x] = InEllipse(rc, x, y);
        EXPECT_EQ(ToGrid(*r), expected);
        // The widest row and column reach the rectangle's edges.
        RECT box = r->Bounds();
        EXPECT_EQ(Describe({box}), Describe({rc}));
    }
    // A rectangle without height gives an empty region and not a failed call; swapped corners are
    // put in order.
    Rgn flat(CreateEllipticRgn(0, 5, 10, 5));
    RECT box;
    EXPECT_EQ(GetRgnBox(flat.get(), &box), NULLREGION);
    Rgn swapped(CreateEllipticRgn(10, 10, 0, 0));
    Rgn normal(CreateEllipticRgn(0, 0, 10, 10));
    EXPECT_TRUE(EqualRgn(swapped.get(), normal.get()));
}

// ---------------------------------------------------------------------------
// The handle functions
// ---------------------------------------------------------------------------

TEST(RegionApi, CombineRgnReturnsTheResultType)
{
    Rgn a(CreateRectRgn(0, 0, 10, 10));
    Rgn touching(CreateRectRgn(10, 0, 20, 10));
    Rgn apart(CreateRectRgn(30, 30, 40, 40));
    Rgn inner(CreateRectRgn(2, 2, 8, 8));
    Rgn dest(CreateRectRgn(0, 0, 0, 0));
    // The address of a local variable is non-null but was never handed out as a region, so the
    // functions must recognise it as no handle of theirs.
    int fake = 0;
    HRGN bogus = reinterpret_cast<HRGN>(&fake);
    struct Case {
        const char* id;
        HRGN d, s1, s2;
        int mode;
        int expected;
        RECT box;
    };
    // The order of the rows matters. The failing rows at the end expect the box (2,2,8,8) that the
    // copy row put into dest, so a row added between them must leave the same box. Touching
    // rectangles join into one and give SIMPLEREGION; those apart give COMPLEXREGION with a box
    // spanning both.
    const Case cases[] = {
        {"and disjoint", dest.get(), a.get(), apart.get(), RGN_AND, NULLREGION, {}},
        {"and nested", dest.get(), a.get(), inner.get(), RGN_AND, SIMPLEREGION, {2, 2, 8, 8}},
        {"or touching", dest.get(), a.get(), touching.get(), RGN_OR, SIMPLEREGION, {0, 0, 20, 10}},
        {"or apart", dest.get(), a.get(), apart.get(), RGN_OR, COMPLEXREGION, {0, 0, 40, 40}},
        {"diff hole", dest.get(), a.get(), inner.get(), RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {"diff all", dest.get(), inner.get(), a.get(), RGN_DIFF, NULLREGION, {}},
        {"xor self", dest.get(), a.get(), a.get(), RGN_XOR, NULLREGION, {}},
        {"xor touching", dest.get(), a.get(), touching.get(), RGN_XOR, SIMPLEREGION, {0, 0, 20, 10}},
        {"copy ignores src2", dest.get(), inner.get(), nullptr, RGN_COPY, SIMPLEREGION, {2, 2, 8, 8}},
        {"bad mode", dest.get(), a.get(), inner.get(), 0, ERROR, {2, 2, 8, 8}},
        {"mode past copy", dest.get(), a.get(), inner.get(), 6, ERROR, {2, 2, 8, 8}},
        {"null src2", dest.get(), a.get(), nullptr, RGN_OR, ERROR, {2, 2, 8, 8}},
        {"bogus src1", dest.get(), bogus, inner.get(), RGN_OR, ERROR, {2, 2, 8, 8}},
        {"bogus dest", bogus, a.get(), inner.get(), RGN_OR, ERROR, {2, 2, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CombineRgn(c.d, c.s1, c.s2, c.mode), c.expected);
        // A failed call leaves dest as the previous row left it.
        RECT box;
        // The box is read from dest even in the row that passes a bogus destination, to show that
        // nothing else was written.
        GetRgnBox(dest.get(), &box);
        EXPECT_EQ(Describe({box}), Describe({c.box}));
    }
}

// The result must be worked out before the destination is overwritten, as the destination is also
// an operand.
TEST(RegionApi, CombineRgnIntoOneOfItsSources)
{
    Rgn a(CreateRectRgn(0, 0, 10, 10));
    Rgn b(CreateRectRgn(5, 0, 15, 10));
    EXPECT_EQ(CombineRgn(a.get(), a.get(), b.get(), RGN_OR), SIMPLEREGION);
    EXPECT_EQ(Describe(HandleRects(a.get())), Describe({{0, 0, 15, 10}}));
    // The first call made a (0,0,15,10). Taking b's (5,0,15,10) from it leaves (0,0,5,10), stored
    // in b, the operand being subtracted.
    EXPECT_EQ(CombineRgn(b.get(), a.get(), b.get(), RGN_DIFF), SIMPLEREGION);
    EXPECT_EQ(Describe(HandleRects(b.get())), Describe({{0, 0, 5, 10}}));
    // All three arguments are the same handle here.
    EXPECT_EQ(CombineRgn(a.get(), a.get(), a.get(), RGN_DIFF), NULLREGION);
}

TEST(RegionApi, PtInRegionExcludesRightAndBottomEdges)
{
    // A ring: pixels 0..8 square, with a hole of pixels 3..5.
    Rgn ring(CreateRectRgn(0, 0, 9, 9));
    Rgn hole(CreateRectRgn(3, 3, 6, 6));
    CombineRgn(ring.get(), ring.get(), hole.get(), RGN_DIFF);
    struct Case {
        const char* id;
        int x, y;
        BOOL in;
    };
    // The edges of the hole follow the same rule as the outer ones: its left column 3 belongs to
    // the hole, while column 6 and row 6, its right and bottom edges, are back in the ring.
    const Case cases[] = {
        {"top-left corner", 0, 0, TRUE},    {"last pixel", 8, 8, TRUE},
        {"right edge", 9, 4, FALSE},        {"bottom edge", 4, 9, FALSE},
        {"left of", -1, 4, FALSE},          {"above", 4, -1, FALSE},
        {"hole's left edge", 3, 4, FALSE},  {"left of hole", 2, 4, TRUE},
        {"hole's right edge", 6, 4, TRUE},  {"hole's bottom edge", 4, 6, TRUE},
        {"hole's last pixel", 5, 5, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Compared with TRUE and FALSE exactly, so another non-zero result would not pass.
        EXPECT_EQ(PtInRegion(ring.get(), c.x, c.y), c.in);
    }
}

TEST(RegionApi, RectInRegion)
{
    Rgn ring(CreateRectRgn(0, 0, 9, 9));
    Rgn hole(CreateRectRgn(3, 3, 6, 6));
    CombineRgn(ring.get(), ring.get(), hole.get(), RGN_DIFF);
    struct Case {
        const char* id;
        RECT rc;
        BOOL in;
    };
    // One shared pixel is enough for TRUE. (3,3,6,6) lies wholly in the hole, while (3,3,7,6) adds
    // column 6 and meets the ring. Edges that only touch share no pixel. Swapped corners are put
    // in order, so (2,2,1,1) means the pixel (1,1).
    const Case cases[] = {
        {"inside", {1, 1, 2, 2}, TRUE},
        {"touches right edge from outside", {9, 0, 12, 9}, FALSE},
        {"touches bottom edge from outside", {0, 9, 9, 12}, FALSE},
        {"overlaps one column", {8, 0, 12, 1}, TRUE},
        {"within the hole", {3, 3, 6, 6}, FALSE},
        {"hole plus one", {3, 3, 7, 6}, TRUE},
        {"empty", {1, 1, 1, 5}, FALSE},
        {"corners swapped", {2, 2, 1, 1}, TRUE},
        {"covers all", {-100, -100, 100, 100}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RectInRegion(ring.get(), &c.rc), c.in);
    }
    EXPECT_FALSE(RectInRegion(ring.get(), nullptr));
}

TEST(RegionApi, GetRegionDataLayout)
{
    struct Case {
        const char* id;
        std::vector<RECT> rects;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one", {{1, 2, 3, 4}}},
        {"ring", {{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}},
        {"negative", {{-50, -40, -10, -30}, {-5, -40, 7, -30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Region expected = Region::FromRects(c.rects);
        Rgn h(platform::gdi::NewRegionHandle(expected));
        // A header of 32 bytes and 16 for each rectangle: 32 for the empty region, 96 for the ring
        // with its four. A null buffer only asks for this size.
        const DWORD needed = DWORD(32 + 16 * expected.Rects().size());
        EXPECT_EQ(GetRegionData(h.get(), 0, nullptr), needed);

        // Too small: nothing written, the size needed returned.
        std::vector<unsigned char> buf(needed + 8, 0xAB);
        RGNDATA* data = reinterpret_cast<RGNDATA*>(buf.data());
        EXPECT_EQ(GetRegionData(h.get(), needed - 1, data), needed);
        EXPECT_EQ(buf[0], 0xAB);

        // The buffer is larger than needed, yet the result is the number of bytes used and not the
        // buffer's size.
        EXPECT_EQ(GetRegionData(h.get(), DWORD(buf.size()), data), needed);
        RGNDATAHEADER hdr;
        std::memcpy(&hdr, buf.data(), sizeof hdr);
        EXPECT_EQ(hdr.dwSize, 32u);
        EXPECT_EQ(hdr.iType, DWORD(RDH_RECTANGLES));
        EXPECT_EQ(hdr.nCount, expected.Rects().size());
        EXPECT_EQ(hdr.nRgnSize, 16 * expected.Rects().size());
        EXPECT_EQ(Describe({hdr.rcBound}), Describe({expected.Bounds()}));
        // Sized by the count in the header just checked, so the rectangles read back are those the
        // data announces.
        std::vector<RECT> got(hdr.nCount);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!got.empty())
            std::memcpy(got.data(), buf.data() + 32, 16 * got.size());
        EXPECT_EQ(Describe(got), Describe(expected.Rects()));
        EXPECT_EQ(buf[needed], 0xAB);  // nothing past the data
    }
    int fake = 0;
    EXPECT_EQ(GetRegionData(reinterpret_cast<HRGN>(&fake), 0, nullptr), 0u);
}

TEST(RegionApi, OffsetRgn)
{
    // The sloping side gives many bands of different widths, so the comparison shows that each
    // rectangle has moved, not just the bounding box.
    const POINT tri[] = {{0, 0}, {12, 0}, {0, 12}};
    struct Case {
        const char* id;
        int dx, dy;
    };
    const Case cases[] = {{"none", 0, 0}, {"right down", 7, 9}, {"left up", -30, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Rgn h(CreatePolygonRgn(tri, 3, ALTERNATE));
        EXPECT_EQ(OffsetRgn(h.get(), c.dx, c.dy), COMPLEXREGION);
        // Moving by whole pixels keeps each centre in the same place relative to the edges, so
        // converting the moved triangle must give the same region as moving the converted one.
        const POINT moved[] = {{c.dx, c.dy}, {12 + c.dx, c.dy}, {c.dx, 12 + c.dy}};
        Rgn expected(CreatePolygonRgn(moved, 3, ALTERNATE));
        EXPECT_TRUE(EqualRgn(h.get(), expected.get()));
    }
    // Pushed past the coordinate range, the region is clamped, never wraps.
    Rgn far(CreateRectRgn(0, 0, 10, 10));
    // Left becomes INT_MAX and right would be INT_MAX + 10 but is held at INT_MAX. No width is
    // left, so the region is empty.
    EXPECT_EQ(OffsetRgn(far.get(), INT_MAX, 0), NULLREGION);
    Rgn wide(CreateRectRgn(-10, 0, 10, 10));
    // Here left is -10 + INT_MAX - 5 = INT_MAX - 15 and right is held at INT_MAX, so 15 of the 20
    // columns remain.
    EXPECT_EQ(OffsetRgn(wide.get(), INT_MAX - 5, 0), SIMPLEREGION);
    EXPECT_EQ(Describe(HandleRects(wide.get())), Describe({{INT_MAX - 15, 0, INT_MAX, 10}}));
}

TEST(RegionApi, RectangleCreationAndBox)
{
    Rgn h(CreateRectRgn(20, 30, 10, 5));  // corners swapped
    RECT box;
    EXPECT_EQ(GetRgnBox(h.get(), &box), SIMPLEREGION);
    EXPECT_EQ(Describe({box}), Describe({{10, 5, 20, 30}}));
    // Equal left and right edges make the region empty, yet the call succeeds and the handle stays
    // usable, as the next SetRectRgn shows.
    EXPECT_TRUE(SetRectRgn(h.get(), 1, 1, 1, 9));
    EXPECT_EQ(GetRgnBox(h.get(), &box), NULLREGION);
    // An empty region has an all-zero box, not the (1,1,1,9) it was set from.
    EXPECT_EQ(Describe({box}), Describe({{0, 0, 0, 0}}));
    EXPECT_TRUE(SetRectRgn(h.get(), 4, 4, 8, 8));
    EXPECT_TRUE(PtInRegion(h.get(), 4, 4));
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    EXPECT_EQ(GetRgnBox(h.get(), nullptr), ERROR);
}

TEST(RegionApi, InvalidHandlesFail)
{
    int fake = 0;
    HRGN handles[] = {nullptr, reinterpret_cast<HRGN>(&fake)};
    Rgn good(CreateRectRgn(0, 0, 5, 5));
    // Deleted before the loop and used for its value alone. Creating another object between here
    // and the loop could bring the same value back into use and make it valid again.
    HRGN deleted = CreateRectRgn(0, 0, 5, 5);
    ASSERT_TRUE(DeleteObject(deleted));
    RECT rc{0, 0, 1, 1};
    // Three kinds of bad handle go through the same calls: null, an address never handed out, and
    // one that was valid once.
    for (HRGN bad : {handles[0], handles[1], deleted}) {
        SCOPED_TRACE(bad == nullptr ? "null" : bad == deleted ? "deleted" : "made up");
        EXPECT_FALSE(SetRectRgn(bad, 0, 0, 1, 1));
        EXPECT_EQ(CombineRgn(bad, good.get(), good.get(), RGN_OR), ERROR);
        // RGN_COPY needs only the first source, so a bad handle there must fail although the
        // second is good.
        EXPECT_EQ(CombineRgn(good.get(), bad, good.get(), RGN_COPY), ERROR);
        // ERROR is 0 here, so a caller that treats the result as a truth value sees the regions as
        // unequal.
        EXPECT_EQ(EqualRgn(bad, good.get()), ERROR);
        EXPECT_EQ(OffsetRgn(bad, 1, 1), ERROR);
        EXPECT_EQ(GetRgnBox(bad, &rc), ERROR);
        EXPECT_FALSE(PtInRegion(bad, 0, 0));
        EXPECT_FALSE(RectInRegion(bad, &rc));
        EXPECT_EQ(GetRegionData(bad, 0, nullptr), 0u);
    }
    // The good handle was the destination and a source in failing calls and must come out of them
    // still a region.
    EXPECT_EQ(GetObjectType(good.get()), OBJ_REGION);
}

}  // namespace
