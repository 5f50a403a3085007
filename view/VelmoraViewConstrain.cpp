// The gesture's points adjusted for the interaction mode at each tracked
// move and at the release.
#include "view/VelmoraView.h"

CDPoint CVelmoraView::ConstrainDragPoint()
{
    // FIXME: constraints come with the interactive editing.
    return m_ptCur - m_ptPrev;
}

CDPoint CVelmoraView::ConstrainReleasePoint()
{
    // FIXME: constraints come with the interactive editing.
    return m_ptCur - m_ptPrev;
}
