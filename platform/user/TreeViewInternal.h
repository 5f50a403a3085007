// CTreeView: the state of one "SysTreeView32" window and what its messages
// do. TreeView.cpp holds the items' requests, selection, expanding, keys,
// the mouse and the label edit; TreeViewPaint.cpp the geometry of the rows,
// scrolling and drawing.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/TreeItems.h"
#include "platform/user/TreeView.h"

namespace platform::wm {

class CTreeView {
public:
    explicit CTreeView(HWND hwnd)
        : m_hwnd(hwnd)
    {
    }
    CTreeView(const CTreeView&) = delete;
    CTreeView& operator=(const CTreeView&) = delete;

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    // The width of one level of indent, in pixels.
    static constexpr int kIndent = 19;

private:
    // Requests (TreeView.cpp).
    LRESULT ItemMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HTREEITEM Insert(const TVINSERTSTRUCT* pInsert);
    BOOL Delete(HTREEITEM hItem);
    BOOL Expand(HTREEITEM hItem, UINT code);
    BOOL Select(HTREEITEM hItem, UINT action);
    HTREEITEM GetNext(HTREEITEM hItem, UINT code);
    BOOL GetItem(TVITEM* pItem);
    BOOL SetItem(const TVITEM* pItem);
    HWND EditLabel(HTREEITEM hItem);
    BOOL EndEdit(bool bCancel);
    void DropEdit();
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT vk);
    void OnButtonDown(POINT pt, bool bDouble);
    // WM_NOTIFY to the parent; the header is filled in here. The answer, and
    // whether the window is still there (the parent may destroy it).
    LRESULT Notify(UINT code, NMHDR* pHeader, bool* pbAlive);
    bool NotifyTree(UINT code, UINT action, HTREEITEM hOld, HTREEITEM hNew, LRESULT* pResult = nullptr);
    DWORD Style() const;

    // Geometry and drawing (TreeViewPaint.cpp).
    int ItemHeight();
    int RowsPerPage();
    int TextWidth(HDC hdc, HTREEITEM hItem);
    int LevelOffset() const;          // columns before the level-0 items' labels
    RECT LabelRect(HTREEITEM hItem);  // in client coordinates, empty when hidden
    // The label edit's rectangle: the label's place, as wide as the edit's
    // text and room for two more wide characters (so the text grows without
    // scrolling away), within the client area.
    RECT EditRect(HTREEITEM hItem, HWND hwndEdit);
    void Layout();   // scroll bars after a change
    void Changed();  // the shown rows or their widths changed
    void ScrollTo(int nTop, int xScroll);
    void EnsureVisible(HTREEITEM hItem);
    void InvalidateItem(HTREEITEM hItem);
    TVHITTESTINFO HitTest(POINT pt);
    void OnScroll(int nBar, int nRequest);
    void Paint();
    void PaintRow(HDC hdc, HTREEITEM hItem, int y, const RECT& rcClient);

    HWND m_hwnd;
    CTreeItems m_items;
    HTREEITEM m_hCaret = nullptr;
    int m_nTop = 0;     // the first row shown
    int m_xScroll = 0;  // pixels scrolled to the right
    int m_cxAll = 0;    // the widest shown row
    bool m_bLayoutValid = false;
    bool m_bInLayout = false;
    HFONT m_hFont = nullptr;
    int m_cyItem = 0;  // 0 until measured with the font
    // The label edit: its window and item.
    HWND m_hwndEdit = nullptr;
    HTREEITEM m_hEditItem = nullptr;
    bool m_bEnding = false;
    HTREEITEM m_hReopen = nullptr;  // EditLabel asked for while an edit ended
};

}  // namespace platform::wm
