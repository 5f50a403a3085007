// The undo of a connector's edits on the real drawing, recorded as the view
// records them: a route handle's drag (kind 112, recorded before it by
// RerouteConnector), and the edits of the outline that turn a routed
// connector straight first (kinds 45 and 30 before their own), each undone
// and redone.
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

// Compares each axis on its own with an absolute tolerance, since page positions are computed from
// the shape's cells and need not match to the last bit.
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
        // The raw pointer is taken before ownership moves to the root group, which keeps the
        // connector alive for the test.
        m_pConnector = pOwned.get();
        pRoot->AddChild(std::move(pOwned));
        m_pConnector->EndX.SetValue(m_Route.back().x);
        m_pConnector->EndY.SetValue(m_Route.back().y);
        // The new end changes the frame from (500, 400) to (700, 450). Its cells are recalculated
        // first, then the cached local pin, and the route rows come last so that they are written
        // against the final frame.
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
        // Only the rows named in the route are compared. Surplus rows would go unnoticed, which is
        // why other checks ask GetRowCount.
        for (int r = 0; r < static_cast<int>(route.size()); ++r)
            EXPECT_TRUE(Near(Row(r), route[size_t(r)]))
                << "row " << r << " (" << Row(r).x << ", " << Row(r).y << ")";
    }

    // Five segments; route handle 1 sits on the vertical middle one.
    const std::vector<CDPoint> m_Route = {{500, 400}, {500, 350}, {600, 350},
                                          {600, 500}, {700, 500}, {700, 450}};
    CSmartConnector* m_pConnector = nullptr;
};

TEST_F(ConnectorUndo, ARouteHandleDragIsUndoneAndRedone)
{
    ASSERT_TRUE(Transaction([&] {
        // Must come before the move, as it records the handles' old places; afterwards they would
        // already be the new ones.
        m_pConnector->RerouteConnector();
        m_pConnector->MoveControlPoint(CDPoint(630, 380), 1);
    }));
    EXPECT_EQ(Kinds(), "112 112 112");
    // Handle 1 pushes a vertical segment, so only the x of the drop point counts: rows 2 and 3 go
    // from x 600 to 630 and keep y 350 and 500. The dropped y of 380 leaves no trace.
    const std::vector<CDPoint> pushed = {{500, 400}, {500, 350}, {630, 350},
                                         {630, 500}, {700, 500}, {700, 450}};
    ExpectRoute(pushed);
    // The second round shows that redo leaves the records fit for another undo.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectRoute(m_Route);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectRoute(pushed);
    }
}

TEST_F(ConnectorUndo, AVertexDragStraightensFirstAndIsUndone)
{
    const std::vector<CVertexRef> marks = {{0, 3, 0}};
    // Kept only to compare addresses later: undo must bring back the same handle objects, not
    // equal copies.
    std::vector<const CShapeControl*> handles;
    for (const auto& pControl : m_pConnector->GetControls())
        handles.push_back(pControl.get());
    const CDPoint step(20, 10);
    ASSERT_TRUE(Transaction([&] {
        // As the view drags a vertex and records the move (kind 15).
        auto pMove = std::make_unique<CUndoHandleData>();
        // The record holds the way back, (-20, -10) for a step of (20, 10).
        pMove->m_Offset = CDPoint(0.0 - step.x, 0.0 - step.y);
        pMove->m_Handles.push_back(CHandleTriple{0, 3, 0});
        pMove->m_SectionClosed.push_back(FALSE);
        m_pConnector->SetInteractionState(INTERACT_VERTEX);
        m_pConnector->BeginHandleDrag(nullptr, &marks);
        CDPoint offset = step;
        m_pConnector->TrackHandleDrag(offset, 0, &marks);
        std::vector<CVertexRef> dropped = marks;
        m_pConnector->EndHandleDrag(0, &dropped);
        // Added after the drag, so the move stands behind the records that straightening makes on
        // its own.
        m_Drawing.AddUndoRecord(UNDO_KIND_HANDLES, m_pConnector, 0, std::move(pMove));
    }));
    // The first 15 characters are exactly these five records, one kind 30 for each of the three
    // handles. What follows them is left open.
    EXPECT_EQ(Kinds().substr(0, 15), "30 30 30 106 45") << Kinds();
    std::vector<CDPoint> dragged = m_Route;
    // Row 3 goes from (600, 500) to (620, 510) and its neighbours stay, so the segments beside it
    // become slanted.
    dragged[3] = CDPoint(dragged[3].x + step.x, dragged[3].y + step.y);
    EXPECT_EQ(m_pConnector->IsConnector(), 0);
    EXPECT_TRUE(m_pConnector->GetControls().empty());
    ExpectRoute(dragged);
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(m_pConnector->IsConnector(), 1);
        EXPECT_EQ(m_pConnector->GetRowCount(0), 6);
        ExpectRoute(m_Route);
        ASSERT_EQ(m_pConnector->GetControls().size(), handles.size());
        for (size_t i = 0; i < handles.size(); ++i)
            EXPECT_EQ(m_pConnector->GetControls()[i].get(), handles[i]) << "handle " << i;
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(m_pConnector->IsConnector(), 0);
        EXPECT_TRUE(m_pConnector->GetControls().empty());
    }
}

TEST_F(ConnectorUndo, AnInsertedVertexStraightensFirst)
{
    // The point lies on the segment from (600, 350) to (600, 500). It takes row 3 and raises the
    // count from 6 to 7.
    ASSERT_TRUE(Transaction([&] { EXPECT_TRUE(m_pConnector->InsertVertex(0, 3, CDPoint(600, 420))); }));
    EXPECT_EQ(Kinds().substr(0, 15), "30 30 30 106 45") << Kinds();
    EXPECT_EQ(m_pConnector->IsConnector(), 0);
    EXPECT_EQ(m_pConnector->GetRowCount(0), 7);
    EXPECT_TRUE(Near(Row(3), CDPoint(600, 420)));
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pConnector->IsConnector(), 1);
    EXPECT_EQ(m_pConnector->GetControls().size(), 3u);
}

}  // namespace
