// Undo and Redo of a laid-out map put back every cell of every shape: the
// tips, the starts that follow them through their glue, the other controls,
// the pins and ends, the glue formulas. Three levels of branches of the
// masters, in each style, through Arrange Map and Sort Branches, with
// objects attached, and on a generated map.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapArrange.h"
#include "maps/MapAttach.h"
#include "maps/MapSort.h"
#include "platform/mfc/WinApp.h"
#include "tests/maps/MapFixture.h"
#include "tests/support/shapes/ShapeCells.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

class ArrangeUndo : public MapFixture {
protected:
    // Three levels below the theme: a main branch with three sub-branches
    // (the middle one with two of its own), one with a single sub-branch
    // that has two, and one with none.
    CPaint* Map(const CDPoint& at)
    {
        CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, at);
        pTheme->UpdateBounds();
        CPaint* pA = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pB = Insert(ROLE_MAIN_CURVED, pTheme);
        Insert(ROLE_MAIN_CURVED, pTheme);
        Insert(ROLE_SUB_CURVED, pA);
        CPaint* pA2 = Insert(ROLE_SUB_CURVED, pA);
        Insert(ROLE_SUB_CURVED, pA);
        Insert(ROLE_SUB_CURVED, pA2);
        Insert(ROLE_SUB_CURVED, pA2);
        CPaint* pB1 = Insert(ROLE_SUB_CURVED, pB);
        Insert(ROLE_SUB_CURVED, pB1);
        Insert(ROLE_SUB_CURVED, pB1);
        m_Parents = {pA, pB, pA2, pB1};
        return pTheme;
    }
    // Names running against the branches' order down the page, so that a
    // sort by name turns every level round.
    void Name()
    {
        const char* const names[] = {"z", "y", "x", "w", "v", "u", "t", "s", "r", "q", "p"};
        std::vector<std::pair<double, CPaint*>> branches;
        for (int i = 0; i < Root()->GetMemberCount(); i++) {
            CPaint* pShape = Root()->GetMember(i);
            CDPoint tip;
            if (pShape->IsMapObject() && pShape->GetRole() != ROLE_CENTRAL_THEME
                && pShape->GetControlOnPage(1, tip))
                branches.emplace_back(tip.y, pShape);
        }
        std::stable_sort(branches.begin(), branches.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t n = 0;
        for (const auto& [y, pShape] : branches)
            pShape->GetTextBlock(0)->SetText(names[n++ % std::size(names)], nullptr);
    }
    // A box attached to a main branch and one to a sub-branch with
    // sub-branches of its own, both made at the point.
    void AttachBoxes(const CDPoint& at)
    {
        for (CPaint* pBranch : {m_Parents[0], m_Parents[2]}) {
            std::vector<CPaint*> list{AddBox(at, false)};
            m_Doc.BeginUndoTransaction();
            ASSERT_EQ(CMapAttach(m_View).AttachShapesToBranch(list, pBranch), 1);
            m_Doc.EndUndoTransaction();
        }
    }
    CPageCells Cells() { return TakePageCells(*Root()); }
    // Undo gives back before, Redo after.
    void ExpectUndoRedo(const CPageCells& before)
    {
        const CPageCells after = Cells();
        ASSERT_NE(DifferingCells(before, after), "");
        ASSERT_TRUE(Undo());
        EXPECT_EQ(DifferingCells(before, Cells()), "") << "undo";
        ASSERT_TRUE(Redo());
        EXPECT_EQ(DifferingCells(after, Cells()), "") << "redo";
    }

    CMapArrange m_Arrange{m_View};
    // The main branches A and B, A's second sub-branch, B's one.
    std::vector<CPaint*> m_Parents;
    CWinApp m_app{"Maps tests"};
};

const int kStyles[] = {MAP_LAYOUT_RADIAL, MAP_LAYOUT_LEFT, MAP_LAYOUT_RIGHT, MAP_LAYOUT_TOP,
                       MAP_LAYOUT_BOTTOM};

TEST_F(ArrangeUndo, ArrangeOfOneMapInEachStyle)
{
    Map(CDPoint(2000.0, 2000.0));
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        ASSERT_EQ(m_Arrange.ArrangeMap(nStyle), 1);
        ExpectUndoRedo(before);
    }
}

TEST_F(ArrangeUndo, ArrangeOfTwoMapsOnOnePageWithAttachedObjectsInEachStyle)
{
    Map(CDPoint(2000.0, 2000.0));
    AttachBoxes(CDPoint(2000.0, 5000.0));
    Map(CDPoint(2000.0, 9000.0));
    AttachBoxes(CDPoint(2000.0, 12000.0));
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        ASSERT_EQ(m_Arrange.ArrangeMap(nStyle), 2);
        ExpectUndoRedo(before);
    }
}

// Sort Branches by name on main branches only and on every level.
TEST_F(ArrangeUndo, SortInEachStyle)
{
    Map(CDPoint(2000.0, 2000.0));
    for (int nStyle : kStyles) {
        for (BYTE bAllLevels : {0, 1}) {
            SCOPED_TRACE(testing::Message() << nStyle << (bAllLevels ? " all levels" : " main branches"));
            Drawing().SetMapLayout(nStyle);
            // Named again each time: the sort before left them in order.
            Name();
            const CPageCells before = Cells();
            CSortOptions options;
            options.m_bytes = {1, 0, bAllLevels};
            ASSERT_EQ(CMapSort(m_View, options).Sort(), 1);
            ExpectUndoRedo(before);
        }
    }
}

// A map generated from a tree, laid out as it is built, then arranged in
// another style.
TEST_F(ArrangeUndo, ArrangeOfAGeneratedMap)
{
    CPaint* pRoot = minddata::NewCentralTheme().release();
    CShapeTree tree(pRoot);
    for (int i = 0; i < 3; i++) {
        CShapeTreeNode* pMain =
            tree.GetRoot().GetNode()->AddChild(minddata::NewBranchMaster(ROLE_MAIN_CURVED).release());
        for (int j = 0; j < 2; j++) {
            CShapeTreeNode* pSub = pMain->AddChild(minddata::NewBranchMaster(ROLE_SUB_CURVED).release());
            if (i == 1)
                pSub->AddChild(minddata::NewBranchMaster(ROLE_SUB_CURVED).release());
        }
    }
    m_View.m_selection = {nullptr};
    m_View.m_bLayout = true;
    Drawing().SetMapLayout(MAP_LAYOUT_RIGHT);
    m_Branches.GenerateMap(tree.GetRoot(), TRUE);
    for (int nStyle : kStyles) {
        SCOPED_TRACE(nStyle);
        const CPageCells before = Cells();
        ASSERT_EQ(m_Arrange.ArrangeMap(nStyle), 1);
        ExpectUndoRedo(before);
    }
}

}  // namespace
