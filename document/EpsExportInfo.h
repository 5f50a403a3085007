// CEpsExportInfo: the options of one EPS or PostScript export, as the EPS
// options dialog and the Export to picture command fill them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

class CEpsExportInfo {
public:
    static constexpr int32_t kWholePage = 0;
    static constexpr int32_t kAllObjects = 1;
    static constexpr int32_t kSelectedObjects = 2;

    // What to write: the whole page, all objects (their bounding box) or the
    // map view's selected objects. The defaults are those of a new run.
    int32_t objects = kAllObjects;
    // Not used by the export; kept with the options.
    COLORREF background = RGB(255, 255, 255);
    // The indexes of the pages to write, in order; the first pageCount
    // entries count.
    std::vector<int32_t> pages;
    int32_t pageCount = 0;
    // Encapsulated output of the map view's page, else plain PostScript of
    // the listed pages. The export command sets it.
    BYTE eps = 0;
    // The two pattern options of the writer ("AI-compatible patterns").
    BYTE patterns1 = 0;
    BYTE patterns2 = 0;
    // Embed the outlines of the used fonts.
    BYTE embedFonts = 0;
    int32_t reserved = 0;
};
