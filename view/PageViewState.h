// What a map view remembers of a page it has shown: zoom, scroll positions
// and page margin, so that returning to the page shows it as it was left.
#pragma once

#include "engine/cells/DRect.h"

class CPageBase;

struct CPageViewState {
    CPageBase* pPage = nullptr;  // the key (not owned)
    double dZoom = 0.0;          // the view context's zoom
    double dZoomPrev = 0.0;
    double dZoomRequested = 0.0;
    double dZoomBase = 0.0;
    int nVertPos = 0;  // 0 when that bar is missing or disabled
    int nHorzPos = 0;
    double dDrawingScale = 0.0;
    CDPoint scrollOffset;
};
