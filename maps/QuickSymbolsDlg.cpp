// The "Edit Quick Symbols" dialog.
#include "maps/QuickSymbolsDlg.h"

#include "dialogs/Control.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MasterLibrary.h"
#include "maps/QuickSymbols.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/ImageList.h"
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

// Defined here, where CControl is a complete type: the header only declares it, and the unique_ptr
// members need the full type to delete it.
CQuickSymbolsDlg::~CQuickSymbolsDlg() = default;

void CQuickSymbolsDlg::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QS_GRID, m_grid);
}

BOOL CQuickSymbolsDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    // If an edit cannot be wrapped, the dialog closes as cancelled. The pointers not yet made stay
    // null, which UpdateTexts and OnApplyChange check for.
    try {
        m_pText = std::make_unique<CControl>(this, IDC_QS_TEXT, ctlEdit);
        m_pDefaultText = std::make_unique<CControl>(this, IDC_QS_DEFAULT_TEXT, ctlEdit);
    } catch (CException&) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CMasterLibrary* pCodes = GetCodesLibrary();
    CImageList* pIcons = pCodes != nullptr ? pCodes->GetImageList() : nullptr;
    m_grid.SetImageList(pIcons != nullptr ? pIcons->GetSafeHandle() : nullptr);
    // The current symbol is taken from the grid before UpdateTexts, which looks both texts up by
    // it.
    m_nCurrent = m_grid.GetSelection();
    m_pText->SetControlFontFamily();
    m_pDefaultText->SetControlFontFamily();
    UpdateTexts();
    return TRUE;
}

// Applies the text in the edit before closing, so typing and pressing OK is enough without Apply.
void CQuickSymbolsDlg::OnOK()
{
    OnApplyChange();
    CParentDlg::OnOK();
}

void CQuickSymbolsDlg::UpdateTexts()
{
    if (m_pText == nullptr || m_pDefaultText == nullptr)
        return;
    m_pText->SetText(GetQuickSymbolName(m_nCurrent));
    m_pDefaultText->SetText(GetDefaultQuickSymbolName(m_nCurrent));
}

// The edits are refilled for the new symbol, so text typed for the previous one and not applied is
// dropped.
void CQuickSymbolsDlg::OnSymbolClicked()
{
    m_nCurrent = m_grid.GetSelection();
    UpdateTexts();
}

void CQuickSymbolsDlg::OnApplyChange()
{
    if (m_pText == nullptr)
        return;
    CString strText;
    m_pText->GetText(strText);
    // Goes straight into the shared map, so Cancel does not take it back. The registry is written
    // only by SaveQuickSymbols, which this dialog does not call.
    SetQuickSymbolName(m_nCurrent, strText);
}

void CQuickSymbolsDlg::OnRestoreDefault()
{
    // With the entry gone the lookup falls back to the default, so the refresh shows the same text
    // in both edits.
    ResetQuickSymbolName(m_nCurrent);
    UpdateTexts();
}

void CQuickSymbolsDlg::OnRestoreAllDefaults()
{
    // Clears the replacements of all symbols, not just the current one, and like Apply takes
    // effect at once.
    ResetAllQuickSymbolNames();
    UpdateTexts();
}

void RunQuickSymbolsDlg(CWnd* pParent)
{
    CQuickSymbolsDlg dlg(pParent);
    dlg.DoModal();
}
