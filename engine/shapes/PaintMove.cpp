// CPaint: where a shape is. Moving by an offset, turning alone or as one of
// a selection, mirroring, moving the pin and the local pin, leaving a group,
// copying another shape's members, and the snapping questions of the view.
// Each operation changes cells and leaves the derived data to recalculation.
#include "engine/shapes/Paint.h"

#include <cmath>
#include <utility>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TransformOps.h"

namespace {

// The angle range rule of the shape engine: this value, not the exact pi.
constexpr double kPi = 3.1415926535;

// Shifts the centre to the origin, turns, and shifts back. Point and centre must be in the same
// space. A half turn of (3,1) about (1,1) gives (-1,1).
CDPoint TurnedAbout(CDPoint p, const CDPoint& centre, double dAngle)
{
    p = p - centre;
    RotatePoint(p, dAngle);
    return p + centre;
}

double Square(double x)
{
    return x * x;
}

// Left squared because the snapping code only compares distances, and the order is the same
// without the square root.
double DistanceSquared(const CDPoint& a, const CDPoint& b)
{
    return Square(a.x - b.x) + Square(a.y - b.y);
}

// Whether the target is one of the shapes, or a member of one of them.
bool IsAmong(const CPaint* pTarget, const std::vector<CPaint*>& shapes)
{
    // Null entries are skipped. The order of the list does not matter, as the first shape that
    // contains the target decides.
    for (const CPaint* pShape : shapes)
        if (pShape != nullptr && pShape->Contains(pTarget))
            return true;
    return false;
}

}  // namespace

// Carries the point through the parent transform as a placement with angle 0 and reads back only
// its position. PageToParentPoint goes the opposite way.
CDPoint CPaint::ParentToPagePoint(const CDPoint& p) const
{
    CTransform t(p.x, p.y, 0.0);
    ApplyTransform(t, m_ParentTransform);
    return CDPoint(t.x, t.y);
}

CDPoint CPaint::PageToParentPoint(const CDPoint& q) const
{
    // The steps of the parent transform are undone in reverse: first its shift, then its turn,
    // last its mirroring. Changing the order gives wrong points as soon as the parent is both
    // turned and mirrored.
    CDPoint p = q - CDPoint(m_ParentTransform.x, m_ParentTransform.y);
    if (m_ParentTransform.angle != 0.0)
        RotatePoint(p, -m_ParentTransform.angle);
    // Multiplying undoes the mirroring because a factor of 1 or -1 is its own inverse.
    p.x *= m_ParentTransform.flipX;
    p.y *= m_ParentTransform.flipY;
    return p;
}

// Reports the change first and then queues the cell for recalculation. A shape without a context
// gets only the report.
void CPaint::TouchCell(CCell& cell)
{
    OnCellChanged(&cell);
    if (m_Context != nullptr)
        m_Context->QueueRecalc(&cell, this);
}

// Takes an offset in page units and applies it to cells kept in the parent's space. Locks 3 and 4
// hold the x and the y direction separately, so a shape locked in one still moves in the other.
void CPaint::MoveBy(const CDPoint& offset)
{
    // The difference of two mapped points drops the parent's shift and keeps its turn and
    // mirroring. With a parent at x = 10 mirrored in x, the offset 5 gives 5 - 10 = -5.
    const CDPoint d = PageToParentPoint(offset) - PageToParentPoint(CDPoint(0.0, 0.0));
    CTransformCells& x = m_Xform;
    // A box always takes the pin along. A line does so only when the whole line moves; at -2 or
    // below its pin cells are not written here.
    if (m_2D || m_HotHandle >= -1) {
        if (!IsLocked(3))
            x.PinX.SetValue(x.PinX.GetValue() + d.x);
        if (!IsLocked(4))
            x.PinY.SetValue(x.PinY.GetValue() + d.y);
    }
    // A lock on either end (8 or 9) keeps both ends where they are, since moving just the other
    // one would change the line's length and direction.
    if (!m_2D && !IsLocked(8) && !IsLocked(9)) {
        if (!IsLocked(3)) {
            // Hot handle -2 leaves the begin in place and moves the end; -3 does the reverse.
            // Other values move both ends by the same step.
            if (m_HotHandle != -2)
                BeginX.SetValue(BeginX.GetValue() + d.x);
            if (m_HotHandle != -3)
                EndX.SetValue(EndX.GetValue() + d.x);
        }
        if (!IsLocked(4)) {
            if (m_HotHandle != -2)
                BeginY.SetValue(BeginY.GetValue() + d.y);
            if (m_HotHandle != -3)
                EndY.SetValue(EndY.GetValue() + d.y);
        }
        // Glue is checked here only for hot handles below -1, after the end cells have their new
        // values.
        if (m_HotHandle < -1)
            CheckEndGlue();
    }
    x.PinX.Recalculate();
    x.PinY.Recalculate();
    if (!m_2D) {
        BeginX.Recalculate();
        BeginY.Recalculate();
        EndX.Recalculate();
        EndY.Recalculate();
    }
    SetParentTransform(m_ParentTransform);
}

void CPaint::MoveByParentOffset(const CDPoint& from, const CDPoint& to)
{
    // MoveBy takes page units: the parent-space step is mapped to the page
    // first, so that a member of a turned or mirrored group moves where its
    // parent's axes say.
    MoveBy(ParentToPagePoint(to) - ParentToPagePoint(from));
}

// Frees one end of a line from its glue: 0 is the begin, any other value the end. The type and the
// target are references to the members, so the assignments below change the shape itself.
void CPaint::ReleaseEnd(int nEnd, BOOL bRecordType)
{
    const bool bBegin = nEnd == 0;
    CPaint*& pTarget = bBegin ? m_ConnectBegin : m_ConnectEnd;
    int& nType = bBegin ? m_ConnectTypeBegin : m_ConnectTypeEnd;
    // The undo record has to be added before the type is cleared. Only type 1 is recorded, and
    // only when the caller asks for it.
    if (bRecordType && nType == 1 && IsUndoRecording())
        m_Context->GetDrawing()->AddUndoRecord(UNDO_KIND_GLUE_TYPE, this, bBegin ? 0 : 1, nullptr);
    nType = 0;
    // The context needs the old target to find the reference, so this comes before the pointer is
    // cleared. The begin is numbered 1 and the end 2 here, unlike the 0 and 1 of the undo record.
    if (pTarget != nullptr && m_Context != nullptr)
        m_Context->RemoveReference(this, pTarget, bBegin ? 1 : 2);
    pTarget = nullptr;
    (bBegin ? m_ConnectBeginX : m_ConnectEndX).SetTarget(nullptr);
    (bBegin ? m_ConnectBeginY : m_ConnectEndY).SetTarget(nullptr);
}

// Turns the shape as one of a selection about a common centre given in the parent's space. The old
// cell values are saved for undo before anything changes.
int CPaint::RotateInSelection(const CDPoint& centre, double dAngle, const std::vector<CPaint*>& turned)
{
    CTransformCells& x = m_Xform;
    if (m_2D) {
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
        SetCellValueUndoable(&x.Angle, 1);
        // The shape turns by the angle in place, and the move below then carries its pin round the
        // centre. Both are needed for the selection to turn as one rigid figure.
        x.Angle.SetValue(NormalizeAngle(x.Angle.GetValue() + dAngle));
        const CDPoint pin(x.PinX.GetValue(), x.PinY.GetValue());
        // Going through MoveBy lets the position locks hold the pin, while the angle above has
        // already changed.
        MoveByParentOffset(pin, TurnedAbout(pin, centre, dAngle));
        TouchCell(x.PinX);
        TouchCell(x.PinY);
        TouchCell(x.Angle);
    } else {
        SetCellValueUndoable(&BeginX, 1);
        SetCellValueUndoable(&BeginY, 1);
        SetCellValueUndoable(&EndX, 1);
        SetCellValueUndoable(&EndY, 1);
        // Glue survives when its target turns too, because both then keep their relative places.
        // Otherwise the end would leave its target, so it is released.
        if (m_ConnectBegin != nullptr && !IsAmong(m_ConnectBegin, turned))
            ReleaseEnd(0, TRUE);
        if (m_ConnectEnd != nullptr && !IsAmong(m_ConnectEnd, turned))
            ReleaseEnd(1, TRUE);
        // Both ends are worked out before either is written.
        const CDPoint b = TurnedAbout(CDPoint(BeginX.GetValue(), BeginY.GetValue()), centre, dAngle);
        const CDPoint e = TurnedAbout(CDPoint(EndX.GetValue(), EndY.GetValue()), centre, dAngle);
        BeginX.SetValue(b.x);
        BeginY.SetValue(b.y);
        EndX.SetValue(e.x);
        EndY.SetValue(e.y);
        TouchCell(BeginX);
        TouchCell(BeginY);
        TouchCell(EndX);
        TouchCell(EndY);
        // Comes after the cells are touched, so that no glue update stays pending that could pull
        // the turned ends elsewhere.
        RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
    }
    AddFlags(kUpdEndPointsDone);
    return 1;
}

// Moves the shape together with the shapes in the list by an offset in the parent's space. Ends
// glued to shapes outside the list are let go.
int CPaint::MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>& moved)
{
    Invalidate();
    CTransformCells& x = m_Xform;
    if (m_2D) {
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
        MoveByParentOffset(CDPoint(0.0, 0.0), offset);
        TouchCell(x.PinX);
        TouchCell(x.PinY);
        AddFlags(kUpdEndPointsDone);
        return 1;
    }
    // An end without a target also counts as not kept, so ReleaseEnd runs for it as well and
    // clears its glue type.
    const bool bKeepBegin = m_ConnectBegin != nullptr && IsAmong(m_ConnectBegin, moved);
    const bool bKeepEnd = m_ConnectEnd != nullptr && IsAmong(m_ConnectEnd, moved);
    SetCellValueUndoable(&BeginX, 1);
    SetCellValueUndoable(&BeginY, 1);
    SetCellValueUndoable(&EndX, 1);
    SetCellValueUndoable(&EndY, 1);
    // Released before the move, so that the ends are already free when their cells change.
    if (!bKeepBegin)
        ReleaseEnd(0, TRUE);
    if (!bKeepEnd)
        ReleaseEnd(1, TRUE);
    MoveByParentOffset(CDPoint(0.0, 0.0), offset);
    // All four ends are reported as changed before the first is queued, so no end is queued while
    // another's change is still unreported.
    for (CDoubleCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
        OnCellChanged(pCell);
    if (m_Context != nullptr)
        for (CDoubleCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
            m_Context->QueueRecalc(pCell, this);
    m_UpdateFlags &= ~(kUpdConnector | kUpdBeginGlue | kUpdEndGlue);
    return 1;
}

// The bare turn about a centre in the parent's space. Unlike RotateInSelection it saves nothing
// for undo, queues no cells and leaves glue alone, so a caller that needs these must see to them.
void CPaint::RotateAbout(double dAngle, const CDPoint& centre)
{
    CTransformCells& x = m_Xform;
    if (m_2D) {
        x.Angle.SetValue(NormalizeAngle(x.Angle.GetValue() + dAngle));
        const CDPoint pin(x.PinX.GetValue(), x.PinY.GetValue());
        MoveByParentOffset(pin, TurnedAbout(pin, centre, dAngle));
        return;
    }
    const CDPoint b = TurnedAbout(CDPoint(BeginX.GetValue(), BeginY.GetValue()), centre, dAngle);
    const CDPoint e = TurnedAbout(CDPoint(EndX.GetValue(), EndY.GetValue()), centre, dAngle);
    BeginX.SetValue(b.x);
    BeginY.SetValue(b.y);
    EndX.SetValue(e.x);
    EndY.SetValue(e.y);
}

int CPaint::RotateBy(double dAngle)
{
    // A parent mirrored on one axis shows every turn the other way round.
    const double s = m_ParentTransform.flipX * m_ParentTransform.flipY;
    // The sign s is -1 when exactly one factor is -1, so a turn of 0.5 is stored as -0.5. With
    // both axes mirrored it is 1 and the turn is kept.
    CTransformCells& x = m_Xform;
    if (m_2D) {
        // Only the angle changes, so a box turns about its pin.
        x.Angle.SetValue(NormalizeAngle(x.Angle.GetValue() + s * dAngle));
    } else {
        // A line is placed by its ends, so its local pin is first mapped to the parent's space,
        // and both ends turn about that point.
        CDPoint centre;
        LocalToParent(centre, CTransform(), CDPoint(x.LocPinX.GetValue(), x.LocPinY.GetValue()));
        const CDPoint b = TurnedAbout(CDPoint(BeginX.GetValue(), BeginY.GetValue()), centre, s * dAngle);
        const CDPoint e = TurnedAbout(CDPoint(EndX.GetValue(), EndY.GetValue()), centre, s * dAngle);
        BeginX.SetValue(b.x);
        BeginY.SetValue(b.y);
        EndX.SetValue(e.x);
        EndY.SetValue(e.y);
        AddFlags(kUpdEndPointsDone);
    }
    return SetParentTransform(m_ParentTransform);
}

// For a box sets pin, width, height and local pin; a line takes only the height and the local pin
// offset, as its length follows from its ends. The offset is the negated local pin, the form in
// which MoveLocPinTo fills the cache.
int CPaint::SetPinAndSize(const CDPoint& pin, const CDPoint& size, const CDPoint& offset)
{
    Invalidate();
    CTransformCells& x = m_Xform;
    SetCellValueUndoable(&x.Height, 1);
    SetLocPinCache(offset);
    x.Height.SetValue(size.y);
    TouchCell(x.Height);
    if (m_2D) {
        SetCellValueUndoable(&x.Width, 1);
        SetCellValueUndoable(&x.PinX, 1);
        SetCellValueUndoable(&x.PinY, 1);
        x.Width.SetValue(size.x);
        x.PinX.SetValue(pin.x);
        x.PinY.SetValue(pin.y);
        TouchCell(x.Width);
        TouchCell(x.PinX);
        TouchCell(x.PinY);
    }
    return 1;
}

// Mirrors the position on the line x = d0 (axis 0) or y = d0 (axis 1), given in the parent's
// space. The flip cell is only tested for its lock here; FlipAbout inverts it afterwards.
void CPaint::FlipOnAxis(int nAxis, double d0)
{
    CTransformCells& x = m_Xform;
    CBoolCell& flip = nAxis == 0 ? x.FlipX : x.FlipY;
    if (flip.IsLocked())
        return;
    if (m_2D) {
        CDoubleCell& pin = nAxis == 0 ? x.PinX : x.PinY;
        // Puts the pin as far beyond the axis as it was before it: with the axis at 5, a pin at 3
        // goes to 7.
        pin.SetValue(2.0 * d0 - pin.GetValue());
        MakeRelativeToParentA();
        // Mirroring reverses the sense of a turn, hence the minus sign. The loop keeps the angle
        // above -kPi, so an angle of exactly kPi becomes -kPi and then kPi again.
        double dAngle = -x.Angle.GetValue();
        while (dAngle <= -kPi)
            dAngle += 2.0 * kPi;
        x.Angle.SetValue(dAngle);
        TouchCell(x.PinX);
        TouchCell(x.PinY);
        TouchCell(x.Angle);
        return;
    }
    CDoubleCell& begin = nAxis == 0 ? BeginX : BeginY;
    CDoubleCell& end = nAxis == 0 ? EndX : EndY;
    begin.SetValue(2.0 * d0 - begin.GetValue());
    end.SetValue(2.0 * d0 - end.GetValue());
    AddFlags(kUpdConnector | kUpdBeginGlue | kUpdEndGlue);
    // A mirrored line no longer lies on the points it was glued to.
    if (m_ConnectBegin != nullptr)
        ReleaseEnd(0, FALSE);
    if (m_ConnectEnd != nullptr)
        ReleaseEnd(1, FALSE);
    // Cleared here as well because ReleaseEnd runs only for ends that have a target.
    m_ConnectTypeBegin = 0;
    m_ConnectTypeEnd = 0;
    TouchCell(begin);
    TouchCell(end);
    // Takes back the two glue flags set above, while kUpdConnector stays set.
    RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
}

void CPaint::FlipHorizontal(double x0)
{
    FlipOnAxis(0, x0);
}

void CPaint::FlipVertical(double y0)
{
    FlipOnAxis(1, y0);
}

// Returns 0 when the shape's protection forbids this flip and 1 otherwise. The flip cell is saved
// for undo before the position is mirrored and the cell inverted.
int CPaint::FlipAbout(int nAxis, double dAxis)
{
    if (m_Protection & (nAxis == 0 ? LOCK_FLIP_X : LOCK_FLIP_Y))
        return 0;
    Invalidate();
    CCell& flip = nAxis == 0 ? static_cast<CCell&>(m_Xform.FlipX) : static_cast<CCell&>(m_Xform.FlipY);
    SetCellValueUndoable(&flip, 1);
    if (nAxis == 0) {
        FlipHorizontal(dAxis);
        ToggleFlipX();
    } else {
        FlipVertical(dAxis);
        ToggleFlipY();
    }
    // Shapes that depend on this one are marked only after both the position and the flip cell
    // have their final values.
    if (m_Context != nullptr) {
        m_Context->MarkDependentsForRecalc(this);
        m_Context->QueueRecalc(&flip, this);
    }
    return 1;
}

int CPaint::FlipXAbout(double dAxis)
{
    return FlipAbout(0, dAxis);
}

int CPaint::FlipYAbout(double dAxis)
{
    return FlipAbout(1, dAxis);
}

// Moves the pin to a page point without moving the shape's picture. Returns 0 only when both pin
// cells are locked; with one locked, the pin moves along the other axis alone.
int CPaint::MovePinTo(const CDPoint& pagePoint)
{
    CTransformCells& x = m_Xform;
    if (x.PinX.IsLocked() && x.PinY.IsLocked())
        return 0;
    SetCellValueUndoable(&x.PinX, 1);
    SetCellValueUndoable(&x.PinY, 1);
    const CDPoint q = PageToParentPoint(pagePoint);
    CDPoint diff;
    if (!x.PinX.IsLocked()) {
        diff.x = q.x - x.PinX.GetValue();
        x.PinX.SetValue(q.x);
    }
    if (!x.PinY.IsLocked()) {
        diff.y = q.y - x.PinY.GetValue();
        x.PinY.SetValue(q.y);
    }
    // The pin is read back rather than taking the page point, because a locked axis may have kept
    // it elsewhere. The local pin has to land on this real place.
    const CDPoint r = ParentToPagePoint(CDPoint(x.PinX.GetValue(), x.PinY.GetValue()));
    // The pin's step seen in the shape's own axes moves the local pin the
    // other way, so that the frame stays where it was.
    RotatePoint(diff, -x.Angle.GetValue());
    if (x.FlipX.GetValue())
        diff.x = -diff.x;
    if (x.FlipY.GetValue())
        diff.y = -diff.y;
    // The cache holds the negated local pin. With no turn, pin 10 and local pin 5 put the frame's
    // edge at 10 - 5 = 5; moving the pin to 12 makes the cache -7, and 12 - 7 is still 5. It must
    // be set before MoveLocPinTo maps the page point to local coordinates.
    SetLocPinCache(m_LocPinOffset - diff);
    if (m_Context != nullptr)
        m_Context->BeginRecalc();
    TouchCell(x.PinX);
    TouchCell(x.PinY);
    MoveLocPinTo(r);
    TouchCell(x.LocPinX);
    TouchCell(x.LocPinY);
    RemoveFlags(kUpdLocPin);
    if (m_Context != nullptr)
        m_Context->EndRecalc();
    return 1;
}

// Needs the pin and the local-pin cache to be up to date already, since the page point is mapped
// through the shape's present placement.
void CPaint::MoveLocPinTo(const CDPoint& pagePoint)
{
    CTransformCells& x = m_Xform;
    if (m_Context != nullptr) {
        // The old place is taken before the cells change, so that the mark drawn there gets
        // repainted, with a margin of 1 on each side.
        const CDPoint old = LocalToPage(CDPoint(x.LocPinX.GetValue(), x.LocPinY.GetValue()));
        m_Context->JoinInvalidRect(CDRect(old.x - 1.0, old.y - 1.0, old.x + 1.0, old.y + 1.0));
    }
    const CDPoint q = PageToLocal(pagePoint);
    x.LocPinX.SetValue(q.x);
    x.LocPinY.SetValue(q.y);
    // Read back from the cells so that the cache matches what they really hold.
    SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
    SetCellFromCell(&x.LocPinX, &x.Width);
    SetCellFromCell(&x.LocPinY, &x.Height);
}

// After a change of the local pin cells, moves the pin to where the new local pin lies, so that
// the shape stays in place. A pin cell that holds more than a plain value is left to its formula.
void CPaint::ReanchorPin()
{
    CTransformCells& x = m_Xform;
    if (!x.PinX.IsPlainValue() && !x.PinY.IsPlainValue())
        return;
    // Still through the old local-pin cache: where the new local pin lies.
    CDPoint p;
    LocalToParent(p, CTransform(), CDPoint(x.LocPinX.GetValue(), x.LocPinY.GetValue()));
    // The pending update flags are set aside while the pins are recalculated and put back at the
    // end, so the recalculation neither acts on them nor loses them.
    const int32_t nSaved = m_UpdateFlags;
    m_UpdateFlags = 0;
    if (x.PinX.IsPlainValue()) {
        x.PinX.SetValue(p.x);
        TouchCell(x.PinX);
    }
    if (x.PinY.IsPlainValue()) {
        x.PinY.SetValue(p.y);
        TouchCell(x.PinY);
    }
    RemoveFlags(kUpdRows | kUpdGuideGlue);
    // Only now may the cache take the new local pin; done earlier, the point p would have been
    // computed with the new offset and the shape would jump.
    UpdateLocPinCache();
    if (CPageBase* pPage = GetContextPage()) {
        // The queued pins are recalculated without a refresh of the page.
        const int nLock = pPage->GetUpdateLock();
        pPage->SetUpdateLock(nLock + 1);
        m_Context->EndRecalc();
        pPage->SetUpdateLock(nLock);
    }
    m_UpdateFlags = nSaved;
}

// Lifts the shape out of its present parent into the space around that parent and makes pNew its
// parent. The coordinates rise by one level only, so pNew has to use that surrounding space.
// Returns 0 when either parent is missing.
int CPaint::FitToParent(CPaint* pNew)
{
    CPaint* pOld = m_Parent;
    if (pOld == nullptr || pNew == nullptr)
        return 0;
    const CTransformCells& g = *pOld->GetTransformCells();
    CTransformCells& x = m_Xform;
    auto toOuter = [pOld](double px, double py) {
        CDPoint r;
        pOld->LocalToParent(r, CTransform(), CDPoint(px, py));
        return r;
    };
    if (m_2D) {
        const CDPoint pin = toOuter(x.PinX.GetValue(), x.PinY.GetValue());
        // A group mirrored on one axis reverses its member's turn. With group angle 0.5 and member
        // angle 0.2 the result is 0.3 then, and 0.7 otherwise.
        const bool bOneFlip = (g.FlipX.GetValue() != 0) != (g.FlipY.GetValue() != 0);
        double dAngle = bOneFlip ? g.Angle.GetValue() - x.Angle.GetValue()
                                 : g.Angle.GetValue() + x.Angle.GetValue();
        // One correction is enough as long as both angles lie above -kPi and at most at kPi, since
        // their sum or difference then stays within two half turns either way.
        if (dAngle > kPi)
            dAngle -= 2.0 * kPi;
        else if (dAngle <= -kPi)
            dAngle += 2.0 * kPi;
        x.Angle.SetValue(dAngle);
        x.PinX.SetValue(pin.x);
        x.PinY.SetValue(pin.y);
    } else {
        ResetRoute();
        // All three points are mapped before any cell is written, so every one of them goes
        // through the old placement.
        const CDPoint b = toOuter(BeginX.GetValue(), BeginY.GetValue());
        const CDPoint e = toOuter(EndX.GetValue(), EndY.GetValue());
        const CDPoint pin = toOuter(x.PinX.GetValue(), x.PinY.GetValue());
        BeginX.SetValue(b.x);
        BeginY.SetValue(b.y);
        EndX.SetValue(e.x);
        EndY.SetValue(e.y);
        x.PinX.SetValue(pin.x);
        x.PinY.SetValue(pin.y);
        // The two pin cells are reported as changed but not queued; only the four end cells are
        // recalculated through the queue.
        for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY, static_cast<CDoubleCell*>(&x.PinX),
                             static_cast<CDoubleCell*>(&x.PinY)})
            OnCellChanged(pCell);
        if (m_Context != nullptr)
            for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
                m_Context->QueueRecalc(pCell, this);
        RemoveFlags(kUpdBeginGlue | kUpdEndGlue);
    }
    SetParentTransform(pNew->GetLocalToPageTransform());
    SetParent(pNew);
    Invalidate();
    return 1;
}

// Gives the nearest connection point, side midpoint or centre in page units. A shape on a hidden
// layer returns 0 and leaves the output untouched.
int CPaint::SnapToNearestPoint(const CDPoint& pagePoint, CDPoint& out)
{
    if (CheckLayer(CViewContext::kLayerHidden))
        return 0;
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    bool bHave = false;
    double dBest = 0.0;
    CDPoint best;
    auto offer = [&](const CDPoint& local) {
        const CDPoint p = LocalToPage(local);
        const double d = DistanceSquared(p, pagePoint);
        // A tie keeps the earlier offer, so a connection point wins over a side's midpoint at the
        // same place.
        if (!bHave || d < dBest) {
            bHave = true;
            dBest = d;
            best = p;
        }
    };
    for (const auto& pPoint : m_Connections)
        offer(CDPoint(pPoint->X.GetValue(), pPoint->Y.GetValue()));
    // These five are offered even when the shape has no connection points, so there is always a
    // result.
    offer(CDPoint(0.0, h / 2.0));
    offer(CDPoint(w / 2.0, h));
    offer(CDPoint(w, h / 2.0));
    offer(CDPoint(w / 2.0, 0.0));
    offer(CDPoint(w / 2.0, h / 2.0));
    out = best;
    return 1;
}

// Finds the point of the frame nearest to the page point. The search runs in local coordinates,
// where the sides are parallel to the axes even if the shape is turned. Returns 0, with the output
// untouched, when the point is not near the bounds.
int CPaint::SnapToFrame(const CDPoint& pagePoint, CDPoint& out)
{
    if (!IsNearBounds(pagePoint))
        return 0;
    const CDPoint p = PageToLocal(pagePoint);
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    // Handles 0 to 2 (left), 2 to 4 (top), 4 to 6 (right), 6 to 0 (bottom).
    const CDPoint corners[5] = {CDPoint(0.0, 0.0), CDPoint(0.0, h), CDPoint(w, h), CDPoint(w, 0.0),
                                CDPoint(0.0, 0.0)};
    bool bHave = false;
    double dBest = 0.0;
    CDPoint best;
    for (int i = 0; i < 4; i++) {
        const CDPoint& a = corners[i];
        const CDPoint& b = corners[i + 1];
        const bool bVertical = a.x == b.x;
        // The foot of the perpendicular on the side's line. In a frame of 4 by 2 with the point at
        // (5,1), the right side gives (4,1) at squared distance 1, while the top side's foot (5,2)
        // lies outside and its corner (4,2) counts with 2, so (4,1) wins.
        const CDPoint foot = bVertical ? CDPoint(a.x, p.y) : CDPoint(p.x, a.y);
        CDPoint candidate;
        double d = 0.0;
        if (HitSegment(foot, a, b)) {
            candidate = foot;
            d = bVertical ? Square(p.x - a.x) : Square(p.y - a.y);
        } else {
            const double da = DistanceSquared(p, a);
            const double db = DistanceSquared(p, b);
            if (da == db && bHave)
                continue;
            candidate = da <= db ? a : b;
            d = da <= db ? da : db;
        }
        if (!bHave || d < dBest) {
            bHave = true;
            dBest = d;
            best = candidate;
        }
    }
    out = LocalToPage(best);
    return 1;
}

// Tests the bounds widened by the snap sensitivity, with the edges included. Without a context, or
// when zoom or resolution is 0, the margin is 0.
BOOL CPaint::IsNearBounds(const CDPoint& pagePoint) const
{
    double t = 0.0;
    if (m_Context != nullptr) {
        CDrawingBase* pDrawing = m_Context->GetDrawing();
        const double dSensitive = pDrawing != nullptr ? pDrawing->GetSnapSensitive() : 0.0;
        const double dZoom = m_Context->GetZoom();
        const double dPixels = m_Context->GetPixelsPerUnitX();
        // Turns the sensitivity from screen pixels into page units, so it feels the same at every
        // zoom: 8 pixels at zoom 2, drawing scale 1 and 4 pixels per unit give 8 / 2 * 1 / 4 = 1.
        if (dZoom != 0.0 && dPixels != 0.0)
            t = dSensitive / dZoom * m_Context->GetDrawingScale() / dPixels;
    }
    return (pagePoint.x >= m_BoundsMin.x - t && pagePoint.x <= m_BoundsMax.x + t
            && pagePoint.y >= m_BoundsMin.y - t && pagePoint.y <= m_BoundsMax.y + t)
        ? TRUE
        : FALSE;
}

// Evaluates the action's cell at the moment of the call and returns its number. An index outside
// the list gives 0.0, which a caller cannot tell from an action whose result is 0.
double CPaint::RunAction(int n)
{
    const CShapeActionList& actions = std::as_const(*this).GetActions();
    if (n < 0 || n >= static_cast<int>(actions.size()))
        return 0.0;
    CCell& action = actions[static_cast<size_t>(n)]->Action;
    action.Recalculate();
    return action.GetNumber();
}

// Does nothing here; FitToParent calls it for a line before it maps the ends.
void CPaint::ResetRoute()
{
}
