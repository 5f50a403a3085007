// Branch links read back from the glue formulas of control 1 on the fixture
// page: the shape a formula names by id, the parent branch, the levels of a
// tree (also when loaded formulas form a cycle), and what turning a glued
// control-1 cell into a value does to the branch.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "tests/engine/shapes/BranchTreeFixture.h"

namespace {

// The branch page: leaf branches (role 3, two controls) on the root group
// and control 1 glued by formulas.
class PaintBranch : public ::testing::Test, public BranchTreePage {};

TEST_F(PaintBranch, FormulaNamesAShapeById)
{
    CPaint* pFrom = m_Page.m_pMemberA;
    struct Case {
        const char* id;
        const char* pszText;
        const CPaint* pExpected;
    };
    const Case cases[] = {
        {"nested-two-deep", "ObjID3.Width", m_Page.m_pMemberB},
        {"top-level", "2*ObjID4.Connect.X1+1", m_Page.m_pGeometry},
        {"first-reference-counts", "ObjID5.X+ObjID4.X", m_Page.m_pText},
        {"id-0", "ObjID0.Width", nullptr},
        {"no-point", "ObjID4", nullptr},
        {"no-digits", "ObjID.Width", nullptr},
        {"not-a-number", "ObjID4x.Width", nullptr},
        {"too-large", "ObjID99999999999.Width", nullptr},
        {"no-such-id", "ObjID77.Width", nullptr},
        {"no-reference", "Width*2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pFrom->FindShapeByFormula(c.pszText), c.pExpected);
    }
    // A shape outside any group finds nothing.
    CTestShape loose;
    EXPECT_EQ(loose.FindShapeByFormula("ObjID4.Width"), nullptr);
}

TEST_F(PaintBranch, ParentBranchNeedsBothGlueFormulasNamingOneShape)
{
    CTestShape* pParent = AddBranch();
    CTestShape* pBranch = AddBranch();
    struct Case {
        const char* id;
        std::function<void()> arrange;
        bool bParent;
    };
    const Case cases[] = {
        {"glued", [] {}, true},
        {"two-shapes", [&] { Glue(pBranch, pParent, m_Page.m_pGeometry); }, false},
        {"not-a-map-object", [&] { pBranch->SetRole(ROLE_LEGEND); }, false},
        {"no-glue-mark", [&] { pBranch->GetControls()[0]->Y.ClearFlag20(); }, false},
        {"one-control", [&] { pBranch->GetControls().pop_back(); }, false},
        {"guide", [&] { pParent->m_nType = SHAPE_GUIDE; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pBranch->SetRole(3);
        pParent->m_nType = 2;
        while (pBranch->GetControls().size() < 2)
            pBranch->GetControls().push_back(std::make_unique<CShapeControl>());
        Glue(pBranch, pParent, pParent);
        c.arrange();
        EXPECT_EQ(pBranch->GetParentBranch(), c.bParent ? pParent : nullptr);
    }
}

TEST_F(PaintBranch, LevelsFollowTheTreeAndEndOnACycle)
{
    CViewContext& context = m_Page.m_Context;
    CTestShape* pRoot = AddBranch();
    CTestShape* pChild = AddBranch();
    CTestShape* pGrandchild = AddBranch();
    CTestShape* pOther = AddBranch();
    Glue(pChild, pRoot, pRoot);
    Glue(pGrandchild, pChild, pChild);
    Glue(pOther, pRoot, pRoot);
    context.AddConnection(pRoot, pChild, 0);
    context.AddConnection(pChild, pGrandchild, 0);
    context.AddConnection(pRoot, pOther, 0);
    pRoot->UpdateLevel();
    EXPECT_EQ(pRoot->GetLevel(), 0);
    EXPECT_EQ(pChild->GetLevel(), 1);
    EXPECT_EQ(pGrandchild->GetLevel(), 2);
    EXPECT_EQ(pOther->GetLevel(), 1);

    // A loaded document whose formulas glue the root to its own grandchild:
    // each shape is visited once and the call ends.
    Glue(pRoot, pGrandchild, pGrandchild);
    context.AddConnection(pGrandchild, pRoot, 0);
    pChild->UpdateLevel();
    EXPECT_EQ(pChild->GetLevel(), 1);
    EXPECT_EQ(pGrandchild->GetLevel(), 2);
    EXPECT_EQ(pRoot->GetLevel(), 3);
    EXPECT_EQ(pOther->GetLevel(), 4);
}

TEST_F(PaintBranch, FreezingAGlueCellLetsTheBranchGo)
{
    CViewContext& context = m_Page.m_Context;
    CTestShape* pParent = AddBranch();
    CTestShape* pBranch = AddBranch();
    Glue(pBranch, pParent, pParent);
    context.AddConnection(pParent, pBranch, 0);
    ASSERT_NE(context.GetConnections(pParent), nullptr);

    pBranch->SetCellValueUndoable(&pBranch->GetControls()[0]->X, 1);
    EXPECT_TRUE(pBranch->GetControls()[0]->X.IsPlainValue());
    EXPECT_EQ(context.GetConnections(pParent), nullptr) << "the registry lists the branch no more";
    // The end of the branch line follows the branch's size: 30 of 40, 5 of 20.
    CShapeControl& end = *pBranch->GetControls()[1];
    EXPECT_TRUE(end.X.IsRelative());
    EXPECT_TRUE(end.Y.IsRelative());
    pBranch->GetTransformCells()->Width.SetValue(80.0);
    pBranch->GetTransformCells()->Height.SetValue(40.0);
    end.X.Recalculate();
    end.Y.Recalculate();
    EXPECT_DOUBLE_EQ(end.X.GetValue(), 60.0);
    EXPECT_DOUBLE_EQ(end.Y.GetValue(), 10.0);
}

}  // namespace
