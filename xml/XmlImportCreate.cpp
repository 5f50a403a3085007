// The import's document: a new blank one, or one made from the template
// or document the file names. Apart from the import itself because it is
// where the import meets the application's document making.
#include <new>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/PathUtil.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/RecentFileList.h"
#include "resources/XmlIds.h"
#include "view/VelmoraView.h"
#include "xml/XmlExceptions.h"
#include "xml/XmlImportBuilder.h"
#include "xml/XmlImportProgress.h"

namespace {

CString LoadResourceText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

[[noreturn]] void ThrowNoNewDocument()
{
    throw ErrInternalError(LoadResourceText(IDS_XML_NO_NEW_DOCUMENT), IDS_XML_NO_NEW_DOCUMENT);
}

// The extension after the file name's last '.', upper case; empty when the
// name has none (a '.' in a folder's name does not count).
CString NameExtension(const CString& strPath)
{
    CString strName = GetFileName(strPath);
    if (strName.IsEmpty())
        strName = strPath;
    const int nDot = strName.ReverseFind('.');
    if (nDot <= 0)
        return CString();
    CString strExt = strName.Mid(nDot + 1);
    strExt.MakeUpper();
    return strExt;
}

bool IsReadableFile(const CString& strPath)
{
    CFile file;
    return file.Open(strPath, CFile::modeRead | CFile::shareDenyNone) != FALSE;
}

CVelmoraDoc* NewDocumentFromTemplate(CVelmoraApp& app, const CString& strPath)
{
    app.m_bOpeningTemplate = 1;
    return app.NewDocumentFromTemplate(strPath);
}

// A document serves as a template too: a second, untitled document is read
// from the file, which neither it nor the recent-file list takes as its
// path; the file and any window on it stay as they are.
CVelmoraDoc* NewDocumentFromMap(CVelmoraApp& app, const CString& strPath)
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = pos != nullptr ? app.GetNextDocTemplate(pos) : nullptr;
    if (pTemplate == nullptr)
        return nullptr;
    CDocument* pNew = pTemplate->CreateNewDocument();
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(pNew);
    if (pDoc == nullptr) {
        delete pNew;
        return nullptr;
    }
    // Until it is shown the document is ours: its frame going must not
    // delete it.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    // Reading the file enters it in the recent-file list, which is to stay
    // as it was.
    std::vector<CString> recent;
    if (app.m_pRecentFileList) {
        for (int i = 0; i < app.m_pRecentFileList->GetSize(); ++i)
            recent.push_back((*app.m_pRecentFileList)[i]);
    }
    const bool bOpened = pFrame != nullptr && pDoc->OnOpenDocument(strPath);
    if (app.m_pRecentFileList) {
        for (int i = 0; i < app.m_pRecentFileList->GetSize() && static_cast<std::size_t>(i) < recent.size();
             ++i)
            (*app.m_pRecentFileList)[i] = recent[static_cast<std::size_t>(i)];
    }
    if (!bOpened) {
        if (pFrame != nullptr && pFrame->IsWindow())
            pFrame->DestroyWindow();
        delete pDoc;
        return nullptr;
    }
    pDoc->ClearPathName();
    pDoc->m_bAutoDelete = bAutoDelete;
    pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pDoc;
}

}  // namespace

CVelmoraApp* CXMLImportBuilder::GetApp() const
{
    if (m_st.pApp != nullptr)
        return m_st.pApp;
    return dynamic_cast<CVelmoraApp*>(AfxGetApp());
}

void CXMLImportBuilder::AdoptDocument(CVelmoraDoc* pDoc)
{
    m_st.pDoc = pDoc;
    m_st.bDocumentMade = true;
    m_st.pPage = nullptr;
    m_st.pParent = nullptr;
    m_st.pShape = nullptr;
    m_st.nLayer = -1;
    m_st.pTextBlock = nullptr;
    m_st.bMergeIntoTemplate = false;
    // The references of a new document start empty.
    m_st.fontRefs.clear();
    m_st.colorRefs.clear();
    m_st.linkRefs.clear();
    m_st.deferred.clear();
    m_st.connectors.clear();
    m_st.fontTable.clear();
    m_st.bFontTable = false;
    m_st.linkTable.clear();
    m_st.bLinkTable = false;
}

void CXMLImportBuilder::CreateNewDocument()
{
    CVelmoraApp* pApp = GetApp();
    CVelmoraDoc* pDoc = nullptr;
    try {
        if (pApp != nullptr)
            pDoc = pApp->NewDocument();
    } catch (CException&) {
        ThrowNoNewDocument();
    } catch (const std::bad_alloc&) {
        ThrowNoNewDocument();
    }
    if (pDoc == nullptr)
        throw ErrMemAlloc("", 0);
    AdoptDocument(pDoc);
    // A start template's content does not survive into the import.
    if (auto* pView = dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView()))
        pView->DeleteAllShapes();
}

bool CXMLImportBuilder::CreateDocumentFromFile(const CString& strPath)
{
    CVelmoraApp* pApp = GetApp();
    CVelmoraDoc* pDoc = nullptr;
    if (!strPath.IsEmpty() && pApp != nullptr) {
        // A relative name starts at the exchange file's folder.
        const CString strFile = ResolveInFolder(strPath, GetFolderPart(m_st.strFilePath));
        const CString strExt = NameExtension(strFile);
        if ((strExt == "TVT" || strExt == "TVD") && IsReadableFile(strFile)) {
            const int bWasOpening = pApp->m_bOpeningTemplate;
            try {
                pDoc = strExt == "TVT" ? NewDocumentFromTemplate(*pApp, strFile)
                                       : NewDocumentFromMap(*pApp, strFile);
                pApp->m_bOpeningTemplate = bWasOpening;
            } catch (CException&) {
                pApp->m_bOpeningTemplate = bWasOpening;
                ThrowNoNewDocument();
            } catch (const std::bad_alloc&) {
                pApp->m_bOpeningTemplate = bWasOpening;
                ThrowNoNewDocument();
            }
        }
    }
    if (pDoc == nullptr) {
        CreateNewDocument();
        return false;
    }
    AdoptDocument(pDoc);
    // The page is laid out anew before it is next drawn.
    if (CPage* pFirst = pDoc->GetDrawing()->GetPageCount() > 0 ? pDoc->GetDrawing()->GetPage(0) : nullptr)
        pFirst->SetInitialized(FALSE);
    m_st.bMergeIntoTemplate = true;
    m_st.report.bTemplateUsed = true;
    return true;
}

void CXMLImportBuilder::ShowProgressLine(int nLine)
{
    if (m_st.pProgress != nullptr)
        m_st.pProgress->ShowLine(nLine);
}
