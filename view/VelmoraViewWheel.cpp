// The mouse wheel and the middle button of the map view: a wheel notch
// scrolls by the platform's lines per notch (vertically when the view can,
// else horizontally); a plain middle press starts the pan window.
#include "view/VelmoraView.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/ViewContext.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "view/MapViewServices.h"
#include "view/PanWnd.h"

namespace {

// The process's lines per notch; 0 until first asked.
UINT g_nScrollLines = 0;
bool g_bScrollLinesKnown = false;

// a × b ÷ c rounded half away from zero, as the window manager's MulDiv.
int64_t MulDivRound(int64_t a, int64_t b, int64_t c)
{
    const int64_t p = a * b;
    const int64_t q = (p < 0) != (c < 0) ? -((std::abs(p) + std::abs(c) / 2) / std::abs(c))
                                         : (std::abs(p) + std::abs(c) / 2) / std::abs(c);
    return q;
}

}  // namespace

UINT GetMouseScrollLines(BOOL bForce)
{
    if (!g_bScrollLinesKnown || bForce) {
        // The platform's wheel setting; 3 when it has none.
        UINT nLines = 3;
        if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
            nLines = 3;
        g_nScrollLines = nLines;
        g_bScrollLinesKnown = true;
    }
    return g_nScrollLines;
}

void SetCachedMouseScrollLines(UINT nLines)
{
    g_nScrollLines = nLines;
    g_bScrollLinesKnown = true;
}

BOOL CVelmoraView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Shift and Ctrl wheels are not the map's: default processing.
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    return DoMouseWheel(nFlags, zDelta, pt);
}

BOOL CVelmoraView::DoMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return FALSE;
    // Over the visible library bar the library scrolls, not the map (pt is
    // a screen point, as the message gives it).
    if (CMapViewServices* pServices = GetMapViewServices()) {
        if (pServices->ScrollLibraryBarByWheel(pt, zDelta))
            return TRUE;
    }
    const DWORD dwStyle = GetStyle();
    const bool bVert = GetActiveBar(SB_VERT) != nullptr || (dwStyle & WS_VSCROLL) != 0;
    const bool bHorz = GetActiveBar(SB_HORZ) != nullptr || (dwStyle & WS_HSCROLL) != 0;
    if (!bVert && !bHorz)
        return FALSE;

    const UINT nLines = GetMouseScrollLines(FALSE);
    const bool bPageMode = nLines == WHEEL_PAGESCROLL;
    const int64_t n = bPageMode ? 0 : MulDivRound(-static_cast<int64_t>(zDelta), nLines, WHEEL_DELTA);
    const int64_t nPage = bVert ? m_pageDev.cy : m_pageDev.cx;
    const int64_t nLine = bVert ? m_lineDev.cy : m_lineDev.cx;
    int64_t nDistance = 0;
    if (bPageMode) {
        nDistance = zDelta > 0 ? -nPage : nPage;
    } else {
        // The cap is on the signed value: a downward distance stops at one
        // page, an upward one does not.
        nDistance = std::min(n * nLine, nPage);
    }
    nDistance = std::clamp<int64_t>(nDistance, -kMaxScrollPixels, kMaxScrollPixels);
    const int d = static_cast<int>(nDistance);
    const BOOL bScrolled = bVert ? ScrollBy(CSize(0, d)) : ScrollBy(CSize(d, 0));
    if (bScrolled)
        UpdateWindow();
    ReshowEditor();
    m_ptScrollPos = *m_pContext->GetOrigin();
    RedrawRulers();
    UpdateScrollBars();
    Invalidate(TRUE);
    return bScrolled;
}

void CVelmoraView::OnMButtonDown(UINT nFlags, CPoint point)
{
    if (m_pTextEditShape != nullptr && m_pTextEdit != nullptr) {
        CWnd* pEditor = m_pTextEdit->GetEditorWindow();
        if (pEditor != nullptr && pEditor->GetSafeHwnd() != nullptr)
            pEditor->ShowWindow(SW_HIDE);
    }
    // Ctrl, or any other button or key held with it, is not panning. The
    // editor hidden above comes back when nothing pans, and otherwise when
    // panning ends (OnPanEnded).
    if (nFlags != MK_MBUTTON) {
        CView::OnMButtonDown(nFlags, point);
        ReshowEditor();
        return;
    }
    if (!PanWnd_Start(this, GetActiveBar(SB_VERT) != nullptr, GetActiveBar(SB_HORZ) != nullptr))
        ReshowEditor();
}
