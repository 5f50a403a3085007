// The searches that find what a dropped or moved line end lies on: the
// centre, a side middle or a connection point of a shape, within the hit
// square of the mouse.
#include "engine/shapes/Paint.h"

#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

// Whether the local point p lies in the square of half side h around q,
// edges included.
bool InSquare(const CDPoint& q, double h, const CDPoint& p)
{
    return IsPointInBox(q.x - h, q.y - h, q.x + h, q.y + h, p.x, p.y) != 0;
}

// The centre and side middles of the shape under the page point: -2 for the
// centre, else with bAdd the index of a connection point made on the side
// middle, without it the side handle; the point moves onto what it hit.
// -1, the point unchanged, when it lies on none of them.
int FindCentreOrSide(CPaint& shape, CDPoint& pagePoint, int bAdd)
{
    const CDPoint p = shape.PageToLocal(pagePoint);
    const double h = RowHandleTolerance(&shape);
    const CTransformCells& t = *shape.GetTransformCells();
    const double w = t.Width.GetValue();
    const double ht = t.Height.GetValue();
    const CDPoint centre(CPaint::FramePoint(3, w, ht).x, CPaint::FramePoint(1, w, ht).y);
    if (InSquare(centre, h, p)) {
        pagePoint = shape.LocalToPage(centre);
        return -2;
    }
    for (int nHandle : CPaint::kSideHandles) {
        const CDPoint side = CPaint::FramePoint(nHandle, w, ht);
        if (!InSquare(side, h, p))
            continue;
        pagePoint = shape.LocalToPage(side);
        if (!bAdd)
            return nHandle;
        shape.AddConnectionPoint(pagePoint);
        return static_cast<int>(shape.GetConnections().size()) - 1;
    }
    return -1;
}

}  // namespace

int CPaint::FindGlueTarget(CDPoint& pagePoint, int bAdd)
{
    // Map objects and connectors glue by their own rules.
    if (IsMapObject() || IsConnector() || CheckLayer(CViewContext::kLayerHidden))
        return -1;
    return FindCentreOrSide(*this, pagePoint, bAdd);
}

int CPaint::FindGluePoint(CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (m_InteractionState != INTERACT_IDLE || m_2D != nDim || rFound == this
        || CheckLayer(CViewContext::kLayerHidden))
        return -1;
    const CDPoint p = PageToLocal(pagePoint);
    const double h = RowHandleTolerance(this);
    for (size_t i = 0; i < m_Connections.size(); i++) {
        const CDPoint point(m_Connections[i]->X.GetValue(), m_Connections[i]->Y.GetValue());
        if (InSquare(point, h, p)) {
            pagePoint = LocalToPage(point);
            rFound = this;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CPaint::FindGlueConnection(CDPoint& pagePoint, CPaint*& rFound, int bAdd, int nDim)
{
    if (m_InteractionState != INTERACT_IDLE || m_2D != nDim || rFound == this
        || CheckLayer(CViewContext::kLayerHidden) || IsConnector())
        return -1;
    const int nAnswer = FindCentreOrSide(*this, pagePoint, bAdd);
    if (nAnswer != -1)
        rFound = this;
    return nAnswer;
}
