// The connector's editing and hit tests: end and route-handle drags,
// connection points bound to the route, restored rows, and the edits that
// turn a routed connector straight first.
#include "engine/shapes/SmartConnector.h"

CPaint* CSmartConnector::HitTest(const CDPoint& point, int nKind)
{
    return CShape::HitTest(point, nKind);
}

CPaint* CSmartConnector::HitTestDeep(const CDPoint& point)
{
    return CShape::HitTestDeep(point);
}

int CSmartConnector::HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                               int bCommit)
{
    return CShape::HitHandle(point, hit, pMarks, bCommit);
}

void CSmartConnector::BeginHandleDrag(const CShapeSet* pMoving)
{
    CShape::BeginHandleDrag(pMoving);
}

void CSmartConnector::TrackHandleDrag(CDPoint& point, int nFlags)
{
    CShape::TrackHandleDrag(point, nFlags);
}

int CSmartConnector::EndHandleDrag(int nArgument)
{
    return CShape::EndHandleDrag(nArgument);
}

void CSmartConnector::BeginHandleDrag(const CShapeSet* pMoving, const std::vector<CVertexRef>* pMarks)
{
    CShape::BeginHandleDrag(pMoving, pMarks);
}

void CSmartConnector::TrackHandleDrag(CDPoint& point, int nFlags, const std::vector<CVertexRef>* pMarks)
{
    CShape::TrackHandleDrag(point, nFlags, pMarks);
}

int CSmartConnector::EndHandleDrag(int nArgument, std::vector<CVertexRef>* pMarks)
{
    return CShape::EndHandleDrag(nArgument, pMarks);
}

int CSmartConnector::MoveControlPoint(const CDPoint& point, int nIndex)
{
    return CShape::MoveControlPoint(point, nIndex);
}

void CSmartConnector::CenterRouteHandles()
{
}

void CSmartConnector::PlaceRouteHandles()
{
}

void CSmartConnector::RerouteConnector()
{
}

int CSmartConnector::CountRouteSegments() const
{
    return 0;
}

void CSmartConnector::ResetRoute()
{
}

void CSmartConnector::AddConnectionPoint(const CDPoint& pagePoint)
{
    CShape::AddConnectionPoint(pagePoint);
}

int CSmartConnector::MoveConnectionPoint(const CDPoint& point, int nIndex)
{
    return CShape::MoveConnectionPoint(point, nIndex);
}

BOOL CSmartConnector::BindPointToRoute(CCellPoint&, const CDPoint&)
{
    return FALSE;
}

void CSmartConnector::RebuildGeometry(const std::vector<CUndoRowPoints*>& records)
{
    CShape::RebuildGeometry(records);
}

int CSmartConnector::PasteFormat(const std::vector<CVertexRef>& marks, int nFlag)
{
    return CShape::PasteFormat(marks, nFlag);
}

BOOL CSmartConnector::InsertVertex(int nSection, int nRow, const CDPoint& pagePoint)
{
    return CShape::InsertVertex(nSection, nRow, pagePoint);
}

void CSmartConnector::SplitSectionAtRow(int nSection, int nRow, const CDPoint& pagePoint)
{
    CShape::SplitSectionAtRow(nSection, nRow, pagePoint);
}
