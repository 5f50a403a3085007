// CPopupList: the borderless popup window that a frame opens under a popup
// button of a toolbar: a column of commands, each shown by the tooltip part
// of its string, separators between them. The item under the pointer is the
// current one and its prompt shows in the status line; a click runs it (the
// command is posted to the owner) and any key, click elsewhere or click on
// the frame closes the popup. Closing tells the owner with "Close popup";
// the object deletes itself when its window is gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"

class CDC;

// One entry of a popup list.
struct PopupItem {
    UINT nID = 0;  // 0: a separator
    int nWidth = 0;
    int nHeight = 0;
    UINT nState = 0;  // kCurrent when it is the current item

    static constexpr UINT kCurrent = 0x0001;
};

class CPopupList : public CWnd {
public:
    CPopupList();
    ~CPopupList() override;

    // Builds the items of pIDs (0: a separator) and shows the popup without
    // activating it, its bottom edge at y and its left edge at x, owned by
    // pParent. FALSE when the window cannot be made.
    virtual BOOL CreatePopup(CWnd* pParent, int x, int y, const UINT* pIDs, int nCount);
    virtual void DrawItem(CDC* pDC, const CRect& rect, UINT nID, UINT nState);
    virtual void MeasureItem(PopupItem& item);
    // Every id its item, measured; the total size: the widest item + 2, the
    // heights summed + 2.
    virtual void BuildItems(const UINT* pIDs, int nCount);
    // Posts the current item's command (lParam 0) to the owner; nothing for
    // no current item or a separator.
    virtual void ExecuteItem();
    virtual void InvalidateItem(int nIndex);
    // The item's rectangle, client coordinates: as wide as the item area,
    // stacked under the items before it.
    virtual CRect GetItemRect(int nIndex) const;
    // The item under a client point, -1 for none.
    virtual int HitTest(int x, int y) const;

    // Keys, a press anywhere and a release inside the popup close it (the
    // presses and the release run the current item first); TRUE when the
    // message was taken. The frame offers every message of the thread here
    // while the popup is open.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const PopupItem& GetItem(int nIndex) const { return *m_items[static_cast<size_t>(nIndex)]; }
    int GetCurrentItem() const { return m_nCurrent; }
    CSize GetItemAreaSize() const { return CSize(m_nTotalWidth, m_nTotalHeight); }

    // Set from construction: the object deletes itself with its window.
    BOOL m_bAutoDelete = TRUE;

protected:
    void PostNcDestroy() override;

    // Marks nIndex current (-1: none), repainting both items, and shows the
    // prompt of the new current item (the idle prompt for none or a
    // separator) in the owner's status line.
    void SetCurrentItem(int nIndex);
    void SendPrompt(UINT nID);
    // The tooltip part (after the first '\n') of the command's string, at
    // most 255 characters.
    static CString ItemText(UINT nID);
    // Starts leave tracking once per stay of the pointer.
    void TrackLeave();
    // Text of the items, made from the system's menu font.
    CFont& ItemFont() { return m_font; }

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<PopupItem>> m_items;
    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
    int m_nCurrent = -1;
    bool m_bTracking = false;  // leave tracking is on
    int m_nItemHeight = 0;

private:
    CFont m_font;
};
