// CDefaultSheet: the preferences sheet: the Default, File Paths, Internet
// and Miscellaneous pages, which the sheet makes and owns. It reads and
// writes no setting itself: the caller tests IsNoValid, fills the pages'
// members, runs the sheet and takes the members back after OK.
#pragma once

#include "platform/mfc/PropertySheet.h"

class CMeasurePage;
class CFilePage;
class CDefaultBrowsePage;
class CMiscellaneousPage;

class CDefaultSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CDefaultSheet)
public:
    // Makes the four pages and adds them in order; when one cannot be made
    // none is added (IsNoValid tells).
    CDefaultSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // The sheet without pages.
    explicit CDefaultSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CDefaultSheet() override;

    // TRUE when a page is missing: the sheet must not run.
    int IsNoValid() const;

    CMeasurePage* m_pMeasurePage = nullptr;       // owned
    CFilePage* m_pFilePage = nullptr;             // owned
    CDefaultBrowsePage* m_pBrowsePage = nullptr;  // owned
    CMiscellaneousPage* m_pMiscPage = nullptr;    // owned

protected:
    BOOL OnInitDialog() override;
    void DeletePage();
    // The Help button (command 9) and F1: the active page's help topic to
    // the main window (2 Default, 3 File Paths, 4 Internet, 5
    // Miscellaneous).
    afx_msg void OnMyHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};
