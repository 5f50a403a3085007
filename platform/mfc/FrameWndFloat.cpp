// CFrameWnd's floating bars: the mini-frames they float in.
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"

void CFrameWnd::FloatControlBar(CControlBar*, CPoint, DWORD) {}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD)
{
    return nullptr;
}
