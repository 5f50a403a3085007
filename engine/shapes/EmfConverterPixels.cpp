// CEmfConverter: blits become top-down pixel maps (with a Macintosh colour
// table below 16 bits per pixel) or, without bits, filled boxes; texts are
// placed by the ascent of the font the screen makes for them, and an opaque
// text without characters fills its box in the background colour.
#include "engine/shapes/EmfConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/shapes/EmfRecordReader.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

constexpr uint32_t kEtoOpaque = 0x0002;

// The fields of a blit record: destination, size, and where the source's
// DIB lies in the record.
struct BlitFields {
    int32_t x, y, cx, cy;
    uint32_t offBmi, cbBmi, offBits, cbBits;
};

BlitFields ReadBlit(const CEmfRecordReader& rec)
{
    if (rec.Type() == kEmrStretchDIBits)
        return BlitFields{rec.I32(24), rec.I32(28), rec.I32(72), rec.I32(76),
                          rec.U32(48), rec.U32(52), rec.U32(56), rec.U32(60)};
    // BITBLT and STRETCHBLT
    return BlitFields{rec.I32(24), rec.I32(28), rec.I32(32), rec.I32(36),
                      rec.U32(84), rec.U32(88), rec.U32(92), rec.U32(96)};
}

// A colour component as a Macintosh 16-bit value.
uint16_t RGBQuadToMacColor(BYTE component)
{
    return uint16_t(component * 257);
}

void Put16(std::vector<BYTE>& out, size_t at, uint16_t value)
{
    std::memcpy(out.data() + at, &value, sizeof value);
}

// The DIB's rows top-down and its colour table in the Macintosh layout;
// false when the DIB gives no pixel map.
bool BuildPixMap(const CEmfRecordReader& rec, const BlitFields& f, CPixMapPrimitive& map)
{
    const int32_t nWidth = rec.I32(f.offBmi + 4), nHeight = rec.I32(f.offBmi + 8);
    const uint32_t nHeaderBytes = rec.U32(f.offBmi);
    const int nBits = rec.U16(f.offBmi + 14);
    const uint32_t nClrUsed = rec.U32(f.offBmi + 32);
    // A zero height has no rows to divide the data among.
    if (nWidth <= 0 || nHeight == 0 || nBits <= 0 || nBits > 32)
        return false;
    const size_t nRows = size_t(std::abs(int64_t(nHeight)));
    const size_t nStride = (size_t(nWidth) * size_t(nBits) + 31) / 32 * 4;
    // The rows as the DIB lays them out; the platform's walk saw them inside
    // the record and inside the bits' size.
    if (!rec.Has(f.offBits, nRows, nStride) || uint64_t(nRows) * nStride > f.cbBits)
        return false;
    map.m_nWidth = nWidth;
    map.m_nHeight = int32_t(nRows);
    map.m_nBitsPerPixel = nBits;
    map.m_nRowBytes = int32_t(nStride);
    map.m_PixelData.resize(nRows * nStride);
    for (size_t y = 0; y < nRows; ++y) {
        const size_t nFrom = nHeight < 0 ? y : nRows - 1 - y;
        std::memcpy(map.m_PixelData.data() + y * nStride, rec.At(f.offBits + nFrom * nStride), nStride);
    }
    if (nBits < 16) {
        const uint32_t nColors = nClrUsed ? nClrUsed : (1u << nBits);
        const size_t nTableAt = f.offBmi + nHeaderBytes;
        if (nColors > 256 || !rec.Has(nTableAt, nColors, 4))
            return false;
        // Seed and flags, the highest index, then index, red, green, blue.
        map.m_ColorTable.assign(8 + 8 * size_t(nColors), 0);
        Put16(map.m_ColorTable, 6, uint16_t(nColors - 1));
        for (uint32_t i = 0; i < nColors; ++i) {
            const size_t q = nTableAt + 4 * size_t(i), e = 8 + 8 * size_t(i);
            Put16(map.m_ColorTable, e, uint16_t(i));
            Put16(map.m_ColorTable, e + 2, RGBQuadToMacColor(rec.U8(q + 2)));
            Put16(map.m_ColorTable, e + 4, RGBQuadToMacColor(rec.U8(q + 1)));
            Put16(map.m_ColorTable, e + 6, RGBQuadToMacColor(rec.U8(q)));
        }
    }
    return true;
}

}  // namespace

void CEmfConverter::Blit(const CEmfRecordReader& rec)
{
    const BlitFields f = ReadBlit(rec);
    CPixMapPrimitive map;
    map.m_Corner1 = Scaled(f.x, f.y);
    map.m_Corner2 = CDPoint(std::trunc(map.m_Corner1.x) + f.cx * m_dScaleX,
                            std::trunc(map.m_Corner1.y) + f.cy * m_dScaleY);
    if (f.offBmi != 0 && f.offBits != 0) {
        if (BuildPixMap(rec, f, map))
            Appended(AddPixMap(std::move(map)));
        return;
    }
    // Without bits the destination is painted with the brush.
    CStylePrimitive style = m_Style;
    style.m_nFillPattern = 1;
    style.m_nLinePattern = 0;
    m_bStyleSent = 0;
    FillBox(style, map.m_Corner1, map.m_Corner2);
}

void CEmfConverter::Text(const CEmfRecordReader& rec)
{
    const uint32_t nChars = rec.U32(44), nOffString = rec.U32(48), nOptions = rec.U32(52);
    if (rec.Type() == kEmrExtTextOutW) {
        std::u16string text;
        if (rec.Has(nOffString, nChars, 2))
            for (uint32_t i = 0; i < nChars; ++i)
                text.push_back(char16_t(rec.U16(nOffString + 2 * size_t(i))));
        m_Text.SetTextW(text.data(), text.size());
    } else if (rec.Has(nOffString, nChars, 1)) {
        m_Text.SetTextA(reinterpret_cast<const char*>(rec.At(nOffString)), nChars);
    } else {
        m_Text.SetTextA("", 0);
    }
    EndOpenFigure();
    m_bInPath = 0;

    if (!m_Text.m_strText.empty()) {
        // Placed by the ascent of the font the screen makes for the text.
        const int nLogPixelsY = std::max(1, GetDeviceCaps(m_hScreenDC, LOGPIXELSY));
        LOGFONT lf{};
        lf.lfHeight = LONG(int64_t(m_Text.m_nSize) * nLogPixelsY / 72);
        lf.lfWeight = (m_Text.m_nStyle & 1) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (m_Text.m_nStyle & 2) ? TRUE : FALSE;
        lf.lfUnderline = (m_Text.m_nStyle & 4) ? TRUE : FALSE;
        lf.lfStrikeOut = (m_Text.m_nStyle & 8) ? TRUE : FALSE;
        lf.lfCharSet = DEFAULT_CHARSET;
        m_Text.m_strFaceName.copy(lf.lfFaceName, LF_FACESIZE - 1);
        double dAscent = 0;
        HFONT hFont = CreateFontIndirect(&lf);
        if (hFont != nullptr) {
            {
                const CGdiSelectGuard select(m_hScreenDC, hFont);
                TEXTMETRIC tm{};
                if (GetTextMetrics(m_hScreenDC, &tm))
                    dAscent = double(tm.tmAscent) * 254 / nLogPixelsY;
            }
            DeleteObject(hFont);
        }
        m_Text.m_Position = CDPoint(rec.I32(36) * m_dScaleX, rec.I32(40) * m_dScaleY + dAscent);
        m_Text.m_nAlign = -1;
        m_Text.m_dTargetHeight = 0;
        Appended(AddText(m_Text));
        // The appended copy owns the text; the record being built keeps none.
        m_Text.Release();
        return;
    }
    // The opaque rectangle of the text record itself (logical units, right
    // and bottom outside). The record's bounds field is of no use here:
    // recorders write it empty, (0,0,-1,-1), for a text without characters.
    const int32_t nLeft = rec.I32(56), nTop = rec.I32(60), nRight = rec.I32(64), nBottom = rec.I32(68);
    if ((nOptions & kEtoOpaque) && nLeft != nRight && nTop != nBottom) {
        // The opaque box in the background colour, without outline.
        CStylePrimitive style;
        style.m_crFill = style.m_crFillPattern = m_crBackground;
        style.m_crLine = 0;
        style.m_nFillPattern = 1;
        style.m_nLineWeight = 1;
        style.m_nLinePattern = 0;
        FillBox(style, CDPoint(nLeft * m_dScaleX, nTop * m_dScaleY),
                CDPoint(nRight * m_dScaleX, nBottom * m_dScaleY));
        if (m_bStyleSent)
            Appended(AddStyle(m_Style));
    }
}
