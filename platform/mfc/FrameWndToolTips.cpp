// CFrameWnd's default tooltip texts.
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Tooltip.h"

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR*, LRESULT*)
{
    return FALSE;
}
