// CWnd's life and its window procedure: creation with the object attached
// before the first message, subclassing, destruction down to PostNcDestroy,
// the PreTranslateMessage walk, Default, and the class library's window
// classes.
#include "platform/mfc/Wnd.h"

#include <deque>

#include "platform/base/Exceptions.h"
#include "platform/base/Printf.h"
#include "platform/base/Verify.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CreationHook.h"
#include "platform/user/Cursor.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The object CreateEx is making a window for, until the creation hook
// attaches it to the first window created.
CWnd* s_pWndInit = nullptr;

// The message the window procedure is handling (innermost), for Default.
const MSG* s_pCurrentMsg = nullptr;

}  // namespace

CWnd::~CWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    // A window that refused to go, or one already gone without WM_NCDESTROY
    // reaching us, must not keep a dangling entry.
    if (m_hWnd != nullptr)
        Detach();
}

CWnd::CCreationHookScope::CCreationHookScope(CWnd* pWnd)
    : m_pWnd(pWnd)
    , m_pOuterWnd(s_pWndInit)
    , m_outerHook(platform::SetWindowCreationHook(&CWnd::CreationHook))
{
    s_pWndInit = pWnd;
}

CWnd::CCreationHookScope::~CCreationHookScope()
{
    s_pWndInit = m_pOuterWnd;
    platform::SetWindowCreationHook(m_outerHook);
}

bool CWnd::CCreationHookScope::Attached() const
{
    return s_pWndInit != m_pWnd;
}

void CWnd::CreationHook(HWND hWnd, CREATESTRUCT* /*pcs*/)
{
    CWnd* pWnd = s_pWndInit;
    if (pWnd == nullptr)
        return;
    // Only the first window made: windows its handlers create are their own.
    s_pWndInit = nullptr;
    VERIFY(pWnd->Attach(hWnd));
    auto pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (pfnOld != &AfxWndProc)
        pWnd->m_pfnSuper = pfnOld;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName != nullptr ? lpszClassName : AfxRegisterWndClass(CS_DBLCLKS);
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HWND hWnd = nullptr;
    bool bAttached = false;
    {
        CCreationHookScope scope(this);
        hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
        bAttached = scope.Attached();
    }
    // A creation that failed after the object was attached sent WM_NCDESTROY,
    // which detached it and ran PostNcDestroy; one that failed before owes
    // the object its PostNcDestroy still (it may delete this).
    if (!bAttached) {
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

void CWnd::PostNcDestroy()
{
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    auto pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window already on our procedure has no procedure of its own to keep.
    m_pfnSuper = pfnOld != &AfxWndProc ? pfnOld : nullptr;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this)
        return nullptr;
    if (m_pfnSuper != nullptr)
        ::SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::FinishNcDestroy()
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The window's own procedure comes back unless someone subclassed it
    // after us.
    if (m_pfnSuper != nullptr
        && ::GetWindowLong(m_hWnd, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
        ::SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // May delete this.
    PostNcDestroy();
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips watch the pointer, presses and keys; nothing is consumed.
    if (m_bToolTips) {
        FilterToolTipMessage(pMsg);
    } else if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && m_hWnd != nullptr
               && (GetStyle() & WS_CHILD) == 0) {
        // A key ends the tip and the flyby prompt wherever the focus is:
        // the walk of every key ends at its top-level window.
        CancelToolTips(TRUE);
    }
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd); pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // A top-level window ends the walk (its "parent" is its owner).
        if (hWnd == hWndStop || !(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG* pMsg = s_pCurrentMsg;
    if (pMsg == nullptr)
        return 0;
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return s_pCurrentMsg;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        // The check that failed told the user and put the focus on the
        // control; the members keep what was read before it.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/)
{
}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = nMsg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    const MSG* pOuter = s_pCurrentMsg;
    s_pCurrentMsg = &msg;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException& e) {
        s_pCurrentMsg = pOuter;
        CWinApp* pApp = AfxGetApp();
        lResult = pApp != nullptr ? pApp->ProcessWndProcException(e, &msg)
                                  : AfxProcessWndProcException(e, &msg);
    } catch (...) {
        s_pCurrentMsg = pOuter;
        throw;
    }
    s_pCurrentMsg = pOuter;
    // A handler that took WM_NCDESTROY without passing it to CWnd's still
    // leaves a detached object and gets PostNcDestroy.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->FinishNcDestroy();
    return lResult;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // Names live as long as the process: callers keep the pointer.
    static std::deque<CString> s_names;
    const auto number = [](const void* p) {
        return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p));
    };
    const CString name(platform::Format("Afx:%x:%llx:%llx:%llx", nClassStyle, number(hCursor),
                                        number(hbrBackground), number(hIcon))
                           .c_str());
    const CString* pName = nullptr;
    for (const CString& known : s_names) {
        if (known == name)
            pName = &known;
    }
    if (pName == nullptr)
        pName = &s_names.emplace_back(name);
    // Registered again after the window manager was reset.
    WNDCLASS wc;
    if (!::GetClassInfo(nullptr, *pName, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = *pName;
        if (!::RegisterClass(&wc))
            AfxThrowResourceException();
    }
    return *pName;
}
