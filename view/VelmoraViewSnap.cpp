// Snapping points, dragged selections and text blocks to the grid, the
// rulers, guides and object features.
#include "view/VelmoraView.h"

BYTE CVelmoraView::SnapPoint(CDPoint&)
{
    // FIXME: snapping comes with the interactive editing.
    return 0;
}

CDPoint CVelmoraView::SnapDragOffset()
{
    // FIXME: snapping comes with the interactive editing.
    return m_ptCur + m_ptMoveOffset - m_ptDown;
}

CDPoint CVelmoraView::SnapTextDragOffset()
{
    // FIXME: snapping comes with the interactive editing.
    return m_ptCur + m_ptMoveOffset - m_ptDown;
}
