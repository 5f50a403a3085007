// CPrintDialog.
#include "platform/mfc/PrintDialog.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0u, pParentWnd)
{
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
}

INT_PTR CPrintDialog::DoModal()
{
    return IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    return FALSE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    return nullptr;
}

int CPrintDialog::GetFromPage() const
{
    return 0;
}

int CPrintDialog::GetToPage() const
{
    return 0;
}

BOOL CPrintDialog::PrintAll() const
{
    return TRUE;
}

BOOL CPrintDialog::PrintRange() const
{
    return FALSE;
}

BOOL CPrintDialog::PrintSelection() const
{
    return FALSE;
}

BOOL CPrintDialog::PrintToFile() const
{
    return FALSE;
}

CString CPrintDialog::GetDeviceName() const
{
    return CString();
}

CString CPrintDialog::GetDriverName() const
{
    return CString();
}

CString CPrintDialog::GetPortName() const
{
    return CString();
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    return nullptr;
}
