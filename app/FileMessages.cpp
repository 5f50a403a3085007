// The file commands' messages and extensions.
#include "app/FileMessages.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/cells/PathUtil.h"
#include "platform/base/CodePage.h"
#include "platform/base/File.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "resources/KestravIds.h"

namespace appfiles {

// Gives the file commands their message boxes, file tests and path helpers. Texts and captions are
// resource numbers turned into strings by LoadText. The file tests go through the platform's
// conversion to a file-system name before they ask the system.
CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

int ShowMessage(const CString& strText, UINT nCaptionID, UINT nType)
{
    CWnd* pMain = AfxGetMainWnd();
    // Without a main window the box appears with no owner.
    HWND hwnd = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    return ::MessageBox(hwnd, strText, LoadText(nCaptionID), nType);
}

void ReportCannotOpen(const CString& strPath, UINT nCaptionID)
{
    ShowMessage(LoadText(IDS_CANNOT_OPEN_FILE) + " " + strPath + ".", nCaptionID, MB_OK | MB_ICONEXCLAMATION);
}

CString FileExtension(const CString& strPath)
{
    // Cutting the folders off first keeps their dots out of it: "a.b/map" has no extension,
    // "a.b/map.tvd" gives "TVD".
    int nStart = 0;
    for (int i = 0; i < strPath.GetLength(); ++i)
        if (IsPathSeparator(strPath[i]))
            nStart = i + 1;
    const CString strName = strPath.Mid(nStart);
    const int nDot = strName.ReverseFind('.');
    if (nDot < 0)
        return CString();
    CString strExt = strName.Mid(nDot + 1);
    strExt.MakeUpper();
    return strExt;
}

bool CanOpenForReading(const CString& strPath)
{
    // Folders and pipes are turned away before the open is tried.
    if (strPath.IsEmpty() || !IsRegularFile(strPath))
        return false;
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return false;
    file.Close();
    return true;
}

bool IsRegularFile(const CString& strPath)
{
    struct stat st {};
    return !strPath.IsEmpty() && ::stat(platform::PathToFileSystem(strPath).c_str(), &st) == 0
        && S_ISREG(st.st_mode);
}

bool IsReadOnlyFile(const CString& strPath)
{
    const std::string name = platform::PathToFileSystem(strPath);
    // The F_OK test makes a missing file count as not read-only.
    return ::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0;
}

CString JoinPath(const CString& strFolder, const CString& strName)
{
    // "maps/" and "a" give "maps/a", without a second '/'.
    if (strFolder.IsEmpty() || strFolder.Right(1) == "/")
        return strFolder + strName;
    return strFolder + "/" + strName;
}

}  // namespace appfiles
