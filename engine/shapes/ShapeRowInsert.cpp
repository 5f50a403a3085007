// New rows of a path shape: the next row a drawing tool adds at either end
// of the current section, and a vertex inserted into a row's segment so
// that the two parts follow the old segment.
#include <algorithm>
#include <cmath>

#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapesInternal.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"

namespace {

bool SameWithin(const CDPoint& a, const CDPoint& b, double t)
{
    return CompareWithTolerance(a.x, b.x, t) == 0 && CompareWithTolerance(a.y, b.y, t) == 0;
}

CDPoint Lerp(const CDPoint& a, const CDPoint& b, double t)
{
    return CDPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

CDPoint Bezier(const CDPoint p[4], double t)
{
    const CDPoint a = Lerp(p[0], p[1], t);
    const CDPoint b = Lerp(p[1], p[2], t);
    const CDPoint c = Lerp(p[2], p[3], t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

double Distance2(const CDPoint& a, const CDPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The curve parameter of the point of the span nearest to a local point:
// the nearest of a coarse run of steps, then narrowed around it.
double NearestParameter(const CDPoint p[4], const CDPoint& q)
{
    constexpr int kSteps = 64;
    double tBest = 0.0;
    double dBest = Distance2(Bezier(p, 0.0), q);
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double d = Distance2(Bezier(p, t), q);
        if (d < dBest) {
            dBest = d;
            tBest = t;
        }
    }
    double lo = std::max(0.0, tBest - 1.0 / kSteps);
    double hi = std::min(1.0, tBest + 1.0 / kSteps);
    for (int i = 0; i < 60; ++i) {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (Distance2(Bezier(p, m1), q) <= Distance2(Bezier(p, m2), q))
            hi = m2;
        else
            lo = m1;
    }
    return (lo + hi) / 2.0;
}

// The cells that hold the outgoing handle of the row before a knot: a
// spline start's (A, B) or a knot's (C, D); null for any other row.
bool OutgoingHandle(CGeometryRow* pRow, CDoubleCell*& pX, CDoubleCell*& pY)
{
    if (auto* pStart = dynamic_cast<CSplineStartRow*>(pRow)) {
        pX = &pStart->A;
        pY = &pStart->B;
        return true;
    }
    if (auto* pKnot = dynamic_cast<CSplineKnotRow*>(pRow)) {
        pX = &pKnot->C;
        pY = &pKnot->D;
        return true;
    }
    return false;
}

// The sample of a row nearest to a page point, as an index.
int NearestSample(const CGeometryRow* pRow, const CDPoint& pagePoint)
{
    int nBest = 0;
    double dBest = -1.0;
    for (int i = 0; i < pRow->GetSampleCount(); ++i) {
        const double d = Distance2(pRow->GetSamplePoint(i), pagePoint);
        if (dBest < 0.0 || d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    return nBest;
}

}  // namespace

std::unique_ptr<CGeometryRow> CreateRowOfKind(CShape* pOwner, int nKind, CGeometry* pSection, int nSection,
                                              int nRow)
{
    switch (nKind) {
    case ROW_KIND_START:
        return std::make_unique<CStartRow>(pOwner, nRow, pSection, nSection);
    case ROW_KIND_LINETO:
    case ROW_KIND_ARCTO:
    case ROW_KIND_ELLIPSETO:
        return std::make_unique<CSegmentRow>(pOwner, nRow, pSection, nSection, nKind);
    case ROW_KIND_SPLINEKNOT:
        return std::make_unique<CSplineKnotRow>(pOwner, nRow, pSection, nSection);
    case ROW_KIND_SPLINESTART:
        return std::make_unique<CSplineStartRow>(pOwner, nRow, pSection, nSection);
    default:
        return nullptr;
    }
}

CGeometryRow* CShape::InsertRow(const CDPoint& pagePoint, int nKind, const CDPoint& second)
{
    CGeometry* pSection = GetSection(m_CurSection);
    if (pSection == nullptr || m_pCurRow == nullptr || m_pCurRow->GetSection() != pSection
        || nKind < ROW_KIND_LINETO || nKind > ROW_KIND_SPLINESTART)
        return nullptr;
    const CDPoint local = PageToLocal(pagePoint);
    const CDPoint localSecond = PageToLocal(second);
    CGeometryRow* pStart = pSection->GetRow(0);

    if (m_pCurRow->GetRowIndex() != 0) {
        // Appending after the last row.
        const int nRow = pSection->GetRowCount();
        std::unique_ptr<CGeometryRow> pOwned = CreateRowOfKind(this, nKind, pSection, m_CurSection, nRow);
        CGeometryRow* pRow = pOwned.get();
        SetPair(pRow->X, pRow->Y, local);
        if (auto* pSegment = dynamic_cast<CSegmentRow*>(pRow)) {
            SetPair(pSegment->C, pSegment->D, nKind == ROW_KIND_ARCTO ? localSecond : CDPoint());
            m_HotHandle = nRow;
        } else if (auto* pKnot = dynamic_cast<CSplineKnotRow*>(pRow)) {
            // The curve starts as a straight segment.
            SetPair(pKnot->A, pKnot->B, pSection->GetLastRow()->GetVertexPoint());
            SetPair(pKnot->C, pKnot->D, local);
            m_HotHandle = 0;
        } else if (auto* pSplineStart = dynamic_cast<CSplineStartRow*>(pRow)) {
            SetPair(pSplineStart->A, pSplineStart->B, local);
            m_HotHandle = 0;
        }
        pSection->AddRow(std::move(pOwned));
        pRow->UpdateRelativeFactors();
        m_pCurRow = pRow;
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
        return pRow;
    }

    // Putting a row in front: the user extends the path from its start.
    // A knot goes after the spline start that opens the curve.
    if (nKind == ROW_KIND_SPLINEKNOT) {
        if (dynamic_cast<CSplineStartRow*>(pSection->GetRow(1)) == nullptr)
            return nullptr;
    }
    const int nAt = nKind == ROW_KIND_SPLINEKNOT ? 2 : 1;
    const bool bOnlyStart = pSection->GetRowCount() == 1;
    std::unique_ptr<CGeometryRow> pOwned = CreateRowOfKind(this, nKind, pSection, m_CurSection, nAt);
    CGeometryRow* pRow = pOwned.get();
    pSection->InsertRowAt(nAt, std::move(pOwned));
    pSection->RenumberRows(nAt);

    if (auto* pSegment = dynamic_cast<CSegmentRow*>(pRow)) {
        SetPair(pSegment->C, pSegment->D, nKind == ROW_KIND_ARCTO ? localSecond : CDPoint());
        if (bOnlyStart) {
            SetPair(pRow->X, pRow->Y, local);
            m_pCurRow = pRow;
        } else {
            SetPair(pRow->X, pRow->Y, pStart->GetVertexPoint());
            SetPair(pStart->X, pStart->Y, local);
            m_pCurRow = pStart;
        }
    } else if (auto* pSplineStart = dynamic_cast<CSplineStartRow*>(pRow)) {
        SetPair(pRow->X, pRow->Y, pStart->GetVertexPoint());
        SetPair(pSplineStart->A, pSplineStart->B, pStart->GetVertexPoint());
        m_HotHandle = 0;
        m_pCurRow = pStart;
    } else if (auto* pKnot = dynamic_cast<CSplineKnotRow*>(pRow)) {
        auto* pRow1 = static_cast<CSplineStartRow*>(pSection->GetRow(1));
        SetPair(pRow1->A, pRow1->B, local);
        m_pCurRow = pSection->GetRowCount() == 3 ? pRow : pStart;
        SetPair(pKnot->X, pKnot->Y, local);
        SetPair(pKnot->A, pKnot->B, local);
        m_HotHandle = 0;
        pRow1->UpdateRelativeFactors();
    }
    pStart->UpdateRelativeFactors();
    pStart->RecomputeSamples();
    pRow->UpdateRelativeFactors();
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
    if (CGeometryRow* pNext = pRow->GetNextRow())
        pNext->RecomputeSamples();
    return pRow;
}

BOOL CShape::InsertVertex(int nSection, int nRow, const CDPoint& pagePoint)
{
    CGeometry* pSection = GetSection(nSection);
    CGeometryRow* pOld = pSection != nullptr ? pSection->GetRow(nRow) : nullptr;
    const int nKind = pOld != nullptr ? pOld->GetKind() : -1;
    // Only a row with a segment of its own takes a vertex (and a row whose
    // class fits its kind: a damaged file may say otherwise).
    if (nKind < ROW_KIND_LINETO || nKind > ROW_KIND_SPLINEKNOT)
        return FALSE;
    if (nKind == ROW_KIND_SPLINEKNOT ? dynamic_cast<CSplineKnotRow*>(pOld) == nullptr
                                     : dynamic_cast<CSegmentRow*>(pOld) == nullptr)
        return FALSE;
    Invalidate();
    // The point of the row's own segment nearest to the page point: the
    // vertex then lies on the segment it splits.
    CDPoint onSegment = pagePoint;
    pOld->NearestPoint(pagePoint, &onSegment);
    CDPoint local = PageToLocal(onSegment);

    const double dTolerance = (m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0) * 0.001;
    if (SameWithin(local, pOld->GetVertexPoint(), dTolerance))
        return FALSE;
    CGeometryRow* pPrevious = pOld->GetPreviousRow();
    int nNewKind = nKind;
    if (nNewKind != ROW_KIND_SPLINEKNOT && SameWithin(local, pPrevious->GetVertexPoint(), dTolerance))
        nNewKind = ROW_KIND_LINETO;

    // Points of the old curve the two parts run through, read before the
    // rows change: a control point on each part of an arc, and the split
    // control polygons of a spline span.
    CDPoint firstThrough;
    CDPoint secondThrough;
    CDPoint span[4];
    double t = 0.0;
    if (nNewKind == ROW_KIND_ARCTO || nNewKind == ROW_KIND_ELLIPSETO) {
        const int nLast = pOld->GetSampleCount() - 1;
        const int k = NearestSample(pOld, onSegment);
        firstThrough = k >= 2 ? PageToLocal(pOld->GetSamplePoint(k / 2))
                              : Lerp(pPrevious->GetVertexPoint(), local, 0.5);
        secondThrough = nLast - k >= 2 ? PageToLocal(pOld->GetSamplePoint((k + nLast) / 2))
                                       : Lerp(local, pOld->GetVertexPoint(), 0.5);
    } else if (nNewKind == ROW_KIND_SPLINEKNOT) {
        static_cast<CSplineKnotRow*>(pOld)->GetControlPolygon(span);
        t = NearestParameter(span, local);
        local = Bezier(span, t);
    }

    m_InteractionState = INTERACT_REBUILD;
    std::unique_ptr<CGeometryRow> pOwned = CreateRowOfKind(this, nNewKind, pSection, nSection, nRow);
    CGeometryRow* pNew = pOwned.get();
    pSection->InsertRowAt(nRow, std::move(pOwned));
    pSection->RenumberRows(nRow);
    SetPair(pNew->X, pNew->Y, local);

    if (nNewKind == ROW_KIND_LINETO) {
        auto* pSegment = static_cast<CSegmentRow*>(pNew);
        SetPair(pSegment->A, pSegment->B, CDPoint());
    } else if (nNewKind == ROW_KIND_ARCTO || nNewKind == ROW_KIND_ELLIPSETO) {
        auto* pSegment = static_cast<CSegmentRow*>(pNew);
        auto* pOldSegment = static_cast<CSegmentRow*>(pOld);
        SetPair(pSegment->A, pSegment->B, firstThrough);
        SetPair(pSegment->C, pSegment->D, CDPoint(pOldSegment->C.GetValue(), pOldSegment->D.GetValue()));
        SetPair(pOldSegment->A, pOldSegment->B, secondThrough);
        pOldSegment->UpdateRelativeFactors();
    } else {
        // De Casteljau's split of the span at t.
        const CDPoint p01 = Lerp(span[0], span[1], t);
        const CDPoint p12 = Lerp(span[1], span[2], t);
        const CDPoint p23 = Lerp(span[2], span[3], t);
        const CDPoint p012 = Lerp(p01, p12, t);
        const CDPoint p123 = Lerp(p12, p23, t);
        auto* pKnot = static_cast<CSplineKnotRow*>(pNew);
        auto* pOldKnot = static_cast<CSplineKnotRow*>(pOld);
        CDoubleCell* pHandleX = nullptr;
        CDoubleCell* pHandleY = nullptr;
        if (OutgoingHandle(pPrevious, pHandleX, pHandleY))
            SetPair(*pHandleX, *pHandleY, p01);
        SetPair(pKnot->A, pKnot->B, p012);
        SetPair(pKnot->C, pKnot->D, p123);
        SetPair(pOldKnot->A, pOldKnot->B, p23);
        pPrevious->UpdateRelativeFactors();
        pOldKnot->UpdateRelativeFactors();
        m_HotHandle = 0;
    }
    pNew->UpdateRelativeFactors();
    m_pCurRow = pNew;
    SetCellFromCell(&pNew->X, &m_Xform.Width);
    SetCellFromCell(&pNew->Y, &m_Xform.Height);

    // The parts are rebuilt through the points kept above.
    m_InteractionState = INTERACT_IDLE;
    for (CGeometryRow* pRow : {pPrevious, pNew, pOld}) {
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
    }
    if (CGeometryRow* pNext = pOld->GetNextRow())
        pNext->RecomputeSamples();
    ResetTransformFormulas();
    if (m_Context != nullptr) {
        m_Context->BeginRecalc();
        RecalcGlue();
        m_Context->EndRecalc();
    }
    Invalidate();
    return TRUE;
}
