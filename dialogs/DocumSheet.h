// CDocumSheet: the document properties sheet: the General, Page, Settings
// and Printing pages, which the sheet makes and owns. The caller tests
// IsNoValid, fills the pages' members, runs the sheet modally and reads
// them back after OK. The Settings page's unit is the one the Page and
// Printing pages show and read their lengths in.
#pragma once

#include "platform/mfc/PropertySheet.h"

class CGeneralProp;
class CDrawPropPage;
class CSetingPage;
class CPrintPropPage;

class CDocumSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CDocumSheet)
public:
    // Makes the four pages and adds them in order; when one cannot be made
    // none is added (IsNoValid tells).
    CDocumSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // The sheet without pages.
    explicit CDocumSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CDocumSheet() override;

    // TRUE when a page is missing: the sheet must not run.
    int IsNoValid() const;
    // The unit of measure the pages show lengths in: the Settings page's.
    int GetUnits() const;

    CGeneralProp* m_pGeneralPage = nullptr;  // owned
    CDrawPropPage* m_pDrawPage = nullptr;    // owned
    CSetingPage* m_pSettingPage = nullptr;   // owned
    CPrintPropPage* m_pPrintPage = nullptr;  // owned

protected:
    BOOL OnInitDialog() override;
    void DeletePage();
    // The Help button (command 9) and F1: the active page's help topic to
    // the main window (11 General, 12 Page, 13 Settings, 14 Printing).
    afx_msg void OnMyHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};
