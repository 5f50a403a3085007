// CPrintDialog.
#include "platform/mfc/PrintDialog.h"

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/WinApp.h"

// Wraps the PrintDlg call around one record, m_pd. The constructor sets its flags, DoModal or
// GetDefaults lets PrintDlg fill it, and the getters then decode its flags, page numbers and
// memory blocks, so their answers are those of the latest call.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

// Print hands back a DC for the printer chosen; Print Setup only the
// settings.
CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0u, pParentWnd)
{
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
}

INT_PTR CPrintDialog::DoModal()
{
    // Without a parent the application's main window owns the dialog.
    CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_pd.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    // A failed call and a cancelled dialog both come back as IDCANCEL.
    return PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // Cleared first, so a DC found after the call is known to come from it.
    m_pd.hDC = nullptr;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bOk = PrintDlg(&m_pd);
    // Taken off again, or a later DoModal would return the defaults without showing a dialog.
    m_pd.Flags &= ~DWORD(PD_RETURNDEFAULT);
    // A DC is kept only when the flags asked for one.
    if (m_pd.hDC != nullptr && !(m_pd.Flags & PD_RETURNDC)) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    return bOk;
}

HDC CPrintDialog::CreatePrinterDC()
{
    // Any handle taken earlier from GetPrinterDC becomes invalid here.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = CreatePrinterDCFromHandles(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetFromPage() const
{
    // The page fields may hold numbers even when no range was chosen, so -1 marks that case.
    return PrintRange() ? m_pd.nFromPage : -1;
}

int CPrintDialog::GetToPage() const
{
    return PrintRange() ? m_pd.nToPage : -1;
}

BOOL CPrintDialog::PrintAll() const
{
    // PD_ALLPAGES is zero and cannot be tested as a bit, so all pages means that neither other
    // choice is set.
    return !PrintRange() && !PrintSelection();
}

BOOL CPrintDialog::PrintRange() const
{
    return (m_pd.Flags & PD_PAGENUMS) != 0;
}

BOOL CPrintDialog::PrintSelection() const
{
    return (m_pd.Flags & PD_SELECTION) != 0;
}

BOOL CPrintDialog::PrintToFile() const
{
    return (m_pd.Flags & PD_PRINTTOFILE) != 0;
}

namespace {

// One of the device names' three names; empty when the block is missing or
// the offset lies outside it.
CString DevNamesPart(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
    if (hDevNames == nullptr)
        return CString();
    const size_t size = GlobalSize(hDevNames);
    const auto* dn = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
    if (dn == nullptr)
        return CString();
    CString result;
    const size_t at = dn->*offset;
    // The text must start after the header and inside the block.
    if (size >= sizeof(DEVNAMES) && at >= sizeof(DEVNAMES) && at < size) {
        const char* p = reinterpret_cast<const char*>(dn) + at;
        const size_t n = strnlen(p, size - at);
        // The name must also end inside the block: in one of 40 bytes with the offset at 8, no
        // terminator within the remaining 32 gives an empty result.
        if (n < size - at)
            result = CString(p);
    }
    GlobalUnlock(hDevNames);
    return result;
}

}  // namespace

// The three name getters differ only in which offset field they pass.
CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// Locked for as long as the caller looks at it: the block is movable only
// in name here.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    if (m_pd.hDevMode == nullptr)
        return nullptr;
    auto* dm = static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    return dm;
}
