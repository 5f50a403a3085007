// COleIPFrameWnd: the frame of an object edited in place, a child of the
// container view placed at the item's position and clipped to the view. Its
// control bars go into the container's frame and document window (whose own
// bars with CBRS_HIDE_INPLACE hide meanwhile); its menu is the container's
// groups merged with the server's, and its accelerators are tried before
// the container's. Esc deactivates the object.
#pragma once

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Geometry.h"
#include "platform/ole/OleResizeBar.h"
#include "platform/user/Accelerator.h"

class COleServerDoc;
class CView;

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Made by the server document: a child of the container view (hidden
    // until placed); FALSE when the window or its bars failed.
    virtual BOOL CreateInPlace(COleServerDoc* pDoc, CView* pContainerView, UINT nIDResource);
    // The server's bars in the container's frame and document window; FALSE
    // fails the activation.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // The bars come and go with the object's tools (UI activation).
    virtual void OnShowControlBars(BOOL bShow);
    // Places the frame: the position rectangle (container view's client
    // coordinates) clipped to the clip rectangle.
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    // The merged menu installed in the container's frame, and taken away.
    BOOL MergeMenus(HMENU hMenuContainerGroups, HMENU hMenuServer);
    void RemoveMergedMenu();
    // Loads the container's groups (0: the container frame's own menu) and
    // the server's in-place menu, merges and keeps them until removed.
    BOOL MergeResourceMenus(UINT nIDContainerGroups);
    HMENU GetMergedMenu() const { return m_hMenuMerged; }
    // The server's accelerators first, then the container's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CFrameWnd* GetContainerFrame() const { return m_pMainFrame; }
    CFrameWnd* GetContainerDocFrame() const { return m_pDocFrame; }
    COleServerDoc* GetServerDoc() const { return m_pServerDoc; }
    const CRect& GetPositionRect() const { return m_rectPos; }
    const CRect& GetClipRect() const { return m_rectClip; }
    COleResizeBar& GetResizeBar() { return m_wndResizeBar; }
    // The server's bars made by OnCreateControlBars in the container's frames.
    const CPtrList& GetServerBars() const { return m_listServerBars; }
    // Takes the server's bars out of the container's frames (their windows
    // destroyed) and gives the container back its hidden bars and menu.
    void RemoveServerUI();
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    COleServerDoc* m_pServerDoc = nullptr;  // not owned
    CView* m_pContainerView = nullptr;      // not owned
    CFrameWnd* m_pMainFrame = nullptr;      // not owned
    CFrameWnd* m_pDocFrame = nullptr;       // not owned
    HMENU m_hMenuMerged = nullptr;          // owned
    HACCEL m_hAccelServer = nullptr;
    CRect m_rectPos;
    CRect m_rectClip;
    COleResizeBar m_wndResizeBar;
    HMENU m_hMenuContainer = nullptr;  // the container frame's menu while merged
    HMENU m_hMenuLoaded[2] = {};       // owned: menus loaded for the merge
    UINT m_nIDResource = 0;
    CPtrList m_listServerBars;  // CControlBar*, windows in the container's frames
    CPtrList m_listHiddenBars;  // the container's CBRS_HIDE_INPLACE bars we hid
    CPtrList m_listQuietBars;   // server bars OnCreateControlBars left hidden
    BOOL m_bBarsShown = FALSE;
    BOOL m_bInLayout = FALSE;  // the resize bar's move asks for a layout again

    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void CollectNewBars(CFrameWnd* pFrame, const CPtrList& before);
    void ShowBarsOf(CFrameWnd* pFrame, BOOL bShow);
    // Whether a bar is still in one of the container's frames: a bar
    // destroyed (or deleted) with its frame has left its list.
    bool IsBarAlive(const void* pBar) const;
};
