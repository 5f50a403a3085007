// Pressing a scroll bar: the captured loop that repeats an arrow's or the
// track's request on the host's clock while the part stays held, drags the
// thumb with SB_THUMBTRACK and ends with SB_THUMBPOSITION and SB_ENDSCROLL;
// and the window bars' use of it from WM_SYSCOMMAND.
#include "platform/user/ScrollBarInternal.h"

#include <algorithm>

#include "platform/user/ControlCodes.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// The tracker whose repeat timer runs (one at a time: it holds the capture).
CScrollTracker* s_pActive = nullptr;

int RequestOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp:
        return SB_LINEUP;
    case ScrollPart::PageUp:
        return SB_PAGEUP;
    case ScrollPart::PageDown:
        return SB_PAGEDOWN;
    case ScrollPart::LineDown:
        return SB_LINEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

// One of a window's own bars.
class CWindowBarTracker final : public CScrollTracker {
public:
    CWindowBarTracker(HWND hwnd, int nBar)
        : CScrollTracker(hwnd, hwnd, nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, 0)
        , m_hwnd(hwnd)
        , m_nBar(nBar)
    {
    }

protected:
    ScrollBarData* Data() override
    {
        Window* pWnd = FromHandle(m_hwnd);
        return pWnd != nullptr && (pWnd->style & (m_nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))
            ? FindBar(*pWnd, m_nBar)
            : nullptr;
    }
    RECT ScreenBarRect() override
    {
        Window* pWnd = FromHandle(m_hwnd);
        if (pWnd == nullptr)
            return RECT{0, 0, 0, 0};
        RECT rc = WindowScrollBarRect(*pWnd, m_nBar);
        const RECT rcWindow = ScreenWindowRect(*pWnd);
        OffsetRect(&rc, rcWindow.left, rcWindow.top);
        return rc;
    }
    bool IsVertical() override { return m_nBar == SB_VERT; }
    void Redraw() override
    {
        if (Window* pWnd = FromHandle(m_hwnd))
            RedrawWindowScrollBar(*pWnd, m_nBar);
    }

private:
    HWND m_hwnd = nullptr;
    int m_nBar = SB_VERT;
};

}  // namespace

void CScrollTracker::Run(POINT ptScreen)
{
    ScrollBarData* pBar = Data();
    if (pBar == nullptr || pBar->nArrows == ESB_DISABLE_BOTH)
        return;
    const ScrollLayout layout = Layout(*pBar);
    m_part = HitScrollBar(layout, ptScreen);
    if (m_part == ScrollPart::None || (m_part == ScrollPart::LineUp && (pBar->nArrows & ESB_DISABLE_UP))
        || (m_part == ScrollPart::LineDown && (pBar->nArrows & ESB_DISABLE_DOWN)))
        return;
    // A bar that cannot scroll pages nowhere.
    if ((m_part == ScrollPart::PageUp || m_part == ScrollPart::PageDown) && !layout.HasThumb())
        return;

    // A window that already held the capture (a dropped list) keeps it.
    const bool bHadCapture = GetCapture() == m_hwndCapture;
    SetCapture(m_hwndCapture);
    m_ptLast = ptScreen;
    m_pOuter = s_pActive;
    s_pActive = this;
    if (m_part == ScrollPart::Thumb) {
        m_nGrab = Along(ptScreen) - layout.nThumbStart;
        pBar->bTracking = true;
        pBar->nTrackPos = pBar->nPos;
        pBar->nThumbOffset = layout.nThumbStart - layout.nTrackStart;
    } else {
        m_bOver = true;
        SetPressed(true);
        m_nTimer = SetTimer(nullptr, 0, kScrollFirstDelay, &CScrollTracker::OnRepeat);
        Notify(RequestOf(m_part));
    }
    try {
        RunModalLoop(
            ModalKind::Capture, m_hwndCapture,
            [this] { return m_bDone || GetCapture() != m_hwndCapture || !IsWindow(m_hwndCapture); },
            [this](MSG& msg) { return OnMessage(msg); });
    } catch (...) {
        // The loop gave the capture back; the bar forgets the press.
        if (m_nTimer != 0)
            KillTimer(nullptr, m_nTimer);
        s_pActive = m_pOuter;
        if (ScrollBarData* pLeft = Data()) {
            pLeft->bTracking = false;
            pLeft->pressed = ScrollPart::None;
        }
        throw;
    }
    if (m_nTimer != 0)
        KillTimer(nullptr, m_nTimer);
    s_pActive = m_pOuter;

    if (m_part == ScrollPart::Thumb) {
        // The thumb's last place is still readable (SIF_TRACKPOS) while the
        // window takes SB_THUMBPOSITION.
        if (ScrollBarData* pLeft = Data(); pLeft != nullptr && m_bReleased)
            Notify(SB_THUMBPOSITION, pLeft->nTrackPos);
        if (ScrollBarData* pLeft = Data())
            pLeft->bTracking = false;
    } else if (ScrollBarData* pLeft = Data()) {
        pLeft->pressed = ScrollPart::None;
    }
    Redraw();
    if (!bHadCapture && GetCapture() == m_hwndCapture)
        ReleaseCapture();
    Notify(SB_ENDSCROLL);
}

void CALLBACK CScrollTracker::OnRepeat(HWND /*hwnd*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/)
{
    for (CScrollTracker* p = s_pActive; p != nullptr; p = p->m_pOuter) {
        if (p->m_nTimer == id) {
            p->Repeat();
            return;
        }
    }
}

bool CScrollTracker::OnMessage(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
        Track(msg.pt);
        return true;
    case WM_LBUTTONUP:
        Track(msg.pt);
        m_bReleased = true;
        m_bDone = true;
        return true;
    default:
        // Other buttons and the keys wait; everything else is dispatched.
        return (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
    }
}

void CScrollTracker::Track(POINT pt)
{
    m_ptLast = pt;
    ScrollBarData* pBar = Data();
    if (pBar == nullptr)
        return;
    const ScrollLayout layout = Layout(*pBar);
    if (m_part != ScrollPart::Thumb) {
        const bool bOver = HitScrollBar(layout, pt) == m_part;
        if (bOver != m_bOver) {
            m_bOver = bOver;
            SetPressed(bOver);
        }
        return;
    }
    const int nOffset =
        std::clamp(Along(pt) - m_nGrab - layout.nTrackStart, 0, std::max(layout.Movable(), 0));
    const int nPos = PosFromThumbOffset(layout, *pBar, nOffset);
    if (nOffset != pBar->nThumbOffset) {
        pBar->nThumbOffset = nOffset;
        Redraw();
    }
    if (nPos != pBar->nTrackPos) {
        pBar->nTrackPos = nPos;
        Notify(SB_THUMBTRACK, nPos);
    }
}

void CScrollTracker::Repeat()
{
    if (m_nTimer != 0)
        SetTimer(nullptr, m_nTimer, kScrollRepeatDelay, &CScrollTracker::OnRepeat);
    ScrollBarData* pBar = Data();
    if (pBar == nullptr || m_part == ScrollPart::Thumb)
        return;
    // The track's part shrinks as the thumb comes: once the thumb reaches
    // the pointer, the pointer is on it and the repeats stop.
    const bool bOver = HitScrollBar(Layout(*pBar), m_ptLast) == m_part;
    if (bOver != m_bOver) {
        m_bOver = bOver;
        SetPressed(bOver);
    }
    if (bOver)
        Notify(RequestOf(m_part));
}

void CScrollTracker::SetPressed(bool bPressed)
{
    if (ScrollBarData* pBar = Data()) {
        pBar->pressed = bPressed ? m_part : ScrollPart::None;
        Redraw();
    }
}

void CScrollTracker::Notify(int nCode, int nPos)
{
    if (IsWindow(m_hwndNotify))
        SendMessage(m_hwndNotify, m_message, static_cast<DWORD>(MAKELONG(nCode, nPos)), m_lParamNotify);
}

ScrollLayout CScrollTracker::Layout(const ScrollBarData& bar)
{
    return LayoutScrollBar(ScreenBarRect(), IsVertical(), bar);
}

int CScrollTracker::Along(POINT pt)
{
    const RECT rc = ScreenBarRect();
    return IsVertical() ? pt.y - rc.top : pt.x - rc.left;
}

void TrackWindowScrollBar(HWND hwnd, int nBar, POINT ptScreen)
{
    CWindowBarTracker(hwnd, nBar).Run(ptScreen);
}

}  // namespace platform::wm
