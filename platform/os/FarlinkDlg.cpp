// The FTP dialog's window: the template's fields filled from the connection
// strings, the phases that enable them, the step timer that moves a
// transfer on, Cancel, and the service tests may put in the dialog's place.
#include "platform/os/FarlinkDlg.h"

#include "platform/base/SaveFile.h"
#include "platform/os/FtpTransfer.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "resources/PlatformIds.h"

namespace {

// The transfer moves on at each tick; Step waits at most kFtpStepWaitMs
// for the server, so the dialog's messages are never held up longer.
constexpr UINT kStepMs = 10;

IFtpService*& InstalledService()
{
    static IFtpService* pService = nullptr;
    return pService;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFarlinkDlg, CDialog)
ON_WM_TIMER()
ON_EN_CHANGE(IDC_FTP_SERVER, OnConnectionChange)
ON_EN_CHANGE(IDC_FTP_USER, OnConnectionChange)
ON_EN_CHANGE(IDC_FTP_PASSWORD, OnConnectionChange)
ON_EN_CHANGE(IDC_FTP_FOLDER, OnConnectionChange)
ON_LBN_DBLCLK(IDC_FTP_FILES, OnFilesDoubleClick)
END_MESSAGE_MAP()

CFarlinkDlg::CFarlinkDlg(CWnd* pParent, int nMode, LPCTSTR pLocalPath, LPCTSTR pRemotePath, int nFlag)
    : CDialog(IDD_FTP_DIALOG, pParent)
    , m_nMode(nMode)
    , m_strLocalPath(pLocalPath != nullptr ? pLocalPath : "")
    , m_strRemotePath(pRemotePath != nullptr ? pRemotePath : "")
    , m_nFlag(nFlag)
{
}

CFarlinkDlg::~CFarlinkDlg()
{
    CloseLocalFile();
    m_strPassword.assign(m_strPassword.size(), '\0');
}

INT_PTR CFarlinkDlg::DoModal()
{
    if (IFtpService* pService = InstalledService())
        return pService->Transfer(*this);
    m_phase = Phase::Editing;
    m_bListed = false;
    m_bCancel = false;
    m_failure = Failure();
    const INT_PTR nResult = CDialog::DoModal();
    // Whatever ended the loop, nothing of the exchange outlives it.
    if (m_pTransfer != nullptr)
        m_pTransfer->Abort();
    CloseLocalFile();
    if (m_pSaveFile != nullptr)
        m_pSaveFile->Abort();
    m_pSaveFile.reset();
    m_strPassword.assign(m_strPassword.size(), '\0');
    m_strPassword.clear();
    return nResult;
}

BOOL CFarlinkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strCaption;
    strCaption.LoadString(m_nMode == modeReceive ? IDS_FTP_RECEIVE_CAPTION : IDS_FTP_SEND_CAPTION);
    SetWindowText(strCaption);
    SetDlgItemText(IDC_FTP_SERVER, m_strConnection1);
    SetDlgItemText(IDC_FTP_USER, m_strConnection2);
    SetDlgItemText(IDC_FTP_PASSWORD, m_strConnection3);
    SetDlgItemText(IDC_FTP_FOLDER, m_strConnection4);
    SendDlgItemMessage(IDC_FTP_PROGRESS, PBM_SETRANGE32, 0, 1000);
    // Filling the fields announced changes: nothing was listed yet.
    m_bListed = false;
    if (m_nMode != modeReceive) {
        // The files that will be sent, by name.
        for (const CString& strPath : SplitFileList(m_strLocalPath))
            SendDlgItemMessage(IDC_FTP_FILES, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(NameOf(strPath))));
    }
    SetPhase(Phase::Editing);
    return TRUE;
}

void CFarlinkDlg::OnOK()
{
    if (m_phase != Phase::Editing)
        return;
    if (m_nMode == modeReceive) {
        if (m_bListed)
            ChooseAndReceive();
        else
            StartList();
    } else {
        StartSend();
    }
}

void CFarlinkDlg::OnCancel()
{
    switch (m_phase) {
    case Phase::Editing:
        EndDialog(IDCANCEL);
        return;
    case Phase::CleaningUp:
        // A second Cancel does not wait for the server any longer.
        m_pTransfer->Abort();
        KillTimer(kStepTimer);
        EndDialog(IDCANCEL);
        return;
    case Phase::Sending:
        m_pTransfer->Abort();
        CloseLocalFile();
        m_bCancel = true;
        StartCleanup();
        return;
    case Phase::Listing:
    case Phase::Receiving:
        m_pTransfer->Abort();
        if (m_pSaveFile != nullptr)
            m_pSaveFile->Abort();
        KillTimer(kStepTimer);
        EndDialog(IDCANCEL);
        return;
    }
}

void CFarlinkDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStepTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (m_pTransfer == nullptr || m_phase == Phase::Editing) {
        KillTimer(kStepTimer);
        return;
    }
    const bool bRunning = m_pTransfer->Step(platform::kFtpStepWaitMs);
    UpdateProgress();
    if (!bRunning)
        OnExchangeOver();
}

void CFarlinkDlg::OnConnectionChange()
{
    // Another server or folder: the names listed no longer apply.
    if (m_nMode != modeReceive || m_phase != Phase::Editing || !m_bListed)
        return;
    m_bListed = false;
    m_listed.clear();
    SendDlgItemMessage(IDC_FTP_FILES, LB_RESETCONTENT);
    SetStatus(CString());
}

void CFarlinkDlg::OnFilesDoubleClick()
{
    if (m_nMode == modeReceive && m_phase == Phase::Editing && m_bListed)
        ChooseAndReceive();
}

void CFarlinkDlg::SetPhase(Phase phase)
{
    m_phase = phase;
    const BOOL bEditing = phase == Phase::Editing ? TRUE : FALSE;
    for (int nID : {IDC_FTP_SERVER, IDC_FTP_USER, IDC_FTP_PASSWORD, IDC_FTP_FOLDER, IDC_FTP_FILES, IDOK}) {
        if (HWND hCtl = ::GetDlgItem(m_hWnd, nID))
            ::EnableWindow(hCtl, bEditing);
    }
    if (bEditing) {
        KillTimer(kStepTimer);
    } else {
        SetTimer(kStepTimer, kStepMs);
        // The focus must not stay on a control that is now disabled.
        if (HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL))
            ::SetFocus(hCancel);
    }
}

void CFarlinkDlg::SetStatus(const CString& strText)
{
    SetDlgItemText(IDC_FTP_STATUS, strText);
}

void CFarlinkDlg::SetStatus(UINT nIDFormat, const CString& strArgument)
{
    CString strText;
    strText.Format(nIDFormat, static_cast<LPCTSTR>(strArgument));
    SetStatus(strText);
}

namespace platform {

IFtpService* SetFtpService(IFtpService* pService)
{
    IFtpService* pPrevious = InstalledService();
    InstalledService() = pService;
    return pPrevious;
}

}  // namespace platform
