// The "Edit Quick Symbols" dialog.
#include "maps/QuickSymbolsDlg.h"

#include "dialogs/Control.h"
#include "resources/MapsIds.h"

// clang-format off
BEGIN_MESSAGE_MAP(CQuickSymbolsDlg, CParentDlg)
    ON_STN_CLICKED(IDC_QS_GRID, OnSymbolClicked)
    ON_BN_CLICKED(IDC_QS_APPLY, OnApplyChange)
    ON_BN_CLICKED(IDC_QS_RESTORE, OnRestoreDefault)
    ON_BN_CLICKED(IDC_QS_RESTORE_ALL, OnRestoreAllDefaults)
END_MESSAGE_MAP()
// clang-format on

CQuickSymbolsDlg::CQuickSymbolsDlg(CWnd* pParent)
    : CParentDlg(IDD_QUICK_SYMBOLS, pParent)
{
}

CQuickSymbolsDlg::~CQuickSymbolsDlg() = default;

void CQuickSymbolsDlg::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
}

BOOL CQuickSymbolsDlg::OnInitDialog()
{
    return CParentDlg::OnInitDialog();
}

void CQuickSymbolsDlg::OnOK()
{
    CParentDlg::OnOK();
}

void CQuickSymbolsDlg::UpdateTexts()
{
}

void CQuickSymbolsDlg::OnSymbolClicked()
{
}

void CQuickSymbolsDlg::OnApplyChange()
{
}

void CQuickSymbolsDlg::OnRestoreDefault()
{
}

void CQuickSymbolsDlg::OnRestoreAllDefaults()
{
}
