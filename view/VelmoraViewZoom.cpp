// The zoom factor: its limits, the ladder, the fitting to whole-pixel grid
// steps and the re-centring after every change.
#include "view/VelmoraView.h"

BOOL CVelmoraView::SetZoomFactor(double)
{
    return FALSE;
}

BOOL CVelmoraView::ClampZoom(double*)
{
    return FALSE;
}

double CVelmoraView::GetZoomLimit() const
{
    return 25.0;
}

double CVelmoraView::GetNextZoomStep(BOOL) const
{
    return m_dZoom;
}

double CVelmoraView::FitZoomToUnits(double dZoom)
{
    return dZoom;
}

BOOL CVelmoraView::ZoomCenterOn(const CDPoint*, int)
{
    return FALSE;
}

BOOL CVelmoraView::RestoreScrollState(const CScrollState&)
{
    return FALSE;
}

void CVelmoraView::ZoomAndCenter(int)
{
}

void CVelmoraView::UpdateZoomPreset(int)
{
}

void CVelmoraView::UpdateZoomCombo()
{
}

void CVelmoraView::ZoomToRect(const CDRect&, BOOL)
{
}

void CVelmoraView::OnZoomBoxRelease()
{
}

BOOL CVelmoraView::SetZoomAndScale(double, double)
{
    return FALSE;
}

void CVelmoraView::ResetZoom()
{
}

double CVelmoraView::ParseZoomText(const char*)
{
    return 0.0;
}
