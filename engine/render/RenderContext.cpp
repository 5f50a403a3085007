// CRenderContext: the page-offset conversions and fitting the offset to a
// shape.
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/cells/PaintBase.h"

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

void CRenderContext::FitShape(CPaintBase* pShape)
{
    if (pShape == nullptr)
        return;
    const CTransformCells* pCells = pShape->GetTransformCells();
    const double w = pCells->Width.GetValue();
    const double h = pCells->Height.GetValue();
    const CDPoint corners[4] = {pShape->LocalToPage(CDPoint(0.0, 0.0)), pShape->LocalToPage(CDPoint(0.0, h)),
                                pShape->LocalToPage(CDPoint(w, h)), pShape->LocalToPage(CDPoint(w, 0.0))};
    CDPoint offset = corners[0];
    for (const CDPoint& corner : corners) {
        offset.x = std::min(offset.x, corner.x);
        offset.y = std::min(offset.y, corner.y);
    }
    if (offset != m_PageOffset) {
        const double dx = offset.x - m_PageOffset.x;
        const double dy = offset.y - m_PageOffset.y;
        const CDRect moved(m_InvalidRect.left + dx, m_InvalidRect.top + dy, m_InvalidRect.right + dx,
                           m_InvalidRect.bottom + dy);
        m_InvalidRect.UnionRect(m_InvalidRect, moved);
    }
    m_PageOffset = offset;
}
