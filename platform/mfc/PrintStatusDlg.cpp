// The print job's status dialog and abort procedure.
#include "platform/mfc/PrintStatusDlg.h"

BOOL CPrintStatusDlg::s_bUserAbort = FALSE;

CPrintStatusDlg::CPrintStatusDlg(CWnd* pParent)
    : CDialog(0u, pParent)
{
}

BOOL CPrintStatusDlg::CreateStatus(CWnd* /*pParent*/)
{
    return FALSE;
}

void CPrintStatusDlg::SetTexts(LPCTSTR /*lpszDocName*/, LPCTSTR /*lpszPrinter*/, LPCTSTR /*lpszPort*/)
{
}

void CPrintStatusDlg::SetPage(UINT /*nPage*/)
{
}

void CPrintStatusDlg::OnCancel()
{
    s_bUserAbort = TRUE;
}

BOOL CPrintStatusDlg::AbortProc(HDC /*hdc*/, int /*nCode*/)
{
    return !s_bUserAbort;
}
