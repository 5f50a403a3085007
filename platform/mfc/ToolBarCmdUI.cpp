// CToolBar's idle-time command update of its buttons.
#include "platform/mfc/ToolBar.h"

void CToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
