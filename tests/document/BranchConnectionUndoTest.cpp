// The connection point a child branch attaches to, made on real shapes of
// the real drawing and taken back by Undo and Redo: the point goes and comes
// back as the same record, still following the shape's size or the branch
// line's end, and a later child finds it again.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class BranchConnectionUndo : public ShapeUndoFixture {
protected:
    // Undo and Redo recalculate the pages through a view.
    BranchConnectionUndo() { m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context); }
};

TEST_F(BranchConnectionUndo, PointOfAPlainShapeGoesAndComesBack)
{
    CShape* pShape = AddLeaf();  // 30 x 20
    int nIndex = -1;
    ASSERT_TRUE(Transaction([&] { nIndex = pShape->AddChildConnection(); }));
    EXPECT_EQ(nIndex, 0);
    EXPECT_EQ(Kinds(), "29");
    EXPECT_EQ(Newest()->GetValue(), 0);
    CCellPoint* pPoint = pShape->GetConnections()[0].get();

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(pShape->GetConnections().empty());
    ASSERT_TRUE(m_Document.OnEditRedo());
    ASSERT_EQ(pShape->GetConnections().size(), 1u);
    EXPECT_EQ(pShape->GetConnections()[0].get(), pPoint) << "the same record comes back";
    EXPECT_DOUBLE_EQ(pPoint->X.GetValue(), 15.0);
    EXPECT_DOUBLE_EQ(pPoint->Y.GetValue(), 10.0);
    EXPECT_TRUE(pPoint->X.IsRelative());
    EXPECT_TRUE(pPoint->Y.IsRelative());
    // A second child attaches at the same point, and nothing is recorded.
    m_Document.BeginUndoTransaction();
    EXPECT_EQ(pShape->AddChildConnection(), 0);
    EXPECT_EQ(m_Document.EndUndoTransaction(), 0);
    EXPECT_EQ(pShape->GetConnections().size(), 1u);
}

TEST_F(BranchConnectionUndo, PointAtABranchLineEndKeepsFollowingIt)
{
    CGroup* pBranch = AddShape(80.0, 40.0);
    pBranch->SetRole(ROLE_MAIN_CURVED);
    CShape* pLine = AddLeaf(std::make_unique<CLineShape>(), pBranch);
    pLine->EndX.SetValue(70.0);
    pLine->EndY.SetValue(12.0);
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(pBranch->AddChildConnection(), 0); }));
    EXPECT_EQ(Kinds(), "29");

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(pBranch->GetConnections().empty());
    ASSERT_TRUE(m_Document.OnEditRedo());
    ASSERT_EQ(pBranch->GetConnections().size(), 1u);
    CCellPoint& point = *pBranch->GetConnections()[0];
    EXPECT_STREQ(point.X.GetFormulaText(), "Child1.EndX");
    EXPECT_STREQ(point.Y.GetFormulaText(), "Child1.EndY");
    pLine->EndX.SetValue(50.0);
    pLine->EndY.SetValue(-4.0);
    point.X.Recalculate();
    point.Y.Recalculate();
    EXPECT_DOUBLE_EQ(point.X.GetValue(), 50.0);
    EXPECT_DOUBLE_EQ(point.Y.GetValue(), -4.0);
    EXPECT_EQ(pBranch->AddChildConnection(), 0);
}

}  // namespace
