// The paint records of the EPS export, read from a shape's line and fill.
#include "engine/shapes/EpsPaint.h"

#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Paint.h"

// Fills a paint record from a shape's line and fill cells, one function for the shape itself and
// one for its shadow. Both dereference the line format and the fill record directly, so the shape
// must have both.
PsPaintRecord EpsShapePaint(CPaint& shape)
{
    const CLineFormat& line = *shape.GetLineFormat();
    CFillRecord& fill = *shape.GetFillRecord();
    PsPaintRecord paint;
    paint.nLinePattern = line.LinePattern;
    paint.nLineColor = line.LineColor;
    paint.nPatternColor = fill.FillPatColor;
    paint.nFillColor = fill.FillColor.GetValue();
    paint.nLineWeight = line.LineWeight;
    paint.nFillPattern = fill.FillPattern;
    return paint;
}

PsPaintRecord EpsShadowPaint(CPaint& shape)
{
    const CLineFormat& line = *shape.GetLineFormat();
    const CFillRecord& fill = *shape.GetFillRecord();
    PsPaintRecord paint;
    paint.nLinePattern = line.LinePattern;
    paint.nLineColor = fill.ShadowColor;
    paint.nPatternColor = fill.ShadowPatColor;
    paint.nFillColor = fill.ShadowColor;
    // The weight comes from the shape's line, so the shadow's outline is as thick as the shape's
    // own.
    paint.nLineWeight = line.LineWeight;
    paint.nFillPattern = fill.ShadowPattern;
    return paint;
}
