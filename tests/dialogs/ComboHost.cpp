// The combo host dialog of the combo tests.
#include "tests/dialogs/ComboHost.h"

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Geometry.h"
#include "tests/dialogs/DialogTestIds.h"

namespace dialogtest {

CComboHostDlg::CComboHostDlg(CWnd* pParent, const char* lpszClassName, DWORD dwStyle,
                             std::function<void(CComboBox&)> fill)
    : CDialog(IDD_PEL_TEST_HOST, pParent)
    , m_lpszClassName(lpszClassName)
    , m_dwStyle(dwStyle)
    , m_fill(std::move(fill))
{
}

CComboHostDlg::~CComboHostDlg()
{
    // The pointer is still null when the dialog never ran or the class could not be created, and
    // deleting null does nothing.
    delete m_pCombo;
}

BOOL CComboHostDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CObject* pObject = CRuntimeClass::CreateObject(m_lpszClassName);
    m_pCombo = dynamic_cast<CComboBox*>(pObject);
    // Null means either no object or one that is not a combo box. The delete frees the latter
    // through its CObject base, and m_pCombo stays null for the tests to notice.
    if (m_pCombo == nullptr) {
        delete pObject;
        return TRUE;
    }
    static_cast<CWnd*>(m_pCombo)->Create("ignored", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | m_dwStyle,
                                         CRect(10, 10, 160, 210), this, IDC_PEL_TEST_HOSTED);
    if (m_fill)
        m_fill(*m_pCombo);
    m_pCombo->SetFocus();
    // FALSE tells the dialog manager that the focus is already set. With TRUE it would move the
    // focus to a control of its own choice.
    return FALSE;
}

BOOL CComboHostDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The header is copied, since the pointer in lParam is good only during this call.
    m_notifications.push_back(*reinterpret_cast<const NMHDR*>(lParam));
    return CDialog::OnNotify(wParam, lParam, pResult);
}

}  // namespace dialogtest

namespace dialogtest {

BOOL CComboHostDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // After the control's own handling, as the dialog's map would see it.
    const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
    // The null check covers a dialog whose combo box was not created.
    if (LOWORD(wParam) == IDC_PEL_TEST_HOSTED && m_pCombo != nullptr)
        m_comboCodes.emplace_back(HIWORD(wParam), m_pCombo->GetCurSel());
    return bHandled;
}

}  // namespace dialogtest
