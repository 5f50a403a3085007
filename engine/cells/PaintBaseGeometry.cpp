// The geometry block of the shape base: the answers of a shape that keeps no
// sections and draws no line ends or handle glyphs, and the local-to-device
// mapping the rows place their handles with.
#include "engine/cells/PaintBase.h"

#include "engine/cells/Geometry.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/LineEndBase.h"
#include "engine/cells/ViewContextBase.h"

std::unique_ptr<CLineEndBase> CPaintBase::CreateLineEnd()
{
    return nullptr;
}

int CPaintBase::AppendSection(std::unique_ptr<CGeometry>)
{
    return -1;
}

std::unique_ptr<CGeometry> CPaintBase::DetachSection(int)
{
    return nullptr;
}

POINT CPaintBase::LocalToDevice(CDPoint p) const
{
    const CDPoint page = LocalToPage(p);
    if (m_Context != nullptr)
        return m_Context->PageToDevicePoint(page);
    POINT pt;
    pt.x = RoundToInt(page.x);
    pt.y = RoundToInt(page.y);
    return pt;
}

void CPaintBase::DrawHandleGlyph(int, POINT, int)
{
}
