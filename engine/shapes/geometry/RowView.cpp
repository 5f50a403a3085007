// The view helpers of the row classes: tolerance, device points, the
// control-handle tools and handle glyphs.
#include "engine/shapes/geometry/RowView.h"

#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/RowGeometry.h"

double RowHandleTolerance(const CPaint* pOwner)
{
    const auto* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    return 10.0 * (pContext != nullptr ? pContext->GetScaleOverZoom() : 1.0);
}

POINT RowPageToDevice(const CPaint* pOwner, const CDPoint& page)
{
    // A null owner and an owner without a view take the same path, so callers need not test for
    // either before they ask for a device point.
    const auto* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    if (pContext != nullptr) {
        const CPoint pt = pContext->PageToDevicePoint(page);
        POINT result;
        result.x = pt.x;
        result.y = pt.y;
        return result;
    }
    POINT result;
    result.x = RoundToInt(page.x);
    result.y = RoundToInt(page.y);
    return result;
}

POINT RowPageToClampedDevice(const CPaint* pOwner, const CDPoint& page)
{
    // The point is rounded to whole pixels before it is clamped, so the truncation in
    // ClampRowDeviceCoordinate has no fraction left to drop: without a context a page x of 40000.6
    // becomes 40001 and then 32000.
    POINT pt = RowPageToDevice(pOwner, page);
    pt.x = ClampRowDeviceCoordinate(pt.x);
    pt.y = ClampRowDeviceCoordinate(pt.y);
    return pt;
}

bool RowControlToolActive(const CPaint* pOwner)
{
    const auto* pContext = pOwner != nullptr ? pOwner->GetViewContext() : nullptr;
    // Without a context there is no tool to ask, so control handles are neither drawn nor hit.
    if (pContext == nullptr)
        return false;
    const int nTool = pContext->GetMode();
    return nTool == ROW_TOOL_SECTOR || nTool == ROW_TOOL_ARC;
}

void DrawRowGlyph(CPaint* pOwner, int nGlyphRow, const CDPoint& local, bool bHighlight, int nGlyph)
{
    if (pOwner == nullptr)
        return;
    // The highlight is tested before the lock, so a highlighted handle keeps its own glyph row
    // even while the owner's vertices are locked; the cross replaces only the plain state.
    if (bHighlight)
        pOwner->DrawHandleGlyph(nGlyphRow, pOwner->LocalToDevice(local), GLYPH_COLUMN_HIGHLIGHT);
    else if (pOwner->IsVertexLocked())
        DrawRowCross(pOwner, local);
    else
        pOwner->DrawHandleGlyph(nGlyphRow, pOwner->LocalToDevice(local), nGlyph);
}

void DrawRowCross(CPaint* pOwner, const CDPoint& local)
{
    if (pOwner != nullptr)
        pOwner->DrawHandleGlyph(GLYPH_ROW_CROSS, pOwner->LocalToDevice(local), 1);
}
