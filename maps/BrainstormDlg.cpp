// The brainstorm dialog: its set-up, the idea tree's always-open label edit,
// the keys, the commands that add, remove and move topics, and the
// count-down. The outline file is BrainstormFiles.cpp, the map
// BrainstormMap.cpp.
#include "maps/BrainstormDlg.h"

#include <algorithm>
#include <utility>

#include "engine/shapes/ShapeTree.h"
#include "maps/MapHelp.h"
#include "maps/MapsInternal.h"
#include "maps/MindWizard.h"
#include "platform/mfc/DataExchange.h"
#include "platform/os/Sound.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/BrainstormIds.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// The id asked of SetTimer; OnTimer compares with the id that SetTimer returned. At one tick each
// half second, the colons blink once a second while the count-down runs.
constexpr UINT_PTR kTimerRequest = 1000;
constexpr UINT kTimerPeriod = 500;
constexpr int kIconSide = 32;
constexpr const char* kBrainstormHelpTopic = "::/HelpHtml/BrainStorm.html";
// What an emptied label becomes.
constexpr const char* kEmptyLabel = "        ";

bool KeyHeld(int nKey)
{
    // The high bit says the key is down; the low bit is only its toggle state and is masked out.
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

}  // namespace

int CBrainstormDlg::s_nUnnamedOutline = 1;

// clang-format off
BEGIN_MESSAGE_MAP(CBrainstormDlg, CDialog)
    ON_COMMAND(IDC_BS_ADD_TOPIC, OnAddTopic)
    ON_COMMAND(IDC_BS_REMOVE_TOPIC, OnRemoveTopic)
    ON_COMMAND(IDC_BS_ADD_SUBTOPIC, OnAddSubtopic)
    ON_COMMAND(IDC_BS_OPEN, OnOpenOutline)
    ON_COMMAND(IDC_BS_SAVE, OnSaveOutline)
    ON_COMMAND(IDC_BS_MOVE_LEFT, OnMoveLeft)
    ON_COMMAND(IDC_BS_MOVE_RIGHT, OnMoveRight)
    ON_COMMAND(IDC_BS_TIMER, OnTimerButton)
    ON_COMMAND(IDC_BS_MOVE_UP, OnMoveUp)
    ON_COMMAND(IDC_BS_MOVE_DOWN, OnMoveDown)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_NOTIFY(TVN_BEGINLABELEDIT, IDC_BS_TREE, OnBeginLabelEdit)
    ON_NOTIFY(TVN_ENDLABELEDIT, IDC_BS_TREE, OnEndLabelEdit)
    ON_NOTIFY(TVN_SELCHANGED, IDC_BS_TREE, OnSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_BS_TREE, OnItemExpanded)
    ON_NOTIFY(NM_CLICK, IDC_BS_TREE, OnTreeClick)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()
// clang-format on

CBrainstormDlg::CBrainstormDlg(CWnd* pParent, CVelmoraDoc* pDoc, const CString& strMindDataFolder)
    : CDialog(IDD_BRAINSTORM, pParent)
    , m_pDocument(pDoc)
    , m_strMindDataFolder(strMindDataFolder)
{
}

CBrainstormDlg::~CBrainstormDlg()
{
    // A tree nobody took: its shapes were never placed.
    if (m_pResultTree)
        DeleteUnplacedTreeShapes(m_pResultTree->GetRoot());
}

// The move leaves m_pResultTree null, so the destructor no longer deletes the shapes: from here on
// the caller owns the tree and them.
std::unique_ptr<CShapeTree> CBrainstormDlg::DetachResult()
{
    return std::move(m_pResultTree);
}

void CBrainstormDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BS_TREE, m_tree);
    DDX_Control(pDX, IDC_BS_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_BS_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_BS_ADD_TOPIC, m_btnAddTopic);
    DDX_Control(pDX, IDC_BS_ADD_SUBTOPIC, m_btnAddSubtopic);
    DDX_Control(pDX, IDC_BS_REMOVE_TOPIC, m_btnRemove);
    DDX_Control(pDX, IDC_BS_MOVE_LEFT, m_btnLeft);
    DDX_Control(pDX, IDC_BS_MOVE_RIGHT, m_btnRight);
    DDX_Control(pDX, IDC_BS_MOVE_UP, m_btnUp);
    DDX_Control(pDX, IDC_BS_MOVE_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_BS_TIMER, m_btnTimer);
    DDX_Control(pDX, IDOK, m_btnGenerate);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_BS_HOURS, m_editHours);
    DDX_Control(pDX, IDC_BS_MINUTES, m_editMinutes);
    DDX_Control(pDX, IDC_BS_SECONDS, m_editSeconds);
    DDX_Control(pDX, IDC_BS_COLON1, m_colon1);
    DDX_Control(pDX, IDC_BS_COLON2, m_colon2);
}

BOOL CBrainstormDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches the control members. Nothing below may
    // use them before this call.
    CDialog::OnInitDialog();
    const HTREEITEM hRoot = m_tree.InsertItem(LoadText(IDS_MAIN_IDEA));
    m_nTimerID = SetTimer(kTimerRequest, kTimerPeriod, nullptr);

    // Two digits are all that ShowTime's format and the narrow boxes are meant to hold.
    for (CEdit* pBox : {&m_editHours, &m_editMinutes, &m_editSeconds})
        pBox->LimitText(2);
    ShowTime(ReadBrainstormSeconds());

    // Image i of the strip goes to the i-th of these.
    CButton* const buttons[12] = {&m_btnAddTopic, &m_btnAddSubtopic, &m_btnRemove, &m_btnTimer,
                                  &m_btnGenerate, &m_btnRight,       &m_btnLeft,   &m_btnUp,
                                  &m_btnDown,     &m_btnOpen,        &m_btnSave,   &m_btnCancel};
    if (m_images.Create(IDB_BRAINSTORM, kIconSide, 1, map_support::kIconMask)) {
        for (int i = 0; i < 12; ++i) {
            // Each extracted icon is a handle of our own, as the button does not take it over;
            // OnDestroy frees them.
            m_icons[i] = m_images.ExtractIcon(i);
            if (m_icons[i] != nullptr)
                buttons[i]->SetIcon(m_icons[i]);
        }
    }
    if (m_tips.Create(this)) {
        m_tips.Activate(TRUE);
        for (CButton* pButton : buttons) {
            // Cancel gets no tip. The others show their own caption, which an icon hides.
            if (pButton == &m_btnCancel)
                continue;
            CString strTip;
            pButton->GetWindowText(strTip);
            m_tips.AddTool(pButton, strTip);
        }
    }
    for (CStatic* pColon : {&m_colon1, &m_colon2})
        pColon->SetWindowPos(nullptr, 0, 0, 3, 12, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The root is selected, so its label is open for typing; the focus is
    // the edit's.
    m_tree.SelectItem(hRoot);
    // Selecting the root normally opens its label through OnSelChanged. This covers the case where
    // no selection change was reported.
    if (!IsEditing())
        BeginEdit(hRoot);
    // FALSE keeps the dialog manager from moving the focus to the first control, which would close
    // the label edit.
    return FALSE;
}

void CBrainstormDlg::OnDestroy()
{
    // The timer runs from OnInitDialog until here, whether or not a count-down is going;
    // m_bTimerRunning alone tells the two apart.
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    CDialog::OnDestroy();
    for (HICON& hIcon : m_icons) {
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
        // Cleared so that no freed handle stays behind in the array.
        hIcon = nullptr;
    }
}

void CBrainstormDlg::OnHelp()
{
    ShowMapHelpTopic(kBrainstormHelpTopic);
}

BOOL CBrainstormDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // Only plain F1 opens the brainstorm topic. With Shift, Ctrl or Alt held, the request goes to
    // the base class.
    if (KeyHeld(VK_SHIFT) || KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
        return CDialog::OnHelpInfo(pHelpInfo);
    OnHelp();
    return TRUE;
}

// The label edit ----------------------------------------------------------

bool CBrainstormDlg::IsEditing() const
{
    // The handle is tested first because the tree can only be asked for its edit while its window
    // exists.
    return m_tree.GetSafeHwnd() != nullptr && m_tree.GetEditControl() != nullptr;
}

// FALSE means the edit is not cancelled. The tree sends its end notification before the call
// returns, so OnEndLabelEdit has already stored the text when the next statement runs. Commands
// that read or copy labels rely on this.
void CBrainstormDlg::EndEdit()
{
    if (IsEditing())
        m_tree.EndEditLabelNow(FALSE);
}

// A null item is ignored, so callers may pass GetSelectedItem's result unchecked.
void CBrainstormDlg::BeginEdit(HTREEITEM hItem)
{
    if (hItem != nullptr)
        m_tree.EditLabel(hItem);
}

void CBrainstormDlg::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    if (CEdit* pEdit = m_tree.GetEditControl())
        pEdit->ModifyStyle(0, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                           SWP_FRAMECHANGED);
    *pResult = 0;
}

// The result of 0 tells the tree not to take the label itself, so SetItemText below is what stores
// it. Every way of ending an edit comes through here, whether by key, click, selection change or
// EndEdit.
void CBrainstormDlg::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pInfo = reinterpret_cast<const NMTVDISPINFO*>(pNMHDR);
    const HTREEITEM hItem = pInfo->item.hItem;
    // The edit's text also when Esc ended it: nothing typed is lost.
    CString strLabel;
    // The edit window is asked first; the notification's text is the fallback and is null for a
    // cancelled edit. With neither, the item keeps its label.
    if (CEdit* pEdit = m_tree.GetEditControl())
        pEdit->GetWindowText(strLabel);
    else if (pInfo->item.pszText != nullptr)
        strLabel = pInfo->item.pszText;
    else
        return;
    // New topics start with an empty label, so one left without typing gets the blanks as well.
    if (strLabel.IsEmpty())
        strLabel = kEmptyLabel;
    // Ending an edit without a change must not mark the outline as unsaved, since merely walking
    // through the tree ends one edit after another.
    if (strLabel != m_tree.GetItemText(hItem)) {
        m_tree.SetItemText(hItem, strLabel);
        m_bSaved = FALSE;
    }
    // Reopened only on the topic still selected: a selection change ends
    // the edit to open the next topic's.
    if (m_bReopenEdit && hItem == m_tree.GetSelectedItem()) {
        // Cleared before the edit opens, so one click reopens the label once and a later end of
        // the edit stays final.
        m_bReopenEdit = FALSE;
        BeginEdit(hItem);
    }
}

// Keeps the selected topic's label open. EndEdit first stores the old topic's text; by then the
// selection has moved, so OnEndLabelEdit does not reopen it. The new item is opened only if it is
// still the selected one.
void CBrainstormDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pInfo = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    EndEdit();
    if (pInfo->itemNew.hItem != nullptr && pInfo->itemNew.hItem == m_tree.GetSelectedItem())
        BeginEdit(pInfo->itemNew.hItem);
}

void CBrainstormDlg::OnItemExpanded(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // When a branch has been opened or closed and no edit is left, the selected topic's label is
    // opened again.
    if (!IsEditing())
        BeginEdit(m_tree.GetSelectedItem());
}

void CBrainstormDlg::OnTreeClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // With no edit open, the click asks that the next edit to end on the selected topic be opened
    // again. A key press, or a click outside the tree, withdraws the request.
    if (!IsEditing())
        m_bReopenEdit = TRUE;
}

// Keys --------------------------------------------------------------------

BOOL CBrainstormDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tip control sees mouse messages only if they are passed on, and it must get them before
    // any are consumed below.
    if (m_tips.GetSafeHwnd() != nullptr)
        m_tips.RelayEvent(pMsg);
    if (pMsg->message == WM_LBUTTONDOWN) {
        CEdit* pEdit = m_tree.GetEditControl();
        // A click on the tree or inside the label edit is left to them. A click elsewhere stores
        // the label, and the flag is cleared first because EndEdit runs OnEndLabelEdit, which
        // would otherwise reopen it.
        if (pMsg->hwnd != m_tree.GetSafeHwnd() && (pEdit == nullptr || pMsg->hwnd != pEdit->GetSafeHwnd())) {
            m_bReopenEdit = FALSE;
            EndEdit();
        }
    }
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        // The time boxes take their keys as any edit box does.
        const HWND hBox = pMsg->hwnd;
        // The null test matters: a box without a window has a null handle, which would equal a
        // null target.
        const bool bTimeBox = hBox != nullptr
            && (hBox == m_editHours.GetSafeHwnd() || hBox == m_editMinutes.GetSafeHwnd()
                || hBox == m_editSeconds.GetSafeHwnd());
        if (!bTimeBox) {
            m_bReopenEdit = FALSE;
            if (HandleKey(pMsg))
                return TRUE;
            // A command run by HandleKey may have closed the dialog. Without a window the message
            // must not go on to the base class, so it counts as taken.
            if (m_hWnd == nullptr)
                return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// TRUE means the key is used up; FALSE lets it go on to the label edit or the dialog. The state of
// the label edit decides much of this, as the same key may edit text or act on the tree.
BOOL CBrainstormDlg::HandleKey(MSG* pMsg)
{
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    // Alt with Ctrl arrives as a plain WM_KEYDOWN, so the message alone does not tell whether Alt
    // is down.
    const bool bAlt = pMsg->message == WM_SYSKEYDOWN || KeyHeld(VK_MENU);
    const bool bCtrl = KeyHeld(VK_CONTROL);
    const bool bShift = KeyHeld(VK_SHIFT);
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    switch (nKey) {
    case VK_RETURN:
        // The root has no siblings, so Enter on it adds a child, as Shift+Enter does on any topic.
        // Elsewhere Enter adds a sibling.
        if (bShift || (hSelected != nullptr && m_tree.GetParentItem(hSelected) == nullptr))
            OnAddSubtopic();
        else
            OnAddTopic();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (bAlt) {
            // The label is stored before the command runs, so the topic moves with what was typed.
            EndEdit();
            if (nKey == VK_LEFT)
                OnMoveLeft();
            else if (nKey == VK_RIGHT)
                OnMoveRight();
            else if (nKey == VK_UP)
                OnMoveUp();
            else
                OnMoveDown();
            return TRUE;
        }
        CEdit* pEdit = m_tree.GetEditControl();
        if (pEdit == nullptr)
            return FALSE;
        // Up and Down always leave the label. Left and Right leave it only from its edge with
        // nothing selected: in "plan", Right leaves from position 4, while from 2 it goes on to
        // the edit and moves the caret.
        bool bPass = nKey == VK_UP || nKey == VK_DOWN;
        if (!bPass) {
            int nStart = 0;
            int nEnd = 0;
            pEdit->GetSel(nStart, nEnd);
            const int nLength = pEdit->GetWindowTextLength();
            bPass = nStart == nEnd
                && ((nKey == VK_LEFT && nStart == 0) || (nKey == VK_RIGHT && nEnd == nLength));
        }
        if (!bPass)
            return FALSE;
        const HTREEITEM hNoted = hSelected;
        EndEdit();
        // The tree handles the key as if it had the focus. If that moves the selection,
        // OnSelChanged opens the new label.
        m_tree.SendMessage(WM_KEYDOWN, nKey, pMsg->lParam);
        // When the selection did not move, as with Up on the root, no selection change reopens the
        // label, so it is done here.
        if (m_hWnd != nullptr && hNoted != nullptr && m_tree.GetSelectedItem() == hNoted && !IsEditing())
            BeginEdit(hNoted);
        return TRUE;
    }
    case VK_DELETE:
        // While a label is open, plain Delete belongs to its text. Otherwise, or with Alt, it
        // removes the topic and goes forwards to the next one.
        if (!IsEditing() || bAlt) {
            RemoveTopic(false);
            return TRUE;
        }
        return FALSE;
    case VK_BACK:
        // Backspace in an empty label removes the topic and goes backwards. IsEditing comes first
        // because GetEditControl is null without an open edit.
        if (bAlt || (IsEditing() && m_tree.GetEditControl()->GetWindowTextLength() == 0)) {
            RemoveTopic(true);
            return TRUE;
        }
        return FALSE;
    case VK_F2:
        if (hSelected == nullptr)
            return FALSE;
        // F2 switches the label edit on and off; turning it off keeps the text.
        if (IsEditing())
            EndEdit();
        else
            BeginEdit(hSelected);
        return TRUE;
    default:
        break;
    }
    // Alt is excluded because AltGr reports Ctrl and Alt together, and typing a character with it
    // must not run a command.
    if (bCtrl && !bAlt) {
        // Carried out, then offered to the dialog as any key.
        switch (nKey) {
        case 'G':
            OnOK();
            break;
        case 'O':
            OnOpenOutline();
            break;
        case 'S':
            OnSaveOutline();
            break;
        case 'Q':
            OnCancel();
            break;
        case 'T':
            // SetCheck sends no click notification, so the handler is called by hand. It reads the
            // new check state and must therefore come second.
            m_btnTimer.SetCheck(m_btnTimer.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            OnTimerButton();
            break;
        default:
            break;
        }
    }
    return FALSE;
}

// Commands ----------------------------------------------------------------

void CBrainstormDlg::OnAddTopic()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    const HTREEITEM hParent = m_tree.GetParentItem(hSelected);
    // The root can have no sibling here, so the new topic becomes its child instead.
    if (hParent == nullptr) {
        OnAddSubtopic();
        return;
    }
    // Placed directly after the selected topic, not at the end of the list.
    const HTREEITEM hNew = m_tree.InsertItem("", hParent, hSelected);
    m_tree.Expand(hParent, TVE_EXPAND);
    // Selecting the new topic stores the label being typed and opens the new one, both through
    // OnSelChanged. The parent is expanded before that, so the row is in view.
    m_tree.SelectItem(hNew);
    m_bSaved = FALSE;
}

void CBrainstormDlg::OnAddSubtopic()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    const HTREEITEM hNew = m_tree.InsertItem("", hSelected, TVI_LAST);
    // Comes after the insertion because an item without children cannot be expanded.
    m_tree.Expand(hSelected, TVE_EXPAND);
    m_tree.SelectItem(hNew);
    m_bSaved = FALSE;
}

void CBrainstormDlg::OnRemoveTopic()
{
    RemoveTopic(false);
}

// The root is never removed. With B selected among A, B and C, going backwards selects A and going
// forwards selects C. Without a previous sibling, backwards goes to the parent; without a next
// one, forwards falls back to the previous.
void CBrainstormDlg::RemoveTopic(bool bBackwards)
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    const HTREEITEM hParent = m_tree.GetParentItem(hSelected);
    if (hParent == nullptr)
        return;
    HTREEITEM hNext = nullptr;
    if (bBackwards) {
        hNext = m_tree.GetPrevSiblingItem(hSelected);
        if (hNext == nullptr)
            hNext = hParent;
    } else {
        hNext = m_tree.GetNextSiblingItem(hSelected);
        if (hNext == nullptr)
            hNext = m_tree.GetPrevSiblingItem(hSelected);
    }
    // The next topic is selected first, so that no other topic's edit opens
    // and closes on the way.
    if (hNext != nullptr)
        m_tree.SelectItem(hNext);
    else
        EndEdit();
    // By now the topic's edit has ended, either through OnSelChanged or EndEdit, so no label
    // refers to the deleted item. Its children go with it.
    m_tree.DeleteItem(hSelected);
    m_bSaved = FALSE;
}

void CBrainstormDlg::OnMoveLeft()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    m_bSaved = FALSE;
    const HTREEITEM hParent = m_tree.GetParentItem(hSelected);
    const HTREEITEM hGrandparent = hParent != nullptr ? m_tree.GetParentItem(hParent) : nullptr;
    // The topic lands right after its former parent, one level up. A child of the root has no
    // grandparent and stays, so the tree keeps its single root.
    if (hGrandparent != nullptr)
        MoveSubtree(hSelected, hGrandparent, hParent);
}

// Puts the topic one level deeper. Of A, B and C, moving B makes it the last child of A; moving A,
// which has no previous sibling, makes it the first child of B. An only child stays where it is.
void CBrainstormDlg::OnMoveRight()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    m_bSaved = FALSE;
    if (m_tree.GetParentItem(hSelected) == nullptr)
        return;
    if (const HTREEITEM hPrevious = m_tree.GetPrevSiblingItem(hSelected))
        MoveSubtree(hSelected, hPrevious, TVI_LAST);
    else if (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hSelected))
        MoveSubtree(hSelected, hNext, TVI_FIRST);
}

void CBrainstormDlg::OnMoveUp()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    m_bSaved = FALSE;
    const HTREEITEM hParent = m_tree.GetParentItem(hSelected);
    if (hParent == nullptr)
        return;
    if (const HTREEITEM hPrevious = m_tree.GetPrevSiblingItem(hSelected)) {
        // An insertion names the item to come after, so passing the previous sibling means landing
        // behind the one before it. Moving C in A, B, C inserts it after A and gives A, C, B;
        // moving B finds nothing before A and uses TVI_FIRST.
        const HTREEITEM hBefore = m_tree.GetPrevSiblingItem(hPrevious);
        MoveSubtree(hSelected, hParent, hBefore != nullptr ? hBefore : TVI_FIRST);
    } else if (const HTREEITEM hUncle = m_tree.GetPrevSiblingItem(hParent)) {
        MoveSubtree(hSelected, hUncle, TVI_LAST);
    }
}

// The mirror of OnMoveUp: a topic goes behind its next sibling, and the last child becomes the
// first child of its parent's next sibling. The level in the tree does not change.
void CBrainstormDlg::OnMoveDown()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    if (hSelected == nullptr)
        return;
    m_bSaved = FALSE;
    const HTREEITEM hParent = m_tree.GetParentItem(hSelected);
    if (hParent == nullptr)
        return;
    if (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hSelected))
        MoveSubtree(hSelected, hParent, hNext);
    else if (const HTREEITEM hUncle = m_tree.GetNextSiblingItem(hParent))
        MoveSubtree(hSelected, hUncle, TVI_FIRST);
}

// Moves by copying the labels to the new place and deleting the original, so item handles into the
// old subtree are invalid afterwards. hParent must lie outside hItem's subtree, or the deletion
// would take the copy too; the move commands pass only siblings, the parent, its siblings or the
// grandparent.
void CBrainstormDlg::MoveSubtree(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hAfter)
{
    // The label being typed belongs to the subtree that is copied.
    EndEdit();
    // If this first insertion fails, the original is still whole and nothing has changed.
    const HTREEITEM hCopy = m_tree.InsertItem(m_tree.GetItemText(hItem), hParent, hAfter);
    if (hCopy == nullptr)
        return;
    // Each pair's children are copied in order as the last children of the
    // copy; pairs wait on a stack of our own, so depth costs no call stack.
    std::vector<std::pair<HTREEITEM, HTREEITEM>> pending{{hItem, hCopy}};
    while (!pending.empty()) {
        const auto [hFrom, hTo] = pending.back();
        pending.pop_back();
        for (HTREEITEM hChild = m_tree.GetChildItem(hFrom); hChild != nullptr;
             hChild = m_tree.GetNextSiblingItem(hChild)) {
            // Appending at the end keeps the children in order, whatever order the pairs leave the
            // stack in.
            const HTREEITEM hNew = m_tree.InsertItem(m_tree.GetItemText(hChild), hTo, TVI_LAST);
            if (hNew != nullptr)
                pending.emplace_back(hChild, hNew);
        }
    }
    // The copy is selected before the original goes, so that the tree
    // selects nothing else on the way.
    m_tree.SelectItem(hCopy);
    // Deletes the whole original subtree, so it has to wait until the copying is done.
    m_tree.DeleteItem(hItem);
    m_bSaved = FALSE;
}

// The count-down ----------------------------------------------------------

void CBrainstormDlg::OnTimerButton()
{
    // The check mark is what the user wants and m_bTimerRunning what is so; only a difference
    // between them starts or stops anything.
    if (m_btnTimer.GetCheck() == BST_CHECKED) {
        if (!m_bTimerRunning)
            StartTimer();
    } else if (m_bTimerRunning) {
        StopTimer();
    }
}

void CBrainstormDlg::StartTimer()
{
    auto boxValue = [](CEdit& box) {
        CString strText;
        box.GetWindowText(strText);
        return static_cast<unsigned long long>(ParseTimeBox(static_cast<const char*>(strText)));
    };
    // Boxes that read 1, 30 and 15 give (1 * 60 + 30) * 60 + 15 = 5415 seconds. The sum is wide so
    // that it is capped before it is narrowed to a DWORD.
    const unsigned long long nTotal =
        (boxValue(m_editHours) * 60 + boxValue(m_editMinutes)) * 60 + boxValue(m_editSeconds);
    const DWORD nSeconds = static_cast<DWORD>(std::min<unsigned long long>(nTotal, kMaxBrainstormSeconds));
    // The end is kept as a tick count rather than counting ticks down, so late or lost timer
    // messages do not stretch the time.
    m_nTimeEnd = ::GetTickCount() + nSeconds * 1000;
    SetTimeBoxesReadOnly(TRUE);
    if (m_tips.GetSafeHwnd() != nullptr)
        m_tips.UpdateTipText(LoadText(IDS_BS_STOP_TIMER), &m_btnTimer);
    WriteBrainstormSeconds(nSeconds);
    m_bTimerRunning = TRUE;
    m_btnTimer.SetCheck(BST_CHECKED);
}

// Ends the count-down but not the window's timer. The boxes keep the time that was left, so
// starting again goes on from there.
void CBrainstormDlg::StopTimer()
{
    m_bTimerRunning = FALSE;
    // The last tick may have left the colons hidden.
    ShowColons(TRUE);
    SetTimeBoxesReadOnly(FALSE);
    if (m_tips.GetSafeHwnd() != nullptr)
        m_tips.UpdateTipText(LoadText(IDS_BS_START_TIMER), &m_btnTimer);
    m_btnTimer.SetCheck(BST_UNCHECKED);
}

void CBrainstormDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Ticks also arrive while no count-down runs; they must not touch the boxes, where a time may
    // be being typed.
    if (nIDEvent != m_nTimerID || !m_bTimerRunning) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    ShowColons(!m_bColonsVisible);
    // Unsigned subtraction stays right when the tick count wraps: an end of 0x100 seen from
    // 0xFFFFFF00 is 0x200, or 512 ms. Read as signed, a time already past is negative and becomes
    // 0.
    const LONG nLeftMs = std::max<LONG>(0, static_cast<LONG>(m_nTimeEnd - ::GetTickCount()));
    // Whole seconds still to go: the boxes reach 00:00:00 when the time is up.
    const DWORD nLeft = (static_cast<DWORD>(nLeftMs) + 999) / 1000;
    // Rounded up, 1500 ms shows as 2 seconds and 1 ms as 1, so only a time fully used up gives 0.
    ShowTime(nLeft);
    if (nLeft != 0)
        return;
    PlaySound(MAKEINTRESOURCE(IDW_BRAINSTORM_ALARM), nullptr, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
    // Must come before the message box, which keeps dispatching messages: a further tick would
    // find the time up again and open another box.
    StopTimer();
    AfxMessageBox(IDS_BS_TIME_IS_UP, MB_OK);
}

// Splits the seconds over the boxes: 5415 becomes 01, 30 and 15. Hours are not reduced to a day.
void CBrainstormDlg::ShowTime(DWORD nSeconds)
{
    CString strText;
    strText.Format("%02u", static_cast<unsigned>(nSeconds / 3600));
    m_editHours.SetWindowText(strText);
    strText.Format("%02u", static_cast<unsigned>((nSeconds / 60) % 60));
    m_editMinutes.SetWindowText(strText);
    strText.Format("%02u", static_cast<unsigned>(nSeconds % 60));
    m_editSeconds.SetWindowText(strText);
}

// Locked during a count-down because each tick rewrites the boxes and would overwrite anything
// typed.
void CBrainstormDlg::SetTimeBoxesReadOnly(BOOL bReadOnly)
{
    for (CEdit* pBox : {&m_editHours, &m_editMinutes, &m_editSeconds})
        pBox->SetReadOnly(bReadOnly);
}

void CBrainstormDlg::ShowColons(BOOL bShow)
{
    // The flag follows what is shown, as OnTimer inverts it for the next blink.
    m_bColonsVisible = bShow;
    m_colon1.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_colon2.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
