// CVelmoraDoc's windows: restoring them from a workspace, a new window on a
// page, a page shown by its name, a frame for a document read without one,
// and the operations the map generators and the view's editing call: the
// first central theme, the Branch Wizard on a new map and the replay of the
// open undo transaction.
#include "document/VelmoraDoc.h"

#include <cstring>

#include "document/AppServices.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/WorkspaceRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"

namespace {

// The frame class of the application's map windows, by name: the document
// numbers only the windows of that class.
bool IsChildFrame(const CFrameWnd* pFrame)
{
    const CRuntimeClass* pChildClass = CRuntimeClass::FromName("CChildFrame");
    return pFrame != nullptr && pChildClass != nullptr && pFrame->IsKindOf(pChildClass);
}

// The frame's descendant window with the id, children before grandchildren
// of the same child; null when none.
CWnd* FindDescendant(const CWnd* pParent, int nID)
{
    for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (pChild->GetDlgCtrlID() == nID)
            return pChild;
        if (CWnd* pFound = FindDescendant(pChild, nID))
            return pFound;
    }
    return nullptr;
}

CFrameWnd* FrameOfView(CMapViewBase* pView)
{
    CView* pWindow = pView != nullptr ? pView->GetViewWindow() : nullptr;
    return pWindow != nullptr ? pWindow->GetParentFrame() : nullptr;
}

// What a workspace entry gives a restored window: the tool, the frame's
// placement and the frame's place among the main window's children.
void ApplyWindowEntry(CMapViewBase* pView, const CWorkspaceWindow& entry)
{
    if (CViewContext* pContext = pView->GetViewContext())
        pContext->SetTool(entry.m_nTool);
    CFrameWnd* pFrame = FrameOfView(pView);
    if (pFrame == nullptr)
        return;
    // An entry stored without a placement keeps the frame where it was made
    // (an unset placement would hide it).
    if (entry.m_bHasPlacement)
        ::SetWindowPlacement(pFrame->GetSafeHwnd(), &entry.m_Placement);
    if (CAppServices* pApp = GetAppServices())
        pApp->AddRestoredFrame(pFrame, entry.m_nWindowOrder);
}

}  // namespace

BOOL CVelmoraDoc::RestoreViewPlacement(const CWorkspaceDoc& record)
{
    // The first window: a map view showing a whole page (not a group opened
    // on its own).
    CMapViewBase* pFirst = nullptr;
    for (int i = 0; i < GetViewCount() && pFirst == nullptr; ++i) {
        CMapViewBase* pView = GetMapView(i);
        CPaint* pRoot = pView != nullptr ? pView->GetRootShape() : nullptr;
        if (pRoot != nullptr && pRoot->ObjID() == 0)
            pFirst = pView;
    }
    if (pFirst == nullptr)
        return FALSE;

    CAppServices* pApp = GetAppServices();
    BOOL bResult = TRUE;
    bool bFirst = true;
    for (const CWorkspaceWindow& entry : record.m_Windows) {
        if (pApp != nullptr && entry.m_bHasPlacement)
            pApp->SetCreationHint(entry.m_Placement.flags, entry.m_Placement.rcNormalPosition);
        if (entry.m_nKind != CWorkspaceWindow::kMapWindow || entry.m_nObjectID != 0)
            continue;
        // A page the document lacks (a negative index among them) ends the
        // restore; the windows placed so far stay.
        if (entry.m_nPage < 0 || entry.m_nPage >= m_Drawing.GetPageCount())
            return FALSE;
        CPage* pPage = m_Drawing.GetPage(entry.m_nPage);
        CGroup* pPageRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        CPaint* pRoot = pPageRoot != nullptr ? pPageRoot->FindByID(entry.m_nObjectID) : nullptr;
        if (pRoot == nullptr)
            return FALSE;

        CMapViewBase* pView = nullptr;
        if (bFirst) {
            pView = pFirst;
            pView->ShowPage(entry.m_nPage);
            bFirst = false;
        } else {
            pView = OpenViewOnPage(pRoot, entry.m_nPage);
            if (pView == nullptr) {
                // The later entries are still restored.
                bResult = FALSE;
                continue;
            }
        }
        ApplyWindowEntry(pView, entry);
    }
    RefreshAllViews();
    return bResult;
}

CMapViewBase* CVelmoraDoc::OpenViewOnPage(CPaint* pRoot, int nPage)
{
    // The map windows are numbered 1, 2, ... in view order; the new one
    // comes next.
    int nWindows = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pView->IsWindowVisible() && IsChildFrame(pFrame))
            pFrame->m_nWindow = ++nWindows;
    }

    CDocTemplate* pTemplate = GetDocTemplate();
    CPage* pPage = m_Drawing.GetPage(nPage);
    if (pTemplate == nullptr || pPage == nullptr)
        return nullptr;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(this, nullptr);
    if (pFrame == nullptr)
        return nullptr;
    pFrame->m_nWindow = nWindows + 1;
    CWnd* pPane = FindDescendant(pFrame, AFX_IDW_PANE_FIRST);
    CMapViewBase* pView = dynamic_cast<CMapViewBase*>(pPane);
    if (pView == nullptr) {
        // A frame without a map view is of no use: it goes again.
        pFrame->DestroyWindow();
        return nullptr;
    }
    pTemplate->InitialUpdateFrame(pFrame, this, TRUE);

    if (CViewContext* pContext = pView->GetViewContext())
        pContext->SetPage(pPage);
    pView->SetRootShape(pRoot);
    pView->ShowPage(nPage);
    pFrame->SetActiveView(pView->GetViewWindow(), FALSE);
    // Setting the title again renumbers the windows' captions.
    const CString strTitle = GetTitle();
    SetTitle(strTitle);
    return pView;
}

BOOL CVelmoraDoc::GoToPageByName(LPCTSTR pszName)
{
    if (pszName == nullptr)
        return FALSE;
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        if (std::strcmp(m_Drawing.GetPageName(i), pszName) != 0)
            continue;
        CMapViewBase* pView = GetActiveMapView();
        if (pView == nullptr)
            return FALSE;
        pView->ShowPage(i);
        pView->InvalidateView();
        return TRUE;
    }
    return FALSE;
}

BOOL CVelmoraDoc::OpenLinkedDocument(LPCTSTR pszPath, LPCTSTR pszPageName)
{
    CWinApp* pWinApp = AfxGetApp();
    POSITION pos = pWinApp != nullptr ? pWinApp->GetFirstDocTemplatePosition() : nullptr;
    CDocTemplate* pTemplate = pos != nullptr ? pWinApp->GetNextDocTemplate(pos) : nullptr;
    if (pTemplate == nullptr)
        return FALSE;

    if (GetDocTemplate() != pTemplate)
        pTemplate->AddDocument(this);
    // A failed frame must not delete the document with its half-made view.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(this, nullptr);
    m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK);
        return FALSE;
    }

    SetModifiedFlag(FALSE);
    ResetPages();
    SetPathName(pszPath, TRUE);
    PrepareLoadedDocument(1);
    if (CAppServices* pApp = GetAppServices())
        pApp->AddOpenDocument(this);
    pTemplate->InitialUpdateFrame(pFrame, this, TRUE);
    GoToPageByName(pszPageName);
    return TRUE;
}

CPaint* CVelmoraDoc::FindFirstMapObject() const
{
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        CPage* pPage = m_Drawing.GetPage(i);
        CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot == nullptr)
            continue;
        for (int n = 0; n < pRoot->GetMemberCount(); ++n) {
            CPaint* pShape = pRoot->GetMember(n);
            if (pShape != nullptr && pShape->IsRole1())
                return pShape;
        }
    }
    return nullptr;
}

void CVelmoraDoc::StartBranchWizard()
{
    CMapViewBase* pView = GetActiveMapView();
    CGroup* pRoot = pView != nullptr ? dynamic_cast<CGroup*>(pView->GetRootShape()) : nullptr;
    CPaint* pTheme = pRoot != nullptr ? pRoot->FindCentralTheme() : nullptr;
    if (pTheme == nullptr)
        return;
    pView->SelectTopShape(pTheme);
    if (CView* pWindow = pView->GetViewWindow())
        pWindow->SendMessage(WM_COMMAND, ID_BRANCH_WIZARD, 0);
}

void CVelmoraDoc::ReplayOpenTransaction()
{
    CUndoHistory* pHistory = GetUndoHistory();
    if (pHistory == nullptr)
        return;
    // The records as they stand now: applying one must not walk into
    // records added meanwhile.
    std::vector<CUndoRecord*> records;
    if (CUndoTransaction* pOpen = pHistory->GetOpenTransaction()) {
        for (int i = 0; i < pOpen->GetCount(); ++i)
            records.push_back(pOpen->GetAt(i));
    }

    // Recording is off while the records apply and comes back as it was,
    // also when a record throws.
    struct CRecordingRestore {
        CUndoHistory* pHistory;
        BOOL bRecording;
        ~CRecordingRestore() { pHistory->SetRecording(bRecording); }
    } restore{pHistory, pHistory->IsTransactionOpen()};
    pHistory->SetRecording(FALSE);
    for (CUndoRecord* pRecord : records) {
        if (pRecord != nullptr)
            ApplyUndoRecord(*pRecord, 0);
    }
}
