// The connector's drawing: the route with its own pen and the text, its
// handles, and the feedback of an end drag.
#include "engine/shapes/SmartConnector.h"

int CSmartConnector::Draw()
{
    return CShape::Draw();
}

void CSmartConnector::DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind)
{
    CShape::DrawHandles(pMarks, nColor, nMarkKind);
}

void CSmartConnector::DrawTracking(const std::vector<CVertexRef>* pMarks)
{
    CShape::DrawTracking(pMarks);
}
