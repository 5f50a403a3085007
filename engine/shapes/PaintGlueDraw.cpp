// CPaint: the connection points drawn with a selection, and the points of
// the shapes a dragged line end may glue to.
#include "engine/shapes/Paint.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"

bool CPaint::IsMarkedIndex(const std::vector<CVertexRef>* pMarks, int nIndex)
{
    if (pMarks == nullptr)
        return false;
    for (const CVertexRef& mark : *pMarks)
        if (mark.nIndex == nIndex)
            return true;
    return false;
}

namespace {

// Every connection point's glyph in nColor, a marked one in the marked
// colour.
void DrawPoints(const CPaint& shape, CViewContext* pContext, int nColor,
                const std::vector<CVertexRef>* pMarks)
{
    const CCellPointList& points = shape.GetConnections();
    for (size_t i = 0; i < points.size(); i++) {
        const POINT pt = shape.LocalToDevice(CDPoint(points[i]->X.GetValue(), points[i]->Y.GetValue()));
        DrawGlyphRow224(pt.x, pt.y, pContext,
                        CPaint::IsMarkedIndex(pMarks, static_cast<int>(i)) ? GLYPH_COLOR_MARKED : nColor);
    }
}

}  // namespace

void CPaint::DrawConnectionPoints(int nColor, const std::vector<CVertexRef>* pMarks)
{
    if (m_Context == nullptr || m_InteractionState != INTERACT_IDLE || CheckLayer(CViewContext::kLayerHidden))
        return;
    const CDrawingBase* pDrawing = m_Context->GetDrawing();
    if (pDrawing != nullptr && pDrawing->GetShowConnectionPoints() == 0)
        return;
    DrawPoints(*this, m_Context, nColor, pMarks);
}

void CPaint::DrawGlueHighlight(int nColor, CPaint* pOther)
{
    if (m_Context == nullptr || pOther == this || m_InteractionState != INTERACT_IDLE
        || CheckLayer(CViewContext::kLayerHidden))
        return;
    DrawPoints(*this, m_Context, nColor, nullptr);
}
