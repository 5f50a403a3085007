// The child frame of a map view: its bars, caption and menu.
#include "app/ChildFrame.h"

#include "platform/mfc/CmdUI.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_COMMAND(ID_VIEW_RULERS, OnViewRulers)
ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateViewRulers)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

CScrollBar* CChildFrame::GetScrollBarCtrl(int nBar) const
{
    return CMDIChildWnd::GetScrollBarCtrl(nBar);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
}

BOOL CChildFrame::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    return CMDIChildWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

void CChildFrame::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIChildWnd::OnUpdateFrameMenu(bActivate, pActivateWnd, hMenuAlt);
}

CScrollBar* CChildFrame::GetHScrollBarCtrl() const
{
    return nullptr;
}

CScrollBar* CChildFrame::GetVScrollBarCtrl() const
{
    return nullptr;
}

void CChildFrame::SetTitleFromDocument()
{
}

CWnd* CChildFrame::GetHorzRuler()
{
    return nullptr;
}

CWnd* CChildFrame::GetVertRuler()
{
    return nullptr;
}

void CChildFrame::OnViewRulers()
{
}

void CChildFrame::OnUpdateViewRulers(CCmdUI* /*pCmdUI*/)
{
}

void CChildFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CMDIChildWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CChildFrame::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CMDIChildWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CChildFrame::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    return CMDIChildWnd::OnToolTipText(nID, pNMHDR, pResult);
}
