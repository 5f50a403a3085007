// CRenderContext: the page-offset conversions and fitting the offset to a
// shape.
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/cells/CellOwner.h"

// Converts between device and page coordinates by handing one stored page offset to the shared
// mapping functions, so both directions agree. FitShape replaces that offset, and later
// conversions follow it; results computed earlier still belong to the old one.
CRenderContext::~CRenderContext() = default;

CDRect CRenderContext::DeviceToPageRect(const CRect& rc) const
{
    return MapDeviceRect(rc, m_PageOffset);
}

void CRenderContext::DeviceToPagePoint(CDPoint& pt) const
{
    MapDevicePoint(pt, m_PageOffset);
}

CRect CRenderContext::PageToDeviceRect(const CDRect& rc) const
{
    return MapPageRect(rc, m_PageOffset);
}

CPoint CRenderContext::PageToDevicePoint(const CDPoint& pt) const
{
    return MapPagePoint(pt, m_PageOffset);
}

CDPoint CRenderContext::PageToDevicePointD(const CDPoint& pt) const
{
    return MapPagePointD(pt, m_PageOffset);
}

void CRenderContext::FitShape(const CDPoint* pCorners)
{
    if (pCorners == nullptr)
        return;
    const CDPoint* corners = pCorners;
    // The minimum is taken per axis, so the offset need not be a corner: (30, 20) and (10, 40)
    // give (10, 20).
    CDPoint offset = corners[0];
    for (int i = 0; i < 4; i++) {
        const CDPoint& corner = corners[i];
        offset.x = std::min(offset.x, corner.x);
        offset.y = std::min(offset.y, corner.y);
    }
    // Must run before the new offset is stored, since the shift is measured from the old one: (10,
    // 20) to (15, 18) moves the copy by (5, -2).
    if (offset != m_PageOffset) {
        const double dx = offset.x - m_PageOffset.x;
        const double dy = offset.y - m_PageOffset.y;
        const CDRect moved(m_InvalidRect.left + dx, m_InvalidRect.top + dy, m_InvalidRect.right + dx,
                           m_InvalidRect.bottom + dy);
        m_InvalidRect.UnionRect(m_InvalidRect, moved);
    }
    m_PageOffset = offset;
}
