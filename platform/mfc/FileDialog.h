// CFileDialog: the class library's open and save-as dialog on the
// platform's common file dialog. The object is the child dialog inside the
// file dialog (the caller's child template, or an empty one), so a derived
// class adds controls through a template, binds them with DDX and hears the
// dialog's notifications through the virtuals below; GetParent() is the file
// dialog itself.
#pragma once

#include "platform/base/Position.h"
#include "platform/mfc/Dialog.h"
#include "platform/user/FileDialog.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // bOpenFileDialog: open, else save-as. The default extension without a
    // dot ("tvt"), the initial name or path, the OFN_ flags, the filter as
    // pairs separated by '|' and ending in "||" ("Maps (*.tvt)|*.tvt||"),
    // and the parent (the run's owner is its top-level window, else the
    // main window).
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // Runs the dialog: IDOK when the user chose, IDCANCEL for a cancel or a
    // failure (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;

    // The chosen path; while the dialog runs, the file selected or typed
    // (the folder shown when there is none).
    CString GetPathName() const;
    // Its last part, that part's extension (no dot) and the part without its
    // extension.
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder shown while the dialog runs; afterwards the last one shown.
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const;
    // The chosen paths one by one (OFN_ALLOWMULTISELECT): null after the
    // last one.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // While the dialog runs: a standard control's text, or hides it.
    void SetControlText(int nID, LPCTSTR lpsz);
    void HideControl(int nID);

    OPENFILENAME m_ofn;

protected:
    // The file dialog's notifications: initialised (after OnInitDialog),
    // the selection changed, another folder is shown, another type chosen.
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    // The CDN_ notifications reach the virtuals above.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // OK and Cancel belong to the file dialog.
    void OnOK() override;
    void OnCancel() override;

    BOOL m_bOpenFileDialog = TRUE;
    CString m_strFilter;  // the filter with '\0' separators
    TCHAR m_szFileTitle[256] = {};
    TCHAR m_szFileName[4096] = {};  // the result unless the caller sets its own buffer

private:
    static INT_PTR HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Asks the running file dialog for a text (CDM_GETFILEPATH...).
    CString AskParent(UINT message) const;

    CString m_strLastFolder;
};
