// A geometry section's construction, destruction, row list and its copy
// into another shape.
#include "engine/shapes/geometry/Geometry.h"

#include <cstdio>

#include "engine/cells/NameTables.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ReferenceCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/String.h"

// Holds one section's rows in an owning vector and gives rows, formulas and other shapes access to
// them. A row finds its neighbours through its section pointer and its row index; AddRow,
// InsertRowAt and CloneInto set only the pointer, and TakeRow closes the gap without touching
// later rows, so indexes must be put right with RenumberRows after the list is edited. CloneInto
// builds on the constructor, AddRow and WriteClosingFormulas to repeat the section in another
// shape.
CGeometry::CGeometry(CPaint* pOwner)
    : m_pOwner(pOwner)
{
    Visible.SetValue(1);
    Filled.SetValue(0);
    if (pOwner != nullptr) {
        m_pBeginLineEnd = pOwner->CreateLineEnd();
        m_pEndLineEnd = pOwner->CreateLineEnd();
    }
}

CGeometry::~CGeometry()
{
    // An explicit call, because a vector's own destructor promises no order, and because the
    // section's members are still whole while the rows go.
    DeleteRows();
}

CGeometryRow* CGeometry::GetRow(int n) const
{
    // GetLastRow passes -1 for an empty section, and a row looking past either end of the list
    // relies on the null as well.
    if (n < 0 || n >= GetRowCount())
        return nullptr;
    return m_Rows[static_cast<size_t>(n)].get();
}

int CGeometry::AddRow(std::unique_ptr<CGeometryRow> pRow)
{
    const int nIndex = GetRowCount();
    pRow->SetSection(this);
    m_Rows.push_back(std::move(pRow));
    return nIndex;
}

std::unique_ptr<CGeometryRow> CGeometry::RemoveLastRow()
{
    if (m_Rows.empty())
        return nullptr;
    std::unique_ptr<CGeometryRow> pRow = std::move(m_Rows.back());
    m_Rows.pop_back();
    return pRow;
}

void CGeometry::DeleteRows()
{
    while (!m_Rows.empty())
        m_Rows.pop_back();
}

int CGeometry::InsertRowAt(int n, std::unique_ptr<CGeometryRow> pRow)
{
    // With 3 rows, n = -2 inserts at 0 and n = 9 at 3, which appends.
    const int nIndex = n < 0 ? 0 : (n > GetRowCount() ? GetRowCount() : n);
    pRow->SetSection(this);
    m_Rows.insert(m_Rows.begin() + nIndex, std::move(pRow));
    return nIndex;
}

std::unique_ptr<CGeometryRow> CGeometry::TakeRow(int n)
{
    if (n < 0 || n >= GetRowCount())
        return nullptr;
    std::unique_ptr<CGeometryRow> pRow = std::move(m_Rows[static_cast<size_t>(n)]);
    m_Rows.erase(m_Rows.begin() + n);
    return pRow;
}

void CGeometry::RenumberRows(int nFirst)
{
    for (int i = nFirst < 0 ? 0 : nFirst; i < GetRowCount(); ++i)
        m_Rows[static_cast<size_t>(i)]->SetRowIndex(i);
}

void CGeometry::WriteClosingFormulas(int nSectionIndex, CPaint* pOwner)
{
    CGeometryRow* pLast = GetLastRow();
    if (pLast == nullptr)
        return;
    CString strFormula;
    strFormula.Format("Geometry%d.X1", nSectionIndex + 1);
    pLast->X.SetFormulaText(strFormula);
    pLast->X.CompileFormula(pOwner);
    strFormula.Format("Geometry%d.Y1", nSectionIndex + 1);
    pLast->Y.SetFormulaText(strFormula);
    pLast->Y.CompileFormula(pOwner);
}

BOOL CGeometry::HoldsClosingFormulas() const
{
    const CGeometryRow* pLast = GetLastRow();
    if (pLast == nullptr || GetRowCount() < 2)
        return FALSE;
    int n = 0;
    // sscanf answers 1 as soon as the number is read, so "Geometry2.X1+5" also passes here with n
    // = 2. Only the comparison of the rebuilt texts below rejects it.
    if (std::sscanf(static_cast<LPCTSTR>(pLast->X.GetFormulaText()), "Geometry%d.X1", &n) != 1 || n <= 0)
        return FALSE;
    // Exactly the texts a closing writes, with the same number.
    CString strX;
    CString strY;
    strX.Format("Geometry%d.X1", n);
    strY.Format("Geometry%d.Y1", n);
    return (pLast->X.GetFormulaText() == strX && pLast->Y.GetFormulaText() == strY) ? TRUE : FALSE;
}

CGeometry* CGeometry::CloneInto(CPaint* pTarget, int* pNewIndex) const
{
    if (pTarget == nullptr)
        return nullptr;
    auto pOwned = std::make_unique<CGeometry>(pTarget);
    CGeometry* pNew = pOwned.get();
    pNew->Filled.SetValue(Filled.GetValue());
    if (pNew->m_pBeginLineEnd)
        pNew->m_pBeginLineEnd->SetShape(pTarget);
    if (pNew->m_pEndLineEnd)
        pNew->m_pEndLineEnd->SetShape(pTarget);
    pNew->m_bClosed = m_bClosed;

    // Appended before the rows are cloned, since they need the new index. The target owns the
    // section from here on, and pNew keeps pointing to it.
    const int nIndex = pTarget->AppendSection(std::move(pOwned));
    if (nIndex < 0)
        return nullptr;

    // The target already holds a partly filled section, so a null clone and an exception must both
    // detach it again.
    try {
        for (const auto& pRow : m_Rows) {
            std::unique_ptr<CGeometryRow> pClone = pRow->Clone(pTarget);
            if (!pClone) {
                pTarget->DetachSection(nIndex);
                return nullptr;
            }
            pClone->Reparent(pTarget);
            // A clone made through CopyFrom still carries the source's section index; this and
            // AddRow tie it to the new section.
            pClone->SetSectionIndex(nIndex);
            pNew->AddRow(std::move(pClone));
        }
    } catch (...) {
        pTarget->DetachSection(nIndex);
        throw;
    }

    // The closing vertex follows the start vertex.
    if (m_bClosed)
        pNew->WriteClosingFormulas(nIndex, pTarget);
    if (pNewIndex != nullptr)
        *pNewIndex = nIndex;
    return pNew;
}

CCell* CGeometry::FindCell(int nRow, int nCell, int& rCode) const
{
    // Set before the first return, so a failed lookup also leaves 0.
    rCode = 0;
    if (nCell == RC_VISIBLE)
        return const_cast<CBoolCell*>(&Visible);
    if (nCell == RC_FILLED)
        return const_cast<CBoolCell*>(&Filled);
    if (nCell < RC_X || nCell > RC_D || nRow < 1 || nRow > GetRowCount())
        return nullptr;
    CGeometryRow* pRow = GetRow(nRow - 1);
    if (pRow == nullptr)
        return nullptr;
    const bool bElliptic = pRow->GetKind() == ROW_KIND_ELLIPSETO;
    switch (nCell) {
    case RC_X:
    case RC_A:
        rCode = REF_CODE_LOCAL_X;
        break;
    case RC_Y:
    case RC_B:
        rCode = REF_CODE_LOCAL_Y;
        break;
    case RC_C:
        rCode = bElliptic ? 0 : REF_CODE_LOCAL_X;
        break;
    case RC_D:
        rCode = bElliptic ? 0 : REF_CODE_LOCAL_Y;
        break;
    default:
        break;
    }
    // Relies on both sets of constants running in the same order from X to D. The result is null
    // when the row has no such extra cell.
    return pRow->GetCell(nCell - RC_X + ROW_CELL_X);
}
