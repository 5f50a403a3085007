// CDialog's life: finding the template, the modal run with its owner
// disabled, modeless creation, initialisation with the DLGINIT lists, and
// the OK and Cancel commands.
#include "platform/mfc/Dialog.h"

#include "platform/base/Resource.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/ModalLoop.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

UINT TemplateId(LPCTSTR lpszTemplateName)
{
    UINT nID = 0;
    if (lpszTemplateName == nullptr || !platform::ResourceNumber(lpszTemplateName, nID))
        return 0;
    return nID;
}

HWND TopLevelOf(HWND hWnd)
{
    while (hWnd != nullptr && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

}  // namespace

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    return pDlg != nullptr ? pDlg->OnInitDialog() : TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate)
    , m_pParentWnd(pParentWnd)
    , m_nIDTemplate(nIDTemplate)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(TemplateId(lpszTemplateName), pParentWnd)
{
}

HWND CDialog::FindModalOwner() const
{
    HWND hWnd = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (hWnd != nullptr)
        return TopLevelOf(hWnd);
    // With no parent the dialog goes above whatever the main window last
    // had active in front of it (another modal dialog, say), so that this
    // one disables that window and gives activation back to it at the end.
    CWnd* pMain = AfxGetMainWnd();
    hWnd = TopLevelOf(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr);
    return hWnd != nullptr ? ::GetLastActivePopup(hWnd) : nullptr;
}

BOOL CDialog::CreateFromTemplate(const platform::DialogResource* pTemplate, HWND hWndParent)
{
    if (pTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    HWND hWnd = nullptr;
    bool bAttached = false;
    {
        // The object takes the dialog's window before WM_INITDIALOG, so its
        // map and OnInitDialog see the whole creation.
        CCreationHookScope scope(this);
        hWnd = platform::CreateDialogFromRecord(nullptr, *pTemplate, hWndParent, &AfxDlgProc, 0);
        bAttached = scope.Attached();
    }
    if (!bAttached) {
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal()
{
    return RunModal(LoadModalTemplate());
}

const platform::DialogResource* CDialog::LoadModalTemplate() const
{
    return m_nIDTemplate != 0 ? platform::FindDialogResource(nullptr, m_nIDTemplate) : nullptr;
}

INT_PTR CDialog::RunModal(const platform::DialogResource* pTemplate)
{
    if (pTemplate == nullptr)
        return -1;
    const HWND hWndOwner = FindModalOwner();
    return RunModalWindow(pTemplate, hWndOwner, DisableModalOwner(hWndOwner));
}

BOOL CDialog::DisableModalOwner(HWND hWndOwner)
{
    if (hWndOwner == nullptr || !::IsWindowEnabled(hWndOwner))
        return FALSE;
    ::EnableWindow(hWndOwner, FALSE);
    return TRUE;
}

INT_PTR CDialog::RunModalWindow(const platform::DialogResource* pTemplate, HWND hWndOwner,
                                BOOL bOwnerDisabled)
{
    m_nModalResult = -1;
    m_bModalLoop = true;
    m_hWndModalOwner = hWndOwner;
    m_bOwnerLeftEnabled = !bOwnerDisabled && hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
    try {
        if (pTemplate != nullptr && CreateFromTemplate(pTemplate, hWndOwner) && m_bModalLoop
            && m_hWnd != nullptr) {
            // A template without WS_VISIBLE shows once initialised.
            if (!::IsWindowVisible(m_hWnd))
                ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            m_nModalResult = RunModalLoop(0);
        }
    } catch (...) {
        // Whatever ends the run, the owner comes back enabled and the
        // dialog's window goes.
        EndModalWindow(hWndOwner, bOwnerDisabled);
        throw;
    }
    EndModalWindow(hWndOwner, bOwnerDisabled);
    return m_nModalResult;
}

void CDialog::EndModalWindow(HWND hWndOwner, BOOL bOwnerDisabled)
{
    m_bModalLoop = false;
    m_hWndModalOwner = nullptr;
    const bool bWasActive = m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd;
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bOwnerDisabled)
        ::EnableWindow(hWndOwner, TRUE);
    // An owner left enabled keeps whatever the user activated meanwhile;
    // otherwise the owner takes activation back.
    if (hWndOwner != nullptr && ::IsWindow(hWndOwner) && ::GetActiveWindow() != hWndOwner
        && (!m_bOwnerLeftEnabled || bWasActive))
        ::SetActiveWindow(hWndOwner);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

INT_PTR CDialog::RunModalLoop(DWORD /*dwFlags*/)
{
    if (m_hWnd == nullptr)
        return -1;
    const bool bEnded = platform::RunModalLoop(
        platform::ModalKind::Dialog, m_hWnd, [this] { return !ContinueModal(); },
        [this](MSG& msg) { return m_hWnd != nullptr && PreTranslateModal(&msg); },
        [this](LONG nCount) { return m_hWnd != nullptr && ::IsWindow(m_hWnd) && OnModalIdle(nCount); });
    if (!bEnded) {
        // WM_QUIT: it was posted again for the loop outside.
        m_bModalLoop = false;
        m_nModalResult = -1;
    }
    return m_nModalResult;
}

BOOL CDialog::ContinueModal()
{
    return m_bModalLoop ? TRUE : FALSE;
}

void CDialog::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (!m_bModalLoop)
        return;
    m_bModalLoop = false;
    platform::EndModalLoop(m_hWnd);
}

BOOL CDialog::PreTranslateModal(MSG* pMsg)
{
    return WalkPreTranslateTree(m_hWnd, pMsg);
}

BOOL CDialog::OnModalIdle(LONG nCount)
{
    if (nCount == 0 && m_hWndModalOwner != nullptr && ::IsWindow(m_hWndModalOwner))
        ::SendMessage(m_hWndModalOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
    // A dialog that handles WM_KICKIDLE updates its controls there
    // (UpdateDialogControls); nonzero asks for more.
    return m_hWnd != nullptr && ::IsWindow(m_hWnd)
        && ::SendMessage(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, nCount) != 0;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    return Create(TemplateId(lpszTemplateName), pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (m_nIDHelp == 0)
        m_nIDHelp = nIDTemplate;
    const platform::DialogResource* pTemplate =
        nIDTemplate != 0 ? platform::FindDialogResource(nullptr, nIDTemplate) : nullptr;
    if (pTemplate == nullptr)
        return FALSE;
    return CreateIndirect(pTemplate, pParentWnd);
}

BOOL CDialog::CreateIndirect(const platform::DialogResource* pTemplate, CWnd* pParentWnd)
{
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pTemplate, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr);
}

void CDialog::EndDialog(int nResult)
{
    if (m_bModalLoop) {
        EndModalLoop(nResult);
        return;
    }
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    if (m_nIDTemplate != 0)
        ExecuteDlgInit(m_nIDTemplate);
    // A member out of range is the program's fault; the dialog still opens.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::ExecuteDlgInit(UINT nIDTemplate)
{
    const platform::DialogInitResource* pInit = platform::FindDialogInitResource(nullptr, nIDTemplate);
    if (pInit == nullptr)
        return TRUE;
    BOOL bOk = TRUE;
    for (size_t i = 0; i < pInit->itemCount; ++i) {
        const platform::DialogInitItem& item = pInit->items[i];
        UINT message = 0;
        LRESULT nError = 0;
        if (item.message == DLGINIT_CB_ADDSTRING) {
            message = CB_ADDSTRING;
            nError = CB_ERR;
        } else if (item.message == DLGINIT_LB_ADDSTRING) {
            message = LB_ADDSTRING;
            nError = LB_ERR;
        } else {
            continue;  // no other message is written in these lists
        }
        HWND hWndCtrl = ::GetDlgItem(m_hWnd, item.controlId);
        if (hWndCtrl == nullptr) {
            bOk = FALSE;
            continue;
        }
        // The data is the text with its terminating NUL.
        size_t nLength = 0;
        while (nLength < item.data.size && item.data.data[nLength] != '\0')
            ++nLength;
        const CString text = platform::ResourceText(item.data.data, nLength);
        const LRESULT lResult =
            ::SendMessage(hWndCtrl, message, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
        if (lResult == nError || lResult == nError - 1)  // _ERR or _ERRSPACE
            bOk = FALSE;
    }
    return bOk;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keys concern the dialog manager; everything else is dispatched
    // as usual.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}
