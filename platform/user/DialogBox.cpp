// Modal dialogs: the owner disabled around the dialog's own loop, the dialog
// shown when the loop first goes idle, WM_ENTERIDLE to the owner, and
// EndDialog, which gives the owner back its input before the dialog goes.
#include "platform/user/DialogInternal.h"

#include "platform/base/Resource.h"
#include "platform/user/ModalLoop.h"

namespace platform::dlg {
namespace {

// Puts the owner back and destroys the dialog however the loop ends, also
// when a procedure's exception leaves it.
class ModalGuard {
public:
    explicit ModalGuard(HWND hDlg)
        : m_hDlg(hDlg)
    {
    }
    ~ModalGuard()
    {
        try {
            DialogState* pState = FindDialog(m_hDlg);
            if (pState != nullptr) {
                pState->pRun = nullptr;
                if (pState->hwndDisabledOwner != nullptr) {
                    const HWND hOwner = pState->hwndDisabledOwner;
                    pState->hwndDisabledOwner = nullptr;
                    EnableWindow(hOwner, TRUE);
                }
            }
            if (IsWindow(m_hDlg))
                DestroyWindow(m_hDlg);
        } catch (...) {
            // Already leaving by an exception, or the dialog's own
            // destruction threw: the window is gone either way.
        }
    }
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

private:
    HWND m_hDlg = nullptr;
};

bool MessageWaiting()
{
    MSG msg;
    return PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

}  // namespace

INT_PTR RunModal(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndParent, DLGPROC proc, LPARAM param)
{
    HWND hOwner = hWndParent != nullptr ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
    if (hOwner != nullptr && !IsWindow(hOwner))
        hOwner = nullptr;
    const HWND hDlg = CreateFromTemplate(hInstance, tmpl, hWndParent, proc, param, true);
    if (hDlg == nullptr)
        return -1;
    ModalRun run;
    DialogState& state = DialogOf(hDlg);
    run.bEnded = state.bEnded;
    run.nResult = state.nResult;
    state.pRun = &run;
    ModalGuard guard(hDlg);
    if (run.bEnded)
        return run.nResult;  // EndDialog during WM_INITDIALOG: never shown
    if (hOwner != nullptr && IsWindowEnabled(hOwner)) {
        state.hwndDisabledOwner = hOwner;
        EnableWindow(hOwner, FALSE);
    }
    const bool bIdleMessages = !(tmpl.style & DS_NOIDLEMSG) && hOwner != nullptr;
    bool bShown = false;
    bool bIdleSent = false;
    auto done = [&]() {
        if (run.bEnded || !IsWindow(hDlg))
            return true;
        if (MessageWaiting())
            return false;
        if (!bShown) {
            // Shown once everything queued before it ran, as a person sees it.
            bShown = true;
            if (!IsWindowVisible(hDlg))
                ShowWindow(hDlg, SW_SHOWNORMAL);
            if ((tmpl.style & DS_SETFOREGROUND) && IsWindow(hDlg))
                SetForegroundWindow(hDlg);
            return run.bEnded || !IsWindow(hDlg);
        }
        if (bIdleMessages && !bIdleSent && IsWindow(hOwner)) {
            bIdleSent = true;
            SendMessage(hOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hDlg));
        }
        return run.bEnded || !IsWindow(hDlg);
    };
    auto preTranslate = [&](MSG& msg) {
        bIdleSent = false;
        return IsDialogMessage(hDlg, &msg) != FALSE;
    };
    RunModalLoop(ModalKind::Dialog, hDlg, done, preTranslate);
    return run.bEnded ? run.nResult : 0;
}

}  // namespace platform::dlg

using namespace platform::dlg;

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    UINT nID = 0;
    if (!platform::ResourceNumber(lpTemplateName, nID))
        return -1;
    const platform::DialogResource* pRecord = platform::FindDialogResource(hInstance, nID);
    if (pRecord == nullptr)
        return -1;
    return platform::DialogBoxFromRecord(hInstance, *pRecord, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    DialogTemplate tmpl;
    if (!ReadTemplate(hDialogTemplate, tmpl))
        return -1;
    return RunModal(hInstance, tmpl, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBox(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

INT_PTR platform::DialogBoxFromRecord(HINSTANCE hInstance, const DialogResource& dialog, HWND hWndParent,
                                      DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    DialogTemplate tmpl;
    ReadRecord(dialog, tmpl);
    return RunModal(hInstance, tmpl, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogState* pState = FindDialog(hDlg);
    if (pState == nullptr)
        return FALSE;
    const bool bModal = pState->bModal;
    pState->bEnded = true;
    pState->nResult = nResult;
    if (pState->pRun != nullptr) {
        pState->pRun->bEnded = true;
        pState->pRun->nResult = nResult;
    }
    // The owner first, so that activation passes to it as the dialog hides.
    if (pState->hwndDisabledOwner != nullptr) {
        const HWND hOwner = pState->hwndDisabledOwner;
        pState->hwndDisabledOwner = nullptr;
        EnableWindow(hOwner, TRUE);
    }
    if (IsWindow(hDlg))
        ShowWindow(hDlg, SW_HIDE);
    if (bModal)
        platform::EndModalLoop(hDlg);
    return TRUE;
}
