// CPaint: the position snapshot taken before an interaction that may be
// cancelled (Esc, or a drop the view refuses) and put back when it is.
#include "engine/shapes/Paint.h"

#include "engine/cells/FormulaHandles.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/PositionFormulas.h"

namespace {

CPositionFormulas::CellState SaveCell(const CCell& cell)
{
    CPositionFormulas::CellState state;
    state.strFormula = cell.GetFormulaText();
    state.nKindBits = cell.GetKindBits();
    state.bGlueFormula = cell.IsFlag20Formula();
    return state;
}

CPositionFormulas::EndGlue SaveGlue(const CPaint* pTarget, int nType, const CConnectCell& x,
                                    const CConnectCell& y)
{
    CPositionFormulas::EndGlue glue;
    glue.hTarget = CFormulaHandles::GetShapeHandle(pTarget);
    glue.nType = nType;
    glue.hX = CFormulaHandles::GetCellHandle(x.GetTarget());
    glue.hY = CFormulaHandles::GetCellHandle(y.GetTarget());
    return glue;
}

}  // namespace

std::unique_ptr<CPositionFormulas> CPaint::SavePositionFormulas()
{
    auto pSnapshot = std::make_unique<CPositionFormulas>();
    pSnapshot->m_pShape = this;
    if (m_2D) {
        pSnapshot->m_Pin[0] = SaveCell(m_Xform.PinX);
        pSnapshot->m_Pin[1] = SaveCell(m_Xform.PinY);
        return pSnapshot;
    }
    const CDoubleCell* ends[4] = {&BeginX, &BeginY, &EndX, &EndY};
    for (int i = 0; i < 4; i++)
        pSnapshot->m_Ends[i] = SaveCell(*ends[i]);
    pSnapshot->m_Glue[0] = SaveGlue(m_ConnectBegin, m_ConnectTypeBegin, m_ConnectBeginX, m_ConnectBeginY);
    pSnapshot->m_Glue[1] = SaveGlue(m_ConnectEnd, m_ConnectTypeEnd, m_ConnectEndX, m_ConnectEndY);
    return pSnapshot;
}

void CPaint::RestorePositionFormulas(const CPositionFormulas& snapshot)
{
    if (snapshot.m_pShape != this)
        return;
    // A cell whose formula was saved gets it back; one that no longer
    // compiles (it named a shape deleted since) keeps its present value.
    auto restoreCell = [this](CCell& cell, const CPositionFormulas::CellState& state) {
        if (state.strFormula.IsEmpty())
            return;
        DropCellReference(&cell);
        cell.SetFormulaText(state.strFormula);
        if (!cell.CompileFormula(this)) {
            cell.Clear();
            return;
        }
        cell.SetKind(state.nKindBits);
        if (state.bGlueFormula)
            cell.SetFlag20();
    };
    if (m_2D) {
        restoreCell(m_Xform.PinX, snapshot.m_Pin[0]);
        restoreCell(m_Xform.PinY, snapshot.m_Pin[1]);
    } else {
        CDoubleCell* ends[4] = {&BeginX, &BeginY, &EndX, &EndY};
        for (int i = 0; i < 4; i++)
            restoreCell(*ends[i], snapshot.m_Ends[i]);
        auto restoreGlue = [this](const CPositionFormulas::EndGlue& glue, CPaint*& rTarget, int& rType,
                                  CConnectCell& refX, CConnectCell& refY) {
            // Resolved through their handles: a target or point deleted
            // since leaves the end free rather than glued to freed memory
            // or to half a point.
            CCellOwner* pOwner = CFormulaHandles::ResolveShape(glue.hTarget);
            CCell* pX = CFormulaHandles::ResolveCell(glue.hX);
            CCell* pY = CFormulaHandles::ResolveCell(glue.hY);
            const bool bPointGone = (glue.hX != 0 && pX == nullptr) || (glue.hY != 0 && pY == nullptr);
            if (pOwner == nullptr || bPointGone) {
                rTarget = nullptr;
                rType = 0;
                refX.SetTarget(nullptr);
                refY.SetTarget(nullptr);
                return;
            }
            rTarget = FromOwner(pOwner);
            rType = glue.nType;
            refX.SetTarget(pX);
            refY.SetTarget(pY);
            if (((pX != nullptr && rType == 0) || rType == 1) && m_Context != nullptr)
                m_Context->AddReference(this, rTarget);
        };
        restoreGlue(snapshot.m_Glue[0], m_ConnectBegin, m_ConnectTypeBegin, m_ConnectBeginX, m_ConnectBeginY);
        restoreGlue(snapshot.m_Glue[1], m_ConnectEnd, m_ConnectTypeEnd, m_ConnectEndX, m_ConnectEndY);
        for (CDoubleCell* pCell : ends)
            pCell->Recalculate();
    }
    m_Xform.PinX.Recalculate();
    m_Xform.PinY.Recalculate();
}
