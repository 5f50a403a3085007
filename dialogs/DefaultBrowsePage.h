// CDefaultBrowsePage: the preferences' "Internet" page: the web browser
// program, typed or chosen with the file dialog, and the web-search address.
#pragma once

#include "dialogs/OptionPage.h"

class CDefaultBrowsePage : public COptionPage {
    DECLARE_DYNCREATE(CDefaultBrowsePage)
public:
    CDefaultBrowsePage();
    ~CDefaultBrowsePage() override;

    CString m_strBrowser;   // the browser program
    CString m_strSearcher;  // the web-search address

protected:
    BOOL OnInitDialog() override;
    // Reads both fields back; never refuses.
    BOOL OnKillActive() override;
    // The Browse button: the program chosen goes into the field (the member
    // follows when the page is left).
    afx_msg void OnOpenFileBrows();
    DECLARE_MESSAGE_MAP()
};
