// The stand-in owner's lifecycle and the answers that touch cells.
#include "tests/support/cells/StandInOwner.h"

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaHandles.h"

// Keeps the owner registered with the formula handles from construction to destruction, and
// answers the calls that reach into its cells.
CStandInOwner::CStandInOwner(int nID)
    : m_nID(nID)
{
    CFormulaHandles::RegisterShape(this);
}

CStandInOwner::~CStandInOwner()
{
    CDependencyRegistry::RemoveShapeEverywhere(this);
    CFormulaHandles::UnregisterShape(this);
}

const CCellPoint* CStandInOwner::GetConnectionPoint(int n) const
{
    return n >= 0 && n < static_cast<int>(m_Points.size()) ? m_Points[static_cast<size_t>(n)].get() : nullptr;
}

void CStandInOwner::ReleaseRegistryMark(CCell* pCell)
{
    // The two size cells are skipped and keep their mark; null is accepted and does nothing.
    if (pCell != nullptr && pCell != &m_Width && pCell != &m_Height)
        pCell->ClearRegistryMark();
}

void CStandInOwner::SetCellValueUndoable(CCell* pCell, int)
{
    // Null, plain and locked cells are left as they are.
    if (pCell == nullptr || pCell->IsPlainValue() || pCell->IsLocked())
        return;
    pCell->Clear();
}
