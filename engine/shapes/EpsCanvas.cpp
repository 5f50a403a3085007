// The EPS export's canvas for path shapes and connectors: line ends, the
// shadow in two passes (the filled sections' fill, then every section's
// outline), the text's shadow, the shape in the same two passes and its
// text; groups walk their members and pictures go to their own export.
#include "engine/shapes/EpsCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/LineEnd.h"
#include "engine/render/PostScriptFill.h"
#include "engine/render/PostScriptWriter.h"
#include "engine/shapes/EpsPaint.h"
#include "engine/shapes/EpsPictureExport.h"
#include "engine/shapes/PsTextSink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"

namespace {

// PostScript has no NaN or infinity: points that a placement which is not
// finite put nowhere are left out rather than spoiling the file.
bool IsFinite(const PsPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Both marks of an open section: in the shadow colour moved by the offset
// when the shape casts a shadow, then in the line colour.
void ExportLineEnds(CPaint& shape, double dShadowX, double dShadowY)
{
    const CLineFormat& line = *shape.GetLineFormat();
    const CFillRecord& fill = *shape.GetFillRecord();
    const int nSections = shape.GetSectionCount();
    std::vector<PsPoint> points;
    for (int n = nSections - 1; n >= 0; --n) {
        CGeometry* pSection = shape.GetSection(n);
        // Only where the drawing draws marks: a filled section has none,
        // whatever its marks last held.
        if (pSection == nullptr || pSection->Visible.GetValue() == 0 || pSection->IsClosed()
            || pSection->Filled.GetValue() != 0 || pSection->GetRowCount() < 2)
            continue;
        // The marks placed where the drawing puts them, not where an older
        // drawing left them (the bounds that come with it are not needed).
        if (auto* pPath = dynamic_cast<CShape*>(&shape)) {
            CDPoint lower;
            CDPoint upper;
            pPath->ClipSectionEnds(shape.GetParentTransform(), &lower, &upper, 0, n);
        }
        const struct {
            const CLineEnd* pMark;
            int nStyle;
        } ends[] = {{pSection->GetBeginLineEnd(), line.LineBegin}, {pSection->GetEndLineEnd(), line.LineEnd}};
        for (const auto& end : ends) {
            if (end.pMark == nullptr || end.nStyle == 0)
                continue;
            int nKind = 0;
            if (end.pMark->ComputeOutline(points, nKind) <= 1
                || !std::all_of(points.begin(), points.end(), IsFinite))
                continue;
            if (fill.ShadowPattern != 0) {
                std::vector<PsPoint> moved = points;
                for (PsPoint& pt : moved) {
                    pt.x += dShadowX;
                    pt.y += dShadowY;
                }
                PsLineEnd(moved, nKind, fill.ShadowColor, line.LineWeight);
            }
            PsLineEnd(points, nKind, line.LineColor, line.LineWeight);
        }
    }
}

// One pass over the sections, from the last to the first: pass 0 takes the
// filled ones, pass 1 the unfilled ones. Each section's points are
// appended to the path and its end to the subpath starts.
void AddSections(CPaint& shape, PsPathRecord& path, int nPass)
{
    for (int n = shape.GetSectionCount() - 1; n >= 0; --n) {
        const CGeometry* pSection = shape.GetSection(n);
        if (pSection == nullptr || pSection->Visible.GetValue() == 0)
            continue;
        const int nFilled = pSection->Filled.GetValue();
        if ((nPass == 0 && nFilled == 0) || (nPass == 1 && nFilled == 1))
            continue;
        auto addPoint = [&](const CDPoint& p) {
            const PsPoint point{1, p.x, p.y};
            if (IsFinite(point))
                path.points.push_back(point);
        };
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            const int nKind = pRow->GetKind();
            if (nKind < ROW_KIND_START || nKind > ROW_KIND_SPLINESTART)
                continue;
            if (nKind > ROW_KIND_LINETO) {
                // Curves are written as their samples, already on the page.
                for (const CDPoint& sample : pRow->GetSamples())
                    addPoint(sample);
            }
            addPoint(shape.LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue())));
        }
        path.starts.push_back(static_cast<int>(path.points.size()));
    }
}

// The two passes with one paint: the filled sections' area, then the
// outline of every section (the filled ones again among them). A pass that
// found no point writes nothing.
void ExportPasses(CPaint& shape, PsPathRecord& path, const PsPaintRecord& paint, bool bFill, bool bStroke)
{
    path.points.clear();
    path.starts.assign(1, 0);
    AddSections(shape, path, 0);
    path.bFilling = 1;
    if (bFill && !path.points.empty())
        PsPolygon(path, paint);
    AddSections(shape, path, 1);
    path.bFilling = 0;
    if (bStroke && !path.points.empty())
        PsStrokePath(path, paint);
}

void ExportPathShape(CPaint& shape, double dShadowX, double dShadowY)
{
    const CFillRecord& fill = *shape.GetFillRecord();
    ExportLineEnds(shape, dShadowX, dShadowY);
    // A routed connector's line is never filled, as on the screen, whatever
    // its sections say.
    const bool bFills = !(shape.GetType() == SHAPE_CONNECTOR && shape.IsConnector() && !shape.Is2D());

    PsPathRecord path;
    path.lower = PsPoint{1, shape.GetBoundsMin()->x, shape.GetBoundsMin()->y};
    path.upper = PsPoint{1, shape.GetBoundsMax()->x, shape.GetBoundsMax()->y};
    const bool bShadow = fill.ShadowPattern != 0;
    if (bShadow) {
        path.dOffsetX = dShadowX;
        path.dOffsetY = dShadowY;
        ExportPasses(shape, path, EpsShadowPaint(shape), bFills && fill.FillPattern != 0, true);
        path.dOffsetX = 0.0;
        path.dOffsetY = 0.0;
    }

    CTextBlock* pText = shape.GetTextBlock(0);
    const bool bShowText = pText != nullptr && shape.GetShowText() != 0;
    // A fill hides the text's shadow.
    if (bShowText && bShadow && fill.FillPattern == 0) {
        CPsTextSink shadow(dShadowX, dShadowY, fill.ShadowColor);
        pText->ExportPostScript(shadow);
    }

    ExportPasses(shape, path, EpsShapePaint(shape), bFills, true);
    if (bShowText) {
        CPsTextSink sink;
        pText->ExportPostScript(sink);
    }
}

}  // namespace

void ExportShapePostScript(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                           int nPage)
{
    if (pShape == nullptr)
        return;
    switch (pShape->GetType()) {
    case SHAPE_GROUP:
        for (int n = 0; n < pShape->GetMemberCount(); ++n)
            ExportShapePostScript(pShape->GetMember(n), dShadowX, dShadowY, pDrawing, nPage);
        break;
    case SHAPE_PATH:
    case SHAPE_CONNECTOR:
        ExportPathShape(*pShape, dShadowX, dShadowY);
        break;
    case SHAPE_RASTER:
    case SHAPE_OLE:
    case SHAPE_METAFILE:
        ExportPicturePostScript(pShape, dShadowX, dShadowY, pDrawing, nPage);
        break;
    default:
        break;
    }
}
