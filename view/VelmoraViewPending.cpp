// Stand-ins of operations that work in progress fills in; each does the
// least its callers rely on, answering as the operation does when it cannot
// act.
#include "view/VelmoraView.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

// filled by the delayed-action timer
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

// filled by the delayed-action timer
void CVelmoraView::StartDelayTimer()
{
}

// filled by the delayed-action timer
void CVelmoraView::OnTimer(UINT_PTR)
{
}

// filled by the first movement
BOOL CVelmoraView::StartDragFromPress(const CDPoint&)
{
    return TRUE;
}

// filled by the drag steps
void CVelmoraView::RunDragStep(const CDPoint&)
{
}

// filled by the drag steps
void CVelmoraView::LinkSiblingControls()
{
}

// filled by the release's completions
void CVelmoraView::CompleteClickSelection()
{
}

// filled by the move's completion
void CVelmoraView::CompleteMoveObjects(const CDPoint&)
{
}

// filled by the rotations' completion
void CVelmoraView::CompleteRotation(int)
{
}

// filled by the rotations' completion
void CVelmoraView::CompleteSelectionRotation()
{
}

// filled by the control drag's completion
void CVelmoraView::CompleteControlDrag()
{
}

// filled by the end-point drag's completion
void CVelmoraView::CompleteEndPointDrag()
{
}

// filled by the undo records of handle drags
int CVelmoraView::AddSizeUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddTextBlockSizeUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddVertexDragUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddGeometryHandleUndo()
{
    return 0;
}

// filled by the undo records of handle drags
void CVelmoraView::UpdateGluedConnectors(const std::vector<CGluedControl>&, const std::vector<CPaint*>&)
{
}
