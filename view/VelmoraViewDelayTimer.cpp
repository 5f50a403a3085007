// The view's window timers during a drag: the delayed-action timer, whose
// tick shows the complete picture of a drag the pointer rests on, and the
// auto-scroll timer near the window's edges.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "view/VelmoraView.h"

namespace {

constexpr UINT kDelayPeriod = 500;

}  // namespace

void CVelmoraView::StartDelayTimer()
{
    StopDelayTimer();
    if (!m_pContext || GetSafeHwnd() == nullptr)
        return;
    bool bStart = false;
    switch (m_pContext->GetInteractionMode()) {
    case modeRotateObjects:
    case modeResizeObjects:
    case modeMoveObjects:
        bStart = true;
        break;
    case modeMoveTextBlock: {
        // A text block without text has no picture; a line's text block is
        // shown by its own outline.
        CTextBlock* pText = m_pHitShape != nullptr ? m_pHitShape->GetTextBlock(0) : nullptr;
        bStart = pText != nullptr && !pText->GetText().IsEmpty() && GetSelectionKind(TRUE) != 1;
        break;
    }
    default:
        break;
    }
    if (!bStart)
        return;
    m_nHoverTimer = SetTimer(kDelayTimer, kDelayPeriod, nullptr);
    m_bMoved = 0;
    m_bFeedbackShown = 0;
}

void CVelmoraView::StopDelayTimer()
{
    if (m_nHoverTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(kDelayTimer);
        m_bMoved = 0;
        if (m_bFeedbackShown) {
            // The picture comes off the window before the drag goes on or
            // ends; the caller's device context stays the context's.
            DrawDragFeedback(FALSE);
            m_bFeedbackShown = 0;
        }
    }
    m_nHoverTimer = 0;
}

void CVelmoraView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kDelayTimer) {
        // Only a running drag has a picture to show; a tick that outlived
        // its gesture stops the timer.
        if (m_nHoverTimer == 0 || !m_pContext || m_pContext->GetInteractionMode() == modeIdle) {
            StopDelayTimer();
            return;
        }
        if (!m_bMoved && !m_bFeedbackShown) {
            DrawDragFeedback(TRUE);
            m_bFeedbackShown = 1;
        }
        m_bMoved = 0;
        return;
    }
    if (nIDEvent == kAutoScrollTimer && m_nAutoScrollTimer != 0) {
        AutoScrollStep();
        return;
    }
    CView::OnTimer(nIDEvent);
}
