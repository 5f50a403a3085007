// CParentDlg: texts, enabling, the change mark, the help convention and the
// guard around making control wrappers.
#include "dialogs/ParentDlg.h"

#include <new>

#include "platform/base/Exceptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"

BEGIN_MESSAGE_MAP(CParentDlg, CDialog)
ON_COMMAND(ID_HELP, OnMyHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CParentDlg::CParentDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd)
{
}

CParentDlg::~CParentDlg() = default;

void CParentDlg::SetControlText(CWnd* pControl, const CString& text)
{
    if (pControl == nullptr)
        return;
    pControl->SetWindowText(text);
    pControl->Invalidate(TRUE);
}

void CParentDlg::SetControlText(UINT nID, const CString& text)
{
    SetControlText(GetDlgItem(static_cast<int>(nID)), text);
}

CString CParentDlg::GetControlText(CWnd* pControl) const
{
    CString text;
    if (pControl != nullptr)
        pControl->GetWindowText(text);
    return text;
}

CString CParentDlg::GetControlText(UINT nID) const
{
    return GetControlText(GetDlgItem(static_cast<int>(nID)));
}

void CParentDlg::EnableControl(CWnd* pControl, BOOL bEnable)
{
    if (pControl != nullptr)
        pControl->EnableWindow(bEnable);
}

void CParentDlg::EnableControl(UINT nID, BOOL bEnable)
{
    EnableControl(GetDlgItem(static_cast<int>(nID)), bEnable);
}

void CParentDlg::MarkChanged(int& rbChanged, int nLabelID)
{
    if (rbChanged)
        return;
    SetChecked(nLabelID);
    rbChanged = 1;
}

void CParentDlg::SetChecked(int nID)
{
    CWnd* pItem = GetDlgItem(nID);
    if (pItem == nullptr)
        return;
    CString text;
    pItem->GetWindowText(text);
    if (text.IsEmpty() || text.Find('*') == text.GetLength() - 1)
        return;
    pItem->SetWindowText(text + " *");
}

BOOL CParentDlg::MakeControls(const std::function<void()>& make)
{
    try {
        make();
        return TRUE;
    } catch (CException&) {
        // A missing item (CNotSupportedException) is a fault of the template
        // and the code, but it is met like the lack of memory: the dialog
        // cannot work without the wrapper.
    } catch (std::bad_alloc&) {
    }
    AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
    EndDialog(IDCANCEL);
    return FALSE;
}

UINT CParentDlg::GetHelpTopic() const
{
    return 0;
}

void CParentDlg::SendHelpToMainWindow() const
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (GetHelpTopic() == 0 || pMainWnd == nullptr || pMainWnd->GetSafeHwnd() == nullptr)
        return;
    // The record's own size on this platform: receivers check cbSize
    // against sizeof(HELPINFO), never against a constant.
    HELPINFO info;
    info.cbSize = sizeof(HELPINFO);
    info.iContextType = 0;
    info.iCtrlId = 0;
    info.hItemHandle = nullptr;
    info.dwContextId = GetHelpTopic();
    info.MousePos = {0, 0};
    pMainWnd->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void CParentDlg::OnMyHelp()
{
    SendHelpToMainWindow();
}

BOOL CParentDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    const bool bModified = (GetKeyState(VK_SHIFT) < 0) || (GetKeyState(VK_CONTROL) < 0)
        || (GetKeyState(VK_MENU) < 0);
    if (bModified || GetHelpTopic() == 0)
        return CDialog::OnHelpInfo(pHelpInfo);
    SendHelpToMainWindow();
    return TRUE;
}
