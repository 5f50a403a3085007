// The shape's geometry block: the answers of a shape that keeps no sections
// and draws no line ends, the handle glyphs the rows draw, the
// local-to-device mapping the rows place their handles with, and the segment
// test that the rows and the line ends share.
#include "engine/shapes/Paint.h"

#include "engine/cells/GeometryMath.h"
#include "engine/render/LineEnd.h"
#include "engine/render/SegmentHit.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/geometry/Geometry.h"

std::unique_ptr<CLineEnd> CPaint::CreateLineEnd()
{
    return nullptr;
}

int CPaint::AppendSection(std::unique_ptr<CGeometry>)
{
    return -1;
}

std::unique_ptr<CGeometry> CPaint::DetachSection(int)
{
    return nullptr;
}

void CPaint::DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn)
{
    DrawGlyphCell(pt.x, pt.y, m_Context, nGlyphRow, nColumn);
}

POINT CPaint::LocalToDevice(CDPoint p) const
{
    const CDPoint page = LocalToPage(p);
    if (m_Context != nullptr)
        return m_Context->PageToDevicePoint(page);
    POINT pt;
    pt.x = RoundToInt(page.x);
    pt.y = RoundToInt(page.y);
    return pt;
}

CDPoint CPaint::LocalToDeviceD(CDPoint p) const
{
    const CDPoint page = LocalToPage(p);
    return m_Context != nullptr ? m_Context->PageToDevicePointD(page) : page;
}

int CPaint::HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const
{
    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    const double dScaleOverZoom = m_Context != nullptr ? m_Context->GetScaleOverZoom() : 1.0;
    return HitSegmentWithin(p, a, b, SegmentTolerance(dScale, dScaleOverZoom, m_LineFormat.LineWeight));
}

CViewContext* CPaint::GetLineEndContext() const
{
    return m_Context;
}
