// Stand-ins of operations the gesture's frame calls that other parts of the
// interactive editing define; each does the least the frame relies on.
#include "view/VelmoraView.h"

// filled by the cursor and status prompt
void CVelmoraView::UpdateCursor(const CDPoint&)
{
}

// filled by the status-bar measurements
void CVelmoraView::ShowMeasurements()
{
}

// filled by the feedback figures
void CVelmoraView::DrawTrackingShape()
{
}

// filled by the feedback figures
void CVelmoraView::DrawDragFeedback(BOOL)
{
}

// filled by the view commands' timers
void CVelmoraView::StopDelayTimer()
{
    if (m_nHoverTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(kDelayTimer);
        m_bMoved = 0;
        m_bFeedbackShown = 0;
    }
    m_nHoverTimer = 0;
}
