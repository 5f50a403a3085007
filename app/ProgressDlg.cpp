// CProgressDlg: the progress template, the step's pump and the cancel.
#include "app/ProgressDlg.h"

#include "app/FindReplaceQuery.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Paint.h"
#include "resources/KestravIds.h"

// Shows the progress of an operation that runs on the same thread and drives the dialog itself.
// OnInitDialog prepares the bar and disables the other windows; StepIt then advances the bar and
// pumps messages. A click on Cancel arrives during that pump, where OnCancel leaves a flag that
// StepIt turns into the exception.
IMPLEMENT_DYNAMIC(CProgressDlg, CDialog)

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(CWnd* pParent)
    : CDialog(IDD_PROGRESS, pParent)
{
}

CProgressDlg::~CProgressDlg()
{
    // While the object is whole, so that OnDestroy runs as this class's.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_BAR, m_progress);
    DDX_Control(pDX, IDC_PROGRESS_TEXT, m_text);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_progress.SetStep(1);
    if (IsFindReplaceDialogVisible() && !m_bKeepCancel) {
        if (CWnd* pCancel = GetDlgItem(IDCANCEL))
            pCancel->EnableWindow(FALSE);
    }
    m_pOthersDisabled = std::make_unique<platform::CProgressWindowScope>(m_hWnd);
    return TRUE;
}

void CProgressDlg::SetRange(int nLower, int nUpper)
{
    m_progress.SetRange32(nLower, nUpper);
}

void CProgressDlg::SetText(const CString& strText)
{
    if (m_text.GetSafeHwnd() != nullptr)
        m_text.SetWindowText(strText);
}

void CProgressDlg::StepIt()
{
    if (m_bCancelled)
        throw CCancelException();
    m_progress.StepIt();
    // The handle is copied because a message dispatched by the pump may destroy the dialog;
    // IsWindow then tests the copy before the button is touched.
    const HWND hwnd = m_hWnd;
    const bool bRunning =
        platform::PumpProgressMessages(hwnd, [this](MSG& msg) { return PreTranslateMessage(&msg) != FALSE; });
    // WM_QUIT stays queued: the operation unwinds and the main loop meets it.
    if (!bRunning || m_bCancelled)
        throw CCancelException();
    if (!::IsWindow(hwnd))
        return;
    if (CWnd* pCancel = GetDlgItem(IDCANCEL)) {
        pCancel->InvalidateRect(nullptr, TRUE);
        pCancel->UpdateWindow();
    }
}

void CProgressDlg::OnCancel()
{
    CDialog::OnCancel();
    m_bCancelled = true;
}

void CProgressDlg::OnDestroy()
{
    // Released here and not left to the destructor, so the other windows work again as soon as the
    // dialog goes, even if the object lives on.
    m_pOthersDisabled.reset();
    CDialog::OnDestroy();
}
