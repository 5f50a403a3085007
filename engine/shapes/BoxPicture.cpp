// CBoxPicture: the sizing step every picture intake ends with.
#include "engine/shapes/BoxPicture.h"

#include "engine/render/ViewContext.h"

double CBoxPicture::DrawingScale() const
{
    return m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
}

void CBoxPicture::PlaceBox(double dWidth, double dHeight)
{
    // At least one page unit times the drawing scale each way.
    const double dMinimum = 1.0 * DrawingScale();
    m_Xform.Width.SetValue(dWidth >= dMinimum ? dWidth : dMinimum);
    m_Xform.Height.SetValue(dHeight >= dMinimum ? dHeight : dMinimum);
    m_Xform.LocPinX.SetRelative(&m_Xform.Width, 0.5);
    m_Xform.LocPinY.SetRelative(&m_Xform.Height, 0.5);
    m_Xform.LocPinX.Recalculate();
    m_Xform.LocPinY.Recalculate();
    SetLocPinCache(0.0 - m_Xform.LocPinX.GetValue(), 0.0 - m_Xform.LocPinY.GetValue());
    UpdateBounds();
    ResetHandles();
    Invalidate();
}
