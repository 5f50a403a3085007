// The view helpers of the row classes: tolerance, device points, the
// control-handle tools and handle glyphs.
#include "engine/cells/RowView.h"

#include "engine/cells/GeometryMath.h"
#include "engine/cells/GeometryRecords.h"
#include "engine/cells/PaintBase.h"
#include "engine/cells/RowGeometry.h"
#include "engine/cells/ViewContextBase.h"

// Serves rows with a pick tolerance, page-to-device conversion, a check for the control tools and
// handle glyphs. The first three ask the owner for its view context and fall back when either is
// null, so callers need no check of their own. The tolerance is 10 times the context's scale over
// zoom: 0.5 gives 5.0, and no context gives 10.0.
double RowHandleTolerance(const CPaintBase* pOwner)
{
    const CViewContextBase* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    return 10.0 * (pContext != nullptr ? pContext->GetScaleOverZoom() : 1.0);
}

POINT RowPageToDevice(const CPaintBase* pOwner, const CDPoint& page)
{
    const CViewContextBase* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    if (pContext != nullptr) {
        const CPoint pt = pContext->PageToDevicePoint(page);
        POINT result;
        result.x = pt.x;
        result.y = pt.y;
        return result;
    }
    // Without a context page units count as device units one to one, rounded to whole numbers.
    POINT result;
    result.x = RoundToInt(page.x);
    result.y = RoundToInt(page.y);
    return result;
}

POINT RowPageToClampedDevice(const CPaintBase* pOwner, const CDPoint& page)
{
    POINT pt = RowPageToDevice(pOwner, page);
    // Clamping follows the conversion because the limit applies to device coordinates; x and y are
    // limited separately.
    pt.x = ClampRowDeviceCoordinate(pt.x);
    pt.y = ClampRowDeviceCoordinate(pt.y);
    return pt;
}

bool RowControlToolActive(const CPaintBase* pOwner)
{
    const CViewContextBase* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return false;
    const int nTool = pContext->GetMode();
    return nTool == ROW_TOOL_SECTOR || nTool == ROW_TOOL_ARC;
}

void DrawRowGlyph(CPaintBase* pOwner, int nGlyphRow, const CDPoint& local, bool bHighlight, int nGlyph)
{
    if (pOwner == nullptr)
        return;
    // Highlighting wins over the lock, so a locked vertex shows its cross only while not
    // highlighted; nGlyph counts only when neither applies.
    if (bHighlight)
        pOwner->DrawHandleGlyph(nGlyphRow, pOwner->LocalToDevice(local), GLYPH_COLUMN_HIGHLIGHT);
    else if (pOwner->IsVertexLocked())
        DrawRowCross(pOwner, local);
    else
        pOwner->DrawHandleGlyph(nGlyphRow, pOwner->LocalToDevice(local), nGlyph);
}

void DrawRowCross(CPaintBase* pOwner, const CDPoint& local)
{
    if (pOwner != nullptr)
        pOwner->DrawHandleGlyph(GLYPH_ROW_CROSS, pOwner->LocalToDevice(local), 1);
}
