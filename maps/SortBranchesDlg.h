// CSortBranchesDlg: "Sort Branches", the order the sort command puts
// branches in and how deep it sorts.
#pragma once

#include <array>
#include <memory>

#include "dialogs/ParentDlg.h"
#include "maps/SortOptions.h"

class CControl;

class CSortBranchesDlg : public CParentDlg {
public:
    CSortBranchesDlg(CSortOptions& options, CWnd* pParent = nullptr);
    ~CSortBranchesDlg() override;

    CSortOptions& m_options;

protected:
    UINT GetHelpTopic() const override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    std::array<std::unique_ptr<CControl>, 5> m_controls;
};
