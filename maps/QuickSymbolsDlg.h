// CQuickSymbolsDlg: "Edit Quick Symbols", the symbols' icons in a grid with
// the current symbol's own and default texts.
#pragma once

#include <memory>

#include "dialogs/IconGrid.h"
#include "dialogs/ParentDlg.h"

class CControl;

class CQuickSymbolsDlg : public CParentDlg {
public:
    explicit CQuickSymbolsDlg(CWnd* pParent = nullptr);
    ~CQuickSymbolsDlg() override;

    CIconGrid m_grid;
    std::unique_ptr<CControl> m_pText;         // edit 381
    std::unique_ptr<CControl> m_pDefaultText;  // edit 1013
    int m_nCurrent = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts the current symbol's texts into the two edits.
    void UpdateTexts();
    afx_msg void OnSymbolClicked();
    afx_msg void OnApplyChange();
    afx_msg void OnRestoreDefault();
    afx_msg void OnRestoreAllDefaults();
    DECLARE_MESSAGE_MAP()
};

// Command 34799: the dialog over the parent, run modally; its answer is
// not used.
void RunQuickSymbolsDlg(CWnd* pParent);
