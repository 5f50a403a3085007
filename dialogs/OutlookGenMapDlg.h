// COutlookGenMapDlg: the "Map from Tasks" dialog. It chooses which tasks of
// the user's task list become branches of a new map: all of them, those
// starting on a day, those due on a day, or those of one priority, with or
// without the completed ones. The caller names the three priorities, runs
// it modally and reads the choice from the public members.
#pragma once

#include "platform/base/DateTime.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DateTimeCtrl.h"
#include "platform/mfc/Dialog.h"

class COutlookGenMapDlg : public CDialog {
public:
    explicit COutlookGenMapDlg(CWnd* pParent = nullptr);
    ~COutlookGenMapDlg() override;

    // 0 all tasks, 1 those starting on m_Date, 2 those due on m_Date, 3 those
    // of priority m_nPriority.
    int m_nMode = 0;
    // The day chosen in the row of modes 1 and 2 (its time of day as the
    // picker holds it). Both pickers open on it; the zero date (a new
    // dialog's) opens them on today.
    COleDateTime m_Date;
    // The row of the priority list: 0 low, 1 normal, 2 high.
    int m_nPriority = 1;
    // The priority list's rows, named by the caller.
    CString m_strPriority0;
    CString m_strPriority1;
    CString m_strPriority2;
    // Check box "Include completed tasks" (1 checked).
    int m_bCheck = 0;
    // The task list: an iCalendar file, typed or picked with Browse.
    CString m_strTaskFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnClickAll();
    afx_msg void OnClickDate();
    afx_msg void OnClickDueDate();
    afx_msg void OnClickPriority();
    // Picks the task list (*.ics) with the file dialog.
    afx_msg void OnBrowse();
    // This dialog has no help topic: the Help button does nothing.
    afx_msg void OnMyHelp();
    // F1: the Help button's answer, TRUE; with Shift, Ctrl or Alt held the
    // request is left to the default handling.
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Puts m_Date into both pickers, unless it is the zero date or invalid.
    void ShowDate();
    // Enables the one row of the mode (none for all tasks).
    void EnableRow(int nMode);
    // Lets go of the controls' windows (they are the dialog's).
    void DetachControls();

    CButton m_btnAll;
    CButton m_btnDate;
    CButton m_btnDueDate;
    CButton m_btnPriority;
    CComboBox m_cbPriority;
    CDateTimeCtrl m_dtDate;
    CDateTimeCtrl m_dtDueDate;
};
