// Templates, the open-document list and finding library files.
#include <algorithm>
#include <new>

#include "app/AppHooks.h"
#include "app/FileMessages.h"
#include "app/VelmoraApp.h"
#include "document/StringListRecord.h"
#include "document/TemplateRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/FileSearch.h"
#include "engine/cells/PathUtil.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/PlatformIds.h"

namespace {

// The frame of the document's first view (null without one).
CFrameWnd* FirstFrame(CDocument& doc)
{
    // GetNextView moves pos on, but just the first view is wanted, so the new position is dropped.
    POSITION pos = doc.GetFirstViewPosition();
    CView* pView = pos != nullptr ? doc.GetNextView(pos) : nullptr;
    return pView != nullptr ? pView->GetParentFrame() : nullptr;
}

}  // namespace

// strPath goes in as the suggested name and comes out as the path written. It is emptied on cancel
// and on a failed write, so the caller can't mistake the suggestion for a saved file.
BOOL CVelmoraApp::SaveAsTemplate(CVelmoraDoc& doc, CString& strPath)
{
    CString strFilter =
        appfiles::LoadText(IDS_FILTER_TVT) + "|*.tvt|" + appfiles::LoadText(IDS_FILTER_ALL_FILES) + "|*.*||";
    CString strName = strPath;
    for (;;) {
        CFileDialog dlg(FALSE, "tvt", strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        strFilter, AfxGetMainWnd());
        if (dlg.DoModal() != IDOK) {
            strPath.Empty();
            return FALSE;
        }
        strName = dlg.GetPathName();
        // The extension is compared in upper case and added, not replaced: "plan" becomes
        // "plan.tvt" and "plan.doc" becomes "plan.doc.tvt". This comes before the read-only test
        // so that the final name is the one tested.
        if (appfiles::FileExtension(strName) != "TVT")
            strName += ".tvt";
        // After a read-only file the loop shows the dialog again, with the refused name as its
        // suggestion.
        if (!appfiles::IsReadOnlyFile(strName))
            break;
        appfiles::ShowMessage(appfiles::LoadText(IDS_THE_FILE) + " " + strName + " "
                                  + appfiles::LoadText(IDS_IS_READ_ONLY),
                              IDS_SAVE_AS_TEMPLATE, MB_OK | MB_ICONEXCLAMATION);
    }
    if (!WriteTemplate(doc, strName)) {
        strPath.Empty();
        return FALSE;
    }
    strPath = strName;
    return TRUE;
}

// Stores the trailer and then the document's chunks. The folder and the library list go into
// m_fileState first, because SerializeTemplateTrailer hands that state to the serializer. Both the
// dialog route and direct callers get their error messages from here.
BOOL CVelmoraApp::WriteTemplate(CVelmoraDoc& doc, const CString& strPath)
{
    m_fileState.m_SavedFolder = GetFolderPart(strPath);
    CWaitCursor wait;
    CFileException fe;
    // A save file: the old template stays whole until the new one is.
    CFile* pFile =
        doc.GetFile(strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        doc.ReportSaveLoadException(strPath, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    m_fileState.m_LibraryPathList.clear();
    // The hook may be unset; the list then stays empty instead of carrying paths left from an
    // earlier load or save.
    if (GetAppHooks().libraryBarPaths)
        m_fileState.m_LibraryPathList = GetAppHooks().libraryBarPaths();
    BOOL bDone = FALSE;
    try {
        CArchiveEx ar(pFile, CArchiveEx::store, appfiles::kArchiveBuffer);
        ar.m_pDocument = &doc;
        // NewDocumentFromTemplate reads the trailer first and the chunks second, so this order is
        // part of the file format.
        SerializeTemplateTrailer(ar, doc);
        doc.SerializeChunks(ar);
        // Closing flushes the archive's buffer into the file. It has to happen before the file is
        // released, and inside the try block so that a full disk is still caught.
        ar.Close();
        CFile* pDone = pFile;
        // pFile also tells the handlers whether the file is still theirs to release. It is cleared
        // before ReleaseFile, so an exception thrown there does not lead to a second release.
        pFile = nullptr;
        doc.ReleaseFile(pDone, FALSE);
        bDone = TRUE;
    } catch (CException& e) {
        if (pFile != nullptr)
            doc.ReleaseFile(pFile, TRUE);
        doc.ReportSaveLoadException(strPath, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    } catch (const std::bad_alloc&) {
        // bad_alloc is not a CException, so it needs its own handler; a CMemoryException made here
        // lets the same report routine word the message.
        if (pFile != nullptr)
            doc.ReleaseFile(pFile, TRUE);
        CMemoryException e;
        doc.ReportSaveLoadException(strPath, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
    m_fileState.m_LibraryPathList.clear();
    if (bDone)
        m_strTemplateFolder = GetFolderPart(strPath);
    return bDone;
}

// Creates a hidden document, fills it through one of two routes (storage or archive), then shows
// it as a new one. Null means failure; once the document exists, the failing exits go through
// fail, which closes it.
CVelmoraDoc* CVelmoraApp::NewDocumentFromTemplate(LPCTSTR pszPath)
{
    if (m_pDocTemplate == nullptr || pszPath == nullptr)
        return nullptr;
    const CString strPath = pszPath;
    // The document is filled from the file: no first page of its own, and
    // shown only when it holds the template.
    m_bLoadingDocument = 1;
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, FALSE));
    // Reset before the null test, so a failed creation does not leave the application in its
    // loading state.
    m_bLoadingDocument = 0;
    if (pDoc == nullptr)
        return nullptr;
    // The class library takes an invisible new document for an embedding.
    pDoc->m_bEmbedded = FALSE;
    auto fail = [&]() -> CVelmoraDoc* {
        m_fileState.m_LibraryPathList.clear();
        pDoc->SetModifiedFlag(FALSE);
        pDoc->OnCloseDocument();
        return nullptr;
    };

    // Emptied so that whatever they hold after the load comes from this template;
    // OpenStoredLibraries uses both at the end.
    m_fileState.m_SavedFolder.Empty();
    m_fileState.m_LibraryPathList.clear();
    {
        CWaitCursor wait;
        if (pDoc->IsStorageDocument(strPath)) {
            try {
                pDoc->LoadFromStorage(strPath);
            } catch (CException&) {
                appfiles::ReportCannotOpen(strPath, IDS_OPEN_TEMPLATE);
                return fail();
            } catch (const std::bad_alloc&) {
                appfiles::ReportCannotOpen(strPath, IDS_OPEN_TEMPLATE);
                return fail();
            }
        } else {
            CFileException fe;
            CFile* pFile = pDoc->GetFile(strPath, CFile::modeRead | CFile::shareDenyWrite, &fe);
            if (pFile == nullptr) {
                pDoc->ReportSaveLoadException(strPath, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
                return fail();
            }
            pDoc->DeleteContents();
            pDoc->CreateTempStorage();
            // nRead is the verdict on the archive route. It stays 0 for an empty file and is set
            // back to 0 by an exception, even one thrown after a good trailer.
            int nRead = 0;
            try {
                if (pFile->GetLength() > 0) {
                    CArchiveEx ar(pFile, CArchiveEx::load, appfiles::kArchiveBuffer);
                    ar.m_pDocument = pDoc;
                    nRead = SerializeTemplateTrailer(ar, *pDoc);
                    // The chunks are read just when the trailer was accepted; otherwise the file
                    // is not treated as a template.
                    if (nRead != 0)
                        pDoc->SerializeChunks(ar);
                    ar.Close();
                }
                CFile* pDone = pFile;
                pFile = nullptr;
                pDoc->ReleaseFile(pDone, FALSE);
            } catch (CException&) {
                nRead = 0;
            } catch (const std::bad_alloc&) {
                nRead = 0;
            }
            // Non-null here means an exception came before the hand-over above, so the file is
            // released as aborted.
            if (pFile != nullptr)
                pDoc->ReleaseFile(pFile, TRUE);
            // A file can be read without an error and still bring no page; that counts as a
            // failure too, because there would be nothing to show.
            if (nRead == 0 || pDoc->GetDrawing()->GetPageCount() == 0) {
                pDoc->DeleteContents();
                appfiles::ReportCannotOpen(strPath, IDS_OPEN_TEMPLATE);
                return fail();
            }
        }
    }

    m_bOpeningTemplate = 0;
    pDoc->ResetPages();
    try {
        pDoc->PrepareLoadedDocument(0);
    } catch (CCancelException&) {
        // The preparation took its progress dialog away.
        return fail();
    }
    pDoc->GetDrawing()->SetTitle(pDoc->GetTitle());
    // The first update of the views comes after loading and preparation, so they meet a finished
    // document.
    if (CFrameWnd* pFrame = FirstFrame(*pDoc))
        m_pDocTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    // Loading and the first update may have marked the document as changed, so the mark is taken
    // off last. Clearing the path keeps the new document from being tied to the template file.
    pDoc->SetModifiedFlag(FALSE);
    pDoc->ClearPathName();

    CString strStored = m_fileState.m_SavedFolder;
    // A saved folder in colon form that can't be converted is dropped; LocateLibraryFile then
    // skips its rebasing step. This must be settled before OpenStoredLibraries runs.
    if (m_fileState.m_bAltFileForm != 0 && !ConvertColonPath(strStored, TRUE))
        strStored.Empty();
    m_fileState.m_SavedFolder = strStored;
    const CString strFolder = GetFolderPart(strPath);
    OpenStoredLibraries(strFolder);
    m_strTemplateFolder = strFolder;
    return pDoc;
}

// Opens the libraries named by the template or workspace just read. The list is taken out of the
// shared state first, so it is already empty when the hook or a dialog runs. A library that isn't
// found is passed over and the rest are still tried.
void CVelmoraApp::OpenStoredLibraries(const CString& strFolder)
{
    const std::vector<CString> paths = std::move(m_fileState.m_LibraryPathList);
    m_fileState.m_LibraryPathList.clear();
    // Taken by value, since ConvertColonPath rewrites the string in place.
    for (CString strStored : paths) {
        if (m_fileState.m_bAltFileForm != 0)
            ConvertColonPath(strStored, TRUE);
        CString strFound;
        if (LocateLibraryFile(strFound, strStored, strFolder))
            GetAppHooks().openLibrary(strFound);
    }
}

// Tries the places in a fixed order and takes the first readable file; the user is asked last.
// With "/old/Shapes.tvl" stored and "/new" as the folder, "/new/Shapes.tvl" is tried before the
// stored path, so a copy beside the opened file wins. strFound is written just on success.
BOOL CVelmoraApp::LocateLibraryFile(CString& strFound, const CString& strStored, const CString& strFolder)
{
    CString strName = GetFileName(strStored);
    // A stored string without a file name part is used whole, so the joined paths and the question
    // below still have a name.
    if (strName.IsEmpty())
        strName = strStored;
    auto found = [&](const CString& strCandidate) {
        if (!appfiles::CanOpenForReading(strCandidate))
            return false;
        strFound = strCandidate;
        return true;
    };
    if (!strFolder.IsEmpty() && found(JoinPath(strFolder, strName)))
        return TRUE;
    if (found(strStored))
        return TRUE;
    if (!m_strProgramFolder.IsEmpty() && found(JoinPath(JoinPath(m_strProgramFolder, "Libraries"), strName)))
        return TRUE;
    if (!m_strLibraryFolder.IsEmpty() && found(JoinPath(m_strLibraryFolder, strName)))
        return TRUE;
    CString strRebased;
    if (!m_fileState.m_SavedFolder.IsEmpty()
        && RebasePath(strRebased, strStored, m_fileState.m_SavedFolder, strFolder) && found(strRebased))
        return TRUE;
    // FindFileInSubfolders gets the bare name in strSearch, and the same variable is then tested
    // as the path it found. A copy is used so that strName stays intact for the question.
    CString strSearch = strName;
    if (!m_strLibraryFolder.IsEmpty() && FindFileInSubfolders(strSearch, m_strLibraryFolder)
        && found(strSearch))
        return TRUE;

    const UINT nCaption = m_bOpeningTemplate > 0 ? IDS_OPEN_TEMPLATE : IDS_OPEN_WORKSPACE;
    const CString strQuestion = appfiles::LoadText(IDS_CANNOT_OPEN_FILE) + " " + strName + "\n"
        + appfiles::LoadText(IDS_FIND_IT_YOURSELF);
    if (appfiles::ShowMessage(strQuestion, nCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return FALSE;
    CFileDialog dlg(TRUE, "tvl", strName, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    appfiles::LoadText(IDS_FILTER_TVL) + "|*.tvl||", AfxGetMainWnd());
    dlg.m_ofn.lpstrInitialDir = m_strLibraryFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // A file picked by hand must pass the same reading test as the others.
    return found(dlg.GetPathName()) ? TRUE : FALSE;
}

// Just archive exceptions stop here, so the caller can go on with the rest of its data; a file or
// memory exception still passes through.
void CVelmoraApp::SerializeStringList(CArchive& ar)
{
    try {
        ::SerializeStringList(ar, m_fileState.m_libraryPaths);
    } catch (CArchiveException&) {
        // A count that cannot be read or is damaged: no libraries.
    }
}

// Serves both directions, depending on the archive. Loading takes FALSE as "not a template";
// WriteTemplate ignores the result and relies on exceptions.
BOOL CVelmoraApp::SerializeTemplateTrailer(CArchiveEx& ar, CVelmoraDoc& doc)
{
    return SerializeTemplate(ar, doc, m_fileState) != 0;
}

// The flag survives just when the new document has a path and the first one in the list is
// unchanged and has none. With an untouched untitled map first, adding "plan.tvd" keeps it, while
// adding a second untitled map clears it. The test precedes the insertion, so an empty list clears
// it as well.
void CVelmoraApp::AddOpenDocument(CVelmoraDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    if (m_bReplaceUntouched != 0) {
        CVelmoraDoc* pFirst = m_openDocuments.empty() ? nullptr : m_openDocuments.front();
        if (pDoc->GetPathName().IsEmpty() || pFirst == nullptr || pFirst->IsModified()
            || !pFirst->GetPathName().IsEmpty())
            m_bReplaceUntouched = 0;
    }
    // Adding a document twice leaves one entry, which lets RemoveOpenDocument stop at the first
    // match.
    if (std::find(m_openDocuments.begin(), m_openDocuments.end(), pDoc) == m_openDocuments.end())
        m_openDocuments.push_back(pDoc);
}

// Any removal ends the replacing of an untouched map, even when pDoc was not in the list.
void CVelmoraApp::RemoveOpenDocument(CVelmoraDoc* pDoc)
{
    m_bReplaceUntouched = 0;
    auto it = std::find(m_openDocuments.begin(), m_openDocuments.end(), pDoc);
    if (it != m_openDocuments.end())
        m_openDocuments.erase(it);
}
