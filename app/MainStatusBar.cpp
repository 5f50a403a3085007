// CMainStatusBar: drawing its owner-drawn panes with the indicators greyed
// while off, the two text panes, and the double-click that types Insert or
// Caps Lock.
#include "app/MainStatusBar.h"

#include "app/InsertModeSource.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Keyboard.h"

// Paints the status bar's panes and turns double-clicks on two of them into key presses. The pane
// texts are kept by the base class and read back at drawing time, while the on and off states are
// not kept at all: each paint asks the insert mode source and the keyboard. A changed state
// therefore shows only after a repaint. A double-click does not set a state itself but types the
// key, leaving the change to whatever handles it.
IMPLEMENT_DYNAMIC(CMainStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CMainStatusBar, CStatusBar)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kOnColor = RGB(0, 0, 0);
constexpr COLORREF kOffColor = RGB(128, 128, 128);

bool KeyToggled(UINT nVK)
{
    // The low bit is the toggle state of a lock key; the high bit would say whether it is held
    // down.
    return (::GetKeyState(static_cast<int>(nVK)) & 0x0001) != 0;
}

// A press and release of an extended key, as typed.
void TypeKey(UINT nVK)
{
    const BYTE bVk = static_cast<BYTE>(nVK);
    keybd_event(bVk, 0, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(bVk, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

}  // namespace

void CMainStatusBar::SetIndicatorTexts(const CString& first, const CString& second)
{
    SetPaneText(kFirstTextPane, first);
    SetPaneText(kSecondTextPane, second);
}

void CMainStatusBar::ClearIndicatorTexts()
{
    SetIndicatorTexts(" ", " ");
}

void CMainStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    const int nPane = static_cast<int>(lpDrawItemStruct->itemID);
    bool bOff = false;
    switch (nPane) {
    case kOverwritePane:
        // Grey in insert mode, the application's first state.
        bOff = m_pInsertMode == nullptr || m_pInsertMode->GetFrameFlag() != 0;
        break;
    case kNumLockPane:
        bOff = !KeyToggled(VK_NUMLOCK);
        break;
    case kCapsLockPane:
        bOff = !KeyToggled(VK_CAPITAL);
        break;
    default:
        break;
    }
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF crOld = dc.SetTextColor(bOff ? kOffColor : kOnColor);
    CFont font;
    font.CreatePointFont(85, "Arial", &dc);
    CFont* pOldFont = dc.SelectObject(&font);
    CRect rc(lpDrawItemStruct->rcItem);
    dc.DrawText(GetPaneText(nPane), &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // The font must leave the device context before its destructor deletes it at the end of the
    // method.
    dc.SelectObject(pOldFont);
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
    // The context belongs to the sender of the message; still attached, it would be deleted along
    // with dc.
    dc.Detach();
}

void CMainStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nHit = -1;
    for (int i = 0; i < GetCount() && nHit < 0; ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(point))
            nHit = i;
    }
    if (nHit == kOverwritePane)
        TypeKey(VK_INSERT);
    else if (nHit == kCapsLockPane)
        TypeKey(VK_CAPITAL);
    CStatusBar::OnLButtonDblClk(nFlags, point);
}
