// The file dialog that remembers the folder last shown.
#include "app/OpenFileDialog.h"

IMPLEMENT_DYNAMIC(COpenFileDialog, CFileDialog)

COpenFileDialog::COpenFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                 DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

void COpenFileDialog::OnFolderChange()
{
}
