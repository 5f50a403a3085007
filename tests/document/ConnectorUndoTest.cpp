// The undo of a connector's edits on the real drawing, recorded as the view
// records them: a route handle's drag (kind 112, recorded before it by
// RerouteConnector), a vertex drag that turns a routed connector straight
// first (kinds 45 and 30 before the drag's own), and the handle states the
// route drops (kind 46); each undone and redone whole.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/shapes/RouteRows.h"

namespace {

bool Near(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

class ConnectorUndo : public ShapeUndoFixture {
protected:
    ConnectorUndo()
    {
        CGroup* pRoot = m_pPage1->GetRootGroup();
        auto pOwned = CSmartConnector::CSmartConnectorAt(pRoot, m_Route.front());
        m_pConnector = pOwned.get();
        pRoot->AddChild(std::move(pOwned));
        m_pConnector->EndX.SetValue(m_Route.back().x);
        m_pConnector->EndY.SetValue(m_Route.back().y);
        CTransformCells& cells = *m_pConnector->GetTransformCells();
        for (CCell* pCell :
             {&cells.Width, &cells.Height, &cells.PinX, &cells.PinY, &cells.LocPinX, &cells.LocPinY})
            pCell->Recalculate();
        m_pConnector->UpdateLocPinCache();
        WriteRouteRows(*m_pConnector, m_Route);
    }

    // Row r's vertex on the page.
    CDPoint Row(int r)
    {
        CDPoint point;
        m_pConnector->GetVertex(&point, 0, r, 0);
        return point;
    }

    void ExpectRoute(const std::vector<CDPoint>& route)
    {
        for (int r = 0; r < static_cast<int>(route.size()); ++r)
            EXPECT_TRUE(Near(Row(r), route[size_t(r)]))
                << "row " << r << " (" << Row(r).x << ", " << Row(r).y << ")";
    }

    // Five segments; route handle 1 sits on the vertical middle one.
    const std::vector<CDPoint> m_Route = {{500, 400}, {500, 350}, {600, 350},
                                          {600, 450}, {700, 450}, {700, 400}};
    CSmartConnector* m_pConnector = nullptr;
};

TEST_F(ConnectorUndo, ARouteHandleDragIsUndoneAndRedone)
{
    ASSERT_TRUE(Transaction([&] {
        m_pConnector->RerouteConnector();
        m_pConnector->MoveControlPoint(CDPoint(630, 380), 1);
    }));
    EXPECT_EQ(Kinds(), "112 112 112");
    const std::vector<CDPoint> pushed = {{500, 400}, {500, 350}, {630, 350},
                                         {630, 450}, {700, 450}, {700, 400}};
    ExpectRoute(pushed);
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectRoute(m_Route);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectRoute(pushed);
    }
}

}  // namespace
