// The tooltip control ("tooltips_class32"): its tools, the mouse messages
// relayed to it (TTM_RELAYEVENT), the delays that show and hide the tip, the
// text asked of a tool's window (TTN_NEEDTEXTA, then TTN_NEEDTEXTW) and the
// popup itself: never activated, transparent to the mouse, kept on the
// screen. A tip shown for a tool and hidden by a press, a key, TTM_POP or
// its time shows again only after the pointer has left that tool.
#include "platform/user/Tooltip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Timer ids of the tip window.
constexpr UINT_PTR kShowTimer = 1;   // the initial (or reshow) delay ran out
constexpr UINT_PTR kPopTimer = 2;    // the tip has shown long enough
constexpr UINT_PTR kLeaveTimer = 3;  // looks whether the pointer left the tool
constexpr UINT kLeaveCheck = 100;    // ms between those looks

constexpr UINT kInitialDelay = 500;
constexpr UINT kAutoPopDelay = 5000;
constexpr UINT kReshowDelay = 100;

// The tip sits below the pointer by the height of the arrow cursor's
// picture, so it does not hide what the pointer points at.
constexpr int kBelowPointer = 20;
constexpr int kMarginX = 3;
constexpr int kMarginY = 1;
// The callback's buffer holds 80 characters with the terminating zero.
constexpr int kTextBuffer = 80;

struct Tool {
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect = {};
    HINSTANCE hinst = nullptr;
    bool bCallback = false;
    UINT nStringId = 0;  // with hinst: the text is that string
    CString strText;
    LPARAM lParam = 0;
};

enum class Phase {
    Idle,     // no tool under the pointer, or the tip is inactive
    Waiting,  // over a tool, the show timer runs
    Showing,  // the tip shows the current tool's text
    Popped,   // hidden early; no tip until the pointer leaves the tool
};

struct TipState {
    std::vector<Tool> tools;
    BOOL bActive = TRUE;
    UINT nInitial = kInitialDelay;
    UINT nAutoPop = kAutoPopDelay;
    UINT nReshow = kReshowDelay;
    // The tool under the pointer as the relayed messages report it.
    bool bCurrent = false;
    HWND hwndCurrent = nullptr;
    UINT_PTR idCurrent = 0;
    Phase phase = Phase::Idle;
    POINT ptLast = {};
    CString strShown;
    HFONT hFont = nullptr;
};

bool SameTool(const Tool& tool, HWND hwnd, UINT_PTR uId)
{
    return tool.hwnd == hwnd && tool.uId == uId;
}

Tool* FindTool(TipState& s, HWND hwnd, UINT_PTR uId)
{
    for (Tool& tool : s.tools) {
        if (SameTool(tool, hwnd, uId))
            return &tool;
    }
    return nullptr;
}

Tool* FindTool(TipState& s, const TOOLINFO* pTI)
{
    return pTI != nullptr ? FindTool(s, pTI->hwnd, pTI->uId) : nullptr;
}

Tool* CurrentTool(TipState& s)
{
    return s.bCurrent ? FindTool(s, s.hwndCurrent, s.idCurrent) : nullptr;
}

bool IsToolWindow(const Tool& tool)
{
    return (tool.uFlags & TTF_IDISHWND) != 0;
}

HWND ToolWindow(const Tool& tool)
{
    return reinterpret_cast<HWND>(tool.uId);
}

bool InRectTool(const Tool& tool, HWND hwnd, POINT ptScreen)
{
    if (IsToolWindow(tool) || tool.hwnd != hwnd)
        return false;
    POINT pt = ptScreen;
    ScreenToClient(hwnd, &pt);
    return PtInRect(&tool.rect, pt) != FALSE;
}

// The tool of a mouse message that went to hwnd at ptScreen: a rectangle of
// hwnd first, then hwnd itself as a tool, then a child of hwnd that is a
// tool (a disabled or mouse-transparent control hands its messages to its
// parent).
Tool* ToolAt(TipState& s, HWND hwnd, POINT ptScreen)
{
    if (hwnd == nullptr)
        return nullptr;
    for (Tool& tool : s.tools) {
        if (InRectTool(tool, hwnd, ptScreen))
            return &tool;
    }
    for (Tool& tool : s.tools) {
        if (IsToolWindow(tool) && ToolWindow(tool) == hwnd)
            return &tool;
    }
    for (Tool& tool : s.tools) {
        const HWND hwndTool = ToolWindow(tool);
        if (!IsToolWindow(tool) || !IsWindow(hwndTool) || GetParent(hwndTool) != hwnd
            || !IsWindowVisible(hwndTool))
            continue;
        RECT rc;
        GetWindowRect(hwndTool, &rc);
        if (PtInRect(&rc, ptScreen))
            return &tool;
    }
    return nullptr;
}

// Whether the pointer, at ptScreen, is still over the tool: the window that
// hit-testing finds there (a tip or a transparent static passed over) is
// the tool's window or inside it, or the tool's window with the point in
// the tool's rectangle.
bool PointerInTool(const Tool& tool, POINT ptScreen)
{
    const HWND hwndAt = WindowHitTestFinds(ptScreen);
    if (hwndAt == nullptr)
        return false;
    if (IsToolWindow(tool)) {
        // A disabled control hands the pointer to its parent.
        const HWND hwndTool = ToolWindow(tool);
        RECT rc{};
        if (!GetWindowRect(hwndTool, &rc) || !PtInRect(&rc, ptScreen))
            return false;
        return hwndAt == hwndTool || IsChild(hwndTool, hwndAt) || IsChild(hwndAt, hwndTool);
    }
    return InRectTool(tool, hwndAt, ptScreen);
}

void StoreText(Tool& tool, LPTSTR lpszText, HINSTANCE hinst)
{
    tool.bCallback = lpszText == LPSTR_TEXTCALLBACK;
    tool.nStringId = 0;
    tool.strText.Empty();
    tool.hinst = hinst;
    if (tool.bCallback || lpszText == nullptr)
        return;
    if (hinst != nullptr && IS_INTRESOURCE(lpszText))
        tool.nStringId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszText));
    else
        tool.strText = lpszText;
}

CString LoadToolString(HINSTANCE hinst, UINT nID)
{
    char sz[1024] = {};
    LoadString(hinst, nID, sz, static_cast<int>(sizeof sz));
    return sz;
}

// At most 79 characters of a buffer of 80 that the owner may not have
// ended.
template <class Char>
size_t BoundedLength(const Char* psz)
{
    size_t n = 0;
    while (n < kTextBuffer - 1 && psz[n] != 0)
        ++n;
    return n;
}

// Asks the tool's window for the text: TTN_NEEDTEXTA, and when that leaves
// nothing, TTN_NEEDTEXTW. The window may delete tools (this one too) or the
// tip while it answers.
CString AskText(HWND hwndTip, const Tool& tool)
{
    const HWND hwndOwner = tool.hwnd;
    const UINT_PTR uId = tool.uId;
    NMTTDISPINFOA infoA;
    infoA.hdr.hwndFrom = hwndTip;
    infoA.hdr.idFrom = uId;
    infoA.hdr.code = TTN_NEEDTEXTA;
    infoA.lpszText = infoA.szText;
    infoA.uFlags = tool.uFlags;
    infoA.lParam = tool.lParam;
    SendMessage(hwndOwner, WM_NOTIFY, static_cast<WPARAM>(uId), reinterpret_cast<LPARAM>(&infoA));
    if (infoA.lpszText != nullptr && infoA.lpszText != LPSTR_TEXTCALLBACK) {
        if (infoA.hinst != nullptr && IS_INTRESOURCE(infoA.lpszText))
            return LoadToolString(infoA.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(infoA.lpszText)));
        if (infoA.lpszText == infoA.szText) {
            if (infoA.szText[0] != 0)
                return CString(infoA.szText, static_cast<int>(BoundedLength(infoA.szText)));
        } else if (infoA.lpszText[0] != 0) {
            return infoA.lpszText;
        }
    }
    if (!IsWindow(hwndTip) || !IsWindow(hwndOwner))
        return CString();
    NMTTDISPINFOW infoW;
    infoW.hdr.hwndFrom = hwndTip;
    infoW.hdr.idFrom = uId;
    infoW.hdr.code = TTN_NEEDTEXTW;
    infoW.lpszText = infoW.szText;
    infoW.uFlags = tool.uFlags;
    infoW.lParam = tool.lParam;
    SendMessage(hwndOwner, WM_NOTIFY, static_cast<WPARAM>(uId), reinterpret_cast<LPARAM>(&infoW));
    std::u16string_view wide;
    if (infoW.lpszText == infoW.szText)
        wide = std::u16string_view(infoW.szText, BoundedLength(infoW.szText));
    else if (infoW.lpszText != nullptr && reinterpret_cast<LPTSTR>(infoW.lpszText) != LPSTR_TEXTCALLBACK
             && !IS_INTRESOURCE(infoW.lpszText))
        wide = std::u16string_view(infoW.lpszText);
    if (wide.empty())
        return CString();
    std::string ansi;
    platform::Utf8ToAnsi(platform::Utf16ToUtf8(wide), ansi);
    return CString(ansi.c_str());
}

CString ToolText(HWND hwndTip, const Tool& tool)
{
    if (tool.bCallback)
        return AskText(hwndTip, tool);
    if (tool.nStringId != 0)
        return LoadToolString(tool.hinst, tool.nStringId);
    return tool.strText;
}

// Without TTS_NOPREFIX a tip shows "&&" as "&" and drops a single "&", as a
// menu item's text would read without its underline.
CString ShownText(HWND hwnd, const CString& strText)
{
    if (GetWindowLong(hwnd, GWL_STYLE) & TTS_NOPREFIX)
        return strText;
    CString strOut;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i) {
        if (strText[i] == '&' && i + 1 < nLength)
            ++i;
        else if (strText[i] == '&')
            continue;
        strOut += strText[i];
    }
    return strOut;
}

HFONT TipFont(const TipState& s)
{
    return s.hFont != nullptr ? s.hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE MeasureTip(HWND hwnd, const TipState& s)
{
    const HDC hdc = GetDC(hwnd);
    const HGDIOBJ hOld = SelectObject(hdc, TipFont(s));
    RECT rc{0, 0, 0, 0};
    DrawText(hdc, s.strShown, s.strShown.GetLength(), &rc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(hdc, hOld);
    ReleaseDC(hwnd, hdc);
    return {rc.right - rc.left + 2 * (kMarginX + 1), rc.bottom - rc.top + 2 * (kMarginY + 1)};
}

// Where the tip goes: below the pointer (or centred below a TTF_CENTERTIP
// tool), then moved inside the screen's edges.
POINT PlaceTip(const Tool& tool, SIZE size)
{
    POINT pt{};
    GetCursorPos(&pt);
    POINT at{pt.x, pt.y + kBelowPointer};
    if (tool.uFlags & TTF_CENTERTIP) {
        RECT rc = tool.rect;
        if (IsToolWindow(tool)) {
            GetWindowRect(ToolWindow(tool), &rc);
        } else {
            MapWindowPoints(tool.hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
        at = {(rc.left + rc.right - size.cx) / 2, rc.bottom};
    }
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    at.x = std::max(0, std::min<int>(at.x, cxScreen - size.cx));
    at.y = std::max(0, std::min<int>(at.y, cyScreen - size.cy));
    return at;
}

void KillTipTimers(HWND hwnd)
{
    KillTimer(hwnd, kShowTimer);
    KillTimer(hwnd, kPopTimer);
}

void HideTip(HWND hwnd)
{
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

// Hides the tip; bLatch keeps it hidden until the pointer leaves the tool.
void Pop(HWND hwnd, TipState& s, bool bLatch)
{
    KillTipTimers(hwnd);
    HideTip(hwnd);
    s.phase = bLatch && s.bCurrent ? Phase::Popped : Phase::Idle;
}

// No tool under the pointer any more.
void Leave(HWND hwnd, TipState& s)
{
    Pop(hwnd, s, false);
    KillTimer(hwnd, kLeaveTimer);
    s.bCurrent = false;
    s.hwndCurrent = nullptr;
    s.idCurrent = 0;
}

// Tips show while the tool's window belongs to the active window, or
// always with TTS_ALWAYSTIP.
bool MayShow(HWND hwnd, const Tool& tool)
{
    if (GetWindowLong(hwnd, GWL_STYLE) & TTS_ALWAYSTIP)
        return true;
    const HWND hwndActive = GetActiveWindow();
    return hwndActive != nullptr
        && GetAncestor(tool.hwnd, GA_ROOTOWNER) == GetAncestor(hwndActive, GA_ROOTOWNER);
}

// The show timer ran out: the current tool's text, when there is one, in
// the tip, for the auto-pop time.
void Show(HWND hwnd, TipState& s)
{
    KillTimer(hwnd, kShowTimer);
    Tool* pTool = CurrentTool(s);
    if (pTool == nullptr || !s.bActive || !MayShow(hwnd, *pTool)) {
        s.phase = Phase::Idle;
        return;
    }
    const Tool tool = *pTool;
    const CString strText = ToolText(hwnd, tool);
    // The owner's answer may have changed everything.
    TipState* pLive = LiveControlState<TipState>(hwnd);
    if (pLive == nullptr || pLive != &s)
        return;
    if (CurrentTool(s) == nullptr || !s.bActive || s.phase != Phase::Waiting)
        return;
    s.strShown = ShownText(hwnd, strText);
    if (s.strShown.IsEmpty()) {
        s.phase = Phase::Popped;  // a tool without text shows nothing
        return;
    }
    // The window text is what shows (GetWindowText reads the tip).
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(s.strShown)));
    const SIZE size = MeasureTip(hwnd, s);
    const POINT at = PlaceTip(tool, size);
    s.phase = Phase::Showing;
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, FALSE);
    SetTimer(hwnd, kPopTimer, s.nAutoPop, nullptr);
}

void StartWaiting(HWND hwnd, TipState& s, UINT nDelay)
{
    s.phase = Phase::Waiting;
    SetTimer(hwnd, kShowTimer, nDelay, nullptr);
    SetTimer(hwnd, kLeaveTimer, kLeaveCheck, nullptr);
}

// A relayed move: the pointer at ptScreen over pTool (null: over none).
void PointerAt(HWND hwnd, TipState& s, const Tool* pTool, POINT ptScreen)
{
    if (pTool == nullptr) {
        Leave(hwnd, s);
        return;
    }
    if (!s.bCurrent || !SameTool(*pTool, s.hwndCurrent, s.idCurrent)) {
        // Another tool: from a tip that shows, the next comes quicker.
        const bool bWasShowing = s.phase == Phase::Showing;
        Pop(hwnd, s, false);
        s.bCurrent = true;
        s.hwndCurrent = pTool->hwnd;
        s.idCurrent = pTool->uId;
        s.ptLast = ptScreen;
        if (s.bActive)
            StartWaiting(hwnd, s, bWasShowing ? s.nReshow : s.nInitial);
        else
            SetTimer(hwnd, kLeaveTimer, kLeaveCheck, nullptr);
        return;
    }
    const bool bMoved = ptScreen.x != s.ptLast.x || ptScreen.y != s.ptLast.y;
    s.ptLast = ptScreen;
    // The pointer must rest for the whole delay.
    if (s.phase == Phase::Waiting && bMoved)
        SetTimer(hwnd, kShowTimer, s.nInitial, nullptr);
    else if (s.phase == Phase::Idle && s.bActive)
        StartWaiting(hwnd, s, s.nInitial);
}

void Relay(HWND hwnd, TipState& s, const MSG* pMsg)
{
    if (pMsg == nullptr)
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        PointerAt(hwnd, s, ToolAt(s, pMsg->hwnd, pMsg->pt), pMsg->pt);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Pop(hwnd, s, true);
        break;
    default:
        break;
    }
}

void OnTimer(HWND hwnd, TipState& s, UINT_PTR nID)
{
    switch (nID) {
    case kShowTimer:
        Show(hwnd, s);
        break;
    case kPopTimer:
        Pop(hwnd, s, true);
        break;
    case kLeaveTimer: {
        POINT pt{};
        GetCursorPos(&pt);
        const Tool* pTool = CurrentTool(s);
        if (pTool == nullptr || !PointerInTool(*pTool, pt))
            Leave(hwnd, s);
        break;
    }
    default:
        break;
    }
}

void FillToolInfo(const Tool& tool, TOOLINFO* pTI)
{
    pTI->uFlags = tool.uFlags;
    pTI->hwnd = tool.hwnd;
    pTI->uId = tool.uId;
    pTI->rect = tool.rect;
    pTI->hinst = tool.hinst;
    pTI->lParam = tool.lParam;
    if (tool.bCallback) {
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    } else if (tool.nStringId != 0) {
        pTI->lpszText = MAKEINTRESOURCE(tool.nStringId);
    } else if (pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACK) {
        // Unlike Windows, the copy is bounded: a caller's buffer holds the
        // 80 characters of a tip's buffer.
        const int n = std::min(tool.strText.GetLength(), kTextBuffer - 1);
        std::memcpy(pTI->lpszText, static_cast<LPCTSTR>(tool.strText), static_cast<size_t>(n));
        pTI->lpszText[n] = 0;
    }
}

void SetToolInfo(Tool& tool, const TOOLINFO& ti)
{
    tool.uFlags = ti.uFlags;
    tool.hwnd = ti.hwnd;
    tool.uId = ti.uId;
    tool.rect = ti.rect;
    tool.lParam = ti.lParam;
    StoreText(tool, ti.lpszText, ti.hinst);
}

LRESULT AddTool(HWND hwnd, TipState& s, const TOOLINFO* pTI)
{
    if (pTI == nullptr || pTI->hwnd == nullptr)
        return FALSE;
    // A tool added again is replaced: one tool per window and id.
    Tool* pTool = FindTool(s, pTI);
    if (pTool == nullptr) {
        s.tools.emplace_back();
        pTool = &s.tools.back();
    }
    SetToolInfo(*pTool, *pTI);
    (void)hwnd;
    return TRUE;
}

void DelTool(HWND hwnd, TipState& s, const TOOLINFO* pTI)
{
    if (pTI == nullptr)
        return;
    if (s.bCurrent && s.hwndCurrent == pTI->hwnd && s.idCurrent == pTI->uId)
        Leave(hwnd, s);
    std::erase_if(s.tools, [pTI](const Tool& tool) { return SameTool(tool, pTI->hwnd, pTI->uId); });
}

// New text for a tool; a tip that shows it takes it at once.
void UpdateText(HWND hwnd, TipState& s, const TOOLINFO* pTI)
{
    Tool* pTool = FindTool(s, pTI);
    if (pTool == nullptr)
        return;
    StoreText(*pTool, pTI->lpszText, pTI->hinst);
    if (s.phase != Phase::Showing || pTool != CurrentTool(s))
        return;
    const Tool tool = *pTool;
    const CString strText = ToolText(hwnd, tool);
    if (LiveControlState<TipState>(hwnd) != &s || s.phase != Phase::Showing)
        return;
    s.strShown = ShownText(hwnd, strText);
    if (s.strShown.IsEmpty()) {
        Pop(hwnd, s, true);
        return;
    }
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(s.strShown)));
    const SIZE size = MeasureTip(hwnd, s);
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void SetDelay(TipState& s, WPARAM wParam, LPARAM lParam)
{
    const int nValue = static_cast<int>(static_cast<short>(LOWORD(lParam)));
    switch (wParam) {
    case TTDT_AUTOMATIC: {
        const UINT nInitial = nValue < 0 ? kInitialDelay : static_cast<UINT>(nValue);
        s.nInitial = nInitial;
        s.nReshow = nInitial / 5;
        s.nAutoPop = nInitial * 10;
        break;
    }
    case TTDT_INITIAL:
        s.nInitial = nValue < 0 ? kInitialDelay : static_cast<UINT>(nValue);
        break;
    case TTDT_AUTOPOP:
        s.nAutoPop = nValue < 0 ? kAutoPopDelay : static_cast<UINT>(nValue);
        break;
    case TTDT_RESHOW:
        s.nReshow = nValue < 0 ? kReshowDelay : static_cast<UINT>(nValue);
        break;
    default:
        break;
    }
}

void Paint(HWND hwnd, const TipState& s)
{
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HGDIOBJ hOld = SelectObject(hdc, TipFont(s));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    RECT rcText = rc;
    InflateRect(&rcText, -(kMarginX + 1), -(kMarginY + 1));
    DrawText(hdc, s.strShown, s.strShown.GetLength(), &rcText,
             DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    SelectObject(hdc, hOld);
    EndPaint(hwnd, &ps);
}

LRESULT TipHandle(HWND hwnd, TipState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // A popup above the others that never takes the activation; its
        // control id is 0, so the tool's window sees notifications from id 0.
        SetWindowLong(hwnd, GWL_EXSTYLE,
                      static_cast<LONG>(static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE))
                                        | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT));
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETFONT:
        if (pState != nullptr)
            pState->hFont = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return pState != nullptr ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_TIMER:
        if (pState != nullptr)
            OnTimer(hwnd, *pState, wParam);
        return 0;
    default:
        break;
    }
    if (pState == nullptr || message < TTM_ACTIVATE || message > TTM_UPDATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    TipState& s = *pState;
    auto* pTI = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
    case TTM_ACTIVATE:
        s.bActive = wParam != 0;
        if (!s.bActive)
            Pop(hwnd, s, false);
        return 0;
    case TTM_SETDELAYTIME:
        SetDelay(s, wParam, lParam);
        return 0;
    case TTM_ADDTOOL:
        return AddTool(hwnd, s, pTI);
    case TTM_DELTOOL:
        DelTool(hwnd, s, pTI);
        return 0;
    case TTM_NEWTOOLRECT:
        if (Tool* pTool = FindTool(s, pTI))
            pTool->rect = pTI->rect;
        return 0;
    case TTM_RELAYEVENT:
        Relay(hwnd, s, reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLINFO:
        if (const Tool* pTool = FindTool(s, pTI)) {
            FillToolInfo(*pTool, pTI);
            return TRUE;
        }
        return FALSE;
    case TTM_SETTOOLINFO:
        if (Tool* pTool = FindTool(s, pTI))
            SetToolInfo(*pTool, *pTI);
        return 0;
    case TTM_HITTEST: {
        auto* pHit = reinterpret_cast<TTHITTESTINFO*>(lParam);
        if (pHit == nullptr)
            return FALSE;
        POINT pt = pHit->pt;
        ClientToScreen(pHit->hwnd, &pt);
        if (const Tool* pTool = ToolAt(s, pHit->hwnd, pt)) {
            FillToolInfo(*pTool, &pHit->ti);
            return TRUE;
        }
        return FALSE;
    }
    case TTM_GETTEXT:
        if (const Tool* pTool = FindTool(s, pTI)) {
            Tool copy = *pTool;
            copy.bCallback = false;
            copy.nStringId = 0;
            if (pTool->nStringId != 0)
                copy.strText = LoadToolString(pTool->hinst, pTool->nStringId);
            FillToolInfo(copy, pTI);
        }
        return 0;
    case TTM_UPDATETIPTEXT:
        UpdateText(hwnd, s, pTI);
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(s.tools.size());
    case TTM_ENUMTOOLS:
        if (wParam < s.tools.size() && pTI != nullptr) {
            FillToolInfo(s.tools[wParam], pTI);
            return TRUE;
        }
        return FALSE;
    case TTM_GETCURRENTTOOL: {
        const Tool* pTool = s.phase == Phase::Showing ? CurrentTool(s) : nullptr;
        if (pTool != nullptr && pTI != nullptr)
            FillToolInfo(*pTool, pTI);
        return pTool != nullptr ? TRUE : FALSE;
    }
    case TTM_POP:
        Pop(hwnd, s, true);
        return 0;
    case TTM_UPDATE:
        if (s.phase == Phase::Showing)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

[[maybe_unused]] const bool s_bTooltipDeclared =
    DeclareControlClass(TOOLTIPS_CLASS, StatefulControlProc<TipState, Paint, TipHandle>, 0);

}  // namespace
}  // namespace platform::wm
