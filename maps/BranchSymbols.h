// CBranchSymbols: the symbols a branch carries — attached, added to and
// removed from the selected branches, and counted for the symbols bar.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFontTable;
class CGroup;
class CMapViewRole;
class CPaint;

// Where the symbols come from: the symbols library by default.
struct CSymbolSource {
    // The master of a symbol code (22: the special symbol), or null.
    std::function<CPaint*(int nCode)> master;
    // The symbols library's item count (0 when not loaded).
    std::function<int()> count;
    // The quick-symbol text of a position.
    std::function<CString(int nIndex)> name;
    // The faces the masters' texts name, or null.
    std::function<CFontTable*()> fonts;
};

class CBranchSymbols {
public:
    explicit CBranchSymbols(CMapViewRole& view);

    // Makes pSymbol (taken over) the last member of the symbol group,
    // formatted and placed at its right end; the group grows by the
    // symbol's width and a gap.
    void AttachObjectToBranch(CPaint* pSymbol, CGroup* pSymbolGroup, BOOL bUndo);
    // Every selected branch lacking the symbol gets a copy; one transaction.
    void AddSymbolToSelection(int nCode);
    // Every selected branch carrying the symbol loses it; the symbols right
    // of it close the gap. One transaction.
    void RemoveSymbolFromSelection(int nCode);
    // rCounts gets one entry per symbols-library item: how many selected
    // branches carry that symbol.
    void GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const;

    // The source every instance uses; a default-constructed one restores
    // the symbols library (tests give their own masters).
    static void SetSymbolSource(CSymbolSource source);

private:
    CMapViewRole& m_view;
};
