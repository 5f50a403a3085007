// CMDIFrameWnd: the main frame of a multiple-document program. Its client
// area is an MDI client window (pane AFX_IDW_PANE_FIRST) holding one
// CMDIChildWnd per view; commands route through the active child before the
// frame, the Window menu's commands arrange the children, and the frame's
// menu bar follows the active child's document template.
#pragma once

#include "platform/mfc/FrameWnd.h"
#include "platform/user/MdiClient.h"

class CMDIChildWnd;

// The Window menu is the last popup of a menu bar that holds a command of
// this range; the window list's commands start at AFX_IDM_FIRST_MDICHILD
// (DocCommands.h).
#define AFX_IDM_WINDOW_FIRST 0xE130u
#define AFX_IDM_WINDOW_LAST 0xE13Fu

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;  // the client window, a child of the frame

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Makes the MDI client (no view): its window list goes in the Window
    // menu of the frame's menu bar.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The client window, sunken, with the id AFX_IDW_PANE_FIRST; FALSE when
    // it could not be made.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The Window popup of a menu bar: searched from the last popup to the
    // first, the first holding a command from AFX_IDM_WINDOW_FIRST to
    // AFX_IDM_WINDOW_LAST. Null when none does.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // --- The children ------------------------------------------------------
    void MDIActivate(CWnd* pWndActivate);
    // The active child (null: none); pbMaximized, when given, tells whether
    // it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    // Activates the child below the active one (MDIPrev: the bottom one).
    void MDINext();
    void MDIPrev();
    void MDIRestore(CWnd* pWnd);
    // Gives the frame pFrameMenu as its menu bar, with the window list in
    // pWindowMenu (either null: unchanged); the former bar's menu, or null.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDITile();
    void MDITile(int nType);
    void MDICascade();
    void MDICascade(int nType);

    // The active child, else the frame itself.
    CFrameWnd* GetActiveFrame() override;
    // The active child's menu, else hMenuAlt or the frame's default menu.
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // The frame's title, with the active child's document while that child
    // is not maximised (the window manager then shows "Frame - [Child]").
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The active child first (its view, document and itself), then the
    // frame's own route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys: the windows of the walk first, then the frame's table, the
    // active child's, and the children's keys (Ctrl+F4, Ctrl+F6).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Window-list commands reach the window manager's frame default.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    // A new frame of the active child's document.
    afx_msg void OnWindowNew();

    DECLARE_MESSAGE_MAP()

private:
    friend class CMDIChildWnd;
    // The frame asking its active child for a command, so that the child
    // does not hand it back (kept outside the object: a handler may delete
    // the frame).
    static CMDIFrameWnd* s_pRoutingFrame;
};
