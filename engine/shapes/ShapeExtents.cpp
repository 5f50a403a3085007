// CShape: the queries over its bounds that selection and export make, and
// the nearest vertex the view snaps to.
#include "engine/render/ViewContext.h"
#include "engine/shapes/BoxUnion.h"
#include "engine/shapes/Shape.h"

// Compares squared page distances, which rank the vertices as true distances would without a
// square root: offsets of 3 and 4 give 25. The answer is 1 even when no vertex was found, with out
// then at (0, 0).
int CShape::FindNearestVertex(const CDPoint& pagePoint, CDPoint& out)
{
    bool bFound = false;
    double dBest = 0.0;
    CDPoint best;
    for (const auto& pSection : m_Geometries) {
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            const CGeometryRow* pRow = pSection->GetRow(j);
            if (pRow->GetKind() == ROW_KIND_SPLINESTART)
                continue;
            // Row cells hold local coordinates, so each vertex goes to the page before it is
            // measured against pagePoint.
            const CDPoint p = LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
            const double dx = p.x - pagePoint.x;
            const double dy = p.y - pagePoint.y;
            const double d = dx * dx + dy * dy;
            // Strictly nearer only: the first vertex found wins a tie.
            if (!bFound || d < dBest) {
                bFound = true;
                dBest = d;
                best = p;
            }
        }
    }
    out = bFound ? best : CDPoint(0.0, 0.0);
    return 1;
}

BOOL CShape::HasDrawableContent()
{
    if (HasVisibleSection())
        return TRUE;
    return (GetShowText() && m_pTextBlock && !m_pTextBlock->GetText().IsEmpty()) ? TRUE : FALSE;
}

int CShape::GetExtents(CDPoint& min, CDPoint& max)
{
    // The box is written even when the answer is FALSE, so the result must be tested before it is
    // used.
    min = GetStoredBoundsMin();
    max = GetStoredBoundsMax();
    return HasDrawableContent();
}

int CShape::UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst)
{
    // A shape left out changes neither the box nor bFirst, so the next one can still start the
    // union.
    if (GetNonPrinting() || CheckLayer(CViewContext::kLayerHidden) || !HasDrawableContent())
        return 0;
    bool bHave = !bFirst;
    TakeBox(min, max, bHave, GetStoredBoundsMin(), GetStoredBoundsMax());
    bFirst = FALSE;
    return 1;
}

int CShape::ExtendsBeyondRect(const CDRect& rect)
{
    if (GetNonPrinting() || CheckLayer(CViewContext::kLayerHidden) || !HasDrawableContent())
        return 0;
    const CDPoint& lo = GetStoredBoundsMin();
    const CDPoint& hi = GetStoredBoundsMax();
    // Touching an edge is still inside: with rect.right at 10, hi.x of 10 passes and 10.5 answers
    // 1.
    return (lo.x < rect.left || lo.y < rect.top || hi.x > rect.right || hi.y > rect.bottom) ? 1 : 0;
}
