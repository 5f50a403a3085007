// One- and two-dimensional shapes: the switch between a box placed by its pin
// and size and a line placed by its two ends (with undo), the formulas that
// make a line's box follow its ends, and the preparation of a shape that
// becomes a library master.
#include "engine/shapes/Paint.h"

#include <cmath>

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"

void CPaint::WriteEndPointFormulas()
{
    if (m_2D)
        return;
    CTransformCells& x = m_Xform;
    const double dLocPinX = x.LocPinX.GetValue();
    const double dWidth = x.Width.GetValue();
    const double d = x.LocPinY.GetValue() - x.Height.GetValue() / 2;
    if (!x.Height.IsPlainValue()) {
        DropCellReference(&x.Height);
        x.Height.Clear();
    }
    WriteGeneratedFormula(x.Width, "_HYP(EndX-BeginX;EndY-BeginY)");
    WriteGeneratedFormula(x.Angle, "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)");
    CString strPinX;
    CString strPinY;
    // A segment of no length cannot be divided: every pin lies at its begin
    // (k + 1 would be 0 there).
    if (dLocPinX == 0.0 || dWidth == 0.0) {
        strPinX.Format("BeginX+(_SIN(-Angle)*%f)", d);
        strPinY.Format("BeginY+(_COS(-Angle)*%f)", d);
    } else if (dLocPinX == dWidth) {
        strPinX.Format("EndX+(_SIN(-Angle)*%f)", d);
        strPinY.Format("EndY+(_COS(-Angle)*%f)", d);
    } else {
        const double k = dLocPinX / (dWidth - dLocPinX);
        strPinX.Format("(BeginX+%f*EndX)/%f+(_SIN(-Angle)*%f)", k, k + 1, d);
        strPinY.Format("(BeginY+%f*EndY)/%f+(_COS(-Angle)*%f)", k, k + 1, d);
    }
    WriteGeneratedFormula(x.PinX, strPinX);
    WriteGeneratedFormula(x.PinY, strPinY);
}

int CPaint::Set2D(int b2D)
{
    const int nNew = b2D != 0 ? 1 : 0;
    if (nNew == m_2D)
        return 0;
    Invalidate();
    CTransformCells& x = m_Xform;
    CDoubleCell* const ends[] = {&BeginX, &BeginY, &EndX, &EndY};
    if (nNew) {
        m_2D = 1;
        for (CDoubleCell* pCell : ends)
            SetCellValueUndoable(pCell, 1);
        // Each end lets go through the registry while its references are
        // still set, so that the release (kinds 113, 114) keeps them for
        // undo; shape glue records its type first (117). The references
        // and types are cleared with it.
        ReleaseEnd(0, TRUE);
        ReleaseEnd(1, TRUE);
        if (m_Context != nullptr)
            for (CDoubleCell* pCell : ends)
                m_Context->RemoveCellDependency(pCell, 1);
        // The box keeps the angle the ends gave it; a generated formula
        // would still follow the ends and the flip.
        if (x.Angle.HasFlag8())
            SetCellValueUndoable(&x.Angle, 1);
    } else {
        // The cells the line's formulas replace are recorded first, so that
        // undo gives the box back its own size, pin and formulas.
        const bool bRaiseWidth = x.Width.GetValue() < 1.0;
        for (CCell* pCell : {&x.Width, &x.Height, &x.Angle, &x.PinX, &x.PinY}) {
            const bool bUserFormula = pCell->IsFormula() && !pCell->HasFlag8();
            if (bUserFormula || (pCell == &x.Width && bRaiseWidth))
                RecordCellChange(pCell);
        }
        m_2D = 0;
        ForgetEndTargets();
        m_ConnectTypeEnd = 0;
        if (bRaiseWidth) {
            x.Width.SetValue(1.0);
            // A local pin relative to the width moves with it.
            EvalLocPin();
            UpdateLocPinCache();
        }
        const double dWidth = x.Width.GetValue();
        const double dHalfHeight = x.Height.GetValue() / 2;
        const CTransform identity;
        CDPoint begin;
        CDPoint end;
        LocalToParent(begin, identity, CDPoint(0.0, dHalfHeight));
        LocalToParent(end, identity, CDPoint(dWidth, dHalfHeight));
        BeginX.SetValue(begin.x);
        BeginY.SetValue(begin.y);
        EndX.SetValue(end.x);
        EndY.SetValue(end.y);
        WriteEndPointFormulas();
    }
    MakeRelativeToParentB();
    MakeRelativeToParentA();
    if (IsUndoRecording())
        m_Context->GetDrawing()->AddUndoRecord(UNDO_KIND_2D, this, m_2D ? 0 : 1, nullptr);
    if (CTextBlock* pText = GetTextBlock(1))
        pText->SetDimension(m_2D);
    // The box follows the new ends at the next run. The ends are queued
    // without being announced: a converted box looks for no glue.
    if (!m_2D && m_Context != nullptr)
        for (CDoubleCell* pCell : ends)
            m_Context->QueueRecalc(pCell, this);
    Invalidate();
    return 1;
}

void CPaint::ForgetEndTargets()
{
    m_ConnectBegin = nullptr;
    m_ConnectEnd = nullptr;
    for (CConnectCell* pRef : {&m_ConnectBeginX, &m_ConnectBeginY, &m_ConnectEndX, &m_ConnectEndY})
        pRef->SetTarget(nullptr);
}

void CPaint::PrepareAsMaster()
{
    if (!m_2D) {
        CPaint* pBegin = m_ConnectBegin;
        CPaint* pEnd = m_ConnectEnd;
        ForgetEndTargets();
        // The page's registry would otherwise go on listing the master as
        // glued; with both ends free already, nothing is recorded for undo.
        if (m_Context != nullptr) {
            if (pBegin != nullptr)
                m_Context->RemoveReference(this, pBegin, 3);
            if (pEnd != nullptr && pEnd != pBegin)
                m_Context->RemoveReference(this, pEnd, 3);
        }
        const double mx = (BeginX.GetValue() + EndX.GetValue()) / 2;
        const double my = (BeginY.GetValue() + EndY.GetValue()) / 2;
        BeginX.SetValue(BeginX.GetValue() - mx);
        EndX.SetValue(EndX.GetValue() - mx);
        BeginY.SetValue(BeginY.GetValue() - my);
        EndY.SetValue(EndY.GetValue() - my);
    }
    m_Parent = nullptr;
    m_Context = nullptr;
    m_ParentTransform = CTransform();
    m_InteractionState = INTERACT_IDLE;
    m_Xform.PinX.SetValue(0.0);
    m_Xform.PinY.SetValue(0.0);
}
