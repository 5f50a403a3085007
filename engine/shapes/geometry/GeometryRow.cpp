// The geometry row base: construction, the record, copying, relative and
// control-driven vertex cells, moving, the nearest point of a segment,
// device points and the crossings with another section.
#include "engine/shapes/geometry/GeometryRow.h"

#include <cmath>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "platform/base/Archive.h"

// Provides what the row kinds share: the X and Y cells, up to four extra cells reached by pointer,
// the sampled points of the segment, and the walk to neighbouring rows. Many methods are neutral
// defaults that do nothing or return 0 or null. Cells that scale with the shape hold a factor of
// the owner's Width or Height; RelativizeXY builds these links and UpdateRelativeFactors refreshes
// them after values change. Crossings and end points work on the samples instead, where a segment
// starts at the end sample of the row before it, so section pointer and row index must be current.
CGeometryRow::CGeometryRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex)
    : m_pOwner(pOwner)
    , m_pSection(pSection)
    , m_nSectionIndex(nSectionIndex)
    , m_nRowIndex(nRowIndex)
{
    if (pOwner != nullptr) {
        X.SetRelative(&pOwner->GetTransformCells()->Width, 0.0);
        Y.SetRelative(&pOwner->GetTransformCells()->Height, 0.0);
    }
}

CGeometryRow::~CGeometryRow() = default;

void CGeometryRow::Reparent(CPaint*)
{
}

void CGeometryRow::AddShapeRotation(CPaint*)
{
}

void CGeometryRow::WriteParameterFormulas()
{
}

void CGeometryRow::ReservedA()
{
}

void CGeometryRow::SerializeEx(CArchiveEx& ar, int nVersion)
{
    X.SerializeEx(ar);
    Y.SerializeEx(ar);
    // Records up to this version carry two more integers after the cells. They must be read even
    // if the caller renumbers later, or the next record would start in the wrong place; storing
    // does not write them.
    if (ar.IsLoading() && nVersion <= kRowIndexesStoredUpToVersion) {
        m_nSectionIndex = ar.ReadInt();
        m_nRowIndex = ar.ReadInt();
    }
}

void CGeometryRow::Serialize(CArchive& ar, int nVersion)
{
    X.Serialize(ar);
    Y.Serialize(ar);
    // The same rule as in SerializeEx: the section index comes first, then the row index, and only
    // when loading.
    if (ar.IsLoading() && nVersion <= kRowIndexesStoredUpToVersion) {
        int nSection = 0;
        int nRow = 0;
        ar >> nSection >> nRow;
        m_nSectionIndex = nSection;
        m_nRowIndex = nRow;
    }
}

void CGeometryRow::ClearPoints()
{
    m_Samples.clear();
}

void CGeometryRow::Relativize()
{
    RelativizeXY();
}

void CGeometryRow::GetLineBox(CDPoint*, CDPoint*)
{
}

void CGeometryRow::SetCellValue(int nWhich, double dValue)
{
    // nWhich counts from 1 while GetCell counts from 0: 3 becomes index 2, cell A, and 6 becomes
    // index 5, cell D. A number out of range, or an extra cell the row lacks, changes nothing.
    // What is set is the cell's factor, not its value.
    CCell* pCell = nullptr;
    if (nWhich == 1)
        pCell = &X;
    else if (nWhich == 2)
        pCell = &Y;
    else if (nWhich >= 3 && nWhich <= 6)
        pCell = GetCell(nWhich - 1);
    if (pCell != nullptr)
        pCell->SetFactor(dValue);
}

int CGeometryRow::SetControlFromPage(const CDPoint*)
{
    return 0;
}

void CGeometryRow::CutAtBegin(double, CDPoint*, double*, int*, int*, CDPoint*, int)
{
}

void CGeometryRow::CutAtEnd(double, CDPoint*, double*, int*, int*, CDPoint*, int)
{
}

void CGeometryRow::FindPointAtDistance(DistanceQuery query)
{
    // The base has no path to walk, so distance and direction are not used: the answer is the
    // point where the row ends. The sample index is 0 even when that point was borrowed from an
    // earlier row.
    const CDPoint point = GetEndSample();
    if (query.pRowIndex != nullptr)
        *query.pRowIndex = m_nRowIndex;
    if (query.pSampleIndex != nullptr)
        *query.pSampleIndex = 0;
    if (query.pPoint != nullptr)
        *query.pPoint = point;
    if (query.pAngle != nullptr) {
        // Straight above or below the centre the angle is pi/2 either way.
        *query.pAngle = point.x == query.centre.x
            ? kEngineHalfPi
            : std::atan2(point.y - query.centre.y, point.x - query.centre.x);
    }
}

void CGeometryRow::SmoothControlPoints()
{
}

void CGeometryRow::DrawPath(CDPoint*, int, CDPoint*, int)
{
}

int CGeometryRow::HitTestSegment(DevicePointList*, const CDPoint*)
{
    return 0;
}

int CGeometryRow::NearestPoint(CDPoint, CDPoint*)
{
    return 0;
}

int CGeometryRow::HitTestHandles(CDPoint, HandleHit*, int)
{
    return 0;
}

void CGeometryRow::DrawHandles(int, int)
{
}

void CGeometryRow::NearestPointOnSegment(CDPoint* pResult, CDPoint p1, CDPoint p2, CDPoint q)
{
    CDPoint foot;
    // Vertical and horizontal segments are taken apart first, because the general case divides by
    // the y difference and by the slope e, which is 0 for equal x. Coinciding end points also land
    // here, and the length test below then picks an end.
    if (CompareWithTolerance(p1.x, p2.x, 0.0001) == 0) {
        foot = CDPoint(p1.x, q.y);
    } else if (CompareWithTolerance(p1.y, p2.y, 0.0001) == 0) {
        foot = CDPoint(q.x, p1.y);
    } else {
        // The perpendicular through Q (slope e) meets the segment's line
        // (slope -1/e).
        const double e = -(p2.x - p1.x) / (p2.y - p1.y);
        // For P1 (0, 0), P2 (4, 2) and Q (1, 3), e is -2, g is 5 and h is 0, so foot.x = -5 / -2.5
        // = 2 and foot.y = 5 - 4 = 1.
        const double g = q.y - e * q.x;
        const double h = p1.x / e + p1.y;
        foot.x = (h - g) / (e + 1.0 / e);
        foot.y = g + e * foot.x;
    }
    // All distances are squared, the length too. A foot on the segment's line lies outside it when
    // it is farther from one end than the ends are from each other. With P1 (0, 0), P2 (4, 2) and
    // Q (6, 3), the foot is Q itself, 45 from P1 against a length of 20, so the nearer end P2 is
    // the result.
    const double dLength = DistanceSquared(p1, p2);
    if (DistanceSquared(foot, p2) > dLength || DistanceSquared(p1, foot) > dLength)
        *pResult = DistanceSquared(p1, q) > DistanceSquared(p2, q) ? p2 : p1;
    else
        *pResult = foot;
}

void CGeometryRow::CopyFrom(const CGeometryRow* pSource, CPaint* pOwner)
{
    m_pOwner = pOwner;
    m_nKind = pSource->m_nKind;
    m_nSectionIndex = pSource->m_nSectionIndex;
    m_nRowIndex = pSource->m_nRowIndex;
    // Looks up the source's section index in the new owner, which need not be the section the copy
    // ends up in; CloneInto sets pointer and indexes again. Samples and extra cell pointers are
    // not copied here: the pointers would still lead to the source's cells.
    m_pSection = pOwner != nullptr ? pOwner->GetSection(m_nSectionIndex) : nullptr;
    X.Copy(pSource->X);
    Y.Copy(pSource->Y);
}

std::unique_ptr<CGeometryRow> CGeometryRow::CloneInto(CPaint* pOwner, CGeometry* pSection, int nSectionIndex,
                                                      int nRowIndex) const
{
    // Null when the row kind does not override Clone, as the base version returns null; callers
    // must expect that.
    std::unique_ptr<CGeometryRow> pRow = Clone(pOwner);
    if (pRow) {
        pRow->SetSection(pSection);
        pRow->SetSectionIndex(nSectionIndex);
        pRow->SetRowIndex(nRowIndex);
    }
    return pRow;
}

std::unique_ptr<CGeometryRow> CGeometryRow::Clone(CPaint*) const
{
    return nullptr;
}

void CGeometryRow::ExtendBounds(const CTransform&, CDPoint*, CDPoint*, int)
{
}

void CGeometryRow::AddHandleArea(CDRect*, int)
{
}

void CGeometryRow::UpdateGeometry()
{
}

void CGeometryRow::UpdateRelativeFactors()
{
    UpdateVertexFactors();
    UpdateExtraCellFactors();
}

void CGeometryRow::NormalizeArcKind()
{
}

void CGeometryRow::EllipseParamsThrough(CDPoint* pResult, CDPoint)
{
    *pResult = CDPoint();
}

void CGeometryRow::MoveVertexTo(CDPoint)
{
    // The target point is not used here; the row is only brought up to date, its geometry before
    // the samples.
    UpdateGeometry();
    RecomputeSamples();
    // The next row starts at this row's vertex, so during a vertex drag its shape changes as well.
    if (m_pOwner != nullptr && m_pOwner->GetInteraction() == INTERACT_VERTEX) {
        CGeometryRow* pNext = GetNextRow();
        if (pNext != nullptr) {
            pNext->UpdateGeometry();
            pNext->RecomputeSamples();
        }
    }
}

void CGeometryRow::MoveCell(CDPoint, int)
{
}

void CGeometryRow::OffsetPoint(CDoubleCell& x, CDoubleCell& y, CDPoint offset)
{
    x.SetValue(x.GetValue() + offset.x);
    y.SetValue(y.GetValue() + offset.y);
}

void CGeometryRow::ReservedB()
{
}

void CGeometryRow::RelativizeXY()
{
    if (m_pOwner == nullptr)
        return;
    RelativizeCell(X, OwnerWidth());
    RelativizeCell(Y, OwnerHeight());
    // C and D of an ArcTo row are made relative whatever they held. In an EllipseTo row they are
    // an aspect and an angle, which do not scale with the shape, so there they are rebuilt only if
    // already relative. Even slots (A, C) go with the Width, odd ones (B, D) with the Height.
    const bool bForceCD = m_nKind == ROW_KIND_ARCTO;
    for (int i = 0; i < 4; ++i) {
        if (m_pExtraCells[i] != nullptr)
            RelativizeCell(*m_pExtraCells[i], i % 2 == 0 ? OwnerWidth() : OwnerHeight(), i >= 2 && bForceCD);
    }
}

void CGeometryRow::DropCellReferences()
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->DropCellReference(&X);
    m_pOwner->DropCellReference(&Y);
    for (CCell* pCell : m_pExtraCells) {
        if (pCell != nullptr)
            m_pOwner->DropCellReference(pCell);
    }
}

void CGeometryRow::MoveBy(const CDPoint* pOffset)
{
    OffsetPoint(X, Y, *pOffset);
    QueueCell(X);
    QueueCell(Y);
}

void CGeometryRow::RecomputeSamples()
{
}

int CGeometryRow::GetFileType() const
{
    return ROW_CLASS_NONE;
}

CCell* CGeometryRow::GetCell(int nIndex)
{
    switch (nIndex) {
    case ROW_CELL_X:
        return &X;
    case ROW_CELL_Y:
        return &Y;
    case ROW_CELL_A:
    case ROW_CELL_B:
    case ROW_CELL_C:
    case ROW_CELL_D:
        // Null when the row kind has no such cell, so callers test the result.
        return m_pExtraCells[nIndex - ROW_CELL_A];
    default:
        return nullptr;
    }
}

void CGeometryRow::SetExtraCells(CCell* pA, CCell* pB, CCell* pC, CCell* pD)
{
    // Only pointers are kept, so the cells must live as long as the row uses them. The slot order
    // matters: it decides whether a cell is measured against Width or Height.
    m_pExtraCells[0] = pA;
    m_pExtraCells[1] = pB;
    m_pExtraCells[2] = pC;
    m_pExtraCells[3] = pD;
}

void CGeometryRow::AppendDevicePoints(DevicePointList* pList, POINT* pLast, const CDPoint* pOrigin,
                                      const double scale[2])
{
    for (const CDPoint& sample : m_Samples) {
        const int x = ClampRowDeviceCoordinate((sample.x - pOrigin->x) * scale[0]);
        const int y = ClampRowDeviceCoordinate((sample.y - pOrigin->y) * scale[1]);
        // pLast carries over from row to row, so a point repeated where two rows meet is dropped
        // too. It is compared before the first point is added, so the caller must give it a value.
        if (x == pLast->x && y == pLast->y)
            continue;
        pList->Add(x, y);
        pLast->x = x;
        pLast->y = y;
    }
}

double CGeometryRow::GetArcAngle() const
{
    return 0.0;
}

int CGeometryRow::FindFirstCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2])
{
    if (pOther == nullptr)
        return -1;
    // A first row has no predecessor and starts at its own first sample, which makes its first
    // segment a single point.
    CDPoint from = GetPreviousRow() != nullptr ? GetPreviousRow()->GetEndSample() : GetSamplePoint(0);
    for (int i = 0; i < GetSampleCount(); ++i) {
        CDPoint to = m_Samples[static_cast<size_t>(i)];
        for (int j = 0; j < pOther->GetRowCount(); ++j) {
            // The two indexes come from different places: IntersectLine puts the sample index
            // within the other row into out[1], and out[0] gets the one within this row. If one
            // segment crosses several rows of the other section, the lowest row index wins.
            if (pOther->GetRow(j)->IntersectLine(&from, &to, pPoint, out)) {
                out[0] = i;
                return j;
            }
        }
        from = to;
    }
    return -1;
}

int CGeometryRow::IntersectLine(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2])
{
    CDPoint from = GetPreviousRow() != nullptr ? GetPreviousRow()->GetEndSample() : GetSamplePoint(0);
    for (int i = 0; i < GetSampleCount(); ++i) {
        const CDPoint& to = m_Samples[static_cast<size_t>(i)];
        // Kept apart so that *pPoint stays as it was when nothing crosses.
        CDPoint crossing;
        if (IntersectSegments(from, to, *pP, *pQ, &crossing)) {
            *pPoint = crossing;
            out[1] = i;
            return 1;
        }
        from = to;
    }
    return 0;
}

int CGeometryRow::FindLastCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2])
{
    if (pOther == nullptr)
        return -1;
    const CDPoint previous = GetPreviousRow() != nullptr ? GetPreviousRow()->GetEndSample()
                                                         : GetSamplePoint(0);
    // Mirrors FindFirstCrossing: samples, segment direction and the other section's rows all run
    // backwards. *pPoint is input as well, since IntersectLineFromEnd skips a crossing at that
    // place, so it must hold a value before the call.
    for (int i = GetSampleCount() - 1; i >= 0; --i) {
        CDPoint later = m_Samples[static_cast<size_t>(i)];
        CDPoint earlier = i > 0 ? m_Samples[static_cast<size_t>(i - 1)] : previous;
        for (int j = pOther->GetRowCount() - 1; j >= 0; --j) {
            if (pOther->GetRow(j)->IntersectLineFromEnd(&later, &earlier, pPoint, out)) {
                out[0] = i;
                return j;
            }
        }
    }
    return -1;
}

int CGeometryRow::IntersectLineFromEnd(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2])
{
    const CDPoint previous = GetPreviousRow() != nullptr ? GetPreviousRow()->GetEndSample()
                                                         : GetSamplePoint(0);
    for (int i = GetSampleCount() - 1; i >= 0; --i) {
        const CDPoint& later = m_Samples[static_cast<size_t>(i)];
        const CDPoint& earlier = i > 0 ? m_Samples[static_cast<size_t>(i - 1)] : previous;
        CDPoint crossing;
        if (!IntersectSegments(later, earlier, *pP, *pQ, &crossing))
            continue;
        // The crossing the caller already has (where the walk stands) does
        // not count again.
        if (std::fabs(crossing.x - pPoint->x) > 0.0001 || std::fabs(crossing.y - pPoint->y) > 0.0001) {
            *pPoint = crossing;
            out[1] = i;
            return 1;
        }
    }
    return 0;
}

void CGeometryRow::Reverse()
{
}

int CGeometryRow::FitControlPoints(CDPoint)
{
    return 0;
}

void CGeometryRow::WriteControlFormulas(int nControl)
{
    if (m_pOwner == nullptr)
        return;
    WriteControlFormula(X, "Width", OwnerWidth().GetValue(), nControl);
    WriteControlFormula(Y, "Height", OwnerHeight().GetValue(), nControl);
}

CDPoint CGeometryRow::GetStartPoint() const
{
    const CGeometryRow* pPrevious = GetPreviousRow();
    // A start row begins at its own vertex. This reads the cells, whereas GetEndSample reads the
    // samples, so the two can differ until the samples are recomputed.
    if (m_nRowIndex == 0 || pPrevious == nullptr)
        return CDPoint(X.GetValue(), Y.GetValue());
    return CDPoint(pPrevious->X.GetValue(), pPrevious->Y.GetValue());
}

CDPoint CGeometryRow::GetEndSample() const
{
    // Walks back instead of recursing: a long run of empty rows is safe.
    for (const CGeometryRow* pRow = this; pRow != nullptr; pRow = pRow->GetPreviousRow()) {
        // A row without samples borrows the end of the nearest earlier row that has some; if there
        // is none, the result is a default point.
        if (!pRow->m_Samples.empty())
            return pRow->m_Samples.back();
    }
    return CDPoint();
}

void CGeometryRow::MoveToOnDevice() const
{
    if (m_pOwner == nullptr || m_pOwner->GetViewContext() == nullptr)
        return;
    const POINT pt = m_pOwner->LocalToDevice(CDPoint(X.GetValue(), Y.GetValue()));
    m_pOwner->GetViewContext()->DeviceMoveTo(pt.x, pt.y);
}

CGeometryRow* CGeometryRow::GetPreviousRow() const
{
    if (m_pSection == nullptr || m_nRowIndex <= 0)
        return nullptr;
    CGeometryRow* pRow = m_pSection->GetRow(m_nRowIndex - 1);
    // Guards against an index that is out of date: once row 0 is taken out, the row with index 1
    // stands at place 0 and would find itself as its own predecessor.
    return pRow != this ? pRow : nullptr;
}

CGeometryRow* CGeometryRow::GetNextRow() const
{
    if (m_pSection == nullptr || m_nRowIndex < 0)
        return nullptr;
    CGeometryRow* pRow = m_pSection->GetRow(m_nRowIndex + 1);
    // The opposite case: after an insertion at 0, the old first row still has index 0 but stands
    // at place 1, and would be its own successor.
    return pRow != this ? pRow : nullptr;
}

CDPoint CGeometryRow::GetSamplePoint(int n) const
{
    if (n < 0 || n >= GetSampleCount())
        return CDPoint();
    return m_Samples[static_cast<size_t>(n)];
}

void CGeometryRow::RelativizeCell(CCell& cell, CCell& reference, bool bForce)
{
    if (cell.IsRelative() || bForce) {
        const double dReference = reference.GetNumber();
        // No factor exists for a zero size, and dividing by it would give an infinite or undefined
        // one.
        if (dReference == 0.0) {
            cell.Clear();
            return;
        }
        // Built afresh, so that the list names this reference whatever the
        // cell held before (a list read from nowhere, or one that a zero
        // size had turned into a constant).
        const double dValue = cell.GetNumber();
        // A value of 30 in a shape 120 wide gives the factor 0.25. The value is read before Clear,
        // so the factor does not depend on what Clear leaves behind.
        const double dFactor = dValue / dReference;
        cell.Clear();
        cell.SetRelative(&reference, dFactor);
        // The value becomes what the product gives (the last bit may
        // differ), so that the first evaluation, whenever it comes, changes
        // nothing.
        cell.SetResult(dReference * dFactor);
        return;
    }
    // Reached by cells that are neither relative nor forced; one whose formula does not compile is
    // cleared.
    if (!cell.CompileFormula(m_pOwner))
        cell.Clear();
}

void CGeometryRow::UpdateCellFactor(CCell& cell, double dReference)
{
    if (!cell.IsRelative())
        return;
    // With a zero size the number itself becomes the factor, which avoids the division.
    cell.SetFactor(dReference != 0.0 ? cell.GetNumber() / dReference : cell.GetNumber());
}

void CGeometryRow::UpdateVertexFactors()
{
    if (m_pOwner == nullptr)
        return;
    UpdateCellFactor(X, OwnerWidth().GetValue());
    UpdateCellFactor(Y, OwnerHeight().GetValue());
}

void CGeometryRow::UpdateExtraCellFactors()
{
    if (m_pOwner == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        if (m_pExtraCells[i] != nullptr)
            UpdateCellFactor(*m_pExtraCells[i], (i % 2 == 0 ? OwnerWidth() : OwnerHeight()).GetValue());
    }
}

bool CGeometryRow::ExtendBySamples(CDPoint* pMin, CDPoint* pMax, int nExact) const
{
    // The result tells the caller whether the box is finished. It is true once the samples have
    // been used, and also without an owner, because ExtendByLocal, the exact way, needs one. False
    // means the exact points are still to be added.
    if (nExact == 0) {
        for (const CDPoint& sample : m_Samples)
            WidenBox(sample, pMin, pMax);
        return true;
    }
    return m_pOwner == nullptr;
}

void CGeometryRow::ExtendByLocal(const CTransform& transform, const CDPoint& local, CDPoint* pMin,
                                 CDPoint* pMax) const
{
    CDPoint parent;
    m_pOwner->LocalToParent(parent, transform, local);
    WidenBox(parent, pMin, pMax);
}

void CGeometryRow::WidenBox(const CDPoint& p, CDPoint* pMin, CDPoint* pMax)
{
    // fmin and fmax return the other argument when one is NaN, so an undefined coordinate does not
    // spoil the box.
    pMin->x = std::fmin(pMin->x, p.x);
    pMin->y = std::fmin(pMin->y, p.y);
    pMax->x = std::fmax(pMax->x, p.x);
    pMax->y = std::fmax(pMax->y, p.y);
}

void CGeometryRow::AddHandlePoint(CDRect* pArea, const CDPoint& pagePoint)
{
    pArea->UnionRect(*pArea,
                     CDRect(pagePoint.x - 1.0, pagePoint.y - 1.0, pagePoint.x + 1.0, pagePoint.y + 1.0));
}

void CGeometryRow::WriteControlFormula(CCell& cell, const char* pszReference, double dReference, int nControl)
{
    // The factor is the vertex's present share of the size, 0.25 for X = 25 in a width of 100.
    const double dFactor = dReference != 0.0 ? cell.GetNumber() / dReference : 0.0;
    if (dReference == 0.0 || !std::isfinite(dFactor)) {
        // No size to divide by: the vertex keeps its value as a constant, so
        // that no "inf" or "nan" is ever written into a formula.
        cell.Clear();
        return;
    }
    CString strFormula;
    // The control's X acts as an inset from both sides, and Y uses the same Controls.X, so the
    // inset is equal on both axes. With width 100 and factor 0.25, a control at 0 gives 25 and one
    // at 10 gives 80 * 0.25 + 10 = 30.
    strFormula.Format("=(%s-2*Controls.X%d)*%f+Controls.X%d", pszReference, nControl, dFactor, nControl);
    cell.SetFormulaText(strFormula);
}

void CGeometryRow::QueueCell(CCell& cell)
{
    // Without an owner or a view context nothing is queued, and the cell just keeps its new value.
    if (m_pOwner != nullptr && m_pOwner->GetViewContext() != nullptr)
        m_pOwner->GetViewContext()->QueueRecalc(&cell, m_pOwner);
}

CDoubleCell& CGeometryRow::OwnerWidth() const
{
    // Needs an owner; the methods here that call this or OwnerHeight return early without one.
    return m_pOwner->GetTransformCells()->Width;
}

CDoubleCell& CGeometryRow::OwnerHeight() const
{
    return m_pOwner->GetTransformCells()->Height;
}
