// CImagePalette: the logical palette an image file owns, and the two palette
// queries the image layer uses for its pixels (nearest index of a colour,
// colour of an index).
#pragma once

#include "platform/mfc/GdiObject.h"

class CImagePalette : public CPalette {
public:
    CImagePalette() = default;
    // Destroying it deletes its palette handle (CGdiObject's destructor),
    // unless a caller detached the handle first.
    ~CImagePalette() override = default;

    // Builds a palette of count entries (red[i], green[i], blue[i], flags 0)
    // and attaches it. FALSE when the object already holds a palette, count
    // is not 1..256 or a colour array is missing.
    BOOL CreateFromRgbArrays(int count, const BYTE* red, const BYTE* green, const BYTE* blue);
};

// The index of the palette entry nearest to (r, g, b); 0 for a bad palette.
int GetNearestIndex(HPALETTE palette, BYTE r, BYTE g, BYTE b);
// The colour of one palette entry; 0 when the palette or the index is bad.
int GetEntryRgb(HPALETTE palette, int index, BYTE& r, BYTE& g, BYTE& b);
