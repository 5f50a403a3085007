// CDocTemplate and CMultiDocTemplate: the template's strings, making
// documents and frames, opening a file or a new document in a new frame
// (and cleaning up fully when that fails), and the document list.
#include "platform/mfc/DocTemplate.h"

#include <vector>

#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

// Makes documents and their frames from run-time classes and one resource id, and keeps track of
// the open ones. OpenDocumentFile sets the order: the document is made and listed, a frame is
// loaded around it, the document is filled by OnNewDocument or OnOpenDocument, and only then is
// the frame updated and shown. The base class matches, saves and closes documents through
// GetFirstDocPosition and GetNextDoc, while CMultiDocTemplate supplies the list behind them. The
// template's string must be loaded before file types or default titles can be worked out from it.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource)
    , m_pDocClass(pDocClass)
    , m_pFrameClass(pFrameClass)
    , m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Null unless CreateOleFrame has loaded it for an embedded document opened in a window.
    if (m_hMenuEmbedding != nullptr)
        ::DestroyMenu(m_hMenuEmbedding);
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// Skips nIndex line ends, then takes the text up to the next one. In "Frame\nMap\n\n", index 1
// starts at 6 and ends at 9, giving "Map"; index 2 starts and ends at 10, so it is empty and
// returns FALSE just like a part that is not there.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex nIndex) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < static_cast<int>(nIndex); ++i) {
        const int nNext = m_strDocStrings.Find('\n', nStart);
        if (nNext < 0)
            return FALSE;
        nStart = nNext + 1;
    }
    const int nEnd = m_strDocStrings.Find('\n', nStart);
    // The last part has no line end after it and runs to the end of the string.
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

// Sets only the back pointer; a derived template that lists its documents extends this and
// RemoveDocument together.
void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    auto* pDocument = dynamic_cast<CDocument*>(pObject);
    if (pDocument == nullptr) {
        // The class made something other than a CDocument, or nothing at all; deleting null does
        // no harm.
        delete pObject;
        return nullptr;
    }
    // A virtual call, so a CMultiDocTemplate lists the document from here on, before it has any
    // contents.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives only for this call; it tells the frame being loaded which document and
    // view class to use.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    return LoadNewFrame(m_nIDResource, context);
}

CFrameWnd* CDocTemplate::LoadNewFrame(UINT nIDResource, CCreateContext& context)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    bool bDeleted = false;
    // The frame may delete itself while LoadFrame is failing. The flag on this stack tells that
    // afterwards without touching pFrame, and so prevents a second delete.
    pFrame->m_pbDeleted = &bDeleted;
    if (!pFrame->LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!bDeleted)
            delete pFrame;
        return nullptr;
    }
    // The flag ends with this function, so the frame must not keep its address.
    pFrame->m_pbDeleted = nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Looks for an open document first, then compares extensions. Any other file is still
// yesAttemptForeign, so this version never turns a file down and a lone template gets files of
// every extension.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    // The same file under any name (a link, "..") is the open document.
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // A document that was never saved has no path and cannot match a file.
        if (!pDoc->GetPathName().IsEmpty() && platform::IsSameFile(pDoc->GetPathName(), lpszPathName)) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strExt;
    if (GetDocString(strExt, filterExt) && !strExt.IsEmpty()) {
        const CString strPath = lpszPathName;
        const int nDot = strPath.ReverseFind('.');
        // Compares from the last dot, ignoring case: "TOWN.TVT" fits ".tvt", while a path without
        // a dot never does.
        if (nDot >= 0 && strPath.Mid(nDot).CompareNoCase(strExt) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Each close removes the document from the list, and may close others
    // with it (an object open for an item of the closing document): only
    // those still listed are closed.
    std::vector<CDocument*> docs;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
        docs.push_back(GetNextDoc(pos));
    for (CDocument* pDoc : docs) {
        bool bListed = false;
        // The saved pointer may belong to a document already deleted, so it is only compared, and
        // used only once it is found in the list.
        for (POSITION pos = GetFirstDocPosition(); pos != nullptr && !bListed;)
            bListed = GetNextDoc(pos) == pDoc;
        if (bListed)
            pDoc->OnCloseDocument();
    }
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Inside the constructor this runs the CMultiDocTemplate version, so the strings, menu and
    // keys are ready before the template is registered.
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents outliving the template no longer name it.
    while (!m_docList.IsEmpty())
        CDocTemplate::RemoveDocument(static_cast<CDocument*>(m_docList.RemoveHead()));
    // A frame gives its own menu back before it goes, so no window still
    // shows this one.
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The menu handle doubles as the mark that loading was done; loading again would lose the
    // owned menu already held. Id 0 has no menu or keys to load.
    if (m_nIDResource != 0 && m_hMenuShared == nullptr) {
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDResource));
    }
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is passed over quietly.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

// Uses the count plus one but does not advance it: with the name "Map" and two documents made so
// far, the title is "Map3". OpenDocumentFile advances the count only on success, so a failed
// attempt leaves its number free.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName.LoadString(AFX_IDS_UNTITLED);
    CString strNumber;
    strNumber.Format("%u", m_nUntitledCount + 1);
    pDocument->SetTitle(strDocName + strNumber);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // Until the document is shown, this attempt owns it: the frame and its
    // view going must not delete it behind our back.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    // The frame goes first, because its view still refers to the document; the document is deleted
    // last. A null pFrame means only the document is left to clean up.
    auto fail = [&](CFrameWnd* pFrame) -> CDocument* {
        if (pFrame != nullptr && pFrame->IsWindow())
            pFrame->DestroyWindow();
        delete pDocument;  // leaves the template's list
        return nullptr;
    };
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return fail(nullptr);
    }
    if (lpszPathName == nullptr) {
        // Set before OnNewDocument, so a title chosen there replaces the default one.
        SetDefaultTitle(pDocument);
        // An invisible new document is one another program made.
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
            return fail(pFrame);
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        // OnOpenDocument showed why it failed.
        if (!pDocument->OnOpenDocument(lpszPathName))
            return fail(pFrame);
        // Recorded only after a successful load; MatchDocType later finds the open document by
        // this path.
        pDocument->SetPathName(lpszPathName);
    }
    // From here the document's own setting decides again whether it is deleted along with its last
    // view.
    pDocument->m_bAutoDelete = bAutoDelete;
    // Comes after loading, so the views get their first update from a document that already has
    // its contents.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
