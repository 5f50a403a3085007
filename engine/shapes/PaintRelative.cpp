// The shape base's generated formulas that tie its cells to its parent's size
// and to its own size: the whole placement rewritten when the parent gets an
// id or the shape enters a group, and one cell re-expressed after "setf"
// stored a value into it.
#include "engine/shapes/Paint.h"

#include <cmath>
#include <span>

#include "engine/shapes/ParentFormula.h"
#include "engine/shapes/ReferenceCodes.h"
#include "engine/shapes/TextBlock.h"

namespace {

// Below this a ratio does not take part in a size formula.
constexpr double kNoRatio = 1e-6;

// A ratio over a parent side of 0 or less counts as 0.
double SideRatio(double dLength, double dSide)
{
    if (!(dSide > 0.0))
        return 0.0;
    const double dRatio = std::fabs(dLength / dSide);
    return std::isfinite(dRatio) ? dRatio : 0.0;
}

// A cell the generators may rewrite: no formula of the user's, not locked.
bool HoldsNoUserFormula(const CCell& cell)
{
    return (!cell.IsFormula() || cell.HasFlag8()) && !cell.IsLocked();
}

}  // namespace

void CPaint::WriteGeneratedFormula(CCell& cell, const CString& strFormula)
{
    DropCellReference(&cell);
    cell.SetFormulaText(strFormula);
    cell.SetKind(CELL_KIND_GENERATED);
    if (!cell.CompileFormula(this))
        cell.Clear();
}

void CPaint::WriteParentPositionFormula(CCell& cell, int nAxis, double dValue)
{
    if (m_Parent == nullptr)
        return;
    const CTransformCells& parent = *m_Parent->GetTransformCells();
    const double dSide = nAxis == 0 ? parent.Width.GetValue() : parent.Height.GetValue();
    const double dFactor = dValue / dSide;
    if (!(dSide > 0.0) || !std::isfinite(dFactor)) {
        DropCellReference(&cell);
        cell.Clear();
        return;
    }
    if (WriteParentFactorFormula(*this, cell, nAxis, dFactor))
        return;
    CString strFormula;
    strFormula.Format(nAxis == 0 ? "Parent.Width*%f" : "Parent.Height*%f", dFactor);
    WriteGeneratedFormula(cell, strFormula);
}

void CPaint::WriteParentSizeFormula(CCell& cell, int nAxis, double dLength)
{
    if (m_Parent == nullptr)
        return;
    const CTransformCells& parent = *m_Parent->GetTransformCells();
    const double dAngle = m_Xform.Angle.GetValue();
    // Width runs along the turned x axis, Height along the turned y axis.
    const double dAlongX = nAxis == 0 ? dLength * std::cos(dAngle) : dLength * std::sin(dAngle);
    const double dAlongY = nAxis == 0 ? dLength * std::sin(dAngle) : dLength * std::cos(dAngle);
    const double a = SideRatio(dAlongX, parent.Width.GetValue());
    const double b = SideRatio(dAlongY, parent.Height.GetValue());
    CString strFormula;
    if (a <= kNoRatio && b <= kNoRatio) {
        DropCellReference(&cell);
        cell.Clear();
        return;
    }
    if ((a <= kNoRatio || b <= kNoRatio)
        && WriteParentFactorFormula(*this, cell, a <= kNoRatio ? 1 : 0, a <= kNoRatio ? b : a))
        return;
    if (a <= kNoRatio)
        strFormula.Format("Parent.Height*%f", b);
    else if (b <= kNoRatio)
        strFormula.Format("Parent.Width*%f", a);
    else
        strFormula.Format("_HYP(Parent.Width*%f;Parent.Height*%f)", a, b);
    WriteGeneratedFormula(cell, strFormula);
}

void CPaint::MakeCellsRelativeToParent()
{
    if (m_Parent == nullptr)
        return;
    auto position = [this](CCell& cell, int nAxis) {
        if (HoldsNoUserFormula(cell))
            WriteParentPositionFormula(cell, nAxis, cell.GetNumber());
    };
    if (m_2D) {
        position(m_Xform.PinX, 0);
        position(m_Xform.PinY, 1);
        auto size = [this](CCell& cell, int nAxis) {
            // Only a formula the user wrote keeps its text (a relative
            // value is rewritten).
            if (cell.GetKindBits() != CELL_KIND_FORMULA && !cell.IsLocked() && m_ResizeBehaviour != 1)
                WriteParentSizeFormula(cell, nAxis, cell.GetNumber());
        };
        size(m_Xform.Width, 0);
        size(m_Xform.Height, 1);
        return;
    }
    position(BeginX, 0);
    position(BeginY, 1);
    position(EndX, 0);
    position(EndY, 1);
}

void CPaint::OnIDChanged()
{
    if (m_Parent != nullptr && m_Parent->ObjID() != 0) {
        MakeCellsRelativeToParent();
        NormalizeCells();
    }
    // The box of a line follows its ends, whatever its parent.
    WriteEndPointFormulas();
}

void CPaint::MakeRelativeToParentA()
{
    if (m_Parent == nullptr)
        return;
    CCell* const positions2D[] = {&m_Xform.PinX, &m_Xform.PinY};
    CCell* const positions1D[] = {&BeginX, &BeginY, &EndX, &EndY};
    const bool bRoot = m_Parent->ObjID() == 0;
    int nAxis = 0;
    for (CCell* pCell : m_2D ? std::span<CCell* const>(positions2D) : std::span<CCell* const>(positions1D)) {
        // On the page's root group nothing is relative: what is not a
        // formula of the user becomes its value.
        if (bRoot) {
            if (pCell->GetKindBits() != CELL_KIND_FORMULA)
                SetCellValueUndoable(pCell, TRUE);
        } else if (HoldsNoUserFormula(*pCell)) {
            WriteParentPositionFormula(*pCell, nAxis, pCell->GetNumber());
        }
        nAxis = 1 - nAxis;
    }
}

void CPaint::MakeRelativeToParentB()
{
    if (m_Parent == nullptr || !m_2D)
        return;
    CDoubleCell* const sizes[] = {&m_Xform.Width, &m_Xform.Height};
    for (int nAxis = 0; nAxis < 2; nAxis++) {
        CCell& cell = *sizes[nAxis];
        if (m_Parent->ObjID() == 0) {
            if (cell.GetKindBits() != CELL_KIND_FORMULA)
                SetCellValueUndoable(&cell, TRUE);
        } else if (m_ResizeBehaviour != 1 && HoldsNoUserFormula(cell)) {
            WriteParentSizeFormula(cell, nAxis, cell.GetNumber());
        }
    }
}

void CPaint::SetRelativeFormula(CCell* pCell, int nCode)
{
    if (pCell == nullptr)
        return;
    const double v = pCell->GetNumber();
    const double dWidth = m_Xform.Width.GetValue();
    const double dHeight = m_Xform.Height.GetValue();
    auto constant = [&](const char* pszFormat, double dValue) {
        // No "inf" or "nan" is ever written into a formula.
        if (!std::isfinite(dValue))
            return;
        CString strFormula;
        strFormula.Format(pszFormat, dValue);
        WriteGeneratedFormula(*pCell, strFormula);
    };
    CTextBlock* pBlock = nullptr;
    switch (nCode) {
    case REF_CODE_LOCAL_X:
        SetCellFromCell(pCell, &m_Xform.Width);
        break;
    case REF_CODE_LOCAL_Y:
        SetCellFromCell(pCell, &m_Xform.Height);
        break;
    case REF_CODE_WIDTH:
    case REF_CODE_HEIGHT:
        if (m_ResizeBehaviour != 1)
            WriteParentSizeFormula(*pCell, nCode == REF_CODE_WIDTH ? 0 : 1, v);
        break;
    case REF_CODE_PARENT_X:
    case REF_CODE_PARENT_Y:
        WriteParentPositionFormula(*pCell, nCode == REF_CODE_PARENT_X ? 0 : 1, v);
        break;
    case REF_CODE_TEXT_PIN_X:
    case REF_CODE_TEXT_PIN_Y:
        pBlock = GetTextBlock(1);
        if (pBlock != nullptr)
            SetCellFromCell(pCell,
                            nCode == REF_CODE_TEXT_PIN_X ? pBlock->GetTextWidthCell()
                                                         : pBlock->GetTextHeightCell());
        break;
    case REF_CODE_CONTROL_X2:
    case REF_CODE_CONTROL_Y2:
        constant("%f", v);
        break;
    case REF_CODE_CONTROL_X3:
        constant("Width/2-%f", dWidth / 2 - v);
        break;
    case REF_CODE_CONTROL_X4:
        constant("Width-%f", dWidth - v);
        break;
    case REF_CODE_CONTROL_Y3:
        constant("Height/2-%f", dHeight / 2 - v);
        break;
    case REF_CODE_CONTROL_Y4:
        constant("Height-%f", dHeight - v);
        break;
    default:
        break;
    }
}
