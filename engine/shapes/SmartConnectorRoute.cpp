// The connector's routing: the grid of lines around the shapes its ends are
// glued to, the search for the route of fewest and then shortest segments,
// and the route written into the rows and the route handles.
#include "engine/shapes/SmartConnector.h"

void CSmartConnector::Reroute()
{
}

void CSmartConnector::WriteRoute()
{
}

void CSmartConnector::ApplyRouteHandles()
{
}

void CSmartConnector::ResetRouteHandleStates()
{
}

void CSmartConnector::Clear()
{
    CShape::Clear();
}

void CSmartConnector::ClearRouting()
{
    m_Path.clear();
    m_Nodes.clear();
    m_HorizontalLines.clear();
    m_VerticalLines.clear();
}

int CSmartConnector::PrepareRouting()
{
    return 0;
}

void CSmartConnector::AddFreeGrid()
{
}

int CSmartConnector::AddOneObstacleGrid(CPaint*, const CDPoint&, const CDPoint&, BOOL)
{
    return 0;
}

int CSmartConnector::AddTwoObstacleGrid()
{
    return 0;
}

CRouteNode* CSmartConnector::AddNode(const CDPoint&)
{
    return nullptr;
}

void CSmartConnector::AddEndNodes(int, int)
{
}

void CSmartConnector::SearchRoute(const CDRect*, const CDRect*)
{
}

void CSmartConnector::ExpandNode(CRouteNode*, const CDRect*, const CDRect*)
{
}

BOOL CSmartConnector::IsStepClear(const CRouteNode*, const CRouteNode*, BOOL, const CDRect*,
                                  const CDRect*) const
{
    return TRUE;
}

void CSmartConnector::BuildPath()
{
}

CDRect CSmartConnector::GetObstacleRect(CPaint*) const
{
    return CDRect();
}

int CSmartConnector::NearestSide(const CDRect&, const CDPoint&)
{
    return -1;
}

void CSmartConnector::AddCrossings()
{
}

void CSmartConnector::NormalizeLines()
{
}

void CSmartConnector::CutLine(std::vector<CRouteLine>&, size_t, const CDRect&, BOOL)
{
}
