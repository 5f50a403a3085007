// CDialog's operations on its controls: moving the focus, the default push
// button, dialog units and radio-button groups, through the dialog manager.
#include "platform/mfc/Dialog.h"

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"

// Carries out each operation by a message or dialog-manager call on m_hWnd, so the window must
// exist first. The focus moves share WM_NEXTDLGCTL: with lParam 0, wParam 0 steps forward and 1
// steps back; with lParam TRUE, wParam is the handle of the control to focus.
void CDialog::NextDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl == nullptr)
        return;
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), TRUE);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    // With IDOK (1) as the default this gives 0x534B0001; 0 means there is none.
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        HWND hWndButton = ::GetDlgItem(m_hWnd, nID);
        // Ids without a control are skipped, so the range may have gaps; an indeterminate button
        // does not count as checked.
        if (hWndButton != nullptr && ::SendMessage(hWndButton, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return nID;
    }
    return 0;
}
