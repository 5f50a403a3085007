// CPaint: resizing with a selection handle (state 6). The drag works on a
// box in the frame about m_DragAnchor (the parent-space place of the local
// origin): m_DragSize is its size, and the box is written into the pin and
// size cells when the drag ends. A line's thickness handles resize its
// height about the local pin.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/DRect.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// The handle's place in the box as fractions of the width and the height:
// 0 the origin side, 1 the far side, 0.5 a middle (the handle does not move
// that side).
CDPoint HandleFractions(int nHandle)
{
    return CPaint::FramePoint(nHandle, 1.0, 1.0);
}

// One axis of a resize without the aspect rule: the dragged side goes to p,
// leaving at least m. rOrigin is the box's origin along the axis.
void DragSide(double f, double p, double m, double& rOrigin, double& rSize)
{
    if (f == 0.0) {
        p = std::min(p, rSize - m);
        rOrigin += p;
        rSize -= p;
    } else if (f == 1.0) {
        rSize = std::max(p, m);
    }
}

// The factor a side dragged to p asks for (the clamped p over the size), or
// 0 for a side the handle does not move.
double SideScale(double f, double p, double m, double size)
{
    if (f == 0.0)
        return (size - std::min(p, size - m)) / size;
    if (f == 1.0)
        return std::max(p, m) / size;
    return 0.0;
}

// The origin's step along an axis when the size is scaled by s: the side
// opposite the handle stays, and a middle handle keeps the box centred.
double ScaledOriginStep(double f, double size, double s)
{
    if (f == 0.0)
        return size - s * size;
    if (f == 0.5)
        return (size - s * size) / 2.0;
    return 0.0;
}

}  // namespace

void CPaint::BeginResize()
{
    CTransformCells& x = m_Xform;
    LocalToParent(m_DragAnchor, CTransform(), CDPoint(0.0, 0.0));
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    m_DragSize = CDPoint(w == 0.0 ? dScale : w, h == 0.0 ? dScale : h);
    SetCellValueUndoable(&x.Height, 1);
    if (m_2D) {
        SetCellValueUndoable(&x.Width, 1);
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
    }
}

void CPaint::TrackResize(const CDPoint& point, int nFlags)
{
    const BOOL bLockAspect = GetLockAspect();
    if (bLockAspect && (GetLockHeight() || GetLockWidth()))
        return;
    const CDPoint p = PageToAnchorLocal(point);
    if (!m_2D) {
        if (IsHeightHandle(m_HotHandle))
            TrackThickness(p.y);
        return;
    }
    if (m_HotHandle < 0 || m_HotHandle > 7)
        return;
    const double m = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const CDPoint f = HandleFractions(m_HotHandle);
    const bool bCorner = IsCornerHandle(m_HotHandle);
    // A corner keeps the proportions unless the keys say otherwise; a side
    // keeps them only when asked, and only when the other side may change.
    const BOOL bOtherLocked = IsWidthHandle(m_HotHandle) ? GetLockHeight() : GetLockWidth();
    bool bAspect = bCorner ? (nFlags == 0 || bLockAspect) : ((nFlags != 0 || bLockAspect) && !bOtherLocked);
    double w = m_DragSize.x;
    double h = m_DragSize.y;
    // A box without a side has no proportions to keep.
    if (!(w > 0.0) || !(h > 0.0))
        bAspect = false;
    CDPoint origin;
    if (!bAspect) {
        DragSide(f.x, p.x, m, origin.x, w);
        DragSide(f.y, p.y, m, origin.y, h);
    } else {
        // Neither side may fall below the smallest size, the side the handle
        // does not drag included.
        const double s = std::max({SideScale(f.x, p.x, m, w), SideScale(f.y, p.y, m, h), m / w, m / h});
        origin = CDPoint(ScaledOriginStep(f.x, w, s), ScaledOriginStep(f.y, h, s));
        w *= s;
        h *= s;
    }
    m_DragSize = CDPoint(w, h);
    if (origin.x != 0.0 || origin.y != 0.0)
        AnchorLocalToParent(m_DragAnchor, CTransform(), origin);
}

void CPaint::TrackThickness(double py)
{
    const double m = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const double dHeight = m_Xform.Height.GetValue();
    const double h0 = dHeight == 0.0 ? m : dHeight;
    const double l = m_Xform.LocPinY.GetValue();
    const double u = h0 - l;
    double& ht = m_DragSize.y;
    double y = 0.0;
    bool bMoved = false;
    if (l == 0.0 || u == 0.0) {
        // The pin on an edge: only the other edge moves.
        if (m_HotHandle == 3 && u != 0.0) {
            ht = std::max(py, m);
        } else if (m_HotHandle == 7 && l != 0.0) {
            y = std::min(py, ht - m);
            ht -= y;
            bMoved = true;
        }
    } else {
        // The pin keeps its share of the thickness: at most the smallest
        // size, shared the same way, lies on either side of it.
        const double a = l / h0 * m;
        const double b = u / h0 * m;
        const double lNow = l / h0 * ht;
        const double uNow = ht - lNow;
        const double r = lNow / uNow;
        if (m_HotHandle == 3) {
            y = (uNow > 0.0 || lNow < 0.0) ? std::max(py, lNow + b) : std::min(py, lNow - a);
            ht = std::max((y - lNow) * (1.0 + r), m);
            y -= ht;
            bMoved = true;
        } else if (m_HotHandle == 7) {
            y = (lNow > 0.0 || uNow < 0.0) ? std::min(py, lNow - a) : std::max(py, lNow + b);
            ht = std::max((lNow - y) * (1.0 + 1.0 / r), m);
            bMoved = true;
        }
    }
    if (bMoved)
        AnchorLocalToParent(m_DragAnchor, CTransform(), CDPoint(0.0, y));
}

void CPaint::EndResize()
{
    CTransformCells& x = m_Xform;
    if (m_2D) {
        x.PinX.SetValue(m_DragAnchor.x);
        x.PinY.SetValue(m_DragAnchor.y);
        TouchCell(x.PinX);
        TouchCell(x.PinY);
        if (!x.Width.IsLocked()) {
            x.Width.SetValue(m_DragSize.x);
            TouchCell(x.Width);
        }
    }
    if (!x.Height.IsLocked()) {
        x.Height.SetValue(m_DragSize.y);
        TouchCell(x.Height);
    }
    // With no local-pin offset the pin is the box's origin, which is where
    // the anchor stands.
    SetLocPinCache(0.0, 0.0);
    if (m_Context != nullptr) {
        const CDPoint corners[4] = {CDPoint(0.0, 0.0), CDPoint(m_DragSize.x, 0.0), m_DragSize,
                                    CDPoint(0.0, m_DragSize.y)};
        CDRect box;
        for (int i = 0; i < 4; i++) {
            CDPoint q;
            AnchorLocalToParent(q, m_ParentTransform, corners[i]);
            box = i == 0 ? CDRect(q.x, q.y, q.x, q.y)
                         : CDRect(std::min(box.left, q.x), std::min(box.top, q.y), std::max(box.right, q.x),
                                  std::max(box.bottom, q.y));
        }
        m_Context->JoinInvalidRect(box);
    }
    if (!m_2D && x.Height.IsLocked()) {
        UpdateLocPinCache();
    } else {
        PlacePinAfterResize();
    }
    SetParentTransform(m_ParentTransform);
    RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
}
