// The few operations of the shape records: the fill defaults, the record
// copies and the mark of an action's formula cell.
#include "engine/cells/ShapeRecords.h"

void CTransformCells::Copy(const CTransformCells& other)
{
    Width.Copy(other.Width);
    Height.Copy(other.Height);
    Angle.Copy(other.Angle);
    FlipX.Copy(other.FlipX);
    FlipY.Copy(other.FlipY);
    LocPinX.Copy(other.LocPinX);
    LocPinY.Copy(other.LocPinY);
    PinX.Copy(other.PinX);
    PinY.Copy(other.PinY);
}

CFillRecord::CFillRecord()
{
    FillColor.SetValue(15);
}

void CFillRecord::Copy(const CFillRecord& other)
{
    FillColor.Copy(other.FillColor);
    FillPatColor = other.FillPatColor;
    ShadowColor = other.ShadowColor;
    ShadowPatColor = other.ShadowPatColor;
    FillPattern = other.FillPattern;
    ShadowPattern = other.ShadowPattern;
}

CShapeAction::CShapeAction()
{
    Action.SetNoDependency();
}
