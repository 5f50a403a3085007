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
    // dialog runs and activated again afterwards. The steps are the
    // protected operations below, so a derived dialog may run them its way
    // (leaving its owner enabled, say).
    virtual INT_PTR DoModal();

    // The modal loop of the window made: the platform's one loop (so test
    // answers reach it too), its messages offered to PreTranslateModal, its
    // idle time to OnModalIdle. Returns the modal result once
    // ContinueModal answers FALSE, or -1 when a WM_QUIT came first (it stays
    // queued for the loop outside). dwFlags is kept for derived loops.
    virtual INT_PTR RunModalLoop(DWORD dwFlags = 0);
    // TRUE while the loop should go on (until EndModalLoop).
    virtual BOOL ContinueModal();
    // Ends the loop with that result (EndDialog's modal half).
    virtual void EndModalLoop(int nResult);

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

    // DoModal's steps. The template by this dialog's id, null when missing.
    const platform::DialogResource* LoadModalTemplate() const;
    // Disables the owner when it is enabled; TRUE when it did.
    static BOOL DisableModalOwner(HWND hWndOwner);
    // Makes the window on the template with that owner, shows it, runs
    // RunModalLoop and ends the run (hidden, owner enabled again when
    // bOwnerDisabled and reactivated, window destroyed) however it ends; an
    // exception goes on to the caller after that. The modal result, -1 when
    // the window could not be made.
    INT_PTR RunModalWindow(const platform::DialogResource* pTemplate, HWND hWndOwner, BOOL bOwnerDisabled);
    // The end of a run: hides the window, enables the owner again when it
    // was disabled, activates it when the dialog was active (or the owner
    // was disabled) and destroys the window.
    void EndModalWindow(HWND hWndOwner, BOOL bOwnerDisabled);

    // The loop's parts. A message first goes here: TRUE consumes it. By
    // default the walk from its window up to this dialog (PreTranslateMessage
    // of each).
    virtual BOOL PreTranslateModal(MSG* pMsg);
    // One idle turn with the count given (0 starts a phase): WM_ENTERIDLE
    // (MSGF_DIALOGBOX, this window) to the owner at the phase's start, then
    // WM_KICKIDLE (MSGF_DIALOGBOX, count) to the dialog; TRUE while the
    // dialog answers nonzero (it wants more).
    virtual BOOL OnModalIdle(LONG nCount);
    // Makes the window from a template, the object attached before the
    // first message; FALSE when it could not be made.
    BOOL CreateFromTemplate(const platform::DialogResource* pTemplate, HWND hWndParent);

    // The owner of a modal run: the parent's top-level window; with no
    // parent, the window the main window last had active in front of it
    // (the main window itself when none); null when there is none.
    HWND FindModalOwner() const;

    CWnd* m_pParentWnd = nullptr;     // not owned
    UINT m_nIDTemplate = 0;           // 0: a template in memory, or none
    HWND m_hWndModalOwner = nullptr;  // the running modal loop's owner
    INT_PTR m_nModalResult = -1;      // what the modal run answers

    DECLARE_MESSAGE_MAP()

private:
    bool m_bModalLoop = false;         // DoModal's loop runs (EndDialog ends it)
    bool m_bOwnerLeftEnabled = false;  // the run left its enabled owner so
};

// The dialog procedure of the class library's dialogs: WM_INITDIALOG reaches
// the object's OnInitDialog; every other message is left to the map and the
// dialog manager.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
