// CPoint, CSize and CRect: the rectangle members as a table, and the
// arithmetic operators.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mfc/Geometry.h"

namespace {

// Joins the four edges in the order left, top, right, bottom, so a failed comparison prints
// something like "3,2,5,5" that can be read against the table. It takes a RECT, and a CRect is
// passed where one is expected.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

TEST(Geometry, RectMembers)
{
    // A row gives a starting rectangle, an operation on it and what must come out. The operation's
    // own answer is checked too; where the member has no result worth testing, the lambda answers
    // TRUE to match wantResult.
    struct Row {
        const char* id;
        CRect start;
        std::function<BOOL(CRect&)> op;
        CRect want;
        BOOL wantResult;
    } rows[] = {
        {"normalize", CRect(10, 20, 1, 2),
         [](CRect& r) {
             // Swaps the edges that are the wrong way round: left 10 with right 1, and top 20 with
             // bottom 2.
             r.NormalizeRect();
             return TRUE;
         },
         CRect(1, 2, 10, 20), TRUE},
        {"inflate xy", CRect(5, 5, 10, 10),
         [](CRect& r) {
             // Left and top move out by subtraction, right and bottom by addition: 5-2, 5-3, 10+2,
             // 10+3.
             r.InflateRect(2, 3);
             return TRUE;
         },
         CRect(3, 2, 12, 13), TRUE},
        {"inflate ltrb", CRect(5, 5, 10, 10),
         [](CRect& r) {
             // Here the four sides have their own amounts: 5-1, 5-2, 10+3, 10+4.
             r.InflateRect(1, 2, 3, 4);
             return TRUE;
         },
         CRect(4, 3, 13, 14), TRUE},
        {"deflate", CRect(5, 5, 10, 10),
         [](CRect& r) {
             r.DeflateRect(1, 2);
             return TRUE;
         },
         CRect(6, 7, 9, 8), TRUE},
        {"deflate rect", CRect(5, 5, 10, 10),
         [](CRect& r) {
             CRect d(1, 1, 2, 2);
             // The rectangle passed in is read as four amounts, not as a place: 5+1, 5+1, 10-2,
             // 10-2.
             r.DeflateRect(&d);
             return TRUE;
         },
         CRect(6, 6, 8, 8), TRUE},
        {"offset", CRect(0, 0, 2, 2),
         [](CRect& r) {
             r.OffsetRect(3, -1);
             return TRUE;
         },
         CRect(3, -1, 5, 1), TRUE},
        {"intersect", CRect(),
         [](CRect& r) {
             // The result takes the larger left and top and the smaller right and bottom:
             // max(0,3), max(0,2), min(5,9), min(5,9).
             CRect a(0, 0, 5, 5), b(3, 2, 9, 9);
             return r.IntersectRect(&a, &b);
         },
         CRect(3, 2, 5, 5), TRUE},
        {"intersect touching", CRect(1, 1, 2, 2),
         [](CRect& r) {
             // The right edge lies outside a rectangle, so one ending at 5 and one starting at 5
             // share nothing. The row starts from a non-zero rectangle to show that a failed
             // intersection clears it.
             CRect a(0, 0, 5, 5), b(5, 0, 9, 9);
             return r.IntersectRect(&a, &b);
         },
         CRect(0, 0, 0, 0), FALSE},
        {"intersect empty", CRect(1, 1, 2, 2),
         [](CRect& r) {
             // The second rectangle lies within the first but has no width (2 to 2), which is
             // enough for an empty result.
             CRect a(0, 0, 5, 5), b(2, 2, 2, 4);
             return r.IntersectRect(&a, &b);
         },
         CRect(0, 0, 0, 0), FALSE},
        {"union", CRect(),
         [](CRect& r) {
             // The union is the box around both, including the gap between them that neither
             // covers.
             CRect a(0, 0, 2, 2), b(5, 6, 7, 8);
             return r.UnionRect(&a, &b);
         },
         CRect(0, 0, 7, 8), TRUE},
        {"union ignores empty", CRect(),
         [](CRect& r) {
             // The first rectangle has no width, so its -9 edges must not stretch the result; the
             // second comes back unchanged.
             CRect a(-9, -9, -9, 0), b(5, 6, 7, 8);
             return r.UnionRect(&a, &b);
         },
         CRect(5, 6, 7, 8), TRUE},
        {"union both empty", CRect(1, 1, 3, 3),
         [](CRect& r) {
             CRect a, b(4, 4, 4, 9);
             return r.UnionRect(&a, &b);
         },
         CRect(0, 0, 0, 0), FALSE},
        {"subtract side", CRect(),
         [](CRect& r) {
             // The second rectangle spans the full height of the first (-1 to 11) and covers it
             // from x=5 on, so what is left is still a rectangle.
             CRect a(0, 0, 10, 10), b(5, -1, 12, 11);
             return r.SubtractRect(&a, &b);
         },
         CRect(0, 0, 5, 10), TRUE},
        {"subtract middle", CRect(),
         [](CRect& r) {
             // Cutting a hole would leave a shape that is no rectangle, so the first one comes
             // back whole.
             CRect a(0, 0, 10, 10), b(2, 2, 4, 4);
             return r.SubtractRect(&a, &b);
         },
         CRect(0, 0, 10, 10), TRUE},
        {"subtract all", CRect(),
         [](CRect& r) {
             CRect a(0, 0, 10, 10), b(-1, -1, 11, 11);
             return r.SubtractRect(&a, &b);
         },
         CRect(0, 0, 0, 0), FALSE},
        {"and op", CRect(0, 0, 4, 4),
         [](CRect& r) {
             r &= CRect(2, 2, 8, 8);
             return TRUE;
         },
         CRect(2, 2, 4, 4), TRUE},
        {"or op", CRect(0, 0, 4, 4),
         [](CRect& r) {
             r |= CRect(2, 2, 8, 8);
             return TRUE;
         },
         CRect(0, 0, 8, 8), TRUE},
        {"plus point", CRect(0, 0, 4, 4),
         [](CRect& r) {
             r = r + CPoint(1, 2);
             return TRUE;
         },
         CRect(1, 2, 5, 6), TRUE},
        {"minus size", CRect(0, 0, 4, 4),
         [](CRect& r) {
             // Subtracting a size moves the rectangle and does not shrink it: width and height
             // stay 4.
             r -= CSize(1, 2);
             return TRUE;
         },
         CRect(-1, -2, 3, 2), TRUE},
        {"topleft ref", CRect(0, 0, 4, 4),
         [](CRect& r) {
             // Both members return references into the rectangle itself, so writing through them
             // changes its edges. The bottom is not written and stays 4.
             r.TopLeft() = CPoint(1, 1);
             r.BottomRight().x = 9;
             return TRUE;
         },
         CRect(1, 1, 9, 4), TRUE},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.id);
        CRect rc = r.start;
        EXPECT_EQ(r.op(rc), r.wantResult);
        EXPECT_EQ(Str(rc), Str(r.want));
    }
}

TEST(Geometry, RectQueries)
{
    // Empty and null differ: a rectangle is empty when its width or height is zero or less, and
    // null when its four edges are zero. The "flat" row is empty without being null.
    struct Row {
        const char* id;
        CRect rc;
        int width, height;
        BOOL empty, null;
        CPoint centre;
    } rows[] = {
        {"plain", CRect(1, 2, 5, 8), 4, 6, FALSE, FALSE, CPoint(3, 5)},
        {"null", CRect(0, 0, 0, 0), 0, 0, TRUE, TRUE, CPoint(0, 0)},
        {"flat", CRect(3, 3, 9, 3), 6, 0, TRUE, FALSE, CPoint(6, 3)},
        {"inverted", CRect(5, 5, 1, 9), -4, 4, TRUE, FALSE, CPoint(3, 7)},
        {"negative centre", CRect(-5, -5, 0, 0), 5, 5, FALSE, FALSE, CPoint(-2, -2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.rc.Width(), r.width);
        EXPECT_EQ(r.rc.Height(), r.height);
        EXPECT_EQ(r.rc.IsRectEmpty(), r.empty);
        EXPECT_EQ(r.rc.IsRectNull(), r.null);
        // The halving rounds toward zero: (-5+0)/2 gives -2, not -3. An inverted rectangle still
        // has a centre, (5+1)/2 = 3 across.
        EXPECT_TRUE(r.rc.CenterPoint() == r.centre);
        EXPECT_TRUE(r.rc.Size() == CSize(r.width, r.height));
    }
    // Left and top inside, right and bottom outside.
    CRect rc(1, 1, 3, 3);
    EXPECT_TRUE(rc.PtInRect(CPoint(1, 1)));
    EXPECT_TRUE(rc.PtInRect(CPoint(2, 2)));
    EXPECT_FALSE(rc.PtInRect(CPoint(3, 2)));
    EXPECT_FALSE(rc.PtInRect(CPoint(2, 3)));
    EXPECT_FALSE(rc.PtInRect(CPoint(0, 1)));
    EXPECT_TRUE(rc == CRect(1, 1, 3, 3));
    EXPECT_TRUE(rc != CRect(1, 1, 3, 4));
}

TEST(Geometry, PointAndSizeArithmetic)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    CSize d = CPoint(10, 10) - p;
    EXPECT_TRUE(d == CSize(6, 5));
    // Negation gives a new point and leaves p at (4,5), which the Offset below relies on to reach
    // the origin.
    EXPECT_TRUE(-p == CPoint(-4, -5));
    p.Offset(-4, -5);
    EXPECT_TRUE(p == CPoint(0, 0));
    EXPECT_TRUE(CPoint(DWORD(0xFFFF0002)) == CPoint(2, -1));  // packed words, sign-extended
    EXPECT_TRUE(CSize(2, 3) + CSize(1, 1) == CSize(3, 4));
    // The right operand decides the type: a size plus a point is a point.
    EXPECT_TRUE(CSize(2, 3) + CPoint(1, 1) == CPoint(3, 4));
    // The size is added to the corner: right is 1+3 and bottom is 2+4.
    CRect r(CPoint(1, 2), CSize(3, 4));
    EXPECT_EQ(Str(r), "1,2,4,6");
}

}  // namespace
