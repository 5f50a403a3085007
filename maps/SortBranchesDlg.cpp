// The "Sort Branches" dialog.
#include "maps/SortBranchesDlg.h"

#include "dialogs/Control.h"
#include "dialogs/DialogCommon.h"
#include "platform/user/ControlCodes.h"
#include "resources/MapsIds.h"

namespace {

// The help topic of sorting.
constexpr UINT kHelpTopic = 43;

// The option buttons in the order the wrappers keep them.
constexpr UINT kControlIds[] = {IDC_SORT_BY_PRIORITY, IDC_SORT_BY_NAME_AZ, IDC_SORT_BY_NAME_ZA,
                                IDC_SORT_BY_NUMBER, IDC_SORT_MAIN_ONLY};
// These values index both kControlIds and m_controls, so the three must keep one order: slot 3 is
// kNumber and wraps IDC_SORT_BY_NUMBER.
enum { kPriority, kNameAZ, kNameZA, kNumber, kMainOnly };

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CSortBranchesDlg, CParentDlg)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()
// clang-format on

CSortBranchesDlg::CSortBranchesDlg(CSortOptions& options, CWnd* pParent)
    : CParentDlg(IDD_SORT_BRANCHES, pParent)
    , m_options(options)
{
}

// Defined here because the header only declares CControl, and destroying the unique_ptr array
// needs the complete type.
CSortBranchesDlg::~CSortBranchesDlg() = default;

UINT CSortBranchesDlg::GetHelpTopic() const
{
    return kHelpTopic;
}

BOOL CSortBranchesDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        for (size_t i = 0; i < m_controls.size(); i++)
            m_controls[i] = std::make_unique<CControl>(this, kControlIds[i], ctlButton);
    });
    // Without its wrappers the dialog still opens, but shows no stored choice.
    if (!bMade)
        return TRUE;
    // Mode 1 has no case of its own below and keeps this start value.
    int nChecked = kNameAZ;
    switch (m_options.m_bytes[0]) {
    case 3:
        nChecked = kPriority;
        break;
    case 2:
        nChecked = kNameZA;
        break;
    case 4:
        nChecked = kNumber;
        break;
    default:
        break;
    }
    // A mode outside 1 to 4 checks no button, as it was read.
    if (m_options.m_bytes[0] >= 1 && m_options.m_bytes[0] <= 4)
        m_controls[static_cast<size_t>(nChecked)]->SetValue(BST_CHECKED);
    // The button says "main branches only", the reverse of byte 2, so 0 checks it; OnOK turns it
    // back the same way.
    if (m_options.m_bytes[2] == 0)
        m_controls[kMainOnly]->SetValue(BST_CHECKED);
    return TRUE;
}

// Writes the choice straight into the caller's options; byte 1 is left as it was.
void CSortBranchesDlg::OnOK()
{
    // A wrapper that was not made counts as unchecked.
    auto checked = [this](int n) {
        return m_controls[static_cast<size_t>(n)]
            && m_controls[static_cast<size_t>(n)]->GetValue() == BST_CHECKED;
    };
    // Name Z to A is the fallback, so mode 2 is also stored when no order button is checked.
    if (checked(kPriority))
        m_options.m_bytes[0] = 3;
    else if (checked(kNumber))
        m_options.m_bytes[0] = 4;
    else if (checked(kNameAZ))
        m_options.m_bytes[0] = 1;
    else
        m_options.m_bytes[0] = 2;
    m_options.m_bytes[2] = checked(kMainOnly) ? 0 : 1;
    CParentDlg::OnOK();
}

void CSortBranchesDlg::OnDestroy()
{
    // The wrappers go before the base class handles the destruction of the window they refer to.
    for (auto& pControl : m_controls)
        pControl.reset();
    CParentDlg::OnDestroy();
}

void CSortBranchesDlg::OnHelp()
{
    OnMyHelp();
}

BOOL CSortBranchesDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return CParentDlg::OnHelpInfo(pHelpInfo);
}
