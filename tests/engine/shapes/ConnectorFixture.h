// A page for the connector tests: the shapes' test page in a real view
// context (one page unit to one device pixel, drawing scale 1) whose root
// group lies at the page origin, with box shapes and connectors added to the
// root. The page's own shapes have no connection points, so a free end
// glues to nothing of theirs.
// A box is a closed rectangle of w x h at its pin with the local pin in the
// middle and connection points 0 to 3 on the middles of its left, bottom,
// right and top sides; a connector's ends glue to those points (point glue)
// or to the box itself (shape glue).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/support/shapes/GlueEnds.h"
#include "tests/support/shapes/ShapeFixture.h"

// A connector whose ends a test glues directly and whose interaction state
// it sets.
class CTestConnector : public CGlueEnds<CSmartConnector> {
public:
    using CGlueEnds<CSmartConnector>::CGlueEnds;
    void SetState(int nState) { m_InteractionState = nState; }
};

class ConnectorFixture : public ::testing::Test {
protected:
    ConnectorFixture()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        m_Page.m_pRoot->SetViewContext(&m_Context);
    }

    // A box of w x h with its pin at the page point.
    CShape* AddBox(double w, double h, CDPoint pin)
    {
        auto pOwned = std::make_unique<CShape>();
        CTransformCells& cells = *pOwned->GetTransformCells();
        cells.Width.SetValue(w);
        cells.Height.SetValue(h);
        cells.PinX.SetValue(pin.x);
        cells.PinY.SetValue(pin.y);
        cells.LocPinX.SetRelative(&cells.Width, 0.5);
        cells.LocPinY.SetRelative(&cells.Height, 0.5);
        cells.LocPinX.Recalculate();
        cells.LocPinY.Recalculate();
        pOwned->UpdateLocPinCache();
        auto* pBox = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        pBox->SetViewContext(&m_Context);
        AddRectangle(*pBox, w, h);
        const CDPoint corner(pin.x - w / 2, pin.y - h / 2);
        for (const CDPoint& side :
             {CDPoint(0, h / 2), CDPoint(w / 2, h), CDPoint(w, h / 2), CDPoint(w / 2, 0)})
            pBox->AddConnectionPoint(CDPoint(corner.x + side.x, corner.y + side.y));
        pBox->UpdateBounds();
        return pBox;
    }

    // A routed connector from begin to end (page points), both ends free,
    // recalculated.
    template <class TConnector = CTestConnector>
    TConnector* AddConnector(CDPoint begin, CDPoint end)
    {
        auto pOwned = std::make_unique<TConnector>(m_Page.m_pRoot, begin);
        auto* pConnector = static_cast<TConnector*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        Recalculate(pConnector);
        MoveEnd(pConnector, 1, end);
        return pConnector;
    }

    // The end (0 begin, 1 end) glued to connection point n of the box, or
    // with n < 0 to the box as a whole at its centre; the end moves there.
    void Glue(CTestConnector* pConnector, int nEnd, CShape* pBox, int n)
    {
        const CTransformCells& cells = *pBox->GetTransformCells();
        CDPoint local(cells.Width.GetValue() / 2, cells.Height.GetValue() / 2);
        if (n >= 0) {
            const CCellPoint& point = *pBox->GetConnections()[static_cast<size_t>(n)];
            local = CDPoint(point.X.GetValue(), point.Y.GetValue());
        }
        pConnector->Glue(nEnd, pBox, n);
        MoveEnd(pConnector, nEnd, pBox->LocalToPage(local));
    }

    // The preparation of a shape that enters the page.
    void Recalculate(CPaint* pShape) { pShape->Recalculate(&m_Context, nullptr); }

    // The end (0 begin, 1 end) set to a point of the parent's units (page
    // units in the root group) as an edit: the page's recalculation runs the formulas that follow the
    // ends and the connector's pending updates.
    void MoveEnd(CSmartConnector* pConnector, int nEnd, CDPoint point)
    {
        CDoubleCell& x = nEnd == 0 ? pConnector->BeginX : pConnector->EndX;
        CDoubleCell& y = nEnd == 0 ? pConnector->BeginY : pConnector->EndY;
        x.SetValue(point.x);
        y.SetValue(point.y);
        Run(pConnector, {&x, &y});
    }

    // The cells queued and the page's recalculation run, as after an edit.
    void Run(CPaint* pShape, std::initializer_list<CCell*> cells)
    {
        m_Page.m_Page.BeginRecalc();
        for (CCell* pCell : cells) {
            pShape->OnCellChanged(pCell);
            m_Page.m_Page.QueueRecalc(pCell, pShape);
        }
        m_Page.m_Page.EndRecalc();
    }
    // The placement formulas of a new shape evaluated in order.
    static void EvaluatePlacement(CPaint* pShape)
    {
        CTransformCells& cells = *pShape->GetTransformCells();
        for (CCell* pCell : {&cells.Width, &cells.Height, &cells.Angle, &cells.PinX, &cells.PinY,
                             &cells.LocPinX, &cells.LocPinY})
            pCell->Recalculate();
        pShape->UpdateLocPinCache();
    }

    // The vertices of the connector's route, page units.
    static std::vector<CDPoint> RoutePage(const CSmartConnector& connector)
    {
        std::vector<CDPoint> points;
        const CGeometry* pSection = connector.GetSection(0);
        for (int r = 0; pSection != nullptr && r < pSection->GetRowCount(); ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            points.push_back(connector.LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue())));
        }
        return points;
    }

    static void AddRectangle(CShape& shape, double w, double h)
    {
        auto pOwned = std::make_unique<CGeometry>(&shape);
        CGeometry* pSection = pOwned.get();
        const int nIndex = shape.AppendSection(std::move(pOwned));
        const CDPoint corners[5] = {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h),
                                    CDPoint(0, 0)};
        for (int r = 0; r < 5; ++r) {
            std::unique_ptr<CGeometryRow> pRow =
                CreateRowOfKind(&shape, r == 0 ? ROW_KIND_START : ROW_KIND_LINETO, pSection, nIndex, r);
            pRow->X.SetValue(corners[r].x);
            pRow->Y.SetValue(corners[r].y);
            pSection->AddRow(std::move(pRow));
        }
        pSection->SetClosed(TRUE);
        pSection->Filled.SetValue(1);
        pSection->WriteClosingFormulas(nIndex, &shape);
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            pSection->GetRow(r)->UpdateRelativeFactors();
            pSection->GetRow(r)->UpdateGeometry();
            pSection->GetRow(r)->RecomputeSamples();
        }
    }

    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
};
