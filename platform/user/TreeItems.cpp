// CTreeItems: linking, unlinking and the list of shown rows.
#include "platform/user/TreeItems.h"

namespace platform::wm {

// The tree owns the new item until Delete frees it. The caller has to report the change to the
// view; only the row list is marked stale here.
HTREEITEM CTreeItems::Insert(HTREEITEM hParent, HTREEITEM hAfter, std::string text, LPARAM lParam)
{
    if (hParent == TVI_ROOT)
        hParent = nullptr;
    if (hParent != nullptr && !IsItem(hParent))
        return nullptr;
    // References to the ends of the sibling list, the parent's or the tree's own, so the same
    // linking serves both levels.
    HTREEITEM& rFirst = hParent != nullptr ? hParent->pFirstChild : m_pFirst;
    HTREEITEM& rLast = hParent != nullptr ? hParent->pLastChild : m_pLast;
    auto* p = new _TREEITEM;
    p->pParent = hParent;
    p->text = std::move(text);
    p->lParam = lParam;
    p->nLevel = hParent != nullptr ? hParent->nLevel + 1 : 0;
    // IsItem looks the handle up without reading through it, so TVI_LAST and stale handles can be
    // tested before pParent is read.
    if (hAfter != TVI_FIRST && !(IsItem(hAfter) && hAfter->pParent == hParent))
        hAfter = rLast;  // TVI_LAST, or a handle that is no sibling
    // A null hAfter at this point means the parent has no children yet.
    if (hAfter == TVI_FIRST || hAfter == nullptr) {
        p->pNext = rFirst;
        if (rFirst != nullptr)
            rFirst->pPrev = p;
        else
            rLast = p;
        rFirst = p;
    } else {
        p->pPrev = hAfter;
        p->pNext = hAfter->pNext;
        if (hAfter->pNext != nullptr)
            hAfter->pNext->pPrev = p;
        else
            rLast = p;
        hAfter->pNext = p;
    }
    m_items.insert(p);
    m_bRowsValid = false;
    return p;
}

// Takes the item out of its sibling list only. Its pParent, its children and its entry in m_items
// stay, for Delete to deal with.
void CTreeItems::Unlink(HTREEITEM p)
{
    HTREEITEM& rFirst = p->pParent != nullptr ? p->pParent->pFirstChild : m_pFirst;
    HTREEITEM& rLast = p->pParent != nullptr ? p->pParent->pLastChild : m_pLast;
    if (p->pPrev != nullptr)
        p->pPrev->pNext = p->pNext;
    else
        rFirst = p->pNext;
    if (p->pNext != nullptr)
        p->pNext->pPrev = p->pPrev;
    else
        rLast = p->pPrev;
    if (p->pParent != nullptr && p->pParent->pFirstChild == nullptr)
        p->pParent->bExpanded = false;  // a leaf again
    p->pPrev = p->pNext = nullptr;
}

bool CTreeItems::IsWithin(HTREEITEM hItem, HTREEITEM hTop)
{
    for (HTREEITEM p = hItem; p != nullptr; p = p->pParent) {
        if (p == hTop)
            return true;
        // Levels fall by one with each step up, so an item above hTop's level can no longer meet
        // it.
        if (p->nLevel < (hTop != nullptr ? hTop->nLevel : 0))
            return false;
    }
    return false;
}

// Lists the rows in preorder without recursion. The reference stays good for its contents only
// until the tree changes and the rows are listed again.
const std::vector<HTREEITEM>& CTreeItems::Rows()
{
    if (m_bRowsValid)
        return m_rows;
    m_rows.clear();  // may hold freed items: their row numbers are not reset
    HTREEITEM p = m_pFirst;
    while (p != nullptr) {
        p->nRow = static_cast<int>(m_rows.size());
        m_rows.push_back(p);
        if (p->bExpanded && p->pFirstChild != nullptr) {
            p = p->pFirstChild;
            continue;
        }
        // At the end of a sibling list, climb to the nearest ancestor that has a next sibling;
        // running out of ancestors ends the listing.
        while (p != nullptr && p->pNext == nullptr)
            p = p->pParent;
        if (p != nullptr)
            p = p->pNext;
    }
    m_bRowsValid = true;
    return m_rows;
}

int CTreeItems::RowOf(HTREEITEM hItem)
{
    if (!IsItem(hItem))
        return -1;
    const std::vector<HTREEITEM>& rows = Rows();
    const int nRow = hItem->nRow;
    // A hidden item keeps the number of an earlier listing, so the number counts only if that row
    // really holds the item.
    return nRow >= 0 && nRow < static_cast<int>(rows.size()) && rows[nRow] == hItem ? nRow : -1;
}

HTREEITEM CTreeItems::NextShown(HTREEITEM hItem)
{
    const std::vector<HTREEITEM>& rows = Rows();
    const int nRow = RowOf(hItem);
    // A hidden or unknown item has row -1 and gets null, not the first row.
    return nRow >= 0 && nRow + 1 < static_cast<int>(rows.size()) ? rows[nRow + 1] : nullptr;
}

HTREEITEM CTreeItems::PreviousShown(HTREEITEM hItem)
{
    const int nRow = RowOf(hItem);
    return nRow > 0 ? Rows()[nRow - 1] : nullptr;
}

}  // namespace platform::wm
