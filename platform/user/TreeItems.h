// CTreeItems: the items of one tree view and the rows they show. Items are
// linked to their parent and siblings; every walk (deleting a subtree,
// listing the rows of the expanded items, the destructor) is a loop, so a
// chain of 100,000 levels costs no stack. The rows are listed again only
// when the shape of what is shown changed, and only when asked.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/user/TreeView.h"

struct _TREEITEM {
    _TREEITEM* pParent = nullptr;
    _TREEITEM* pFirstChild = nullptr;
    _TREEITEM* pLastChild = nullptr;
    _TREEITEM* pPrev = nullptr;
    _TREEITEM* pNext = nullptr;
    std::string text;
    LPARAM lParam = 0;
    int nLevel = 0;       // 0 for the items under the root
    int nTextWidth = -1;  // measured once, -1 until then
    int nRow = -1;        // in the rows listed last when it is there (CTreeItems::RowOf)
    bool bExpanded = false;
};

namespace platform::wm {

class CTreeItems {
public:
    CTreeItems() = default;
    CTreeItems(const CTreeItems&) = delete;
    CTreeItems& operator=(const CTreeItems&) = delete;
    ~CTreeItems() { DeleteAll(); }

    // A live item of this tree (a handle may be stale or foreign).
    bool IsItem(HTREEITEM hItem) const { return hItem != nullptr && m_items.count(hItem) != 0; }
    // hParent TVI_ROOT or null for the top level; hAfter TVI_FIRST, TVI_LAST
    // or a child of hParent (anything else: last). Null when hParent is not
    // an item.
    HTREEITEM Insert(HTREEITEM hParent, HTREEITEM hAfter, std::string text, LPARAM lParam);
    // Unlinks and frees the item and its subtree; onEach hears of every item
    // before it is freed, children before their parent.
    template <class F>
    void Delete(HTREEITEM hItem, F&& onEach);
    void DeleteAll()
    {
        while (m_pFirst != nullptr)
            Delete(m_pFirst, [](HTREEITEM) {});
    }
    size_t GetCount() const { return m_items.size(); }
    HTREEITEM GetRoot() const { return m_pFirst; }
    // Whether hItem lies in the subtree of hTop (itself included); walks up.
    static bool IsWithin(HTREEITEM hItem, HTREEITEM hTop);
    // Every label is to be measured again (a new font).
    void ForgetWidths()
    {
        for (HTREEITEM h : m_items)
            h->nTextWidth = -1;
    }
    // The shown rows are to be listed again.
    void RowsChanged() { m_bRowsValid = false; }
    // The items shown, top to bottom: the top level and the children of
    // expanded items whose ancestors are all expanded.
    const std::vector<HTREEITEM>& Rows();
    // The item's row, -1 when it is hidden (a collapsed ancestor).
    int RowOf(HTREEITEM hItem);
    // The next and previous shown item, null past either end.
    HTREEITEM NextShown(HTREEITEM hItem);
    HTREEITEM PreviousShown(HTREEITEM hItem);

private:
    void Unlink(HTREEITEM hItem);

    HTREEITEM m_pFirst = nullptr;
    HTREEITEM m_pLast = nullptr;
    std::unordered_set<HTREEITEM> m_items;
    std::vector<HTREEITEM> m_rows;
    bool m_bRowsValid = true;
};

template <class F>
void CTreeItems::Delete(HTREEITEM hItem, F&& onEach)
{
    if (!IsItem(hItem))
        return;
    Unlink(hItem);
    // Post-order without a stack: down to a leaf, free it, go on with its
    // next sibling or climb to its parent, which is a leaf by then.
    HTREEITEM p = hItem;
    while (p != nullptr) {
        while (p->pFirstChild != nullptr)
            p = p->pFirstChild;
        HTREEITEM pUp = p == hItem ? nullptr : p->pParent;
        HTREEITEM pNext = p == hItem ? nullptr : p->pNext;
        if (pUp != nullptr) {
            pUp->pFirstChild = pNext;
            if (pNext == nullptr)
                pUp->pLastChild = nullptr;
            else
                pNext->pPrev = nullptr;
        }
        onEach(p);
        m_items.erase(p);
        delete p;
        p = pNext != nullptr ? pNext : pUp;
    }
    m_bRowsValid = false;
}

}  // namespace platform::wm
