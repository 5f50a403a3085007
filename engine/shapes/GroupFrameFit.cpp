// CGroup: fitting its frame to its members, moving the members inside it and
// preparing a group just filled with shapes.
#include "engine/shapes/Group.h"

#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/shapes/BoxUnion.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"

namespace {

// A frame is never thinner than one page unit.
double FrameSpan(double dLow, double dHigh)
{
    const double d = dHigh - dLow;
    return d > 1.0 ? d : 1.0;
}

// A locked cell (its formula begins with "=", which locks it once compiled)
// goes back to its formula's value.
void FollowLockedFormula(CCell& cell, CPaint& owner)
{
    const CString& strFormula = cell.GetFormulaText();
    if (!cell.IsLocked() && !(strFormula.GetLength() > 0 && strFormula[0] == '='))
        return;
    if (cell.GetCompiledFormula() == nullptr)
        cell.CompileFormula(&owner);
    if (cell.GetCompiledFormula() != nullptr)
        cell.Recalculate();
}

// The member's pin, and a line's ends too, move by (dx, dy) as plain values.
void ShiftMember(CPaint& member, double dx, double dy)
{
    CTransformCells& cells = *member.GetTransformCells();
    cells.PinX.SetValue(cells.PinX.GetValue() + dx);
    cells.PinY.SetValue(cells.PinY.GetValue() + dy);
    if (member.Is2D())
        return;
    member.BeginX.SetValue(member.BeginX.GetValue() + dx);
    member.BeginY.SetValue(member.BeginY.GetValue() + dy);
    member.EndX.SetValue(member.EndX.GetValue() + dx);
    member.EndY.SetValue(member.EndY.GetValue() + dy);
}

}  // namespace

void CGroup::ResetTransformFormulas()
{
    CTransformCells& x = m_Xform;
    x.LocPinX.SetRelative(&x.Width, 0.5);
    x.LocPinY.SetRelative(&x.Height, 0.5);
    // The members' frames in the group's own coordinates: the fitted frame
    // starts at their lowest corner.
    CDPoint min;
    CDPoint max;
    bool bHave = false;
    const CTransform identity;
    for (const auto& pMember : m_Members) {
        if (pMember->GetType() == SHAPE_GUIDE)
            continue;
        CDPoint lo;
        CDPoint hi;
        pMember->GetTransformedBox(identity, lo, hi);
        TakeBox(min, max, bHave, lo, hi);
    }
    x.Width.SetValue(FrameSpan(min.x, max.x));
    x.Height.SetValue(FrameSpan(min.y, max.y));
    MoveOriginToBounds(min, max);
    SetParentTransform(m_ParentTransform);
    EvalLocPin();
    ResetHandles();
    // The local pin moved with the size: the pin follows it on the next
    // recalculation (kUpdReanchor), the members taking the bits too.
    m_UpdateFlags &= ~kUpdPath;
    m_UpdateFlags |= kUpdGuideGlue | kUpdLocPin | kUpdConnections | kUpdControls | kUpdInvalidateFirst
        | kUpdNotifyPage | kUpdParentTransform | kUpdHandles | kUpdRows | kUpdInvalidate;
    AddFlags(kUpdRelativeB | kUpdEndPointsDone | kUpdReanchor);
}

void CGroup::MoveOriginToBounds(const CDPoint& min, const CDPoint&)
{
    // The frame point min becomes the origin: the pin moves by where min
    // lies from the old origin, seen through the group's flips and angle
    // (the local-pin cache stays, so the members keep their page places).
    CTransformCells& x = m_Xform;
    CDPoint shift(x.FlipX.GetValue() ? -min.x : min.x, x.FlipY.GetValue() ? -min.y : min.y);
    RotatePoint(shift, x.Angle.GetValue());
    x.PinX.SetValue(x.PinX.GetValue() + shift.x);
    x.PinY.SetValue(x.PinY.GetValue() + shift.y);
    OffsetMembers(-min.x, -min.y);
}

void CGroup::OffsetMembers(double dx, double dy)
{
    for (const auto& pMember : m_Members) {
        CPaint& member = *pMember;
        ShiftMember(member, dx, dy);
        FollowLockedFormula(member.GetTransformCells()->PinX, member);
        FollowLockedFormula(member.GetTransformCells()->PinY, member);
        member.RouteConnector(CDPoint(dx, dy));
    }
}

void CGroup::InitFromMembers()
{
    bool bHave = false;
    CDPoint min;
    CDPoint max;
    for (const auto& pMember : m_Members) {
        CPaint& member = *pMember;
        member.ForEachRowUpdate();
        member.UpdateBounds();
        TakeBox(min, max, bHave, member.GetStoredBoundsMin(), member.GetStoredBoundsMax());
        member.SetHandleBoxFromRoundedBounds();
        member.MakeRelativeToParentA();
        member.MakeRelativeToParentB();
        member.SetFlags(0);
    }
    if (bHave)
        SetBounds(min, max);
    CPaint::UpdateHandles();
}

void CGroup::ChildrenToPage()
{
    const double dx = m_Xform.PinX.GetValue();
    const double dy = m_Xform.PinY.GetValue();
    for (const auto& pMember : m_Members)
        ShiftMember(*pMember, dx, dy);
}

int CGroup::HitOwnHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                         int bRecordHot)
{
    return CPaint::HitHandle(point, hit, pMarks, bRecordHot);
}

void CPaint::SetHandleBoxFromRoundedBounds()
{
    CDRect box(RoundToInt(m_BoundsMin.x), RoundToInt(m_BoundsMin.y), RoundToInt(m_BoundsMax.x),
               RoundToInt(m_BoundsMax.y));
    box.Normalize();
    constexpr double kGrow = 2.0;
    m_HandleBox = CDRect(box.left - kGrow, box.top - kGrow, box.right + kGrow, box.bottom + kGrow);
}
