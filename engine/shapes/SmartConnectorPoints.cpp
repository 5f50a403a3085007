// A routed connector's connection points ride on its route: a point added
// or moved onto a segment is bound by formulas to the segment's two
// vertices, so that it keeps dividing the segment in the same ratio when
// the route changes. A point farther from the route keeps its place
// relative to the box, as on any shape.
#include "engine/shapes/SmartConnector.h"

#include <cmath>

#include "engine/shapes/geometry/GeometryRow.h"
#include "engine/shapes/geometry/RowGeometry.h"

namespace {

// A point 0.3 mm or more from every segment (squared page units) is not
// bound.
constexpr double kBindDistanceSquared = 9.0;
// Within this distance of a segment's end the point is that vertex.
constexpr double kAtVertex = 1e-6;

}  // namespace

BOOL CSmartConnector::BindPointToRoute(CCellPoint& point, const CDPoint& localPoint)
{
    CGeometry* pSection = GetSection(0);
    if (pSection == nullptr || point.X.IsLocked() || point.Y.IsLocked())
        return FALSE;
    // The nearest segment, the first of equally near ones. The collapsed
    // segments at the begin of a short route have no ratio to keep: a
    // point there belongs to the first real segment.
    int nBest = 0;
    CDPoint nearest;
    double dBest = 0.0;
    for (int i = 1; i < pSection->GetRowCount(); ++i) {
        CGeometryRow* pRow = pSection->GetRow(i);
        const CDPoint a = pSection->GetRow(i - 1)->GetVertexPoint();
        const CDPoint b = pRow->GetVertexPoint();
        if (a == b)
            continue;
        CDPoint candidate;
        pRow->NearestPointOnSegment(&candidate, a, b, localPoint);
        const double d = DistanceSquared(candidate, localPoint);
        if (nBest == 0 || d < dBest) {
            nBest = i;
            nearest = candidate;
            dBest = d;
        }
    }
    if (nBest == 0 || dBest >= kBindDistanceSquared)
        return FALSE;

    point.X.SetValue(nearest.x);
    point.Y.SetValue(nearest.y);
    const double d1 = std::sqrt(DistanceSquared(pSection->GetRow(nBest - 1)->GetVertexPoint(), nearest));
    const double d2 = std::sqrt(DistanceSquared(pSection->GetRow(nBest)->GetVertexPoint(), nearest));
    // Rows are numbered from 1 in formulas: row nBest - 1 is "nBest".
    CString strX;
    CString strY;
    if (d1 <= kAtVertex) {
        strX.Format("Geometry1.X%d", nBest);
        strY.Format("Geometry1.Y%d", nBest);
    } else if (d2 > kAtVertex) {
        // (A + r B) / (r + 1) lies where d1 : d2 = r divides A-B.
        const double r = d1 / d2;
        strX.Format("(Geometry1.X%d+%f*Geometry1.X%d)/%f", nBest, r, nBest + 1, r + 1);
        strY.Format("(Geometry1.Y%d+%f*Geometry1.Y%d)/%f", nBest, r, nBest + 1, r + 1);
    } else {
        strX.Format("Geometry1.X%d", nBest + 1);
        strY.Format("Geometry1.Y%d", nBest + 1);
    }
    for (auto [pCell, pText] : {std::pair{&point.X, &strX}, std::pair{&point.Y, &strY}}) {
        DropCellReference(pCell);
        pCell->SetFormulaText(*pText);
        CompileOrClear(*pCell);
    }
    return TRUE;
}

// The path shape's point first: where binding fails it stays as that
// makes it, relative to the box.
void CSmartConnector::AddConnectionPoint(const CDPoint& pagePoint)
{
    CShape::AddConnectionPoint(pagePoint);
    if (!m_2D && IsConnector())
        BindPointToRoute(*m_Connections.back(), PageToLocal(pagePoint));
}

int CSmartConnector::MoveConnectionPoint(const CDPoint& point, int nIndex)
{
    const int nMoved = CShape::MoveConnectionPoint(point, nIndex);
    if (nMoved && !m_2D && IsConnector())
        BindPointToRoute(*m_Connections[static_cast<size_t>(nIndex)], PageToLocal(point));
    return nMoved;
}
