// Raster pictures on the drawing page (DrawPage.h, whose view context maps
// one page unit to one device pixel while the screen stays at 96 dpi), and
// the pixel maps that picture converters hand them.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/shapes/PicturePrimitive.h"
#include "engine/shapes/RasterPicture.h"
#include "tests/engine/shapes/DrawPage.h"

namespace rastertest {

class CRasterPage {
public:
    explicit CRasterPage(double dScale = 1.0)
        : m_Page(dScale)
    {
    }
    // An empty picture in the page's root group.
    CRasterPicture* AddPicture()
    {
        return m_Page.Add(m_Page.m_pRoot.get(), std::make_unique<CRasterPicture>());
    }

    drawtest::CDrawPage m_Page;
};

// A pixel map of the rows given (each padded with zeros to nRowBytes) at
// the page rectangle (l, t)-(r, b); with colours a Macintosh colour table of
// them, each 16-bit component holding the colour's byte twice.
inline CPixMapPrimitive MakePixMap(int nBits, int nWidth, int nRowBytes,
                                   const std::vector<std::vector<BYTE>>& rows,
                                   const std::vector<COLORREF>& colors = {},
                                   CDRect rect = CDRect(0, 0, 10, 10))
{
    CPixMapPrimitive map;
    map.m_Corner1 = CDPoint(rect.left, rect.top);
    map.m_Corner2 = CDPoint(rect.right, rect.bottom);
    map.m_nBitsPerPixel = nBits;
    map.m_nWidth = nWidth;
    map.m_nHeight = static_cast<int32_t>(rows.size());
    map.m_nRowBytes = nRowBytes;
    const size_t nRow = static_cast<size_t>(nRowBytes);
    map.m_PixelData.assign(rows.size() * nRow, 0);
    for (size_t y = 0; y < rows.size(); y++)
        std::memcpy(map.m_PixelData.data() + y * nRow, rows[y].data(), std::min(rows[y].size(), nRow));
    if (!colors.empty()) {
        map.m_ColorTable.assign(8, 0);
        const uint16_t nLast = static_cast<uint16_t>(colors.size() - 1);
        std::memcpy(map.m_ColorTable.data() + 6, &nLast, sizeof nLast);
        for (size_t i = 0; i < colors.size(); i++) {
            const BYTE rgb[3] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i])};
            const BYTE entry[8] = {0, BYTE(i), rgb[0], rgb[0], rgb[1], rgb[1], rgb[2], rgb[2]};
            map.m_ColorTable.insert(map.m_ColorTable.end(), entry, entry + 8);
        }
    }
    return map;
}

}  // namespace rastertest
