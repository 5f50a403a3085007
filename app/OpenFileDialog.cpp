// The file dialog that remembers the folder last shown.
#include "app/OpenFileDialog.h"

IMPLEMENT_DYNAMIC(COpenFileDialog, CFileDialog)

COpenFileDialog::COpenFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                 DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags | OFN_EXPLORER, lpszFilter, pParentWnd)
{
}

void COpenFileDialog::OnFolderChange()
{
    const CString strPath = GetPathName();
    // With no file selected the path is the folder shown itself: keep it
    // whole rather than cutting it back to its parent.
    const CString strFolder = GetFolderPath();
    if (!strFolder.IsEmpty() && strPath == strFolder) {
        m_strFolder = strFolder;
        if (m_strFolder.Right(1) != "/")
            m_strFolder += "/";
        return;
    }
    const int nLast = strPath.ReverseFind('/');
    m_strFolder = nLast >= 0 ? strPath.Left(nLast + 1) : CString();
}
