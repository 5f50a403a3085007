// CShape: the hit tests that selection uses: the map node's marks, the
// text, the outline with its line ends, and the filled interior, whose
// sections cut holes into one another.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/PixelCrossings.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// The marquee of the context while one is being dragged.
const CDRect* DraggedMarquee(CViewContext* pContext)
{
    const CDRect* pMarquee = pContext != nullptr ? pContext->GetMarqueeRect() : nullptr;
    return (pMarquee != nullptr && !pMarquee->IsEmpty()) ? pMarquee : nullptr;
}

// Line ends are placed on open sections only; a section filled since keeps
// stale marks that are not drawn.
bool HitsLineEnds(const CGeometry& section, const CDPoint& point)
{
    if (section.Filled.GetValue() != 0 || section.GetRowCount() < 2)
        return false;
    const CLineEnd* pBegin = section.GetBeginLineEnd();
    const CLineEnd* pEnd = section.GetEndLineEnd();
    return (pBegin != nullptr && pBegin->HitTest(point)) || (pEnd != nullptr && pEnd->HitTest(point));
}

// The line ends, then the segments of every visible section.
bool HitsOutline(const std::vector<std::unique_ptr<CGeometry>>& sections, const CDPoint& point)
{
    for (const auto& pSection : sections) {
        if (pSection->Visible.GetValue() == 0)
            continue;
        if (HitsLineEnds(*pSection, point))
            return true;
        for (int r = 0; r < pSection->GetRowCount(); r++) {
            if (pSection->GetRow(r)->HitTestSegment(nullptr, &point))
                return true;
        }
    }
    return false;
}

}  // namespace

CPaint* CShape::HitTest(const CDPoint& point, int nKind)
{
    if (HitMapMarks(point))
        return this;
    if (CPaint::HitTest(point, nKind) == nullptr)
        return nullptr;
    if (HitText(point))
        return this;

    const CDRect* pMarquee = DraggedMarquee(m_Context);
    const bool bTextShown = GetShowText() && m_pTextBlock != nullptr && !m_pTextBlock->GetText().IsEmpty();
    if ((m_LineFormat.LinePattern != 0 || (!bTextShown && pMarquee != nullptr))
        && HitsOutline(m_Geometries, point))
        return this;
    if (m_Fill.FillPattern == 0)
        return nullptr;

    // The interior: each filled section's device polygon counts its edges
    // left of the point's pixel; an odd sum over the sections is inside
    // (each section even-odd, the sections combined by exclusive or).
    const POINT pixel = RowPageToDevice(this, point);
    DevicePointList points;
    int nCrossings = 0;
    for (const auto& pSection : m_Geometries) {
        if (pSection->Visible.GetValue() == 0 || pSection->Filled.GetValue() == 0)
            continue;
        points.RemoveAll();
        for (int r = 0; r < pSection->GetRowCount(); r++) {
            CGeometryRow* pRow = pSection->GetRow(r);
            if (pMarquee != nullptr) {
                if (pRow->HitTestSegment(nullptr, &point))
                    return this;
            } else {
                pRow->HitTestSegment(&points, &point);
            }
        }
        nCrossings += CountPixelCrossings(points.GetData(), points.GetSize(), pixel);
    }
    return (nCrossings & 1) != 0 ? this : nullptr;
}

int CShape::HitText(const CDPoint& point)
{
    return GetShowText() && m_pTextBlock != nullptr && m_pTextBlock->HitTestText(point) ? 1 : 0;
}

int CShape::HitGeometry(const CDPoint& point)
{
    if (CPaint::HitTest(point, CViewContext::kLayerHiddenOrLocked) == nullptr)
        return 0;
    return HitsOutline(m_Geometries, point) ? 1 : 0;
}
