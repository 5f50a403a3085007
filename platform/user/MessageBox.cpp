// Message boxes (see MessageBox.h): the box's dialog procedure, its modal
// run with the owner disabled, the queries of running boxes, MessageBeep and
// the string-resource form of the class library's AfxMessageBox.
#include "platform/user/MessageBox.h"

#include <algorithm>
#include <optional>

#include "platform/host/Host.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBoxInternal.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"

namespace platform::wm {
namespace {

// The boxes running now, innermost last.
std::vector<MessageBoxState*>& RunningBoxes()
{
    static std::vector<MessageBoxState*> boxes;
    return boxes;
}

MessageBoxState* StateOf(HWND hwnd)
{
    return reinterpret_cast<MessageBoxState*>(GetWindowLong(hwnd, DWLP_USER));
}

void Answer(MessageBoxState& state, int answer)
{
    state.answer = answer;
    state.bDone = true;
    EndModalLoop(state.hwnd);
}

INT_PTR MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* pState = reinterpret_cast<MessageBoxState*>(lParam);
        pState->hwnd = hwnd;
        SetWindowLong(hwnd, DWLP_USER, lParam);
        LayOutMessageBox(*pState);
        return FALSE;  // the run puts the focus on the default button
    }
    MessageBoxState* pState = StateOf(hwnd);
    if (pState == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const auto& buttons = pState->buttons;
        if (std::find(buttons.begin(), buttons.end(), id) != buttons.end())
            Answer(*pState, id);
        else if (id == IDCANCEL && pState->bCanClose)
            Answer(*pState, buttons.front());  // a lone OK
        return TRUE;
    }
    case WM_PAINT:
        PaintMessageBoxIcon(hwnd, pState->type);
        return TRUE;
    default:
        return FALSE;
    }
}

// Disables the owner (or, for a task-modal box without one, every top-level
// window) while the box runs and gives back what it disabled.
class OwnerDisabler {
public:
    OwnerDisabler(HWND hwndOwner, UINT type)
    {
        if (hwndOwner != nullptr) {
            Disable(hwndOwner);
        } else if (type & MB_TASKMODAL) {
            std::vector<HWND> tops;
            EnumWindows(
                [](HWND hwnd, LPARAM lParam) {
                    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&tops));
            for (HWND hwnd : tops)
                Disable(hwnd);
        }
    }
    ~OwnerDisabler()
    {
        for (HWND hwnd : m_disabled)
            EnableWindow(hwnd, TRUE);
    }
    OwnerDisabler(const OwnerDisabler&) = delete;
    OwnerDisabler& operator=(const OwnerDisabler&) = delete;

private:
    void Disable(HWND hwnd)
    {
        if (IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            m_disabled.push_back(hwnd);
        }
    }
    std::vector<HWND> m_disabled;
};

// Everything a box holds while it runs goes when the run ends, however it
// ends: the box leaves the list, the owner comes back enabled and active,
// and the window is destroyed.
class BoxRun {
public:
    explicit BoxRun(MessageBoxState& state)
        : m_state(state)
    {
        RunningBoxes().push_back(&state);
    }
    ~BoxRun()
    {
        std::erase(RunningBoxes(), &m_state);
        const bool bAlive = m_state.hwnd != nullptr && IsWindow(m_state.hwnd);
        if (bAlive) {
            SetWindowLong(m_state.hwnd, DWLP_USER, 0);
            ShowWindow(m_state.hwnd, SW_HIDE);
        }
        // The owner is enabled before the box goes, so activation returns
        // to it.
        m_disabler.reset();
        if (m_state.hwndOwner != nullptr && IsWindow(m_state.hwndOwner))
            SetActiveWindow(m_state.hwndOwner);
        if (bAlive)
            DestroyWindow(m_state.hwnd);
    }
    BoxRun(const BoxRun&) = delete;
    BoxRun& operator=(const BoxRun&) = delete;

    void DisableOwner() { m_disabler.emplace(m_state.hwndOwner, m_state.type); }

private:
    MessageBoxState& m_state;
    std::optional<OwnerDisabler> m_disabler;
};

HWND TopLevelOf(HWND hwnd)
{
    while (hwnd != nullptr && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// The box's owner: the top-level window of the window given. Unlike
// Windows, a box given no window is owned by the active window, so that
// it is modal to what the user was working in (a dialog run with no main
// window, say): clicks cannot reach that window behind the box and open a
// second box. A task-modal box keeps no owner: it disables every window.
HWND OwnerOf(HWND hWnd, UINT type)
{
    if (IsWindow(hWnd))
        return TopLevelOf(hWnd);
    if (hWnd != nullptr || (type & MB_TASKMODAL))
        return nullptr;
    return TopLevelOf(GetActiveWindow());
}

bool IsInBox(HWND hwndBox, HWND hwnd)
{
    return hwnd == hwndBox || IsChild(hwndBox, hwnd);
}

}  // namespace
}  // namespace platform::wm

namespace platform {

int MessageBoxWithHelp(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType, DWORD dwHelpId)
{
    using namespace wm;
    MessageBoxState state;
    state.text = lpText;
    if (lpCaption != nullptr)
        state.caption = lpCaption;
    else
        state.caption.LoadString(IDS_MSGBOX_ERROR);
    state.type = uType;
    state.helpId = dwHelpId;
    state.hwndOwner = OwnerOf(hWnd, uType);
    state.buttons = MessageBoxButtons(uType);
    const int nDefault = static_cast<int>((uType & MB_DEFMASK) >> 8);
    state.nDefault = nDefault < static_cast<int>(state.buttons.size()) ? nDefault : 0;
    const auto& buttons = state.buttons;
    state.bCanClose = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()
        || (buttons.size() == 1 && buttons[0] == IDOK);

    MessageBeep(uType & MB_ICONMASK);
    const CMessageBoxTemplate boxTemplate(state);
    BoxRun run(state);
    run.DisableOwner();
    HWND hwnd = CreateDialogFromRecord(nullptr, boxTemplate.Get(), state.hwndOwner, &MessageBoxProc,
                                       reinterpret_cast<LPARAM>(&state));
    if (hwnd == nullptr)
        return 0;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    HWND hwndDefault = GetDlgItem(hwnd, state.buttons[static_cast<size_t>(state.nDefault)]);
    SendMessage(hwnd, DM_SETDEFID, static_cast<WPARAM>(state.buttons[static_cast<size_t>(state.nDefault)]),
                0);
    SetFocus(hwndDefault);

    RunModalLoop(
        ModalKind::MessageBox, hwnd, [&] { return state.bDone; },
        [&](MSG& msg) {
            if (!IsInBox(hwnd, msg.hwnd))
                return false;
            // F1 asks the owner for the box's help, when it has some.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
                if (state.helpId != 0 && state.hwndOwner != nullptr) {
                    HELPINFO info;
                    info.iContextType = HELPINFO_WINDOW;
                    info.iCtrlId = 0;
                    info.hItemHandle = hwnd;
                    info.dwContextId = state.helpId;
                    GetCursorPos(&info.MousePos);
                    SendMessage(state.hwndOwner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                }
                return true;
            }
            return IsDialogMessage(hwnd, &msg) != FALSE;
        });
    return state.bDone ? state.answer : 0;
}

bool GetMessageBoxInfo(HWND hwnd, MessageBoxInfo& info)
{
    for (const wm::MessageBoxState* pState : wm::RunningBoxes()) {
        if (pState->hwnd == hwnd && hwnd != nullptr) {
            info.text = pState->text;
            info.caption = pState->caption;
            info.type = pState->type;
            info.helpId = pState->helpId;
            info.hwndOwner = pState->hwndOwner;
            return true;
        }
    }
    return false;
}

}  // namespace platform

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return platform::MessageBoxWithHelp(hWnd, lpText, lpCaption, uType, 0);
}

BOOL MessageBeep(UINT uType)
{
    platform::GetHost().Beep(uType);
    return TRUE;
}

// The text form lives with the application object (platform/mfc/WinApp.cpp),
// whose DoMessageBox gives the box its caption.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(prompt, nType, nIDHelp);
}
