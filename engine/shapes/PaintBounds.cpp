// CPaint: the bounding box of a shape on its page, its union over a list of
// shapes, and the box of the frame's corners through a transform, which the
// group's box is built from.
#include "engine/shapes/Paint.h"

#include <algorithm>

#include "engine/render/ViewContext.h"
#include "engine/shapes/BoxUnion.h"

// Builds a shape's upright box and hands it out. UpdateBounds takes the frame's four corners
// through the parent transform, widens the box for the shadow and passes it to SetBounds.
// GetBoundsRect, UnionBounds and GetExtents read only the stored corners, so a changed size shows
// there only after an update.
void CPaint::GetTransformedBox(const CTransform& t, CDPoint& min, CDPoint& max) const
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const CDPoint corners[4] = {CDPoint(0.0, 0.0), CDPoint(0.0, h), CDPoint(w, 0.0), CDPoint(w, h)};
    // All four corners are needed because a rotation can make any of them the outermost.
    LocalToParent(min, t, corners[0]);
    max = min;
    for (int i = 1; i < 4; i++) {
        CDPoint p;
        LocalToParent(p, t, corners[i]);
        WidenToPoint(min, max, p);
    }
}

void CPaint::AddShadowBounds(CDPoint& min, CDPoint& max) const
{
    if (m_Fill.ShadowPattern == 0 || m_Context == nullptr)
        return;
    // The offset moves only the edge it points at: dx = 5 pushes max.x out by 5, dx = -3 pulls
    // min.x back by 3.
    const double dx = m_Context->GetShadowOffsetX();
    const double dy = m_Context->GetShadowOffsetY();
    (dx > 0.0 ? max.x : min.x) += dx;
    (dy > 0.0 ? max.y : min.y) += dy;
}

int CPaint::ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int)
{
    GetTransformedBox(transform, min, max);
    AddShadowBounds(min, max);
    return 1;
}

void CPaint::UpdateBounds()
{
    CDPoint min = m_BoundsMin;
    CDPoint max = m_BoundsMax;
    ComputeBounds(m_ParentTransform, min, max, 0);
    SetBounds(min, max);
}

int CPaint::GetBoundsRect(CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    if (bFirst) {
        min = m_BoundsMin;
        max = m_BoundsMax;
        bFirst = FALSE;
    } else {
        WidenToPoint(min, max, m_BoundsMin);
        WidenToPoint(min, max, m_BoundsMax);
    }
    return 1;
}

int CPaint::UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    // A skipped shape leaves bFirst set, so the next one counted still starts the box.
    if (GetNonPrinting() || CheckLayer(CViewContext::kLayerHidden))
        return 0;
    return CPaint::GetBoundsRect(min, max, bFirst);
}

int CPaint::GetExtents(CDPoint& min, CDPoint& max)
{
    min = m_BoundsMin;
    max = m_BoundsMax;
    return 1;
}

void CPaint::GetHandlesPageBox(CDPoint& min, CDPoint& max) const
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    // Measured from the current size cells, without the shadow.
    min = max = LocalToPage(FramePoint(0, w, h));
    for (int i = 1; i < 8; i++)
        WidenToPoint(min, max, LocalToPage(FramePoint(i, w, h)));
}
