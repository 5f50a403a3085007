// CFileDialogWithPreview: the open-file dialog with a picture preview beside
// the standard part and a "Show preview" box, both from the library's own
// child template (306). It previews the file selected, keeps the folder of
// the last path it saw for the caller to start in next time, and never
// changes the current directory.
#pragma once

#include "dialogs/StaticBmp.h"
#include "platform/mfc/FileDialog.h"

class CFileDialogWithPreview : public CFileDialog {
public:
    CFileDialogWithPreview(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                           DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFileDialogWithPreview() override;

    // Starts in m_strFolder when the caller set it and gave no initial
    // folder of its own.
    INT_PTR DoModal() override;

    // The folder part of a path: up to and including its last '/' or '\';
    // "" when it has none.
    static CString FolderOf(const CString& strPath);

    CStaticBmp m_wndPreview;   // the template's preview area
    int m_nPreviewTypes = 63;  // CStaticBmp type bits that may be previewed
    CString m_strFolder;       // the folder of the last path seen, ending in a separator
    int m_bPreview = 1;        // the preview is on

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
    afx_msg void OnCheckShowPreview();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // Gives the path to the preview with the type its extension has under
    // the mask, and repaints it.
    void ShowInPreview(const CString& strPath);

    CString m_strInitialDir;  // the run's initial folder, while m_ofn points at it
};
