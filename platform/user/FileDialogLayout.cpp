// Where the common file dialog puts its parts: the caller's child dialog
// below the standard controls, or, when the child template has the stc32
// placeholder, the standard controls where the placeholder lies (the child
// growing so they fit); and how the parts follow a change of size.
#include <algorithm>

#include "platform/user/FileDialogInternal.h"

namespace platform {

namespace {

// How a standard control follows the dialog's growth.
struct Anchor {
    int nID;
    bool bMoveX;
    bool bMoveY;
    bool bGrowX;
    bool bGrowY;
};

constexpr Anchor kAnchors[] = {
    {cmb2, false, false, true, false}, {psh_up, true, false, false, false},
    {lst1, false, false, true, true},  {stc3, false, true, false, false},
    {edt1, false, true, true, false},  {stc2, false, true, false, false},
    {cmb1, false, true, true, false},  {chx1, false, true, false, false},
    {IDOK, true, true, false, false},  {IDCANCEL, true, true, false, false},
};

RECT ChildRect(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void MoveBy(HWND hWnd, int dx, int dy, int cxGrow, int cyGrow)
{
    if (dx == 0 && dy == 0 && cxGrow == 0 && cyGrow == 0)
        return;
    const RECT rc = ChildRect(hWnd);
    SetWindowPos(hWnd, nullptr, rc.left + dx, rc.top + dy, std::max<int>(0, rc.right - rc.left + cxGrow),
                 std::max<int>(0, rc.bottom - rc.top + cyGrow), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void CFileDialogRun::MoveStandardControls(int dx, int dy, int cxGrow, int cyGrow)
{
    // dx, dy move every control; the growth goes to the list, the fields
    // and the controls right of or below them.
    for (const Anchor& anchor : kAnchors) {
        const HWND hItem = GetDlgItem(m_hDlg, anchor.nID);
        if (hItem == nullptr)
            continue;
        MoveBy(hItem, dx + (anchor.bMoveX ? cxGrow : 0), dy + (anchor.bMoveY ? cyGrow : 0),
               anchor.bGrowX ? cxGrow : 0, anchor.bGrowY ? cyGrow : 0);
    }
    if (const HWND hLabel = GetDlgItem(m_hDlg, stc4))
        MoveBy(hLabel, dx, dy, 0, 0);
}

void CFileDialogRun::GrowChild(int dx, int dy)
{
    // The placeholder grows; what lies right of it or below it moves.
    const HWND hPlace = GetDlgItem(m_hChild, stc32);
    if (hPlace == nullptr)
        return;
    const RECT rcPlace = ChildRect(hPlace);
    for (HWND hItem = GetWindow(m_hChild, GW_CHILD); hItem != nullptr;
         hItem = GetWindow(hItem, GW_HWNDNEXT)) {
        if (hItem == hPlace)
            continue;
        const RECT rc = ChildRect(hItem);
        MoveBy(hItem, rc.left >= rcPlace.right ? dx : 0, rc.top >= rcPlace.bottom ? dy : 0, 0, 0);
    }
    MoveBy(hPlace, 0, 0, dx, dy);
}

void CFileDialogRun::PlaceChild()
{
    RECT rcChild{};
    GetWindowRect(m_hChild, &rcChild);
    const int cxChild = rcChild.right - rcChild.left;
    const int cyChild = rcChild.bottom - rcChild.top;
    const int cxStandard = m_szClient.cx;
    const int cyStandard = m_szClient.cy;
    SIZE client{};
    if (const HWND hPlace = GetDlgItem(m_hChild, stc32)) {
        // The standard part fills the placeholder, which grows to hold it.
        const RECT rcPlace = ChildRect(hPlace);
        const int cxPlace = rcPlace.right - rcPlace.left;
        const int cyPlace = rcPlace.bottom - rcPlace.top;
        const int dx = std::max(0, cxStandard - cxPlace);
        const int dy = std::max(0, cyStandard - cyPlace);
        GrowChild(dx, dy);
        client = {cxChild + dx, cyChild + dy};
        MoveStandardControls(rcPlace.left, rcPlace.top, std::max(0, cxPlace - cxStandard),
                             std::max(0, cyPlace - cyStandard));
        SetWindowPos(m_hChild, HWND_BOTTOM, 0, 0, client.cx, client.cy, SWP_NOACTIVATE);
    } else {
        // Below the standard part, as wide as the dialog.
        client = {std::max(cxStandard, cxChild), cyStandard + cyChild};
        if (client.cx > cxStandard)
            MoveStandardControls(0, 0, client.cx - cxStandard, 0);
        SetWindowPos(m_hChild, HWND_BOTTOM, 0, cyStandard, client.cx, cyChild, SWP_NOACTIVATE);
    }
    RECT rcWindow{};
    GetWindowRect(m_hDlg, &rcWindow);
    SetWindowPos(m_hDlg, nullptr, 0, 0, rcWindow.right - rcWindow.left + client.cx - cxStandard,
                 rcWindow.bottom - rcWindow.top + client.cy - cyStandard,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rcClient{};
    GetClientRect(m_hDlg, &rcClient);
    m_szClient = {rcClient.right, rcClient.bottom};
}

void CFileDialogRun::OnSize(int cx, int cy)
{
    if (!m_bArranged)
        return;
    const int dx = cx - m_szClient.cx;
    const int dy = cy - m_szClient.cy;
    m_szClient = {cx, cy};
    if (dx == 0 && dy == 0)
        return;
    MoveStandardControls(0, 0, dx, dy);
    if (m_hChild != nullptr && IsWindow(m_hChild)) {
        if (GetDlgItem(m_hChild, stc32) != nullptr) {
            GrowChild(dx, dy);
            MoveBy(m_hChild, 0, 0, dx, dy);
        } else {
            MoveBy(m_hChild, 0, dy, dx, 0);
        }
    }
    InvalidateRect(m_hDlg, nullptr, TRUE);
}

}  // namespace platform
