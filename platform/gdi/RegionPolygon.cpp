// Scan conversion of polygons (ALTERNATE and WINDING) and ellipses into
// regions. Both sample pixel centres: pixel (x, y) is inside when the point
// (x + 0.5, y + 0.5) is, a centre on a left edge counting as inside and one on
// a right edge as outside, so a polygon through a rectangle's four corners
// gives exactly the rectangle's region (right and bottom excluded).
#include "platform/gdi/RegionInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/RegionBuilder.h"

namespace platform::gdi {

namespace {

// Caller coordinates are clamped to GDI's 28-bit coordinate space, so the
// crossing arithmetic below fits in 64 bits (products stay below 2^58).
constexpr int64_t kCoordLimit = int64_t(1) << 27;

int64_t ClampCoord(int64_t v)
{
    return std::clamp(v, -kCoordLimit, kCoordLimit);
}

int64_t FloorDiv(int64_t a, int64_t b)  // b > 0
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)  // b > 0
{
    return -FloorDiv(-a, b);
}

// A polygon edge that is not horizontal. It crosses the centres of rows
// [yMin, yMax).
struct Edge {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int64_t yMin = 0, yMax = 0;
    int nDir = 0;  // +1 going down, -1 going up
    bool Vertical() const { return x0 == x1; }

    // The first pixel column whose centre lies on or right of the edge at
    // row y: ceil(xCross - 0.5), with xCross the edge's x at y + 0.5.
    int64_t Crossing(int64_t y) const
    {
        int64_t dy = y1 - y0;
        int64_t num = (2 * y + 1 - 2 * y0) * (x1 - x0) - dy;
        int64_t den = 2 * dy;
        if (den < 0) {
            num = -num;
            den = -den;
        }
        return x0 + CeilDiv(num, den);
    }
};

struct Crossing {
    int64_t x = 0;
    int nDir = 0;
};

// The spans of one row from its crossings.
void RowSpans(std::vector<Crossing>& crossings, bool winding, std::vector<Span>& spans)
{
    spans.clear();
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int nWind = 0;
    int64_t start = 0;
    for (const Crossing& c : crossings) {
        bool before = winding ? nWind != 0 : (nWind & 1) != 0;
        nWind += winding ? c.nDir : 1;
        bool after = winding ? nWind != 0 : (nWind & 1) != 0;
        if (!before && after)
            start = c.x;
        else if (before && !after)
            spans.push_back(Span{LONG(start), LONG(c.x)});
    }
    // Crossings that share a column leave empty or touching spans.
    NormaliseSpans(spans);
}

}  // namespace

Region Region::FromPolygon(const POINT* pts, const int* counts, int nPolys, int fillMode)
{
    if (!pts || !counts || nPolys <= 0)
        return Region();
    for (int i = 0; i < nPolys; ++i)
        if (counts[i] < 0)
            return Region();

    std::vector<Edge> edges;
    const POINT* poly = pts;
    for (int i = 0; i < nPolys; ++i) {
        int n = counts[i];
        // Each polygon is closed from its last point back to its first.
        for (int k = 0; k < n && n >= 2; ++k) {
            const POINT& p = poly[k];
            const POINT& q = poly[(k + 1) % n];
            Edge e;
            e.x0 = ClampCoord(p.x);
            e.y0 = ClampCoord(p.y);
            e.x1 = ClampCoord(q.x);
            e.y1 = ClampCoord(q.y);
            if (e.y0 == e.y1)
                continue;
            e.nDir = e.y1 > e.y0 ? 1 : -1;
            e.yMin = std::min(e.y0, e.y1);
            e.yMax = std::max(e.y0, e.y1);
            edges.push_back(e);
        }
        poly += n;
    }
    if (edges.empty())
        return Region();

    bool winding = fillMode == WINDING;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yMin < b.yMin; });
    // Rows where the set of edges changes; between two of them the active
    // edges stay the same.
    std::vector<int64_t> events;
    events.reserve(edges.size() * 2);
    for (const Edge& e : edges) {
        events.push_back(e.yMin);
        events.push_back(e.yMax);
    }
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());

    RegionBuilder builder;
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    size_t nextEdge = 0;
    for (size_t k = 0; k + 1 < events.size(); ++k) {
        int64_t yTop = events[k];
        int64_t yEnd = events[k + 1];
        active.erase(
            std::remove_if(active.begin(), active.end(), [yTop](const Edge* e) { return e->yMax <= yTop; }),
            active.end());
        while (nextEdge < edges.size() && edges[nextEdge].yMin == yTop)
            active.push_back(&edges[nextEdge++]);
        if (active.empty())
            continue;
        bool allVertical =
            std::all_of(active.begin(), active.end(), [](const Edge* e) { return e->Vertical(); });
        // With vertical edges only, every row of the stretch is the same:
        // one band covers it, however tall.
        int64_t rowStep = allVertical ? yEnd - yTop : 1;
        for (int64_t y = yTop; y < yEnd; y += rowStep) {
            crossings.clear();
            for (const Edge* e : active)
                crossings.push_back(Crossing{e->Crossing(y), e->nDir});
            RowSpans(crossings, winding, spans);
            builder.AddBand(int(y), int(std::min(y + rowStep, yEnd)), spans);
        }
    }
    return builder.Finish();
}

Region Region::FromEllipse(const RECT& rc)
{
    int64_t l = ClampCoord(rc.left), t = ClampCoord(rc.top), r = ClampCoord(rc.right),
            b = ClampCoord(rc.bottom);
    if (r <= l || b <= t)
        return Region();
    // In doubled coordinates centred on the ellipse, pixel (x, y) has its
    // centre at X = 2x + 1 - (l + r), Y = 2y + 1 - (t + b); the axes are
    // A = r - l and B = b - t; the centre is inside when
    // X^2 B^2 + Y^2 A^2 <= A^2 B^2. The products need 128 bits.
    using Wide = __int128;
    const int64_t A = r - l;
    const int64_t B = b - t;
    const Wide B2 = Wide(B) * B;
    const int64_t parity = (l + r + 1) & 1;  // X is odd or even on every row
    RegionBuilder builder;
    std::vector<Span> spans;
    for (int64_t y = t; y < b; ++y) {
        int64_t Y = 2 * y + 1 - (t + b);
        Wide rhs = Wide(A) * A * (B2 - Wide(Y) * Y);
        // The widest |X| on this row: estimate, then settle exactly.
        double est =
            double(A) * std::sqrt(std::max(0.0, double(B) * double(B) - double(Y) * double(Y))) / double(B);
        int64_t X = int64_t(est);
        while (Wide(X + 1) * (X + 1) * B2 <= rhs)
            ++X;
        while (X >= 0 && Wide(X) * X * B2 > rhs)
            --X;
        if (X >= 0 && (X & 1) != parity)
            --X;
        spans.clear();
        if (X >= 0) {
            int64_t xMin = (-X + l + r - 1) / 2;
            int64_t xMax = (X + l + r - 1) / 2;
            spans.push_back(Span{LONG(xMin), LONG(xMax + 1)});
        }
        builder.AddBand(int(y), int(y + 1), spans);
    }
    return builder.Finish();
}

}  // namespace platform::gdi
