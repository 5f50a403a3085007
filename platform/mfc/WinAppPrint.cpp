// The application object's printer: the default printer's settings taken
// once and kept as the application's, and DCs made from them.
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"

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

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* /*pPD*/)
{
    return IDCANCEL;
}

void CWinApp::OnFilePrintSetup()
{
}
