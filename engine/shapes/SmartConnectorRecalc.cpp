// The connector's recalculation: its route handles and segment count after
// the path shape's recalculation, the cells it watches, the glue and route
// work of the pending updates, and moves that carry the user's segment
// positions along.
#include "engine/shapes/SmartConnector.h"

#include <utility>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// What a new extent of the route rebuilds: the rows, the handles, the local
// pin and the shapes glued to the connector.
constexpr int32_t kRouteExtentBits = kUpdInvalidate | kUpdRows | kUpdRowRecalc | kUpdPath | kUpdHandles
    | kUpdNotifyPage | kUpdInvalidateFirst | kUpdLocPin | kUpdGuideGlue;
// What a new route rebuilds: the rows' values and their drawing.
constexpr int32_t kNewRouteBits = kUpdInvalidate | kUpdRows | kUpdRowRecalc;

CDPoint RowVertex(const CGeometry& section, int nRow)
{
    const CGeometryRow* pRow = section.GetRow(nRow);
    return CDPoint(pRow->X.GetValue(), pRow->Y.GetValue());
}

}  // namespace

void CSmartConnector::Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted)
{
    CShape::Recalculate(pContext, pInserted);
    if (m_AutoRoute == 0)
        return;
    EnsureThreeControls();
    PlaceRouteHandles();
    m_SegmentCount = static_cast<BYTE>(CountSegments());
}

int CSmartConnector::CountSegments() const
{
    const CGeometry* pFirst = GetSection(0);
    if (pFirst == nullptr)
        return 0;
    int nCount = 0;
    for (int i = 1; i < pFirst->GetRowCount(); ++i) {
        const CDPoint previous = RowVertex(*pFirst, i - 1);
        const CDPoint here = RowVertex(*pFirst, i);
        if (here.x != previous.x || here.y != previous.y)
            ++nCount;
    }
    return nCount;
}

CDPoint CSmartConnector::GetCenter() const
{
    const CGeometry* pFirst = GetSection(0);
    const int nSegments = m_SegmentCount;
    if (m_AutoRoute == 0 || pFirst == nullptr || nSegments == 0 || nSegments >= pFirst->GetRowCount())
        return CShape::GetCenter();
    const int r = pFirst->GetRowCount() - nSegments / 2 - 1;
    const CDPoint vertex = RowVertex(*pFirst, r);
    if (nSegments % 2 == 0)
        return vertex;
    const CDPoint before = RowVertex(*pFirst, r - 1);
    return CDPoint((before.x + vertex.x) / 2, (before.y + vertex.y) / 2);
}

int CSmartConnector::OnCellChanged(CCell* pCell)
{
    const bool bWidth = pCell == &m_Xform.Width;
    if (m_2D != 0 || m_AutoRoute == 0 || (!bWidth && pCell != &m_Xform.Height))
        return CShape::OnCellChanged(pCell);
    // The route's rows and the text follow the new extent, unless the
    // guard is up: then only the cells of the shape base follow.
    if (m_UpdateFlags & kUpdGlueGuard) {
        if (bWidth)
            CPaint::OnWidthChanged();
        else
            CPaint::OnHeightChanged();
    } else if (bWidth) {
        OnWidthChanged();
    } else {
        OnHeightChanged();
    }
    AddFlags(kRouteExtentBits);
    return 1;
}

int CSmartConnector::RecalcGlue()
{
    if (m_2D != 0)
        return CShape::RecalcGlue();
    const int32_t f = m_UpdateFlags;
    // The glue of the ends first: the route goes around what they are glued
    // to now.
    if ((f & kUpdBeginGlue) && !(f & kUpdGlueGuard)) {
        RefindEndGlue(1);
        RemoveFlags(kUpdBeginGlue);
    }
    if ((f & kUpdEndGlue) && !(f & kUpdGlueGuard)) {
        RefindEndGlue(2);
        RemoveFlags(kUpdEndGlue);
    }
    if (f & kUpdCheckEndGlue) {
        RemoveFlags(kUpdCheckEndGlue);
        CheckEndGlue();
    }
    if ((f & kUpdConnector) && !(f & kUpdGlueGuard)) {
        SetLocPinCache(0.0 - m_Xform.LocPinX.GetValue(), 0.0 - m_Xform.LocPinY.GetValue());
        Reroute();
        WriteRoute();
        AddFlags(kNewRouteBits);
    }
    if ((f & kUpdTextFollows) && m_Context != nullptr) {
        if (m_pTextBlock != nullptr) {
            m_Context->QueueRecalc(&m_pTextBlock->TextOriginX, this);
            m_Context->QueueRecalc(&m_pTextBlock->TextOriginY, this);
        }
        if (m_AutoRoute != 0) {
            QueueRowsRecalc();
        } else {
            m_Context->QueueRecalc(&m_Xform.Width, this);
            m_Context->QueueRecalc(&m_Xform.Height, this);
        }
    }
    return CShape::RecalcGlue();
}

void CSmartConnector::ResetTransformFormulas()
{
    if (m_2D != 0) {
        CShape::ResetTransformFormulas();
        return;
    }
    m_Xform.PinX.Recalculate();
    m_Xform.PinY.Recalculate();
    if (m_AutoRoute == 0 && m_Context != nullptr) {
        m_Context->QueueShapeUpdate(this);
        AddFlags(kUpdRowRecalc);
    }
}

void CSmartConnector::ReverseEnds()
{
    CShape::ReverseEnds();
    if (m_AutoRoute == 0)
        return;
    // The user's segment positions keep their order along the route.
    const auto enabled = [this](size_t i) { return i < m_Controls.size() && m_Controls[i]->m_bActive != 0; };
    if (enabled(2))
        std::swap(m_RouteHandles[0], m_RouteHandles[2]);
    else if (enabled(1))
        std::swap(m_RouteHandles[0], m_RouteHandles[1]);
    Reroute();
    WriteRoute();
}

void CSmartConnector::OnIDChanged()
{
    CShape::OnIDChanged();
    WriteDefaultFormulas();
}

void CSmartConnector::MoveBy(const CDPoint& offset)
{
    CShape::MoveBy(offset);
    if (m_2D != 0)
        return;
    CDPoint delta = offset;
    if (m_Parent != nullptr) {
        const CDPoint moved = m_Parent->PageToLocal(offset);
        const CDPoint origin = m_Parent->PageToLocal(CDPoint(0.0, 0.0));
        delta = CDPoint(moved.x - origin.x, moved.y - origin.y);
    }
    for (CUndoPointData& handle : m_RouteHandles)
        if (handle.m_nSection != 0)
            handle.m_Offset = CDPoint(handle.m_Offset.x + delta.x, handle.m_Offset.y + delta.y);
}

void CSmartConnector::RouteConnector(const CDPoint& vector)
{
    if (m_AutoRoute == 0)
        return;
    for (CUndoPointData& handle : m_RouteHandles) {
        if (handle.m_nSection == 1)
            handle.m_Offset.x += vector.x;
        else if (handle.m_nSection == 2)
            handle.m_Offset.y += vector.y;
    }
}

void CSmartConnector::MoveOriginToBounds(const CDPoint* pLower, const CDPoint* pUpper)
{
    if (m_2D != 0)
        CShape::MoveOriginToBounds(pLower, pUpper);
}
