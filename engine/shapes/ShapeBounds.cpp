// CShape: the bounding box of the outline, its line ends, line weight and
// text, and the snap to the nearest point of the outline.
#include <algorithm>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"

// Builds the outline's box in stages and finds the outline point nearest to a page point. The box
// starts from row geometry, then grows by line ends, half the line weight, shown text and shadow,
// and a flag can stop it after the rows. The snap compares the nearest point of each row.
int CShape::ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int nFlag)
{
    int nLast = GetGeometryCount() - 1;
    while (nLast >= 0 && m_Geometries[static_cast<size_t>(nLast)]->Visible.GetValue() == 0)
        nLast--;
    bool bGeometry = nLast >= 0 && m_Geometries[static_cast<size_t>(nLast)]->GetRowCount() > 0;
    if (bGeometry) {
        const CGeometryRow* pStart = m_Geometries[static_cast<size_t>(nLast)]->GetRow(0);
        // The start vertex seeds both corners, so whatever the caller passed in is overwritten and
        // the rows below can only widen the box.
        LocalToParent(min, transform, CDPoint(pStart->X.GetValue(), pStart->Y.GetValue()));
        max = min;
        for (int s = nLast; s >= 0; s--) {
            const CGeometry& section = *m_Geometries[static_cast<size_t>(s)];
            if (section.Visible.GetValue() == 0)
                continue;
            for (int r = section.GetLastRowIndex(); r >= 0; r--)
                section.GetRow(r)->ExtendBounds(transform, &min, &max, 1);
        }
    }
    // Without geometry the flag has no effect here, and the text or the frame still supplies a
    // box.
    if (nFlag != 0 && bGeometry)
        return TRUE;

    const double dScale = m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0;
    if (bGeometry) {
        // The line ends: placing them also pulls back the stroke that
        // drawing takes.
        for (int s = nLast; s >= 0; s--) {
            CGeometry& section = *m_Geometries[static_cast<size_t>(s)];
            if (!HasOpenEnds(section))
                continue;
            // The null colour places the marks without filling them; an answer of 3 means both
            // ends were placed.
            const int nPlaced = PullBackSectionEnds(section, nullptr);
            if ((nPlaced & kBeginPlaced) != 0)
                section.GetBeginLineEnd()->UnionBounds(min, max);
            if ((nPlaced & kEndPlaced) != 0)
                section.GetEndLineEnd()->UnionBounds(min, max);
        }
        // A weight of 0.5 at scale 2 gives d = 0.5, so the box grows by 1 in width and in height.
        const double d = (m_LineFormat.LineWeight / 2) * dScale;
        min.x -= d;
        min.y -= d;
        max.x += d;
        max.y += d;
    }

    // Text that was never laid out has no extent to add.
    const CTextBlock* pText = m_pTextBlock.get();
    // Reads the member directly because GetTextBlock would create a block merely to measure it.
    if (GetShowText() && pText != nullptr && !pText->GetText().IsEmpty()
        && (pText->GetTextExtentMax().x != pText->GetTextExtentMin().x
            || pText->GetTextExtentMax().y != pText->GetTextExtentMin().y)) {
        pText->UnionTextExtent(min, max, bGeometry ? FALSE : TRUE, &transform);
        bGeometry = true;
    }
    if (bGeometry) {
        AddShadowBounds(min, max);
        return TRUE;
    }
    GetTransformedBox(transform, min, max);
    return FALSE;
}

int CShape::SnapToFrame(const CDPoint& pagePoint, CDPoint& out)
{
    if (!IsNearBounds(pagePoint))
        return 0;
    // Squared distances cannot be negative, so -1 marks that no candidate was found yet.
    double dBest = -1.0;
    CDPoint best;
    for (const auto& pSection : m_Geometries) {
        for (int r = 0; r < pSection->GetRowCount(); r++) {
            CDPoint candidate;
            if (!pSection->GetRow(r)->NearestPoint(pagePoint, &candidate))
                continue;
            const double dx = candidate.x - pagePoint.x;
            const double dy = candidate.y - pagePoint.y;
            const double d = dx * dx + dy * dy;
            // The strict comparison keeps the earlier row on a tie: offsets (3, 4) and (0, 5) both
            // give 25, and the first stays.
            if (dBest < 0.0 || d < dBest) {
                dBest = d;
                best = candidate;
            }
        }
    }
    if (dBest < 0.0)
        return 0;
    // Written only on success; a failed snap leaves the caller's point unchanged.
    out = best;
    return 1;
}
