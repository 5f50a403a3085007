// CDrawingDefaults: the application settings a new drawing starts from (page
// set-up, snap distance, print sizing, measurement unit). One record per
// process: the application shell fills it from its settings at start-up and
// whenever the preferences change; every drawing built afterwards copies it.
#pragma once

#include <cstdint>

struct CDrawingDefaults {
    // Page size in page units (0.1 mm) before orientation; orientation 2 is
    // landscape, which swaps the two for the new drawing's page.
    double dPageSizeX = 2100.0;
    double dPageSizeY = 2970.0;
    // Paper table (1 inches, 2 metric, other: custom) and its row.
    int32_t nPageSizeIndex = 2;
    int32_t nCasePageSize = 1;
    int32_t nPageOrientation = 2;
    // Snap distance in device pixels.
    double dSnapSensitive = 15.0;
    // Print sizing: 0 actual size, else fit to pages; the page-count row.
    uint8_t nPrintSize = 0;
    uint8_t nPrintSizeCount = 0;
    // The unit row the document hands to a new drawing (SetMeasureIndex).
    int32_t nMeasureIndex = 7;
};

// The process's record; the shell writes it, drawings read it when built.
CDrawingDefaults& GetDrawingDefaults();
// Puts the built-in values back (tests).
void ResetDrawingDefaults();
