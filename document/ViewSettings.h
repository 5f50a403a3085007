// The grid, snap and glue settings of a map view as a document file keeps
// them, together with the document's print settings packed into two
// doubles. A document read from a file holds one until its first map view
// takes it over; saving asks the view for its own.
#pragma once

#include <array>
#include <cstdint>

struct CLoadedViewSettings {
    double dPackedPrint = 0.0;  // the print settings packed into one double
    double dPrintMargin = 0.0;  // minus the print margin
    double dGridSpacingX = 0.0;
    double dGridSpacingY = 0.0;
    double dGridOriginX = 0.0;
    double dGridOriginY = 0.0;
    int32_t nGridDensityX = 1;  // 0 fine, 1 normal, 2 coarse
    int32_t nGridDensityY = 1;
    int32_t nNonFixed = 1;
    int32_t nFixed = 0;
    int32_t bSnap = 1;
    std::array<int32_t, 7> SnapOptions{0, 1, 0, 1, 0, 0, 1};
    int32_t bGlue = 1;
    std::array<int32_t, 5> GlueOptions{0, 1, 0, 0, 1};
};
