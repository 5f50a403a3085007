// The print job's status dialog and abort procedure.
#include "platform/mfc/PrintStatusDlg.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "resources/PlatformIds.h"

BOOL CPrintStatusDlg::s_bUserAbort = FALSE;

CPrintStatusDlg::CPrintStatusDlg(CWnd* pParent)
    : CDialog(AFX_IDD_PRINTDLG, pParent)
{
}

BOOL CPrintStatusDlg::CreateStatus(CWnd* pParent)
{
    s_bUserAbort = FALSE;
    if (!Create(AFX_IDD_PRINTDLG, pParent))
        return FALSE;
    SetWindowText(AfxGetAppName());
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

void CPrintStatusDlg::SetTexts(LPCTSTR lpszDocName, LPCTSTR lpszPrinter, LPCTSTR lpszPort)
{
    SetDlgItemText(AFX_IDC_PRINT_DOCNAME, lpszDocName);
    SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, lpszPrinter);
    SetDlgItemText(AFX_IDC_PRINT_PORTNAME, lpszPort);
}

void CPrintStatusDlg::SetPage(UINT nPage)
{
    CString text;
    text.Format(AFX_IDS_PRINTPAGENUM, nPage);
    SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
    UpdateWindow();
}

// Cancel only asks: the job loop ends the job at the next page boundary and
// takes the dialog down itself.
void CPrintStatusDlg::OnCancel()
{
    s_bUserAbort = TRUE;
}

// Called between pages: lets the status dialog see its Cancel and the other
// windows repaint while the job runs.
BOOL CPrintStatusDlg::AbortProc(HDC /*hdc*/, int /*nCode*/)
{
    MSG msg;
    while (!s_bUserAbort && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr || !pApp->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return !s_bUserAbort;
}
