// Maps generated from shape trees: the progress range of 3n - 2, every
// child glued to one child point of its parent, the drawing order the
// insertions leave, the main branches' glue and tips, the hooks, and Cancel
// leaving what was placed.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/MapFixture.h"
#include "tests/support/shapes/LineTextPlace.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

class GenerateMap : public MapFixture {
protected:
    // A theme with three main branches of two sub-branches each; the second
    // main branch carries an attached object. The tree holds the shapes
    // until the map takes them.
    void BuildTree()
    {
        m_pRoot = minddata::NewCentralTheme().release();
        m_pTree = std::make_unique<CShapeTree>(m_pRoot);
        for (int i = 0; i < 3; i++) {
            CPaint* pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED).release();
            m_Main.push_back(pMain);
            CShapeTreeNode* pNode = m_pTree->GetRoot().GetNode()->AddChild(pMain);
            for (int j = 0; j < 2; j++) {
                CPaint* pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED).release();
                m_Sub.push_back(pSub);
                pNode->AddChild(pSub);
            }
        }
        auto pAttached = std::make_unique<CShape>();
        pAttached->GetTransformCells()->Width.SetValue(30);
        pAttached->GetTransformCells()->Height.SetValue(20);
        m_pAttached = pAttached.release();
        m_pAttached->SetOwnerObject(m_Main[1], 0);
    }
    std::vector<CPaint*> Order()
    {
        std::vector<CPaint*> order;
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            order.push_back(Root()->GetMember(i));
        return order;
    }
    static std::string Formula(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }

    CPaint* m_pRoot = nullptr;
    CPaint* m_pAttached = nullptr;
    std::vector<CPaint*> m_Main;
    std::vector<CPaint*> m_Sub;
    std::unique_ptr<CShapeTree> m_pTree;
};

TEST_F(GenerateMap, WholeTreePlacedAndGlued)
{
    BuildTree();
    m_View.m_selection = {nullptr};
    m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);

    // The progress window: 3 x 10 - 2, one step per placement and glue.
    EXPECT_EQ(m_View.m_Progress.m_nLower, 0);
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 28);
    EXPECT_EQ(static_cast<const char*>(m_View.m_Progress.m_strText), std::string("Generate Map..."));
    EXPECT_EQ(m_View.m_Progress.m_nSteps, 19);
    // Laid out twice: the second time with the topics as the first left them.
    EXPECT_EQ(m_View.m_calls,
              (std::vector<std::string>{"end edit", "progress", "layout", "layout", "refresh",
                                        "progress gone", "entire map"}));
    EXPECT_TRUE(m_View.m_selection.empty());
    EXPECT_TRUE(m_Doc.IsModified());
    // No transaction: a generated map is not undone step by step.
    EXPECT_EQ(History().GetCount(), 0);

    // Drawing order: the attached object, the sub-branches of the last main
    // branch first, each inserted under those before it, then the main
    // branches in reverse order and the theme on top.
    const std::vector<CPaint*> expected{m_pAttached, m_Sub[5],  m_Sub[4],  m_Sub[3],  m_Sub[2], m_Sub[1],
                                        m_Sub[0],    m_Main[2], m_Main[1], m_Main[0], m_pRoot};
    EXPECT_EQ(Order(), expected);

    EXPECT_EQ(m_pRoot->GetRole(), ROLE_CENTRAL_THEME);
    const int kRoot = static_cast<int>(m_pRoot->GetConnections().size());
    ASSERT_EQ(kRoot, 1);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        CPaint* pMain = m_Main[static_cast<size_t>(i)];
        EXPECT_EQ(pMain->GetRole(), Drawing().GetFormatMap().GetTopicRole());
        EXPECT_EQ(pMain->GetParentBranch(), m_pRoot);
        EXPECT_EQ(pMain->GetMapLevel(), 1);
        const CShapeControl& first = *pMain->GetControls()[0];
        EXPECT_EQ(Formula(first.X), std::string(CPaint::FormatConnectionGlue(0, m_pRoot->ObjID(), 0)));
        EXPECT_EQ(Formula(first.Y), std::string(CPaint::FormatConnectionGlue(1, m_pRoot->ObjID(), 0)));
        EXPECT_EQ(Formula(pMain->GetControls()[1]->X).rfind("Controls.X1+", 0), 0u);
        EXPECT_EQ(Formula(pMain->GetControls()[1]->Y).rfind("Controls.Y1+", 0), 0u);
        // Both sub-branches on the one child point of their main branch.
        const CPaint* pSub1 = m_Sub[static_cast<size_t>(2 * i)];
        const CPaint* pSub2 = m_Sub[static_cast<size_t>(2 * i + 1)];
        EXPECT_EQ(pSub1->GetParentBranch(), pMain);
        EXPECT_EQ(pSub2->GetParentBranch(), pMain);
        EXPECT_EQ(pSub1->GetRole(), Drawing().GetFormatMap().GetSubTopicRole());
        EXPECT_EQ(pSub1->GetMapLevel(), 2);
        EXPECT_EQ(Formula(pSub1->GetControls()[0]->X), Formula(pSub2->GetControls()[0]->X));
        EXPECT_EQ(Formula(pSub1->GetControls()[0]->Y), Formula(pSub2->GetControls()[0]->Y));
        const int k = static_cast<int>(pMain->GetConnections().size());
        EXPECT_EQ(Formula(pSub1->GetControls()[0]->X),
                  std::string(CPaint::FormatConnectionGlue(0, pMain->ObjID(), k - 1)));
    }
    // Radial: the first two main branches left of the theme, 200 units
    // past its side, one gap apart from its pin's height down; the last
    // right, at the pin's height.
    m_pRoot->UpdateBounds();
    const CDPoint min = *m_pRoot->GetBoundsMin();
    const CDPoint max = *m_pRoot->GetBoundsMax();
    const double dPinY = m_pRoot->GetTransformCells()->PinY.GetValue();
    const double dGap = m_Context.GetBranchDistance();
    const CDPoint tips[] = {{min.x - 200, dPinY}, {min.x - 200, dPinY + dGap}, {max.x + 200, dPinY}};
    for (int i = 0; i < 3; i++) {
        CDPoint tip;
        m_Main[static_cast<size_t>(i)]->GetControlOnPage(1, tip);
        EXPECT_NEAR(tip.x, tips[i].x, 1e-3) << i;
        EXPECT_NEAR(tip.y, tips[i].y, 1e-3) << i;
    }
}

// Each branch's text lies on one line on its branch's underline: the box is
// as wide as its text, level, above the underline and behind the end, and
// "Node 12" laid out in it is wider than tall.
TEST_F(GenerateMap, BranchTextsLaidOutOnOneLine)
{
    BuildTree();
    std::vector<CPaint*> branches = m_Main;
    branches.insert(branches.end(), m_Sub.begin(), m_Sub.end());
    for (size_t i = 0; i < branches.size(); i++)
        branches[i]->GetTextBlock(0)->SetText(CString(("Node " + std::to_string(i + 10)).c_str()), nullptr);
    m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);
    for (CPaint* pBranch : branches) {
        CTextBlock* pText = pBranch->GetTextBlock(0);
        SCOPED_TRACE(static_cast<const char*>(pText->GetText()));
        const double dLength = pText->GetOwner()->GetTransformCells()->Width.GetValue();
        EXPECT_GT(dLength, 0.0);
        const double dWidth = pText->TextWidth.GetNumber();
        EXPECT_GT(dWidth, 0.0);
        CDPoint b;
        CDPoint e;
        ASSERT_TRUE(pBranch->GetControlOnPage(0, b));
        ASSERT_TRUE(pBranch->GetControlOnPage(1, e));
        for (const std::string& problem : linetext::OnTheUnderline(*pText, b, e))
            ADD_FAILURE() << problem;
        const CDPoint extent = pText->GetTextExtentMax() - pText->GetTextExtentMin();
        EXPECT_GT(extent.y, 0.0);
        EXPECT_GT(extent.x, extent.y);
        EXPECT_LE(extent.x, dWidth);
    }
}

TEST_F(GenerateMap, CancelLeavesWhatWasPlaced)
{
    BuildTree();
    m_View.m_Progress.m_nCancelAt = 6;
    bool bCancelled = false;
    try {
        m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);
    } catch (CCancelException&) {
        bCancelled = true;
    }
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(m_View.m_Progress.m_nSteps, 6);
    EXPECT_EQ(m_View.m_calls, (std::vector<std::string>{"end edit", "progress", "progress gone"}));
    // The theme and the main branches stay; the sub-branches never came.
    EXPECT_NE(MemberIndex(m_pRoot), -1);
    for (CPaint* pMain : m_Main)
        EXPECT_NE(MemberIndex(pMain), -1);
    EXPECT_EQ(m_Main[0]->GetParentBranch(), m_pRoot);
    EXPECT_EQ(m_Main[2]->GetParentBranch(), nullptr);
    for (CPaint* pSub : m_Sub) {
        EXPECT_EQ(MemberIndex(pSub), -1);
        delete pSub;
    }
}

TEST_F(GenerateMap, LoneThemeGetsItsChildPoint)
{
    m_pRoot = minddata::NewCentralTheme().release();
    m_pTree = std::make_unique<CShapeTree>(m_pRoot);
    m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 1);
    EXPECT_EQ(m_View.m_Progress.m_nSteps, 1);
    EXPECT_EQ(Order(), std::vector<CPaint*>{m_pRoot});
    EXPECT_EQ(m_pRoot->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(m_pRoot->GetConnections().size(), 1u);
}

}  // namespace

namespace {

// A deeply nested outline (the levels are walked without recursion): every
// level is placed and glued to the one above.
TEST_F(GenerateMap, DeepChainEachLevelUnderTheOneAbove)
{
    constexpr int kDepth = 500;
    m_pRoot = minddata::NewCentralTheme().release();
    m_pTree = std::make_unique<CShapeTree>(m_pRoot);
    CShapeTreeNode* pNode = m_pTree->GetRoot().GetNode();
    std::vector<CPaint*> chain;
    for (int i = 0; i < kDepth; i++) {
        chain.push_back(minddata::NewBranchMaster(i == 0 ? ROLE_MAIN_CURVED : ROLE_SUB_CURVED).release());
        pNode = pNode->AddChild(chain.back());
    }
    m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);
    EXPECT_EQ(Root()->GetMemberCount(), kDepth + 1);
    EXPECT_EQ(chain.back()->GetParentBranch(), chain[kDepth - 2]);
    EXPECT_EQ(chain[1]->GetParentBranch(), chain[0]);
}

}  // namespace

namespace {

// Laid out as it is built, in each style: the provisional tips keep the
// tree order in each column (Radial: the first and second main branch left,
// the third right; Left and Right one column from the top; Top and Bottom
// as Radial's sides, the left column outward from the theme in tree order),
// and the sub-branches of each main branch stack in their order.
TEST_F(GenerateMap, LaidOutInEachStyleKeepingTheTreeOrder)
{
    for (int nStyle = MAP_LAYOUT_RADIAL; nStyle <= MAP_LAYOUT_BOTTOM; nStyle++) {
        SCOPED_TRACE(nStyle);
        m_Main.clear();
        m_Sub.clear();
        BuildTree();
        Drawing().SetMapLayout(nStyle);
        m_View.m_bLayout = true;
        m_Branches.GenerateMap(m_pTree->GetRoot(), TRUE);
        CDPoint tips[3];
        for (int i = 0; i < 3; i++)
            m_Main[static_cast<size_t>(i)]->GetControlOnPage(1, tips[i]);
        const double dPinX = m_pRoot->GetTransformCells()->PinX.GetValue();
        const bool bLeft0 = nStyle != MAP_LAYOUT_RIGHT;
        const bool bLeft2 = nStyle == MAP_LAYOUT_LEFT;
        EXPECT_EQ(tips[0].x < dPinX, bLeft0);
        EXPECT_EQ(tips[1].x < dPinX, bLeft0);
        EXPECT_EQ(tips[2].x < dPinX, bLeft2);
        // The first two share a column: the first above in every style but
        // Top, where the column runs up from the theme.
        if (nStyle == MAP_LAYOUT_TOP)
            EXPECT_GT(tips[0].y, tips[1].y);
        else
            EXPECT_LT(tips[0].y, tips[1].y);
        for (size_t i = 0; i + 1 < m_Sub.size(); i += 2) {
            CDPoint a, b;
            m_Sub[i]->GetControlOnPage(1, a);
            m_Sub[i + 1]->GetControlOnPage(1, b);
            EXPECT_LT(a.y, b.y) << i;
        }
        m_pTree.reset();
    }
}

// Four main branches, two a side: Top stacks both columns above the theme
// and Bottom below it; the left column runs outward in tree order, the
// right one inward (its last branch nearest the theme); Radial, Left and
// Right run every column from the top in tree order.
TEST_F(GenerateMap, BothColumnsOfTopAndBottomRunAsBuilt)
{
    const struct {
        int nStyle;
        // Side of each main branch (true: left).
        bool bLeft[4];
        // Whether each main branch stands above the next in its column:
        // 0 over 1, 2 over 3 (Left and Right: 1 over 2 as well).
        bool bAbove01, bAbove23;
        // -1 all above the theme's pin, 1 all below, 0 either.
        int nSide;
    } cases[] = {
        {MAP_LAYOUT_RADIAL, {true, true, false, false}, true, true, 0},
        {MAP_LAYOUT_LEFT, {true, true, true, true}, true, true, 0},
        {MAP_LAYOUT_RIGHT, {false, false, false, false}, true, true, 0},
        {MAP_LAYOUT_TOP, {true, true, false, false}, false, true, -1},
        {MAP_LAYOUT_BOTTOM, {true, true, false, false}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CPaint* pRoot = minddata::NewCentralTheme().release();
        CShapeTree tree(pRoot);
        std::vector<CPaint*> mains;
        for (int i = 0; i < 4; i++) {
            mains.push_back(minddata::NewBranchMaster(ROLE_MAIN_CURVED).release());
            tree.GetRoot().GetNode()->AddChild(mains.back());
        }
        Drawing().SetMapLayout(c.nStyle);
        m_View.m_bLayout = true;
        m_Branches.GenerateMap(tree.GetRoot(), TRUE);
        const double dPinX = pRoot->GetTransformCells()->PinX.GetValue();
        const double dPinY = pRoot->GetTransformCells()->PinY.GetValue();
        CDPoint tips[4];
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            mains[static_cast<size_t>(i)]->GetControlOnPage(1, tips[i]);
            EXPECT_EQ(tips[i].x < dPinX, c.bLeft[i]);
            if (c.nSide != 0) {
                EXPECT_EQ(tips[i].y < dPinY, c.nSide < 0);
            }
        }
        EXPECT_EQ(tips[0].y < tips[1].y, c.bAbove01);
        EXPECT_EQ(tips[2].y < tips[3].y, c.bAbove23);
        if (c.nStyle == MAP_LAYOUT_LEFT || c.nStyle == MAP_LAYOUT_RIGHT) {
            EXPECT_LT(tips[1].y, tips[2].y);
        }
    }
}

}  // namespace
