// CStatusBar: the class library's status bar, a control bar on the status-bar
// control. Its panes are set from an array of ids (SetIndicators): a
// separator is a pane the program fills, any other id shows its string (the
// key indicators "CAP", "NUM", "OVR"...) and is updated at idle time as a
// command of that id, blank while disabled. The first pane of id 0 is the
// bar's window text, so the frame's prompts (SetMessageText) land there.
// Owner-drawn panes are drawn by DrawItem; double-clicks on a pane reach the
// parent frame as WM_NOTIFY NM_DBLCLK from the bar's id.
#pragma once

#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DocCommands.h"
#include "platform/user/StatusBar.h"

// The id of a pane the program fills itself (and of a toolbar's separator).
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif

// Pane styles: the control's drawing types in the low bits, the class
// library's own above them.
#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000u  // no text shown
#define SBPS_STRETCH 0x08000000u   // takes the width the others leave

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;
    ~CStatusBar() override;

    // The bar's control, a child of pParentWnd along the side of dwStyle's
    // CBRS_ALIGN_* (CBRS_* bits are the bar's, the rest the window's); with
    // a size grip when the parent has a sizing border.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id, as wide as its string in the bar's font; a separator
    // is empty and 0 wide, and one in front stretches. FALSE (the panes
    // then stand as far as they were made) when an id other than a
    // separator has no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The first pane of that id, or -1.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client area (empty for no pane).
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    // bUpdate repaints the pane when the text changed. FALSE for no pane.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // The pane's id, style (SBPS_*) and text width in pixels.
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    // Paints an owner-drawn pane (SBPS_OWNERDRAW): itemID is the pane,
    // rcItem inside its border. The default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    // Along the side: the stretched length (or the panes' widths) and one
    // line of the bar's font with the panes' borders across.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Each pane of an id updated as that command: the bar's own handlers
    // first, then the owner's (never disabled for want of one).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // WM_DRAWITEM the control sent its parent comes to DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    struct Pane {
        UINT nID = ID_SEPARATOR;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;  // the text's width, borders and margins not counted
        CString strText;
    };

    // Gives the control the parts' right edges (after widths or styles
    // changed, or the bar's width) and the panes' texts and types.
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
    // Gives the control one pane's text and type.
    void UpdatePaneText(int nIndex);
    const Pane* PaneAt(int nIndex) const;

    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The control paints itself, the bar's own borders not drawn.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::vector<Pane> m_panes;
};
