// The start row: construction, moving its vertex with the rows that depend
// on it, its handle, its one sample and its copy.
#include "engine/shapes/geometry/StartRow.h"

#include <cmath>

#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/RowView.h"

// Keeps the first vertex of a geometry section and carries a change of it on to the rows that
// depend on it. The cells X and Y hold the vertex in the owner's local units, while m_Samples
// holds it in page units for drawing and for the segment's device points. A change to the cells
// reaches those only after RecomputeSamples: MoveVertexTo calls it, but MoveCell and OffsetAll
// leave this row's sample as it was.
CStartRow::CStartRow()
{
    m_nKind = ROW_KIND_START;
    m_Samples.assign(1, CDPoint());
}

CStartRow::CStartRow(CPaint* pOwner, int, CGeometry* pSection, int nSectionIndex)
    : CGeometryRow(pOwner, 0, pSection, nSectionIndex)
{
    m_nRowIndex = 0;
    m_nKind = ROW_KIND_START;
    // The sample list has one entry from the start, but it is (0, 0) and not the vertex until
    // RecomputeSamples runs.
    m_Samples.assign(1, CDPoint());
}

CStartRow::~CStartRow() = default;

void CStartRow::Reparent(CPaint* pNewOwner)
{
    X.Clear();
    Y.Clear();
    // The conversion goes through page units and needs both owners, so it must run before m_pOwner
    // is replaced. With owners that are only shifted, a vertex at page x 5 gets local x 2 in an
    // owner whose origin lies at page x 3.
    if (m_pOwner != nullptr && pNewOwner != nullptr) {
        const CDPoint vertex =
            pNewOwner->PageToLocal(m_pOwner->LocalToPage(CDPoint(X.GetValue(), Y.GetValue())));
        X.SetValue(vertex.x);
        Y.SetValue(vertex.y);
    }
    m_pOwner = pNewOwner;
    // A row left without an owner has no Width or Height to relate to, so its cells stay without a
    // relation.
    if (pNewOwner == nullptr)
        return;
    X.SetRelative(&OwnerWidth(), 0.0);
    Y.SetRelative(&OwnerHeight(), 0.0);
}

void CStartRow::DrawPath(CDPoint*, int, CDPoint*, int)
{
    auto* pContext = m_pOwner != nullptr ? m_pOwner->GetViewContext() : nullptr;
    if (pContext == nullptr || m_Samples.empty())
        return;
    const POINT pt = RowPageToDevice(m_pOwner, m_Samples.front());
    pContext->DeviceMoveTo(pt.x, pt.y);
}

int CStartRow::HitTestSegment(DevicePointList* pList, const CDPoint*)
{
    if (pList != nullptr && !m_Samples.empty()) {
        const POINT pt = RowPageToClampedDevice(m_pOwner, m_Samples.front());
        pList->Add(pt.x, pt.y);
    }
    return 0;
}

int CStartRow::HitTestHandles(CDPoint localPoint, HandleHit* pHit, int)
{
    if (m_pOwner == nullptr || m_pOwner->IsVertexLocked())
        return 0;
    const double t = RowHandleTolerance(m_pOwner);
    const double x = X.GetValue();
    const double y = Y.GetValue();
    if (!IsPointInBox(x - t, y - t, x + t, y + t, localPoint.x, localPoint.y))
        return 0;
    // The hit is filled in only on success, so a caller must not read it after an answer of 0. Its
    // point is the vertex itself, not the point tested.
    pHit->nHandle = 0;
    pHit->nHitCode = INTERACT_VERTEX;
    pHit->point = m_pOwner->LocalToPage(CDPoint(x, y));
    return 1;
}

void CStartRow::DrawHandles(int nHighlight, int nGlyph)
{
    if (m_pOwner == nullptr)
        return;
    // Unlike a segment row's vertex, a locked start vertex shows the cross
    // even when it is highlighted.
    const CDPoint vertex(X.GetValue(), Y.GetValue());
    if (m_pOwner->IsVertexLocked())
        DrawRowCross(m_pOwner, vertex);
    else
        DrawRowGlyph(m_pOwner, GLYPH_ROW_VERTEX, vertex, nHighlight / 10 != 0, nGlyph);
}

std::unique_ptr<CGeometryRow> CStartRow::Clone(CPaint* pOwner) const
{
    auto pRow = std::make_unique<CStartRow>();
    pRow->CopyAllFrom(this, pOwner);
    return pRow;
}

void CStartRow::ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact)
{
    // The vertex is mapped through the transform only when ExtendBySamples answers that it did not
    // deal with the request.
    if (!ExtendBySamples(pMin, pMax, nExact))
        ExtendByLocal(transform, CDPoint(X.GetValue(), Y.GetValue()), pMin, pMax);
}

void CStartRow::MoveVertexTo(CDPoint pagePoint)
{
    if (m_pOwner != nullptr) {
        const CDPoint local = m_pOwner->PageToLocal(pagePoint);
        X.SetValue(local.x);
        Y.SetValue(local.y);
    }
    // This row is brought up to date first, because the rows refreshed below take their beginning
    // from it.
    UpdateGeometry();
    RecomputeSamples();
    if (m_pSection == nullptr)
        return;
    // The segment of row 1 starts here. A section that holds only its start
    // row (while it is being built) has nothing more to follow.
    CGeometryRow* pFirst = m_pSection->GetRow(1);
    if (pFirst != nullptr) {
        pFirst->UpdateGeometry();
        pFirst->RecomputeSamples();
    }
    const int nLast = m_pSection->GetLastRowIndex();
    if (m_pOwner != nullptr && m_pOwner->GetInteraction() == INTERACT_CREATE) {
        // While the shape is drawn, the knot after a spline start takes its
        // control points from the new start.
        if (pFirst != nullptr && pFirst->GetKind() == ROW_KIND_SPLINESTART && nLast >= 2) {
            CGeometryRow* pKnot = m_pSection->GetRow(2);
            if (pKnot->GetKind() == ROW_KIND_SPLINEKNOT) {
                pKnot->SmoothControlPoints();
                pKnot->RecomputeSamples();
            }
        }
        // During creation the closing row is not updated, even in a closed section.
        return;
    }
    // With a last index of 0 the last row would be this row itself. With 1 the closing row is row
    // 1, which is then refreshed a second time, now with its recalculated vertex.
    if (!m_pSection->IsClosed() || nLast < 1)
        return;
    // The closing row's vertex follows this one through its formulas.
    CGeometryRow* pClosing = m_pSection->GetLastRow();
    // The cells come first, since the geometry and the samples are worked out from them.
    pClosing->X.Recalculate();
    pClosing->Y.Recalculate();
    pClosing->UpdateGeometry();
    pClosing->RecomputeSamples();
}

void CStartRow::MoveCell(CDPoint offset, int nWhich)
{
    if (nWhich != 0)
        return;
    OffsetPoint(X, Y, offset);
    if (m_pSection == nullptr || !m_pSection->IsClosed() || m_pSection->GetLastRowIndex() < 1)
        return;
    CGeometryRow* pClosing = m_pSection->GetLastRow();
    // The old position has to be read before Recalculate overwrites it.
    const CDPoint before(pClosing->X.GetValue(), pClosing->Y.GetValue());
    pClosing->X.Recalculate();
    pClosing->Y.Recalculate();
    // A closing spline knot takes its control points along, so that a
    // closed spline keeps its shape at the seam.
    if (pClosing->GetFileType() == ROW_CLASS_SPLINE_KNOT) {
        // The control points move by what the closing vertex really moved, not by the offset
        // passed in. If it goes from (2, 3) to (3, 3), both move by (1, 0); if its cells did not
        // change, they stay.
        const CDPoint change(pClosing->X.GetValue() - before.x, pClosing->Y.GetValue() - before.y);
        pClosing->MoveCell(change, 1);
        pClosing->MoveCell(change, 2);
    }
}

void CStartRow::RecomputeSamples()
{
    const CDPoint vertex(X.GetValue(), Y.GetValue());
    // Without an owner there is no mapping to the page, so the local values are stored unchanged.
    m_Samples.assign(1, m_pOwner != nullptr ? m_pOwner->LocalToPage(vertex) : vertex);
}

int CStartRow::GetFileType() const
{
    return ROW_CLASS_START;
}

void CStartRow::AppendDevicePoints(DevicePointList* pList, POINT* pLast, const CDPoint* pOrigin,
                                   const double scale[2])
{
    if (m_Samples.empty())
        return;
    const CDPoint& sample = m_Samples.front();
    POINT pt;
    // The origin is subtracted before scaling: a sample x of 3 with origin 1 and scale 100 gives
    // 200. The clamp comes last, on the scaled value.
    pt.x = ClampRowDeviceCoordinate((sample.x - pOrigin->x) * scale[0]);
    pt.y = ClampRowDeviceCoordinate((sample.y - pOrigin->y) * scale[1]);
    *pLast = pt;
    pList->Add(pt.x, pt.y);
}

// The point and index outputs are left untouched here and in the three queries below, so a caller
// has to test the answer first.
int CStartRow::FindFirstCrossing(CGeometry*, CDPoint*, int*)
{
    return -1;
}

int CStartRow::IntersectLine(CDPoint*, CDPoint*, CDPoint*, int*)
{
    return 0;
}

int CStartRow::FindLastCrossing(CGeometry*, CDPoint*, int*)
{
    return -1;
}

int CStartRow::IntersectLineFromEnd(CDPoint*, CDPoint*, CDPoint*, int*)
{
    return 0;
}

void CStartRow::CopyAllFrom(const CStartRow* pSource, CPaint* pOwner)
{
    CopyFrom(pSource, pOwner);
}

// Unlike MoveCell, this does not bring a closed section's closing row along.
void CStartRow::OffsetAll(const CDPoint& offset)
{
    OffsetPoint(X, Y, offset);
}
