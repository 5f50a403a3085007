// CDocument: title and path, the modified flag, the view list, closing with
// the save prompt, frame numbering and command routing. Reading and writing
// the document's file is in DocumentFile.cpp.
#include "platform/mfc/Document.h"

#include "platform/base/Verify.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views that outlive their document must not reach it.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = platform::AbsolutePath(lpszPathName);
    // The title is the file's name.
    const int nSlash = m_strPathName.ReverseFind('/');
    SetTitle(m_strPathName.Mid(nSlash + 1));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

void CDocument::AddView(CView* pView)
{
    VERIFY(pView != nullptr && pView->m_pDocument == nullptr);
    if (pView == nullptr || pView->m_pDocument != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (pView == nullptr || pView->m_pDocument != this)
        return;
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    // The last view gone: an auto-deleting document goes with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Closing the frames removes the views; the document must not delete
    // itself while they go, so auto-delete is held off until they are gone.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->IsWindow()) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->IsWindow()) {
            pView->DestroyWindow();
        }
        // A view that did not leave (no window, or a window that would not
        // go) is let go here so that the loop ends.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) {
            m_viewList.RemoveHead();
            pView->m_pDocument = nullptr;
        }
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still showing the document: it stays open, no question.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != nullptr && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName;
    if (strName.IsEmpty()) {
        strName = m_strTitle;
        if (strName.IsEmpty())
            strName.LoadString(AFX_IDS_UNTITLED);
    } else {
        strName = strName.Mid(strName.ReverseFind('/') + 1);
    }
    CString strFormat;
    strFormat.LoadString(AFX_IDP_ASK_TO_SAVE);
    CString strPrompt = strFormat;
    const int nAt = strFormat.Find("%1");
    if (nAt >= 0)
        strPrompt = strFormat.Left(nAt) + strName + strFormat.Mid(nAt + 2);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        // No: the changes are dropped with the document.
        return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

void CDocument::UpdateFrameCounts()
{
    // Frames are numbered afresh in view order each time, a frame holding
    // several views counted once.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame())
            pFrame->m_nWindow = -1;
    }
    int nFrames = 0;
    pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_nWindow == -1)
            pFrame->m_nWindow = ++nFrames;
    }
    // A lone frame has no number.
    pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame == nullptr)
            continue;
        if (nFrames == 1)
            pFrame->m_nWindow = 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

HMENU CDocument::GetDefaultMenu()
{
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // May delete this document.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
