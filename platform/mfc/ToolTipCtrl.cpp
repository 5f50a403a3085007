// CToolTipCtrl's members: the tooltip control's TTM_ messages.
#include "platform/mfc/ToolTipCtrl.h"

#include "platform/base/Resource.h"

// Drives a tooltip control by TTM_ messages to m_hWnd, so Create comes before the other members.
// The tools live in the control, keyed by a window and an id; nothing about them is kept here.
// FillInToolInfo builds that key, and deleting, retexting and querying find a tool only when they
// arrive at the pair it was added with. The overloads with a string id load the text and pass it
// to their text counterparts.
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    const HWND hWndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    // Position and size stay 0 because the control sets both when it shows a tip.
    return CWnd::CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0, hWndOwner, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    // Starts afresh, so whatever the caller had in ti is lost, the text pointer included; callers
    // set lpszText after this call.
    ti = TOOLINFO();
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    // Id 0 makes the window itself the tool: a control 0x50 in a dialog 0x20 is keyed as hwnd
    // 0x20, uId 0x50.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    ::SendMessage(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate), 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    TOOLINFO ti;
    if (lpRectTool != nullptr) {
        // A rectangle of pWnd itself.
        ti.hwnd = pWnd->m_hWnd;
        // The id is taken as given, without FillInToolInfo. Use a nonzero one: DelTool,
        // UpdateTipText and GetToolInfo read 0 as the window itself.
        ti.uId = nIDTool;
        ti.rect = *lpRectTool;
    } else {
        FillInToolInfo(ti, pWnd, nIDTool);
    }
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    AfxLoadString(nIDText, strText);
    // strText ends with this call, so this relies on the control copying the text when the tool is
    // added.
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString strText;
    AfxLoadString(nIDText, strText);
    UpdateTipText(strText, pWnd, nIDTool);
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Pop()
{
    ::SendMessage(m_hWnd, TTM_POP, 0, 0);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

// Despite its name dwDuration is the TTDT_ code that picks the delay; iTime is the time in
// milliseconds.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, iTime);
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The caller's buffer pointer is saved across FillInToolInfo, which clears it; the control
    // writes the text there.
    LPTSTR lpszText = ti.lpszText;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = lpszText;
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
}

// ti goes out as it stands, so its hwnd and uId must already be the tool's key.
void CToolTipCtrl::SetToolInfo(const TOOLINFO& ti)
{
    ::SendMessage(m_hWnd, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, TOOLINFO* lpToolInfo) const
{
    if (pWnd == nullptr || lpToolInfo == nullptr)
        return FALSE;
    TTHITTESTINFO hit;
    hit.hwnd = pWnd->m_hWnd;
    hit.pt = pt;
    // Only the text buffer is taken from the caller's record; its other fields are output.
    hit.ti.lpszText = lpToolInfo->lpszText;
    // On a miss *lpToolInfo is left as it was.
    if (!::SendMessage(m_hWnd, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)))
        return FALSE;
    *lpToolInfo = hit.ti;
    return TRUE;
}
