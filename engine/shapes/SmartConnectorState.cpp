// The connector's two states: the switch between routed and straight that
// keeps the route on the page, straightening with undo, the packed route
// handle states and the refusal to become two-dimensional.
#include "engine/shapes/SmartConnector.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/UndoHistoryLock.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MessageBox.h"
#include "resources/EngineIds.h"

namespace {

// A row's point cells that follow the size: the vertex and the two control
// points, each a pair of cells.
constexpr int kPointPairs[3][2] = {
    {ROW_CELL_X, ROW_CELL_Y}, {ROW_CELL_A, ROW_CELL_B}, {ROW_CELL_C, ROW_CELL_D}};

// A point whose two cells follow the size, held in the parent's
// coordinates while the box changes under it.
struct CKeptPoint {
    CCell* pX = nullptr;
    CCell* pY = nullptr;
    CDPoint parent;
};

}  // namespace

void CSmartConnector::SetAutoRoute(BYTE bAutoRoute)
{
    if (bAutoRoute == m_AutoRoute)
        return;
    m_AutoRoute = bAutoRoute;
    if (bAutoRoute != 0) {
        // Arcs become lines; rows of another class (spline knots) cannot
        // change kind and stay as they are.
        if (CGeometry* pFirst = GetSection(0))
            for (int r = 1; r < pFirst->GetRowCount(); ++r)
                if (auto* pSegment = dynamic_cast<CSegmentRow*>(pFirst->GetRow(r)))
                    pSegment->SetKind(ROW_KIND_LINETO);
    }

    // The placement alone maps local points to the parent.
    const CTransform placementOnly;
    std::vector<CKeptPoint> kept;
    for (const auto& pSection : m_Geometries) {
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            CGeometryRow* pRow = pSection->GetRow(r);
            for (const auto& pair : kPointPairs) {
                CCell* pX = pRow->GetCell(pair[0]);
                CCell* pY = pRow->GetCell(pair[1]);
                if (pX == nullptr || pY == nullptr || !pX->IsRelative() || !pY->IsRelative())
                    continue;
                CKeptPoint point{pX, pY, CDPoint()};
                LocalToParent(point.parent, placementOnly, CDPoint(pX->GetNumber(), pY->GetNumber()));
                kept.push_back(point);
            }
        }
    }

    WriteDefaultFormulas();
    CTransformCells& x = m_Xform;
    for (CCell* pCell : {&x.Width, &x.Height, &x.Angle, &x.PinX, &x.PinY, &x.LocPinX, &x.LocPinY})
        pCell->Recalculate();
    SetLocPinCache(0.0 - x.LocPinX.GetValue(), 0.0 - x.LocPinY.GetValue());

    for (const CKeptPoint& point : kept) {
        CDPoint local;
        ParentToLocal(local, placementOnly, point.parent);
        point.pX->SetResult(local.x);
        point.pY->SetResult(local.y);
        SetCellFromCell(point.pX, &x.Width);
        SetCellFromCell(point.pY, &x.Height);
    }

    for (CCell* pCell : {&x.Width, &x.Height, &x.PinX, &x.PinY, &x.Angle})
        OnCellChanged(pCell);
    RemoveFlags(kUpdPath);
    if (bAutoRoute != 0)
        CenterRouteHandles();
}

void CSmartConnector::Straighten()
{
    if (m_AutoRoute == 0)
        return;
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const bool bRecord = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    for (auto it = m_Controls.rbegin(); it != m_Controls.rend(); ++it)
        for (CCell* pCell : {&(*it)->X, &(*it)->Y, &(*it)->XDyn, &(*it)->YDyn})
            DropCellReference(pCell);
    // The records take the route handles, so that undo puts each back at
    // its index; without a transaction they go.
    for (int i = static_cast<int>(m_Controls.size()) - 1; i >= 0; --i) {
        std::unique_ptr<CShapeControl> pControl = std::move(m_Controls[static_cast<size_t>(i)]);
        if (bRecord)
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_REMOVED, this, 0,
                                    std::make_unique<CUndoControlEntry>(std::move(pControl), i));
    }
    m_Controls.clear();
    SetAutoRoute(0);
    // The switch is recorded after the cells the straight formulas froze,
    // so that undo routes the connector again while its rows still hold the
    // straight line's page positions, before those cells come back.
    if (bRecord)
        pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_ROUTING, this, 1, nullptr);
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
    if (b2D == 0 || m_AutoRoute == 0)
        return CShape::Set2D(b2D);
    // No transaction is committed while the warning waits for the user.
    CUndoHistoryLock lock(m_Context != nullptr ? m_Context->GetDrawing() : nullptr);
    CString strText;
    CString strCaption;
    strText.LoadString(IDS_CONNECTOR_NOT_2D);
    strCaption.LoadString(IDS_FORMAT_BEHAVIOUR);
    CWnd* pMain = AfxGetMainWnd();
    MessageBox(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, strText, strCaption,
               MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
