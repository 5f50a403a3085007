// COpenFileDialog: the program's file dialog of its Open and Import
// commands: the class library's dialog in explorer style that remembers the
// folder the user last browsed to (m_strFolder, with its trailing "/";
// empty when none), so a cancelled command can still start there next time.
#pragma once

#include "platform/mfc/FileDialog.h"

class COpenFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(COpenFileDialog)
public:
    COpenFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);

    void OnFolderChange() override;

    CString m_strFolder;
};
