// CPoint, CSize and CRect: arithmetic and the rectangle operations.
#include "platform/mfc/Geometry.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// CSize
// ---------------------------------------------------------------------------

CSize::CSize(int x, int y)
{
    // The arguments go straight to the base's fields, so negative extents are kept as given.
    cx = x;
    cy = y;
}
CSize::CSize(SIZE s)
    : SIZE(s)
{
}
CSize::CSize(POINT pt)
{
    cx = pt.x;
    cy = pt.y;
}
CSize::CSize(DWORD dw)
{
    // The SHORT casts restore the sign of the packed words: 0xFFFF0005 gives cx 5 and cy -1, where
    // the bare high word would read 65535.
    cx = SHORT(LOWORD(dw));
    cy = SHORT(HIWORD(dw));
}
void CSize::SetSize(int x, int y)
{
    cx = x;
    cy = y;
}
bool CSize::operator==(SIZE s) const
{
    return cx == s.cx && cy == s.cy;
}
bool CSize::operator!=(SIZE s) const
{
    return !(*this == s);
}
void CSize::operator+=(SIZE s)
{
    cx += s.cx;
    cy += s.cy;
}
void CSize::operator-=(SIZE s)
{
    cx -= s.cx;
    cy -= s.cy;
}
CSize CSize::operator+(SIZE s) const
{
    return CSize(cx + s.cx, cy + s.cy);
}
CSize CSize::operator-(SIZE s) const
{
    return CSize(cx - s.cx, cy - s.cy);
}
CSize CSize::operator-() const
{
    return CSize(-cx, -cy);
}
CPoint CSize::operator+(POINT pt) const
{
    return CPoint(pt.x + cx, pt.y + cy);
}
// The point is subtracted from the size, not the other way round: size (10, 10) minus point (3, 4)
// gives (7, 6).
CPoint CSize::operator-(POINT pt) const
{
    return CPoint(cx - pt.x, cy - pt.y);
}
CRect CSize::operator+(const RECT* rc) const
{
    return CRect(rc) + *this;
}
// Despite the operand order, the result is the rectangle moved back by this size. A CSize operand
// selects CRect's moving overload, so the rectangle keeps its width and height.
CRect CSize::operator-(const RECT* rc) const
{
    return CRect(rc) - *this;
}

// ---------------------------------------------------------------------------
// CPoint
// ---------------------------------------------------------------------------

CPoint::CPoint(int px, int py)
{
    x = px;
    y = py;
}
CPoint::CPoint(POINT pt)
    : POINT(pt)
{
}
CPoint::CPoint(SIZE s)
{
    x = s.cx;
    y = s.cy;
}
CPoint::CPoint(DWORD dw)
{
    // Packed coordinates left of or above the origin must stay negative, hence the SHORT casts:
    // 0xFFF6000A gives x 10 and y -10.
    x = SHORT(LOWORD(dw));
    y = SHORT(HIWORD(dw));
}
void CPoint::Offset(int dx, int dy)
{
    x += dx;
    y += dy;
}
void CPoint::Offset(POINT pt)
{
    Offset(pt.x, pt.y);
}
void CPoint::Offset(SIZE s)
{
    Offset(s.cx, s.cy);
}
void CPoint::SetPoint(int px, int py)
{
    x = px;
    y = py;
}
bool CPoint::operator==(POINT pt) const
{
    return x == pt.x && y == pt.y;
}
bool CPoint::operator!=(POINT pt) const
{
    return !(*this == pt);
}
void CPoint::operator+=(SIZE s)
{
    Offset(s);
}
void CPoint::operator-=(SIZE s)
{
    Offset(-s.cx, -s.cy);
}
void CPoint::operator+=(POINT pt)
{
    Offset(pt);
}
void CPoint::operator-=(POINT pt)
{
    Offset(-pt.x, -pt.y);
}
CPoint CPoint::operator+(SIZE s) const
{
    return CPoint(x + s.cx, y + s.cy);
}
CPoint CPoint::operator-(SIZE s) const
{
    return CPoint(x - s.cx, y - s.cy);
}
CPoint CPoint::operator-() const
{
    return CPoint(-x, -y);
}
CPoint CPoint::operator+(POINT pt) const
{
    return CPoint(x + pt.x, y + pt.y);
}
// The distance between two points is a size, while subtracting a size from a point gives a point.
// (10, 8) minus (4, 5) is the size (6, 3).
CSize CPoint::operator-(POINT pt) const
{
    return CSize(x - pt.x, y - pt.y);
}
CRect CPoint::operator+(const RECT* rc) const
{
    return CRect(rc) + *this;
}
// The rectangle is moved by the negated point. It is not deflated, because the right-hand operand
// is a point and not a RECT pointer.
CRect CPoint::operator-(const RECT* rc) const
{
    return CRect(rc) - *this;
}

// ---------------------------------------------------------------------------
// CRect
// ---------------------------------------------------------------------------

CRect::CRect(int l, int t, int r, int b)
{
    SetRect(l, t, r, b);
}
CRect::CRect(const RECT& rc)
    : RECT(rc)
{
}
CRect::CRect(const RECT* rc)
{
    // CopyRect reads through its argument without a test, so a null pointer has to be stopped
    // here.
    if (rc)
        CopyRect(rc);
}
CRect::CRect(POINT pt, SIZE s)
{
    // The far corner is origin plus size, which makes Width and Height return exactly s: (10, 20)
    // with size (30, 40) becomes (10, 20, 40, 60).
    SetRect(pt.x, pt.y, pt.x + s.cx, pt.y + s.cy);
}
CRect::CRect(POINT topLeft, POINT bottomRight)
{
    SetRect(topLeft, bottomRight);
}

CPoint& CRect::TopLeft()
{
    // The cast relies on left and top lying next to each other in the order of a CPoint's x and y.
    // Adding a data member or virtual to CPoint would break it. Writing through the reference
    // moves these two edges but not the opposite corner, so the size changes.
    return *reinterpret_cast<CPoint*>(&left);
}
CPoint& CRect::BottomRight()
{
    return *reinterpret_cast<CPoint*>(&right);
}
const CPoint& CRect::TopLeft() const
{
    return *reinterpret_cast<const CPoint*>(&left);
}
const CPoint& CRect::BottomRight() const
{
    return *reinterpret_cast<const CPoint*>(&right);
}
CPoint CRect::CenterPoint() const
{
    // Integer division drops the fraction: edges 0 and 3 give 1, edges -3 and 0 give -1.
    return CPoint((left + right) / 2, (top + bottom) / 2);
}

BOOL CRect::IsRectEmpty() const
{
    // Inverted edges count as empty too. (5, 5, 5, 5) is empty here but not null, as its edges are
    // not zero.
    return right <= left || bottom <= top;
}
BOOL CRect::IsRectNull() const
{
    return left == 0 && top == 0 && right == 0 && bottom == 0;
}
BOOL CRect::PtInRect(POINT pt) const
{
    // (0, 0, 10, 10) holds (9, 9) but not (10, 10). A rectangle with swapped edges holds no point,
    // so normalize it first.
    return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
}

void CRect::SetRect(int l, int t, int r, int b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}
void CRect::SetRect(POINT topLeft, POINT bottomRight)
{
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}
void CRect::SetRectEmpty()
{
    SetRect(0, 0, 0, 0);
}
void CRect::CopyRect(const RECT* rc)
{
    SetRect(rc->left, rc->top, rc->right, rc->bottom);
}
BOOL CRect::EqualRect(const RECT* rc) const
{
    // Edges are compared exactly, so two empty rectangles with different edges are unequal.
    return left == rc->left && top == rc->top && right == rc->right && bottom == rc->bottom;
}

void CRect::InflateRect(int x, int y)
{
    InflateRect(x, y, x, y);
}
void CRect::InflateRect(SIZE s)
{
    InflateRect(s.cx, s.cy);
}
void CRect::InflateRect(const RECT* rc)
{
    // The RECT carries four distances, one for each side, and not a position.
    InflateRect(rc->left, rc->top, rc->right, rc->bottom);
}
void CRect::InflateRect(int l, int t, int r, int b)
{
    // Positive amounts push the sides outward, so an amount used for both sides counts twice in
    // the width: (10, 10, 20, 20) inflated by 2 and 3 becomes (8, 7, 22, 23). Nothing stops a
    // negative amount from crossing the edges: deflating 0..10 by 6 leaves 6..4, which IsRectEmpty
    // reports as empty.
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}
void CRect::DeflateRect(int x, int y)
{
    InflateRect(-x, -y);
}
void CRect::DeflateRect(SIZE s)
{
    InflateRect(-s.cx, -s.cy);
}
void CRect::DeflateRect(const RECT* rc)
{
    InflateRect(-rc->left, -rc->top, -rc->right, -rc->bottom);
}
void CRect::DeflateRect(int l, int t, int r, int b)
{
    InflateRect(-l, -t, -r, -b);
}
void CRect::NormalizeRect()
{
    // The two axes are handled separately: (20, 5, 10, 15) becomes (10, 5, 20, 15). Run this on a
    // rectangle dragged backwards before the tests and set operations, which would take it as
    // empty.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
void CRect::OffsetRect(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}
void CRect::OffsetRect(POINT pt)
{
    OffsetRect(pt.x, pt.y);
}
void CRect::OffsetRect(SIZE s)
{
    OffsetRect(s.cx, s.cy);
}

BOOL CRect::IntersectRect(const RECT* a, const RECT* b)
{
    // The inner edges win: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). The result is
    // built in a local before this object changes, so a or b may point to this object.
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    // Rectangles that merely touch share no pixel: 0..10 and 10..20 give left 10 and right 10,
    // which is empty.
    if (CRect(a).IsRectEmpty() || CRect(b).IsRectEmpty() || r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(const RECT* a, const RECT* b)
{
    // Empty inputs are sorted out first, since their edges would otherwise stretch the result. An
    // all-zero rectangle joined with (50, 50, 60, 60) must not reach back to the origin.
    bool ea = CRect(a).IsRectEmpty(), eb = CRect(b).IsRectEmpty();
    if (ea && eb) {
        SetRectEmpty();
        return FALSE;
    }
    if (ea) {
        CopyRect(b);
        return TRUE;
    }
    if (eb) {
        CopyRect(a);
        return TRUE;
    }
    // The result also covers the gap between the two: (0, 0, 10, 10) and (20, 20, 30, 30) give (0,
    // 0, 30, 30).
    SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
    return TRUE;
}

BOOL CRect::SubtractRect(const RECT* a, const RECT* b)
{
    CRect r(a);
    CRect cut;
    // The subtraction works on the overlap, so parts of b outside a play no role. Without an
    // overlap r remains a copy of a.
    if (cut.IntersectRect(a, b)) {
        // Only a cut spanning a whole side leaves a rectangle.
        if (cut.top == r.top && cut.bottom == r.bottom) {
            // The overlap has a's full height, so it can trim the left or right side: (0, 0, 10,
            // 10) minus (6, 0, 20, 10) leaves (0, 0, 6, 10). A band from 3 to 6 touches neither
            // side and would leave two pieces, so a is kept whole.
            if (cut.left == r.left)
                r.left = cut.right;
            else if (cut.right == r.right)
                r.right = cut.left;
        } else if (cut.left == r.left && cut.right == r.right) {
            if (cut.top == r.top)
                r.top = cut.bottom;
            else if (cut.bottom == r.bottom)
                r.bottom = cut.top;
        }
    }
    // When b covers a, the left branch above sets left to the right edge, and the result ends up
    // empty here.
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

void CRect::operator=(const RECT& rc)
{
    CopyRect(&rc);
}
bool CRect::operator==(const RECT& rc) const
{
    return EqualRect(&rc);
}
bool CRect::operator!=(const RECT& rc) const
{
    return !EqualRect(&rc);
}
void CRect::operator+=(POINT pt)
{
    OffsetRect(pt);
}
void CRect::operator+=(SIZE s)
{
    OffsetRect(s);
}
void CRect::operator+=(const RECT* rc)
{
    InflateRect(rc);
}
void CRect::operator-=(POINT pt)
{
    OffsetRect(-pt.x, -pt.y);
}
void CRect::operator-=(SIZE s)
{
    OffsetRect(-s.cx, -s.cy);
}
void CRect::operator-=(const RECT* rc)
{
    DeflateRect(rc);
}
void CRect::operator&=(const RECT& rc)
{
    // The copy keeps the old edges apart from the object being written. The BOOL is dropped, so a
    // caller learns of a missing overlap from the zeroed rectangle.
    CRect a(*this);
    IntersectRect(&a, &rc);
}
void CRect::operator|=(const RECT& rc)
{
    CRect a(*this);
    UnionRect(&a, &rc);
}
CRect CRect::operator+(POINT pt) const
{
    CRect r(*this);
    r.OffsetRect(pt);
    return r;
}
CRect CRect::operator-(POINT pt) const
{
    CRect r(*this);
    r.OffsetRect(-pt.x, -pt.y);
    return r;
}
CRect CRect::operator+(SIZE s) const
{
    CRect r(*this);
    r.OffsetRect(s);
    return r;
}
CRect CRect::operator-(SIZE s) const
{
    CRect r(*this);
    r.OffsetRect(-s.cx, -s.cy);
    return r;
}
CRect CRect::operator+(const RECT* rc) const
{
    CRect r(*this);
    r.InflateRect(rc);
    return r;
}
CRect CRect::operator-(const RECT* rc) const
{
    // Like operator-=, this treats the RECT's members as margins to take off, and leaves the
    // original unchanged.
    CRect r(*this);
    r.DeflateRect(rc);
    return r;
}
CRect CRect::operator&(const RECT& rc) const
{
    CRect r;
    r.IntersectRect(this, &rc);
    return r;
}
CRect CRect::operator|(const RECT& rc) const
{
    CRect r;
    r.UnionRect(this, &rc);
    return r;
}
