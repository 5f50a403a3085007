// CToolBar's tools: a button under the pointer is a tool with its id.
#include "platform/mfc/ToolBar.h"

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CControlBar::OnToolHitTest(point, pTI);
}
