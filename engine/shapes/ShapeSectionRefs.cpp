// Whole sections of a path shape: deletion, renumbering, relinking, and the
// references their cells hold in the page's dependency registry.
#include "engine/shapes/Shape.h"

#include "engine/render/ViewContext.h"

// Keeps a path shape's section list consistent when sections go away or change place. Deletion
// first takes the doomed cells out of the dependency registry, then frees the rows and closes the
// gap in the list. The rows of later sections keep their old section number until renumbering or
// relinking writes the new one. Relinking goes further: it drops the references of every section
// and then rebuilds formulas and geometry from the cells.
void CShape::DropRowReferences(int nSection, int nRow)
{
    CGeometry* pSection = GetSection(nSection);
    CGeometryRow* pRow = pSection != nullptr ? pSection->GetRow(nRow) : nullptr;
    if (pRow == nullptr)
        return;
    // The row cell codes are walked as one contiguous range, and a code for which the row has no
    // cell is skipped.
    for (int nCell = ROW_CELL_X; nCell <= ROW_CELL_D; ++nCell) {
        CCell* pCell = pRow->GetCell(nCell);
        if (pCell == nullptr)
            continue;
        DropCellReference(pCell);
        if (m_Context != nullptr)
            m_Context->RemoveCellDependency(pCell, 0);
    }
}

void CShape::DropAllReferences(int nFlag)
{
    auto drop = [](CShape& shape, CCell& cell, int nFreeze) {
        shape.DropCellReference(&cell);
        if (CViewContext* pContext = shape.GetViewContext())
            pContext->RemoveCellDependency(&cell, nFreeze);
    };
    for (const auto& pSection : m_Geometries) {
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            for (int nCell = ROW_CELL_X; nCell <= ROW_CELL_D; ++nCell)
                if (CCell* pCell = pRow->GetCell(nCell))
                    drop(*this, *pCell, nFlag);
        }
        drop(*this, pSection->Visible, nFlag);
        drop(*this, pSection->Filled, nFlag);
    }
}

void CShape::DeleteSection(int nSection)
{
    CGeometry* pSection = GetSection(nSection);
    if (pSection == nullptr)
        return;
    // Both current markers are cleared while the section still exists, since the row pointer would
    // dangle once the rows are freed.
    if (m_pCurRow != nullptr && m_pCurRow->GetSection() == pSection)
        m_pCurRow = nullptr;
    if (m_CurSection == nSection)
        m_CurSection = -1;
    // The registry must not keep cells that are about to be freed.
    for (int j = pSection->GetRowCount() - 1; j >= 0; --j)
        DropRowReferences(nSection, j);
    if (m_Context != nullptr) {
        m_Context->RemoveCellDependency(&pSection->Visible, 0);
        m_Context->RemoveCellDependency(&pSection->Filled, 0);
    }
    pSection->DeleteRows();
    // Erasing destroys the section and moves later ones down by one, so pSection and any index
    // above nSection are stale from here.
    m_Geometries.erase(m_Geometries.begin() + nSection);
}

// Rewrites the section number in rows from nFirst on, a negative value meaning 0. After section 1
// of four is deleted, RenumberSections(1) gives the rows of the former sections 2 and 3 the
// numbers 1 and 2.
void CShape::RenumberSections(int nFirst)
{
    for (int i = nFirst < 0 ? 0 : nFirst; i < GetGeometryCount(); ++i) {
        CGeometry* pSection = GetSection(i);
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            pSection->GetRow(j)->SetSectionIndex(i);
    }
}

void CShape::RelinkSections()
{
    // Which sections are closed is read before any formula is renewed: a
    // moved section's closing formulas still carry its old number.
    std::vector<bool> closed;
    for (int i = 0; i < GetGeometryCount(); ++i) {
        CGeometry* pSection = GetSection(i);
        closed.push_back(pSection->IsClosed() || pSection->HoldsClosingFormulas());
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            pRow->SetSection(pSection);
            if (pRow->GetSectionIndex() != i)
                pRow->SetSectionIndex(i);
        }
    }
    // References go for all sections before the first formula is compiled, so that no later drop
    // undoes a renewed one.
    DropAllReferences(1);
    for (int i = 0; i < GetGeometryCount(); ++i) {
        CGeometry* pSection = GetSection(i);
        for (CBoolCell* pCell : {&pSection->Visible, &pSection->Filled}) {
            // A formula that fails to compile is cleared.
            if (pCell->CompileFormula(this) == 0)
                pCell->Clear();
        }
        // A closing row's formulas name the old number: they are written
        // again below rather than compiled.
        const int nLast = closed[static_cast<size_t>(i)] ? pSection->GetLastRowIndex() : -1;
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            // With nLast at -1, as for an open section, no row matches and every row keeps its
            // formulas.
            if (j == nLast) {
                pRow->X.Clear();
                pRow->Y.Clear();
            }
            pRow->RelativizeXY();
            pRow->UpdateGeometry();
            pRow->RecomputeSamples();
        }
        // Written after the row loop, with the section's present index i.
        if (nLast >= 0)
            pSection->WriteClosingFormulas(i, this);
    }
}

// An empty section list gives FALSE.
BOOL CShape::HasVisibleSection() const
{
    for (const auto& pSection : m_Geometries)
        if (pSection->Visible.GetValue() != 0)
            return TRUE;
    return FALSE;
}
