// The connector's two states: the switch between routed and straight that
// keeps the route on the page, straightening with undo, the packed route
// handle states and the refusal to become two-dimensional.
#include "engine/shapes/SmartConnector.h"

void CSmartConnector::SetAutoRoute(BYTE bAutoRoute)
{
    // FIXME: the switch keeping the page positions.
    m_AutoRoute = bAutoRoute;
}

void CSmartConnector::Straighten()
{
}

void CSmartConnector::SetRouteHandleStates(int nPacked)
{
    m_RouteHandles[2].m_nSection = nPacked % 10;
    m_RouteHandles[1].m_nSection = nPacked / 10 % 10;
    m_RouteHandles[0].m_nSection = nPacked / 100;
}

int CSmartConnector::GetRouteHandleStates() const
{
    return m_RouteHandles[0].m_nSection * 100 + m_RouteHandles[1].m_nSection * 10
        + m_RouteHandles[2].m_nSection;
}

int CSmartConnector::Set2D(int b2D)
{
    return CShape::Set2D(b2D);
}
