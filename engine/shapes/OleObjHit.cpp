// COleObj: hits on the frame, its selection handles, and the item's
// position rectangle kept with the frame after a drag.
#include <algorithm>
#include <cstdlib>

#include "engine/render/EmbeddedItem.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRecords.h"

namespace {

// Half the side of a handle's hit square, local units.
constexpr int kHandleReach = 5;

}  // namespace

CPaint* COleObj::HitTest(const CDPoint& point, int nKind)
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    if (m_Context != nullptr && !m_Context->GetMarqueeRect()->IsEmpty()) {
        CDRect marquee = *m_Context->GetMarqueeRect();
        marquee.Normalize();
        const CDPoint a = LocalToPage(FramePoint(0, w, h));
        const CDPoint b = LocalToPage(FramePoint(4, w, h));
        CDRect frame(a.x, a.y, b.x, b.y);
        frame.Normalize();
        CDRect common;
        return common.Intersect(frame, marquee) ? this : nullptr;
    }
    if (CPaint::HitTest(point, nKind) == nullptr)
        return nullptr;
    // Inside counts even where the object draws nothing.
    const CDPoint local = PageToLocal(point);
    if (local.x > 0.0 && local.x < w && local.y > 0.0 && local.y < h)
        return this;
    for (const auto& [from, to] : {std::pair{0, 2}, std::pair{2, 4}, std::pair{4, 6}, std::pair{6, 0}}) {
        if (HitSegment(point, LocalToPage(FramePoint(from, w, h)), LocalToPage(FramePoint(to, w, h))))
            return this;
    }
    return nullptr;
}

int COleObj::HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>*, int bRecordHot)
{
    m_HotHandle = -1;
    const POINT local = PageToLocal(point).ToPoint();
    const bool bLockWidth = IsLocked(5) != FALSE;
    const bool bLockHeight = IsLocked(6) != FALSE;
    for (int i = 0; i < int(m_Handles.size()) && m_Handles[size_t(i)].m_bPresent; i++) {
        const POINT at = m_Handles[size_t(i)].m_Pos.ToPoint();
        if (std::abs(int64_t(local.x) - at.x) > kHandleReach
            || std::abs(int64_t(local.y) - at.y) > kHandleReach)
            continue;
        // A corner changes both sides; a side's middle only the side across
        // it (1 and 5 the width, 3 and 7 the height).
        const bool bHeld = IsCornerHandle(i) ? (bLockWidth || bLockHeight)
            : IsWidthHandle(i)               ? bLockWidth
                                             : bLockHeight;
        if (bHeld)
            continue;
        if (bRecordHot)
            m_HotHandle = i;
        hit.nHandle = i;
        hit.nHitCode = HANDLE_HIT_RESIZE;
        return 1;
    }
    return 0;
}

int COleObj::EndHandleDrag(int nArgument)
{
    const int nResult = CPaint::EndHandleDrag(nArgument);
    if (m_pClientItem != nullptr)
        m_pClientItem->SetPositionRect(GetDeviceFrame());
    return nResult;
}

int COleObj::RecalcGlue()
{
    if (m_UpdateFlags & kUpdHandles)
        ResetHandles();
    return CPaint::RecalcGlue();
}
