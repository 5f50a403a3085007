// Connection points added and moved on real shapes of the real drawing, and
// taken back by Undo and Redo: an added point goes and comes back as the same
// record, a moved point goes back to where it was (the view records the old
// place, the shape the move), and a line end glued to it follows both ways.
// The drawing's switch decides whether the point tool may work.
#include <memory>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

constexpr double kPointTol = 1e-9;

class ConnectionPointUndo : public ShapeUndoFixture {
protected:
    ConnectionPointUndo()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_pShape = AddLeaf();  // 30 x 20
    }
    CCellPoint* Point(int n) { return m_pShape->GetConnections()[static_cast<size_t>(n)].get(); }
    CDPoint PagePoint(int n)
    {
        return m_pShape->LocalToPage(CDPoint(Point(n)->X.GetValue(), Point(n)->Y.GetValue()));
    }
    // What the view does when a point drag ends: the old place recorded,
    // then the move.
    void DragPoint(int n, const CDPoint& to)
    {
        m_Drawing.AddUndoRecord(UNDO_KIND_CONNECTION_MOVED, m_pShape, 0,
                                std::make_unique<CUndoPointIndex>(PagePoint(n), n));
        m_pShape->MoveConnectionPoint(to, n);
    }

    CShape* m_pShape = nullptr;
};

TEST_F(ConnectionPointUndo, AddedPointGoesAndComesBack)
{
    const CDPoint click = m_pShape->LocalToPage(CDPoint(12, 5));
    m_pShape->AddConnectionPoint(m_pShape->LocalToPage(CDPoint(3, 3)));
    EXPECT_EQ(History().GetCurrent(), nullptr) << "nothing recorded outside a transaction";
    ASSERT_TRUE(Transaction([&] { m_pShape->AddConnectionPoint(click); }));
    EXPECT_EQ(Kinds(), "29");
    EXPECT_EQ(Newest()->GetValue(), 1);
    CCellPoint* pAdded = Point(1);

    ASSERT_TRUE(m_Document.OnEditUndo());
    ASSERT_EQ(m_pShape->GetConnections().size(), 1u);
    ASSERT_TRUE(m_Document.OnEditRedo());
    ASSERT_EQ(m_pShape->GetConnections().size(), 2u);
    EXPECT_EQ(Point(1), pAdded) << "the same record comes back";
    EXPECT_NEAR(PagePoint(1).x, click.x, kPointTol);
    EXPECT_NEAR(PagePoint(1).y, click.y, kPointTol);
    EXPECT_TRUE(Point(1)->X.IsRelative());
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pShape->GetConnections().size(), 1u);
}

TEST_F(ConnectionPointUndo, MovedPointAndTheEndGluedToItGoBackAndForth)
{
    m_pShape->AddConnectionPoint(m_pShape->LocalToPage(CDPoint(0, 10)));
    m_pShape->AddConnectionPoint(m_pShape->LocalToPage(CDPoint(30, 10)));
    CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
    CUndoGlueData glue;
    glue.m_hTarget = CFormulaHandles::GetShapeHandle(m_pShape);
    glue.m_hX = CFormulaHandles::GetCellHandle(&Point(1)->X);
    glue.m_hY = CFormulaHandles::GetCellHandle(&Point(1)->Y);
    ASSERT_EQ(pLine->RestoreEndGlue(glue, 0), 1);

    const CDPoint from = PagePoint(1);
    const CDPoint to = m_pShape->LocalToPage(CDPoint(15, 20));
    ASSERT_TRUE(Transaction([&] { DragPoint(1, to); }));
    EXPECT_EQ(Kinds(), "19");
    EXPECT_NEAR(PagePoint(1).x, to.x, kPointTol);
    EXPECT_NEAR(PagePoint(1).y, to.y, kPointTol);

    struct Step {
        const char* id;
        bool bUndo;
        CDPoint expected;
    };
    const Step steps[] = {{"undo", true, from}, {"redo", false, to}, {"undo-again", true, from}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        ASSERT_TRUE(s.bUndo ? m_Document.OnEditUndo() : m_Document.OnEditRedo());
        EXPECT_NEAR(PagePoint(1).x, s.expected.x, kPointTol);
        EXPECT_NEAR(PagePoint(1).y, s.expected.y, kPointTol);
        EXPECT_TRUE(Point(1)->X.IsRelative()) << "the point keeps following the size";
        EXPECT_NEAR(pLine->BeginX.GetValue(), s.expected.x, kPointTol);
        EXPECT_NEAR(pLine->BeginY.GetValue(), s.expected.y, kPointTol);
        EXPECT_EQ(m_pShape->GetInteraction(), INTERACT_IDLE);
    }
    // The other point never moved.
    EXPECT_NEAR(Point(0)->X.GetValue(), 0, kPointTol);
    EXPECT_NEAR(Point(0)->Y.GetValue(), 10, kPointTol);
    // The fixture's context goes before the drawing's shapes: the line lets
    // go while both are there.
    pLine->UnglueEndAt(0, 0, 0);
}

TEST_F(ConnectionPointUndo, MoveOfAPointGoneSinceChangesNothing)
{
    m_pShape->AddConnectionPoint(m_pShape->LocalToPage(CDPoint(5, 5)));
    ASSERT_TRUE(Transaction([&] { DragPoint(0, m_pShape->LocalToPage(CDPoint(25, 15))); }));
    m_pShape->ClearConnectionPoints();
    EXPECT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(m_pShape->GetConnections().empty());
}

TEST_F(ConnectionPointUndo, PointToolFollowsTheDrawingsSwitch)
{
    // Operation 8 works on connection points, which the view shows only
    // while the drawing's switch is on.
    EXPECT_EQ(m_pShape->CanDo(8, 0), 1);
    m_Drawing.SetShowConnectionPoints(0);
    EXPECT_EQ(m_pShape->CanDo(8, 0), 0);
    m_Drawing.SetShowConnectionPoints(1);
    EXPECT_EQ(m_pShape->CanDo(8, 0), 1);
}

}  // namespace
