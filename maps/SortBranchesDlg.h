// CSortBranchesDlg: "Sort Branches", the order the sort command puts
// branches in and how deep it sorts.
#pragma once

#include <array>
#include <memory>

#include "dialogs/ParentDlg.h"

class CControl;

// The sort options: byte 0 the mode (1 name A to Z, 2 name Z to A, 3 priority,
// 4 number), byte 1 only the selected maps, byte 2 every level (1) or only
// the main branches (0).
struct CSortOptions {
    std::array<BYTE, 3> m_bytes{1, 0, 0};
};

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
