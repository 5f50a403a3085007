// The zoom commands of the View menu and the zoom toolbar, and the zoom
// combo box's notifications.
#include "view/VelmoraView.h"

void CVelmoraView::ApplyExactZoom(double)
{
}
void CVelmoraView::OnZoomIn()
{
}
void CVelmoraView::OnZoomOut()
{
}
void CVelmoraView::OnUpdateZoomIn(CCmdUI*)
{
}
void CVelmoraView::OnUpdateZoomOut(CCmdUI*)
{
}
void CVelmoraView::OnZoom400()
{
}
void CVelmoraView::OnZoom200()
{
}
void CVelmoraView::OnZoom150()
{
}
void CVelmoraView::OnZoom125()
{
}
void CVelmoraView::OnZoom100()
{
}
void CVelmoraView::OnZoom75()
{
}
void CVelmoraView::OnZoom50()
{
}
void CVelmoraView::OnUpdateZoomPreset(CCmdUI*)
{
}
void CVelmoraView::OnZoomLast()
{
}
void CVelmoraView::OnUpdateZoomLast(CCmdUI*)
{
}
void CVelmoraView::OnZoomActualSize()
{
}
void CVelmoraView::OnZoomCustom()
{
}
void CVelmoraView::OnZoomPageWidth()
{
}
void CVelmoraView::OnZoomWholePage()
{
}
void CVelmoraView::OnZoomWholeMap()
{
}
void CVelmoraView::OnZoomBox()
{
}
void CVelmoraView::OnUpdateZoomBox(CCmdUI*)
{
}
void CVelmoraView::OnZoomComboDropDown()
{
}
void CVelmoraView::OnZoomComboCloseUp()
{
}
void CVelmoraView::OnZoomComboKillFocus()
{
}
