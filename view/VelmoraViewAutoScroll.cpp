// Auto-scrolling while a mouse drag is near or beyond the window's edge.
#include "view/VelmoraView.h"

void CVelmoraView::AutoScrollStep()
{
}

void CVelmoraView::StartAutoScroll()
{
}

void CVelmoraView::StopAutoScroll()
{
}
