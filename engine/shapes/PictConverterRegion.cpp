// CPictConverter::TraceRegion: a QuickDraw region's scan lines decoded into
// bands and traced as one polygon: down the left edges of the bands and
// back up their right edges.
#include "engine/shapes/PictConverter.h"

#include <algorithm>
#include <iterator>

#include "engine/shapes/PictDataCursor.h"

namespace {

// Ends a scan line's list of x values and the list of scan lines.
constexpr int kRegionEnd = 0x7FFF;
constexpr size_t kBoxBytes = 8;

struct CBand {
    int nTop;
    int nBottom;
    int nLeft;
    int nRight;
};

// A scan line's x values are the places where the region's inside flips
// against the line above: equal pairs cancel.
void CancelPairs(std::vector<int>& xs)
{
    std::sort(xs.begin(), xs.end());
    std::vector<int> kept;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (i + 1 < xs.size() && xs[i] == xs[i + 1])
            ++i;
        else
            kept.push_back(xs[i]);
    }
    xs.swap(kept);
}

void AddVertex(std::vector<POINT>& outline, int x, int y)
{
    if (!outline.empty() && outline.back().x == x && outline.back().y == y)
        return;
    outline.push_back(POINT{x, y});
}

// Vertices in the middle of a straight edge (where two bands share a side)
// add nothing to the outline.
void DropStraightVertices(std::vector<POINT>& outline)
{
    std::vector<POINT> kept;
    const size_t n = outline.size();
    for (size_t i = 0; i < n && n > 2; ++i) {
        const POINT& prev = outline[(i + n - 1) % n];
        const POINT& next = outline[(i + 1) % n];
        const POINT& at = outline[i];
        if ((prev.x == at.x && at.x == next.x) || (prev.y == at.y && at.y == next.y))
            continue;
        kept.push_back(at);
    }
    if (n > 2)
        outline.swap(kept);
}

}  // namespace

bool CPictConverter::TraceRegion(const BYTE* pRegion, size_t nBytes, std::vector<POINT>& outline)
{
    outline.clear();
    CPictDataCursor in(pRegion, pRegion + nBytes);
    if (in.Remaining() < kBoxBytes)
        return false;
    const int nTop = in.S16();
    const int nLeft = in.S16();
    const int nBottom = in.S16();
    const int nRight = in.S16();
    if (in.Remaining() == 0) {
        // A rectangular region is its box.
        outline = {POINT{nLeft, nTop}, POINT{nRight, nTop}, POINT{nRight, nBottom}, POINT{nLeft, nBottom}};
        return true;
    }

    std::vector<CBand> bands;
    std::vector<int> inside;  // the flip points in force, sorted
    std::vector<int> xs;
    std::vector<int> merged;
    try {
        int nLastY = -0x8000;
        bool bOpen = false;  // the last band runs down to the next scan line
        for (;;) {
            const int y = in.S16();
            if (y == kRegionEnd)
                break;
            if (y < nLastY)
                return false;
            if (bOpen)
                bands.back().nBottom = y;
            nLastY = y;
            xs.clear();
            for (int x = in.S16(); x != kRegionEnd; x = in.S16())
                xs.push_back(x);
            CancelPairs(xs);
            merged.clear();
            std::set_symmetric_difference(inside.begin(), inside.end(), xs.begin(), xs.end(),
                                          std::back_inserter(merged));
            inside.swap(merged);
            bOpen = inside.size() >= 2;
            if (bOpen)
                bands.push_back(CBand{y, y, inside.front(), inside.back()});
        }
    } catch (const CPictDataEnded&) {
        return false;
    }
    // Flips left open by damaged data end at the box.
    if (!bands.empty() && bands.back().nBottom == bands.back().nTop)
        bands.back().nBottom = std::max(nBottom, bands.back().nTop);

    for (const CBand& band : bands) {
        AddVertex(outline, band.nLeft, band.nTop);
        AddVertex(outline, band.nLeft, band.nBottom);
    }
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        AddVertex(outline, it->nRight, it->nBottom);
        AddVertex(outline, it->nRight, it->nTop);
    }
    if (outline.size() > 1 && outline.front().x == outline.back().x && outline.front().y == outline.back().y)
        outline.pop_back();
    DropStraightVertices(outline);
    return true;
}
