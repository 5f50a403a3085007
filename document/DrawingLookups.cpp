// CDrawing: the default palette and the lookups by index or value in the
// palette, the layers and the font list.
#include "document/Drawing.h"

#include <algorithm>

#include "engine/cells/ColorUtil.h"

namespace {

// Green steps of the two colour ranges: falling over the first eight entries
// of a block, rising over the last eight.
constexpr BYTE kGreenFalling[8] = {255, 208, 176, 143, 111, 64, 31, 0};
constexpr BYTE kGreenRising[8] = {0, 31, 64, 111, 143, 176, 208, 255};

// A range is seven blocks of 16 entries with one red each, so the first fills entries 16 to 127
// and the second 128 to 239.
struct BlockRange {
    int nFirst;
    BYTE reds[7];   // one per block of 16
    BYTE blueLow;   // entries 0-7 of a block
    BYTE blueHigh;  // entries 8-15
};
constexpr BlockRange kRanges[2] = {
    {16, {255, 208, 160, 127, 80, 32, 0}, 160, 255},
    {128, {0, 32, 80, 127, 160, 208, 255}, 0, 80},
};

constexpr COLORREF kBaseColors[16] = {
    RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 127, 255), RGB(255, 0, 255), RGB(191, 191, 191),
    RGB(127, 127, 127), RGB(255, 191, 0), RGB(255, 127, 0), RGB(127, 127, 0),
    RGB(0, 127, 127),   RGB(0, 0, 191),   RGB(127, 0, 127), RGB(255, 255, 255),
};

// White is absent here because it is already entry 15 of the base colours.
constexpr BYTE kGreys[16] = {0, 15, 31, 47, 63, 79, 95, 111, 127, 143, 160, 175, 191, 207, 223, 239};

}  // namespace

// Base colours, the two ranges and the greys together overwrite entries 0 to 255, so no colour
// loaded earlier survives.
void CDrawing::ResetColorPalette()
{
    std::copy(std::begin(kBaseColors), std::end(kBaseColors), m_Palette.begin());
    for (const BlockRange& range : kRanges) {
        for (int nBlock = 0; nBlock < 7; nBlock++) {
            const BYTE red = range.reds[nBlock];
            const int nBase = range.nFirst + 16 * nBlock;
            for (int i = 0; i < 8; i++) {
                // Entry 37 lies in the first range, block 1 (base 32), at i = 5, giving RGB(208,
                // 64, 160); its partner, entry 45, gets RGB(208, 176, 255).
                m_Palette[static_cast<size_t>(nBase + i)] = RGB(red, kGreenFalling[i], range.blueLow);
                m_Palette[static_cast<size_t>(nBase + 8 + i)] = RGB(red, kGreenRising[i], range.blueHigh);
            }
        }
    }
    for (int i = 0; i < 16; i++)
        m_Palette[static_cast<size_t>(240 + i)] = RGB(kGreys[i], kGreys[i], kGreys[i]);
}

COLORREF CDrawing::GetPaletteColor(int n) const
{
    if (n < 0 || n >= kPaletteSize)
        return RGB(0, 0, 0);
    return m_Palette[static_cast<size_t>(n)];
}

// The index refers to this drawing's current palette, so it may not fit the same colour after a
// reset or load.
int CDrawing::FindColor(COLORREF color) const
{
    return FindNearestPaletteColor(color, m_Palette.data(), kPaletteSize);
}

// The pointer leads into the drawing's own layer array: callers must test it for null and never
// delete it.
CLayer* CDrawing::GetLayer(int n)
{
    if (n < 0 || n >= kLayerCount)
        return nullptr;
    return &m_Layers[static_cast<size_t>(n)];
}

BOOL CDrawing::IsLayerVisible(int n) const
{
    // A number outside the layers counts as visible, and below as unlocked and uncoloured, so a
    // bad number hides or locks nothing.
    if (n < 0 || n >= kLayerCount)
        return TRUE;
    return m_Layers[static_cast<size_t>(n)].Visible != 0 ? TRUE : FALSE;
}

BOOL CDrawing::IsLayerLocked(int n) const
{
    if (n < 0 || n >= kLayerCount)
        return FALSE;
    return m_Layers[static_cast<size_t>(n)].Locked != 0 ? TRUE : FALSE;
}

BOOL CDrawing::IsLayerColored(int n) const
{
    if (n < 0 || n >= kLayerCount)
        return FALSE;
    return m_Layers[static_cast<size_t>(n)].Colored != 0 ? TRUE : FALSE;
}

COLORREF CDrawing::GetLayerColor(int n) const
{
    // This 0 is also plain black; IsLayerColored tells whether the colour applies.
    if (n < 0 || n >= kLayerCount)
        return 0;
    return m_Layers[static_cast<size_t>(n)].Color;
}

// The drawing's list takes precedence; other numbers are tried as ids in the font table. The
// reference may dangle once AppendFont grows the list.
const CFontFace& CDrawing::GetFontFace(int n) const
{
    if (n >= 0 && n < static_cast<int>(m_Fonts.size()))
        return m_Fonts[static_cast<size_t>(n)];
    return GetTableFontFace(n);
}

const CFontFace& CDrawing::GetOutputFontFace(int n) const
{
    if (n >= 0 && n < static_cast<int>(m_Fonts.size())) {
        const CFontFace& face = m_Fonts[static_cast<size_t>(n)];
        // A listed face with a nonzero pitch and family is passed over, and the same number is
        // then looked up as a table id.
        if (face.GetPitchAndFamily() == 0)
            return face;
    }
    return GetTableFontFace(n);
}

const CFontFace& CDrawing::GetTableFontFace(int n) const
{
    // Only a 16-bit id can name an entry of the second table.
    if (m_pFontTable != nullptr && n >= 0 && n <= 0xFFFF) {
        // Without the range test the cast would wrap, turning 65537 into id 1.
        if (const CFontEntry* pEntry = m_pFontTable->FindByID(static_cast<WORD>(n)))
            return pEntry->GetFace();
    }
    return GetDefaultFontFace();
}

// Name and character set must both match; the first of several equal faces wins.
int CDrawing::FindFont(const CString& strName, BYTE nCharSet) const
{
    for (size_t i = 0; i < m_Fonts.size(); i++) {
        if (m_Fonts[i].GetCharSet() == nCharSet && m_Fonts[i].GetName() == strName)
            return static_cast<int>(i);
    }
    return -1;
}

// Duplicates are not looked for, so call FindFont first to reuse an entry.
int CDrawing::AppendFont(const CFontFace& face)
{
    m_Fonts.push_back(face);
    return static_cast<int>(m_Fonts.size()) - 1;
}
