// CTextEditCtrl: its keys, the right-button menu, the dotted frame, the
// input language and the insert/overwrite switch.
#include "view/TextEditCtrl.h"

#include "platform/user/Messages.h"

BEGIN_MESSAGE_MAP(CTextEditCtrl, CRichEditCtrl)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_NCPAINT()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_INPUTLANGCHANGE, OnInputLangChange)
END_MESSAGE_MAP()

BOOL CTextEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    // FIXME(editor keys): Tab, Enter, Esc, Insert, Ctrl+M and Shift+F10.
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

void CTextEditCtrl::SetInsertMode(BOOL bInsert)
{
    // FIXME(editor keys): the Insert key put into the queue.
    m_bInsertMode = bInsert ? 1 : 0;
}

void CTextEditCtrl::ShowContextMenu(int, int)
{
    // FIXME(editor keys): menu 109.
}

LRESULT CTextEditCtrl::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    // FIXME(editor keys): one pixel of frame on every side.
    return Default();
}

void CTextEditCtrl::OnNcPaint()
{
    // FIXME(editor keys): the dotted frame.
}

void CTextEditCtrl::OnContextMenu(CWnd*, CPoint pos)
{
    ShowContextMenu(pos.x, pos.y);
}

void CTextEditCtrl::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    ShowContextMenu(point.x, point.y);
}

LRESULT CTextEditCtrl::OnInputLangChange(WPARAM wParam, LPARAM)
{
    m_nCharSet = static_cast<BYTE>(wParam);
    return Default();
}
