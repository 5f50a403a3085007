// CToolBar's tools: a control on the bar, else the button under the pointer,
// whose command is the tool id; the text is asked for (the owner frame
// answers with the part of the command's string after the newline).
#include "platform/mfc/ToolBar.h"
#include "platform/user/Tooltip.h"

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Controls in the room of separators come first.
    const INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        const UINT nStyle = GetButtonStyle(i);
        if ((nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        if (!rect.PtInRect(point))
            continue;
        const UINT nID = GetItemID(i);
        if (nID == 0)
            return -1;
        if (pTI != nullptr) {
            pTI->hwnd = m_hWnd;
            pTI->uId = nID;
            pTI->rect = rect;
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return static_cast<INT_PTR>(nID);
    }
    return -1;
}
