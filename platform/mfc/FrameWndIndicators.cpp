// CFrameWnd's key indicators in the status bar.
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI*) {}
