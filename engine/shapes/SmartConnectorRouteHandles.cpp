// The route handles of a routed connector: three controls on the middle
// segments of the route. Routing places them; the user drags one to push
// its segment sideways, and the connector keeps that position (the
// handle's user state and point) while the route can honour it. Before
// such a drag the view records the handles (kind 112), so that undo puts
// them back through the same drag.
#include "engine/shapes/SmartConnector.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

constexpr int kRouteHandleCount = 3;
// A route handle's user state: never moved (0), x set (its segment is
// vertical), y set (its segment is horizontal).
constexpr int32_t kHandleXSet = 1;
constexpr int32_t kHandleYSet = 2;

// Route handle i and the two rows of the segment it sits on: rows
// last - 2 - i and last - 1 - i of the first section. All null when the
// route or the Controls are too short for it.
struct HandleSegment {
    CShapeControl* pControl = nullptr;
    CGeometryRow* pFrom = nullptr;
    CGeometryRow* pTo = nullptr;
    explicit operator bool() const { return pControl != nullptr; }
};

HandleSegment SegmentOfHandle(const CSmartConnector& connector, int i)
{
    const CGeometry* pSection = connector.GetSection(0);
    const CShapeControlList& controls = connector.GetControls();
    if (pSection == nullptr || i < 0 || i >= kRouteHandleCount || i >= static_cast<int>(controls.size()))
        return HandleSegment();
    const int nLast = pSection->GetLastRowIndex();
    CGeometryRow* pFrom = pSection->GetRow(nLast - 2 - i);
    CGeometryRow* pTo = pSection->GetRow(nLast - 1 - i);
    if (pFrom == nullptr || pTo == nullptr)
        return HandleSegment();
    return HandleSegment{controls[static_cast<size_t>(i)].get(), pFrom, pTo};
}

CDPoint ControlPoint(const CShapeControl& control)
{
    return CDPoint(control.X.GetValue(), control.Y.GetValue());
}

// The handle at the middle of its segment, XDyn and YDyn with it; X and Y
// follow the size again at their new values.
void PutAtMiddle(CSmartConnector& connector, const HandleSegment& segment)
{
    CShapeControl& control = *segment.pControl;
    const CDPoint a = segment.pFrom->GetVertexPoint();
    const CDPoint b = segment.pTo->GetVertexPoint();
    control.X.SetValue((a.x + b.x) / 2);
    control.Y.SetValue((a.y + b.y) / 2);
    control.XDyn.SetValue(control.X.GetValue());
    control.YDyn.SetValue(control.Y.GetValue());
    CTransformCells& cells = *connector.GetTransformCells();
    connector.SetCellFromCell(&control.X, &cells.Width);
    connector.SetCellFromCell(&control.Y, &cells.Height);
}

}  // namespace

void CSmartConnector::CenterRouteHandles()
{
    for (int i = 0; i < kRouteHandleCount; ++i) {
        const HandleSegment segment = SegmentOfHandle(*this, i);
        if (segment && segment.pControl->m_bActive)
            PutAtMiddle(*this, segment);
    }
}

void CSmartConnector::PlaceRouteHandles()
{
    PutHandlesAtMiddles();
    for (int i = 0; i < kRouteHandleCount && i < static_cast<int>(m_Controls.size()); ++i) {
        if (m_RouteHandles[i].m_nSection != 0)
            LocalToParent(m_RouteHandles[i].m_Offset, CTransform(), ControlPoint(*m_Controls[size_t(i)]));
    }
}

void CSmartConnector::PutHandlesAtMiddles()
{
    for (int i = 0; i < kRouteHandleCount; ++i) {
        const HandleSegment segment = SegmentOfHandle(*this, i);
        if (!segment)
            continue;
        PutAtMiddle(*this, segment);
        // A horizontal segment's handle moves only in y, a vertical one's
        // only in x; a segment without length has no handle.
        const CDPoint a = segment.pFrom->GetVertexPoint();
        const CDPoint b = segment.pTo->GetVertexPoint();
        segment.pControl->XBehaviour.SetValue(a.x != b.x ? 1 : 0);
        segment.pControl->YBehaviour.SetValue(a.y != b.y ? 1 : 0);
        segment.pControl->m_bActive = a == b ? 0 : 1;
    }
}

int CSmartConnector::MoveControlPoint(const CDPoint& point, int nIndex)
{
    if (m_2D || !IsConnector())
        return CShape::MoveControlPoint(point, nIndex);
    // A disabled handle sits on a segment without length: moving both its
    // rows to one coordinate would leave a slanted segment.
    const HandleSegment segment = SegmentOfHandle(*this, nIndex);
    if (!segment || !segment.pControl->m_bActive)
        return 0;
    Invalidate();
    CShapeControl& control = *segment.pControl;
    CUndoPointData& handle = m_RouteHandles[nIndex];
    const CDPoint local = PageToLocal(point);
    handle.m_Offset = PageToParentPoint(point);
    // The segment's two rows follow the handle across the segment's
    // direction, and the handle remembers which coordinate the user set.
    auto follow = [&](CDoubleCell& handleCell, CDoubleCell& dynCell, CDoubleCell CGeometryRow::*pRowCell,
                      CCell& base, double dValue) {
        handleCell.SetValue(dValue);
        dynCell.SetValue(dValue);
        SetCellFromCell(&handleCell, &base);
        TouchCell(handleCell);
        for (CGeometryRow* pRow : {segment.pFrom, segment.pTo}) {
            CDoubleCell& cell = pRow->*pRowCell;
            cell.SetValue(dValue);
            SetCellFromCell(&cell, &base);
            OnCellChanged(&cell);
        }
    };
    if (control.XBehaviour.GetValue() == 0) {
        follow(control.X, control.XDyn, &CGeometryRow::X, m_Xform.Width, local.x);
        handle.m_nSection = kHandleXSet;
    }
    if (control.YBehaviour.GetValue() == 0) {
        follow(control.Y, control.YDyn, &CGeometryRow::Y, m_Xform.Height, local.y);
        handle.m_nSection = kHandleYSet;
    }
    CenterRouteHandles();
    SetInteractionState(INTERACT_IDLE);
    Invalidate();
    QueueRowsRecalc();
    return 1;
}

void CSmartConnector::RerouteConnector()
{
    if (!IsConnector() || !IsUndoRecording())
        return;
    CDrawingBase* pDrawing = m_Context->GetDrawing();
    for (int i = 0; i < kRouteHandleCount; ++i) {
        const HandleSegment segment = SegmentOfHandle(*this, i);
        if (segment && segment.pControl->m_bActive)
            pDrawing->AddUndoRecord(
                UNDO_KIND_CONTROL_MOVED, this, 0,
                std::make_unique<CUndoPointIndex>(LocalToPage(ControlPoint(*segment.pControl)), i));
    }
}

int CSmartConnector::CountRouteSegments() const
{
    if (!IsConnector())
        return 0;
    int nCount = 0;
    for (int i = 0; i < kRouteHandleCount && i < static_cast<int>(m_Controls.size()); ++i)
        nCount += m_Controls[size_t(i)]->m_bActive ? 1 : 0;
    return nCount;
}

void CSmartConnector::ResetRoute()
{
    if (!IsConnector())
        return;
    // The connector leaves its group for the group's parent: the user's
    // points go into that parent's coordinates.
    for (int i = 0; i < kRouteHandleCount && i < static_cast<int>(m_Controls.size()); ++i) {
        CUndoPointData& handle = m_RouteHandles[i];
        if (handle.m_nSection == 0)
            continue;
        CDPoint point;
        LocalToParent(point, CTransform(), ControlPoint(*m_Controls[size_t(i)]));
        if (m_Parent != nullptr)
            m_Parent->LocalToParent(point, CTransform(), point);
        handle.m_Offset = point;
    }
}
