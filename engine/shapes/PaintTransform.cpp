// CPaint: the coordinate spaces of a shape. Local space runs from (0, 0) to
// (Width, Height); the local pin sits on the pin (PinX, PinY) of the parent
// space; the stored parent transform maps parent space to the page.
#include "engine/shapes/Paint.h"

#include <cmath>

#include "engine/shapes/TransformOps.h"

// Moves p so that the local pin is the origin, then flips, rotates, adds the pin and applies
// outer. With offset (-2, -1), pin (10, 5), a quarter turn and no flip, (4, 1) becomes (2, 0),
// then (0, 2), then (10, 7) before outer.
void CPaint::LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const
{
    p = p + m_LocPinOffset;
    // Flipping after the offset mirrors about the local pin; flipping after the rotation instead
    // would give another result for a turned shape.
    if (m_Xform.FlipX.GetValue())
        p.x = -p.x;
    if (m_Xform.FlipY.GetValue())
        p.y = -p.y;
    const double dAngle = m_Xform.Angle.GetValue();
    const double dPinX = m_Xform.PinX.GetValue();
    const double dPinY = m_Xform.PinY.GetValue();
    CTransform t(dPinX, dPinY, dAngle, 1, 1);
    if (dAngle != 0.0) {
        t.x = p.x * std::cos(dAngle) - p.y * std::sin(dAngle) + dPinX;
        t.y = p.x * std::sin(dAngle) + p.y * std::cos(dAngle) + dPinY;
    } else {
        t.x = dPinX + p.x;
        t.y = dPinY + p.y;
    }
    ApplyTransform(t, outer);
    result = CDPoint(t.x, t.y);
}

void CPaint::ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const
{
    // The placement as seen in outer's parent space: composing a flip into
    // the rotation reverses its sense, which the composed angle reflects, so
    // the steps below undo LocalToParent exactly.
    CTransform t = GetTransform();
    ApplyTransform(t, outer);
    q = MapIntoFrame(t, q);
    // The offset is the negated local pin, so subtracting it moves the origin back from the pin to
    // the local corner.
    result = CDPoint(q.x - m_LocPinOffset.x, q.y - m_LocPinOffset.y);
}

CDPoint CPaint::GetParentCenter() const
{
    CDPoint result;
    // A default transform as outer keeps the result in parent space.
    LocalToParent(result, CTransform(), GetCenter());
    return result;
}

CDPoint CPaint::GetPageCenter() const
{
    return LocalToPage(GetCenter());
}

// LocalToParent with m_DragAnchor in place of the pin: p is measured from the anchor, so no local
// pin offset is added.
void CPaint::AnchorLocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const
{
    if (m_Xform.FlipX.GetValue())
        p.x = -p.x;
    if (m_Xform.FlipY.GetValue())
        p.y = -p.y;
    const double a = m_Xform.Angle.GetValue();
    CTransform t(m_DragAnchor.x, m_DragAnchor.y, a, 1, 1);
    t.x = m_DragAnchor.x + p.x * std::cos(a) - p.y * std::sin(a);
    t.y = m_DragAnchor.y + p.x * std::sin(a) + p.y * std::cos(a);
    ApplyTransform(t, outer);
    result = CDPoint(t.x, t.y);
}

// The way back from AnchorLocalToParent with the stored parent transform; the flips travel in t as
// signs.
CDPoint CPaint::PageToAnchorLocal(CDPoint q) const
{
    CTransform t(m_DragAnchor.x, m_DragAnchor.y, m_Xform.Angle.GetValue(), m_Xform.FlipX.GetValue() ? -1 : 1,
                 m_Xform.FlipY.GetValue() ? -1 : 1);
    ApplyTransform(t, m_ParentTransform);
    return MapIntoFrame(t, q);
}

CTransform CPaint::GetLocalToPageTransform() const
{
    return GetLocalToParentTransform(m_ParentTransform);
}

// GetTransform places the pin; this places local (0, 0) by sending the offset through the same
// flips and rotation. Offset (-2, -1) and pin (10, 5), unturned and unflipped, give (8, 4).
CTransform CPaint::GetLocalToParentTransform(const CTransform& outer) const
{
    CTransform t = GetTransform();
    CDPoint o = m_LocPinOffset;
    if (m_Xform.FlipX.GetValue())
        o.x = -o.x;
    if (m_Xform.FlipY.GetValue())
        o.y = -o.y;
    RotatePoint(o, m_Xform.Angle.GetValue());
    t.x += o.x;
    t.y += o.y;
    ApplyTransform(t, outer);
    return t;
}

// Run this after the LocPin cells change, since the mappings read the cached offset and not the
// cells.
void CPaint::UpdateLocPinCache()
{
    SetLocPinCache(CDPoint(0.0 - m_Xform.LocPinX.GetValue(), 0.0 - m_Xform.LocPinY.GetValue()));
}

// Recalculates the cells only; the cached offset is renewed by UpdateLocPinCache, which must
// follow.
void CPaint::EvalLocPin()
{
    if (m_Xform.LocPinX.IsRelative())
        m_Xform.LocPinX.Recalculate();
    if (m_Xform.LocPinY.IsRelative())
        m_Xform.LocPinY.Recalculate();
}

CDPoint CPaint::LocalToPage(CDPoint p) const
{
    CDPoint result;
    LocalToParent(result, m_ParentTransform, p);
    return result;
}

CDPoint CPaint::PageToLocal(CDPoint q) const
{
    CDPoint result;
    ParentToLocal(result, m_ParentTransform, q);
    return result;
}

// The local pin offset is not included, so callers have to account for it themselves.
CTransform CPaint::GetTransform() const
{
    return CTransform(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue(), m_Xform.Angle.GetValue(),
                      m_Xform.FlipX.GetValue() ? -1 : 1, m_Xform.FlipY.GetValue() ? -1 : 1);
}
