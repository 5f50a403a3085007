// CVelmoraDoc: saving: the native file (always replaced whole, so a failed
// save leaves the old file), Save As by extension, a copy under another
// name, and Save As Template. The current directory never changes.
#include "document/VelmoraDoc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>

#include "document/DocumentInternal.h"
#include "document/MapViewBase.h"
#include "document/SaveAsHooks.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/Opener.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/PlatformIds.h"

namespace {

constexpr int kBufferSize = 4096;
// The native document's extension, without its dot.
constexpr LPCTSTR kDocumentExt = "tvd";
// Save As's filter entry of the outline HTML (1-based); the 10th, with the
// same pattern, is the HTML page.
constexpr DWORD kOutlineHtmlFilter = 13;

// "<first> <path> <last>" under the caption "Save As".
void ShowPathMessage(UINT nFirst, LPCTSTR pszPath, UINT nLast)
{
    CString strFirst;
    strFirst.LoadString(nFirst);
    CString strLast;
    strLast.LoadString(nLast);
    CString strCaption;
    strCaption.LoadString(IDS_SAVE_AS);
    MainWindowMessageBox(strFirst + " " + pszPath + " " + strLast, strCaption, MB_ICONEXCLAMATION | MB_OK);
}

// One message naming the file (the resource text holds one %s).
void ReportFile(UINT nID, LPCTSTR pszPath)
{
    CString strText;
    strText.Format(nID, pszPath);
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// A save that failed: the file, the failure, and the cause when the
// exception knows one.
void ReportSaveFailure(LPCTSTR pszPath, const CException* pError)
{
    CString strText;
    strText.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    strText = CString(pszPath) + "\n" + strText;
    if (pError != nullptr) {
        const CString strCause = pError->GetErrorMessage();
        if (!strCause.IsEmpty())
            strText += "\n" + strCause;
    }
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_SAVE_DOC);
}

// What a chosen target allows.
enum class Target { Writable, ReadOnly, Denied };

// A file nobody may write is read only (choose another name); a file, or
// the folder of a file, that this process may not write is denied. Saving
// makes its new file in the target's folder, so that folder must take it.
Target CheckTarget(const CString& strPath)
{
    const std::string fsPath = platform::PathToFileSystem(strPath);
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) == 0) {
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return Target::ReadOnly;
        if (::access(fsPath.c_str(), W_OK) != 0)
            return Target::Denied;
    }
    const size_t nSlash = fsPath.rfind('/');
    const std::string fsFolder = nSlash == std::string::npos ? "."
        : nSlash == 0                                        ? "/"
                                                             : fsPath.substr(0, nSlash);
    if (::access(fsFolder.c_str(), F_OK) == 0 && ::access(fsFolder.c_str(), W_OK | X_OK) != 0)
        return Target::Denied;
    return Target::Writable;
}

// The last part of a path ('/' or '\' separated).
CString FileNamePart(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Mid(nSlash + 1);
}

// The extension of a path's last part, without its dot; empty without one.
CString ExtensionOf(const CString& strPath)
{
    const CString strName = FileNamePart(strPath);
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

// Text before the first "." (the whole text without one).
CString CutBeforeFirstDot(const CString& str)
{
    const int nDot = str.Find('.');
    return nDot >= 0 ? str.Left(nDot) : str;
}

}  // namespace

CString CVelmoraDoc::TitleFromFileName(LPCTSTR lpszPathName)
{
    return CutBeforeFirstDot(FileNamePart(CString(lpszPathName)));
}

BOOL CVelmoraDoc::ReportOpenElsewhere(LPCTSTR lpszPathName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszPathName == nullptr)
        return FALSE;
    // The same file, whatever name reaches it (a link, "..", a second
    // name): compared by device and inode.
    for (POSITION posTemplate = pApp->GetFirstDocTemplatePosition(); posTemplate != nullptr;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
        for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(pos);
            if (pDoc == this || pDoc->GetPathName().IsEmpty())
                continue;
            if (platform::IsSameFile(pDoc->GetPathName(), lpszPathName)) {
                ShowPathMessage(IDS_THE_FILE, lpszPathName, IDS_IS_ALREADY_OPEN);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CVelmoraDoc::WriteNativeFile(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile =
        GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        {
            CArchiveEx ar(pFile, CArchiveEx::store, kBufferSize);
            ar.m_pDocument = this;
            CWaitCursor wait;
            SerializeContent(ar);
            SerializeChunks(ar);
            ar.Close();
        }
        // Committing may fail (a full disk): the old file is then kept.
        CFile* pCommit = pFile;
        pFile = nullptr;
        ReleaseFile(pCommit, FALSE);
    } catch (CException& e) {
        ReleaseFile(pFile, TRUE);
        ReportSaveFailure(lpszPathName, &e);
        return FALSE;
    } catch (const std::bad_alloc&) {
        ReleaseFile(pFile, TRUE);
        CMemoryException e;
        ReportSaveFailure(lpszPathName, &e);
        return FALSE;
    }
    return TRUE;
}

BOOL CVelmoraDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (ReportOpenElsewhere(lpszPathName))
        return FALSE;
    // The first save names a map whose Title was never edited after its
    // file: "map.old.tvd" gives "map".
    const CString strOldTitle = m_Drawing.GetTitle();
    if (GetPathName().IsEmpty() && strOldTitle == GetTitle())
        m_Drawing.SetTitle(TitleFromFileName(lpszPathName));
    if (!WriteNativeFile(lpszPathName)) {
        // The document keeps its path, Title and modified flag.
        m_Drawing.SetTitle(strOldTitle);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    SetPathName(lpszPathName, TRUE);
    RememberDocumentFolder();
    RefreshAllViews(0);
    return TRUE;
}

BOOL CVelmoraDoc::ChooseSaveTarget(CString& strPath, UINT nFilterID, DWORD* pFilterIndex, BOOL bNativeOnly)
{
    CString strFilter;
    strFilter.LoadString(nFilterID);
    CString strName = strPath;
    for (;;) {
        CFileDialog dlg(FALSE, kDocumentExt, strName,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, strFilter,
                        AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return FALSE;
        CString strChosen = dlg.GetPathName();
        if (bNativeOnly && ExtensionOf(strChosen).CompareNoCase(kDocumentExt) != 0)
            strChosen += CString(".") + kDocumentExt;
        switch (CheckTarget(strChosen)) {
        case Target::ReadOnly:
            ShowPathMessage(IDS_THE_FILE, strChosen, IDS_IS_READ_ONLY);
            strName = strChosen;
            continue;  // another name
        case Target::Denied:
            ShowPathMessage(IDS_ACCESS_TO, strChosen, IDS_WAS_DENIED);
            return FALSE;
        case Target::Writable:
            break;
        }
        strPath = strChosen;
        if (pFilterIndex != nullptr)
            *pFilterIndex = dlg.m_ofn.nFilterIndex;
        return TRUE;
    }
}

void CVelmoraDoc::OnFileSaveAs()
{
    CString strPath = GetPathName().IsEmpty() ? GetTitle() : GetPathName();
    DWORD nFilter = 0;
    if (!ChooseSaveTarget(strPath, IDS_SAVE_AS_FILTER, &nFilter, FALSE))
        return;
    CString strExt = ExtensionOf(strPath);
    strExt.MakeUpper();

    if (strExt == "TVD") {
        if (ReportOpenElsewhere(strPath))
            return;
        CWaitCursor wait;
        // A failed save leaves the file as it was: nothing to remove.
        OnSaveDocument(strPath);
        return;
    }

    // The other formats leave the document's path and modified flag alone.
    const CSaveAsHooks& hooks = GetSaveAsHooks();
    const CSaveAsHooks::DocWriter* pDocWriter = nullptr;
    const CSaveAsHooks::OutlineWriter* pOutline = nullptr;
    if (strExt == "TVW")
        pDocWriter = &hooks.workspace;
    else if (strExt == "TVT")
        pDocWriter = &hooks.templateFile;
    else if (strExt == "TXT")
        pOutline = &hooks.outlineText;
    else if (strExt == "RTF")
        pOutline = &hooks.outlineRtf;
    else if (strExt == "HTML" && nFilter == kOutlineHtmlFilter)
        pOutline = &hooks.outlineHtml;
    else
        pDocWriter = &hooks.picture;  // pictures by extension, and the HTML page

    if (pOutline != nullptr) {
        if (!*pOutline) {
            ReportFile(IDS_SAVE_FORMAT_NOT_AVAILABLE, strPath);
            return;
        }
        if ((*pOutline)(GetActiveMapView(), strPath))
            platform::OpenWithDesktop(strPath, CString());
        return;
    }
    if (!*pDocWriter) {
        ReportFile(IDS_SAVE_FORMAT_NOT_AVAILABLE, strPath);
        return;
    }
    (*pDocWriter)(*this, strPath);
}

BOOL CVelmoraDoc::SaveCopyAs(CString& strPath)
{
    CString strChosen = GetPathName().IsEmpty() ? GetTitle() : GetPathName();
    // A name of another extension gets the document's: a copy is always a
    // map.
    if (!ChooseSaveTarget(strChosen, IDS_SAVE_COPY_FILTER, nullptr, TRUE))
        return FALSE;
    if (ReportOpenElsewhere(strChosen))
        return FALSE;
    // The document's path, title, modified flag and the recent files stay.
    if (!WriteNativeFile(strChosen))
        return FALSE;
    strPath = strChosen;
    return TRUE;
}

void CVelmoraDoc::OnFileSaveCopyAs()
{
    CString strPath;
    SaveCopyAs(strPath);
}

void CVelmoraDoc::OnFileSaveAsTemplate()
{
    // Text being edited belongs in the template.
    if (CMapViewBase* pView = GetActiveMapView()) {
        if (pView->IsEditingText()) {
            if (pView->IsTextModified())
                pView->CommitTextEdit(FALSE, TRUE);
            pView->EndTextEdit(TRUE);
        }
    }
    CString strPath = CutBeforeFirstDot(GetTitle());
    const CSaveAsHooks& hooks = GetSaveAsHooks();
    if (!hooks.saveAsTemplate) {
        ReportFile(IDS_SAVE_FORMAT_NOT_AVAILABLE, strPath + ".tvt");
        return;
    }
    // The template is the application's file: the document keeps its path,
    // title and modified flag, and the recent files do not change.
    hooks.saveAsTemplate(*this, strPath);
}
