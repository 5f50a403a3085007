// The segment row: construction, the record, copying, moving, reparenting,
// the kind switch of the routed operations, the handles, the line-end walk
// and the generated formulas. The kinds' branches are in
// SegmentRowLineTo.cpp, SegmentRowArcTo.cpp and SegmentRowEllipseTo.cpp.
#include "engine/shapes/geometry/SegmentRow.h"

#include <cmath>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"
#include "platform/base/Archive.h"

namespace {

// Writes through the out pointers of a distance query that are set.
void SetFound(const DistanceQuery& query, const CDPoint& cut, int nRowIndex, int nSampleIndex)
{
    if (query.pPoint != nullptr)
        *query.pPoint = cut;
    // The angle looks from the centre toward the cut, that is from the tip into the path: centre
    // (100, 0) with a cut at (90, 0) gives pi.
    if (query.pAngle != nullptr)
        *query.pAngle = std::atan2(cut.y - query.centre.y, cut.x - query.centre.x);
    if (query.pRowIndex != nullptr)
        *query.pRowIndex = nRowIndex;
    if (query.pSampleIndex != nullptr)
        *query.pSampleIndex = nSampleIndex;
}

// Reports that no cut was found: the sample index becomes -1 and the angle is the caller's
// substitute direction. The cut point is not written, so it keeps whatever the caller had in it.
void SetNoCut(const DistanceQuery& query, int nRowIndex, double dAngle)
{
    if (query.pRowIndex != nullptr)
        *query.pRowIndex = nRowIndex;
    if (query.pSampleIndex != nullptr)
        *query.pSampleIndex = -1;
    if (query.pAngle != nullptr)
        *query.pAngle = dAngle;
}

// The direction from one point to another. Equal points give atan2(0, 0), which is 0, so the
// line-end code first looks for a point that differs from the tip.
double AngleTo(const CDPoint& from, const CDPoint& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// An angle brought into (-pi, pi] by whole turns; an angle without a
// direction (infinite, NaN) is left as it is.
double IntoHalfTurns(double dAngle)
{
    if (!std::isfinite(dAngle))
        return dAngle;
    return NormalizeAngle(dAngle);
}

}  // namespace

CSegmentRow::CSegmentRow()
{
    // The base class is handed the addresses of this object's own four cells, so both constructors
    // have to register them.
    SetExtraCells(&A, &B, &C, &D);
    m_nKind = ROW_KIND_LINETO;
}

CSegmentRow::CSegmentRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex, int nKind)
    : CGeometryRow(pOwner, nRowIndex, pSection, nSectionIndex)
{
    SetExtraCells(&A, &B, &C, &D);
    m_nKind = nKind;
    // The range test relies on the kinds being numbered consecutively from ROW_KIND_LINETO to
    // ROW_KIND_ELLIPSETO. A row of another kind gets neither arc defaults nor cell bases from this
    // constructor.
    if (nKind < ROW_KIND_LINETO || nKind > ROW_KIND_ELLIPSETO)
        return;
    m_dRadius = 0.0;
    m_dSweep = kEngineHalfPi;
    m_dMidAngle = kEngineQuarterPi;
    if (pOwner == nullptr)
        return;
    A.SetRelative(&OwnerWidth(), 0.0);
    B.SetRelative(&OwnerHeight(), 0.0);
    // A line has only the control point (A, B), so its C and D get no base here.
    if (nKind != ROW_KIND_LINETO) {
        C.SetRelative(&OwnerWidth(), 0.0);
        D.SetRelative(&OwnerHeight(), 0.0);
    }
}

CSegmentRow::~CSegmentRow()
{
    m_Samples.clear();
}

// Takes the row into another shape's frame. The vertex and the control point go through page units
// and so stay where they were on the page; C and D are not converted, and MoveRowIntoFrame handles
// them where the change of frame turns them. With either owner null there is no second frame, and
// the numbers are left unconverted.
void CSegmentRow::Reparent(CPaint* pNewOwner)
{
    X.Clear();
    Y.Clear();
    A.Clear();
    B.Clear();
    C.Clear();
    D.Clear();
    if (m_pOwner != nullptr && pNewOwner != nullptr) {
        const CDPoint vertex =
            pNewOwner->PageToLocal(m_pOwner->LocalToPage(CDPoint(X.GetValue(), Y.GetValue())));
        X.SetValue(vertex.x);
        Y.SetValue(vertex.y);
        const CDPoint control =
            pNewOwner->PageToLocal(m_pOwner->LocalToPage(CDPoint(A.GetValue(), B.GetValue())));
        A.SetValue(control.x);
        B.SetValue(control.y);
    }
    // The owner changes only after the conversion, which still needs the old owner's LocalToPage,
    // and before the bases are set, so that OwnerWidth and OwnerHeight refer to the new shape.
    m_pOwner = pNewOwner;
    if (pNewOwner == nullptr)
        return;
    X.SetRelative(&OwnerWidth(), 0.0);
    A.SetRelative(&OwnerWidth(), 0.0);
    C.SetRelative(&OwnerWidth(), 0.0);
    Y.SetRelative(&OwnerHeight(), 0.0);
    B.SetRelative(&OwnerHeight(), 0.0);
    D.SetRelative(&OwnerHeight(), 0.0);
}

// Adds the rotation and flips of the source shape to the axis angle D and brings the result into
// [0, 2*pi). It treats D as an angle whatever the kind, so it suits only rows whose D is one.
void CSegmentRow::AddShapeRotation(CPaint* pSource)
{
    if (pSource == nullptr)
        return;
    const CTransformCells* pCells = pSource->GetTransformCells();
    const double r = pCells->Angle.GetValue();
    // One flip mirrors the axis and reverses its sense of turning, hence r - D; two flips equal a
    // half turn, which leaves an axis as it is. With D = 0.5 and r = 1.5, one flip gives 1.0, and
    // none or both give 2.0.
    const bool bOneFlip = (pCells->FlipX.GetValue() == 1) != (pCells->FlipY.GetValue() == 1);
    double d = bOneFlip ? r - D.GetValue() : D.GetValue() + r;
    if (!std::isfinite(d))
        return;
    // Whole turns first, so that a huge angle does not loop for long; the
    // steps below then give the same result as turning by 2*pi at a time.
    if (std::fabs(d) > 64.0 * kEngineTwoPi)
        d = std::fmod(d, kEngineTwoPi);
    // The tolerance lets a value just above a full turn stay here, for the last step to turn into
    // 0.
    while (d - kEngineTwoPi >= 1e-6)
        d -= kEngineTwoPi;
    // Zero is lifted to a full turn as well, and the next test brings it back to exactly 0; an
    // angle within 1e-6 below a full turn ends there too, so rounding noise cannot leave nearly
    // 2*pi in the cell.
    while (d <= 0.0)
        d += kEngineTwoPi;
    if (kEngineTwoPi - d < 1e-6)
        d = 0.0;
    D.SetValue(d);
}

// Gives the aspect and angle cells of an elliptical arc their generated formulas. A user's own
// formula is kept and only marked up to date, and a cell holding a plain value is left alone; the
// remaining cells are rewritten from m_ReferencePair and the row's place.
void CSegmentRow::WriteParameterFormulas()
{
    if (m_nKind != ROW_KIND_ELLIPSETO)
        return;
    struct Parameter {
        CDoubleCell* pCell;
        const char* pszFormat;
    };
    const Parameter parameters[2] = {
        {&C, "_ELLIPSE_ASPECT(%f;%f;%d;%d)"},
        {&D, "_ELLIPSE_ANGLE(%f;%f;%d;%d)"},
    };
    for (const Parameter& parameter : parameters) {
        CDoubleCell& cell = *parameter.pCell;
        const BYTE nKind = cell.GetKind();
        // A generated formula may carry the formula bit too, so the row-parameter bit is what
        // tells it from a user's formula.
        const bool bUserFormula = (nKind & CELL_KIND_FORMULA) != 0 && (nKind & CELL_KIND_ROW_PARAMETER) == 0;
        if (bUserFormula) {
            cell.SetUpToDate();
            continue;
        }
        if ((nKind & CELL_KIND_VALUE) != 0)
            continue;
        CString strFormula;
        // The formula counts sections and rows from 1 while the members count from 0: section 0,
        // row 2 is written as 1;3.
        strFormula.Format(parameter.pszFormat, m_ReferencePair.x, m_ReferencePair.y, m_nSectionIndex + 1,
                          m_nRowIndex + 1);
        cell.SetFormulaText(strFormula);
        cell.SetKind(CELL_KIND_ROW_PARAMETER);
        // Compiled last, once the cell has both its new text and its new kind.
        cell.CompileFormula(m_pOwner);
    }
}

// The record is the base part, then A and B for both arc kinds, then C and D for the elliptical
// arc alone; a line stores no extra cells. The kind is tested after the base call, so on loading
// it must be known by then. A change of order would break reading of saved rows.
void CSegmentRow::SerializeEx(CArchiveEx& ar, int nVersion)
{
    CGeometryRow::SerializeEx(ar, nVersion);
    if (m_nKind == ROW_KIND_ARCTO || m_nKind == ROW_KIND_ELLIPSETO) {
        A.SerializeEx(ar);
        B.SerializeEx(ar);
    }
    if (m_nKind == ROW_KIND_ELLIPSETO) {
        C.SerializeEx(ar);
        D.SerializeEx(ar);
        if (ar.IsLoading()) {
            for (CDoubleCell* pCell : {&C, &D}) {
                // Marking the loaded cell as a row parameter keeps WriteParameterFormulas from
                // taking its formula for one the user typed.
                if (pCell->HasFlag8()) {
                    pCell->SetKind(CELL_KIND_FORMULA);
                    pCell->SetKind(CELL_KIND_ROW_PARAMETER);
                }
            }
        }
    }
}

// Has the same cell order and the same marking on load as SerializeEx, for the plain archive; the
// two have to be kept in step.
void CSegmentRow::Serialize(CArchive& ar, int nVersion)
{
    CGeometryRow::Serialize(ar, nVersion);
    if (m_nKind == ROW_KIND_ARCTO || m_nKind == ROW_KIND_ELLIPSETO) {
        A.Serialize(ar);
        B.Serialize(ar);
    }
    if (m_nKind == ROW_KIND_ELLIPSETO) {
        C.Serialize(ar);
        D.Serialize(ar);
        if (ar.IsLoading()) {
            for (CDoubleCell* pCell : {&C, &D}) {
                if (pCell->HasFlag8()) {
                    pCell->SetKind(CELL_KIND_FORMULA);
                    pCell->SetKind(CELL_KIND_ROW_PARAMETER);
                }
            }
        }
    }
}

// Only a line's control cells are given bases again here; for the arc kinds just the vertex cells
// are handled, through RelativizeXY.
void CSegmentRow::Relativize()
{
    if (m_nKind == ROW_KIND_LINETO && m_pOwner != nullptr) {
        A.SetRelative(&OwnerWidth(), 0.0);
        B.SetRelative(&OwnerHeight(), 0.0);
    }
    RelativizeXY();
}

// The box of the straight segment from the row's start point to its vertex, in the cells' own
// units and without line width. For other kinds the outputs are not written, so callers must not
// read them then.
void CSegmentRow::GetLineBox(CDPoint* pMin, CDPoint* pMax)
{
    if (m_nKind != ROW_KIND_LINETO || pMin == nullptr || pMax == nullptr)
        return;
    const CDPoint p = GetStartPoint();
    const double x = X.GetValue();
    const double y = Y.GetValue();
    *pMin = CDPoint(std::fmin(p.x, x), std::fmin(p.y, y));
    *pMax = CDPoint(std::fmax(p.x, x), std::fmax(p.y, y));
}

// Places a line's control point at a page point. The result is 0 whether or not anything was set,
// so it tells the caller nothing.
int CSegmentRow::SetControlFromPage(const CDPoint* pPagePoint)
{
    if (m_nKind == ROW_KIND_LINETO && pPagePoint != nullptr && m_pOwner != nullptr) {
        const CDPoint local = m_pOwner->PageToLocal(*pPagePoint);
        A.SetValue(local.x);
        B.SetValue(local.y);
    }
    return 0;
}

// Finds where a line end of the given length leaves the begin of the path. With nCut set, the
// search along the rows gives the cut point, row, sample and angle; otherwise only the direction
// is worked out and the path stays whole. It starts from the previous row's first sample, which
// makes it a method for the first drawn row.
void CSegmentRow::CutAtBegin(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                             int* pSampleIndex, CDPoint* pCutPoint, int nCut)
{
    // No length means no line end: row 1 and sample -1 stand for the whole path, and the end point
    // and angle are left unwritten.
    if (dLength == 0.0) {
        *pRowIndex = 1;
        *pSampleIndex = -1;
        return;
    }
    const CGeometryRow* pPrevious = GetPreviousRow();
    *pEndPoint = pPrevious != nullptr ? pPrevious->GetSamplePoint(0) : GetSamplePoint(0);
    if (nCut != 0) {
        FindPointAtDistance(
            DistanceQuery{*pEndPoint, dLength, 1, pAngle, pRowIndex, pSampleIndex, pCutPoint});
        return;
    }
    *pRowIndex = 1;
    *pSampleIndex = -1;
    // The direction in which the path leaves its begin.
    CDPoint direction = *pEndPoint;
    if (m_nKind == ROW_KIND_ARCTO || m_nKind == ROW_KIND_ELLIPSETO) {
        // A row without samples (never brought up to date) points at its
        // vertex instead of its first sample.
        direction = m_Samples.empty() && m_pOwner != nullptr
            ? m_pOwner->LocalToPage(CDPoint(X.GetValue(), Y.GetValue()))
            : GetSamplePoint(0);
    } else if (m_pSection != nullptr) {
        // Leading rows that lie on the begin point have no direction, so the walk goes on to the
        // first row whose sample differs. If every row coincides, the angle comes out as 0.
        const int nLast = m_pSection->GetLastRowIndex();
        for (int n = 1; n <= nLast; n++) {
            const CGeometryRow* pRow = m_pSection->GetRow(n);
            direction = pRow->GetSamplePoint(0);
            if (direction != *pEndPoint)
                break;
        }
    }
    *pAngle = AngleTo(*pEndPoint, direction);
}

// The counterpart of CutAtBegin for the path's end, searching backwards from this row's last
// sample. The angle points from the tip back into the path: a line from (0, 0) to (10, 0) gives pi
// here, while its begin gives 0.
void CSegmentRow::CutAtEnd(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                           int* pSampleIndex, CDPoint* pCutPoint, int nCut)
{
    const int nLastRow = m_pSection != nullptr ? m_pSection->GetLastRowIndex() : m_nRowIndex;
    if (dLength == 0.0) {
        *pRowIndex = nLastRow;
        *pSampleIndex = -1;
        return;
    }
    *pEndPoint = GetEndSample();
    if (nCut != 0) {
        FindPointAtDistance(
            DistanceQuery{*pEndPoint, dLength, -1, pAngle, pRowIndex, pSampleIndex, pCutPoint});
        return;
    }
    *pRowIndex = nLastRow;
    *pSampleIndex = -1;
    // The direction from which the path comes into its end.
    CDPoint direction = *pEndPoint;
    if (m_nKind == ROW_KIND_ARCTO || m_nKind == ROW_KIND_ELLIPSETO) {
        // A row of a single sample has no second-to-last one: the segment
        // then comes from the previous row's end.
        const int n = GetSampleCount();
        if (n >= 2)
            direction = m_Samples[static_cast<size_t>(n - 2)];
        else if (const CGeometryRow* pPrevious = GetPreviousRow())
            direction = pPrevious->GetEndSample();
    } else if (m_pSection != nullptr) {
        // Goes back over vertices that coincide with the end, down to row 0, until one gives a
        // direction.
        for (int n = m_nRowIndex - 1; n >= 0; n--) {
            const CGeometryRow* pRow = m_pSection->GetRow(n);
            if (pRow == nullptr)
                continue;
            const int nCount = pRow->GetSampleCount();
            direction = pRow->GetSamplePoint(nCount - 1);
            if (direction != *pEndPoint)
                break;
        }
    }
    *pAngle = AngleTo(*pEndPoint, direction);
}

// Each row either answers the query or passes it to its neighbour in the search direction, so a
// single call may run over several rows. Rows of an unknown kind end the search without writing
// anything.
void CSegmentRow::FindPointAtDistance(DistanceQuery query)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        LineToFindPointAtDistance(query);
        break;
    case ROW_KIND_ARCTO:
    case ROW_KIND_ELLIPSETO:
        ArcFindPointAtDistance(query);
        break;
    default:
        break;
    }
}

void CSegmentRow::LineToFindPointAtDistance(const DistanceQuery& query)
{
    const CDPoint& c = query.centre;
    const double d = query.dDistance;
    const CGeometryRow* pPrevious = GetPreviousRow();
    // Without a previous row the segment shrinks to its own end; both ends are then equally far
    // from the centre, and neither cut test below can succeed.
    const CDPoint p = pPrevious != nullptr ? pPrevious->GetEndSample() : GetEndSample();
    const CDPoint e = GetEndSample();
    const int nLastRow = m_pSection != nullptr ? m_pSection->GetLastRowIndex() : m_nRowIndex;

    if (query.nDirection < 0) {
        // Both comparisons are strict: the end must lie inside the circle and the start outside.
        // For a line from (0, 0) to (100, 0) with the centre at its end and d = 10, the cut is
        // (90, 0), reported with this row and sample 0.
        if (Distance(e, c) < d && Distance(p, c) > d) {
            SetFound(query, IntersectSegmentCircle(p, e, c, d), m_nRowIndex, 0);
            return;
        }
        // No cut on this segment: only the direction to the first earlier
        // vertex that stands clear of the centre is reported.
        CDPoint v;
        if (m_pSection != nullptr) {
            for (int n = m_nRowIndex - 1; n >= 0; n--) {
                const CGeometryRow* pRow = m_pSection->GetRow(n);
                if (pRow == nullptr)
                    continue;
                v = pRow->GetEndSample();
                // Truncation makes the test coarser than it looks: a difference of 2.9 becomes 2
                // and is not clear, while 3.0 is. If no vertex is clear, the last one looked at,
                // nearest the path's begin, gives the angle.
                const double dx = std::trunc(v.x - c.x);
                const double dy = std::trunc(v.y - c.y);
                if (std::fabs(dx) > 2.0 || std::fabs(dy) > 2.0)
                    break;
            }
        }
        SetNoCut(query, nLastRow, AngleTo(c, v));
        return;
    }

    // Forwards the roles are swapped: the segment must leave the circle, starting inside and
    // ending outside.
    if (Distance(e, c) > d && Distance(p, c) < d) {
        SetFound(query, IntersectSegmentCircle(p, e, c, d), m_nRowIndex, 0);
        return;
    }
    // A vertex apart from the centre ends the search even without a cut, and only its direction is
    // reported. The query moves on to the next row just when this vertex lies exactly on the
    // centre, as with a line of no length.
    if (c != e) {
        SetNoCut(query, 1, AngleTo(c, e));
        return;
    }
    if (m_nRowIndex < nLastRow && m_pSection != nullptr) {
        if (CGeometryRow* pNext = m_pSection->GetRow(m_nRowIndex + 1)) {
            pNext->FindPointAtDistance(query);
            return;
        }
    }
    SetNoCut(query, 1, 0.0);
}

// Walks the samples of a circular or elliptical arc from the centre's side until one lies farther
// than d, and cuts the piece between it and the sample before it in the walk. Without such a
// sample the neighbouring row takes over, so an arc shorter than the line end is passed over
// whole.
void CSegmentRow::ArcFindPointAtDistance(const DistanceQuery& query)
{
    const CDPoint& c = query.centre;
    const double d = query.dDistance;
    const int n = GetSampleCount();
    const CGeometryRow* pPrevious = GetPreviousRow();
    const CDPoint p = pPrevious != nullptr ? pPrevious->GetEndSample() : GetEndSample();

    // i is the sample that the cut lies before (forwards) or after
    // (backwards); the segments from the centre count as sample 0.
    bool bFound = false;
    int i = 0;
    CDPoint cut;
    const auto sample = [this](int k) { return m_Samples[static_cast<size_t>(k)]; };
    if (query.nDirection < 0) {
        if (n == 1 && Distance(p, c) > d) {
            cut = IntersectSegmentCircle(p, sample(0), c, d);
            bFound = true;
        } else if (n > 1 && Distance(sample(n - 1), c) > d) {
            // The last sample can be beyond the circle only when the search came in from a later
            // row. The cut is then taken on the straight line from the centre to that sample, at
            // distance d.
            cut = IntersectSegmentCircle(c, sample(n - 1), c, d);
            bFound = true;
        } else if (n > 1) {
            for (int k = n - 2; k >= 1 && !bFound; k--) {
                if (Distance(sample(k), c) > d) {
                    cut = IntersectSegmentCircle(sample(k + 1), sample(k), c, d);
                    i = k;
                    bFound = true;
                }
            }
        }
    } else if (n > 0) {
        // The first sample is already outside, so there is no earlier sample to cut from; the
        // centre itself serves as the piece's other end.
        if (Distance(sample(0), c) > d) {
            cut = IntersectSegmentCircle(c, sample(0), c, d);
            bFound = true;
        } else {
            for (int k = 1; k < n && !bFound; k++) {
                if (Distance(sample(k), c) > d) {
                    cut = IntersectSegmentCircle(sample(k - 1), sample(k), c, d);
                    i = k;
                    bFound = true;
                }
            }
        }
    }
    if (bFound) {
        // The index reported is that of the sample on the centre's side of the cut. Forwards, a
        // cut between samples 3 and 4 has i = 4 and reports 3; backwards, the same cut has i = 3
        // and reports 4.
        SetFound(query, cut, m_nRowIndex, i - query.nDirection);
        return;
    }

    const int nNext = m_nRowIndex + query.nDirection;
    const int nLastRow = m_pSection != nullptr ? m_pSection->GetLastRowIndex() : m_nRowIndex;
    // The range is checked before GetRow, as the search may step off either end of the section.
    CGeometryRow* pNext =
        (m_pSection != nullptr && nNext >= 0 && nNext <= nLastRow) ? m_pSection->GetRow(nNext) : nullptr;
    if (pNext == nullptr) {
        CGeometryRow::FindPointAtDistance(query);
        // Written after the base call, so that this row's last sample index is the one that
        // remains; it is -1 when the row has no samples.
        if (query.pSampleIndex != nullptr)
            *query.pSampleIndex = n - 1;
        return;
    }
    pNext->FindPointAtDistance(query);
}

void CSegmentRow::DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        LineToDrawPath(pFrom, nFromIndex, pTo, nToIndex);
        break;
    case ROW_KIND_ARCTO:
        // A circular arc hands its cached radius to the shared sample drawing, so UpdateGeometry
        // has to have run before the path is drawn.
        ArcDrawSamples(pFrom, nFromIndex, pTo, nToIndex, m_dRadius);
        break;
    case ROW_KIND_ELLIPSETO:
        EllipseToDrawPath(pFrom, nFromIndex, pTo, nToIndex);
        break;
    default:
        break;
    }
}

int CSegmentRow::HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        return LineToHitTestSegment(pList, pPagePoint);
    case ROW_KIND_ARCTO:
    case ROW_KIND_ELLIPSETO:
        return ArcHitTestSegment(pList, pPagePoint);
    default:
        return 0;
    }
}

// Returns 1 with the nearest point in pResult, or 0 for an unknown kind, in which case pResult is
// left as it was.
int CSegmentRow::NearestPoint(CDPoint pagePoint, CDPoint* pResult)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        *pResult = LineToNearestPoint(pagePoint);
        return 1;
    case ROW_KIND_ARCTO:
    case ROW_KIND_ELLIPSETO:
        *pResult = ArcNearestPoint(pagePoint);
        return 1;
    default:
        return 0;
    }
}

// Tests the vertex first and under any tool, so it wins where a control handle lies on top of it.
// Control handles are tried only while RowControlToolActive, the same condition under which
// DrawHandles shows them. A locked shape has nothing to hit.
int CSegmentRow::HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag)
{
    if (m_pOwner == nullptr || m_pOwner->IsVertexLocked())
        return 0;
    const double t = RowHandleTolerance(m_pOwner);
    const double x = X.GetValue();
    const double y = Y.GetValue();
    if (IsPointInBox(x - t, y - t, x + t, y + t, localPoint.x, localPoint.y)) {
        pHit->nHandle = 0;
        pHit->nHitCode = INTERACT_VERTEX;
        pHit->point = m_pOwner->LocalToPage(CDPoint(x, y));
        return 1;
    }
    if (!RowControlToolActive(m_pOwner))
        return 0;
    return HitControlHandles(localPoint, pHit, nFlag);
}

int CSegmentRow::HitControlHandles(CDPoint localPoint, HandleHit* pHit, int nFlag)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
    case ROW_KIND_ARCTO:
        // The arc's control point has the same box as the midpoint handle.
        return LineToHitControl(localPoint, pHit);
    case ROW_KIND_ELLIPSETO:
        return EllipseToHitControl(localPoint, pHit, nFlag);
    default:
        return 0;
    }
}

void CSegmentRow::DrawHandles(int nHighlight, int nGlyph)
{
    if (m_pOwner == nullptr)
        return;
    // The highlight packs two things: the last digit names the control handle and the tens the
    // vertex. 3 highlights the third handle, 10 the vertex alone, and 12 the vertex and the second
    // handle.
    const int nControl = nHighlight % 10;
    const CDPoint control(A.GetValue(), B.GetValue());
    const bool bControls = RowControlToolActive(m_pOwner);
    if (bControls) {
        switch (m_nKind) {
        case ROW_KIND_LINETO:
            DrawRowGlyph(m_pOwner, GLYPH_ROW_HANDLE, control, nControl != 0, nGlyph);
            break;
        case ROW_KIND_ARCTO:
            DrawRowGlyph(m_pOwner, GLYPH_ROW_ARC, control, nControl != 0, nGlyph);
            break;
        case ROW_KIND_ELLIPSETO:
            DrawRowGlyph(m_pOwner, GLYPH_ROW_ARC, control, nControl == 1, nGlyph);
            // An arc without sweep has no ellipse to adjust, so both its aspect handles and the
            // aspect line are left out.
            if (m_dSweep != 0.0) {
                const double dDistance = EllipseHandleDistance(true);
                const double c = std::cos(D.GetValue());
                const double s = std::sin(D.GetValue());
                const CDPoint handle2(control.x + dDistance * c, control.y + dDistance * s);
                const CDPoint handle3(control.x - dDistance * c, control.y - dDistance * s);
                DrawRowGlyph(m_pOwner, GLYPH_ROW_HANDLE, handle2, nControl == 2, nGlyph);
                DrawRowGlyph(m_pOwner, GLYPH_ROW_HANDLE, handle3, nControl == 3, nGlyph);
            }
            break;
        default:
            break;
        }
    }
    // Drawn after the control handles, so the vertex glyph stays on top where they overlap, in
    // line with the order of the hit test.
    DrawRowGlyph(m_pOwner, GLYPH_ROW_VERTEX, CDPoint(X.GetValue(), Y.GetValue()), nHighlight / 10 != 0,
                 nGlyph);
    if (bControls && m_nKind == ROW_KIND_ELLIPSETO && m_dSweep != 0.0)
        DrawAspectLine();
}

// The copy starts as an empty line row and gets its contents from CopyAllFrom; the caller owns it.
std::unique_ptr<CGeometryRow> CSegmentRow::Clone(CPaint* pOwner) const
{
    auto pRow = std::make_unique<CSegmentRow>();
    pRow->CopyAllFrom(this, pOwner);
    return pRow;
}

void CSegmentRow::ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        LineToExtendBounds(transform, pMin, pMax, nExact);
        break;
    case ROW_KIND_ARCTO:
        ArcToExtendBounds(transform, pMin, pMax, nExact);
        break;
    case ROW_KIND_ELLIPSETO:
        EllipseToExtendBounds(transform, pMin, pMax, nExact);
        break;
    default:
        break;
    }
}

void CSegmentRow::UpdateGeometry()
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        LineToUpdateGeometry();
        break;
    case ROW_KIND_ARCTO:
        ArcToUpdateGeometry();
        break;
    case ROW_KIND_ELLIPSETO:
        EllipseToUpdateGeometry();
        break;
    default:
        break;
    }
}

// The cells take the point in the shape's local units, while the base class gets the page point
// unchanged. Without an owner there is no local frame, and the cells stay as they are.
void CSegmentRow::MoveVertexTo(CDPoint pagePoint)
{
    if (m_pOwner != nullptr) {
        const CDPoint local = m_pOwner->PageToLocal(pagePoint);
        X.SetValue(local.x);
        Y.SetValue(local.y);
    }
    CGeometryRow::MoveVertexTo(pagePoint);
}

// Moves one handle by an offset: 0 is the vertex, 1 the control point, 2 and 3 the two aspect
// handles. An aspect handle does not move freely, as its position is turned into the cells C and
// D, from which GetEllipseHandle derives it again.
void CSegmentRow::MoveCell(CDPoint offset, int nWhich)
{
    switch (nWhich) {
    case 0:
        OffsetPoint(X, Y, offset);
        break;
    case 1:
        OffsetPoint(A, B, offset);
        break;
    case 2:
    case 3: {
        // One of the elliptical arc's aspect handles is dragged: its new
        // place gives the aspect (from its distance to the control point)
        // and the axis angle (from its direction).
        const double dAxis = IntoHalfTurns(D.GetValue());
        // The offset is added to m_DragReference and not to the handle's present place, so it must
        // be the whole distance from that point.
        const CDPoint p(m_DragReference.x + offset.x, m_DragReference.y + offset.y);
        const double a = A.GetValue();
        const double b = B.GetValue();
        // The aspect undoes EllipseHandleDistance: with the control point 30 from the chord's
        // middle and the handle dragged to 60 from the control point, C becomes (60 / 30) squared
        // plus 1, or 5, and the square root of 5 - 1 times 30 gives 60 again.
        const double r = std::hypot(p.x - a, p.y - b);
        const CDPoint m = ChordMiddle();
        const double dReach = std::hypot(a - m.x, b - m.y);
        double dAngle = dAxis;
        if (a != p.x)
            dAngle = std::atan2(p.y - b, p.x - a);
        else if (b != p.y)
            dAngle = std::asin((p.y - b) / std::fabs(p.y - b));
        // Handle 3 lies opposite handle 2, so half a turn is added to keep D pointing at handle 2.
        // Dragging handle 3 straight to the left of the control point gives pi + pi, which is
        // brought back to 0.
        if (nWhich == 3)
            dAngle += kEnginePi;
        dAngle = IntoHalfTurns(dAngle);
        // A control point on the chord's middle defines no aspect: the
        // aspect is then kept rather than made infinite.
        if (dReach != 0.0)
            C.SetValue(Square(r / dReach) + 1.0);
        D.SetValue(dAngle);
        break;
    }
    default:
        break;
    }
}

// Shifts the vertex and the control point and queues the four cells changed. For an elliptical arc
// C and D are an aspect and an angle, which a shift leaves as they are.
void CSegmentRow::MoveBy(const CDPoint* pOffset)
{
    OffsetPoint(X, Y, *pOffset);
    OffsetPoint(A, B, *pOffset);
    for (CDoubleCell* pCell : {&X, &Y, &A, &B})
        QueueCell(*pCell);
}

void CSegmentRow::RecomputeSamples()
{
    switch (m_nKind) {
    case ROW_KIND_LINETO:
        LineToRecomputeSamples();
        break;
    case ROW_KIND_ARCTO:
        ArcToRecomputeSamples();
        break;
    case ROW_KIND_ELLIPSETO:
        EllipseToRecomputeSamples();
        break;
    default:
        break;
    }
}

int CSegmentRow::GetFileType() const
{
    return ROW_CLASS_SEGMENT;
}

// Runs the cached arc from its other end: start 0.5 with sweep 1.0 becomes start 1.5 with sweep
// -1.0, which ends at 0.5. The cells and m_Samples are not touched. A line keeps no such angles
// and needs nothing.
void CSegmentRow::Reverse()
{
    if (m_nKind != ROW_KIND_ARCTO && m_nKind != ROW_KIND_ELLIPSETO)
        return;
    m_dStartAngle += m_dSweep;
    m_dSweep = -m_dSweep;
    m_dMidAngle = -m_dMidAngle;
}

// Ties the control point to the shape's size and the inset control nControl. An elliptical arc
// also gets formulas for aspect and angle, but only when its axis lies at 0 or a quarter turn and
// its aspect is at least 1; other arcs keep their C and D.
void CSegmentRow::WriteControlFormulas(int nControl)
{
    CGeometryRow::WriteControlFormulas(nControl);
    if (m_pOwner == nullptr)
        return;
    WriteControlFormula(A, "Width", OwnerWidth().GetValue(), nControl);
    WriteControlFormula(B, "Height", OwnerHeight().GetValue(), nControl);
    if (m_nKind != ROW_KIND_ELLIPSETO)
        return;
    const double dAngle = D.GetValue();
    const bool bAlongAxis = CompareWithTolerance(dAngle, 0.0, 0.0001) == 0
        || CompareWithTolerance(dAngle, kEngineHalfPi, 0.0001) == 0;
    if (!bAlongAxis || C.GetValue() < 1.0)
        return;
    // The ellipse's long axis follows the longer side of the inset box.
    const int n = nControl;
    CString strAspect;
    // With Width 100, Height 60 and an inset of 10, the sides are 80 and 40, so the aspect is 2
    // and the angle 0. With the sides exchanged the aspect is still 2 and the angle is pi/2. Both
    // formulas must use the same comparison, or the aspect would belong to the wrong axis.
    strAspect.Format("=_IF(Width-2*Controls.X%d>=Height-2*Controls.X%d;(Width-2*Controls.X%d)/"
                     "(Height-2*Controls.X%d);(Height-2*Controls.X%d)/(Width-2*Controls.X%d))",
                     n, n, n, n, n, n);
    C.SetFormulaText(strAspect);
    CString strAngle;
    strAngle.Format("=_IF(Width-2*Controls.X%d>=Height-2*Controls.X%d;0;_pi()/2)", n, n);
    D.SetFormulaText(strAngle);
}

// Copies the base part, the four cells and the cached arc. The arc's numbers are taken as last
// computed in the source and are not worked out again for the new owner.
void CSegmentRow::CopyAllFrom(const CSegmentRow* pSource, CPaint* pOwner)
{
    CopyFrom(pSource, pOwner);
    A.Copy(pSource->A);
    B.Copy(pSource->B);
    C.Copy(pSource->C);
    D.Copy(pSource->D);
    m_Centre = pSource->m_Centre;
    m_dRadius = pSource->m_dRadius;
    m_dDegenerate = pSource->m_dDegenerate;
    m_dStartAngle = pSource->m_dStartAngle;
    m_dSweep = pSource->m_dSweep;
    m_dMidAngle = pSource->m_dMidAngle;
    m_SecondPair = pSource->m_SecondPair;
    m_ReferencePair = pSource->m_ReferencePair;
}

// The true local place of an aspect handle, without the limit used for drawing: side 2 lies along
// the axis angle D from the control point, any other side opposite to it.
CDPoint CSegmentRow::GetEllipseHandle(int nSide) const
{
    const double dDistance = EllipseHandleDistance(false);
    const double c = std::cos(D.GetValue());
    const double s = std::sin(D.GetValue());
    if (nSide == 2)
        return CDPoint(A.GetValue() + dDistance * c, B.GetValue() + dDistance * s);
    return CDPoint(A.GetValue() - dDistance * c, B.GetValue() - dDistance * s);
}

// The distance of the aspect handles from the control point, growing with the aspect: C = 5 gives
// twice the control point's distance from the chord's middle, and C = 1 puts both handles on the
// control point. The outer absolute value keeps the root real for an aspect below 1.
double CSegmentRow::EllipseHandleDistance(bool bClamp) const
{
    const CDPoint m = ChordMiddle();
    const double k = std::sqrt(std::fabs(std::fabs(C.GetValue()) - 1.0));
    const double e = k * std::hypot(A.GetValue() - m.x, B.GetValue() - m.y);
    const auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    if (!bClamp || pContext == nullptr)
        return e;
    // Far beyond the window the handles would only overflow the device.
    const double dLimit = std::fmin(pContext->DeviceToPageX(6400.0), pContext->DeviceToPageY(6400.0));
    // The limit is the smaller of the two page coordinates that device position 6400 maps to, so
    // it depends on the view and serves only drawing, never the stored cells.
    return std::fmin(e, dLimit);
}

// The middle between the row's start point and its vertex, both in local units. It is worked out
// afresh on each call, so it follows a moved vertex without UpdateGeometry.
CDPoint CSegmentRow::ChordMiddle() const
{
    const CDPoint p = GetStartPoint();
    return CDPoint((p.x + X.GetValue()) / 2.0, (p.y + Y.GetValue()) / 2.0);
}
