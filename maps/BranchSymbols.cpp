// Symbols attached to branches, added, removed and counted.
#include "maps/BranchSymbols.h"

CBranchSymbols::CBranchSymbols(CMapViewRole& view)
    : m_view(view)
{
}

void CBranchSymbols::AttachObjectToBranch(CPaint* /*pSymbol*/, CGroup* /*pSymbolGroup*/, BOOL /*bUndo*/)
{
}

void CBranchSymbols::AddSymbolToSelection(int /*nCode*/)
{
}

void CBranchSymbols::RemoveSymbolFromSelection(int /*nCode*/)
{
}

void CBranchSymbols::GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const
{
    rbNoBranch = TRUE;
    rnBranches = 0;
    rCounts.clear();
}
