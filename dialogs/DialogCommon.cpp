// The help request, the help keys and the control wrappers' guard that the
// library's dialogs and sheets share, and the pages' change mark.
#include "dialogs/DialogCommon.h"

#include <new>

#include "dialogs/Control.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"

void SendHelpToMainWindow(UINT nTopic)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (nTopic == 0 || pMainWnd == nullptr || pMainWnd->GetSafeHwnd() == nullptr)
        return;
    // The record's own size on this platform: receivers check cbSize
    // against sizeof(HELPINFO), never against a constant.
    HELPINFO info;
    info.cbSize = sizeof(HELPINFO);
    info.iContextType = 0;
    info.iCtrlId = 0;
    info.hItemHandle = nullptr;
    info.dwContextId = nTopic;
    info.MousePos = {0, 0};
    pMainWnd->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void SendPageHelp(int nActive, std::span<const UINT> topics)
{
    if (nActive >= 0 && static_cast<size_t>(nActive) < topics.size())
        SendHelpToMainWindow(topics[static_cast<size_t>(nActive)]);
}

bool HelpKeysModified()
{
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

BOOL MakeControlWrappers(const std::function<void()>& make)
{
    try {
        make();
        return TRUE;
    } catch (CException&) {
        // A missing item (CNotSupportedException) is a fault of the template
        // and the code, but it is met like the lack of memory: the dialog
        // cannot work without the wrapper.
    } catch (std::bad_alloc&) {
    }
    AfxMessageBox(IDS_DLG_NOT_ENOUGH_MEMORY, MB_OK);
    return FALSE;
}

void MarkPageChange(int& rnChanged, int nBit, CControl* pLabel)
{
    rnChanged |= nBit;
    if (pLabel == nullptr)
        return;
    pLabel->SetChecked();
    pLabel->Redraw();
}
