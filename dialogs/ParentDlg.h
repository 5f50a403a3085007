// CParentDlg: the dialog base class of the library's dialogs and of several
// of the program's. It adds the helpers its dialogs share (texts, enabling,
// the change mark), the help convention (the Help button and F1 ask the
// application's main window for the dialog's help topic), and the one way
// its dialogs handle a control wrapper they cannot make.
#pragma once

#include <functional>

#include "platform/mfc/Dialog.h"

class CParentDlg : public CDialog {
public:
    ~CParentDlg() override;

    // Marks the item as changed: appends " *" to its text unless the text's
    // first asterisk is its last character (so a text with an earlier
    // asterisk gets a mark of its own); an empty text stays empty. The id
    // must name an item of the dialog.
    void SetChecked(int nID);
    // The first change of a property: marks its label and sets its flag;
    // later changes do nothing more.
    void MarkChanged(int& rbChanged, int nLabelID);

protected:
    CParentDlg(UINT nIDTemplate, CWnd* pParentWnd);

    // Sets a control's text and redraws it with its background; an id that
    // names no item does nothing.
    void SetControlText(CWnd* pControl, const CString& text);
    void SetControlText(UINT nID, const CString& text);
    // The control's text; "" for an id that names no item.
    CString GetControlText(CWnd* pControl) const;
    CString GetControlText(UINT nID) const;
    void EnableControl(CWnd* pControl, BOOL bEnable);
    void EnableControl(UINT nID, BOOL bEnable);

    // Runs make, which creates the dialog's control wrappers (CControl)
    // during OnInitDialog. When a wrapper cannot be made (no such item, or
    // no memory) it tells the user that memory ran out, ends the dialog as
    // cancelled and answers FALSE; OnInitDialog then returns at once. The
    // wrappers made before the failure stay with the dialog, which frees
    // them as usual.
    BOOL MakeControls(const std::function<void()>& make);

    // The dialog's help topic, which the application's main window maps to
    // a page of the help file; 0 (the default) when the dialog has none, and
    // then F1 is left to the default handling.
    virtual UINT GetHelpTopic() const;

    // The Help button: sends the main window WM_HELP with the topic (nothing
    // for a dialog without one).
    afx_msg void OnMyHelp();
    // F1 (WM_HELP): as the Help button, answering TRUE; with Shift, Ctrl or
    // Alt held the request is left to the default handling.
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    DECLARE_MESSAGE_MAP()
};
