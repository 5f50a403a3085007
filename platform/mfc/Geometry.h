// CPoint, CSize and CRect: the class library's value classes over POINT,
// SIZE and RECT. Rectangles follow GDI's convention: the right and bottom
// edges are outside the rectangle.
#pragma once

#include "platform/base/WinTypes.h"

class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y);
    CSize(SIZE s);
    explicit CSize(POINT pt);
    explicit CSize(DWORD dw);  // low word cx, high word cy

    void SetSize(int x, int y);
    bool operator==(SIZE s) const;
    bool operator!=(SIZE s) const;
    // Same-class forms: with only the base's, C++20 finds a == b and b == a
    // equally good (each converts one side to the base).
    bool operator==(const CSize& s) const { return *this == static_cast<SIZE>(s); }
    bool operator!=(const CSize& s) const { return !(*this == s); }
    void operator+=(SIZE s);
    void operator-=(SIZE s);
    CSize operator+(SIZE s) const;
    CSize operator-(SIZE s) const;
    CSize operator-() const;
    CPoint operator+(POINT pt) const;
    CPoint operator-(POINT pt) const;
    CRect operator+(const RECT* rc) const;
    CRect operator-(const RECT* rc) const;
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x, int y);
    CPoint(POINT pt);
    explicit CPoint(SIZE s);
    explicit CPoint(DWORD dw);  // low word x, high word y, sign-extended

    void Offset(int dx, int dy);
    void Offset(POINT pt);
    void Offset(SIZE s);
    void SetPoint(int x, int y);
    bool operator==(POINT pt) const;
    bool operator!=(POINT pt) const;
    bool operator==(const CPoint& pt) const { return *this == static_cast<POINT>(pt); }
    bool operator!=(const CPoint& pt) const { return !(*this == pt); }
    void operator+=(SIZE s);
    void operator-=(SIZE s);
    void operator+=(POINT pt);
    void operator-=(POINT pt);
    CPoint operator+(SIZE s) const;
    CPoint operator-(SIZE s) const;
    CPoint operator-() const;
    CPoint operator+(POINT pt) const;
    CSize operator-(POINT pt) const;
    CRect operator+(const RECT* rc) const;
    CRect operator-(const RECT* rc) const;
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b);
    CRect(const RECT& rc);
    CRect(const RECT* rc);
    CRect(POINT pt, SIZE s);
    CRect(POINT topLeft, POINT bottomRight);

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, as the class library gives them.
    CPoint& TopLeft();
    CPoint& BottomRight();
    const CPoint& TopLeft() const;
    const CPoint& BottomRight() const;
    CPoint CenterPoint() const;  // halves rounded toward zero

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    // Empty: no pixels (width or height <= 0). Null: all four values zero.
    BOOL IsRectEmpty() const;
    BOOL IsRectNull() const;
    // Left and top edges inside, right and bottom outside.
    BOOL PtInRect(POINT pt) const;

    void SetRect(int l, int t, int r, int b);
    void SetRect(POINT topLeft, POINT bottomRight);
    void SetRectEmpty();
    void CopyRect(const RECT* rc);
    BOOL EqualRect(const RECT* rc) const;

    void InflateRect(int x, int y);
    void InflateRect(SIZE s);
    void InflateRect(const RECT* rc);
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int x, int y);
    void DeflateRect(SIZE s);
    void DeflateRect(const RECT* rc);
    void DeflateRect(int l, int t, int r, int b);
    void NormalizeRect();  // swaps edges so that left <= right, top <= bottom
    void OffsetRect(int dx, int dy);
    void OffsetRect(POINT pt);
    void OffsetRect(SIZE s);

    // The common part; empty (all zero) and FALSE when there is none.
    BOOL IntersectRect(const RECT* a, const RECT* b);
    // The smallest rectangle holding both; empty rectangles are ignored,
    // FALSE (all zero) when both are empty.
    BOOL UnionRect(const RECT* a, const RECT* b);
    // a without b when that is a rectangle, else a; FALSE when empty.
    BOOL SubtractRect(const RECT* a, const RECT* b);

    void operator=(const RECT& rc);
    bool operator==(const RECT& rc) const;
    bool operator!=(const RECT& rc) const;
    bool operator==(const CRect& rc) const { return *this == static_cast<const RECT&>(rc); }
    bool operator!=(const CRect& rc) const { return !(*this == rc); }
    void operator+=(POINT pt);
    void operator+=(SIZE s);
    void operator+=(const RECT* rc);  // inflates
    void operator-=(POINT pt);
    void operator-=(SIZE s);
    void operator-=(const RECT* rc);  // deflates
    void operator&=(const RECT& rc);
    void operator|=(const RECT& rc);
    CRect operator+(POINT pt) const;
    CRect operator-(POINT pt) const;
    CRect operator+(SIZE s) const;
    CRect operator-(SIZE s) const;
    CRect operator+(const RECT* rc) const;
    CRect operator-(const RECT* rc) const;
    CRect operator&(const RECT& rc) const;
    CRect operator|(const RECT& rc) const;
};
