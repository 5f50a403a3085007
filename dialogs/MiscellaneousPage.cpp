// CMiscellaneousPage: its four members in and out of their controls.
#include "dialogs/MiscellaneousPage.h"

#include "resources/PellomarIds.h"

// Each control is tied to its public member once, at start, and the base class then does the
// copying both ways.
IMPLEMENT_DYNCREATE(CMiscellaneousPage, COptionPage)

CMiscellaneousPage::CMiscellaneousPage()
    : COptionPage(IDD_PREF_MISC)
{
}

CMiscellaneousPage::~CMiscellaneousPage() = default;

BOOL CMiscellaneousPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    // On FALSE the sheet is already ending and bindings may be incomplete, so they are not shown.
    if (!MakeControls([this] {
            BindCheck(IDC_PREF_SYMBOL_TIPS, m_bSymbolToolTips);
            BindText(IDC_PREF_BRANCH_DISTANCE, m_strBranchDistance);
            BindCheck(IDC_PREF_NOTE_TIPS, m_bNoteToolTips);
            BindText(IDC_PREF_NICK_NAME, m_strNickName);
        }))
        return FALSE;
    ShowBound();
    return TRUE;
}

BOOL CMiscellaneousPage::OnKillActive()
{
    // The distance is stored as typed, unparsed, so it can be empty.
    ReadBound();
    return TRUE;
}
