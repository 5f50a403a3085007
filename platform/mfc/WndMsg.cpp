// CWnd's message dispatch: the walk over the message map for window
// messages and registered messages, the call of a handler by its signature,
// WM_COMMAND and WM_NOTIFY routed as commands, and reflection of a
// control's notifications (and a scroll bar control's requests) back to the
// control's own object.
#include "platform/mfc/Wnd.h"

#include <bit>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/ScrollBar.h"

namespace {

// Yields the attached object if there is one, else a temporary one, and null for a null or dead
// handle. A temporary object lives only until DeleteTempMap, so a handler must not keep the
// pointer.
CWnd* WndFromWParam(WPARAM wParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

CWnd* WndFromLParam(LPARAM lParam)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
}

// The cast keeps the low 32 bits, where window messages pack x in the low word and y in the high
// word.
CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<DWORD>(lParam));
}

// The scroll bar control behind a request, as the handler receives it: its
// own CScrollBar when it has one, else a stand-in that borrows the handle for
// the call and never destroys the window.
class CRequestingScrollBar {
public:
    // Leaves the bar null when lParam is 0, which is how a window's own scroll bar, as opposed to
    // a control, reports; the handler then receives a null CScrollBar pointer.
    explicit CRequestingScrollBar(LPARAM lParam)
    {
        const HWND hWnd = reinterpret_cast<HWND>(lParam);
        if (hWnd == nullptr)
            return;
        // The cast also gives null when the window is attached to an object of some other class;
        // that case borrows the handle too.
        m_pBar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd));
        if (m_pBar == nullptr) {
            // The handle is set directly and not through Attach, which refuses a window that
            // already has an object and would otherwise enter this short-lived one in the
            // permanent map.
            m_borrowed.m_hWnd = hWnd;
            m_pBar = &m_borrowed;
        }
    }
    // The body runs before m_borrowed is destroyed, so the member's own destructor no longer holds
    // a window. Clearing is harmless when nothing was borrowed.
    ~CRequestingScrollBar() { m_borrowed.m_hWnd = nullptr; }
    // A copy's m_pBar could point into the m_borrowed of the object it was copied from.
    CRequestingScrollBar(const CRequestingScrollBar&) = delete;
    CRequestingScrollBar& operator=(const CRequestingScrollBar&) = delete;

    CScrollBar* Get() const { return m_pBar; }

private:
    CScrollBar m_borrowed;  // holds the handle only during the call
    // Null, the control's permanent object, or &m_borrowed; not owned in any of these cases.
    CScrollBar* m_pBar = nullptr;
};

// The stored handler as the member type its signature names.
template <typename Member>
Member As(AFX_PMSG pfn)
{
    // bit_cast compiles only when both pointer types have the same size. It does not check the
    // signature, so the type named in each case of DispatchWindowMessage must be exactly the type
    // the handler was declared with.
    return std::bit_cast<Member>(pfn);
}

}  // namespace

// Sorts a message to commands, notifications, colour requests, reflected scroll requests or the
// plain map lookup. Returns FALSE when nobody took it, and then leaves *pResult untouched, so the
// caller can tell "handled with result 0" from "not handled".
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        lResult = bHandled;
    } else if (message == WM_NOTIFY) {
        const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // OnNotify reads the header without a check, so a null header or one without a sender must
        // stop here; it counts as unhandled.
        if (pNMHDR != nullptr && pNMHDR->hwndFrom != nullptr)
            bHandled = OnNotify(wParam, lParam, &lResult);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The colour messages are consecutive and share one WM_CTLCOLOR entry; the offset tells
        // the handler which kind it was. WM_CTLCOLORMSGBOX (0x0132) gives 0, WM_CTLCOLOREDIT
        // (0x0133) gives 1 and WM_CTLCOLORSTATIC (0x0138) gives 6.
        bHandled = DispatchWindowMessage(WM_CTLCOLOR, wParam, lParam, message - WM_CTLCOLORMSGBOX, &lResult);
    } else if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0
               && ReflectChildMessage(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &lResult)) {
        // A scroll bar control's own object took its request.
        bHandled = TRUE;
    } else {
        // Also reached by a scroll request that the control's object declined, so the parent's own
        // scroll handler gets it next.
        bHandled = DispatchWindowMessage(message, wParam, lParam, 0, &lResult);
    }
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

// Searches this class's map, then its bases, and calls the first match only; a handler wanting the
// base behaviour must call it itself. pResult must not be null, since it is written without a
// check, and it is written only on TRUE.
BOOL CWnd::DispatchWindowMessage(UINT nLookup, WPARAM wParam, LPARAM lParam, UINT nCtlColor, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr && pEntry == nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        if (nLookup < WM_REGISTERED_FIRST) {
            pEntry = FindMessageEntry(pMap->lpEntries, nLookup, 0, 0);
            continue;
        }
        // Registered messages get their numbers at run time, so an entry holds a pointer to the
        // variable with the number, and the value is read afresh at each lookup. The entry signed
        // AfxSig_end closes the table.
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p) {
            if (p->nMessage == AFX_REGISTERED_MESSAGE && p->pnRegistered != nullptr
                && *p->pnRegistered == nLookup) {
                pEntry = p;
                break;
            }
        }
    }
    if (pEntry == nullptr)
        return FALSE;

    const AFX_PMSG pfn = pEntry->pfn;
    // Stays 0 for handlers that return nothing, except where a case below sets TRUE.
    LRESULT lResult = 0;
    switch (pEntry->nSig) {
    case AfxSig_l_wl:
        lResult = (this->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_v_v:
        (this->*As<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_i_CS:
        lResult = (this->*As<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_b_CS:
        lResult = (this->*As<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    // Going through short keeps the sign of each half: a low word of 0xFFF6 arrives as -10, not
    // 65526.
    case AfxSig_v_uii:
        (this->*As<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam),
                                                         static_cast<short>(LOWORD(lParam)),
                                                         static_cast<short>(HIWORD(lParam)));
        break;
    case AfxSig_v_ii:
        (this->*As<void (CWnd::*)(int, int)>(pfn))(static_cast<short>(LOWORD(lParam)),
                                                   static_cast<short>(HIWORD(lParam)));
        break;
    case AfxSig_b_D:
        lResult = (this->*As<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_v_W:
        (this->*As<void (CWnd::*)(CWnd*)>(pfn))(WndFromWParam(wParam));
        break;
    // The handler type is the same as for AfxSig_v_W; only the place of the window handle differs,
    // lParam instead of wParam.
    case AfxSig_v_W_l:
        (this->*As<void (CWnd::*)(CWnd*)>(pfn))(WndFromLParam(lParam));
        break;
    case AfxSig_v_uWb:
        (this->*As<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), WndFromLParam(lParam),
                                                            HIWORD(wParam) != 0);
        break;
    case AfxSig_v_bu:
        (this->*As<void (CWnd::*)(BOOL, UINT)>(pfn))(wParam != 0, static_cast<UINT>(lParam));
        break;
    case AfxSig_b_b:
        lResult = (this->*As<BOOL (CWnd::*)(BOOL)>(pfn))(wParam != 0);
        break;
    case AfxSig_v_b:
        (this->*As<void (CWnd::*)(BOOL)>(pfn))(wParam != 0);
        break;
    case AfxSig_v_uP:
    // Unpacked just like AfxSig_v_uP: screen coordinates reach the handler as they are, not
    // converted to client ones.
    case AfxSig_v_uP_screen:
        (this->*As<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), PointFromLParam(lParam));
        break;
    // The high word is signed: 0xFF88 becomes a wheel movement of -120.
    case AfxSig_b_usP:
        lResult = (this->*As<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
            LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointFromLParam(lParam));
        break;
    case AfxSig_v_uuu:
        (this->*As<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                           HIWORD(lParam));
        break;
    case AfxSig_v_up:
        (this->*As<void (CWnd::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_b_Wuu:
        lResult = (this->*As<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(WndFromWParam(wParam), LOWORD(lParam),
                                                                      HIWORD(lParam));
        break;
    case AfxSig_v_MMI:
        (this->*As<void (CWnd::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_v_WP:
        (this->*As<void (CWnd::*)(WINDOWPOS*)>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_u_v:
        lResult = (this->*As<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_l_P:
        lResult = (this->*As<LRESULT (CWnd::*)(CPoint)>(pfn))(PointFromLParam(lParam));
        break;
    case AfxSig_b_HELPINFO:
        lResult = (this->*As<BOOL (CWnd::*)(HELPINFO*)>(pfn))(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case AfxSig_v_WP2:
        (this->*As<void (CWnd::*)(CWnd*, CPoint)>(pfn))(WndFromWParam(wParam), PointFromLParam(lParam));
        break;
    case AfxSig_v_ul:
        (this->*As<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_v_Mub:
        (this->*As<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(
            CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_v_uuW: {
        // Must outlive the call, since the handler may be given a pointer into it; the braces end
        // it right afterwards.
        const CRequestingScrollBar bar(lParam);
        (this->*As<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(LOWORD(wParam), HIWORD(wParam), bar.Get());
        break;
    }
    case AfxSig_v_uu:
        (this->*As<void (CWnd::*)(UINT, UINT)>(pfn))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_v_uuM:
        (this->*As<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                            reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_v_uW:
        (this->*As<void (CWnd::*)(UINT, CWnd*)>(pfn))(static_cast<UINT>(wParam), WndFromLParam(lParam));
        break;
    // A null brush from this handler still counts as handled, with result 0, unlike AfxSig_h_Du.
    case AfxSig_h_DWu:
        lResult = reinterpret_cast<LRESULT>((this->*As<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), WndFromLParam(lParam), nCtlColor));
        break;
    case AfxSig_v_iDIS:
        (this->*As<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // The handler returns nothing, but the sender of an owner-draw message expects TRUE when
        // it was processed.
        lResult = TRUE;
        break;
    case AfxSig_v_iMIS:
        (this->*As<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_i_iCIS:
        lResult = (this->*As<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_v_iDEL:
        (this->*As<void (CWnd::*)(int, LPDELETEITEMSTRUCT)>(pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    // The control's own colour handler, which needs no window parameter. The FALSE for a null
    // brush travels back through ReflectLastMsg, and CWnd::OnCtlColor then falls back to Default.
    case AfxSig_h_Du: {
        HBRUSH hbr = (this->*As<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), nCtlColor);
        // A control that answers no brush leaves the colours to its parent.
        if (hbr == nullptr)
            return FALSE;
        lResult = reinterpret_cast<LRESULT>(hbr);
        break;
    }
    // This form and the three after it drop the control id that the parent's handlers receive, and
    // otherwise treat the result the same way.
    case AfxSig_v_DIS:
        (this->*As<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_v_MIS:
        (this->*As<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn))(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_i_CIS:
        lResult = (this->*As<int (CWnd::*)(LPCOMPAREITEMSTRUCT)>(pfn))(
            reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_v_DEL:
        (this->*As<void (CWnd::*)(LPDELETEITEMSTRUCT)>(pfn))(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    default:
        // A command entry under a window message: not ours to call.
        return FALSE;
    }
    *pResult = lResult;
    return TRUE;
}

// Handles menu and accelerator commands (no control handle) apart from control notifications. A
// disabled command returns TRUE without running anything, so the message counts as handled.
// Control notifications skip both the enabled check and the test for id 0.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl == nullptr) {
        // Menus and accelerators: id 0 is no command.
        if (nID == 0)
            return FALSE;
        // A command its update disables does not run, even when the menu
        // item or the key was offered before the state changed.
        if (!AfxIsCommandEnabled(this, nID))
            return TRUE;
        // Accelerators say 1 in the notification code: both are the
        // command itself.
        return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    } else if (ReflectChildMessage(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr)) {
        // The control's object took the notification, so this window's command routing does not
        // see it.
        return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Offers the notification to the control's object first, then routes it as a command from this
// window. Requires a non-null header with a sender, which OnWndMsg checks.
BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    const HWND hWndCtrl = pNMHDR->hwndFrom;
    if (ReflectChildMessage(hWndCtrl, WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The id comes from the window itself, which is why wParam goes unused.
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    // MAKELONG keeps the low 16 bits of the code and puts WM_NOTIFY above them, which keeps these
    // codes apart from WM_COMMAND codes, whose high word is 0. NM_CLICK (-2) with WM_NOTIFY (0x4E)
    // gives 0x004EFFFE.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

// Offers a message to the sending control's object, passing the parameters given. On FALSE the
// caller goes on with its own handling, and *pResult is unchanged; pResult may be null.
BOOL CWnd::ReflectChildMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only attached objects are asked; a window without one is not given a temporary object here.
    // A window that is its own sender is refused, so its message takes the normal route.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (pChild == nullptr || pChild == this)
        return FALSE;
    LRESULT lResult = 0;
    if (!pChild->OnChildNotify(message, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// Like ReflectChildMessage, but for handlers such as OnDrawItem and OnCtlColor, which have only
// unpacked parameters: the raw message is taken from GetCurrentMessage. It must therefore be
// called while that message is still the current one.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    const MSG* pMsg = GetCurrentMessage();
    CWnd* pParent = pMsg != nullptr ? FromHandlePermanent(pMsg->hwnd) : nullptr;
    if (pMsg == nullptr)
        return FALSE;
    CWnd* pChild = FromHandlePermanent(hWndChild);
    // Compares with the window the message was sent to, not with this.
    if (pChild == nullptr || pChild == pParent)
        return FALSE;
    LRESULT lResult = 0;
    if (!pChild->OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, &lResult))
        return FALSE;
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// Runs on the control's object, called by both ReflectChildMessage and ReflectLastMsg, and by
// default goes by the control's message map.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Here this is the control, not the parent. Adding WM_REFLECT_BASE keeps a message handed back by
// the parent apart from the same message sent to the control directly, so one map can hold entries
// for both.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The id is 0 because the control is handling its own notification. The code sits in the
        // low word: EN_CHANGE stays 0x0300 there. UpdateDialogControls uses the same form with
        // 0xFFFF as the code to ask for an update.
        if (!OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Gives the handler a place to write its result when the caller passed none.
        LRESULT lResult = 0;
        AFX_NOTIFY notify;
        notify.pResult = pResult != nullptr ? pResult : &lResult;
        notify.pNMHDR = pNMHDR;
        return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                        nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        LRESULT lResult = 0;
        // These handlers take typed parameters, so they go through the signature switch and not
        // OnCmdMsg. lParam is passed unchanged, so the handler gets the same record the parent
        // got.
        if (!DispatchWindowMessage(WM_REFLECT_BASE + message, wParam, lParam, 0, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            LRESULT lResult = 0;
            // Same folding into one entry and an offset as in OnWndMsg, but on the reflected
            // number.
            if (!DispatchWindowMessage(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, lParam,
                                       message - WM_CTLCOLORMSGBOX, &lResult))
                return FALSE;
            if (pResult != nullptr)
                *pResult = lResult;
            return TRUE;
        }
        // Other messages are not reflected; the parent handles them itself.
        return FALSE;
    }
}
