// Stand-ins of operations that later work fills in; each does the least its
// callers rely on, answering as the operation does when it cannot act.
#include "view/VelmoraView.h"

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

// filled by the drag preview
int CVelmoraView::BuildDragPreview()
{
    return 0;
}
