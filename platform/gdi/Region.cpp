// The Region value: canonical y-x banded rectangle lists and the set
// operations on them (intersection, union, xor, difference), done by one
// band sweep that builds the canonical form directly. Scan conversion of
// polygons and ellipses lives in RegionPolygon.cpp.
#include "platform/gdi/RegionInternal.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/RegionBuilder.h"

namespace platform::gdi {

// ---------------------------------------------------------------------------
// RegionBuilder
// ---------------------------------------------------------------------------

void RegionBuilder::AddBand(int top, int bottom, const std::vector<Span>& spans)
{
    if (top >= bottom || spans.empty())
        return;
    // Merge with the previous band when it ends where this one starts and
    // has the same spans: the canonical form never has two such bands.
    if (m_nLastBand < m_rects.size() && m_rects[m_nLastBand].bottom == top
        && m_rects.size() - m_nLastBand == spans.size()) {
        bool same = true;
        for (size_t i = 0; i < spans.size() && same; ++i) {
            const RECT& r = m_rects[m_nLastBand + i];
            same = r.left == spans[i].left && r.right == spans[i].right;
        }
        if (same) {
            for (size_t i = m_nLastBand; i < m_rects.size(); ++i)
                m_rects[i].bottom = bottom;
            return;
        }
    }
    m_nLastBand = m_rects.size();
    for (const Span& s : spans)
        m_rects.push_back(RECT{s.left, top, s.right, bottom});
}

Region RegionBuilder::Finish()
{
    m_nLastBand = SIZE_MAX;
    return Region::FromCanonical(std::move(m_rects));
}

void NormaliseSpans(std::vector<Span>& spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    size_t out = 0;
    for (const Span& s : spans) {
        if (s.left >= s.right)
            continue;
        if (out > 0 && s.left <= spans[out - 1].right)
            spans[out - 1].right = std::max(spans[out - 1].right, s.right);
        else
            spans[out++] = s;
    }
    spans.resize(out);
}

// ---------------------------------------------------------------------------
// Set operations
// ---------------------------------------------------------------------------

namespace {

enum class Op { kAnd, kOr, kXor, kDiff };

bool Apply(Op op, bool a, bool b)
{
    switch (op) {
    case Op::kAnd:
        return a && b;
    case Op::kOr:
        return a || b;
    case Op::kXor:
        return a != b;
    case Op::kDiff:
        return a && !b;
    }
    return false;
}

// A cursor over the bands of a canonical list.
struct BandCursor {
    const std::vector<RECT>& rects;
    size_t begin = 0;  // first rectangle of the current band
    size_t end = 0;    // one past its last

    explicit BandCursor(const std::vector<RECT>& r)
        : rects(r)
    {
        FindEnd();
    }
    bool Done() const { return begin >= rects.size(); }
    LONG Top() const { return rects[begin].top; }
    LONG Bottom() const { return rects[begin].bottom; }
    void Next()
    {
        begin = end;
        FindEnd();
    }
    void FindEnd()
    {
        end = begin;
        while (end < rects.size() && rects[end].top == rects[begin].top)
            ++end;
    }
};

// Combines the spans of two bands (rects[ab, ae) and rects[bb, be) of the
// two lists, either range possibly empty) into canonical spans.
void CombineSpans(Op op, const std::vector<RECT>& a, size_t ab, size_t ae, const std::vector<RECT>& b,
                  size_t bb, size_t be, std::vector<Span>& out)
{
    out.clear();
    // Boundaries of each list are strictly increasing (spans are sorted and
    // never touch), so a merge walk sees every change of either side.
    size_t ia = ab * 2, ea = ae * 2, ib = bb * 2, eb = be * 2;
    auto edge = [](const std::vector<RECT>& r, size_t i) {
        return i % 2 == 0 ? r[i / 2].left : r[i / 2].right;
    };
    bool inA = false, inB = false, inOut = false;
    LONG start = 0;
    while (ia < ea || ib < eb) {
        LONG x;
        if (ib >= eb || (ia < ea && edge(a, ia) <= edge(b, ib)))
            x = edge(a, ia);
        else
            x = edge(b, ib);
        if (ia < ea && edge(a, ia) == x) {
            inA = !inA;
            ++ia;
        }
        if (ib < eb && edge(b, ib) == x) {
            inB = !inB;
            ++ib;
        }
        bool now = Apply(op, inA, inB);
        if (now && !inOut)
            start = x;
        else if (!now && inOut)
            out.push_back(Span{start, x});
        inOut = now;
    }
}

Region Combine(Op op, const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    RegionBuilder builder;
    std::vector<Span> spans;
    BandCursor ca(a), cb(b);
    // The sweep moves from one y boundary (a band's top or bottom in either
    // list) to the next; between two boundaries each list has one band or
    // none, so the result there is one band.
    if (ca.Done() && cb.Done())
        return Region();
    LONG y = ca.Done() ? cb.Top() : cb.Done() ? ca.Top() : std::min(ca.Top(), cb.Top());
    for (;;) {
        // Bands wholly above y are finished.
        while (!ca.Done() && ca.Bottom() <= y)
            ca.Next();
        while (!cb.Done() && cb.Bottom() <= y)
            cb.Next();
        if (ca.Done() && cb.Done())
            break;
        bool aIn = !ca.Done() && ca.Top() <= y;
        bool bIn = !cb.Done() && cb.Top() <= y;
        // The next boundary after y.
        LONG next = INT32_MAX;
        if (!ca.Done())
            next = std::min(next, aIn ? ca.Bottom() : ca.Top());
        if (!cb.Done())
            next = std::min(next, bIn ? cb.Bottom() : cb.Top());
        if (aIn || bIn) {
            CombineSpans(op, a, ca.begin, aIn ? ca.end : ca.begin, b, cb.begin, bIn ? cb.end : cb.begin,
                         spans);
            builder.AddBand(y, next, spans);
        }
        y = next;
    }
    return builder.Finish();
}

// Unions a run of arbitrary rectangles by halves.
Region UnionRange(const std::vector<RECT>& rects, size_t begin, size_t end)
{
    if (end - begin == 1)
        return Region::FromRect(rects[begin]);
    size_t mid = begin + (end - begin) / 2;
    return UnionRange(rects, begin, mid).Union(UnionRange(rects, mid, end));
}

LONG ClampToLong(int64_t v)
{
    return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// Region
// ---------------------------------------------------------------------------

Region Region::FromRect(const RECT& rc)
{
    Region r;
    if (rc.right > rc.left && rc.bottom > rc.top)
        r.m_rects.push_back(rc);
    return r;
}

Region Region::FromRect(int left, int top, int right, int bottom)
{
    return FromRect(RECT{left, top, right, bottom});
}

Region Region::FromRects(const std::vector<RECT>& rects)
{
    if (rects.empty())
        return Region();
    return UnionRange(rects, 0, rects.size());
}

Region Region::FromCanonical(std::vector<RECT> rects)
{
    Region r;
    r.m_rects = std::move(rects);
    return r;
}

RECT Region::Bounds() const
{
    RECT b;
    if (m_rects.empty())
        return b;
    b = m_rects.front();
    b.bottom = m_rects.back().bottom;
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

int Region::Type() const
{
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::Intersect(const Region& other) const
{
    return Combine(Op::kAnd, m_rects, other.m_rects);
}

Region Region::Union(const Region& other) const
{
    return Combine(Op::kOr, m_rects, other.m_rects);
}

Region Region::Xor(const Region& other) const
{
    return Combine(Op::kXor, m_rects, other.m_rects);
}

Region Region::Subtract(const Region& other) const
{
    return Combine(Op::kDiff, m_rects, other.m_rects);
}

void Region::Offset(int dx, int dy)
{
    bool clamped = false;
    for (RECT& r : m_rects) {
        int64_t v[4] = {int64_t(r.left) + dx, int64_t(r.top) + dy, int64_t(r.right) + dx,
                        int64_t(r.bottom) + dy};
        r = RECT{ClampToLong(v[0]), ClampToLong(v[1]), ClampToLong(v[2]), ClampToLong(v[3])};
        clamped = clamped || r.left != v[0] || r.top != v[1] || r.right != v[2] || r.bottom != v[3];
    }
    // Rectangles pushed against the edge of the coordinate range may have
    // become empty or may now touch: rebuild the canonical form.
    if (clamped) {
        std::vector<RECT> rects;
        rects.swap(m_rects);
        rects.erase(std::remove_if(rects.begin(), rects.end(),
                                   [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }),
                    rects.end());
        *this = FromRects(rects);
    }
}

bool Region::Contains(int x, int y) const
{
    // Bottoms never decrease along the list, so the first rectangle of the
    // band that may hold y is found by bisection.
    auto it =
        std::partition_point(m_rects.begin(), m_rects.end(), [y](const RECT& r) { return r.bottom <= y; });
    for (; it != m_rects.end() && it->top <= y; ++it) {
        if (x < it->left)
            return false;
        if (x < it->right)
            return true;
    }
    return false;
}

bool Region::Intersects(const RECT& rc) const
{
    if (rc.left >= rc.right || rc.top >= rc.bottom)
        return false;
    auto it = std::partition_point(m_rects.begin(), m_rects.end(),
                                   [&rc](const RECT& r) { return r.bottom <= rc.top; });
    for (; it != m_rects.end() && it->top < rc.bottom; ++it)
        if (it->left < rc.right && it->right > rc.left)
            return true;
    return false;
}

bool Region::operator==(const Region& other) const
{
    if (m_rects.size() != other.m_rects.size())
        return false;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const RECT& a = m_rects[i];
        const RECT& b = other.m_rects[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

}  // namespace platform::gdi
