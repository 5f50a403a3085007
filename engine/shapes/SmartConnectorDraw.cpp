// The connector's drawing: the route with its own pen and the text, and
// the feedback of an end drag. A two-dimensional connector, and a straight
// one where said, draws as a path shape.
#include "engine/shapes/SmartConnector.h"

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

int CSmartConnector::Draw()
{
    if (m_2D || !IsConnector())
        return CShape::Draw();
    return DrawPasses(FALSE);
}

void CSmartConnector::DrawTracking(const std::vector<CVertexRef>* pMarks)
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (m_2D || pDevice == nullptr
        || (m_InteractionState != INTERACT_DRAW_1D && m_InteractionState != INTERACT_END_POINT)) {
        CShape::DrawTracking(pMarks);
        return;
    }
    // Drawn in exclusive or, so that the view erases it by drawing it again.
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CDeviceSelectGuard guard(pDevice);
    guard.SelectPen(&pen);
    guard.SetLinePattern(1);
    const int nOldRop = pDevice->SetROP2(R2_XORPEN);
    const int nOldBkMode = pDevice->SetBkMode(TRANSPARENT);
    auto device = [this](const CDPoint& page) { return m_Context->PageToDevicePoint(page); };
    if (IsConnector()) {
        // The route being found; before the first routing, the rows.
        std::vector<CDPoint> route;
        for (const CRouteNode* pNode : m_Path)
            route.push_back(pNode->point);
        const CGeometry* pSection = GetSection(0);
        if (route.size() < 2 && pSection != nullptr) {
            route.clear();
            for (int r = 0; r < pSection->GetRowCount(); ++r)
                route.push_back(
                    CDPoint(pSection->GetRow(r)->X.GetValue(), pSection->GetRow(r)->Y.GetValue()));
        }
        for (size_t i = 0; i < route.size(); ++i) {
            const CPoint pt = device(LocalToPage(route[i]));
            if (i == 0)
                pDevice->MoveTo(pt.x, pt.y);
            else
                pDevice->LineTo(pt.x, pt.y);
        }
    } else {
        const CPoint begin = device(ParentToPagePoint(CDPoint(BeginX.GetValue(), BeginY.GetValue())));
        const CPoint end = device(ParentToPagePoint(CDPoint(EndX.GetValue(), EndY.GetValue())));
        pDevice->MoveTo(begin.x, begin.y);
        pDevice->LineTo(end.x, end.y);
    }
    pDevice->SetBkMode(nOldBkMode);
    pDevice->SetROP2(nOldRop);
}
