// CBoxPicture: the box hit test and the class's own resize-handle test of
// the picture shapes.
#include "engine/shapes/BoxPicture.h"

#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRecords.h"

namespace {

// Protection kind of IsLocked: the shape cannot be resized at all.
constexpr int kLockNoResize = 10;
// Half the side of a handle's hit box, local units.
constexpr double kHandleReach = 5.0;

}  // namespace

CDPoint CBoxPicture::HandlePosition(int nHandle) const
{
    if (nHandle < static_cast<int>(m_Handles.size()))
        return m_Handles[static_cast<size_t>(nHandle)].m_Pos;
    // A cleared shape has no handle records: the frame point they would hold.
    return FramePoint(nHandle, m_Xform.Width.GetValue(), m_Xform.Height.GetValue());
}

CPaint* CBoxPicture::HitTest(const CDPoint& point, int nKind)
{
    const CDPoint corner0 = HandlePosition(0);
    const CDPoint corner4 = HandlePosition(4);
    CDRect* pMarquee = m_Context != nullptr ? m_Context->GetMarqueeRect() : nullptr;
    if (pMarquee != nullptr && !pMarquee->IsEmpty()) {
        CDRect box;
        const CDPoint a = LocalToPage(corner0);
        const CDPoint b = LocalToPage(corner4);
        box.left = a.x;
        box.top = a.y;
        box.right = b.x;
        box.bottom = b.y;
        box.Normalize();
        CDRect marquee = *pMarquee;
        marquee.Normalize();
        const bool bMeets = box.left <= marquee.right && marquee.left <= box.right
            && box.top <= marquee.bottom && marquee.top <= box.bottom;
        return bMeets ? this : nullptr;
    }
    if (CPaint::HitTest(point, nKind) == nullptr)
        return nullptr;

    const CDPoint p = PageToLocal(point);
    if (p.x > 0.0 && p.x < corner4.x && p.y > 0.0 && p.y < corner4.y)
        return this;
    static constexpr int kEdges[4][2] = {{0, 2}, {2, 4}, {4, 6}, {6, 0}};
    for (const auto& edge : kEdges) {
        if (HitSegment(p, HandlePosition(edge[0]), HandlePosition(edge[1])))
            return this;
    }
    return nullptr;
}

int CBoxPicture::HitHandle(const CDPoint& point, HandleHit& hit, int bRemember)
{
    m_HotHandle = -1;
    const CDPoint local = PageToLocal(point);
    const double x = std::trunc(local.x);
    const double y = std::trunc(local.y);

    // Without a view there is no tool that shows the handles.
    const int nTool = m_Context != nullptr ? m_Context->GetMode() : -1;
    if (nTool != TOOL_SELECT && nTool != TOOL_PLACE_SHAPE)
        return 0;
    if (IsLocked(kLockNoResize))
        return 0;

    const BOOL bLockWidth = GetLockWidth();
    const BOOL bLockHeight = GetLockHeight();
    for (int i = 0; i < static_cast<int>(m_Handles.size()); i++) {
        const CHandleRecord handle = m_Handles[static_cast<size_t>(i)];
        if (!handle.m_bPresent)
            return 0;
        const double left = std::trunc(handle.m_Pos.x - kHandleReach);
        const double right = std::trunc(handle.m_Pos.x + kHandleReach);
        const double top = std::trunc(handle.m_Pos.y - kHandleReach);
        const double bottom = std::trunc(handle.m_Pos.y + kHandleReach);
        if (!(x >= left && x < right && y >= top && y < bottom))
            continue;
        // A locked side's handles are taken only where that side stays.
        const bool bAccepted = (!bLockWidth && !bLockHeight) || ((i == 3 || i == 7) && bLockWidth)
            || ((i == 1 || i == 5) && bLockHeight);
        if (!bAccepted)
            continue;
        if (bRemember)
            m_HotHandle = i;
        hit.nHandle = i;
        hit.nHitCode = HANDLE_HIT_RESIZE;
        hit.point = LocalToPage(handle.m_Pos);
        return 1;
    }
    return 0;
}
