// The open dispatcher and the file commands.
#include <algorithm>
#include <new>

#include "app/AppHooks.h"
#include "app/ChildFrame.h"
#include "app/FileMessages.h"
#include "app/OpenFileDialog.h"
#include "app/VelmoraApp.h"
#include "dialogs/FileDialogWithPreview.h"
#include "document/MapViewBase.h"
#include "document/TemplateRecord.h"
#include "document/VelmoraDoc.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"

namespace {

// The picture kinds the document places by extension.
struct PictureKind {
    const char* pszExt;
    int nKind;
};
constexpr PictureKind kPictureKinds[] = {
    {"BMP", 1}, {"JPG", 4}, {"GIF", 4}, {"WMF", 2}, {"EMF", 3}, {"PCT", 5}, {"PNG", 9},
};

// The picture kind of an extension; 0 when it is not a picture.
int PictureKindOf(const CString& strExt)
{
    for (const PictureKind& kind : kPictureKinds)
        if (strExt == kind.pszExt)
            return kind.nKind;
    return 0;
}

// The pictures' filter entries, as File/Open and Import Graphic list them.
CString PictureFilters()
{
    return appfiles::LoadText(IDS_FILTER_BMP) + "|*.bmp|" + appfiles::LoadText(IDS_FILTER_JPG) + "|*.jpg|"
        + appfiles::LoadText(IDS_FILTER_GIF) + "|*.gif|" + appfiles::LoadText(IDS_FILTER_WMF) + "|*.wmf|"
        + appfiles::LoadText(IDS_FILTER_EMF) + "|*.emf|" + appfiles::LoadText(IDS_FILTER_PCT) + "|*.pct|"
        + appfiles::LoadText(IDS_FILTER_PNG) + "|*.png|";
}

// A remembered folder without the trailing separator the dialog keeps.
CString WithoutTrailingSeparator(CString strFolder)
{
    while (strFolder.GetLength() > 1 && strFolder[strFolder.GetLength() - 1] == '/')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    return strFolder;
}

// The selected files of a dialog that ended with OK.
std::vector<CString> SelectedFiles(const CFileDialog& dlg)
{
    std::vector<CString> files;
    POSITION pos = dlg.GetStartPosition();
    while (pos != nullptr)
        files.push_back(dlg.GetNextPathName(pos));
    return files;
}

// Runs an importer of the file. A failure it did not report ends here with
// the file named; a user's cancel ends quietly.
template <typename Run>
void RunImporter(const CString& strPath, Run run)
{
    try {
        run();
    } catch (CCancelException&) {
    } catch (CUserException&) {
        // Already told.
    } catch (CException&) {
        appfiles::ReportCannotOpen(strPath, IDS_OPEN);
    } catch (const std::bad_alloc&) {
        appfiles::ReportCannotOpen(strPath, IDS_OPEN);
    }
}

// Imports an exchange file, its map shown only once read.
void ImportXml(CVelmoraApp& app, const CString& strPath)
{
    RunImporter(strPath, [&] { app.ImportHoldingFrames([&] { GetAppHooks().openXml(strPath); }); });
}

// The frame of the document's first view (null without one).
CFrameWnd* FirstFrame(CDocument& doc)
{
    POSITION pos = doc.GetFirstViewPosition();
    CView* pView = pos != nullptr ? doc.GetNextView(pos) : nullptr;
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

}  // namespace

CDocument* CVelmoraApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return OpenFileByType(lpszFileName, nullptr, TRUE);
}

CVelmoraDoc* CVelmoraApp::OpenFileByType(LPCTSTR pszPath, LPCTSTR pszPage, BOOL bAskModified)
{
    if (m_pDocTemplate == nullptr)
        return nullptr;
    if (pszPath == nullptr || *pszPath == '\0')
        return dynamic_cast<CVelmoraDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));

    // Nothing here locks files against reading: a file that cannot be
    // read is missing for the dispatcher, and its caller says so.
    const CString strPath = pszPath;
    if (!appfiles::CanOpenForReading(strPath))
        return nullptr;

    const CString strExt = appfiles::FileExtension(strPath);
    if (strExt == "TVL") {
        RunImporter(strPath, [&] { GetAppHooks().openLibrary(strPath); });
        return nullptr;
    }
    if (strExt == "TVW") {
        OpenWorkspace(strPath);
        return nullptr;
    }
    if (strExt == "TVT") {
        m_bOpeningTemplate = 1;
        CVelmoraDoc* pDoc = NewDocumentFromTemplate(strPath);
        m_bOpeningTemplate = 0;
        return pDoc;
    }
    if (strExt == "TVX") {
        ImportXml(*this, strPath);
        return nullptr;
    }
    if (strExt != "TVD" && strExt != "VLR" && !strExt.IsEmpty())
        return nullptr;

    // The same file under another name (a link, another case of a folder
    // name that is one) is the same document.
    auto it = std::find_if(m_openDocuments.begin(), m_openDocuments.end(), [&](CVelmoraDoc* pOpen) {
        return !pOpen->GetPathName().IsEmpty() && platform::IsSameFile(pOpen->GetPathName(), strPath);
    });
    if (it != m_openDocuments.end()) {
        CVelmoraDoc* pOpen = *it;
        if (pOpen->IsModified() && bAskModified
            && appfiles::ShowMessage(appfiles::LoadText(IDS_REOPEN_LOSES_CHANGES), IDS_OPEN,
                                     MB_OKCANCEL | MB_ICONEXCLAMATION)
                == IDOK) {
            pOpen->SetModifiedFlag(FALSE);
            pOpen->OnCloseDocument();
        } else {
            if (m_bRestoringWorkspace == 0) {
                if (CFrameWnd* pFrame = FirstFrame(*pOpen))
                    pFrame->ActivateFrame(SW_SHOWMAXIMIZED);
                if (pszPage != nullptr && *pszPage != '\0')
                    pOpen->GoToPageByName(pszPage);
            }
            return pOpen;
        }
    }

    // The document has told the user why when it could not be opened. The
    // half-made document leaving the list does not end the replace rule: the
    // start-up map is as untouched as before.
    const int bReplace = m_bReplaceUntouched;
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pDocTemplate->OpenDocumentFile(strPath, TRUE));
    if (pDoc == nullptr) {
        m_bReplaceUntouched = bReplace;
        return nullptr;
    }
    if (m_bReplaceUntouched != 0 && !m_openDocuments.empty()) {
        CVelmoraDoc* pFirst = m_openDocuments.front();
        // Only the untouched, unnamed start-up map goes.
        if (pFirst != pDoc && !pFirst->IsModified() && pFirst->GetPathName().IsEmpty())
            pFirst->OnCloseDocument();
        m_bReplaceUntouched = 0;
    }
    if (pszPage != nullptr && *pszPage != '\0')
        pDoc->GoToPageByName(pszPage);
    return pDoc;
}

void CVelmoraApp::ImportHoldingFrames(const std::function<void()>& run)
{
    // The frames show however the import ends; an import inside another
    // leaves them to the outer one.
    struct Hold {
        CVelmoraApp& app;
        explicit Hold(CVelmoraApp& a)
            : app(a)
        {
            ++app.m_nFrameHolds;
        }
        ~Hold()
        {
            if (--app.m_nFrameHolds > 0)
                return;
            std::vector<CChildFrame*> held;
            held.swap(app.m_heldFrames);
            for (CChildFrame* pFrame : held)
                pFrame->ActivateFrame();
        }
    } hold(*this);
    run();
}

void CVelmoraApp::HoldFrame(CChildFrame* pFrame)
{
    if (std::find(m_heldFrames.begin(), m_heldFrames.end(), pFrame) == m_heldFrames.end())
        m_heldFrames.push_back(pFrame);
}

BOOL CVelmoraApp::IsNativeDocumentFile(LPCTSTR pszPath) const
{
    return ::IsNativeDocumentFile(pszPath) != 0 ? TRUE : FALSE;
}

void CVelmoraApp::OpenSelectedFile(const CString& strPath)
{
    const CString strExt = appfiles::FileExtension(strPath);
    auto notOurs = [&]() {
        appfiles::ShowMessage(appfiles::LoadText(IDS_NOT_A_TAVOLEN_FILE), IDS_OPEN,
                              MB_OK | MB_ICONEXCLAMATION);
    };
    if (strExt.IsEmpty()) {
        if (!IsNativeDocumentFile(strPath)) {
            notOurs();
            return;
        }
        OpenDocumentFile(strPath);
    } else if (strExt == "TVD" || strExt == "VLR") {
        OpenDocumentFile(strPath);
    } else if (strExt == "TVW") {
        OpenWorkspace(strPath);
    } else if (strExt == "TVT") {
        m_bOpeningTemplate = 1;
        NewDocumentFromTemplate(strPath);
        m_bOpeningTemplate = 0;
    } else if (strExt == "TVL") {
        RunImporter(strPath, [&] { GetAppHooks().openLibrary(strPath); });
    } else if (const int nKind = PictureKindOf(strExt); nKind != 0) {
        RunImporter(strPath, [&] { GetAppHooks().openPicture(strPath, nKind); });
    } else if (strExt == "TXT") {
        RunImporter(strPath, [&] { GetAppHooks().openOutline(strPath); });
    } else if (strExt == "TVX") {
        ImportXml(*this, strPath);
    } else {
        notOurs();
    }
}

void CVelmoraApp::OnFileNew()
{
    // TRUE: too little memory left (it said so).
    if (CheckFreeResources())
        return;
    CVelmoraDoc* pDoc = NewDocument();
    if (pDoc == nullptr)
        return;
    auto isOpen = [&]() {
        return std::find(m_openDocuments.begin(), m_openDocuments.end(), pDoc) != m_openDocuments.end();
    };
    if ((m_bBrainstormOnNew != 0 || m_bAssistantOnNew != 0) && pDoc->GetActiveMapView() != nullptr) {
        // Either one builds the map or closes the document.
        if (m_bBrainstormOnNew != 0)
            GetAppHooks().brainstorm(*pDoc);
        else
            GetAppHooks().mapAssistant(*pDoc);
        if (!isOpen())
            return;
    }
    pDoc->StartBranchWizard();
}

void CVelmoraApp::OnFileOpen()
{
    // TRUE: too little memory left (it said so).
    if (CheckFreeResources())
        return;
    const CString strTavolen = "|*.tvd; *.tvt; *.tvw; *.tvl;*.tvx|";
    const CString strFilter = appfiles::LoadText(IDS_FILTER_ALL_TAVOLEN) + strTavolen
        + appfiles::LoadText(IDS_FILTER_TVD) + "|*.tvd|" + appfiles::LoadText(IDS_FILTER_TVT) + "|*.tvt|"
        + appfiles::LoadText(IDS_FILTER_TVL) + "|*.tvl|" + appfiles::LoadText(IDS_FILTER_TVW) + "|*.tvw|"
        + appfiles::LoadText(IDS_FILTER_TVX) + "|*.tvx|" + appfiles::LoadText(IDS_FILTER_ALL_SUPPORTED)
        + "|*.tvd; *.tvt; *.tvw; *.tvl;*.bmp;*.jpg;*.gif;*.wmf;*.emf;*.pct;*.png;*.tvx;*.txt|"
        + PictureFilters() + appfiles::LoadText(IDS_FILTER_TXT) + "|*.txt|"
        + appfiles::LoadText(IDS_FILTER_ALL_FILES) + "|*.*||";
    COpenFileDialog dlg(TRUE, "tvd", "*.tvd; *.tvt; *.tvw; *.tvl; *.tvx",
                        OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, strFilter,
                        AfxGetMainWnd());
    dlg.m_ofn.lpstrInitialDir = m_strDrawingFolder;
    if (dlg.DoModal() != IDOK) {
        if (!dlg.m_strFolder.IsEmpty())
            m_strDrawingFolder = WithoutTrailingSeparator(dlg.m_strFolder);
        return;
    }
    for (const CString& strPath : SelectedFiles(dlg))
        OpenSelectedFile(strPath);
}

void CVelmoraApp::OnBrowseTemplates()
{
    // TRUE: too little memory left (it said so).
    if (CheckFreeResources())
        return;
    m_bOpeningTemplate = 0;
    COpenFileDialog dlg(TRUE, "tvt", "*.tvt", OFN_HIDEREADONLY,
                        appfiles::LoadText(IDS_FILTER_TVT) + "|*.tvt||", AfxGetMainWnd());
    dlg.m_ofn.lpstrInitialDir = m_strTemplateFolder;
    if (dlg.DoModal() == IDOK) {
        const CString strPath = dlg.GetPathName();
        if (appfiles::FileExtension(strPath) == "TVT") {
            m_bOpeningTemplate = 1;
            NewDocumentFromTemplate(strPath);
            m_bOpeningTemplate = 0;
        } else {
            appfiles::ShowMessage(appfiles::LoadText(IDS_NOT_A_TEMPLATE), IDS_OPEN_TEMPLATE,
                                  MB_OK | MB_ICONEXCLAMATION);
        }
    }
    if (!dlg.m_strFolder.IsEmpty())
        m_strTemplateFolder = WithoutTrailingSeparator(dlg.m_strFolder);
}

void CVelmoraApp::OnImportGraphic()
{
    // TRUE: too little memory left (it said so).
    if (CheckFreeResources())
        return;
    const CString strFilter = appfiles::LoadText(IDS_FILTER_ALL_SUPPORTED)
        + "|*.bmp;*.jpg;*.gif;*.wmf;*.emf;*.pct;*.png|" + PictureFilters() + "|";
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr,
                               OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, strFilter,
                               AfxGetMainWnd());
    const CString strTitle = appfiles::LoadText(AFX_IDS_OPENFILE);
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = m_strImagesFolder;
    if (dlg.DoModal() != IDOK)
        return;
    // Files of other kinds are passed over.
    for (const CString& strPath : SelectedFiles(dlg)) {
        const CString strExt = appfiles::FileExtension(strPath);
        const int nKind = strExt == "VSD" ? 6 : PictureKindOf(strExt);
        if (nKind != 0)
            RunImporter(strPath, [&] { GetAppHooks().openPicture(strPath, nKind); });
    }
}

void CVelmoraApp::OnImportOutline()
{
    COpenFileDialog dlg(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        appfiles::LoadText(IDS_FILTER_TXT) + "|*.txt|"
                            + appfiles::LoadText(IDS_FILTER_ALL_FILES) + "|*.*||",
                        AfxGetMainWnd());
    dlg.m_ofn.lpstrInitialDir = m_strDrawingFolder;
    if (dlg.DoModal() == IDOK) {
        const CString strPath = dlg.GetPathName();
        RunImporter(strPath, [&] { GetAppHooks().openOutline(strPath); });
    }
}

void CVelmoraApp::OnImportXml()
{
    // TRUE: too little memory left (it said so).
    if (CheckFreeResources())
        return;
    COpenFileDialog dlg(TRUE, "tvx", nullptr, OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                        appfiles::LoadText(IDS_FILTER_TVX) + "|*.tvx||", AfxGetMainWnd());
    const CString strTitle = appfiles::LoadText(AFX_IDS_OPENFILE);
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = m_strDrawingFolder;
    if (dlg.DoModal() != IDOK)
        return;
    // Each file on its own: one that fails never stops the next. The
    // current folder stays where it was.
    for (const CString& strPath : SelectedFiles(dlg))
        ImportXml(*this, strPath);
}

void CVelmoraApp::OpenDroppedFiles(const std::vector<CString>& paths)
{
    // A drop opens what File/Open would.
    for (const CString& strPath : paths)
        OpenSelectedFile(strPath);
}
