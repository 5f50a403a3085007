// The task-map dialog: its four modes as one radio group, each enabling the
// picker or list on its row, the controls attached to their wrappers while
// the window lives, and the choice read back on OK.
#include "dialogs/OutlookGenMapDlg.h"

#include <array>
#include <utility>

#include "dialogs/DialogCommon.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/FileDialog.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

BEGIN_MESSAGE_MAP(COutlookGenMapDlg, CDialog)
ON_BN_CLICKED(IDC_TASKS_ALL, OnClickAll)
ON_BN_CLICKED(IDC_TASKS_BY_DATE, OnClickDate)
ON_BN_CLICKED(IDC_TASKS_BY_DUE_DATE, OnClickDueDate)
ON_BN_CLICKED(IDC_TASKS_BY_PRIORITY, OnClickPriority)
ON_BN_CLICKED(IDC_TASKS_BROWSE, OnBrowse)
ON_COMMAND(ID_HELP, OnMyHelp)
ON_WM_HELPINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The radio button of each mode, in mode order.
constexpr std::array<int, 4> kModeButtons = {IDC_TASKS_ALL, IDC_TASKS_BY_DATE, IDC_TASKS_BY_DUE_DATE,
                                             IDC_TASKS_BY_PRIORITY};

}  // namespace

COutlookGenMapDlg::COutlookGenMapDlg(CWnd* pParent)
    : CDialog(IDD_TASK_MAP, pParent)
{
}

COutlookGenMapDlg::~COutlookGenMapDlg()
{
    DetachControls();
}

void COutlookGenMapDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TASKS_COMPLETED, m_bCheck);
    // A template without the row keeps the file given.
    if (::GetDlgItem(m_hWnd, IDC_TASKS_FILE) != nullptr)
        DDX_Text(pDX, IDC_TASKS_FILE, m_strTaskFile);
}

BOOL COutlookGenMapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<CWnd*, int> controls[] = {
        {&m_btnAll, IDC_TASKS_ALL},
        {&m_btnDate, IDC_TASKS_BY_DATE},
        {&m_btnDueDate, IDC_TASKS_BY_DUE_DATE},
        {&m_btnPriority, IDC_TASKS_BY_PRIORITY},
        {&m_cbPriority, IDC_TASKS_PRIORITY},
        {&m_dtDate, IDC_TASKS_DATE},
        {&m_dtDueDate, IDC_TASKS_DUE_DATE},
    };
    for (const auto& [pControl, nID] : controls) {
        const HWND hwndItem = ::GetDlgItem(m_hWnd, nID);
        if (hwndItem == nullptr || !pControl->Attach(hwndItem)) {
            // A template without the control cannot be run: nothing chosen.
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    // A mode the caller gave out of range is all tasks.
    if (m_nMode < 0 || m_nMode >= static_cast<int>(kModeButtons.size()))
        m_nMode = 0;
    // The four buttons' ids run from 1067 (by date) to 1070 (by due date).
    CheckRadioButton(IDC_TASKS_BY_DATE, IDC_TASKS_BY_DUE_DATE, kModeButtons[m_nMode]);
    EnableRow(m_nMode);
    ShowDate();
    m_cbPriority.AddString(m_strPriority0);
    m_cbPriority.AddString(m_strPriority1);
    m_cbPriority.AddString(m_strPriority2);
    m_cbPriority.SetCurSel(m_nPriority);
    return TRUE;
}

void COutlookGenMapDlg::ShowDate()
{
    // The zero date is what a new dialog holds before any choice: no day
    // the user would mean, so the pickers stay on today. An invalid date
    // leaves them there too.
    if (m_Date.m_status != COleDateTime::valid || m_Date.m_dt == 0.0)
        return;
    m_dtDate.SetTime(m_Date);
    m_dtDueDate.SetTime(m_Date);
}

void COutlookGenMapDlg::EnableRow(int nMode)
{
    m_dtDate.EnableWindow(nMode == 1);
    m_dtDueDate.EnableWindow(nMode == 2);
    m_cbPriority.EnableWindow(nMode == 3);
}

void COutlookGenMapDlg::OnClickAll()
{
    m_nMode = 0;
    EnableRow(m_nMode);
}

void COutlookGenMapDlg::OnClickDate()
{
    m_nMode = 1;
    EnableRow(m_nMode);
}

void COutlookGenMapDlg::OnClickDueDate()
{
    m_nMode = 2;
    EnableRow(m_nMode);
}

void COutlookGenMapDlg::OnClickPriority()
{
    m_nMode = 3;
    EnableRow(m_nMode);
}

void COutlookGenMapDlg::OnBrowse()
{
    CString strFilter;
    strFilter.LoadString(IDS_TASKS_FILTER);
    CString strFile;
    GetDlgItemText(IDC_TASKS_FILE, strFile);
    CFileDialog dlg(TRUE, "ics", strFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter, this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_TASKS_FILE, dlg.GetPathName());
}

void COutlookGenMapDlg::OnOK()
{
    if (m_nMode == 1)
        m_dtDate.GetTime(m_Date);
    else if (m_nMode == 2)
        m_dtDueDate.GetTime(m_Date);
    else if (m_nMode == 3 && m_cbPriority.GetCurSel() >= 0)
        m_nPriority = m_cbPriority.GetCurSel();  // a list left without a row keeps the one given
    CDialog::OnOK();
}

void COutlookGenMapDlg::OnMyHelp()
{
}

BOOL COutlookGenMapDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (HelpKeysModified())
        return CDialog::OnHelpInfo(pHelpInfo);
    OnMyHelp();
    return TRUE;
}

void COutlookGenMapDlg::OnDestroy()
{
    // The wrappers must not outlive the windows they name.
    DetachControls();
    CDialog::OnDestroy();
}

void COutlookGenMapDlg::DetachControls()
{
    CWnd* const controls[] = {&m_btnAll,     &m_btnDate, &m_btnDueDate, &m_btnPriority,
                              &m_cbPriority, &m_dtDate,  &m_dtDueDate};
    for (CWnd* pControl : controls)
        pControl->Detach();
}
