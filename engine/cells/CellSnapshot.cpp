// Taking a cell's snapshot for undo.
#include "engine/cells/CellSnapshot.h"

#include "engine/cells/Cell.h"
#include "engine/cells/FormulaHandles.h"

CCell* CCellSnapshot::GetCell() const
{
    return m_hCell != 0 ? CFormulaHandles::ResolveCell(m_hCell) : nullptr;
}

std::unique_ptr<CCellSnapshot> MakeCellSnapshot(CCell* pCell, BYTE bReserved)
{
    auto pSnapshot = std::make_unique<CCellSnapshot>();
    pSnapshot->m_bReserved = bReserved;
    if (pCell == nullptr)
        return pSnapshot;
    pSnapshot->m_hCell = CFormulaHandles::GetCellHandle(pCell);
    pSnapshot->m_dNumber = pCell->GetNumber();
    // A generated formula's text is built during this call, since the cell keeps only its form
    // until asked.
    pSnapshot->m_strFormula = pCell->GetFormulaText();
    pSnapshot->m_strText = pCell->GetString();
    // The mask drops the marks 0x10, 0x20 and 0x40: kind 0x31 is saved as 0x01, so the flag below
    // records the 0x20 separately.
    pSnapshot->m_nKind = pCell->GetKindBits() & CCellSnapshot::kKindMask;
    pSnapshot->m_bFlag20Formula = pCell->IsFlag20Formula() ? 1 : 0;
    return pSnapshot;
}
