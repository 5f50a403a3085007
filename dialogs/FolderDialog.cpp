// CFolderDialog: the folder mode of the file dialog, rearranged once the
// dialog has initialised.
#include "dialogs/FolderDialog.h"

#include "platform/mfc/Geometry.h"
#include "resources/PellomarIds.h"

IMPLEMENT_DYNAMIC(CFolderDialog, CFileDialog)

namespace {

// The gap between the OK and Cancel buttons, and above them.
constexpr int kGap = 4;

}  // namespace

CFolderDialog::CFolderDialog(CString* pResult)
    : CFileDialog(TRUE, nullptr, "*..*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr)
    , m_pResult(pResult)
{
    m_ofn.FlagsEx |= OFN_EX_PICKFOLDER;
}

INT_PTR CFolderDialog::DoModal()
{
    m_strStart = m_pResult != nullptr ? *m_pResult : CString();
    m_ofn.lpstrInitialDir = m_strStart.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strStart);
    const INT_PTR nResult = CFileDialog::DoModal();
    m_ofn.lpstrInitialDir = nullptr;
    if (nResult == IDOK && m_pResult != nullptr)
        *m_pResult = m_ofn.lpstrFile;
    return nResult;
}

void CFolderDialog::OnInitDone()
{
    HideControl(edt1);
    HideControl(stc3);
    HideControl(cmb1);
    HideControl(stc2);
    CWnd* pParent = GetParent();
    CWnd* pOK = pParent != nullptr ? pParent->GetDlgItem(IDOK) : nullptr;
    CWnd* pCancel = pParent != nullptr ? pParent->GetDlgItem(IDCANCEL) : nullptr;
    CWnd* pList = pParent != nullptr ? pParent->GetDlgItem(lst1) : nullptr;
    if (pOK == nullptr || pCancel == nullptr || pList == nullptr)
        return;
    CRect rcOK;
    CRect rcCancel;
    CRect rcList;
    pOK->GetWindowRect(&rcOK);
    pCancel->GetWindowRect(&rcCancel);
    pList->GetWindowRect(&rcList);
    pParent->ScreenToClient(&rcOK);
    pParent->ScreenToClient(&rcCancel);
    pParent->ScreenToClient(&rcList);
    // OK goes on Cancel's row, just left of it; the list ends above them.
    pOK->MoveWindow(rcCancel.left - kGap - rcOK.Width(), rcCancel.top, rcOK.Width(), rcOK.Height());
    pList->MoveWindow(rcList.left, rcList.top, rcList.Width(), rcCancel.top - kGap - rcList.top);
    CString text;
    text.LoadString(IDS_FOLDER_SELECT);
    SetControlText(IDOK, text);
    text.LoadString(IDS_FOLDER_TITLE);
    pParent->SetWindowText(text);
}
