// CPixMapPrimitive: a pixel image that a picture converter found, with the
// page rectangle it covers. A raster picture turns it into its bitmap and
// takes over its buffers (CRasterPicture::SetPixMap).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

class CPixMapPrimitive {
public:
    // Opposite corners of the destination rectangle, page units.
    CDPoint m_Corner1;
    CDPoint m_Corner2;
    // The rows top-down, m_nRowBytes bytes each; its size is the data size.
    std::vector<BYTE> m_PixelData;
    // A Macintosh colour table as the converter stores it: an 8-byte header
    // whose fourth 16-bit word (in this machine's order) is the highest entry
    // index, then 8-byte entries of four 16-bit values: index, red, green,
    // blue; a colour takes the first stored byte of each component. Empty
    // when the map has none.
    std::vector<BYTE> m_ColorTable;
    int32_t m_nRowBytes = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBitsPerPixel = 0;
};
