// COM's initialisation count, the application lock, user control, and the
// end of OLE as the application ends.
#include "platform/ole/OleInit.h"

#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/OleClipboard.h"
#include "platform/user/Messages.h"

namespace {

struct OleState {
    int nInitCount = 0;
    bool bAppInit = false;
    LONG nLocks = 0;
    bool bUserCtrl = true;
};

OleState& OleInitState()
{
    static OleState state;
    return state;
}

// The last lock went while a container was in control: the application
// ends as though its user had closed it.
void EndApplication()
{
    OleState& state = OleInitState();
    if (state.bUserCtrl)
        return;
    state.bUserCtrl = true;  // once
    if (CWnd* pMainWnd = AfxGetMainWnd()) {
        if (pMainWnd->IsWindowEnabled())
            pMainWnd->DestroyWindow();
        return;
    }
    PostQuitMessage(0);
}

}  // namespace

HRESULT CoInitialize(void*)
{
    return OleInitState().nInitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    OleState& state = OleInitState();
    if (state.nInitCount > 0)
        --state.nInitCount;
}

BOOL AfxOleInit()
{
    OleState& state = OleInitState();
    if (!state.bAppInit) {
        if (FAILED(CoInitialize(nullptr)))
            return FALSE;
        state.bAppInit = true;
        platform::SetOleTermHook(&AfxOleTerm);
    }
    return TRUE;
}

void AfxOleTerm()
{
    OleState& state = OleInitState();
    if (!state.bAppInit)
        return;
    state.bAppInit = false;
    // A clipboard held open elsewhere keeps the data object; there is no
    // one left to tell.
    (void)OleFlushClipboard();
    CoUninitialize();
}

void AfxOleLockApp()
{
    ++OleInitState().nLocks;
}

void AfxOleUnlockApp()
{
    OleState& state = OleInitState();
    if (state.nLocks <= 0)
        return;  // an unlock without its lock changes nothing
    if (--state.nLocks == 0)
        EndApplication();
}

BOOL AfxOleCanExitApp()
{
    return OleInitState().nLocks == 0 ? TRUE : FALSE;
}

void AfxOleSetUserCtrl(BOOL bUserCtrl)
{
    OleInitState().bUserCtrl = bUserCtrl != FALSE;
}

BOOL AfxOleGetUserCtrl()
{
    return OleInitState().bUserCtrl ? TRUE : FALSE;
}

namespace platform {

void ResetOleState()
{
    OleInitState() = OleState();
    SetOleTermHook(nullptr);
}

}  // namespace platform
