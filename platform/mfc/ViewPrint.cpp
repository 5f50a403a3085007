// CView's print job: preparing the printer and the standard job loop.
#include <algorithm>
#include <string>

#include "platform/gdi/PrintJob.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/PrintStatusDlg.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "platform/user/PrintDialog.h"
#include "resources/PlatformIds.h"

namespace {

// A direct print of a command line that names its printer: that printer's
// own settings, not the application's. FALSE, with the message shown, when
// it is not installed.
BOOL CreateNamedPrinterDC(CPrintInfo* pInfo, const CString& strPrinter)
{
    HDC hdc = ::CreateDC(nullptr, strPrinter, nullptr, nullptr);
    if (hdc == nullptr) {
        CString text;
        text.Format(AFX_IDP_PRINTER_NOT_FOUND, static_cast<LPCTSTR>(strPrinter));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PRINTER_NOT_FOUND);
        return FALSE;
    }
    pInfo->m_pPD->m_pd.hDC = hdc;
    return TRUE;
}

}  // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD.get();
    pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        const CCommandLineInfo* pCmdInfo = pApp != nullptr ? pApp->m_pCmdInfo : nullptr;
        if (pPD->m_pd.hDC == nullptr && pInfo->m_bDirect && pCmdInfo != nullptr
            && !pCmdInfo->m_strPrinterName.IsEmpty()) {
            if (!CreateNamedPrinterDC(pInfo, pCmdInfo->m_strPrinterName))
                return FALSE;
        }
        if (pPD->m_pd.hDC == nullptr) {
            // No dialog: the application's printer, or the message that
            // there is none.
            if (pApp == nullptr || !pApp->GetPrinterDeviceDefaults(&pPD->m_pd)) {
                AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
            if (pPD->CreatePrinterDC() == nullptr) {
                AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        }
    } else {
        if (pApp == nullptr || pApp->DoPrintDialog(pPD) != IDOK)
            return FALSE;
        // Print Setup's dialogs hand back no DC; a print needs one.
        if (pPD->m_pd.hDC == nullptr && pPD->CreatePrinterDC() == nullptr) {
            AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    if (pPD->m_pd.hDC == nullptr)
        return FALSE;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

namespace {

// The pages to print: the range chosen, in order, inside the document's.
void PageRange(const CPrintInfo& info, UINT* pnFirst, UINT* pnLast)
{
    UINT nFirst = info.GetMinPage();
    UINT nLast = info.GetMaxPage();
    if (info.m_pPD->PrintRange()) {
        UINT nFrom = info.GetFromPage();
        UINT nTo = info.GetToPage();
        if (nFrom > nTo)
            std::swap(nFrom, nTo);
        nFirst = std::clamp(nFrom, info.GetMinPage(), std::max(info.GetMinPage(), info.GetMaxPage()));
        nLast = std::clamp(nTo, info.GetMinPage(), std::max(info.GetMinPage(), info.GetMaxPage()));
    }
    *pnFirst = nFirst;
    *pnLast = nLast;
}

// What failed, in the job's own words when it has them.
void ReportJobFailure(HDC hdc, UINT nIDDefault)
{
    const char* why = platform::GetPrintJobError(hdc);
    if (why != nullptr && *why != '\0')
        AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION, nIDDefault);
    else
        AfxMessageBox(nIDDefault, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    if (!OnPreparePrinting(&printInfo))
        return;
    CPrintDialog* pPD = printInfo.m_pPD.get();

    std::string strOutput;
    CString strPort;
    // The file printer prints to nothing but a file.
    if (pPD->PrintToFile() || pPD->GetDeviceName() == platform::kFilePrinterName) {
        CWnd* pMain = AfxGetMainWnd();
        if (!platform::GetPrintToFileName(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, &strOutput))
            return;
        strPort.Format(AFX_IDS_PRINTTOFILE, strOutput.c_str());
    } else {
        strPort.Format(AFX_IDS_PRINTONPORT, static_cast<LPCTSTR>(pPD->GetPortName()));
    }

    const CString strTitle = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    DOCINFO docInfo;
    docInfo.lpszDocName = strTitle;
    docInfo.lpszOutput = strOutput.empty() ? nullptr : strOutput.c_str();

    // The DC stays the print info's, which deletes it.
    CDC dcPrint;
    dcPrint.Attach(pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;

    OnBeginPrinting(&dcPrint, &printInfo);
    ::SetAbortProc(dcPrint.GetSafeHdc(), CPrintStatusDlg::AbortProc);

    // The user reaches nothing but the status dialog's Cancel while the job
    // runs.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->EnableWindow(FALSE);
    CPrintStatusDlg dlgStatus(this);
    if (dlgStatus.CreateStatus(pMainWnd))
        dlgStatus.SetTexts(strTitle, pPD->GetDeviceName(), strPort);

    auto endJob = [&]() {
        if (pMainWnd != nullptr)
            pMainWnd->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, &printInfo);
        if (dlgStatus.GetSafeHwnd() != nullptr)
            dlgStatus.DestroyWindow();
        dcPrint.Detach();
    };

    if (::StartDoc(dcPrint.GetSafeHdc(), &docInfo) <= 0) {
        endJob();
        ReportJobFailure(pPD->m_pd.hDC, AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    UINT nFirst = 1;
    UINT nLast = 1;
    PageRange(printInfo, &nFirst, &nLast);
    BOOL bError = FALSE;
    BOOL bUserAbort = FALSE;
    for (printInfo.m_nCurPage = nFirst; printInfo.m_nCurPage <= nLast; ++printInfo.m_nCurPage) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        if (dlgStatus.GetSafeHwnd() != nullptr)
            dlgStatus.SetPage(printInfo.m_nCurPage);

        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);

        if (::StartPage(dcPrint.GetSafeHdc()) < 0) {
            bError = TRUE;
            break;
        }
        OnPrepareDC(&dcPrint, &printInfo);
        OnPrint(&dcPrint, &printInfo);
        // The job calls the abort procedure itself at the page's end, and
        // fails the page when the user cancelled.
        if (::EndPage(dcPrint.GetSafeHdc()) < 0) {
            if (CPrintStatusDlg::s_bUserAbort)
                bUserAbort = TRUE;
            else
                bError = TRUE;
            break;
        }
        if (!CPrintStatusDlg::AbortProc(dcPrint.GetSafeHdc(), 0)) {
            bUserAbort = TRUE;
            break;
        }
        if (printInfo.m_nCurPage == 0xFFFF)
            break;
    }

    const HDC hdc = dcPrint.GetSafeHdc();
    if (bError || bUserAbort || ::EndDoc(hdc) < 0) {
        if (!bError && !bUserAbort)
            bError = TRUE;
        ::AbortDoc(hdc);
    }
    endJob();
    if (bError)
        ReportJobFailure(hdc, AFX_IDP_COMMAND_FAILURE);
}
