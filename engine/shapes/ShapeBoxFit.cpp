// The path shape's box fit: after its geometry changed the box (Width,
// Height and pin) is fitted to the outline again, so that the row cells,
// relative to Width and Height, keep describing the same outline.
#include <algorithm>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"

void CShape::ResetTransformFormulas()
{
    RemoveFlags(kUpdPath);
    AddFlags(kUpdInvalidate | kUpdRows);
    if (m_Context != nullptr)
        m_Context->QueueShapeUpdate(this);
    EvalLocPin();
    if (GetLockCalcWH() || !Is2D())
        return;

    CTransformCells& x = m_Xform;
    SetCellValueUndoable(&x.Width, 1);
    SetCellValueUndoable(&x.Height, 1);
    SetCellValueUndoable(&x.PinX, 1);
    SetCellValueUndoable(&x.PinY, 1);

    // The outline's box in the unrotated local frame, geometry alone.
    const double dAngle = x.Angle.GetValue();
    x.Angle.SetResult(0.0);
    CDPoint min;
    CDPoint max;
    ComputeBounds(CTransform(), min, max, 1);
    x.Angle.SetResult(dAngle);

    MoveOriginToBounds(&min, &max);

    // A box is never narrower or lower than one page unit at the scale.
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    x.Width.SetValue(std::max(max.x - min.x, dScale * 1.0));
    x.Height.SetValue(std::max(max.y - min.y, dScale * 1.0));

    SetParentTransform(m_ParentTransform);
    EvalLocPin();
    if (m_Context != nullptr) {
        m_Context->QueueRecalc(&x.Width, this);
        m_Context->QueueRecalc(&x.Height, this);
        m_Context->QueueRecalc(&x.PinX, this);
        m_Context->QueueRecalc(&x.PinY, this);
    }
    FollowSizeWithPoints();
    AddFlags(kUpdGuideGlue | kUpdLocPin | kUpdConnections | kUpdControls | kUpdInvalidateFirst
             | kUpdNotifyPage | kUpdParentTransform | kUpdHandles);

    FinishBoxFit();
}

void CShape::FollowSizeWithPoints()
{
    // Connection points and controls relative to the size follow it.
    for (const auto& pPoint : m_Connections) {
        FollowSizeCell(pPoint->X);
        FollowSizeCell(pPoint->Y);
    }
    for (const auto& pControl : m_Controls) {
        FollowSizeCell(pControl->X);
        FollowSizeCell(pControl->Y);
    }
}

void CShape::FinishBoxFit()
{
    CTransformCells& x = m_Xform;
    // A plain pin follows a relative local pin.
    if (x.LocPinX.IsRelative() && x.LocPinY.IsRelative()
        && (x.PinX.IsPlainValue() || x.PinY.IsPlainValue())) {
        x.LocPinX.Recalculate();
        x.LocPinY.Recalculate();
        CDPoint p;
        LocalToParent(p, CTransform(), CDPoint(x.LocPinX.GetValue(), x.LocPinY.GetValue()));
        if (x.PinX.IsPlainValue()) {
            x.PinX.SetValue(p.x);
            TouchCell(x.PinX);
        }
        if (x.PinY.IsPlainValue()) {
            x.PinY.SetValue(p.y);
            TouchCell(x.PinY);
        }
        UpdateLocPinCache();
    } else {
        AddFlags(kUpdReanchor);
    }
    AddFlags(kUpdRelativeB | kUpdEndPointsDone);
}
