// The symbols bar's source in the running program: the built-in symbols
// library and the active map view.
#include "app/SymbolsBarSource.h"

#include "maps/BuiltInLibraries.h"
#include "maps/MasterLibrary.h"
#include "maps/QuickSymbols.h"
#include "platform/mfc/FrameWnd.h"
#include "view/VelmoraView.h"

namespace {

// Forwards the bar's questions and changes to the symbols library and to whichever map view is
// active at that moment. The view is looked up again on each call and never kept, so a closed or
// switched view leaves no stale pointer. A missing frame, or an active view of another class,
// gives null, which the callers report as FALSE.
CVelmoraView* ActiveMapView(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    if (pActive == nullptr)
        return nullptr;
    return dynamic_cast<CVelmoraView*>(pActive->GetActiveView());
}

}  // namespace

int CViewSymbolsBarSource::GetSymbolCount()
{
    // The leading :: is essential: without it the method would call itself without end.
    return ::GetSymbolCount();
}

CString CViewSymbolsBarSource::GetItemName(int n)
{
    // Without a library the name is an empty string.
    CMasterLibrary* pCodes = GetCodesLibrary();
    return pCodes != nullptr ? pCodes->GetItemName(n) : CString();
}

CString CViewSymbolsBarSource::GetDisplayName(int n)
{
    return GetQuickSymbolName(n);
}

BOOL CViewSymbolsBarSource::GetSymbolCounts(CFrameWnd* pFrame, BOOL& rbNoBranch, int& rnBranches,
                                            std::vector<int>& rCounts)
{
    CVelmoraView* pView = ActiveMapView(pFrame);
    // The output arguments are left untouched on FALSE, so the caller has to test the result
    // first.
    if (pView == nullptr)
        return FALSE;
    pView->GetSymbolCounts(rbNoBranch, rnBranches, rCounts);
    return TRUE;
}

// TRUE says that a view received the request, not that any branch changed.
BOOL CViewSymbolsBarSource::AddSymbol(CFrameWnd* pFrame, int nCode)
{
    CVelmoraView* pView = ActiveMapView(pFrame);
    if (pView == nullptr)
        return FALSE;
    pView->AddSymbolToSelection(nCode);
    return TRUE;
}

BOOL CViewSymbolsBarSource::RemoveSymbol(CFrameWnd* pFrame, int nCode)
{
    CVelmoraView* pView = ActiveMapView(pFrame);
    if (pView == nullptr)
        return FALSE;
    pView->RemoveSymbolFromSelection(nCode);
    return TRUE;
}
