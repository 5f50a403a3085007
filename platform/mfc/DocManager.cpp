// CDocManager: templates, File New and Open, the file dialogs, opening a file
// once (the same file by any name is shown, not opened again), and saving or
// closing every document.
#include "platform/mfc/DocManager.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "resources/PlatformIds.h"

// Keeps the list of owned templates and carries out the program's file commands by walking it; the
// documents themselves are listed by their templates, not here. File Open runs from the dialog to
// the application, while OpenDocumentFile ranks the templates for a path and either shows the open
// document or hands the path to the best one. The order of registration matters: the first
// template serves File New, wins ties between equal matches and is the first asked for a default
// extension. SaveAllModified can refuse, CloseAllDocuments cannot, so a caller that may still
// cancel asks for saving first.
CDocManager::~CDocManager()
{
    // Each template leaves the list before it is deleted, so the list never holds a pointer to a
    // dead one.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A template listed twice would be deleted twice by the destructor.
    if (pTemplate == nullptr || m_templateList.Find(pTemplate) != nullptr)
        return;
    // For a CMultiDocTemplate this repeats the load done in its constructor; the load skips what
    // is already there.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

// Moves pos on to the next entry, or to null after the last; pos must not be null on entry.
CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr) {
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

// rFileName is written only after OK, so a cancelled dialog leaves the caller's name as it was.
BOOL CDocManager::DoPromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    // "Name (*.ext)|*.ext|" per template (only pTemplate's when given), then
    // every file.
    CString strFilter;
    CString strDefExt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pNext = GetNextDocTemplate(pos);
        if (pTemplate != nullptr && pNext != pTemplate)
            continue;
        CString strName;
        CString strExt;
        if (pNext->GetDocString(strName, CDocTemplate::filterName)
            && pNext->GetDocString(strExt, CDocTemplate::filterExt)) {
            // The name "Maps (*.tvt)" with the extension ".tvt" adds "Maps (*.tvt)|*.tvt|".
            strFilter += strName + "|*" + strExt + "|";
            // The first template that has both strings sets the default extension, without its
            // dot: ".tvt" gives "tvt".
            if (strDefExt.IsEmpty())
                strDefExt = strExt.Mid(1);
        }
    }
    CString strAll;
    strAll.LoadString(AFX_IDS_ALLFILTER);
    strFilter += strAll + "|*|";
    // A second bar in a row marks the end of the filter list.
    strFilter += "|";
    CString strTitle;
    strTitle.LoadString(nIDSTitle);

    CFileDialog dlg(bOpenFileDialog, strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDefExt),
                    rFileName, lFlags | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT), strFilter);
    // Only the pointer is stored, so strTitle has to live until DoModal returns.
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rFileName = dlg.GetPathName();
    return TRUE;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return nullptr;
    // Made absolute first, so that neither the matching nor the path handed to the document
    // depends on the current directory.
    const CString strPath = platform::AbsolutePath(lpszFileName);
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(strPath, pMatch);
        // Confidence values rise with the quality of the match, and a tie keeps the earlier
        // template: yesAttemptForeign followed by yesAttemptNative picks the second, two foreign
        // matches pick the first.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument != nullptr) {
        // Shown, not opened a second time.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        // A document without a view is still returned, with no frame to activate.
        if (posView != nullptr) {
            CView* pView = pOpenDocument->GetNextView(posView);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (pBestTemplate == nullptr)
        return nullptr;
    return pBestTemplate->OpenDocumentFile(strPath);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        // Stops at the first refusal; documents asked before it keep whatever they saved.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CDocManager::OnFileNew()
{
    // FIXME: with several templates the user should choose the type; the
    // first template is used.
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos == nullptr)
        return;
    GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strName;
    if (!DoPromptFileName(strName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;  // cancelled
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strName);
}

BOOL CDocManager::OnDDECommand(LPTSTR)
{
    return FALSE;
}
