// CFilePage: the preferences' "File Paths" page: the folders of documents,
// help, libraries and templates, each typed or chosen with the folder
// dialog.
#pragma once

#include "dialogs/OptionPage.h"

class CFilePage : public COptionPage {
    DECLARE_DYNCREATE(CFilePage)
public:
    CFilePage();
    ~CFilePage() override;

    CString m_strDocumentsPath;
    CString m_strHelpPath;
    CString m_strLibrariesPath;
    CString m_strTemplatesPath;

protected:
    BOOL OnInitDialog() override;
    // Reads the four fields back; never refuses.
    BOOL OnKillActive() override;

    // A field that loses the focus gives its text to its member at once.
    afx_msg void OnChangeField(UINT nID);
    // The Browse buttons: the folder dialog, starting in the member's folder.
    afx_msg void OnBrowse(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    // The member a Browse button stands for, with its field's id; null for
    // another id.
    CString* FolderOf(UINT nID, UINT& nField);
};
