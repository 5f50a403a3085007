// The Find/Replace dialog: opening (the stored options, except at a first
// opening), the enabling rules with the window collapsed above the folder
// rows, Return on each control, the histories, Browse, the etched line and
// closing. The registry store is FindReplaceDlgStore.cpp.
#include "library/FindReplaceDlg.h"

#include "dialogs/Control.h"
#include "dialogs/FolderDialog.h"
#include "library/LibraryInternal.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Geometry.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

// Set as the process starts: no dialog has been opened in this run yet.
bool s_bFirstOpen = true;

using library_support::IsChecked;

void Toggle(HWND hButton)
{
    const LRESULT nState = ::SendMessage(hButton, BM_GETCHECK, 0, 0);
    ::SendMessage(hButton, BM_SETCHECK, nState == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFindReplaceDlg, CParentDlg)
ON_BN_CLICKED(IDC_FR_FIND_NEXT, OnFindNext)
ON_BN_CLICKED(IDC_FR_REPLACE_ONE, OnReplace)
ON_BN_CLICKED(IDC_FR_REPLACE_ALL, OnReplaceAll)
ON_BN_CLICKED(IDC_FR_BROWSE, OnBrowse)
ON_CBN_SELCHANGE(IDC_FR_FIND, OnFindSelChange)
ON_CBN_EDITCHANGE(IDC_FR_FIND, OnFindEditChange)
ON_CBN_SELCHANGE(IDC_FR_PATH, OnPathSelChange)
ON_CBN_EDITCHANGE(IDC_FR_PATH, OnPathEditChange)
ON_BN_CLICKED(IDC_FR_IN_FOLDER, OnInFolder)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFindReplaceDlg::CFindReplaceDlg(CVelmoraView* pView, CWnd* pParent)
    : CParentDlg(IDD_FIND_REPLACE, pParent)
    , CFindReplaceSearch(pView)
{
}

CFindReplaceDlg::~CFindReplaceDlg() = default;

void CFindReplaceDlg::SetFirstOpen(bool bFirst)
{
    s_bFirstOpen = bFirst;
}

bool CFindReplaceDlg::IsFirstOpen()
{
    return s_bFirstOpen;
}

void CFindReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
    // The combo boxes' edit texts as they are: selecting the first history
    // entry that begins with the text would turn a typed "ab" into an older
    // "abc" (and an empty replacement into the newest one) when a search
    // writes the options back.
    DDX_Text(pDX, IDC_FR_FIND, m_strFind);
    DDX_Text(pDX, IDC_FR_REPLACE, m_strReplace);
    DDX_Text(pDX, IDC_FR_PATH, m_strPath);
    DDX_Check(pDX, IDC_FR_IN_FOLDER, m_bInFolder);
    DDX_Check(pDX, IDC_FR_SUBFOLDERS, m_bSubfolders);
    DDX_Check(pDX, IDC_FR_WHOLE_WORD, m_bWholeWord);
    DDX_Check(pDX, IDC_FR_MATCH_CASE, m_bMatchCase);
    DDX_Check(pDX, IDC_FR_SEARCH_LINKED, m_bSearchLinked);
    DDX_Check(pDX, IDC_FR_BACKWARDS, m_bBackwards);
    DDX_Check(pDX, IDC_FR_TEXT_NOTES, m_bTextNotes);
}

BOOL CFindReplaceDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    ClearSearchDocs();
    const BOOL bMade = MakeControls([this] {
        m_pFindCombo = std::make_unique<CControl>(this, IDC_FR_FIND, ctlComboBox);
        m_pReplaceCombo = std::make_unique<CControl>(this, IDC_FR_REPLACE, ctlComboBox);
        m_pPathCombo = std::make_unique<CControl>(this, IDC_FR_PATH, ctlComboBox);
        m_pWholeWord = std::make_unique<CControl>(this, IDC_FR_WHOLE_WORD, ctlButton);
        m_pMatchCase = std::make_unique<CControl>(this, IDC_FR_MATCH_CASE, ctlButton);
        m_pSearchLinked = std::make_unique<CControl>(this, IDC_FR_SEARCH_LINKED, ctlButton);
        m_pInFolder = std::make_unique<CControl>(this, IDC_FR_IN_FOLDER, ctlButton);
        m_pSubfolders = std::make_unique<CControl>(this, IDC_FR_SUBFOLDERS, ctlButton);
        m_pBrowse = std::make_unique<CControl>(this, IDC_FR_BROWSE, ctlButton);
        m_pFindNext = std::make_unique<CControl>(this, IDC_FR_FIND_NEXT, ctlButton);
        m_pReplace = std::make_unique<CControl>(this, IDC_FR_REPLACE_ONE, ctlButton);
        m_pReplaceAll = std::make_unique<CControl>(this, IDC_FR_REPLACE_ALL, ctlButton);
        m_pBackwards = std::make_unique<CControl>(this, IDC_FR_BACKWARDS, ctlButton);
        m_pTextNotes = std::make_unique<CControl>(this, IDC_FR_TEXT_NOTES, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled

    // Collapsed, the window ends a caption button's height below the top of
    // the path row: its frame and caption take about as much, so the cut
    // falls just above the row.
    CRect rcPath;
    m_pPathCombo->GetWindowRect(&rcPath);
    ScreenToClient(&rcPath);
    m_nCollapsedHeight = rcPath.top + ::GetSystemMetrics(SM_CYSIZE);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_nFullHeight = rcWindow.Height();

    LoadOptions();
    RestorePlacement();
    for (CControl* pCombo : {m_pFindCombo.get(), m_pReplaceCombo.get(), m_pPathCombo.get()})
        pCombo->UpdateComboBoxEncoding();
    // The stored options count from the second opening in a run; the
    // histories and the place always do.
    if (s_bFirstOpen) {
        m_bWholeWord = 0;
        m_bMatchCase = 0;
        m_bSearchLinked = 0;
        m_bInFolder = 0;
        m_bSubfolders = 1;
        m_bBackwards = 0;
        m_bTextNotes = 0;
        s_bFirstOpen = false;
    }

    UpdateData(FALSE);
    // The newest find text stands in the edit.
    m_pFindCombo->SetValue(0);
    OnFindSelChange();
    if (!m_bInFolder && !AddCurrentDocument()) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CFindReplaceDlg::UpdateControlState(int bFindEmpty, int bPathEmpty, int bInFolder)
{
    if (m_pFindCombo == nullptr)
        return;
    // With no map to start from only folders can be searched.
    if (m_pView == nullptr) {
        bInFolder = 1;
        m_bInFolder = 1;
        m_pInFolder->SetValue(BST_CHECKED);
    }
    const BOOL bFolder = bInFolder ? TRUE : FALSE;
    m_pPathCombo->EnableWindow(bFolder);
    m_pBrowse->EnableWindow(bFolder);
    m_pSubfolders->EnableWindow(bFolder);
    m_pSearchLinked->EnableWindow(!bFolder);
    const BOOL bActions = !bFindEmpty && !(bInFolder && bPathEmpty);
    for (CControl* pButton : {m_pFindNext.get(), m_pReplace.get(), m_pReplaceAll.get()})
        pButton->EnableWindow(bActions);

    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), bInFolder ? m_nFullHeight : m_nCollapsedHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CFindReplaceDlg::IsComboEmpty(const CControl* pCombo, bool bSelected)
{
    CString strText;
    if (bSelected) {
        const int nSelected = static_cast<int>(pCombo->GetValue());
        if (nSelected >= 0)
            pCombo->GetLBText(nSelected, strText);
    } else {
        pCombo->GetText(strText);
    }
    return strText.IsEmpty();
}

void CFindReplaceDlg::UpdateFromControls()
{
    UpdateControlState(IsComboEmpty(m_pFindCombo.get(), false), IsComboEmpty(m_pPathCombo.get(), false),
                       IsChecked(m_pInFolder));
}

void CFindReplaceDlg::OnFindSelChange()
{
    if (m_pFindCombo == nullptr)
        return;
    UpdateControlState(IsComboEmpty(m_pFindCombo.get(), true), IsComboEmpty(m_pPathCombo.get(), false),
                       IsChecked(m_pInFolder));
}

void CFindReplaceDlg::OnFindEditChange()
{
    if (m_pFindCombo != nullptr)
        UpdateFromControls();
}

void CFindReplaceDlg::OnPathSelChange()
{
    if (m_pFindCombo == nullptr || !IsChecked(m_pInFolder))
        return;
    UpdateControlState(IsComboEmpty(m_pFindCombo.get(), false), IsComboEmpty(m_pPathCombo.get(), true), TRUE);
}

void CFindReplaceDlg::OnPathEditChange()
{
    if (m_pFindCombo != nullptr && IsChecked(m_pInFolder))
        UpdateFromControls();
}

void CFindReplaceDlg::OnInFolder()
{
    if (m_pFindCombo != nullptr)
        UpdateFromControls();
}

BOOL CFindReplaceDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || m_pFindCombo == nullptr)
        return CParentDlg::PreTranslateMessage(pMsg);
    // The dialog's own control that holds the focus (a combo box's edit is
    // the combo box's).
    HWND hItem = ::GetFocus();
    while (hItem != nullptr && ::GetParent(hItem) != m_hWnd)
        hItem = ::GetParent(hItem);
    const int nID = hItem != nullptr ? ::GetDlgCtrlID(hItem) : 0;
    switch (nID) {
    case IDC_FR_FIND:
    case IDC_FR_REPLACE:
    case IDC_FR_PATH:
        // An open list takes Return itself: it closes on the entry chosen.
        if (::SendMessage(hItem, CB_GETDROPPEDSTATE, 0, 0))
            return CParentDlg::PreTranslateMessage(pMsg);
        break;
    case IDC_FR_WHOLE_WORD:
    case IDC_FR_MATCH_CASE:
    case IDC_FR_SEARCH_LINKED:
    case IDC_FR_BACKWARDS:
    case IDC_FR_SUBFOLDERS:
    case IDC_FR_TEXT_NOTES:
        Toggle(hItem);
        return TRUE;
    case IDC_FR_IN_FOLDER:
        Toggle(hItem);
        UpdateData(TRUE);
        UpdateControlState(m_strFind.IsEmpty(), m_strPath.IsEmpty(), m_bInFolder);
        return TRUE;
    case IDC_FR_REPLACE_ONE:
    case IDC_FR_REPLACE_ALL:
    case IDC_FR_BROWSE:
    case IDCANCEL:
        // The focused button is pressed.
        return CParentDlg::PreTranslateMessage(pMsg);
    default:
        break;
    }
    if (m_pFindNext->GetHWND() != nullptr && ::IsWindowEnabled(m_pFindNext->GetHWND()))
        OnFindNext();
    return TRUE;
}

void CFindReplaceDlg::AddToHistory(CControl* pCombo, const CString& strText, int nMax)
{
    if (pCombo == nullptr || strText.IsEmpty())
        return;
    for (int i = pCombo->GetCount() - 1; i >= 0; --i) {
        CString strEntry;
        pCombo->GetLBText(i, strEntry);
        if (strEntry == strText)
            pCombo->DeleteString(i);
    }
    while (nMax > 0 && pCombo->GetCount() >= nMax)
        pCombo->DeleteString(nMax - 1);
    pCombo->InsertString(strText, 0);
}

void CFindReplaceDlg::AddSearchHistory(History history, const CString& strText)
{
    CControl* pCombo = history == History::Find ? m_pFindCombo.get()
        : history == History::Replace           ? m_pReplaceCombo.get()
                                                : m_pPathCombo.get();
    AddToHistory(pCombo, strText, kHistoryEntries);
}

void CFindReplaceDlg::ReadSearchControls()
{
    UpdateData(TRUE);
}

void CFindReplaceDlg::WriteSearchControls()
{
    UpdateData(FALSE);
}

void CFindReplaceDlg::OnFindNext()
{
    RunSearch(1, 0);
}

void CFindReplaceDlg::OnReplace()
{
    RunSearch(0, 0);
}

void CFindReplaceDlg::OnReplaceAll()
{
    RunSearch(0, 1);
}

void CFindReplaceDlg::OnBrowse()
{
    // The folder picker starts at the path as it stands in the combo box,
    // typed or chosen since the last search.
    m_pPathCombo->GetText(m_strPath);
    CFolderDialog dialog(&m_strPath);
    if (dialog.DoModal() == IDOK)
        m_pPathCombo->SetText(m_strPath);
    OnInFolder();
}

void CFindReplaceDlg::OnPaint()
{
    Default();
    CWnd* pInFolder = GetDlgItem(IDC_FR_IN_FOLDER);
    CWnd* pFind = GetDlgItem(IDC_FR_FIND);
    if (pInFolder == nullptr || pFind == nullptr)
        return;
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (hdc == nullptr)
        return;
    // An etched line over In Folder, drawn on the whole window's DC with
    // client coordinates: it stands a caption button's height below the
    // check box's top less the frame and caption, between the options above
    // and the folder rows.
    CRect rcCheck;
    CRect rcFind;
    pInFolder->GetWindowRect(&rcCheck);
    pFind->GetWindowRect(&rcFind);
    ScreenToClient(&rcCheck);
    ScreenToClient(&rcFind);
    const int y = rcCheck.top + ::GetSystemMetrics(SM_CYSIZE) - 2;
    const RECT rcShadow{rcCheck.left, y, rcFind.right, y + 1};
    const RECT rcLight{rcCheck.left, y + 1, rcFind.right, y + 2};
    ::FillRect(hdc, &rcShadow, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::FillRect(hdc, &rcLight, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ::ReleaseDC(m_hWnd, hdc);
}

void CFindReplaceDlg::OnCancel()
{
    UpdateData(TRUE);
    SaveOptions();
    SavePlacement();
    if (m_pView != nullptr) {
        m_pView->DeselectAll(-1);
        m_pView->SetMapActiveShape(nullptr);
        m_pView->InvalidateView();
    }
    CParentDlg::OnCancel();
}
