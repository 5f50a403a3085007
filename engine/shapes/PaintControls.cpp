// CPaint: control points dragged and dropped. A drag is held on the axes
// that a control's behaviour or a locked cell keeps; a dropped control takes
// plain values, its glue and then the formula its behaviour writes, so that
// it keeps its place relative to the shape's size. A branch's control 2
// follows control 1 by formula.
#include <memory>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ReferenceCodes.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// -1, 0 or 1.
int Sign(double d)
{
    return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

}  // namespace

CDPoint& CPaint::ConstrainControlPoint(CDPoint& out, CDPoint pagePoint, int nControl) const
{
    if (nControl < 0 || nControl >= static_cast<int>(m_Controls.size())) {
        out = pagePoint;
        return out;
    }
    const CShapeControl& control = *m_Controls[static_cast<size_t>(nControl)];
    CDPoint local = PageToLocal(pagePoint);
    if (IsControlAxisHeld(control.XBehaviour, control.X))
        local.x = control.X.GetValue();
    if (IsControlAxisHeld(control.YBehaviour, control.Y))
        local.y = control.Y.GetValue();
    out = LocalToPage(local);
    return out;
}

void CPaint::ApplyControlBehaviour(int nControl, int bX)
{
    if (nControl < 0 || nControl >= static_cast<int>(m_Controls.size()))
        return;
    CShapeControl& control = *m_Controls[static_cast<size_t>(nControl)];
    CDoubleCell& cell = bX ? control.X : control.Y;
    // A formula of the user (or glue) is not the behaviour's to replace.
    if (cell.IsFormula() && !cell.HasFlag8())
        return;
    // Codes 5 to 9 are the hidden forms of 0 to 4; any other code acts as 0
    // (the coordinate keeps its fraction of the size).
    static constexpr int kXCodes[] = {REF_CODE_LOCAL_X, REF_CODE_LOCAL_X, REF_CODE_CONTROL_X2,
                                      REF_CODE_CONTROL_X3, REF_CODE_CONTROL_X4};
    static constexpr int kYCodes[] = {REF_CODE_LOCAL_Y, REF_CODE_LOCAL_Y, REF_CODE_CONTROL_Y2,
                                      REF_CODE_CONTROL_Y3, REF_CODE_CONTROL_Y4};
    const int nBehaviour = (bX ? control.XBehaviour : control.YBehaviour).GetValue();
    const int nSlot = nBehaviour <= 9 ? nBehaviour % 5 : 0;
    SetRelativeFormula(&cell, bX ? kXCodes[nSlot] : kYCodes[nSlot]);
}

int CPaint::SetControlBehaviour(int nIndex, int nValue, int bY)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Controls.size()))
        return 0;
    CShapeControl& control = *m_Controls[static_cast<size_t>(nIndex)];
    // Codes above 4 hide the handle.
    Invalidate();
    (bY ? control.YBehaviour : control.XBehaviour).SetValue(static_cast<BYTE>(nValue));
    SetCellValueUndoable(bY ? &control.Y : &control.X, 1);
    ApplyControlBehaviour(nIndex, bY ? 0 : 1);
    Invalidate();
    return 1;
}

int CPaint::MoveControlPoint(const CDPoint& point, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Controls.size()))
        return 0;
    Invalidate();
    CShapeControl& control = *m_Controls[static_cast<size_t>(nIndex)];
    const CDPoint local = PageToLocal(point);
    // A branch's line runs from control 1 to control 2: a map object whose
    // control 2 was deleted has no line to keep.
    const bool bBranchLine = IsMapObject() && m_Controls.size() >= 2;
    CDPoint link;
    if (bBranchLine && nIndex == 0)
        link = CDPoint(m_Controls[1]->X.GetValue() - m_Controls[0]->X.GetValue(),
                       m_Controls[1]->Y.GetValue() - m_Controls[0]->Y.GetValue());

    SetCellValueUndoable(&control.X, 1);
    SetCellValueUndoable(&control.Y, 1);
    control.X.SetValue(local.x);
    control.Y.SetValue(local.y);
    if (!bBranchLine || nIndex != 1)
        GlueControl(&control);

    const CPaint* pParent = bBranchLine ? GetParentBranch() : nullptr;
    if (pParent != nullptr) {
        CShapeControl& first = *m_Controls[0];
        CShapeControl& second = *m_Controls[1];
        CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
        if (nIndex == 0 && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen()) {
            // Control 1 carries the line's end along, on the side away from
            // the parent's own line.
            const CDPoint before = LocalToPage(CDPoint(second.X.GetValue(), second.Y.GetValue()));
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, this, 0,
                                    std::make_unique<CUndoPointIndex>(before, 1));
            second.Y.SetValue(first.Y.GetValue() + link.y);
            double dX = link.x;
            const auto& parentControls = pParent->GetControls();
            if (pParent->IsMapObject() && parentControls.size() >= 2
                && Sign(parentControls[1]->X.GetValue() - parentControls[0]->X.GetValue()) != Sign(link.x))
                dX = -link.x;
            second.X.SetValue(first.X.GetValue() + dX);
        }
        LinkSecondControl(pParent);
    }

    if (control.X.IsPlainValue())
        ApplyControlBehaviour(nIndex, 1);
    if (control.Y.IsPlainValue())
        ApplyControlBehaviour(nIndex, 0);
    TouchCell(control.X);
    TouchCell(control.Y);
    m_UpdateFlags |= kUpdControls;
    SetInteractionState(INTERACT_IDLE);
    Invalidate();
    return 1;
}

void CPaint::LinkSecondControl(const CPaint* pParent)
{
    if (m_Controls.size() < 2)
        return;
    CShapeControl& first = *m_Controls[0];
    CShapeControl& second = *m_Controls[1];
    const double x1 = first.X.GetValue();
    const double x2 = second.X.GetValue();
    CString strFormula;
    strFormula.Format("Controls.Y1+%f", second.Y.GetValue() - first.Y.GetValue());
    WriteGeneratedFormula(second.Y, strFormula);
    // The text keeps six decimals: the value becomes what the text gives,
    // as every later evaluation (an Undo's among them) will make it.
    second.Y.Recalculate();
    if (m_Context != nullptr)
        m_Context->QueueRecalc(&second.Y, this);
    if (pParent != nullptr && pParent->IsMapObject() && pParent->GetControls().size() >= 2) {
        // The line points away from the parent on whichever side of it the
        // parent's own line runs. The offset is taken on the side the
        // formula picks now (">=" included), so that the end stays put.
        const auto& parentControls = pParent->GetControls();
        const bool bRightward = parentControls[1]->X.GetValue() >= parentControls[0]->X.GetValue();
        const double d = bRightward ? x2 - x1 : x1 - x2;
        const int nParent = pParent->ObjID();
        strFormula.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+%f;Controls.X1-%f)",
                          nParent, nParent, d, d);
        WriteGeneratedFormula(second.X, strFormula);
        second.X.Recalculate();
        if (m_Context != nullptr)
            m_Context->QueueRecalc(&second.X, this);
    } else {
        strFormula.Format("Controls.X1+%f", x2 - x1);
        WriteGeneratedFormula(second.X, strFormula);
    }
}
