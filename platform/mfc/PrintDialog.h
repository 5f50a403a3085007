// CPrintDialog: the class library's Print and Print Setup dialogs over the
// platform's PrintDlg. The device mode and names blocks it returns belong to
// the caller (the application keeps them through SelectPrinter).
#pragma once

#include "platform/mfc/Dialog.h"
#include "platform/user/PrintDialog.h"

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // bPrintSetupOnly: the Print Setup dialog (PD_PRINTSETUP); flags are
    // PrintDlg's.
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    // IDOK with the choice in m_pd, else IDCANCEL.
    INT_PTR DoModal() override;
    // The default printer's settings into m_pd without a dialog.
    BOOL GetDefaults();
    // A DC for the chosen printer (m_pd.hDC when PD_RETURNDC gave one); the
    // caller deletes it.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    int GetFromPage() const;
    int GetToPage() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    BOOL PrintSelection() const;
    BOOL PrintToFile() const;
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;

    // The record handed to PrintDlg; callers may change it before DoModal.
    PRINTDLG m_pd;
};
