// The library's file: reading it, writing it through a save that keeps the
// old file until the new one is whole, the save dialogs and the questions
// before a modified library is left. The dialogs start in the library folder
// and never change the process's current folder.
#include <unistd.h>

#include "app/AppOptions.h"
#include "app/OpenFileDialog.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/PathUtil.h"
#include "library/Library.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/SaveFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"

namespace {

constexpr int kLibraryFileBuffer = 4096;

// An existing file the process may not write.
bool IsReadOnlyFile(const CString& strPath)
{
    const std::string name = platform::PathToFileSystem(strPath);
    return ::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0;
}

HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

void ShowReadOnly(const CString& strPath)
{
    ::MessageBox(MainWindow(), CString("The File") + " " + strPath + " " + "is read only.", "Save Library As",
                 MB_OK | MB_ICONEXCLAMATION);
}

// The save dialog of a library: TRUE and the chosen path, FALSE on Cancel.
BOOL AskSavePath(const CString& strCurrent, CString& strChosen)
{
    CString strFilter;
    strFilter.LoadString(IDS_LIBRARY_FILTER);
    strFilter += "|*.tvl|";
    CString strName = GetFileName(strCurrent);
    if (strName.IsEmpty())
        strName = strCurrent.IsEmpty() ? CString("*.tvl") : strCurrent;
    COpenFileDialog dlg(FALSE, ".tvl", strName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                        strFilter, AfxGetMainWnd());
    const CString strFolder = GetAppOptions().m_strPathLibrary;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strChosen = dlg.GetPathName();
    return TRUE;
}

}  // namespace

void CLibrary::ReportError(UINT nStringID) const
{
    CString strMessage;
    strMessage.LoadString(nStringID);
    ::MessageBox(MainWindow(), strMessage + "\n" + m_strPathName, AfxGetAppName(),
                 MB_OK | MB_ICONEXCLAMATION);
}

BOOL CLibrary::Load(const CString& strPath)
{
    m_strPathName = strPath;
    CFile file;
    CFileException error;
    // A file that is missing, unreadable or a folder is reported as one that
    // cannot be read: the caller adds nothing.
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        ReportError(IDS_CANT_LOAD_LIBRARY);
        return FALSE;
    }
    CWaitCursor wait;
    BOOL bResult = TRUE;
    try {
        if (file.GetLength() != 0) {
            CArchiveEx ar(&file, CArchiveEx::load, kLibraryFileBuffer);
            Serialize(ar);
            ar.Close();
            FitIconsToItems();
        }
    } catch (CException&) {
        bResult = FALSE;
    }
    m_bModified = FALSE;
    if (!bResult)
        ReportError(IDS_CANT_LOAD_LIBRARY);
    return bResult;
}

BOOL CLibrary::Save(const CString& strPath)
{
    FitIconsToItems();
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, &error)) {
        ReportError(IDS_CANT_SAVE_LIBRARY);
        return FALSE;
    }
    CWaitCursor wait;
    try {
        CArchiveEx ar(&file, CArchiveEx::store, kLibraryFileBuffer);
        Serialize(ar);
        ar.Close();
        if (!file.Commit(&error))
            throw CFileException(error);
    } catch (CException&) {
        file.Abort();
        ReportError(IDS_CANT_SAVE_LIBRARY);
        return FALSE;
    }
    m_bModified = FALSE;
    return TRUE;
}

BOOL CLibrary::SaveAs()
{
    if (!m_bSavedInPlace) {
        CString strChosen;
        for (;;) {
            if (!AskSavePath(m_strPathName, strChosen))
                return FALSE;
            if (!IsReadOnlyFile(strChosen))
                break;
            ShowReadOnly(strChosen);
        }
        SetPath(strChosen);
        GetAppOptions().m_strPathLibrary = GetFolderPart(strChosen);
        m_bSavedInPlace = TRUE;
    }
    return Save(m_strPathName);
}

BOOL CLibrary::SaveModified()
{
    if (!m_bModified)
        return TRUE;
    const CString strQuestion = CString("Library") + " " + m_strPathName + " " + "changed.\nSave changes?";
    if (::MessageBox(MainWindow(), strQuestion, AfxGetAppName(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return FALSE;
    if (!m_bSavedInPlace)
        return SaveAs();
    if (IsReadOnlyFile(m_strPathName)) {
        CString strChosen;
        if (!AskSavePath(m_strPathName, strChosen))
            return FALSE;
        if (IsReadOnlyFile(strChosen)) {
            ShowReadOnly(strChosen);
            return FALSE;
        }
        SetPath(strChosen);
        return SaveAs();
    }
    return Save(m_strPathName);
}
