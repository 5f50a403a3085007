// CViewContext: what the shapes and the text commands read of the
// drawing's palette, fonts and layers, and font sizes as the in-place
// editor's twips.
#include "engine/render/ViewContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/FontTable.h"

namespace {

constexpr int kPaletteSize = 256;

}  // namespace

COLORREF CViewContext::GetPaletteColor(int n) const
{
    if (m_pDrawing == nullptr || n < 0 || n >= kPaletteSize)
        return RGB(0, 0, 0);
    return m_pDrawing->GetPaletteColor(n);
}

int CViewContext::FindPaletteIndex(COLORREF color) const
{
    if (m_pDrawing == nullptr)
        return -1;
    for (int i = 0; i < kPaletteSize; i++) {
        if (m_pDrawing->GetPaletteColor(i) == color)
            return i;
    }
    return -1;
}

const CFontFace& CViewContext::GetFontEntry(int nFont) const
{
    static const CFontFace kNoFace;
    return m_pDrawing != nullptr ? m_pDrawing->GetFontFace(nFont) : kNoFace;
}

namespace {

// Twips per point at the mapping: 254 / 72 page units per point, the
// view's pixels per page unit at its zoom, 1440 twips per screen inch. 0
// when a factor is not positive and finite.
double TwipsPerPoint(double dPixelsPerUnit, double dZoom, int nScreenDpi)
{
    const double dFactor = 254.0 / 72.0 * dPixelsPerUnit * dZoom * 1440.0 / nScreenDpi;
    return nScreenDpi > 0 && dPixelsPerUnit > 0.0 && dZoom > 0.0 && std::isfinite(dFactor) ? dFactor : 0.0;
}

}  // namespace

int CViewContext::FontSizeToTwips(double dPoints) const
{
    return RoundToInt(dPoints * TwipsPerPoint(m_dResolutionY, m_dZoom, m_nScreenDpiY));
}

int CViewContext::TwipsToFontSize(double dTwips) const
{
    const double dFactor = TwipsPerPoint(m_dResolutionY, m_dZoom, m_nScreenDpiY);
    return dFactor > 0.0 ? RoundToInt(dTwips / dFactor) : 0;
}

int CViewContext::FontSizeToPixels(double dPoints) const
{
    return RoundToInt(m_dZoom * m_dResolutionY * dPoints * (254.0 / 72.0));
}

int CViewContext::PageToTwipsX(double dLength) const
{
    if (m_nScreenDpiX <= 0)
        return 0;
    // In 64 bits: a long length at a large zoom must not wrap.
    const int64_t nPixels = RoundToInt(m_dZoom * m_dResolutionX * dLength);
    return static_cast<int>(std::clamp<int64_t>(nPixels * 1440 / m_nScreenDpiX, INT32_MIN, INT32_MAX));
}

int CViewContext::TestLayerFlag(int nLayer, int nTest) const
{
    if (m_pDrawing == nullptr)
        return 0;
    const bool bHidden = m_pDrawing->IsLayerVisible(nLayer) == FALSE;
    const bool bLocked = m_pDrawing->IsLayerLocked(nLayer) != FALSE;
    switch (nTest) {
    case kLayerHidden:
        return bHidden ? 1 : 0;
    case kLayerLocked:
        return bLocked ? 1 : 0;
    case kLayerHiddenOrLocked:
        return bHidden || bLocked ? 1 : 0;
    default:
        return 0;
    }
}
