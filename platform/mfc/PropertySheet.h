// CPropertySheet and CPropertyPage: a modal dialog of pages under a tab
// strip, with OK, Cancel, Apply and Help. A page's window is made the first
// time the page is shown and goes when the sheet closes; its object stays
// the caller's. Leaving a page, and OK, ask the active page's OnKillActive
// first; Cancel asks nothing. In wizard mode the pages follow one another
// under Back, Next, Finish, Cancel and Help, without tabs.
#pragma once

#include <vector>

#include "platform/base/ResourceRecords.h"
#include "platform/mfc/Dialog.h"

// The sheet's flags (m_psh.dwFlags).
#define PSH_NOAPPLYNOW 0x00000080u  // no Apply button
#define PSH_HASHELP 0x00000200u     // a Help button whatever the pages say
#define PSH_WIZARD 0x00000020u      // wizard mode: no tabs, Back, Next and Finish
// A page's flags (m_psp.dwFlags).
#define PSP_USETITLE 0x00000008u  // the tab shows pszTitle
#define PSP_HASHELP 0x00000020u   // the sheet shows its Help button

// The Apply button's command.
#define ID_APPLY_NOW 0x3021
// The wizard's buttons.
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// The wizard's buttons that a page asks for (SetWizardButtons, posted to the
// sheet as PSM_SETWIZBUTTONS with the flags in lParam): Back and Next
// enabled, Finish shown in Next's place.
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSWIZB_BACK 0x00000001u
#define PSWIZB_NEXT 0x00000002u
#define PSWIZB_FINISH 0x00000004u
#define PSWIZB_DISABLEDFINISH 0x00000008u

// What the sheet keeps of the platform's property-sheet header.
struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = 0;
    HWND hwndParent = nullptr;
    LPCTSTR pszCaption = nullptr;
    UINT nStartPage = 0;
};

// What a page keeps of the platform's property-sheet page record.
struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_HASHELP;
    LPCTSTR pszTitle = nullptr;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The page's template, and the string that names its tab (0: the
    // template's caption).
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // The page becomes active: the first time its window was just made and
    // loaded by OnInitDialog; later the members are loaded again
    // (UpdateData(FALSE)). The answer is not used.
    virtual BOOL OnSetActive();
    // The page is being left, or OK pressed on it: UpdateData(TRUE). FALSE
    // keeps the sheet on this page.
    virtual BOOL OnKillActive();
    // OK or Apply accepted the active page: called for every page that has
    // a window. OnOK; TRUE. FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel: called for every page that has a window. OnCancel.
    virtual void OnReset();
    // Wizard mode, after the page's OnKillActive agreed: the page to go to,
    // 0 for the one before or after, -1 to stay, else a page's template id.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // Wizard mode, Finish: FALSE keeps the sheet open. TRUE.
    virtual BOOL OnWizardFinish();
    // A page's OK and Cancel do nothing: the sheet closes.
    void OnOK() override;
    void OnCancel() override;

    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(BOOL bChanged = TRUE);
    // Ends the sheet (not the page) with that code; also from OnInitDialog,
    // which then ends the sheet before it shows.
    void EndDialog(int nResult);
    // The keys belong to the sheet's dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPropertySheet* GetParentSheet() const { return m_pSheet; }
    // The tab's text.
    CString GetTitle() const;

    PROPSHEETPAGE m_psp;

private:
    friend class CPropertySheet;
    // Makes the page's window as a child of the sheet at rc (pixels in the
    // sheet's client area), hidden.
    BOOL CreatePage(CPropertySheet* pSheet, const RECT& rc);

    CPropertySheet* m_pSheet = nullptr;  // not owned; set while a sheet holds the page
    UINT m_nIDCaption = 0;
    bool m_bFirstSetActive = true;
    bool m_bModified = false;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    // The caption (a string id, or text), the parent (the run's owner is its
    // top-level window, else the main window) and the page shown first.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Pages stay the caller's; they are shown in the order added.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;  // null out of range
    int GetPageIndex(const CPropertyPage* pPage) const;
    // The page shown (before the run: the first one to show; after it: the
    // one last shown).
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows a page as a tab click does: the active page's OnKillActive may
    // refuse. Before the run, chooses the first page.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // The tab strip (a WC_TABCONTROL window), null outside the run and in
    // wizard mode.
    HWND GetTabControl() const;

    // Wizard mode (PSH_WIZARD), set before the run: DoModal then answers
    // ID_WIZFINISH or IDCANCEL.
    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // Posts PSM_SETWIZBUTTONS: the PSWIZB_ flags of the buttons to enable.
    void SetWizardButtons(DWORD dwFlags);

    // Runs the sheet; IDOK or IDCANCEL (or EndDialog's code), -1 when a page
    // has no template or the window could not be made.
    INT_PTR DoModal() override;
    // Names the tabs and shows the first page; the focus goes to its first
    // tab stop. FALSE.
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh;

protected:
    // OK: the active page's OnKillActive, then every made page's OnApply.
    void OnOK() override;
    // Cancel: every made page's OnReset, no check.
    void OnCancel() override;
    void OnApplyNow();
    // The Help button sends the sheet ID_HELP.
    void OnHelpButton();
    void OnWizardBack();
    void OnWizardNext();
    void OnWizardFinish();
    LRESULT OnSetWizButtons(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;
    bool BuildTemplate();
    // The wizard's layout: the pages' area, an etched line, the buttons.
    void BuildWizardTemplate(const platform::DialogResource& first, SHORT cxPage, SHORT cyPage);
    // The focus goes to the page's first tab stop (else the tab strip, or
    // the wizard's Next).
    void FocusPage(int nPage);
    // The page area's rectangle in the sheet's client pixels.
    RECT PageRect() const;
    // Wizard mode: leaves the active page for the page that OnWizardBack or
    // OnWizardNext answered (bNext: 0 is the page after).
    void MoveWizard(bool bNext);
    // Wizard mode: Next or Finish shown, and the default button.
    void ApplyWizardButtons(DWORD dwFlags);
    bool HasHelp() const;
    // Shows page nPage, making its window first if needed; false when it
    // could not be made.
    bool ShowPage(int nPage);
    // The active page agrees to be left (true without one).
    bool LeaveActivePage();
    void PageModified();

    std::vector<CPropertyPage*> m_pages;  // not owned
    int m_nActive = -1;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_strCaption;
    platform::DialogResource m_template;
    std::vector<platform::DialogControlResource> m_controls;
};
