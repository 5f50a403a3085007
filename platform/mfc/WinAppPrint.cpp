// The application object's printer: the default printer's settings taken
// once and kept as the application's, and DCs made from them.
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintDialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    pPrintDlg->hDevMode = nullptr;
    pPrintDlg->hDevNames = nullptr;
    if (!platform::IsPrinterInstalled())
        return FALSE;
    if (m_hDevNames == nullptr) {
        HGLOBAL hDevMode = nullptr;
        HGLOBAL hDevNames = nullptr;
        if (!platform::GetDefaultPrinterSettings(&hDevMode, &hDevNames))
            return FALSE;
        SelectPrinter(hDevNames, hDevMode);
    }
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    PRINTDLG pd;
    if (!GetPrinterDeviceDefaults(&pd))
        return FALSE;
    HDC hdc = CreatePrinterDCFromHandles(pd.hDevNames, pd.hDevMode);
    if (hdc == nullptr)
        return FALSE;
    dc.DeleteDC();
    dc.Attach(hdc);
    return TRUE;
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        if (m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

// The dialog works on the held blocks themselves and frees those it
// replaces; whatever it hands back becomes the application's.
INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    PRINTDLG pd;
    if (!GetPrinterDeviceDefaults(&pd)) {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    const INT_PTR nResponse = pPD->DoModal();
    if (pPD->m_pd.hDevNames != nullptr)
        SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
    return nResponse;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}
