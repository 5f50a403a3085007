// Building regions band by band, private to the region files: the set
// operations and the scan converters hand over each band's spans top to
// bottom, and the builder keeps the result in canonical form (identical
// bands that meet are merged).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/RegionInternal.h"

namespace platform::gdi {

// A run of pixels [left, right) on a row.
struct Span {
    LONG left = 0;
    LONG right = 0;
};

// Sorts spans by left, drops empty ones and merges those that overlap or
// touch, giving the spans of one canonical band.
void NormaliseSpans(std::vector<Span>& spans);

class RegionBuilder {
public:
    // Appends the band [top, bottom) with canonical spans (sorted, not
    // touching). Bands must come top to bottom without overlapping; an empty
    // band or an empty span list adds nothing.
    void AddBand(int top, int bottom, const std::vector<Span>& spans);
    Region Finish();

private:
    std::vector<RECT> m_rects;
    size_t m_nLastBand = SIZE_MAX;  // index of the last band's first rectangle
};

}  // namespace platform::gdi
