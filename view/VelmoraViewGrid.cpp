// The grid and ruler spacing in pixels from the unit, the zoom, the drawing
// scale and the grid settings.
#include "view/VelmoraView.h"

void CVelmoraView::UpdateGridSpacing()
{
}

double CVelmoraView::GetGridStep(double, double)
{
    return 1.0;
}

double CVelmoraView::GetScaleStep() const
{
    return 1.0;
}

double CVelmoraView::GetScaleStepOf(double)
{
    return 1.0;
}

BOOL CVelmoraView::IsEighthsUnit() const
{
    return FALSE;
}
