// CFrameWnd's key indicators in the status bar: the CAP, NUM and SCRL panes
// show their text while the lock is on and are blank while it is off. The
// overwrite indicator is the program's to decide: it passes on.
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    UINT nVK = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVK = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVK = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVK = VK_SCROLL;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable((::GetKeyState(static_cast<int>(nVK)) & 0x0001) != 0);
}
