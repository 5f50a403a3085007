// CExtentPicture: what the drag's pictures share (the dragged objects, or a
// dragged text): a context that draws a page extent from the device origin at
// a view's zoom, and a white bitmap like the screen's of the extent's size in
// pixels, selected into a memory DC that draws as the view's own picture.
#pragma once

#include <memory>

#include "engine/cells/DRect.h"
#include "engine/render/RenderContext.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

class CDrawingBase;
class CViewContext;

class CExtentPicture {
public:
    // Pictures only below this many pixels (before the extra pixel each
    // way); beyond kMaxSide a side is too large whatever the other is,
    // which keeps the rounding within 64 bits.
    static constexpr int64_t kMaxPixels = 2000000;
    static constexpr double kMaxSide = 1.0e12;

    // FALSE, and nothing made, when the extent is not finite and positive,
    // its size in pixels is beyond the limits (counted in 64 bits, each
    // side first), or empty when bEmptyAllowed is FALSE, or no bitmap or
    // DC can be made. hViewDC: the view's memory DC, whose antialiasing the
    // picture takes (may be null).
    BOOL Create(CDrawingBase* pDrawing, const CViewContext& view, const CDPoint& lower, const CDPoint& extent,
                BOOL bEmptyAllowed, HDC hViewDC);

    CRenderContext& Context() { return m_context; }
    CDC& DC() { return m_dc; }
    // The size in pixels, one more each way so that the right and bottom
    // edges are inside.
    CSize Size() const { return m_size; }
    // The bitmap, taken out of the DC.
    std::unique_ptr<CBitmap> Release();

    ~CExtentPicture();

private:
    CRenderContext m_context;
    CDC m_dc;
    std::unique_ptr<CBitmap> m_pBitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CSize m_size;
};
