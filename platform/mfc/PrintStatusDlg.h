// The status dialog of a running print job (template AFX_IDD_PRINTDLG): the
// job, the printer, the port or file and the page being printed; Cancel sets
// the job's abort flag that the abort procedure reads between pages.
#pragma once

#include "platform/mfc/Dialog.h"

class CPrintStatusDlg : public CDialog {
public:
    explicit CPrintStatusDlg(CWnd* pParent = nullptr);

    // Modeless: made visible and centred with the application's name as its
    // caption.
    BOOL CreateStatus(CWnd* pParent);
    void SetTexts(LPCTSTR lpszDocName, LPCTSTR lpszPrinter, LPCTSTR lpszPort);
    void SetPage(UINT nPage);
    void OnCancel() override;

    // The process's user-abort flag, cleared when a job starts.
    static BOOL s_bUserAbort;
    // The abort procedure every job gets: pumps the messages waiting, then
    // answers !s_bUserAbort.
    static BOOL AbortProc(HDC hdc, int nCode);
};
