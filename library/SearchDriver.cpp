// The search driver behind Find Next, Replace and Replace All: the list of
// maps (the current one, the maps its shapes link to, or the maps of a
// folder tree), the cycle over it, and the end message. A pass is complete
// when the cycle is back at the map where the press began with every map
// of the list searched once. Folder maps are listed by path and read when
// the cycle reaches them; one without a match is let go after its page.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "app/ProgressDlg.h"
#include "app/VelmoraApp.h"
#include "document/AppServices.h"
#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/PathUtil.h"
#include "library/FindReplaceSearch.h"
#include "library/SearchDocRead.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

// As deep as the program's other folder search goes.
constexpr int kMaxFolderDepth = 32;

bool HasMapExtension(const CString& strName)
{
    // The extension runs from the last dot and its case is ignored, so "plan.v2.TVD" is a map,
    // while a name without a dot is not.
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 && strName.Mid(nDot).CompareNoCase(".tvd") == 0;
}

// The open document of the file, by identity.
CVelmoraDoc* FindOpenDocument(const CSearchDoc& probe)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return nullptr;
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        POSITION docPos = pTemplate != nullptr ? pTemplate->GetFirstDocPosition() : nullptr;
        while (docPos != nullptr) {
            auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->GetNextDoc(docPos));
            // An unsaved document has an empty path and is passed over. The others are compared by
            // file identity, so a map opened under another name or through a link is found too.
            if (pDoc != nullptr && !pDoc->GetPathName().IsEmpty() && probe.IsSameFile(pDoc->GetPathName()))
                return pDoc;
        }
    }
    return nullptr;
}

void MaximiseFrameOf(CVelmoraView* pView)
{
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    WINDOWPLACEMENT wp{};
    // GetWindowPlacement needs the length set beforehand. Reading the placement first means only
    // the show state changes and the frame keeps its restored position and size.
    wp.length = sizeof wp;
    if (::GetWindowPlacement(pFrame->GetSafeHwnd(), &wp)) {
        wp.showCmd = SW_SHOWMAXIMIZED;
        ::SetWindowPlacement(pFrame->GetSafeHwnd(), &wp);
    }
    ::BringWindowToTop(pFrame->GetSafeHwnd());
}

CString FormatText(UINT nID, const CString& strArgument)
{
    CString strText;
    strText.Format(nID, static_cast<LPCTSTR>(strArgument));
    return strText;
}

}  // namespace

CFindReplaceSearch::CFindReplaceSearch(CVelmoraView* pView)
    : m_pView(pView)
{
}

CFindReplaceSearch::~CFindReplaceSearch() = default;

void CFindReplaceSearch::ClearSearchDocs()
{
    // Destroying the records deletes the documents they hold privately, so the shape pointer,
    // which may point into one of them, is cleared along with them. m_nCurDoc is not reset here:
    // callers set it themselves.
    m_arrDocs.clear();
    m_pCurShape = nullptr;
    m_pPageTransaction = nullptr;
}

BOOL CFindReplaceSearch::AddCurrentDocument()
{
    CVelmoraDoc* pDoc = m_pView != nullptr ? m_pView->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return FALSE;
    auto pRec = std::make_unique<CSearchDoc>();
    pRec->m_pDoc = pDoc;
    pRec->m_strPath = pDoc->GetPathName();
    // Marks the document as the application's, so that the record's destructor does not delete a
    // map that is open in a window.
    pRec->m_bShown = 1;
    pRec->m_bUseStartPage = 1;
    pRec->m_nStartPage = m_pView->m_nCurPage;
    pRec->TakeIdentity();
    m_arrDocs.push_back(std::move(pRec));
    // Index 0 is the new record only if the list was empty, so RunSearch clears the list before it
    // calls this.
    m_nCurDoc = 0;
    return TRUE;
}

CVelmoraView* CFindReplaceSearch::GetActiveMapView()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* pChild = pMain != nullptr ? pMain->MDIGetActive() : nullptr;
    // Null when no child window is active or when the active one shows some other kind of view;
    // RunSearch then ends the press.
    return pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
}

CString CFindReplaceSearch::GetDocumentFolder()
{
    auto* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return pApp != nullptr ? pApp->m_strDrawingFolder : CString();
}

std::unique_ptr<CProgressDlg> CFindReplaceSearch::CreateSearchProgress()
{
    auto pProgress = std::make_unique<CProgressDlg>(GetSearchOwner());
    pProgress->KeepCancelEnabled();
    // Null means the dialog could not be made. Both callers test for that and go on without
    // progress or a Cancel button.
    if (!pProgress->Create(IDD_PROGRESS, GetSearchOwner()))
        return nullptr;
    pProgress->ShowWindow(SW_SHOW);
    return pProgress;
}

void CFindReplaceSearch::NoteSkippedFile(const CString& strReason)
{
    // The reasons gather over one press: RunSearch empties the list at its start and
    // ShowEndMessage prints it at the end.
    m_skipped.push_back(strReason);
}

// Makes a record without reading the file; LoadSearchDocument does that later. Null means the path
// did not resolve or has no map extension. The record is not put in the list: the caller owns it.
std::unique_ptr<CSearchDoc> CFindReplaceSearch::OpenSearchDocument(const CString& strPath, int bUseStartPage,
                                                                   const CString& strPageName)
{
    const CString strFull = MakeFullPath(strPath);
    if (strFull.IsEmpty() || !HasMapExtension(strFull))
        return nullptr;
    auto pRec = std::make_unique<CSearchDoc>();
    pRec->m_strPath = strFull;
    pRec->TakeIdentity();
    pRec->m_bUseStartPage = bUseStartPage;
    // Page 0 stands in until the file is read, because a page name can be turned into an index
    // only once the pages are known.
    pRec->m_nStartPage = 0;
    pRec->m_strStartPageName = strPageName;
    if (CVelmoraDoc* pOpen = FindOpenDocument(*pRec)) {
        // An open map is searched in its window, on the page it shows.
        pRec->m_pDoc = pOpen;
        pRec->m_bShown = 1;
    }
    return pRec;
}

BOOL CFindReplaceSearch::LoadSearchDocument(CSearchDoc& rec, CString& strReason)
{
    strReason.Empty();
    // A record that already has its document is ready, and nothing is read twice.
    if (rec.m_bShown || rec.m_pDoc != nullptr)
        return rec.m_pDoc != nullptr;
    // Opened meanwhile in a window: searched there.
    if (CVelmoraDoc* pOpen = FindOpenDocument(rec)) {
        rec.m_pDoc = pOpen;
        rec.m_bShown = 1;
        return TRUE;
    }
    auto pDoc = std::make_unique<CVelmoraDoc>();
    // Both Empty and Refused return FALSE here, but only Refused fills strReason, so a caller can
    // tell an empty map from one that must be reported. The new document is deleted by its
    // unique_ptr in both cases.
    if (ReadSearchMap(*pDoc, rec.m_strPath, strReason) != SearchReadResult::Read)
        return FALSE;
    rec.m_nStartPage = 0;
    if (rec.m_bUseStartPage && pDoc->GetDrawing() != nullptr) {
        // The first page with the wanted name is taken. If no page has it, the search starts on
        // page 0.
        for (int i = 0; i < pDoc->GetDrawing()->GetPageCount(); ++i) {
            if (pDoc->GetPageName(i) == rec.m_strStartPageName) {
                rec.m_nStartPage = i;
                break;
            }
        }
    }
    // Ownership passes to the record. While m_bShown stays 0, its destructor or ReleasePrivate
    // deletes the document.
    rec.m_pDoc = pDoc.release();
    return TRUE;
}

// Returns 0 when there is nothing to show or the window could not be opened, else 1. It returns 1
// even if the document has no active map view; *ppView is then null and *ppRoot keeps its old
// value.
int CFindReplaceSearch::ShowSearchDocument(CSearchDoc** ppDoc, CVelmoraView** ppView, CPaint** ppRoot,
                                           int bReplaceAll)
{
    CSearchDoc* pRec = ppDoc != nullptr ? *ppDoc : nullptr;
    if (pRec == nullptr || pRec->m_pDoc == nullptr)
        return 0;
    CVelmoraDoc* pDoc = pRec->m_pDoc;
    if (!pRec->m_bShown) {
        const CString strPage = pRec->m_bUseStartPage ? pDoc->GetPageName(pRec->m_nStartPage) : CString();
        if (!pDoc->OpenLinkedDocument(pRec->m_strPath,
                                      strPage.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strPage))) {
            // The template may hold it already; the record still owns it.
            if (CDocTemplate* pTemplate = pDoc->GetDocTemplate())
                pTemplate->RemoveDocument(pDoc);
            return 0;
        }
        // From here on the application owns the document, so this is set only after the open has
        // succeeded. Set earlier, a failed open would leave a document that nobody deletes.
        pRec->m_bShown = 1;
        if (bReplaceAll)
            BeginPageTransaction(pDoc);
    }
    CVelmoraView* pView = dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView());
    if (ppView != nullptr)
        *ppView = pView;
    if (pView != nullptr && ppRoot != nullptr)
        *ppRoot = pView->GetRootShape();
    MaximiseFrameOf(pView);
    return 1;
}

int CFindReplaceSearch::ScanFolder(const CString& strFolder, int bSubfolders)
{
    const CString strDir = MakeFullPath(strFolder);
    struct stat st {};
    const std::string fsDir = strDir.IsEmpty() ? std::string() : platform::PathToFileSystem(strDir);
    if (fsDir.empty() || ::stat(fsDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // Tells RunSearch that the user has had a message, so that it does not add an end message
        // about finding nothing.
        m_bFolderReported = 1;
        AfxMessageBox(FormatText(IDS_SEARCH_FOLDER_NOT_FOUND, strFolder), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // One list serves the whole recursion, so a folder reached by two routes is read once.
    std::vector<std::pair<dev_t, ino_t>> seen;
    int nAppended = 0;
    ScanInto(fsDir, strDir, bSubfolders, 0, seen, nAppended);
    return nAppended;
}

void CFindReplaceSearch::ScanInto(const std::string& fsFolder, const CString& strFolder, int bSubfolders,
                                  int nDepth, std::vector<std::pair<dev_t, ino_t>>& seen, int& nAppended)
{
    struct stat st {};
    if (::stat(fsFolder.c_str(), &st) != 0)
        return;
    const std::pair<dev_t, ino_t> id(st.st_dev, st.st_ino);
    // Stops loops made by links: if /maps/a/link points to /maps, stat gives it the device and
    // inode of /maps, already in seen, and the branch ends.
    if (std::find(seen.begin(), seen.end(), id) != seen.end())
        return;
    seen.push_back(id);
    // Cancel reaches RunSearch from here as a CCancelException. The step comes before opendir, so
    // no directory handle is open when it is thrown.
    if (m_pProgress != nullptr)
        m_pProgress->StepIt();

    DIR* pDir = ::opendir(fsFolder.c_str());
    if (pDir == nullptr) {
        NoteSkippedFile(FormatText(IDS_SEARCH_FOLDER_NOT_FOUND, strFolder));
        return;
    }
    // All names are read and the directory closed before any subfolder is entered, so a deep tree
    // does not use up file handles, one for each level.
    std::vector<std::string> names;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string name = pEntry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(pDir);
    // readdir promises no order. Sorting by bytes gives the same list on each scan of an unchanged
    // folder, with "B.tvd" before "a.tvd".
    std::sort(names.begin(), names.end());

    // Subfolders wait here until the folder's own maps are listed: with b.tvd and a/c.tvd in a
    // folder, b.tvd comes first.
    std::vector<std::pair<std::string, CString>> folders;
    for (const std::string& name : names) {
        const std::string fsPath = fsFolder + "/" + name;
        struct stat entry {};
        // The entry vanished after the listing or is a link to nothing.
        if (::stat(fsPath.c_str(), &entry) != 0)
            continue;
        CString strName;
        const bool bNamed = platform::PathFromFileSystem(name, strName);
        if (S_ISDIR(entry.st_mode)) {
            if (bSubfolders && bNamed)
                folders.emplace_back(fsPath, JoinPath(strFolder, strName));
            continue;
        }
        // The test uses the raw name because strName may be unusable when the conversion failed. A
        // file called just ".tvd" is no map, as something must stand before the extension.
        const bool bMap = name.size() > 4
            && CString(name.substr(name.size() - 4).c_str()).CompareNoCase(".tvd") == 0;
        // Only regular files pass. Opening a named pipe that ends in .tvd could block the search.
        if (!bMap || !S_ISREG(entry.st_mode))
            continue;
        if (!bNamed) {
            // A name the code page cannot hold is reported, never mangled.
            CString strShown;
            strShown = CString(fsPath.c_str());
            NoteSkippedFile(FormatText(IDS_FILE_DAMAGED, strShown));
            continue;
        }
        auto pRec = std::make_unique<CSearchDoc>();
        pRec->m_strPath = JoinPath(strFolder, strName);
        pRec->TakeIdentity();
        pRec->m_nStartPage = 0;
        // A second name of a listed file, such as a hard link, is left out, so that Replace All
        // does not work through the same map twice.
        const bool bListed =
            std::any_of(m_arrDocs.begin(), m_arrDocs.end(),
                        [&](const std::unique_ptr<CSearchDoc>& p) { return p->IsSameFile(*pRec); });
        if (bListed)
            continue;
        if (CVelmoraDoc* pOpen = FindOpenDocument(*pRec)) {
            pRec->m_pDoc = pOpen;
            pRec->m_bShown = 1;
        }
        m_arrDocs.push_back(std::move(pRec));
        ++nAppended;
    }
    // The starting folder has depth 0, so folders down to depth 32 are read and those below are
    // not entered.
    if (nDepth >= kMaxFolderDepth)
        return;
    // Passing 1 is right because folders is filled only when subfolders were asked for.
    for (const auto& [fsPath, strPath] : folders)
        ScanInto(fsPath, strPath, 1, nDepth + 1, seen, nAppended);
}

void CFindReplaceSearch::RunSearch(int bFindOnly, int bReplaceAll)
{
    if (bReplaceAll) {
        m_nReplaced = 0;
        bFindOnly = 0;
    }
    // Taken before ReadSearchControls overwrites the options, so the press can see what changed.
    // On the first press there is no earlier one, and the options as they stood before the
    // controls are read serve instead.
    const CFindReplaceOptions before = m_bHasPrevious ? m_previous
                                                      : static_cast<const CFindReplaceOptions&>(*this);
    ReadSearchControls();
    // Replacing a text by itself changes nothing when case must match; without that, "abc" for
    // "abc" can still change "ABC". This exit leaves m_previous alone, so the next press compares
    // with the last one that got further.
    if (m_strFind.IsEmpty() || (!bFindOnly && m_bMatchCase && m_strFind == m_strReplace)) {
        WriteSearchControls();
        return;
    }
    m_skipped.clear();
    const int bLinkedOption = m_bSearchLinked;
    const bool bFolderChanged = before.m_strPath != m_strPath || before.m_bInFolder != m_bInFolder
        || before.m_bSubfolders != m_bSubfolders;
    // Every exit below runs this. The linked option, switched off during a folder search, is put
    // back first, so that both m_previous and the controls get the user's choice.
    auto finish = [&] {
        if (m_bInFolder)
            m_bSearchLinked = bLinkedOption;
        m_previous = *this;
        m_bHasPrevious = 1;
        WriteSearchControls();
    };

    if (m_bInFolder) {
        m_bSearchLinked = 0;
        // Replace All and a changed folder start at the head of the list; CycleDocuments turns the
        // -1 into 0. A plain Find Next in the same folder goes on from where the last press
        // stopped.
        if (bReplaceAll || bFolderChanged) {
            m_pCurShape = nullptr;
            m_nCurDoc = -1;
            m_bFoundInPass = 0;
            m_nTextPos = m_nNotePos = -1;
        }
        if (bFolderChanged)
            ClearSearchDocs();
        AddSearchHistory(History::Path, m_strPath);
        // A list left by an earlier press with the same folder options is used again without a new
        // scan.
        if (m_arrDocs.empty()) {
            std::unique_ptr<CProgressDlg> pProgress = CreateSearchProgress();
            // ScanInto steps the dialog through this plain pointer, so it is set back to null
            // before the dialog is destroyed, also after a cancel.
            m_pProgress = pProgress.get();
            bool bCancelled = false;
            m_bFolderReported = 0;
            try {
                ScanFolder(m_strPath, m_bSubfolders);
            } catch (CCancelException&) {
                bCancelled = true;
            }
            m_pProgress = nullptr;
            pProgress.reset();
            if (bCancelled) {
                // A cancelled scan lists nothing and shows nothing; the
                // next press scans again.
                ClearSearchDocs();
                m_nCurDoc = -1;
                finish();
                return;
            }
            if (m_bFolderReported) {
                // Said already; a search of nothing adds no second box.
                finish();
                return;
            }
        }
    } else if (before.m_bInFolder != m_bInFolder || before.m_bSearchLinked != m_bSearchLinked) {
        // The folder or linked option changed, so the search starts over from the map active now,
        // which need not be the one where the last search ended.
        m_pView = GetActiveMapView();
        if (m_pView == nullptr) {
            finish();
            return;
        }
        m_bFoundInPass = 0;
        m_pCurShape = nullptr;
        m_nTextPos = m_nNotePos = -1;
        // Coming back from a folder search, the folder's records make way for the active map
        // alone. A change of the linked option by itself keeps the list.
        if (before.m_bInFolder && !m_bInFolder) {
            ClearSearchDocs();
            if (!AddCurrentDocument()) {
                finish();
                return;
            }
        }
    }
    // A position within the notes means nothing once notes are switched in or out of the search.
    if (before.m_bTextNotes != m_bTextNotes)
        m_nNotePos = -1;
    AddSearchHistory(History::Find, m_strFind);
    if (!bFindOnly)
        AddSearchHistory(History::Replace, m_strReplace);

    // A folder without maps ends here. The message still names files and folders that were
    // skipped.
    if (m_arrDocs.empty()) {
        m_bFoundInPass = 0;
        m_nCurDoc = -1;
        ShowEndMessage(bReplaceAll, 0);
    } else {
        CycleDocuments(bFindOnly, bReplaceAll);
    }
    finish();
}

void CFindReplaceSearch::CycleDocuments(int bFindOnly, int bReplaceAll)
{
    const int nStep = m_bBackwards ? -1 : 1;
    // The index can be -1 after a reset or lie past the end of a shorter list.
    if (m_nCurDoc < 0 || m_nCurDoc >= static_cast<int>(m_arrDocs.size()))
        m_nCurDoc = 0;
    const int nStartDoc = m_nCurDoc;
    // Records are remembered by address, not index. The list holds pointers, so an address stays
    // good when the list grows during a pass.
    std::unordered_set<const CSearchDoc*> searched;

    std::unique_ptr<CProgressDlg> pProgress;
    if (m_bInFolder) {
        pProgress = CreateSearchProgress();
        if (pProgress != nullptr)
            pProgress->SetRange(0, static_cast<int>(m_arrDocs.size()));
    }
    for (;;) {
        if (pProgress != nullptr) {
            try {
                pProgress->StepIt();
            } catch (CCancelException&) {
                // Stopped between two maps: the list and the position stay
                // for the next press; what Replace All changed stays.
                m_pCurShape = nullptr;
                m_nTextPos = m_nNotePos = -1;
                pProgress.reset();
                // A stopped Replace All still tells how many items it changed; a stopped Find Next
                // says nothing.
                if (bReplaceAll)
                    ShowEndMessage(bReplaceAll, 1);
                return;
            }
        }
        CSearchDoc* pRec = m_arrDocs[static_cast<size_t>(m_nCurDoc)].get();
        searched.insert(pRec);
        // A true result ends the press at once. m_nCurDoc and the text positions are not reset on
        // this path, so the next press can go on from there.
        if (SearchDocument(&pRec, bFindOnly, bReplaceAll))
            return;
        m_pCurShape = nullptr;
        m_nTextPos = m_nNotePos = -1;
        // A private map is dropped once searched, which keeps a large folder from filling memory.
        // A map shown in a window stays.
        pRec->ReleasePrivate();

        // The next map not searched in this pass, in the cycle's direction.
        const int nCount = static_cast<int>(m_arrDocs.size());
        int nNext = -1;
        for (int k = 1; k <= nCount; ++k) {
            // The second remainder keeps the index from going negative: with 3 maps, m_nCurDoc 0
            // and a step of -1, k = 1 gives -1, then 2, the last map. At k = nCount the cycle is
            // back at the current map, already in searched.
            const int i = ((m_nCurDoc + nStep * k) % nCount + nCount) % nCount;
            if (searched.count(m_arrDocs[static_cast<size_t>(i)].get()) == 0) {
                nNext = i;
                break;
            }
        }
        if (nNext >= 0) {
            m_nCurDoc = nNext;
            continue;
        }
        // A complete pass: back at the map where the press began.
        m_nCurDoc = nStartDoc;
        // Find Next gives up only after a whole pass without a match. If there was one earlier,
        // the flag and the set are cleared and the cycle wraps round once more; should that pass
        // find nothing, it ends here.
        if (!m_bFoundInPass || bReplaceAll) {
            // The progress dialog closes first so that it does not stand beside the message box.
            pProgress.reset();
            ShowEndMessage(bReplaceAll, 0);
            break;
        }
        m_bFoundInPass = 0;
        searched.clear();
    }
    // Reached only after a complete pass, since a cancel or a true result returns from inside the
    // loop.
    if (bReplaceAll && !m_arrDocs.empty() && m_arrDocs.front()->m_bShown) {
        // The first map comes to the front again, on the page it shows.
        CSearchDoc& first = *m_arrDocs.front();
        CAppServices* pApp = GetAppServices();
        if (pApp != nullptr && !first.m_strPath.IsEmpty())
            pApp->OpenFileByType(first.m_strPath, 0, 0);
        if (auto* pView = dynamic_cast<CVelmoraView*>(first.m_pDoc->GetActiveMapView()))
            pView->ShowPage(pView->m_nCurPage);
    }
}

void CFindReplaceSearch::ShowEndMessage(int bReplaceAll, int /*bCancelled*/)
{
    CString strText;
    // Replace All gives its count even when it is 0; the other searches come here only without a
    // match.
    if (bReplaceAll)
        strText.Format(IDS_ITEMS_REPLACED, m_nReplaced);
    else
        strText.LoadString(IDS_NO_MATCHES_FOUND);
    // Skipped files follow after a blank line: a heading, then one reason after another, each
    // starting on a new line.
    if (!m_skipped.empty()) {
        CString strSkipped;
        strSkipped.LoadString(IDS_SEARCH_SKIPPED_FILES);
        strText += "\n\n" + strSkipped;
        for (const CString& strReason : m_skipped)
            strText += "\n" + strReason;
    }
    AfxMessageBox(strText, MB_OK);
}
