// CPaint: the connection points to which line ends glue, added where the
// user clicks and kept at the same fractions of the shape's box, and the
// searches of the point or control under the mouse.
#include "engine/shapes/Paint.h"

#include "engine/cells/Measure.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// Whether p lies in the square of half side h around (x, y), edges included.
bool InHitSquare(double x, double y, double h, const CDPoint& p)
{
    return IsPointInBox(x - h, y - h, x + h, y + h, p.x, p.y) != 0;
}

}  // namespace

void CPaint::SetConnectionPointTo(CCellPoint& point, const CDPoint& pagePoint)
{
    const CDPoint local = PageToLocal(pagePoint);
    SetCellValueUndoable(&point.X, 0);
    SetCellValueUndoable(&point.Y, 0);
    point.X.SetValue(local.x);
    point.Y.SetValue(local.y);
    // A resized shape keeps its points at the same fractions of its box.
    SetCellFromCell(&point.X, &m_Xform.Width);
    SetCellFromCell(&point.Y, &m_Xform.Height);
}

void CPaint::AddConnectionPoint(const CDPoint& pagePoint)
{
    auto pPoint = std::make_unique<CCellPoint>();
    SetConnectionPointTo(*pPoint, pagePoint);
    AppendConnectionPoint(std::move(pPoint));
}

int CPaint::AppendConnectionPoint(std::unique_ptr<CCellPoint> pPoint)
{
    const int nIndex = static_cast<int>(m_Connections.size());
    m_Connections.push_back(std::move(pPoint));
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_CONNECTION_ADDED, this, nIndex, nullptr);
    return nIndex;
}

int CPaint::FindConnectionPointAt(const CDPoint& pagePoint)
{
    if (CheckLayer(CViewContext::kLayerHidden))
        return -1;
    const CDPoint p = PageToLocal(pagePoint);
    const double h = RowHandleTolerance(this);
    // The later of two points in one place is the one drawn on top.
    for (int i = static_cast<int>(m_Connections.size()) - 1; i >= 0; --i) {
        const CCellPoint& point = *m_Connections[static_cast<size_t>(i)];
        if (InHitSquare(point.X.GetValue(), point.Y.GetValue(), h, p))
            return i;
    }
    return -1;
}

int CPaint::FindControlAt(const CDPoint& parentPoint)
{
    if (!GetShowControlHandles())
        return -1;
    const CDPoint page = m_Parent != nullptr ? m_Parent->LocalToPage(parentPoint) : parentPoint;
    const CDPoint p = PageToLocal(page);
    const double h = RowHandleTolerance(this);
    for (size_t i = 0; i < m_Controls.size(); i++) {
        const CShapeControl& control = *m_Controls[i];
        // Behaviours from 5 up mark controls the mouse never takes; a
        // disabled control (a connector's handle on a segment without
        // length) is not offered either.
        if (control.XBehaviour.GetValue() >= 5 || control.YBehaviour.GetValue() >= 5 || !control.m_bActive)
            continue;
        if (InHitSquare(control.X.GetValue(), control.Y.GetValue(), h, p))
            return static_cast<int>(i);
    }
    return -1;
}

void CPaint::ClearConnectionPoints()
{
    m_Connections.clear();
}

void CPaint::ClearControls()
{
    m_Controls.clear();
}
