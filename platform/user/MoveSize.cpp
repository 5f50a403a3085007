// Moving and sizing a window by its frame: a captured loop on the window
// manager's one nested loop. WM_ENTERSIZEMOVE comes first and WM_EXITSIZEMOVE
// last; each pointer move proposes a rectangle through WM_MOVING or WM_SIZING
// (whose answer is used) and the window follows at once through SetWindowPos.
// Releasing the button or Return ends it, Esc puts the window back, and
// losing the capture (WM_CANCELMODE, another SetCapture) ends it where it is.
// Chosen from the keyboard (the system menu's Move or Size), the arrow keys
// move a point 8 pixels a press (a size's first arrow picks the edge, a
// second one across it the corner), the pointer moves it by its own steps,
// and a click or Return keeps the place.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// How far an arrow key moves a window or its edge.
constexpr int kKeyboardStep = 8;

class CMoveSize {
public:
    CMoveSize(HWND hwnd, int nEdge, POINT ptStart)
        : m_hwnd(hwnd)
        , m_nEdge(nEdge)
        , m_ptStart(ptStart)
        , m_ptLast(ptStart)
        , m_ptKey(ptStart)
        , m_ptMouse(ptStart)
    {
    }

    // From the keyboard: a move, or a size whose edge the first arrow picks.
    void SetKeyboard(bool bSize)
    {
        m_bKeyboard = true;
        m_bKeyboardSize = bSize;
    }

    void Run()
    {
        Window* pWnd = FromHandle(m_hwnd);
        if (pWnd == nullptr)
            return;
        m_rcStart = ScreenWindowRect(*pWnd);
        m_rcOriginal = m_rcStart;
        // The window's own rectangle is in its parent's client coordinates.
        m_offset = {pWnd->rcWindow.left - m_rcStart.left, pWnd->rcWindow.top - m_rcStart.top};
        if (pWnd->IsChild() && pWnd->pParent != nullptr) {
            m_bConfine = true;
            m_rcConfine = ScreenClientRect(*pWnd->pParent);
        }
        if (m_nEdge != 0)
            AskTrackSizes();

        SetCapture(m_hwnd);
        SendMessage(m_hwnd, WM_ENTERSIZEMOVE, 0, 0);
        RunModalLoop(
            ModalKind::Capture, m_hwnd,
            [this] { return m_bDone || GetCapture() != m_hwnd || !IsWindow(m_hwnd); },
            [this](MSG& msg) { return OnMessage(msg); });
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        if (IsWindow(m_hwnd))
            SendMessage(m_hwnd, WM_EXITSIZEMOVE, 0, 0);
    }

private:
    // The limits of a size: the system's minimum and the screen, as the
    // window's WM_GETMINMAXINFO answer leaves them.
    void AskTrackSizes()
    {
        MINMAXINFO mmi;
        const POINT ptScreen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        mmi.ptMaxSize = ptScreen;
        mmi.ptMaxPosition = {0, 0};
        mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = ptScreen;
        SendMessage(m_hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        m_ptMin = {std::max<LONG>(mmi.ptMinTrackSize.x, 0), std::max<LONG>(mmi.ptMinTrackSize.y, 0)};
        m_ptMax = {std::max(mmi.ptMaxTrackSize.x, m_ptMin.x), std::max(mmi.ptMaxTrackSize.y, m_ptMin.y)};
    }

    // Takes the pointer and the keys while the loop runs; everything else
    // (posted messages, paint, timers) is dispatched as usual.
    bool OnMessage(const MSG& msg)
    {
        if (m_bKeyboard)
            return OnKeyboardMessage(msg);
        switch (msg.message) {
        case WM_MOUSEMOVE:
            Track(msg.pt);
            return true;
        case WM_LBUTTONUP:
            Track(msg.pt);
            m_bDone = true;
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                Apply(m_rcStart);
                m_bDone = true;
            } else if (msg.wParam == VK_RETURN) {
                m_bDone = true;
            }
            return true;
        default:
            // Other buttons and keys mean nothing to a drag.
            return (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
        }
    }

    // The keyboard's loop: no button is held; the arrows and the pointer
    // move one point, whose offset from the start moves the window or edge.
    bool OnKeyboardMessage(const MSG& msg)
    {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            m_ptKey.x += msg.pt.x - m_ptMouse.x;
            m_ptKey.y += msg.pt.y - m_ptMouse.y;
            m_ptMouse = msg.pt;
            if (!m_bKeyboardSize || m_nEdge != 0)
                Track(m_ptKey);
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            m_bDone = true;
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_ESCAPE:
                // Back to where the loop began, size and place.
                if (m_bKeyboardSize && m_nEdge == 0)
                    m_nEdge = WMSZ_BOTTOMRIGHT;
                Apply(m_rcOriginal);
                m_bDone = true;
                break;
            case VK_RETURN:
                m_bDone = true;
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                Arrow(static_cast<UINT>(msg.wParam));
                break;
            default:
                break;
            }
            return true;
        default:
            return (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
        }
    }

    void Arrow(UINT vk)
    {
        const bool bHorizontal = vk == VK_LEFT || vk == VK_RIGHT;
        if (m_bKeyboardSize) {
            const int nEdge = EdgeAfterArrow(vk);
            if (nEdge != m_nEdge) {
                // A new edge or corner: the size goes on from here.
                const Window* pWnd = FromHandle(m_hwnd);
                if (pWnd == nullptr)
                    return;
                if (m_nEdge == 0)
                    AskTrackSizes();
                m_nEdge = nEdge;
                m_rcStart = ScreenWindowRect(*pWnd);
                m_ptStart = m_ptKey;
                m_ptLast = m_ptKey;
                return;
            }
        }
        const int step = (vk == VK_LEFT || vk == VK_UP) ? -kKeyboardStep : kKeyboardStep;
        (bHorizontal ? m_ptKey.x : m_ptKey.y) += step;
        Track(m_ptKey);
    }

    // The edge or corner a size works on after an arrow: the first arrow
    // picks its side, an arrow across that side then picks a corner.
    int EdgeAfterArrow(UINT vk) const
    {
        const bool bHorizontal = vk == VK_LEFT || vk == VK_RIGHT;
        switch (m_nEdge) {
        case 0:
            return vk == VK_LEFT ? WMSZ_LEFT
                : vk == VK_RIGHT ? WMSZ_RIGHT
                : vk == VK_UP    ? WMSZ_TOP
                                 : WMSZ_BOTTOM;
        case WMSZ_LEFT:
        case WMSZ_RIGHT:
            if (bHorizontal)
                return m_nEdge;
            return m_nEdge == WMSZ_LEFT ? (vk == VK_UP ? WMSZ_TOPLEFT : WMSZ_BOTTOMLEFT)
                                        : (vk == VK_UP ? WMSZ_TOPRIGHT : WMSZ_BOTTOMRIGHT);
        case WMSZ_TOP:
        case WMSZ_BOTTOM:
            if (!bHorizontal)
                return m_nEdge;
            return m_nEdge == WMSZ_TOP ? (vk == VK_LEFT ? WMSZ_TOPLEFT : WMSZ_TOPRIGHT)
                                       : (vk == VK_LEFT ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT);
        default:
            return m_nEdge;
        }
    }

    void Track(POINT pt)
    {
        if (m_bConfine) {
            pt.x = std::clamp(pt.x, m_rcConfine.left, std::max(m_rcConfine.left, m_rcConfine.right - 1));
            pt.y = std::clamp(pt.y, m_rcConfine.top, std::max(m_rcConfine.top, m_rcConfine.bottom - 1));
        }
        if (pt.x == m_ptLast.x && pt.y == m_ptLast.y)
            return;
        m_ptLast = pt;
        const int dx = pt.x - m_ptStart.x;
        const int dy = pt.y - m_ptStart.y;
        RECT rc = m_rcStart;
        if (m_nEdge == 0) {
            OffsetRect(&rc, dx, dy);
            SendMessage(m_hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rc));
        } else {
            ProposeSize(rc, dx, dy);
            SendMessage(m_hwnd, WM_SIZING, static_cast<WPARAM>(m_nEdge), reinterpret_cast<LPARAM>(&rc));
        }
        Apply(rc);
    }

    // The dragged edges follow the pointer; the opposite ones stay, and the
    // size stays within the tracking limits.
    void ProposeSize(RECT& rc, int dx, int dy) const
    {
        const bool bLeft = m_nEdge == WMSZ_LEFT || m_nEdge == WMSZ_TOPLEFT || m_nEdge == WMSZ_BOTTOMLEFT;
        const bool bRight = m_nEdge == WMSZ_RIGHT || m_nEdge == WMSZ_TOPRIGHT || m_nEdge == WMSZ_BOTTOMRIGHT;
        const bool bTop = m_nEdge == WMSZ_TOP || m_nEdge == WMSZ_TOPLEFT || m_nEdge == WMSZ_TOPRIGHT;
        const bool bBottom = m_nEdge == WMSZ_BOTTOM || m_nEdge == WMSZ_BOTTOMLEFT
            || m_nEdge == WMSZ_BOTTOMRIGHT;
        if (bLeft)
            rc.left = std::clamp(rc.left + dx, rc.right - m_ptMax.x, rc.right - m_ptMin.x);
        if (bRight)
            rc.right = std::clamp(rc.right + dx, rc.left + m_ptMin.x, rc.left + m_ptMax.x);
        if (bTop)
            rc.top = std::clamp(rc.top + dy, rc.bottom - m_ptMax.y, rc.bottom - m_ptMin.y);
        if (bBottom)
            rc.bottom = std::clamp(rc.bottom + dy, rc.top + m_ptMin.y, rc.top + m_ptMax.y);
    }

    // Places the window at a screen rectangle (a move keeps its size).
    void Apply(const RECT& rcScreen)
    {
        Window* pWnd = FromHandle(m_hwnd);
        if (pWnd == nullptr)
            return;
        RECT rc = rcScreen;
        OffsetRect(&rc, m_offset.x, m_offset.y);
        if (m_nEdge == 0) {
            if (rc.left == pWnd->rcWindow.left && rc.top == pWnd->rcWindow.top)
                return;
            SetWindowPos(m_hwnd, nullptr, rc.left, rc.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            return;
        }
        if (EqualRect(&rc, &pWnd->rcWindow))
            return;
        SetWindowPos(m_hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND m_hwnd = nullptr;
    int m_nEdge = 0;  // 0 moves; a WMSZ_ edge sizes
    POINT m_ptStart;
    POINT m_ptLast;
    RECT m_rcStart;     // the window on the screen when the drag (or the keyboard's edge) began
    RECT m_rcOriginal;  // ... when the loop began, for Esc
    POINT m_offset;     // from screen to the parent's client coordinates
    bool m_bConfine = false;
    RECT m_rcConfine;  // a child's pointer stays in its parent's client area
    POINT m_ptMin;
    POINT m_ptMax;
    bool m_bDone = false;
    bool m_bKeyboard = false;
    bool m_bKeyboardSize = false;  // a size whose edge the arrows pick (m_nEdge 0 until then)
    POINT m_ptKey;                 // the keyboard loop's point
    POINT m_ptMouse;               // the pointer as last seen by the keyboard loop
};

}  // namespace

void RunMoveSize(HWND hwnd, int nEdge, POINT ptStart)
{
    CMoveSize(hwnd, nEdge, ptStart).Run();
}

void RunKeyboardMoveSize(HWND hwnd, bool bSize, POINT ptPointer)
{
    CMoveSize loop(hwnd, 0, ptPointer);
    loop.SetKeyboard(bSize);
    loop.Run();
}

}  // namespace platform::wm
