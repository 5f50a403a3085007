// CMDIChildWnd: a frame inside the MDI client of a CMDIFrameWnd, holding one
// view of a document. It is made through the client (WM_MDICREATE), becomes
// active when raised, clicked or shown, and while active it puts its
// template's menu on the main frame's bar and its document's title in its
// caption (":n" for the document's n-th frame).
#pragma once

#include "platform/mfc/FrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    // The menu the main frame shows while this child is active: the
    // template's (from the creation context), not owned.
    HMENU m_hMenuShared = nullptr;

    // Made through pParentWnd's client (null: the application's main
    // window, which must be an MDI frame), hidden unless dwStyle says
    // WS_VISIBLE: then it is raised, shown as the style says (minimised,
    // maximised or normal) and activated. FALSE when it could not be made.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    // The title (first part of the string nIDResource) and icon of the id;
    // the menu and accelerators come from the template.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Leaves through the client, which activates the next child.
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    // Shows the child (-1: as the active child is, maximised when it is)
    // and makes it the active one.
    void ActivateFrame(int nCmdShow = -1) override;
    // The main frame's title first, then this caption: the document's
    // title, ":n" for its n-th frame.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Activating: the main frame shows hMenuAlt, else the document's
    // default menu, else m_hMenuShared, with its Window popup's list. The
    // last child going: the main frame's own menu comes back. Otherwise the
    // window list is refreshed.
    virtual void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);
    // Its view, its document and itself; then, unless the main frame is
    // asking, the main frame's own route and the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys are translated by the main frame (whose window gets the
    // commands): the child's table is its GetDefaultAccelerator.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnMDIActivateMsg(WPARAM wParam, LPARAM lParam);
    // The child became (bActivate) or stopped being the active child.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};
