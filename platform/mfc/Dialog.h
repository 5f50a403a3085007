// CDialog: the class library's dialog window, made from a dialog template of
// the resource chain by the window manager's dialog manager. Modal dialogs
// run their own loop (their owner disabled meanwhile) and answer with the
// code given to EndDialog; modeless ones live until destroyed. OnInitDialog
// fills the template's initial list items and loads the members into the
// controls; OK reads them back and closes only when every check passed.
#pragma once

#include "platform/mfc/Wnd.h"

namespace platform {
struct DialogResource;
}

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // A dialog made later from a template given to Create or CreateIndirect.
    CDialog() = default;
    // The template by id, or by name (MAKEINTRESOURCE(id) or "#id"); the
    // parent is the modal dialog's owner (its top-level window), or the
    // modeless one's parent. The template id is also the help id.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Shows the dialog modally and returns the code given to EndDialog: -1
    // when the template is missing or the window could not be made (or a
    // WM_QUIT ended the loop first). The owner is the parent's top-level
    // window, else the application's main window; it is disabled while the
    // dialog runs and activated again afterwards.
    virtual INT_PTR DoModal();

    // Modeless: the window is made and initialised; it shows when the
    // template says WS_VISIBLE. A null parent takes the main window.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // From a template in memory (the record must outlive the call).
    virtual BOOL CreateIndirect(const platform::DialogResource* pTemplate, CWnd* pParentWnd = nullptr);

    // Ends a modal dialog's loop with that code (DoModal then hides and
    // destroys the window); a modeless dialog gets the window manager's
    // EndDialog, and its owner destroys it.
    void EndDialog(int nResult);

    // The focus moves as Tab, Shift+Tab would move it, or to a control (an
    // edit control's text is then selected).
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // The default push button's id (DM_SETDEFID, DM_GETDEFID: the id in the
    // low word, DC_HASDEFID in the high word).
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    // Dialog units to pixels, with this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The first checked button of the id range, or 0 when none is.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    // Fills the template's DLGINIT list items into their combo and list
    // boxes, then UpdateData(FALSE). Derived classes call it first. TRUE:
    // the dialog manager puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK); a failed check keeps the
    // dialog open with the focus on the faulty control.
    virtual void OnOK();
    virtual void OnCancel();

    // Offers keys to the dialog manager's IsDialogMessage (Tab, arrows,
    // Enter, Esc, mnemonics).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;

protected:
    // Sends the template's DLGINIT messages (combo- and list-box items) to
    // the controls; FALSE when a control refused an item.
    BOOL ExecuteDlgInit(UINT nIDTemplate);

    // DoModal's run on a template (-1 for none); the record must outlive
    // the call.
    INT_PTR RunModal(const platform::DialogResource* pTemplate);
    // Makes the window from a template, the object attached before the
    // first message; FALSE when it could not be made.
    BOOL CreateFromTemplate(const platform::DialogResource* pTemplate, HWND hWndParent);

    // The owner of a modal run: the parent's top-level window; with no
    // parent, the window the main window last had active in front of it
    // (the main window itself when none); null when there is none.
    HWND FindModalOwner() const;

    CWnd* m_pParentWnd = nullptr;  // not owned
    UINT m_nIDTemplate = 0;        // 0: a template in memory, or none

    DECLARE_MESSAGE_MAP()

private:
    bool m_bModalLoop = false;  // DoModal's loop runs (EndDialog ends it)
    INT_PTR m_nModalResult = -1;
};

// The dialog procedure of the class library's dialogs: WM_INITDIALOG reaches
// the object's OnInitDialog; every other message is left to the map and the
// dialog manager.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
