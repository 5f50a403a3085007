// CMiscellaneousPage: the preferences' "Miscellaneous" page: the user's nick
// name, the distance between branches (a length in the caller's unit) and
// the two tool tip switches.
#pragma once

#include "dialogs/OptionPage.h"

class CMiscellaneousPage : public COptionPage {
    DECLARE_DYNCREATE(CMiscellaneousPage)
public:
    CMiscellaneousPage();
    ~CMiscellaneousPage() override;

    int m_bSymbolToolTips = 1;
    CString m_strBranchDistance;
    int m_bNoteToolTips = 1;
    CString m_strNickName;

protected:
    BOOL OnInitDialog() override;
    // Reads every control back; never refuses.
    BOOL OnKillActive() override;
};
