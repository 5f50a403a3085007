// CViewContext: what the shapes read of the drawing's palette and layers.
#include "engine/render/ViewContext.h"

#include "engine/render/DrawingBase.h"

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
