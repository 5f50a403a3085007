// CSymbolsBarSource: what the symbols bar shows and changes. In the program
// the cells are the built-in symbols library's items and the selection is
// that of the main window's active map view; tests give their own.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFrameWnd;

class CSymbolsBarSource {
public:
    virtual ~CSymbolsBarSource() = default;

    // The symbols library's item count.
    virtual int GetSymbolCount() = 0;
    // Item n's name in the library, and the name the user knows it by (the
    // quick symbol's text when one is set).
    virtual CString GetItemName(int n) = 0;
    virtual CString GetDisplayName(int n) = 0;

    // The symbol counts of the active map view of pFrame's active child
    // frame: the selected branches, per symbol position how many of them
    // carry it, and whether none is selected; FALSE when no map view is
    // active.
    virtual BOOL GetSymbolCounts(CFrameWnd* pFrame, BOOL& rbNoBranch, int& rnBranches,
                                 std::vector<int>& rCounts) = 0;
    // Adds the symbol of a role code to each selected branch that lacks it,
    // or removes it from all of them; FALSE when no map view is active.
    virtual BOOL AddSymbol(CFrameWnd* pFrame, int nCode) = 0;
    virtual BOOL RemoveSymbol(CFrameWnd* pFrame, int nCode) = 0;
};

// The built-in symbols library and the active CVelmoraView.
class CViewSymbolsBarSource : public CSymbolsBarSource {
public:
    int GetSymbolCount() override;
    CString GetItemName(int n) override;
    CString GetDisplayName(int n) override;
    BOOL GetSymbolCounts(CFrameWnd* pFrame, BOOL& rbNoBranch, int& rnBranches,
                         std::vector<int>& rCounts) override;
    BOOL AddSymbol(CFrameWnd* pFrame, int nCode) override;
    BOOL RemoveSymbol(CFrameWnd* pFrame, int nCode) override;
};
