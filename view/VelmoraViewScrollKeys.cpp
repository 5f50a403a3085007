// The scroll keys: Ctrl+Home to the page's top-left corner, Ctrl+End to the
// bottom of the page at the left edge, PageUp and PageDown by a page. They
// move only the view, never an object, so they stay enabled during a
// gesture and an edit (the in-place editor is kept in sight).
#include <cmath>
#include <cstdint>

#include "engine/render/ViewContext.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlCodes.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace {

// Scroll codes for DoScroll: the low byte horizontal, the high byte
// vertical, 0xFF no scroll on that axis.
constexpr UINT kPageUpCode = (SB_PAGEUP << 8) | 0xFFu;
constexpr UINT kPageDownCode = (SB_PAGEDOWN << 8) | 0xFFu;

int BarPosition(const CScrollBar* pBar)
{
    return pBar != nullptr ? pBar->GetScrollPos() : 0;
}

}  // namespace

void CVelmoraView::ScrollKeyBy(int dx, int dy)
{
    CWnd* pEditor = m_pTextEditShape != nullptr && m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow()
                                                                          : nullptr;
    if (pEditor != nullptr && pEditor->GetSafeHwnd() != nullptr)
        pEditor->ShowWindow(SW_HIDE);
    // The range is held: the keys go to its ends, never beyond.
    m_bExtendScroll = 0;
    const BOOL bMoved = ScrollBy(CSize(dx, dy));
    // The editor shows again with its caret brought into view.
    ReshowEditor();
    if (bMoved) {
        m_ptScrollPos = *m_pContext->GetOrigin();
        if (GetSafeHwnd() != nullptr)
            Invalidate(TRUE);
        RedrawRulers();
    }
    m_bExtendScroll = 1;
    UpdateScrollBars();
}

void CVelmoraView::OnScrollHome()
{
    if (m_pContext == nullptr)
        return;
    ScrollKeyBy(-BarPosition(GetFrameBar(SB_HORZ)), -BarPosition(GetFrameBar(SB_VERT)));
}

void CVelmoraView::OnScrollEnd()
{
    if (m_pContext == nullptr)
        return;
    const int h = BarPosition(GetFrameBar(SB_HORZ));
    const int v = BarPosition(GetFrameBar(SB_VERT));
    // The page's bottom edge at the bottom of the window: the page's
    // height in pixels, less the client's height (a page or zoom that is
    // not finite counts as no height).
    const double dPixels = GetZoomPageHeight() * m_pContext->GetZoom() * m_pContext->GetPixelsPerUnitY();
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const int64_t nTarget =
        static_cast<int64_t>(ClampScrollPixels(std::isfinite(dPixels) ? std::round(dPixels) : 0.0)) + 1
        - rcClient.Height();
    ScrollKeyBy(-h, ClampScrollPixels(static_cast<double>(nTarget - v)));
}

void CVelmoraView::OnPageUp()
{
    DoScroll(kPageUpCode, 0);
    UpdateScrollBars();
}

void CVelmoraView::OnPageDown()
{
    DoScroll(kPageDownCode, 0);
    UpdateScrollBars();
}
