// Moving through a dialog's controls: the tab and group orders (template
// order, descending into WS_EX_CONTROLPARENT children), focus given by the
// keyboard, and the default push button following the focus.
#include "platform/user/DialogInternal.h"

#include <algorithm>
#include <vector>

#include "platform/user/ControlInternal.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"

namespace platform::dlg {
namespace {

bool IsControlParent(HWND hwnd)
{
    return (wm::StyleOf(hwnd) & WS_CHILD) && (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
}

bool CanNavigateTo(HWND hwnd)
{
    const DWORD style = wm::StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The controls of a dialog in navigation order: z-order, the controls of a
// visible, enabled control parent in its place (the parent itself is no stop).
void CollectControls(HWND hParent, std::vector<HWND>& out)
{
    for (HWND h = GetWindow(hParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsControlParent(h)) {
            if (CanNavigateTo(h))
                CollectControls(h, out);
        } else {
            out.push_back(h);
        }
    }
}

std::vector<HWND> ControlsOf(HWND hDlg)
{
    std::vector<HWND> controls;
    if (IsWindow(hDlg))
        CollectControls(hDlg, controls);
    return controls;
}

// Steps from index nFrom (npos: before the first, or after the last going
// back) through the cycle [nBegin, nEnd) until accept() takes a control.
template <typename Accept>
HWND Cycle(const std::vector<HWND>& controls, size_t nBegin, size_t nEnd, size_t nFrom, bool bPrevious,
           Accept accept)
{
    const size_t n = nEnd - nBegin;
    if (n == 0)
        return nullptr;
    size_t pos = nFrom;
    const bool bFromOutside = nFrom == static_cast<size_t>(-1);
    for (size_t step = 0; step < n; ++step) {
        if (bFromOutside && step == 0)
            pos = bPrevious ? nEnd - 1 : nBegin;
        else
            pos = bPrevious ? (pos == nBegin ? nEnd - 1 : pos - 1) : (pos + 1 == nEnd ? nBegin : pos + 1);
        if (!bFromOutside && pos == nFrom)
            break;
        if (accept(controls[pos]))
            return controls[pos];
    }
    return nullptr;
}

}  // namespace

HWND NavigationRoot(HWND hwnd)
{
    HWND hRoot = nullptr;
    for (HWND h = GetParent(hwnd); h != nullptr; h = GetParent(h)) {
        if (FindDialog(h) != nullptr)
            hRoot = h;
        if (!IsControlParent(h))
            break;
    }
    return hRoot;
}

void SetFocusFromKeyboard(HWND hwnd)
{
    if (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    SetFocus(hwnd);
}

void FocusMoved(HWND hwndOld, HWND hwndNew)
{
    // The dialogs whose default look may change: those of both windows.
    for (HWND hControl : {hwndOld, hwndNew}) {
        if (hControl == nullptr || !IsWindow(hControl))
            continue;
        const HWND hDlg = GetParent(hControl);
        DialogState* pState = FindDialog(hDlg);
        if (pState == nullptr)
            continue;
        const bool bNewHere = hwndNew != nullptr && GetParent(hwndNew) == hDlg;
        if (hControl == hwndOld && bNewHere)
            continue;  // handled as the new focus's dialog
        const bool bNewIsPush = bNewHere
            && (SendMessage(hwndNew, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
        // The button that should look like the default now.
        HWND hWanted = nullptr;
        if (bNewIsPush)
            hWanted = hwndNew;
        else if (pState->nDefId != 0)
            hWanted = GetDlgItem(hDlg, static_cast<int>(pState->nDefId));
        for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            const LRESULT code = SendMessage(h, WM_GETDLGCODE, 0, 0);
            if ((code & DLGC_DEFPUSHBUTTON) && h != hWanted)
                SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        if (hWanted != nullptr && IsWindow(hWanted)
            && (SendMessage(hWanted, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(hWanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace platform::dlg

using namespace platform::dlg;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    const std::vector<HWND> controls = ControlsOf(hDlg);
    auto it = std::find(controls.begin(), controls.end(), hCtl);
    const size_t nFrom = it == controls.end() ? static_cast<size_t>(-1)
                                              : static_cast<size_t>(it - controls.begin());
    const HWND hNext = Cycle(controls, 0, controls.size(), nFrom, bPrevious != FALSE, [](HWND h) {
        return CanNavigateTo(h) && (platform::wm::StyleOf(h) & WS_TABSTOP);
    });
    return hNext != nullptr ? hNext : hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    const std::vector<HWND> controls = ControlsOf(hDlg);
    auto it = std::find(controls.begin(), controls.end(), hCtl);
    if (it == controls.end())
        return hCtl;
    const size_t nAt = static_cast<size_t>(it - controls.begin());
    // The group runs from the control with WS_GROUP at or before hCtl to the
    // next control with WS_GROUP.
    size_t nBegin = nAt;
    while (nBegin > 0 && !(platform::wm::StyleOf(controls[nBegin]) & WS_GROUP))
        --nBegin;
    size_t nEnd = nAt + 1;
    while (nEnd < controls.size() && !(platform::wm::StyleOf(controls[nEnd]) & WS_GROUP))
        ++nEnd;
    const HWND hNext = Cycle(controls, nBegin, nEnd, nAt, bPrevious != FALSE, CanNavigateTo);
    return hNext != nullptr ? hNext : hCtl;
}
