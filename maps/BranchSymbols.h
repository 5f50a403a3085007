// CBranchSymbols: the symbols a branch carries — attached, added to and
// removed from the selected branches, and counted for the symbols bar.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class CGroup;
class CMapViewRole;
class CPaint;

class CBranchSymbols {
public:
    explicit CBranchSymbols(CMapViewRole& view);

    // Makes pSymbol a member of the symbol group, formatted and placed.
    void AttachObjectToBranch(CPaint* pSymbol, CGroup* pSymbolGroup, BOOL bUndo);
    void AddSymbolToSelection(int nCode);
    void RemoveSymbolFromSelection(int nCode);
    // rCounts gets one entry per symbols-library item: how many selected
    // branches carry that symbol.
    void GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const;

private:
    CMapViewRole& m_view;
};
