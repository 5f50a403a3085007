// How the map view paints: through the off-screen picture of its client
// area, layer by layer (desk, page, grid, border, contents, page breaks),
// with the selection marks drawn on the screen after each copy.
#include "engine/render/ViewContext.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnDraw(CDC*)
{
}

void CVelmoraView::DrawBuffered(CDrawDevice*, CDrawDevice*, CRect*, CRgn*)
{
}

void CVelmoraView::DrawGrid(CDrawDevice*, CRect*)
{
}

void CVelmoraView::DrawPageContents()
{
}

void CVelmoraView::DrawSelection(CDrawDevice*, BOOL)
{
}

void CVelmoraView::DrawConnectionMarks(CDrawDevice*)
{
}

void CVelmoraView::DrawNoteIcons()
{
}

void CVelmoraView::DrawLinkIcons()
{
}

void CVelmoraView::UpdateFromBuffer(BOOL, CDrawDevice*)
{
}

void CVelmoraView::RedrawPage()
{
}

void CVelmoraView::CollectMarks()
{
}

void CVelmoraView::InvalidateView()
{
}

void CVelmoraView::InvalidateChanged()
{
}

void CVelmoraView::CalcPageDeviceSize()
{
}

void CVelmoraView::DrawPageBreaks(CDrawDevice*)
{
}

void CVelmoraView::DrawGlueTargetFeedback(CDrawDevice*)
{
}

CRect CVelmoraView::GetPageDeviceRect() const
{
    return CRect(0, 0, 0, 0);
}
