// CVelmoraDoc: the export to web pages with image maps: the name, the
// options, the folder of their own with a symbolic link beside it, the
// exported document and the documents it links to, and the list of files
// written.
#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <sys/stat.h>

#include "dialogs/HTMLProp.h"
#include "dialogs/HTMLResultDlg.h"
#include "document/AppServices.h"
#include "document/ExportOptions.h"
#include "document/HtmlExportInfo.h"
#include "document/HtmlText.h"
#include "document/MapViewBase.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/FileSearch.h"
#include "engine/cells/PathUtil.h"
#include "engine/render/ViewContext.h"
#include "platform/base/CodePage.h"
#include "platform/base/SymbolicLink.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"

namespace {

// The remembered options in the order the settings record keeps them.
enum HtmlOption {
    // These values index a twelve-entry array, so their order must match both the start values
    // below and the list ExportHTML writes back after the dialog. A new option has to be added at
    // the same position in all three places.
    kOptFormat,
    kOptQuality,
    kOptObjects,
    kOptUseZoom,
    kOptOriginalSize,
    kOptWidth,
    kOptHeight,
    kOptBackground,
    kOptHyperlinks,
    kOptNavigation,
    kOptLinkedDocuments,
    kOptOwnFolder,
};

// The options' start values, for a run without a settings record.
constexpr std::array<int, 12> kDefaultOptions = {0, 75, 1, 0, 1, 200, 200, 0xFFFFFF, 1, 1, 1, 1};

bool PathExists(const CString& strPath)
{
    // lstat looks at a link itself, so even a link whose target is gone counts as taken. Any
    // failure of the call reads as a free name.
    struct stat st {};
    return ::lstat(platform::PathToFileSystem(strPath).c_str(), &st) == 0;
}

// A regular file that nobody may write.
bool IsReadOnlyRegularFile(const CString& strPath)
{
    // stat follows a link, so the target's mode decides. One write bit is enough to pass: 0444 is
    // read only, 0464 is not. A name that does not exist yet gives false, which lets new files
    // through.
    struct stat st {};
    return ::stat(platform::PathToFileSystem(strPath).c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// "The File <path> is read only." under the caption "Save As".
void ShowReadOnlyMessage(const CString& strPath)
{
    CString strFirst;
    strFirst.LoadString(IDS_THE_FILE);
    CString strLast;
    strLast.LoadString(IDS_IS_READ_ONLY);
    CString strCaption;
    strCaption.LoadString(IDS_SAVE_AS);
    const CString strText = strFirst + " " + strPath + " " + strLast;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->MessageBox(strText, strCaption, MB_ICONEXCLAMATION | MB_OK);
    else
        ::MessageBox(nullptr, strText, strCaption, MB_ICONEXCLAMATION | MB_OK);
}

// The chosen name, asked with the save dialog; FALSE on Cancel.
BOOL AskHtmlName(const CString& strTitle, CString& strPath)
{
    CString strFilter;
    strFilter.LoadString(IDS_HTML_FILTER);
    // The loaded text is the label, this adds its pattern, and the double bar ends the filter
    // list.
    strFilter += "|*.html||";
    CString strName = strTitle;
    // The cut is made at the first match anywhere in the title, so "plan.tvd" gives "plan". A
    // mixed-case ending such as ".Tvd" matches neither spelling and stays.
    for (const char* pszCut : {".tvd", ".TVD"}) {
        const int nCut = strName.Find(pszCut);
        if (nCut >= 0)
            strName = strName.Left(nCut);
    }
    // Asks again until the name is acceptable or the user cancels. A refused path becomes the next
    // proposal, so the user can edit it instead of starting over.
    for (;;) {
        CFileDialog dlg(FALSE, "HTML", strName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                        strFilter, AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strPath = dlg.GetPathName();
        if (!IsReadOnlyRegularFile(strPath))
            return TRUE;
        ShowReadOnlyMessage(strPath);
        strName = strPath;
    }
}

// The first free name of "<folder>/<name>", "<folder>/<name>1", ...: none
// of them a file, folder or link already.
CString FreeFolderName(const CString& strFolder, const CString& strName)
{
    CString strCandidate = strName;
    // The number is appended to the original name, not to the last candidate: with "Map" and
    // "Map1" taken the result is "Map2", not "Map12".
    for (int n = 1; PathExists(JoinPath(strFolder, strCandidate)); ++n)
        strCandidate.Format("%s%d", static_cast<LPCTSTR>(strName), n);
    return strCandidate;
}

// The file list for the result dialog: names relative to the pages'
// folder are joined to it.
CString ResultFileList(const std::vector<CString>& files, const CString& strFolder)
{
    CString strList;
    for (const CString& strFile : files) {
        // The line break goes in before every name but the first, so the list has none at its end
        // and an empty list stays empty.
        if (!strList.IsEmpty())
            strList += "\r\n";
        strList += ResolveInFolder(strFile, strFolder);
    }
    return strList;
}

}  // namespace

void CVelmoraDoc::OnExportHTML()
{
    ExportHTML(nullptr);
}

void CVelmoraDoc::ExportHTML(LPCTSTR pszName)
{
    // A null or empty name opens the save dialog. A given name goes straight on, without the
    // dialog's questions.
    CString strChosen = pszName != nullptr ? CString(pszName) : CString();
    if (strChosen.IsEmpty() && !AskHtmlName(GetTitle(), strChosen))
        return;
    // Only a web page's name; anything else ends the command silently.
    const CString strFile = GetFileName(strChosen).IsEmpty() ? strChosen : GetFileName(strChosen);
    // An unchanged name means there was no extension to cut, and an empty one means there was
    // nothing before it. "Map.html" goes on as "Map", while ".html" alone ends here.
    const CString strName = CutHtmlExtension(strFile);
    if (strName == strFile || strName.IsEmpty())
        return;
    // Checked before the options dialog, so the code below can count on at least one page.
    if (m_Drawing.GetPageCount() == 0) {
        AfxMessageBox(IDS_EXPORT_NO_PAGES, MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    CWaitCursor wait;
    CMapViewBase* pView = GetActiveMapView();
    // The record is reached through a pointer that stays null without application services. Reads
    // then fall back to the start values, and the write after the dialog is skipped.
    CExportOptions remembered;
    if (CAppServices* pApp = GetAppServices())
        remembered = pApp->GetExportOptions();
    const std::array<int, 12> options = remembered.htmlExport != nullptr ? *remembered.htmlExport
                                                                         : kDefaultOptions;

    // The non-throwing form returns null when memory runs out, which is what makes the test below
    // work.
    std::unique_ptr<CHTMLProp> pDlg(new (std::nothrow) CHTMLProp(AfxGetMainWnd()));
    if (!pDlg) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pDlg->m_nFormat = options[kOptFormat];
    pDlg->m_nQuality = options[kOptQuality];
    pDlg->m_nObjects = options[kOptObjects];
    pDlg->m_bUseZoom = options[kOptUseZoom];
    pDlg->m_bOriginalSize = options[kOptOriginalSize];
    pDlg->m_nWidth = options[kOptWidth];
    pDlg->m_nHeight = options[kOptHeight];
    pDlg->m_crBackground = static_cast<COLORREF>(options[kOptBackground]);
    pDlg->m_bHyperlinks = options[kOptHyperlinks];
    pDlg->m_nWriterFlag = options[kOptNavigation];
    pDlg->m_bLinkedDocs = options[kOptLinkedDocuments];
    pDlg->m_bNewFolder = options[kOptOwnFolder];
    const int nPages = m_Drawing.GetPageCount();
    for (int i = 0; i < nPages; ++i)
        pDlg->m_arrPageNames.Add(GetPageName(i));
    // The dialog gets a bare pointer into this vector, one zero per page, so the vector must keep
    // its size and outlive DoModal.
    std::vector<int> pageChoices(static_cast<size_t>(nPages), 0);
    pDlg->m_nPageCount = nPages;
    pDlg->m_pPageList = pageChoices.data();
    if (pDlg->DoModal() != IDOK)
        return;

    CHtmlExportInfo info;
    info.format = pDlg->m_nFormat;
    // Only the export sees the limited value: 0 becomes 1 and 250 becomes 100. The record below
    // keeps what the dialog returned.
    info.quality = std::clamp(pDlg->m_nQuality, 1, 100);
    info.objects = pDlg->m_nObjects;
    info.originalSize = pDlg->m_bOriginalSize;
    info.width = pDlg->m_nWidth;
    info.height = pDlg->m_nHeight;
    // Stays 1.0 unless the zoom option is on and there is a view with a context to take the zoom
    // from.
    info.zoom = 1.0;
    if (pDlg->m_bUseZoom != 0 && pView != nullptr && pView->GetViewContext() != nullptr)
        info.zoom = pView->GetViewContext()->GetZoom();
    info.background = pDlg->m_crBackground;
    info.hyperlinks = pDlg->m_bHyperlinks;
    info.navigation = pDlg->m_nWriterFlag;
    info.linkedDocuments = pDlg->m_bLinkedDocs;
    info.ownFolder = pDlg->m_bNewFolder;
    // Reached only after OK, so a cancelled dialog leaves the remembered options alone. The values
    // must follow the order of HtmlOption, because they are read back by those indexes.
    if (remembered.htmlExport != nullptr) {
        *remembered.htmlExport = {pDlg->m_nFormat,       pDlg->m_nQuality,
                                  pDlg->m_nObjects,      pDlg->m_bUseZoom,
                                  pDlg->m_bOriginalSize, pDlg->m_nWidth,
                                  pDlg->m_nHeight,       static_cast<int>(pDlg->m_crBackground),
                                  pDlg->m_bHyperlinks,   pDlg->m_nWriterFlag,
                                  pDlg->m_bLinkedDocs,   pDlg->m_bNewFolder};
    }
    pDlg.reset();

    // The dialog picks no pages: the selection is the view's page, anything
    // else every page in page order.
    int nViewPage = -1;
    if (pView != nullptr && pView->GetViewContext() != nullptr)
        nViewPage = m_Drawing.FindPage(dynamic_cast<CPage*>(pView->GetViewContext()->GetPage()));
    if (info.objects == CHtmlExportInfo::kSelectedObjects && nViewPage >= 0) {
        info.pages = {nViewPage};
    } else {
        for (int i = 0; i < nPages; ++i)
            info.pages.push_back(i);
    }
    info.pageCount = static_cast<int32_t>(info.pages.size());

    // The output folder: the chosen file's, or a new one named after it.
    const CString strChosenFolder = GetFolderPart(strChosen);
    // These values put the pages beside the chosen file. They stand when no own folder is wanted
    // and also when creating it fails; the link target then stays empty and no link is made.
    CString strOutput = strChosenFolder;
    CString strHtmlPath = strChosen;
    CString strRemote;
    CString strLinkTarget;
    if (info.ownFolder != 0) {
        // For "Map.html" with a "Map" already in that folder, the new folder is "Map1", the first
        // page goes to "Map1/Map.html" inside it, and the link target is that same relative path.
        const CString strFolderName = FreeFolderName(strChosenFolder, strName);
        strRemote = strFolderName;
        const CString strCandidate = JoinPath(strChosenFolder, strFolderName);
        if (CreateDirectoryPath(strCandidate)) {
            strOutput = strCandidate;
            strHtmlPath = JoinPath(strCandidate, strName + ".html");
            // Relative, so that the link and its folder move together.
            strLinkTarget = strFolderName + "/" + strName + ".html";
        }
    }

    // This document must stay at index 0: the loops over linked documents start at 1, and
    // WriteHTMLPages takes the front entry as the main document.
    info.documents = {this};
    // A copy is kept because info.pages is refilled for each linked document, while their pages
    // still need the main document's list to resolve links to it.
    info.mainPages = info.pages;
    info.mainPageCount = info.pageCount;
    if (info.linkedDocuments != 0)
        CollectLinkedDocuments(info);
    // Names and page counts go in the same order as info.documents, so that baseNames[i] belongs
    // to documents[i].
    std::vector<std::pair<CString, int>> wanted = {{strName, info.mainPageCount}};
    for (size_t i = 1; i < info.documents.size(); ++i)
        wanted.emplace_back(GetFileBaseName(info.documents[i]->GetPathName()),
                            info.documents[i]->GetDrawing()->GetPageCount());
    info.baseNames = UniqueHtmlBaseNames(wanted);
    BOOL bWritten = WriteHTMLPages(strHtmlPath, strName, &info);

    if (info.linkedDocuments != 0) {
        // The first document that fails or is cancelled ends the loop. Files written up to then
        // remain in info.files and still reach the result dialog.
        for (size_t i = 1; bWritten && i < info.documents.size(); ++i) {
            CVelmoraDoc* pDoc = info.documents[i];
            // The user's choice of objects and size applies to the main document only. A linked
            // one goes out with all objects, at original size and with every page.
            info.objects = CHtmlExportInfo::kAllObjects;
            info.originalSize = 1;
            info.pages.clear();
            for (int n = 0; n < pDoc->GetDrawing()->GetPageCount(); ++n)
                info.pages.push_back(n);
            info.pageCount = static_cast<int32_t>(info.pages.size());
            // With a single main page the navigation choice had no effect there, so a linked
            // document of several pages gets its buttons regardless. The setting then stays on for
            // the documents after it.
            if (info.mainPageCount <= 1 && info.pageCount > 1)
                info.navigation = 1;
            const CString& strDocName = info.baseNames[i];
            bWritten = pDoc->WriteHTMLPages(JoinPath(strOutput, strDocName), strDocName, &info);
        }
        if (pView != nullptr) {
            if (CView* pWnd = pView->GetViewWindow()) {
                if (CFrameWnd* pFrame = pWnd->GetParentFrame())
                    pFrame->ActivateFrame();
            }
        }
        info.pages = info.mainPages;
        info.pageCount = info.mainPageCount;
    }

    // The link beside the chosen name leads to the first page, once that
    // page exists.
    if (!strLinkTarget.IsEmpty()
        && std::find(info.files.begin(), info.files.end(), strHtmlPath) != info.files.end()
        && platform::CreateSymbolicLink(strLinkTarget, strChosen))
        info.files.push_back(strChosen);

    CHTMLResultDlg result(AfxGetMainWnd());
    result.SetRemotePathToCreate(strRemote);
    // The list mixes full page paths with bare picture and button names. One folder serves for all
    // of them, since linked documents are written to the same output folder as the main page.
    result.m_strFiles = ResultFileList(info.files, GetFolderPart(strHtmlPath));
    result.DoModal();
}
