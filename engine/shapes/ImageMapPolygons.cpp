// Image-map polygons: the containment test and the filter of the export.
#include "engine/shapes/ImageMapPolygons.h"

#include <algorithm>
#include <cstdint>

namespace {

// Drops image-map polygons that other polygons cover. RemoveContainedPolygons compares the
// polygons pairwise through IsPolygonInside, which puts each point of the inner one through
// IsPointInside; that test counts edge crossings after IsOnSegment has settled points on the
// outline.
bool IsOnSegment(const POINT& p, const POINT& a, const POINT& b)
{
    const int64_t cross =
        static_cast<int64_t>(b.x - a.x) * (p.y - a.y) - static_cast<int64_t>(b.y - a.y) * (p.x - a.x);
    if (cross != 0)
        return false;
    // With p on the line through a and b, the bounding box is enough to tell whether it lies
    // between them.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y)
        && p.y <= std::max(a.y, b.y);
}

bool IsPointInside(const POINT& p, const ImageMapPolygon& polygon)
{
    const size_t n = polygon.size();
    if (n == 0)
        return false;
    bool bInside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        if (IsOnSegment(p, a, b))
            return true;
        // An end level with p counts as not below it, so a vertex shared by two edges is not
        // counted twice as the outline passes p's height. Horizontal edges never get in, which
        // keeps den from being 0.
        if ((a.y > p.y) != (b.y > p.y)) {
            // The crossing's x compared without division: the sign of the
            // denominator decides the direction of the comparison.
            const int64_t num = static_cast<int64_t>(b.x - a.x) * (p.y - a.y);
            const int64_t den = b.y - a.y;
            const int64_t lhs = static_cast<int64_t>(p.x - a.x) * den;
            // For a (0,0), b (10,10) and p (2,5), lhs is 20 and num 50: the crossing lies to the
            // right of p and flips the result.
            if (den > 0 ? lhs < num : lhs > num)
                bInside = !bInside;
        }
    }
    return bInside;
}

}  // namespace

bool IsPolygonInside(const ImageMapPolygon& inner, const ImageMapPolygon& outer)
{
    if (inner.empty() || outer.size() < 3)
        return false;
    return std::all_of(inner.begin(), inner.end(), [&](const POINT& p) { return IsPointInside(p, outer); });
}

void RemoveContainedPolygons(std::vector<ImageMapPolygon>& polygons)
{
    std::vector<bool> removed(polygons.size(), false);
    for (size_t i = 0; i < polygons.size(); ++i) {
        for (size_t j = 0; j < polygons.size(); ++j) {
            // Skipping removed polygons keeps one of two equal ones: the first goes because of the
            // second, which then no longer finds the first.
            if (j != i && !removed[j] && IsPolygonInside(polygons[i], polygons[j])) {
                removed[i] = true;
                break;
            }
        }
    }
    std::vector<ImageMapPolygon> kept;
    for (size_t i = 0; i < polygons.size(); ++i)
        if (!removed[i])
            kept.push_back(std::move(polygons[i]));
    polygons = std::move(kept);
}
