// The "Sort Branches" dialog.
#include "maps/SortBranchesDlg.h"

#include "dialogs/Control.h"
#include "resources/MapsIds.h"

namespace {

constexpr UINT kIdHelp = 57670;

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CSortBranchesDlg, CParentDlg)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_COMMAND(kIdHelp, OnHelp)
END_MESSAGE_MAP()
// clang-format on

CSortBranchesDlg::CSortBranchesDlg(CSortOptions& options, CWnd* pParent)
    : CParentDlg(IDD_SORT_BRANCHES, pParent)
    , m_options(options)
{
}

CSortBranchesDlg::~CSortBranchesDlg() = default;

BOOL CSortBranchesDlg::OnInitDialog()
{
    return CParentDlg::OnInitDialog();
}

void CSortBranchesDlg::OnOK()
{
    CParentDlg::OnOK();
}

void CSortBranchesDlg::OnDestroy()
{
    CParentDlg::OnDestroy();
}

void CSortBranchesDlg::OnHelp()
{
}

BOOL CSortBranchesDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return CParentDlg::OnHelpInfo(pHelpInfo);
}
