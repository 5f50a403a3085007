// CPaint: copying another shape's members into this one, and bringing the
// cells of a pasted, inserted or loaded shape to refer to this shape: every
// formula compiled against it, every relative cell measured against its own
// Width or Height.
#include "engine/shapes/Paint.h"

#include <utility>

void CPaint::CompileOrClear(CCell& cell)
{
    // A formula that no longer compiles keeps its value as a plain value.
    if (cell.CompileFormula(this) == 0)
        cell.Clear();
}

void CPaint::RelateToBase(CCell& cell, CCell& base)
{
    // A relative cell would only take the new factor and keep measuring
    // its old base: it is made a value first.
    const double dBase = base.GetNumber();
    cell.Clear();
    if (dBase != 0.0)
        cell.SetRelative(&base, cell.GetNumber() / dBase);
}

void CPaint::RebindToSize(CCell& cell, CCell& base)
{
    if (!cell.IsRelative()) {
        CompileOrClear(cell);
        return;
    }
    RelateToBase(cell, base);
}

void CPaint::CompileVariablesAndActions()
{
    for (const auto& pVariable : std::as_const(*this).GetVariables()) {
        CompileOrClear(pVariable->X);
        CompileOrClear(pVariable->Y);
    }
    for (const auto& pAction : std::as_const(*this).GetActions())
        for (CCell* pCell : {static_cast<CCell*>(&pAction->Action), static_cast<CCell*>(&pAction->Menu),
                             static_cast<CCell*>(&pAction->Prompt), static_cast<CCell*>(&pAction->Checked),
                             static_cast<CCell*>(&pAction->Disabled)})
            CompileOrClear(*pCell);
}

void CPaint::CompileTransformCells()
{
    CTransformCells& x = m_Xform;
    for (CCell* pCell :
         {static_cast<CCell*>(&x.Width), static_cast<CCell*>(&x.Height), static_cast<CCell*>(&x.Angle),
          static_cast<CCell*>(&x.PinX), static_cast<CCell*>(&x.PinY), static_cast<CCell*>(&x.FlipX),
          static_cast<CCell*>(&x.FlipY), static_cast<CCell*>(&m_Fill.FillColor)})
        CompileOrClear(*pCell);
    RebindToSize(x.LocPinX, x.Width);
    RebindToSize(x.LocPinY, x.Height);
}

void CPaint::CompileListCells()
{
    CTransformCells& x = m_Xform;
    for (const auto& pPoint : m_Connections) {
        RebindToSize(pPoint->X, x.Width);
        RebindToSize(pPoint->Y, x.Height);
    }
    for (const auto& pControl : m_Controls) {
        RebindToSize(pControl->X, x.Width);
        RebindToSize(pControl->Y, x.Height);
        RebindToSize(pControl->XDyn, x.Width);
        RebindToSize(pControl->YDyn, x.Height);
        CompileOrClear(pControl->XBehaviour);
        CompileOrClear(pControl->YBehaviour);
    }
    CompileVariablesAndActions();
}

void CPaint::NormalizeCells()
{
    CompileTransformCells();
    CompileListCells();
    if (!m_2D)
        for (CCell* pCell : {&BeginX, &BeginY, &EndX, &EndY})
            CompileOrClear(*pCell);
}

void CPaint::RepointCopiedCell(CCell& cell, CCell& base)
{
    // A copied relative cell still measures the other shape's size.
    if (cell.GetKindBits() == CELL_KIND_RELATIVE)
        RelateToBase(cell, base);
}

void CPaint::CopyFrom(const CPaint& other)
{
    // The base members first; a copy also drops a link the other lacks.
    CPaint::CopyStyleFrom(&other);
    CopyHyperlinkFrom(other);

    CTransformCells& x = m_Xform;
    for (const auto& pFrom : other.m_Connections) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.Copy(pFrom->X);
        pPoint->Y.Copy(pFrom->Y);
        RepointCopiedCell(pPoint->X, x.Width);
        RepointCopiedCell(pPoint->Y, x.Height);
        m_Connections.push_back(std::move(pPoint));
    }
    for (const auto& pFrom : other.m_Controls) {
        auto pControl = std::make_unique<CShapeControl>();
        pControl->X.Copy(pFrom->X);
        pControl->Y.Copy(pFrom->Y);
        pControl->XDyn.Copy(pFrom->XDyn);
        pControl->YDyn.Copy(pFrom->YDyn);
        pControl->XBehaviour.Copy(pFrom->XBehaviour);
        pControl->YBehaviour.Copy(pFrom->YBehaviour);
        pControl->m_nFlag = pFrom->m_nFlag;
        pControl->m_bActive = pFrom->m_bActive;
        pControl->m_strComment = pFrom->m_strComment;
        RepointCopiedCell(pControl->X, x.Width);
        RepointCopiedCell(pControl->Y, x.Height);
        m_Controls.push_back(std::move(pControl));
    }
    for (const auto& pFrom : other.GetVariables()) {
        auto pVariable = std::make_unique<CShapeVariable>();
        pVariable->X.Copy(pFrom->X);
        pVariable->Y.Copy(pFrom->Y);
        GetVariables().push_back(std::move(pVariable));
    }
    for (const auto& pFrom : other.GetActions()) {
        auto pAction = std::make_unique<CShapeAction>();
        pAction->Action.Copy(pFrom->Action);
        pAction->Menu.Copy(pFrom->Menu);
        pAction->Prompt.Copy(pFrom->Prompt);
        pAction->Checked.Copy(pFrom->Checked);
        pAction->Disabled.Copy(pFrom->Disabled);
        GetActions().push_back(std::move(pAction));
    }
}
