// CFontTextSheet: the "Text Properties" sheet of shape text: the font,
// paragraph and text block pages, which it owns. The caller fills the pages
// through their setters, runs the sheet and, after OK, applies the values
// whose change bits are set.
#pragma once

#include "dialogs/FontPage.h"
#include "dialogs/ParagraphPage.h"
#include "dialogs/TextBlockPage.h"
#include "platform/mfc/PropertySheet.h"

class CFontTextSheet : public CPropertySheet {
public:
    // Makes the three pages and adds them as Font, Paragraph, Text Block;
    // when one cannot be made, none is added (IsNoValid tells).
    CFontTextSheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    // The sheet alone, without pages.
    CFontTextSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CFontTextSheet() override;

    // Runs the sheet; unless it ends with OK, every page holds again the
    // values and change bits it was handed.
    INT_PTR DoModal() override;

    // TRUE when a page is missing.
    BOOL IsNoValid() const;
    // TRUE when a page holds a change.
    BOOL WasModified() const;

    CTextBlockPage* m_pTextBlockPage = nullptr;  // owned
    CFontPage* m_pFontPage = nullptr;            // owned
    CParagraphPage* m_pParagraphPage = nullptr;  // owned

protected:
    // The Help button and F1 (without Shift, Ctrl or Alt) ask the main window
    // for the active page's topic.
    afx_msg void OnMyHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    void DeletePages();
};
