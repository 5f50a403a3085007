// CDocument's file side: opening and saving through an archive, the files
// GetFile hands out (a CSaveFile for every write, so that a failed save
// leaves the old file), Save and Save As, the failure report, and the path
// helpers that make paths absolute and tell whether two paths name one file.
#include "platform/mfc/Document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/SaveFile.h"
#include "platform/mfc/DocManager.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/FileDialog.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Every write replaces the file as a whole, only once all of it is written.
    if ((nOpenFlags & (CFile::modeWrite | CFile::modeReadWrite)) != 0) {
        auto pSave = std::make_unique<CSaveFile>();
        if (!pSave->Open(lpszFileName, pError))
            return nullptr;
        return pSave.release();
    }
    auto pFile = std::make_unique<CFile>();
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return pFile.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    std::unique_ptr<CFile> owned(pFile);
    if (pFile == nullptr)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();  // a save that cannot be committed throws; the old file stays
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag();  // half-read contents count as changed until the end
    try {
        {
            CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            CWaitCursor wait;
            if (pFile->GetLength() != 0)
                Serialize(ar);
            ar.Close();
        }
        CFile* pDone = pFile;
        pFile = nullptr;
        ReleaseFile(pDone, FALSE);
    } catch (CException& e) {
        // The document is left empty; the file is untouched.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile =
        GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        {
            CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            CWaitCursor wait;
            Serialize(ar);
            ar.Close();
        }
        // Committing may fail (a full disk): the old file is then kept.
        CFile* pCommit = pFile;
        pFile = nullptr;
        ReleaseFile(pCommit, FALSE);
    } catch (CException& e) {
        ReleaseFile(pFile, TRUE);
        ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // A user exception's message was already shown where it was thrown.
    if (e != nullptr && dynamic_cast<CUserException*>(e) != nullptr)
        return;
    CString strPrompt;
    if (e != nullptr)
        strPrompt = e->GetErrorMessage();
    if (strPrompt.IsEmpty()) {
        CString strName = lpszPathName != nullptr ? CString(lpszPathName) : m_strTitle;
        strName = strName.Mid(strName.ReverseFind('/') + 1);
        strPrompt.LoadString(nIDPDefault != 0
                                 ? nIDPDefault
                                 : (bSaving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC));
        if (!strName.IsEmpty())
            strPrompt = strName + "\n" + strPrompt;
    }
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPDefault);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName != nullptr ? CString(lpszPathName) : CString();
    if (strNewName.IsEmpty()) {
        // Save As: the proposed name is the path, else the title.
        strNewName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CDocManager* pManager = AfxGetApp() != nullptr ? AfxGetApp()->m_pDocManager : nullptr;
        if (pManager == nullptr
            || !pManager->DoPromptFileName(strNewName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;  // cancelled: nothing written
    }
    if (!OnSaveDocument(strNewName))
        return FALSE;  // the old file and the document's name are unchanged
    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A file that may not be written asks for a new name.
    if (!m_strPathName.IsEmpty()) {
        const std::string fsName = platform::PathToFileSystem(m_strPathName);
        if (::access(fsName.c_str(), F_OK) != 0 || ::access(fsName.c_str(), W_OK) == 0)
            return DoSave(m_strPathName);
    }
    return DoSave(nullptr);
}

namespace platform {

CString AbsolutePath(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return CString();
    std::filesystem::path path(PathToFileSystem(lpszPath));
    if (path.is_relative()) {
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (ec)
            return CString(lpszPath);
        path = cwd / path;
    }
    std::string normal = path.lexically_normal().string();
    // A folder name's trailing separator is kept off a file's path.
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    CString result;
    if (!PathFromFileSystem(normal, result))
        return CString(lpszPath);
    return result;
}

bool IsSameFile(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    if (lpszPath1 == nullptr || lpszPath2 == nullptr)
        return false;
    struct stat st1 {};
    struct stat st2 {};
    if (::stat(PathToFileSystem(lpszPath1).c_str(), &st1) == 0
        && ::stat(PathToFileSystem(lpszPath2).c_str(), &st2) == 0)
        return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino;
    return AbsolutePath(lpszPath1) == AbsolutePath(lpszPath2);
}

}  // namespace platform
