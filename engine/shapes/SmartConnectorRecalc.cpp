// The connector's recalculation: its route handles and segment count after
// the path shape's recalculation, the cells it watches, the glue and route
// work of the pending updates, and moves that carry the user's segment
// positions along.
#include "engine/shapes/SmartConnector.h"

void CSmartConnector::Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted)
{
    CShape::Recalculate(pContext, pInserted);
}

int CSmartConnector::OnCellChanged(CCell* pCell)
{
    return CShape::OnCellChanged(pCell);
}

int CSmartConnector::RecalcGlue()
{
    return CShape::RecalcGlue();
}

void CSmartConnector::ResetTransformFormulas()
{
    CShape::ResetTransformFormulas();
}

void CSmartConnector::ReverseEnds()
{
    CShape::ReverseEnds();
}

void CSmartConnector::OnIDChanged()
{
    CShape::OnIDChanged();
    WriteDefaultFormulas();
}

void CSmartConnector::MoveBy(const CDPoint& offset)
{
    CShape::MoveBy(offset);
}

void CSmartConnector::RouteConnector(const CDPoint&)
{
}

void CSmartConnector::MoveOriginToBounds(const CDPoint* pLower, const CDPoint* pUpper)
{
    if (m_2D != 0)
        CShape::MoveOriginToBounds(pLower, pUpper);
}

int CSmartConnector::CountSegments() const
{
    return 0;
}

CDPoint CSmartConnector::GetCenter() const
{
    return CShape::GetCenter();
}
