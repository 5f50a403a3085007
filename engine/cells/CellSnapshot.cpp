// Taking a cell's snapshot for undo.
#include "engine/cells/CellSnapshot.h"

#include "engine/cells/Cell.h"

std::unique_ptr<CCellSnapshot> MakeCellSnapshot(CCell* pCell, BYTE bReserved)
{
    auto pSnapshot = std::make_unique<CCellSnapshot>();
    pSnapshot->m_pCell = pCell;
    pSnapshot->m_bReserved = bReserved;
    if (pCell == nullptr)
        return pSnapshot;
    pSnapshot->m_dNumber = pCell->GetNumber();
    pSnapshot->m_strFormula = pCell->GetFormulaText();
    pSnapshot->m_strText = pCell->GetString();
    pSnapshot->m_nKind = pCell->GetKindBits() & CCellSnapshot::kKindMask;
    pSnapshot->m_bFlag20Formula = pCell->IsFlag20Formula() ? 1 : 0;
    return pSnapshot;
}
