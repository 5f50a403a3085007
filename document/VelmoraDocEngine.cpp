// What the undo engine asks of the document: its views in the class
// library's order, the active map view, the wait cursor and the Edit menu's
// Undo and Redo texts.
#include "document/VelmoraDoc.h"

#include <cstring>

#include "document/MapViewBase.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Menu.h"

namespace {

// The Edit menu's Undo and Redo items.
constexpr UINT kEditUndo = 57643;
constexpr UINT kEditRedo = 57644;

}  // namespace

void CVelmoraDoc::UpdateUndoMenu()
{
    // Only the program's own main frame: an in-place frame's menu is merged
    // with the container's and is left alone.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr
        || std::strcmp(pMain->GetRuntimeClass()->m_lpszClassName, "CMainFrame") != 0)
        return;
    const HMENU hMenu = ::GetMenu(pMain->m_hWnd);
    if (hMenu == nullptr || ::GetMenuState(hMenu, kEditUndo, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return;
    CString strUndo;
    CString strRedo;
    const CUndoHistory* pHistory = m_Drawing.GetUndoHistory();
    pHistory->GetUndoText(strUndo);
    pHistory->GetRedoText(strRedo);
    ::ModifyMenu(hMenu, kEditUndo, MF_BYCOMMAND | MF_STRING, kEditUndo, strUndo);
    ::ModifyMenu(hMenu, kEditRedo, MF_BYCOMMAND | MF_STRING, kEditRedo, strRedo);
}

void CVelmoraDoc::BeginWaitCursor()
{
    COleServerDoc::BeginWaitCursor();
}

void CVelmoraDoc::EndWaitCursor()
{
    COleServerDoc::EndWaitCursor();
}

int CVelmoraDoc::GetViewCount() const
{
    int n = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr; GetNextView(pos))
        ++n;
    return n;
}

CMapViewBase* CVelmoraDoc::GetMapView(int n) const
{
    int i = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr; ++i) {
        CView* pView = GetNextView(pos);
        if (i == n)
            return dynamic_cast<CMapViewBase*>(pView);
    }
    return nullptr;
}

CMapViewBase* CVelmoraDoc::GetActiveMapView() const
{
    // The main window's active frame's active view, when it is a map view
    // of this document; else the document's first map view, so that an
    // export started while another window is active still finds one.
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr) {
        CFrameWnd* pFrame = pMain->GetActiveFrame();
        CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
        if (pView != nullptr && pView->GetDocument() == this) {
            if (auto* pMapView = dynamic_cast<CMapViewBase*>(pView))
                return pMapView;
        }
    }
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        if (auto* pMapView = dynamic_cast<CMapViewBase*>(GetNextView(pos)))
            return pMapView;
    }
    return nullptr;
}
