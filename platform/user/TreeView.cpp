// The tree view's requests, selection, expanding, keys, mouse and the label
// edit. Every notification may lead the parent to destroy the tree, so the
// window is checked after each one before the state is touched again.
#include <algorithm>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Edit.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/TreeViewInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// The edit class's own procedure, under the label edits' subclass; the same
// for every edit, and needed after the tree has let go of its edit (the
// edit's WM_NCDESTROY comes then).
WNDPROC s_pfnEditProc = nullptr;

// The object's pointer is kept in the window's extra bytes. Comparing the result with this tells
// whether the tree survived a notification without reading the object.
CTreeView* TreeOf(HWND hwnd)
{
    return IsWindow(hwnd) ? reinterpret_cast<CTreeView*>(GetWindowLong(hwnd, 0)) : nullptr;
}

// Fills what the notifications carry of an item. A null item, as when nothing was selected, gives
// a null handle and leaves the other fields as they were.
void FillItem(TVITEM& item, HTREEITEM hItem)
{
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    item.hItem = hItem;
    if (hItem != nullptr) {
        item.lParam = hItem->lParam;
        item.state = hItem->bExpanded ? TVIS_EXPANDED : 0;
        item.stateMask = TVIS_EXPANDED;
    }
}

}  // namespace

DWORD CTreeView::Style() const
{
    return static_cast<DWORD>(GetWindowLong(m_hwnd, GWL_STYLE));
}

// Fills the header, sends WM_NOTIFY to the parent and reports through pbAlive whether this object
// still stands. When it is false the caller must return without touching a member.
LRESULT CTreeView::Notify(UINT code, NMHDR* pHeader, bool* pbAlive)
{
    // Copied to a local, because m_hwnd cannot be read once the handler has destroyed the tree.
    const HWND hwnd = m_hwnd;
    pHeader->hwndFrom = hwnd;
    pHeader->idFrom = static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID));
    pHeader->code = code;
    const HWND hwndParent = GetParent(hwnd);
    const LRESULT result = hwndParent != nullptr
        ? SendMessage(hwndParent, WM_NOTIFY, pHeader->idFrom, reinterpret_cast<LPARAM>(pHeader))
        : 0;
    *pbAlive = TreeOf(hwnd) == this;
    return result;
}

// Returns whether the tree is still alive, not the parent's answer; that goes to pResult, which
// may be null for notifications that cannot be refused.
bool CTreeView::NotifyTree(UINT code, UINT action, HTREEITEM hOld, HTREEITEM hNew, LRESULT* pResult)
{
    NMTREEVIEW nm;
    nm.action = action;
    FillItem(nm.itemOld, hOld);
    FillItem(nm.itemNew, hNew);
    bool bAlive = false;
    const LRESULT result = Notify(code, &nm.hdr, &bAlive);
    if (pResult != nullptr)
        *pResult = result;
    return bAlive;
}

HTREEITEM CTreeView::Insert(const TVINSERTSTRUCT* pInsert)
{
    if (pInsert == nullptr)
        return nullptr;
    const TVITEM& item = pInsert->item;
    // The text is copied into the item, so the caller's buffer is free afterwards. Without
    // TVIF_TEXT or with a null pointer the label is empty.
    std::string text = (item.mask & TVIF_TEXT) && item.pszText != nullptr ? item.pszText : "";
    HTREEITEM hItem = m_items.Insert(pInsert->hParent, pInsert->hInsertAfter, std::move(text),
                                     (item.mask & TVIF_PARAM) ? item.lParam : 0);
    // Sets the flag without notifying the parent. It may come before any child exists; Rows
    // descends only where there is a first child.
    if (hItem != nullptr && (item.mask & TVIF_STATE) && (item.stateMask & TVIS_EXPANDED))
        hItem->bExpanded = (item.state & TVIS_EXPANDED) != 0;
    if (hItem != nullptr)
        Changed();
    return hItem;
}

// A null handle or TVI_ROOT empties the tree. FALSE means that the handle is no item or that the
// tree was destroyed while its edit ended.
BOOL CTreeView::Delete(HTREEITEM hItem)
{
    const bool bAll = hItem == nullptr || hItem == TVI_ROOT;
    if (!bAll && !m_items.IsItem(hItem))
        return FALSE;
    // A null handle lies in no subtree, so no edit and no selection count as outside even when
    // everything goes.
    const auto within = [&](HTREEITEM h) { return h != nullptr && (bAll || CTreeItems::IsWithin(h, hItem)); };
    if (within(m_hEditItem)) {
        // The edit is cancelled, so its text is dropped, but the parent still hears
        // TVN_ENDLABELEDIT while the item exists.
        if (!EndEdit(true))
            return FALSE;  // the tree went away
        if (within(m_hEditItem))
            DropEdit();  // the parent began editing it again
    }
    // The selection leaves the subtree first: to the next sibling, the
    // previous one or the parent.
    HTREEITEM hNewCaret = nullptr;
    // Decided before anything is freed, as IsWithin climbs the parent links of a live item.
    const bool bCaretGoes = within(m_hCaret);
    if (bCaretGoes && !bAll)
        hNewCaret = hItem->pNext != nullptr ? hItem->pNext
            : hItem->pPrev != nullptr       ? hItem->pPrev
                                            : hItem->pParent;
    // Cleared before the items are freed, so the selection does not point at a freed one. The
    // Select below then reports no old item.
    if (bCaretGoes)
        m_hCaret = nullptr;
    if (bAll)
        m_items.DeleteAll();
    else
        m_items.Delete(hItem, [](HTREEITEM) {});
    // An item waiting to be edited again may have gone with the subtree.
    if (m_hReopen != nullptr && !m_items.IsItem(m_hReopen))
        m_hReopen = nullptr;
    Changed();
    if (bAll) {
        m_nTop = 0;
        m_xScroll = 0;
    }
    // The parent can refuse this selection, and then nothing is selected. Emptying the tree drops
    // the selection without a TVN_SELCHANGED.
    if (bCaretGoes && hNewCaret != nullptr)
        Select(hNewCaret, TVC_UNKNOWN);
    return TRUE;
}

// Asks the parent with TVN_ITEMEXPANDING, changes the flag, moves the edit and the selection out
// of what gets hidden, and then sends TVN_ITEMEXPANDED. An item without children answers FALSE.
BOOL CTreeView::Expand(HTREEITEM hItem, UINT code)
{
    if (!m_items.IsItem(hItem))
        return FALSE;
    // TVE_TOGGLE is the bits of TVE_COLLAPSE and TVE_EXPAND together, so it is tested first and as
    // a whole; testing TVE_EXPAND alone would read a toggle as an expand.
    const bool bExpand = (code & TVE_TOGGLE) == TVE_TOGGLE ? !hItem->bExpanded : (code & TVE_EXPAND) != 0;
    if (hItem->pFirstChild == nullptr)
        return FALSE;
    // Already as asked: success, and the parent hears nothing.
    if (bExpand == hItem->bExpanded)
        return TRUE;
    const UINT action = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
    LRESULT refused = 0;
    if (!NotifyTree(TVN_ITEMEXPANDING, action, nullptr, hItem, &refused))
        return FALSE;
    // Nonzero is the parent's refusal. It may also have deleted the item while handling the
    // notification.
    if (refused != 0 || !m_items.IsItem(hItem))
        return FALSE;
    hItem->bExpanded = bExpand;
    Changed();
    // A collapse that hides the selection moves it to the collapsed item;
    // one that hides the edit ends it.
    if (!bExpand && m_hEditItem != nullptr && m_hEditItem != hItem
        && CTreeItems::IsWithin(m_hEditItem, hItem)) {
        // The text is offered to the parent rather than dropped; FALSE here means the tree is
        // gone.
        if (!EndEdit(false))
            return FALSE;
    }
    if (!bExpand && m_hCaret != nullptr && m_hCaret != hItem && CTreeItems::IsWithin(m_hCaret, hItem)) {
        if (!Select(hItem, TVC_UNKNOWN) && TreeOf(m_hwnd) != this)
            return FALSE;
    }
    // Deleted by one of the handlers above. The collapse or expand did take place, so the answer
    // is still TRUE.
    if (!m_items.IsItem(hItem))
        return TRUE;
    NotifyTree(TVN_ITEMEXPANDED, action, nullptr, hItem);
    return TRUE;
}

// Asks with TVN_SELCHANGING, moves the selection, brings the item into view and reports
// TVN_SELCHANGED. A null item clears the selection. TRUE says that the selection moved, not that
// the tree outlived the last notification, so a caller that goes on must check TreeOf.
BOOL CTreeView::Select(HTREEITEM hItem, UINT action)
{
    if (hItem != nullptr && !m_items.IsItem(hItem))
        return FALSE;
    // Selecting the selected item again only scrolls it into view, without notifications.
    if (hItem == m_hCaret) {
        if (hItem != nullptr)
            EnsureVisible(hItem);
        return TRUE;
    }
    LRESULT refused = 0;
    const HTREEITEM hOld = m_hCaret;
    if (!NotifyTree(TVN_SELCHANGING, action, hOld, hItem, &refused) || refused != 0)
        return FALSE;
    // The handler may have deleted the item that was about to be selected.
    if (hItem != nullptr && !m_items.IsItem(hItem))
        return FALSE;
    // Reads m_hCaret again instead of using hOld, since a deletion in the handler may have cleared
    // or moved it.
    InvalidateItem(m_hCaret);
    m_hCaret = hItem;
    if (hItem != nullptr) {
        // A hidden item is shown: its ancestors open, without notifications.
        for (HTREEITEM p = hItem->pParent; p != nullptr && !p->bExpanded; p = p->pParent) {
            p->bExpanded = true;
            Changed();
        }
        EnsureVisible(hItem);
        InvalidateItem(hItem);
    }
    // hOld may have been freed since it was taken, and FillItem reads through the handle, so it is
    // named only if it is still an item.
    NotifyTree(TVN_SELCHANGED, action, m_items.IsItem(hOld) ? hOld : nullptr, hItem);
    return TRUE;
}

// The first switch answers the codes that need no item, and hItem is not looked at for them. The
// second runs only for a live item.
HTREEITEM CTreeView::GetNext(HTREEITEM hItem, UINT code)
{
    switch (code) {
    case TVGN_ROOT:
        return m_items.GetRoot();
    case TVGN_CARET:
        return m_hCaret;
    case TVGN_FIRSTVISIBLE: {
        const std::vector<HTREEITEM>& rows = m_items.Rows();
        return m_nTop < static_cast<int>(rows.size()) ? rows[m_nTop] : nullptr;
    }
    // The last row of the whole list, even when it is scrolled out of the window.
    case TVGN_LASTVISIBLE: {
        const std::vector<HTREEITEM>& rows = m_items.Rows();
        return rows.empty() ? nullptr : rows.back();
    }
    default:
        break;
    }
    if (!m_items.IsItem(hItem))
        return nullptr;
    switch (code) {
    case TVGN_NEXT:
        return hItem->pNext;
    case TVGN_PREVIOUS:
        return hItem->pPrev;
    case TVGN_PARENT:
        return hItem->pParent;
    case TVGN_CHILD:
        return hItem->pFirstChild;
    case TVGN_NEXTVISIBLE:
        return m_items.NextShown(hItem);
    case TVGN_PREVIOUSVISIBLE:
        return m_items.PreviousShown(hItem);
    default:
        return nullptr;
    }
}

BOOL CTreeView::GetItem(TVITEM* pItem)
{
    if (pItem == nullptr || !m_items.IsItem(pItem->hItem))
        return FALSE;
    const HTREEITEM h = pItem->hItem;
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText != nullptr && pItem->cchTextMax > 0) {
        // Copies at most cchTextMax - 1 characters, as string::copy writes no terminator: with
        // room for 4, "label" becomes "lab" and a zero.
        const size_t nCopied = h->text.copy(pItem->pszText, static_cast<size_t>(pItem->cchTextMax) - 1);
        pItem->pszText[nCopied] = '\0';
    }
    if (pItem->mask & TVIF_PARAM)
        pItem->lParam = h->lParam;
    if (pItem->mask & TVIF_STATE) {
        // Both states are reported whatever stateMask the caller set, and stateMask is overwritten
        // to say so.
        pItem->state = (h->bExpanded ? TVIS_EXPANDED : 0u) | (h == m_hCaret ? TVIS_SELECTED : 0u);
        pItem->stateMask = TVIS_EXPANDED | TVIS_SELECTED;
    }
    if (pItem->mask & TVIF_CHILDREN)
        pItem->cChildren = h->pFirstChild != nullptr ? 1 : 0;
    return TRUE;
}

BOOL CTreeView::SetItem(const TVITEM* pItem)
{
    if (pItem == nullptr || !m_items.IsItem(pItem->hItem))
        return FALSE;
    const HTREEITEM h = pItem->hItem;
    if (pItem->mask & TVIF_TEXT) {
        h->text = pItem->pszText != nullptr ? pItem->pszText : "";
        // The width was measured for the old text; -1 has it measured again.
        h->nTextWidth = -1;
        Changed();
    }
    if (pItem->mask & TVIF_PARAM)
        h->lParam = pItem->lParam;
    // Only the expanded state can be set here, and without TVN_ITEMEXPANDING or TVN_ITEMEXPANDED.
    // TVIS_SELECTED is ignored; selecting goes through Select.
    if ((pItem->mask & TVIF_STATE) && (pItem->stateMask & TVIS_EXPANDED)) {
        h->bExpanded = (pItem->state & TVIS_EXPANDED) != 0;
        Changed();
    }
    return TRUE;
}

// Ends any other edit, selects the item, builds a hidden edit over its label and shows it only if
// the parent allows it. Each of these steps may run the parent's code, so the tree, the item and
// the edit are checked again after each. Null means that no edit of this item is open, or that it
// has been put off.
HWND CTreeView::EditLabel(HTREEITEM hItem)
{
    if (!m_items.IsItem(hItem))
        return nullptr;
    if (m_bEnding) {
        m_hReopen = hItem;  // begun once the edit that ends now is gone
        return nullptr;
    }
    if (m_hwndEdit != nullptr) {
        if (m_hEditItem == hItem)
            return m_hwndEdit;
        // Moving on to another item keeps the text typed so far, if the parent accepts it.
        if (!EndEdit(false))
            return nullptr;
        // Ending the old edit may have opened another one through m_hReopen, or the parent may
        // have deleted the item.
        if (m_hwndEdit != nullptr || !m_items.IsItem(hItem))
            return m_hwndEdit != nullptr && m_hEditItem == hItem ? m_hwndEdit : nullptr;
    }
    const HWND hwnd = m_hwnd;
    // Select can return TRUE although its last notification destroyed the tree, hence the check of
    // TreeOf before m_items is used.
    if (!Select(hItem, TVC_UNKNOWN) || TreeOf(hwnd) != this || !m_items.IsItem(hItem))
        return nullptr;
    if (m_hwndEdit != nullptr)  // the selection's notification began it already
        return m_hEditItem == hItem ? m_hwndEdit : nullptr;
    EnsureVisible(hItem);
    // Only a starting size: the final one comes from EditRect below, which takes the edit itself
    // and is asked once the edit has its font. Without WS_VISIBLE the edit stays unseen until the
    // parent has agreed.
    const RECT rcLabel = LabelRect(hItem);
    const HWND hwndEdit = CreateWindowEx(
        0, WC_EDIT, hItem->text.c_str(), WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, rcLabel.left,
        rcLabel.top, 40, rcLabel.bottom - rcLabel.top, m_hwnd, nullptr, nullptr, nullptr);
    if (hwndEdit == nullptr)
        return nullptr;
    SendMessage(hwndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    const RECT rc = EditRect(hItem, hwndEdit);
    SetWindowPos(hwndEdit, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Saved before the procedure is replaced, because EditProc passes messages on to it.
    s_pfnEditProc = reinterpret_cast<WNDPROC>(GetWindowLong(hwndEdit, GWL_WNDPROC));
    SetWindowLong(hwndEdit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CTreeView::EditProc));
    // Set before the parent is asked, so its handler can reach the edit with TVM_GETEDITCONTROL.
    m_hwndEdit = hwndEdit;
    m_hEditItem = hItem;
    NMTVDISPINFO nm;
    FillItem(nm.item, hItem);
    nm.item.mask |= TVIF_TEXT;
    // Points into the item's own string, so it is good only while the item and its text stay as
    // they are.
    nm.item.pszText = hItem->text.data();
    bool bAlive = false;
    const LRESULT refused = Notify(TVN_BEGINLABELEDIT, &nm.hdr, &bAlive);
    if (!bAlive)
        return nullptr;
    // Either the parent refused with a nonzero answer, or its handler ended this edit, perhaps
    // with another in its place. Only an edit that is still this one is dropped.
    if (refused != 0 || m_hwndEdit != hwndEdit) {
        if (m_hwndEdit == hwndEdit)
            DropEdit();
        return nullptr;
    }
    SendMessage(hwndEdit, EM_SETSEL, 0, -1);
    ShowWindow(hwndEdit, SW_SHOW);
    // The focus change can run the parent's code too, so the tree is checked once more before
    // m_hwndEdit is read.
    SetFocus(hwndEdit);
    return TreeOf(hwnd) == this ? m_hwndEdit : nullptr;
}

// Destroys the edit without telling the parent; EndEdit is the way that notifies.
void CTreeView::DropEdit()
{
    const HWND hwndEdit = m_hwndEdit;
    // Cleared first: moving the focus and destroying the window send WM_KILLFOCUS to the edit, and
    // EditProc would end the edit again if the tree still held it.
    m_hwndEdit = nullptr;
    m_hEditItem = nullptr;
    if (hwndEdit != nullptr && IsWindow(hwndEdit)) {
        // The focus goes back to the tree, so that the keys keep working there after the edit.
        if (GetFocus() == hwndEdit)
            SetFocus(m_hwnd);
        DestroyWindow(hwndEdit);
    }
}

// Offers the text to the parent, stores it if accepted and removes the edit. FALSE means only that
// the tree is gone; with no edit open, or with one already ending, the answer is TRUE.
BOOL CTreeView::EndEdit(bool bCancel)
{
    // m_bEnding stops a second end from within TVN_ENDLABELEDIT, for example when the handler
    // takes the focus from the edit.
    if (m_hwndEdit == nullptr || m_bEnding)
        return TRUE;
    const HWND hwnd = m_hwnd;
    const HWND hwndEdit = m_hwndEdit;
    const HTREEITEM hItem = m_hEditItem;
    // One more than the length for the terminating zero that GetWindowText writes; the string is
    // then cut to the characters really copied.
    std::string text(static_cast<size_t>(std::max(0, GetWindowTextLength(hwndEdit))) + 1, '\0');
    text.resize(static_cast<size_t>(
        std::max(0, GetWindowText(hwndEdit, text.data(), static_cast<int>(text.size())))));
    NMTVDISPINFO nm;
    FillItem(nm.item, hItem);
    nm.item.mask |= TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled.
    nm.item.pszText = bCancel ? nullptr : text.data();
    nm.item.cchTextMax = static_cast<int>(text.size());
    // The edit stays while the parent hears of the end, so it can read it.
    m_bEnding = true;
    m_hReopen = nullptr;
    bool bAlive = false;
    const LRESULT accepted = Notify(TVN_ENDLABELEDIT, &nm.hdr, &bAlive);
    if (!bAlive)
        return FALSE;
    m_bEnding = false;
    // The label changes only if the parent answers nonzero, the edit was not cancelled and the
    // handler left the item alive.
    if (accepted != 0 && !bCancel && m_items.IsItem(hItem)) {
        hItem->text = text;
        hItem->nTextWidth = -1;
        Changed();
    }
    // The handler may have removed the edit already: deleting its item reaches DropEdit, since
    // EndEdit returns at once while m_bEnding is set.
    if (m_hwndEdit == hwndEdit)
        DropEdit();
    InvalidateItem(m_items.IsItem(hItem) ? hItem : nullptr);
    // Taken and cleared before the new edit begins, so the request is served once. EditLabel put
    // it off because the old edit was still there.
    const HTREEITEM hReopen = m_hReopen;
    m_hReopen = nullptr;
    if (hReopen != nullptr && m_items.IsItem(hReopen))
        EditLabel(hReopen);
    return TreeOf(hwnd) == this;
}

// Stands in front of the edit's own procedure to turn Return, Escape and a lost focus into
// EndEdit.
LRESULT CALLBACK CTreeView::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnEdit = s_pfnEditProc;
    CTreeView* pTree = TreeOf(GetParent(hwnd));
    // The tree has let go of this edit or is gone, so the message belongs to the edit alone. This
    // keeps the teardown in DropEdit and WM_DESTROY from ending the edit a second time.
    if (pTree == nullptr || pTree->m_hwndEdit != hwnd)
        return CallWindowProc(pfnEdit, hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        // Asks for all keys, as a dialog would otherwise take Return and Escape for its buttons.
        return DLGC_WANTALLKEYS | CallWindowProc(pfnEdit, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // Return keeps the text and Escape cancels. The edit is usually destroyed by this
            // call, so the message is not passed on.
            pTree->EndEdit(wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == 0x1B)
            return 0;  // handled at the key's press
        break;
    case WM_KILLFOCUS: {
        // The edit's procedure runs first, because EndEdit destroys the window it works on. The
        // edit is checked again afterwards, in case that call ended it.
        const LRESULT result = CallWindowProc(pfnEdit, hwnd, message, wParam, lParam);
        if (TreeOf(GetParent(hwnd)) == pTree && pTree->m_hwndEdit == hwnd)
            pTree->EndEdit(false);
        return result;
    }
    default:
        break;
    }
    return CallWindowProc(pfnEdit, hwnd, message, wParam, lParam);
}

// The parent hears of the key first, whatever it is. Then the key either expands, collapses or
// edits the selected item, or picks a target in hTo that is selected at the end.
void CTreeView::OnKeyDown(UINT vk)
{
    const HWND hwnd = m_hwnd;
    NMTVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(vk);
    bool bAlive = false;
    Notify(TVN_KEYDOWN, &nm.hdr, &bAlive);
    if (!bAlive)
        return;
    // Listed after the notification, whose handler may have added, removed or collapsed items.
    const std::vector<HTREEITEM>& rows = m_items.Rows();
    if (rows.empty())
        return;
    const HTREEITEM h = m_hCaret;
    // -1 when nothing is selected; Up and Down then start at the first row.
    const int nRow = m_items.RowOf(h);
    const int nLast = static_cast<int>(rows.size()) - 1;
    HTREEITEM hTo = nullptr;
    switch (vk) {
    case VK_UP:
        hTo = nRow < 0 ? rows[0] : rows[std::max(0, nRow - 1)];
        break;
    case VK_DOWN:
        hTo = nRow < 0 ? rows[0] : rows[std::min(nLast, nRow + 1)];
        break;
    case VK_HOME:
        hTo = rows[0];
        break;
    case VK_END:
        hTo = rows[nLast];
        break;
    case VK_PRIOR:
        // Moves by one row less than a page, so one row stays in sight as a landmark: with 10 rows
        // to a page, Page Up at row 20 goes to row 11. At least one row is moved, and the ends
        // stop it.
        hTo = rows[std::max(0, nRow - std::max(1, RowsPerPage() - 1))];
        break;
    case VK_NEXT:
        hTo = rows[std::min(nLast, std::max(0, nRow) + std::max(1, RowsPerPage() - 1))];
        break;
    // Left collapses an open item and otherwise goes to its parent; at the top level the parent is
    // null and nothing moves.
    case VK_LEFT:
        if (h != nullptr && h->bExpanded)
            Expand(h, TVE_COLLAPSE);
        else if (h != nullptr)
            hTo = h->pParent;
        break;
    case VK_RIGHT:
        // Right opens a closed item first; only a second press enters it.
        if (h != nullptr && h->pFirstChild != nullptr) {
            if (!h->bExpanded)
                Expand(h, TVE_EXPAND);
            else
                hTo = h->pFirstChild;
        }
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        if (h != nullptr)
            Expand(h, vk == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE);
        break;
    case VK_F2:
        if (h != nullptr && (Style() & TVS_EDITLABELS))
            EditLabel(h);
        break;
    default:
        break;
    }
    // The tree is checked before m_items, which is a member of it.
    if (hTo != nullptr && TreeOf(hwnd) == this && m_items.IsItem(hTo))
        Select(hTo, TVC_BYKEYBOARD);
}

// Takes the focus, tells the parent of the click and then acts on what lies under the pointer.
void CTreeView::OnButtonDown(POINT pt, bool bDouble)
{
    const HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);  // ends an edit in progress, keeping its text
    if (TreeOf(hwnd) != this)
        return;
    NMHDR nm;
    bool bAlive = false;
    Notify(bDouble ? NM_DBLCLK : NM_CLICK, &nm, &bAlive);
    if (!bAlive)
        return;
    // Tested after the notification, since the handler may have changed which item lies at the
    // point.
    const TVHITTESTINFO hit = HitTest(pt);
    if (hit.hItem == nullptr)
        return;
    // The button toggles on either press of a double click, the item itself only on the second;
    // the first has selected it.
    if ((hit.flags & TVHT_ONITEMBUTTON) || (bDouble && (hit.flags & TVHT_ONITEM)))
        Expand(hit.hItem, TVE_TOGGLE);
    else if (hit.flags & TVHT_ONITEM)
        Select(hit.hItem, TVC_BYMOUSE);
}

LRESULT CTreeView::ItemMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TVM_INSERTITEM:
        return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
        return Delete(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_GETITEMRECT: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (prc == nullptr)
            return FALSE;
        // The caller passes the item's handle in the first bytes of the rectangle, so it must be
        // read before the answer is written over it.
        HTREEITEM hItem = *reinterpret_cast<HTREEITEM*>(prc);
        // A hidden item has no row and therefore no rectangle.
        if (!m_items.IsItem(hItem) || m_items.RowOf(hItem) < 0)
            return FALSE;
        *prc = LabelRect(hItem);
        // With wParam 0 the rectangle is widened to the whole row; otherwise it is the label
        // alone.
        if (wParam == 0) {
            RECT rcClient{};
            GetClientRect(m_hwnd, &rcClient);
            prc->left = 0;
            prc->right = rcClient.right;
        }
        return TRUE;
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_items.GetCount());
    case TVM_GETINDENT:
        return kIndent;
    case TVM_GETITEMHEIGHT:
        return ItemHeight();
    case TVM_GETVISIBLECOUNT:
        return RowsPerPage();
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(
            GetNext(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
    case TVM_SELECTITEM: {
        auto hItem = reinterpret_cast<HTREEITEM>(lParam);
        if (wParam == TVGN_CARET)
            return Select(hItem, TVC_UNKNOWN);
        if (wParam == TVGN_FIRSTVISIBLE && m_items.IsItem(hItem)) {
            EnsureVisible(hItem);
            // EnsureVisible alone may leave the item anywhere in the window; this asks for its row
            // at the top.
            ScrollTo(std::max(0, m_items.RowOf(hItem)), m_xScroll);
            return TRUE;
        }
        return FALSE;
    }
    case TVM_GETITEM:
        return GetItem(reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM:
        return SetItem(reinterpret_cast<const TVITEM*>(lParam));
    case TVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(EditLabel(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_hwndEdit);
    case TVM_HITTEST: {
        auto* pInfo = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (pInfo == nullptr)
            return 0;
        const TVHITTESTINFO hit = HitTest(pInfo->pt);
        pInfo->flags = hit.flags;
        pInfo->hItem = hit.hItem;
        return reinterpret_cast<LRESULT>(hit.hItem);
    }
    case TVM_ENSUREVISIBLE: {
        auto hItem = reinterpret_cast<HTREEITEM>(lParam);
        if (!m_items.IsItem(hItem))
            return FALSE;
        for (HTREEITEM p = hItem->pParent; p != nullptr && !p->bExpanded; p = p->pParent) {
            // Opened directly, so the parent gets no expand notifications and cannot refuse.
            p->bExpanded = true;
            Changed();
        }
        EnsureVisible(hItem);
        return TRUE;
    }
    case TVM_ENDEDITLABELNOW:
        // A nonzero wParam cancels the edit; zero offers the text to the parent.
        return EndEdit(wParam != 0);
    default:
        return 0;
    }
}

LRESULT CTreeView::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Says that the background is dealt with, so nothing is erased ahead of WM_PAINT.
        return 1;
    case WM_SETFONT:
        m_hFont = reinterpret_cast<HFONT>(wParam);
        m_cyItem = 0;
        // Widths measured with the old font no longer hold. An edit that is open gets the new font
        // as well, below.
        m_items.ForgetWidths();
        Changed();
        if (m_hwndEdit != nullptr)
            SendMessage(m_hwndEdit, WM_SETFONT, wParam, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_COMMAND:
        // The label edit widens with its text, before the text is shown.
        if (HIWORD(wParam) == EN_UPDATE && m_hwndEdit != nullptr
            && reinterpret_cast<HWND>(lParam) == m_hwndEdit && m_items.IsItem(m_hEditItem)) {
            const RECT rc = EditRect(m_hEditItem, m_hwndEdit);
            // Only the size changes; SWP_NOMOVE keeps the edit at its label, so the zeros for the
            // position are not used.
            SetWindowPos(m_hwndEdit, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_GETDLGCODE:
        // In a dialog the arrows and characters come to the tree instead of moving between the
        // controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        Changed();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateItem(m_hCaret);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))},
                     message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        // Whole notches only. A delta of -240 is -2 notches, which moves the top row 6 further
        // down; less than one notch scrolls nothing.
        const int nNotches = static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
        ScrollTo(m_nTop - 3 * nNotches, m_xScroll);
        return 0;
    }
    case WM_DESTROY:
        // Cleared before the children are destroyed, so EditProc finds the edit released and sends
        // no TVN_ENDLABELEDIT from a tree that is going away.
        m_hReopen = nullptr;
        m_hwndEdit = nullptr;  // a child: destroyed with the tree
        m_hEditItem = nullptr;
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    default:
        // Tree messages in this range without a case in ItemMessage answer 0 and do not reach
        // DefWindowProc.
        if (message >= TV_FIRST && message <= TVM_GETITEMHEIGHT)
            return ItemMessage(message, wParam, lParam);
        break;
    }
    return DefWindowProc(m_hwnd, message, wParam, lParam);
}

namespace {

// The constant exists for the call that initializes it, which declares the class as the program
// loads.
[[maybe_unused]] const bool s_bTreeViewDeclared =
    DeclareControlClass(WC_TREEVIEW, ObjectControlProc<CTreeView>);

}  // namespace
}  // namespace platform::wm
