// Workspace files: saving and restoring the open documents and their windows.
#include <algorithm>
#include <new>

#include "app/AppHooks.h"
#include "app/FileMessages.h"
#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/FtpLocation.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "document/WorkspaceFile.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/PathUtil.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/SaveFile.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"

namespace {

// A restored window keeps at least this much of itself inside the main
// window.
constexpr int kMinVisible = 40;

// The index of the page whose root group heads the shape's group chain;
// -1 when none.
int PageIndexOf(CVelmoraDoc& doc, CPaint* pShape)
{
    if (pShape == nullptr)
        return -1;
    // Climbs to the head of the group chain and compares it with each page's root by address. A
    // shape whose chain ends outside the pages gives -1.
    CPaint* pTop = pShape;
    while (pTop->GetParent() != nullptr)
        pTop = pTop->GetParent();
    CDrawing* pDrawing = doc.GetDrawing();
    for (int i = 0; i < pDrawing->GetPageCount(); ++i)
        if (pDrawing->GetPage(i)->GetRootGroup() == pTop)
            return i;
    return -1;
}

// The record of one document's map windows; the stacking index is the
// frame's place in the main window's descendants (their count when absent).
CWorkspaceDoc RecordDocument(CVelmoraDoc& doc, const std::vector<HWND>& windows)
{
    CWorkspaceDoc record;
    record.m_strPath = doc.GetPathName();
    for (int i = 0; i < doc.GetViewCount(); ++i) {
        CMapViewBase* pView = doc.GetMapView(i);
        if (pView == nullptr)
            continue;
        CWorkspaceWindow window;
        CPaint* pRoot = pView->GetRootShape();
        window.m_nPage = PageIndexOf(doc, pRoot);
        // A view without a root shape is recorded with page -1 and object 0.
        window.m_nObjectID = pRoot != nullptr ? pRoot->ObjID() : 0;
        if (CViewContext* pContext = pView->GetViewContext())
            window.m_nTool = pContext->GetMode();
        CView* pWindow = pView->GetViewWindow();
        CFrameWnd* pFrame = pWindow != nullptr ? pWindow->GetParentFrame() : nullptr;
        HWND hwndFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
        // GetWindowPlacement requires the length to be filled in before the call.
        window.m_Placement.length = sizeof(WINDOWPLACEMENT);
        window.m_bHasPlacement =
            hwndFrame != nullptr && ::GetWindowPlacement(hwndFrame, &window.m_Placement) ? 1 : 0;
        const auto it = std::find(windows.begin(), windows.end(), hwndFrame);
        // std::find returns the end for an unknown frame, so with five windows in the list it gets
        // 5, behind the real places 0 to 4.
        window.m_nWindowOrder = static_cast<int32_t>(it - windows.begin());
        record.m_Windows.push_back(window);
    }
    return record;
}

// Brings a placement that lies off the main window's client area back into
// it (a workspace saved on a larger screen).
void PullOntoScreen(WINDOWPLACEMENT& placement, const RECT& rcClient)
{
    // The size is kept and just the position moves. With a client width of 0 to 1000, a window at
    // 980 that is 300 wide lies beyond 960 and moves to 700. One 1200 wide would land at -200, so
    // max puts it at 0.
    RECT& rc = placement.rcNormalPosition;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    int x = rc.left;
    int y = rc.top;
    if (x > rcClient.right - kMinVisible)
        x = std::max<int>(rcClient.left, rcClient.right - cx);
    // The same limit at the left: a window at -290 that is 300 wide shows 10 units, less than 40,
    // and moves to the left edge. One at -200 shows 100 and stays.
    if (x + cx < rcClient.left + kMinVisible)
        x = rcClient.left;
    if (y > rcClient.bottom - kMinVisible)
        y = std::max<int>(rcClient.top, rcClient.bottom - cy);
    // The top is stricter than the left: no part may lie above the client area, so the window's
    // upper edge stays within reach.
    if (y < rcClient.top)
        y = rcClient.top;
    rc = {x, y, x + cx, y + cy};
}

}  // namespace

void CVelmoraApp::OnSaveWorkspace()
{
    SaveWorkspace(nullptr);
}

// Settles unsaved documents, finds a file name, then writes. SerializeWorkspace records whatever
// is in m_openDocuments, so maps without a file are taken out of that list for the write, and each
// exit after this point must put the full list back through restore.
BOOL CVelmoraApp::SaveWorkspace(LPCTSTR pszPath)
{
    const std::vector<CVelmoraDoc*> saved = m_openDocuments;
    // Returns FALSE so that a failing exit is a single statement; the normal end calls it for its
    // effect and ignores the value.
    auto restore = [&]() {
        m_openDocuments = saved;
        return FALSE;
    };
    // Runs over the copy, because the loop body erases from m_openDocuments.
    for (CVelmoraDoc* pDoc : saved) {
        // The condition is tested again after a save, so a save that was cancelled or failed
        // brings the question back. No keeps a changed document that has a file, and the workspace
        // then refers to the file as last saved. Cancel gives up the whole command.
        while (pDoc->IsModified() || pDoc->GetPathName().IsEmpty()) {
            const CString strQuestion = appfiles::LoadText(IDS_SAVE_CHANGES_TO) + pDoc->GetTitle() + "?";
            const int nAnswer = appfiles::ShowMessage(strQuestion, IDS_SAVE_AS_WORKSPACE,
                                                      MB_YESNOCANCEL | MB_ICONEXCLAMATION);
            if (nAnswer == IDYES) {
                pDoc->DoFileSave();
                continue;
            }
            if (nAnswer == IDNO) {
                // A map without a file cannot be in the workspace.
                if (pDoc->GetPathName().IsEmpty())
                    m_openDocuments.erase(std::find(m_openDocuments.begin(), m_openDocuments.end(), pDoc));
                break;
            }
            return restore();
        }
    }
    // Happens when nothing was open or when the answer No took out the last map; no file is
    // written then.
    if (m_openDocuments.empty())
        return restore();

    // A path given by the caller is used as it stands: the dialog, the added extension and the
    // read-only test belong to the empty case.
    CString strPath = pszPath != nullptr ? CString(pszPath) : CString();
    if (strPath.IsEmpty()) {
        const CString strFilter = appfiles::LoadText(IDS_FILTER_TVW) + "|*.tvw|"
            + appfiles::LoadText(IDS_FILTER_ALL_FILES) + "|*.*||";
        const CString strTitle = appfiles::LoadText(AFX_IDS_SAVEFILE);
        CString strName = m_strWorkspaceName;
        for (;;) {
            CFileDialog dlg(FALSE, "tvw", strName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                            strFilter, AfxGetMainWnd());
            // The dialog structure takes a plain pointer to the text, so strTitle has to outlive
            // DoModal.
            dlg.m_ofn.lpstrTitle = strTitle;
            if (dlg.DoModal() != IDOK)
                return restore();
            strName = dlg.GetPathName();
            // "desk" becomes "desk.tvw". The read-only test below then sees the final name, and a
            // refusal shows the dialog again with that name.
            if (appfiles::FileExtension(strName) != "TVW")
                strName += ".tvw";
            if (!appfiles::IsReadOnlyFile(strName))
                break;
            appfiles::ShowMessage(appfiles::LoadText(IDS_THE_FILE) + " " + strName + " "
                                      + appfiles::LoadText(IDS_IS_READ_ONLY),
                                  IDS_SAVE_AS_WORKSPACE, MB_OK | MB_ICONEXCLAMATION);
        }
        strPath = strName;
    }
    // Also the suggestion the next time the dialog opens; it is set before writing and so stays
    // after a failed save.
    m_strWorkspaceName = GetFileBaseName(strPath);

    auto reportFailure = [&]() {
        appfiles::ShowMessage(appfiles::LoadText(IDS_CANNOT_SAVE_WORKSPACE) + " " + strPath + ".",
                              IDS_SAVE_AS_WORKSPACE, MB_OK | MB_ICONEXCLAMATION);
    };
    // The old workspace stays whole until the new one is written.
    CSaveFile file;
    if (!file.Open(strPath)) {
        reportFailure();
        return restore();
    }
    // The library list and the folder must be in m_fileState before SerializeWorkspace, which
    // passes that state on to the file's serializer and also looks at the list to decide on the
    // library bar.
    m_fileState.m_LibraryPathList.clear();
    if (GetAppHooks().libraryBarPaths)
        m_fileState.m_LibraryPathList = GetAppHooks().libraryBarPaths();
    m_fileState.m_SavedFolder = GetFolderPart(strPath);
    BOOL bDone = FALSE;
    try {
        CWaitCursor wait;
        CArchiveEx ar(&file, CArchiveEx::store, appfiles::kArchiveBuffer);
        SerializeWorkspace(ar);
        // Close pushes the last buffered bytes into the file, so it must come before Commit.
        // Commit can also refuse without an exception, which is why its result decides bDone.
        ar.Close();
        bDone = file.Commit();
    } catch (CException&) {
        file.Abort();
    } catch (const std::bad_alloc&) {
        file.Abort();
    }
    if (!bDone)
        reportFailure();
    // The list was filled for this write; clearing it keeps the paths from being taken for
    // libraries still to be opened.
    m_fileState.m_LibraryPathList.clear();
    restore();
    return bDone;
}

// Storing builds the records from the open documents and writes them. Loading just parks the
// records and the library bar state in members and opens nothing, so OpenWorkspace can still
// discard them when the read fails. Errors come as exceptions; the result is TRUE both ways.
BOOL CVelmoraApp::SerializeWorkspace(CArchiveEx& ar)
{
    CWorkspaceFile file;
    if (ar.IsStoring()) {
        // Collected once for all documents, so the stacking indexes they get come from one list
        // and can be compared with each other.
        std::vector<HWND> windows;
        if (CWnd* pMain = AfxGetMainWnd())
            ::EnumChildWindows(pMain->GetSafeHwnd(), CollectChildWindowProc,
                               reinterpret_cast<LPARAM>(&windows));
        for (CVelmoraDoc* pDoc : m_openDocuments)
            file.m_WorkspaceDocs.push_back(RecordDocument(*pDoc, windows));
        // The bar's state is stored just when there are libraries to show and the hook says it has
        // a state; otherwise the pointer stays null.
        if (!m_fileState.m_LibraryPathList.empty() && GetAppHooks().getLibraryBarState) {
            auto pState = std::make_unique<CLibraryBarState>();
            if (GetAppHooks().getLibraryBarState(*pState))
                file.m_pLibraryBarState = std::move(pState);
        }
        file.Serialize(ar, m_fileState);
        return TRUE;
    }
    file.Serialize(ar, m_fileState);
    m_workspaceRecords = std::move(file.m_WorkspaceDocs);
    m_pLibraryBarPlacement = std::move(file.m_pLibraryBarState);
    return TRUE;
}

// Reads the whole file first and opens documents afterwards, so a damaged file changes no window.
// Then come the documents, the libraries, the library bar and the stacking of the frames, in that
// order. A missing document does not make the call fail.
BOOL CVelmoraApp::OpenWorkspace(LPCTSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    const CString strPath = pszPath;
    CFile file;
    if (!appfiles::IsRegularFile(strPath) || !file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite)) {
        appfiles::ReportCannotOpen(strPath, IDS_OPEN_WORKSPACE);
        return FALSE;
    }
    // Cleared before reading so that nothing from an earlier load or save mixes with this
    // workspace.
    m_pLibraryBarPlacement.reset();
    m_workspaceRecords.clear();
    m_fileState.m_SavedFolder.Empty();
    m_fileState.m_LibraryPathList.clear();
    m_fileState.m_bAltFileForm = 0;
    bool bRead = false;
    try {
        CWaitCursor wait;
        if (file.GetLength() > 0) {
            CArchiveEx ar(&file, CArchiveEx::load, appfiles::kArchiveBuffer);
            SerializeWorkspace(ar);
            ar.Close();
            // Set after Close, so an exception in any step leaves it false, and so does an empty
            // file. The empty handlers rely on this: the failure is dealt with once, below.
            bRead = true;
        }
    } catch (CException&) {
    } catch (const std::bad_alloc&) {
    }
    file.Close();
    if (!bRead) {
        // Nothing of a damaged workspace is restored.
        m_workspaceRecords.clear();
        m_pLibraryBarPlacement.reset();
        m_fileState.m_LibraryPathList.clear();
        appfiles::ReportCannotOpen(strPath, IDS_OPEN_WORKSPACE);
        return FALSE;
    }

    // Stays set while documents and libraries are opened, so each way out between here and its
    // reset must clear it.
    m_bRestoringWorkspace = 1;
    m_frameStacking.clear();
    const CString strFolder = GetFolderPart(strPath);
    const bool bColon = m_fileState.m_bAltFileForm != 0;
    // The saved folder is needed for rebasing, both for the documents here and for the libraries
    // later; one that can't be converted is emptied, which switches rebasing off.
    if (bColon && !ConvertColonPath(m_fileState.m_SavedFolder, TRUE))
        m_fileState.m_SavedFolder.Empty();
    // Stays all zero without a main window. The loop then leaves the placements as saved, because
    // an empty area gives nothing to fit them into.
    RECT rcClient = {0, 0, 0, 0};
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->GetClientRect(&rcClient);

    // Moved into a local list, so that opening a document cannot disturb the records being walked
    // through.
    std::vector<CWorkspaceDoc> records = std::move(m_workspaceRecords);
    m_workspaceRecords.clear();
    for (CWorkspaceDoc& record : records) {
        if (rcClient.right > rcClient.left && rcClient.bottom > rcClient.top)
            for (CWorkspaceWindow& window : record.m_Windows)
                if (window.m_bHasPlacement)
                    PullOntoScreen(window.m_Placement, rcClient);
        // The first window's placement is put into members before the document is opened, and
        // after it was pulled into view, so whatever reads them during the opening gets the
        // corrected rectangle.
        if (!record.m_Windows.empty() && record.m_Windows.front().m_bHasPlacement) {
            m_nRestoreFlags = record.m_Windows.front().m_Placement.flags;
            m_rcRestore = record.m_Windows.front().m_Placement.rcNormalPosition;
        }
        CString strStored = record.m_strPath;
        if (bColon)
            ConvertColonPath(strStored, TRUE);
        CString strName = GetFileName(strStored);
        if (strName.IsEmpty())
            strName = strStored;

        // Tries the stored path, then the same name in the workspace's folder, then the rebased
        // path, and asks the user last. For "/old/a.tvd" in a workspace now in "/new", the second
        // try is "/new/a.tvd". Each later try runs just while pDoc is null.
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(strStored));
        if (pDoc == nullptr && !strFolder.IsEmpty())
            pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(JoinPath(strFolder, strName)));
        CString strRebased;
        if (pDoc == nullptr && !m_fileState.m_SavedFolder.IsEmpty()
            && RebasePath(strRebased, strStored, m_fileState.m_SavedFolder, strFolder))
            pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(strRebased));
        if (pDoc == nullptr) {
            const CString strQuestion = appfiles::LoadText(IDS_CANNOT_OPEN_FILE) + " " + strName + "\n"
                + appfiles::LoadText(IDS_FIND_IT_YOURSELF);
            if (appfiles::ShowMessage(strQuestion, IDS_OPEN_WORKSPACE, MB_YESNO | MB_ICONEXCLAMATION)
                == IDYES) {
                CFileDialog dlg(TRUE, "tvd", strName, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                                appfiles::LoadText(IDS_FILTER_TVD) + "|*.tvd||", AfxGetMainWnd());
                dlg.m_ofn.lpstrInitialDir = m_strDrawingFolder;
                if (dlg.DoModal() == IDOK)
                    pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(dlg.GetPathName()));
            }
        }
        // A document that was not found or was declined is left out, and the remaining records go
        // on.
        if (pDoc == nullptr)
            continue;
        // A document that no longer matches its record stays open; the user is told and the loop
        // continues.
        if (!pDoc->RestoreViewPlacement(record))
            appfiles::ShowMessage(appfiles::LoadText(IDS_THE_FILE) + " " + strName + " "
                                      + appfiles::LoadText(IDS_IS_MODIFIED),
                                  IDS_OPEN_WORKSPACE, MB_OK | MB_ICONEXCLAMATION);
        if (m_pFtpOrigin)
            pDoc->SetFtpLocation(*m_pFtpOrigin);
    }
    // The placement belonged to the last record; cleared so that windows opened later don't pick
    // it up.
    m_nRestoreFlags = 0;
    m_rcRestore = {0, 0, 0, 0};

    // Needs the saved folder as converted above and the library list that came with the workspace,
    // so neither may be reset before this call.
    OpenStoredLibraries(strFolder);
    m_bRestoringWorkspace = 0;

    // Applied after the libraries are open, so that the state meets the bar with its contents. It
    // is dropped even when no hook takes it.
    if (m_pLibraryBarPlacement) {
        if (GetAppHooks().applyLibraryBarState)
            GetAppHooks().applyLibraryBarState(*m_pLibraryBarPlacement);
        m_pLibraryBarPlacement.reset();
    }

    // The frame saved on top (the smallest index) ends on top: bring the
    // others up from the bottom, the lowest first.
    bool bFirst = true;
    // With frames saved at 0, 1 and 2, the one at 2 is taken first and left where it is, then 1 is
    // raised and 0 last, which ends on top. Each round erases its entry, also for a frame whose
    // window is gone, so the loop ends with an empty list.
    while (!m_frameStacking.empty()) {
        auto it = std::max_element(m_frameStacking.begin(), m_frameStacking.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
        if (!bFirst && it->first != nullptr && it->first->GetSafeHwnd() != nullptr)
            ::BringWindowToTop(it->first->GetSafeHwnd());
        bFirst = false;
        m_frameStacking.erase(it);
    }
    m_strWorkspaceName = GetFileBaseName(strPath);
    return TRUE;
}
