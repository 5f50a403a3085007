// Objects, or the text block a text tool works on, nudged by one screen
// pixel per key press. The first press puts the leading edge on the pixel
// lattice of the zoom; a nudged branch keeps its connector's shape, its tip
// rewritten relative to its start; the view follows what leaves it.
#include <cmath>

#include "document/VelmoraDoc.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "view/UndoPause.h"
#include "view/VelmoraView.h"

namespace {

// The glue requests a move leaves: unglue either end, re-glue to the parent
// branch. A nudge never breaks glue; the re-glue comes once at the end.
constexpr int32_t kMoveGlueRequests = 0x400000 | 0x800000 | 0x80000;

bool IsBackward(int nDirection)
{
    return nDirection == 0 || nDirection == 1;
}

bool IsAcross(int nDirection)
{
    return nDirection == 0 || nDirection == 2;
}

// Whether a leads b in the direction, on its axis.
bool Leads(const CDPoint& a, const CDPoint& b, int nDirection)
{
    const double va = IsAcross(nDirection) ? a.x : a.y;
    const double vb = IsAcross(nDirection) ? b.x : b.y;
    return IsBackward(nDirection) ? va < vb : va > vb;
}

CDRect BoundsOf(const CPaint& shape)
{
    const CDPoint& lo = *shape.GetBoundsMin();
    const CDPoint& hi = *shape.GetBoundsMax();
    return CDRect(lo.x, lo.y, hi.x, hi.y);
}

bool Overlaps(const CDRect& a, const CDRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

CDPoint CVelmoraView::GetNudgeStep() const
{
    const double dScale = m_pContext->GetDrawingScale();
    const double dZoom = m_pContext->GetZoom();
    return CDPoint(dScale / dZoom / m_pContext->GetPixelsPerUnitX(),
                   dScale / dZoom / m_pContext->GetPixelsPerUnitY());
}

double CVelmoraView::LatticeOffset(double e, double s, BOOL bForward)
{
    if (!(s > 0.0) || !std::isfinite(e) || !std::isfinite(s))
        return 0.0;
    double dTarget = 0.0;
    if (bForward) {
        const double m = std::ceil(e / s) * s;
        dTarget = m - e <= 0.01 * s ? e + s : m;
    } else {
        const double m = std::floor(e / s) * s;
        dTarget = e - m <= 0.01 * s ? e - s : m;
    }
    double dOffset = dTarget - e;
    if (std::fabs(dOffset) <= 0.5)
        dOffset += bForward ? s : -s;
    return dOffset;
}

CDPoint CVelmoraView::GetLeadingEdge(int nDirection)
{
    const bool bBackward = IsBackward(nDirection);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDPoint edge = bBackward ? CDPoint(rcClient.left, rcClient.top)
                             : CDPoint(rcClient.right, rcClient.bottom);
    m_pContext->DeviceToPagePoint(edge);
    if (!m_keyMoveShapes.empty()) {
        bool bFirst = true;
        for (CPaint* pShape : m_keyMoveShapes) {
            if (const auto* pGuide = dynamic_cast<const CGuide*>(pShape)) {
                // A guide leads only across its own line.
                const CTransformCells& cells = *pShape->GetTransformCells();
                if (pGuide->IsHorizontal() && !IsAcross(nDirection)) {
                    const double y = cells.PinY.GetValue();
                    if (bFirst || (bBackward ? y < edge.y : y > edge.y))
                        edge.y = y;
                    bFirst = false;
                } else if (!pGuide->IsHorizontal() && IsAcross(nDirection)) {
                    const double x = cells.PinX.GetValue();
                    if (bFirst || (bBackward ? x < edge.x : x > edge.x))
                        edge.x = x;
                    bFirst = false;
                }
                continue;
            }
            CDPoint lo;
            CDPoint hi;
            if (pShape->GetExtents(lo, hi) == 0) {
                lo = *pShape->GetBoundsMin();
                hi = *pShape->GetBoundsMax();
            }
            const CDPoint corner = bBackward ? lo : hi;
            if (bFirst || Leads(corner, edge, nDirection))
                edge = corner;
            bFirst = false;
        }
        return edge;
    }
    const CTextBlock* pText = m_pHitShape != nullptr ? m_pHitShape->GetTextBlock(0) : nullptr;
    if (pText == nullptr)
        return edge;
    const double w = pText->TextWidth.GetValue();
    const double h = pText->TextHeight.GetValue();
    const CDPoint corners[] = {CDPoint(0.0, 0.0), CDPoint(w, h), CDPoint(0.0, h), CDPoint(w, 0.0)};
    edge = pText->TextToParent(corners[0]);
    for (int i = 1; i < 4; ++i) {
        const CDPoint p = pText->TextToParent(corners[i]);
        if (Leads(p, edge, nDirection))
            edge = p;
    }
    return edge;
}

void CVelmoraView::NudgeObjects(int nDirection, BOOL bFirst)
{
    if (m_keyMoveShapes.empty() && m_pHitShape == nullptr)
        return;
    const CDPoint step = GetNudgeStep();
    CRect rcClient;
    GetClientRect(&rcClient);
    const bool bBackward = IsBackward(nDirection);
    const bool bAcross = IsAcross(nDirection);
    CDPoint offset;
    if (!bFirst) {
        const double d = bAcross ? step.x : step.y;
        (bAcross ? offset.x : offset.y) = bBackward ? -d : d;
    } else {
        const CDPoint lead = GetLeadingEdge(nDirection);
        if (bAcross)
            offset.x = LatticeOffset(lead.x, step.x, !bBackward);
        else
            offset.y = LatticeOffset(lead.y, step.y, !bBackward);
    }

    const CDRect rcPage = m_pContext->DeviceToPageRect(rcClient);
    // The cells' states before the operation were recorded at its first
    // step; a repeat rewrites them without growing the undo step.
    CUndoPause pause(GetDocument(), !bFirst);
    m_pContext->BeginRecalc();
    for (CPaint* pShape : m_keyMoveShapes) {
        CPaint* pParent = pShape->GetParentBranch();
        CShapeControlList& controls = pShape->GetControls();
        const bool bBranch = pParent != nullptr && controls.size() >= 2;
        if (bBranch) {
            // The tip's formulas, written by the program, are rewritten
            // below; Undo must give them back, and recording them once is
            // enough (a repeat records nothing).
            for (CCell* pCell : {&controls[1]->X, &controls[1]->Y})
                if (bFirst && pCell->HasFlag8())
                    pShape->RecordCellChange(pCell);
            // The tip follows the object's size while it moves, so that it
            // moves with the object and not with the start glued in place.
            CTransformCells& cells = *pShape->GetTransformCells();
            pShape->SetCellFromCell(&controls[1]->X, &cells.Width);
            pShape->SetCellFromCell(&controls[1]->Y, &cells.Height);
        }
        pShape->MoveWithGlue(offset, m_keyMoveShapes);
        pShape->RemoveFlags(kMoveGlueRequests);
        if (bBranch) {
            const CShapeControl& c1 = *controls[0];
            CShapeControl& c2 = *controls[1];
            CString strY;
            strY.Format("Controls.Y1+%f", c2.Y.GetValue() - c1.Y.GetValue());
            CString strX;
            const double dx = c2.X.GetValue() - c1.X.GetValue();
            const CShapeControlList& parentControls = pParent->GetControls();
            if (pParent->IsMapObject()) {
                const bool bParentRight = parentControls.size() < 2
                    || parentControls[1]->X.GetValue() >= parentControls[0]->X.GetValue();
                const double d = bParentRight ? dx : -dx;
                strX.Format("_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+%f;Controls.X1-%f)",
                            pParent->ObjID(), pParent->ObjID(), d, d);
            } else {
                strX.Format("Controls.X1+%f", dx);
            }
            c2.Y.SetFormulaText(strY);
            c2.Y.CompileFormula(pShape);
            c2.X.SetFormulaText(strX);
            c2.X.CompileFormula(pShape);
        }
    }
    if (m_pHitShape != nullptr)
        if (CTextBlock* pText = m_pHitShape->GetTextBlock(0))
            pText->MoveBy(offset);
    m_pContext->EndRecalc();

    m_ptMoveOffset = m_ptMoveOffset - offset;
    CDRect rcDirty = m_pContext->GetInvalidRect();
    rcDirty.left -= step.x;
    rcDirty.right += step.x;
    rcDirty.top -= step.y;
    rcDirty.bottom += step.y;
    m_pContext->SetInvalidRect(rcDirty);

    // Follow-scroll once nothing of what moves is left in the window.
    bool bVisible = false;
    for (CPaint* pShape : m_keyMoveShapes)
        if (Overlaps(BoundsOf(*pShape), rcPage)) {
            bVisible = true;
            break;
        }
    if (!bVisible && m_pHitShape != nullptr)
        bVisible = Overlaps(BoundsOf(*m_pHitShape), rcPage);
    int cx = 0;
    int cy = 0;
    if (!bVisible) {
        if (bFirst) {
            const CPoint pt = m_pContext->PageToDevicePoint(GetLeadingEdge(nDirection));
            if (bBackward) {
                if (pt.x < rcClient.left)
                    cx = pt.x - rcClient.left - 10;
                if (pt.y < rcClient.top)
                    cy = pt.y - rcClient.top - 10;
            } else {
                if (pt.x > rcClient.right)
                    cx = pt.x - rcClient.right + 10;
                if (pt.y > rcClient.bottom)
                    cy = pt.y - rcClient.bottom + 10;
            }
        } else {
            cx = ClampScrollPixels(m_pContext->PageToDeviceLength(offset.x, 0.0));
            cy = ClampScrollPixels(m_pContext->PageToDeviceLength(offset.y, 0.0));
        }
    }
    if (cx != 0 || cy != 0)
        FollowNudgeScroll(cx, cy);
    else
        InvalidateChanged();
}

void CVelmoraView::FollowNudgeScroll(int cx, int cy)
{
    ScrollBy(CSize(cx, cy));
    RedrawRulers();
    m_ptScrollPos = *m_pContext->GetOrigin();
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->RefreshAllViews(0, 0);
}
