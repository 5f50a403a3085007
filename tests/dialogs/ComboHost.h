// A modal test dialog that creates one combo box of a dynamically creatable
// class in its OnInitDialog (through the class's run-time record, as the
// editor does) and records the WM_NOTIFY headers and the combo box's
// notifications it receives.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/user/ControlMessages.h"

class CComboBox;

namespace dialogtest {

class CComboHostDlg : public CDialog {
public:
    // The combo is created with the style at (10, 10), 150 wide and 200
    // high dropped, id IDC_PEL_TEST_HOSTED; fill runs after, with the focus
    // given to it.
    CComboHostDlg(CWnd* pParent, const char* lpszClassName, DWORD dwStyle,
                  std::function<void(CComboBox&)> fill = {});
    ~CComboHostDlg() override;

    CComboBox* m_pCombo = nullptr;  // owned, while the dialog lives
    std::vector<NMHDR> m_notifications;
    // The combo box's CBN_ codes as the dialog heard them, each with the
    // selection at that moment.
    std::vector<std::pair<UINT, int>> m_comboCodes;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const char* m_lpszClassName = nullptr;
    DWORD m_dwStyle = 0;
    std::function<void(CComboBox&)> m_fill;
};

}  // namespace dialogtest
