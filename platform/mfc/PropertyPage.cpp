// CPropertyPage: a page's window made as a control-parent child of its
// sheet, its activation and validation hooks, and the calls it passes on to
// the sheet (EndDialog, SetModified).
#include "platform/mfc/PropertySheet.h"

#include "platform/base/Resource.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"

// Turns a dialog template into a child window of a sheet and gives the sheet hooks to call. The
// sheet runs CreatePage when the page is first shown, OnSetActive at each showing and OnKillActive
// before leaving; OnApply or OnReset follow when the changes are taken or dropped. The link
// m_pSheet, set in CreatePage, carries SetModified and EndDialog back to the sheet.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate, nullptr)
    , m_nIDCaption(nIDCaption)
{
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CDialog(lpszTemplateName, nullptr)
    , m_nIDCaption(nIDCaption)
{
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, const RECT& rc)
{
    const platform::DialogResource* pTemplate =
        m_nIDTemplate != 0 ? platform::FindDialogResource(nullptr, m_nIDTemplate) : nullptr;
    if (pTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    // The template as a child without a frame that Tab walks into, hidden
    // until the sheet shows it.
    platform::DialogResource page = *pTemplate;
    // WS_CAPTION contains WS_BORDER, so a plain border is removed too. Clearing WS_VISIBLE keeps
    // the page hidden while its controls are made and loaded.
    constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE
        | WS_DISABLED | DS_MODALFRAME | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | DS_SYSMODAL
        | DS_SETFOREGROUND;
    page.style = (page.style & ~kTopLevelStyles) | WS_CHILD | DS_CONTROL;
    page.x = 0;
    page.y = 0;
    // The sheet is linked before the window is made because OnInitDialog runs during creation and
    // may already call EndDialog or SetModified.
    m_pSheet = pSheet;
    m_pParentWnd = pSheet;
    m_bFirstSetActive = true;
    m_bModified = false;
    if (!CreateFromTemplate(&page, pSheet->GetSafeHwnd()) || m_hWnd == nullptr)
        return FALSE;
    // Above the tab strip, so first in the tab order too.
    ::SetWindowPos(m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = false;
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag is stored first because PageModified works out the Apply button's state from the
    // flags of the sheet's pages.
    m_bModified = bChanged != FALSE;
    if (m_pSheet != nullptr)
        m_pSheet->PageModified();
}

void CPropertyPage::EndDialog(int nResult)
{
    if (m_pSheet != nullptr)
        m_pSheet->EndDialog(nResult);
    else
        CDialog::EndDialog(nResult);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;
}

CString CPropertyPage::GetTitle() const
{
    // The first source that exists wins: the page's own title, the caption string, then the
    // template's caption. A string that fails to load falls through to the template, and with none
    // of them the title is empty.
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle != nullptr)
        return m_psp.pszTitle;
    CString title;
    if (m_nIDCaption != 0 && title.LoadString(m_nIDCaption))
        return title;
    const platform::DialogResource* pTemplate =
        m_nIDTemplate != 0 ? platform::FindDialogResource(nullptr, m_nIDTemplate) : nullptr;
    if (pTemplate != nullptr && pTemplate->caption != nullptr)
        title = platform::ResourceText(pTemplate->caption);
    return title;
}
