// CTreeCtrl's members: the tree view's messages.
#include "platform/mfc/TreeCtrl.h"

#include <vector>

// Wraps the tree view's messages. Item members fill a TVITEM, whose mask tells the control which
// fields count, and go through GetItem or SetItem. Label editing has one shared object, m_edit:
// EditLabel and GetEditControl pass the control's edit window to EditFor, which attaches m_edit to
// it, and the destructor detaches it. The other members send a single message to m_hWnd, so the
// window must exist first.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::~CTreeCtrl()
{
    // Letting go here leaves m_edit without a handle when its own destructor runs afterwards, so
    // that one has no window to destroy.
    if (m_edit.m_hWnd != nullptr)
        m_edit.UnsubclassWindow();  // the edit belongs to the tree window, never to us
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, "", dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    // Only the text is marked valid; the control ignores the image, state and lParam fields of
    // this item.
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(m_hWnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // TVI_ROOT in place of an item stands for the whole tree, so no walk over the items is needed.
    return DeleteItem(TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    // TVGN_CARET moves the selection itself; a null hItem leaves nothing selected.
    return static_cast<BOOL>(
        ::SendMessage(m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
}

// nCode is a TVGN_ relation. Null ends a walk; for codes such as TVGN_ROOT hItem does not matter.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(m_hWnd, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

UINT CTreeCtrl::GetCount() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETCOUNT, 0, 0));
}

UINT CTreeCtrl::GetVisibleCount() const
{
    // This is how many items fit in the window, not how many are expanded.
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETVISIBLECOUNT, 0, 0));
}

UINT CTreeCtrl::GetIndent() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETINDENT, 0, 0));
}

// The caller sets mask and hItem first; only the fields named in mask are filled.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem)));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grown until the text fits: a label has no fixed limit.
    for (int nSize = 256;; nSize *= 4) {
        std::vector<char> buffer(static_cast<size_t>(nSize), '\0');
        TVITEM item;
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = nSize;
        // A failed query gives the same empty string as an empty label.
        if (!GetItem(&item))
            return CString();
        const CString text(buffer.data());
        // A text that fills the buffer may have been cut. With 256 bytes, 254 characters are
        // returned at once, while 255 lead to another try with 1024.
        if (text.GetLength() < nSize - 1)
            return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEM item;
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item;
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    // 0 is also the answer when the query fails, so it cannot be told from a stored 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM item;
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item;
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = hItem;
    item.stateMask = nStateMask;
    // Masked again, so bits that were not asked for never get out: state 0x22 with mask 0x02 gives
    // 0x02.
    return GetItem(&item) ? (item.state & nStateMask) : 0;
}

// One pointer serves both ways: the item's handle goes in over the first bytes of lpRect and the
// rectangle comes back in its place. lpRect must not be null, and after FALSE it holds no usable
// rectangle.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(
        ::SendMessage(m_hWnd, TVM_GETITEMRECT, bTextOnly, reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info;
    info.pt = pt;
    const HTREEITEM hItem = HitTest(&info);
    // The flags are passed on even when no item was hit, as they then tell where the point lay.
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return hItem;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

// Returns an object for the edit window: m_edit, or the caller's own when m_edit cannot subclass
// it, null if that one is no CEdit.
CEdit* CTreeCtrl::EditFor(HWND hwndEdit) const
{
    // Comes before the null test so that m_edit also drops an old edit when there is no current
    // one.
    if (m_edit.m_hWnd != nullptr && m_edit.m_hWnd != hwndEdit)
        m_edit.UnsubclassWindow();
    if (hwndEdit == nullptr)
        return nullptr;
    // Subclassed, so the object lets go by itself when the edit ends.
    if (m_edit.m_hWnd == nullptr && !m_edit.SubclassWindow(hwndEdit))
        return dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(hwndEdit));  // the caller's own object
    // The same object serves each edit in turn and belongs to the tree: callers must not delete
    // it.
    return &m_edit;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // Null when the control did not start an edit.
    return EditFor(
        reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return EditFor(reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0)));
}

// TRUE discards the typed text. The edit window ends either way, so a pointer from EditLabel
// should not be used afterwards.
BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_ENDEDITLABELNOW, fCancelWithoutSave, 0));
}
