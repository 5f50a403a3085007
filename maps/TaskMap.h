// CTaskMap: the map of the user's tasks on a new document's page — a
// central theme copied from the first topical set's first master, one main
// branch per task in list order with the task's subject, each carrying a
// special symbol named with the task's details and the task's body as its
// text note.
#pragma once

#include <vector>

class CBranchSymbols;
class CFontTable;
class CMapBranches;
class CMapViewRole;
class COutlookTaskList;
class CPaint;

class CTaskMap {
public:
    CTaskMap(CMapViewRole& view, CMapBranches& branches, CBranchSymbols& symbols);

    // Empties the page and builds the map from copies of the masters (the
    // theme's fonts imported from pThemeFonts; without a symbol master the
    // branches carry no symbol). The central theme on the page, or null
    // when a copy could not be made (nothing is left on the page then).
    // CCancelException reaches the caller when the user cancels; the copies
    // the page did not take are freed first.
    CPaint* Build(const COutlookTaskList& tasks, const CPaint& themeMaster, const CFontTable* pThemeFonts,
                  const CPaint& branchMaster, const CPaint* pSymbolMaster);

private:
    CMapViewRole& m_view;
    CMapBranches& m_branches;
    CBranchSymbols& m_symbols;
};
