// CParentDlg: texts, enabling, the change mark, the help convention and the
// guard around making control wrappers.
#include "dialogs/ParentDlg.h"

#include "dialogs/DialogCommon.h"
#include "platform/user/ControlCodes.h"

// Gives derived dialogs shared ways to reach their items, mark edits and ask for help. The
// overloads that take an id look the item up and pass the pointer on, so the null checks sit in
// the pointer versions. A dialog joins the help convention by overriding GetHelpTopic, which both
// help handlers consult.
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
    // The flag also prevents repeated marks on a text with an earlier asterisk, which SetChecked
    // would extend on each call.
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
    // "Width" has no asterisk, so -1 differs from 4 and it becomes "Width *"; there 6 equals 6 and
    // the text is left alone.
    if (text.IsEmpty() || text.Find('*') == text.GetLength() - 1)
        return;
    pItem->SetWindowText(text + " *");
}

BOOL CParentDlg::MakeControls(const std::function<void()>& make)
{
    if (MakeControlWrappers(make))
        return TRUE;
    // The caller must still return at once, since some of its wrapper pointers may be null.
    EndDialog(IDCANCEL);
    return FALSE;
}

UINT CParentDlg::GetHelpTopic() const
{
    return 0;
}

void CParentDlg::OnMyHelp()
{
    SendHelpToMainWindow(GetHelpTopic());
}

BOOL CParentDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (HelpKeysModified() || GetHelpTopic() == 0)
        return CDialog::OnHelpInfo(pHelpInfo);
    SendHelpToMainWindow(GetHelpTopic());
    return TRUE;
}
