// The layouts on real branch shapes recalculate their moved blocks
// together, a phase at a time. Two copies of one map, one laid out so and
// one with every move recalculated on its own, must end with the same tips
// in every style, arranged and sorted alike, with objects attached to
// branches as without.
#include <memory>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapAttach.h"
#include "maps/MapLayout.h"
#include "maps/MapSortedLayout.h"
#include "maps/MapTrees.h"
#include "tests/maps/MapFixture.h"

namespace {

CDPoint ControlOnPage(const CPaint& shape, size_t n)
{
    const CShapeControl& control = *shape.GetControls()[n];
    return shape.LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
}

// The layout's reads and moves on the real shapes, each move recalculated
// at once.
class COneMoveAtATime : public CMapLayoutShapes {
public:
    explicit COneMoveAtATime(CViewContext& context)
        : m_Context(context)
    {
    }
    bool IsBranch(const CPaint* pShape) const override
    {
        return pShape != nullptr && pShape->GetControls().size() >= 2;
    }
    CDPoint GetTip(const CPaint& branch) const override { return ControlOnPage(branch, 1); }
    CDPoint GetStart(const CPaint& branch) const override { return ControlOnPage(branch, 0); }
    bool PointsLeftLocally(const CPaint& branch) const override
    {
        return branch.GetControls()[0]->X.GetValue() > branch.GetControls()[1]->X.GetValue();
    }
    CDRect GetBounds(const CPaint& shape) const override
    {
        return CDRect(shape.GetBoundsMin()->x, shape.GetBoundsMin()->y, shape.GetBoundsMax()->x,
                      shape.GetBoundsMax()->y);
    }
    void GetAnchor(const CPaint& branch, CDRect& rect) const override { branch.GetBranchAnchor(rect); }
    void GetAttachedExtents(const CPaint& branch, double* pMinX, double* pMinY, double* pMaxX,
                            double* pMaxY) const override
    {
        branch.GetSubtreeExtents(pMinX, pMinY, pMaxX, pMaxY);
    }
    bool IsFramed(const CPaint& branch) const override { return branch.IsBigBranch() != FALSE; }
    void RecordTip(CPaint&) override {}
    void MoveTip(CPaint& branch, CDPoint tip) override
    {
        m_Context.BeginRecalc();
        branch.MoveControlPoint(tip, 1);
        m_Context.EndRecalc();
    }

private:
    CViewContext& m_Context;
};

class MapLayoutRecalc : public MapFixture {
protected:
    // Three levels below the theme: a main branch with three sub-branches
    // (the middle one with two of its own), one with a single sub-branch,
    // one with none. The branches in insertion order.
    CPaint* Map(const CDPoint& at, std::vector<CPaint*>& branches)
    {
        CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, at);
        // Top and Bottom stack from the theme's edges.
        pTheme->UpdateBounds();
        CPaint* pA = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pB = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pC = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pA1 = Insert(ROLE_SUB_CURVED, pA);
        CPaint* pA2 = Insert(ROLE_SUB_CURVED, pA);
        CPaint* pA3 = Insert(ROLE_SUB_CURVED, pA);
        CPaint* pA21 = Insert(ROLE_SUB_CURVED, pA2);
        CPaint* pA22 = Insert(ROLE_SUB_CURVED, pA2);
        CPaint* pB1 = Insert(ROLE_SUB_CURVED, pB);
        branches = {pA, pB, pC, pA1, pA2, pA3, pA21, pA22, pB1};
        return pTheme;
    }
    // The same map with a box attached to a main branch, to a sub-branch
    // and to a sub-branch of a sub-branch; the boxes follow the branches.
    CPaint* MapWithObjects(const CDPoint& at, std::vector<CPaint*>& shapes)
    {
        CPaint* pTheme = Map(at, shapes);
        for (size_t n : {0u, 4u, 6u}) {
            CPaint* pBox = AddBox(at + CDPoint(0.0, 3000.0), false);
            std::vector<CPaint*> list{pBox};
            m_Doc.BeginUndoTransaction();
            EXPECT_EQ(CMapAttach(m_View).AttachShapesToBranch(list, shapes[n]), 1);
            m_Doc.EndUndoTransaction();
            shapes.push_back(pBox);
        }
        return pTheme;
    }
    // Lays out the first map so and the second one move by move, in each
    // style in turn, and compares them.
    void ExpectSameLayouts(CPaint* pFirst, const std::vector<CPaint*>& together, CPaint* pSecond,
                           const std::vector<CPaint*>& oneByOne);
};

// Where the controls of the branches stand, moved by offset, and their
// boxes; of an attached object its box.
std::vector<double> Places(const std::vector<CPaint*>& branches, const CDPoint& offset)
{
    std::vector<double> places;
    for (const CPaint* pBranch : branches) {
        for (size_t n : {0u, 1u}) {
            // An attached object has no controls: its box alone.
            const CDPoint p = pBranch->GetControls().size() > n ? ControlOnPage(*pBranch, n) + offset
                                                                : CDPoint();
            places.insert(places.end(), {p.x, p.y});
        }
        places.insert(places.end(),
                      {pBranch->GetBoundsMin()->x + offset.x, pBranch->GetBoundsMin()->y + offset.y,
                       pBranch->GetBoundsMax()->x + offset.x, pBranch->GetBoundsMax()->y + offset.y});
    }
    return places;
}

void MapLayoutRecalc::ExpectSameLayouts(CPaint* pFirst, const std::vector<CPaint*>& together, CPaint* pSecond,
                                        const std::vector<CPaint*>& oneByOne)
{
    ASSERT_EQ(together.size(), oneByOne.size());
    const CDPoint offset = pSecond->LocalToPage(CDPoint(0.0, 0.0)) - pFirst->LocalToPage(CDPoint(0.0, 0.0));

    auto expectSame = [&] {
        const std::vector<double> a = Places(together, offset);
        const std::vector<double> b = Places(oneByOne, CDPoint(0.0, 0.0));
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); i++)
            EXPECT_NEAR(a[i], b[i], 1e-6) << "shape " << i / 8 << ", value " << i % 8;
    };
    // The copies must agree before the layouts for the comparison to mean
    // anything: what is placed relative to the map (an attached object) as
    // well.
    {
        SCOPED_TRACE("as built");
        expectSame();
    }
    CMapTrees trees(m_View);
    COneMoveAtATime reference(m_Context);
    // Right first turns every main branch to one side, so that Radial
    // balances them back; Left then mirrors the right-hand ones.
    for (int nStyle :
         {MAP_LAYOUT_RIGHT, MAP_LAYOUT_RADIAL, MAP_LAYOUT_LEFT, MAP_LAYOUT_TOP, MAP_LAYOUT_BOTTOM}) {
        SCOPED_TRACE(nStyle);
        Drawing().SetMapLayout(nStyle);
        std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pFirst);
        ASSERT_NE(pTree, nullptr);
        CMapLayout layout(m_Context);
        layout.LayoutTheme(pTree->GetRoot(), nullptr);
        EXPECT_GT(layout.GetMoveCount(), 0);
        pTree = trees.BuildMapTree(pSecond);
        ASSERT_NE(pTree, nullptr);
        CMapLayout(reference, m_Context.GetDrawingScale(), m_Context.GetBranchDistance(), nStyle)
            .LayoutTheme(pTree->GetRoot(), nullptr);

        expectSame();
    }
}

TEST_F(MapLayoutRecalc, MovesRecalculatedTogetherEndWhereOneByOneWould)
{
    std::vector<CPaint*> together;
    std::vector<CPaint*> oneByOne;
    CPaint* pFirst = Map(CDPoint(2000.0, 2000.0), together);
    CPaint* pSecond = Map(CDPoint(2000.0, 9000.0), oneByOne);
    ExpectSameLayouts(pFirst, together, pSecond, oneByOne);
}

TEST_F(MapLayoutRecalc, AttachedObjectsFollowAlikeBothWays)
{
    std::vector<CPaint*> together;
    std::vector<CPaint*> oneByOne;
    CPaint* pFirst = MapWithObjects(CDPoint(2000.0, 2000.0), together);
    CPaint* pSecond = MapWithObjects(CDPoint(2000.0, 9000.0), oneByOne);
    ExpectSameLayouts(pFirst, together, pSecond, oneByOne);
}

TEST_F(MapLayoutRecalc, SortedMovesRecalculatedTogetherEndWhereOneByOneWould)
{
    std::vector<CPaint*> together;
    std::vector<CPaint*> oneByOne;
    CPaint* pFirst = Map(CDPoint(2000.0, 2000.0), together);
    CPaint* pSecond = Map(CDPoint(2000.0, 9000.0), oneByOne);
    ASSERT_EQ(together.size(), oneByOne.size());
    const CDPoint offset = pSecond->LocalToPage(CDPoint(0.0, 0.0)) - pFirst->LocalToPage(CDPoint(0.0, 0.0));

    CMapTrees trees(m_View);
    COneMoveAtATime reference(m_Context);
    struct Run {
        int nStyle;
        int nMethod;
        bool bAllLevels;
    };
    // Right first leaves every main branch pointing right, so that Radial
    // turns the first half over before laying out their sub-levels; Left
    // mirrors them all again. Both the name and the priority orders, on the
    // main branches alone and on every level.
    for (const Run& run :
         {Run{MAP_LAYOUT_RIGHT, 1, false}, Run{MAP_LAYOUT_RADIAL, 1, true}, Run{MAP_LAYOUT_LEFT, 3, true},
          Run{MAP_LAYOUT_RADIAL, 3, false}, Run{MAP_LAYOUT_TOP, 1, true}, Run{MAP_LAYOUT_BOTTOM, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "style " << run.nStyle << ", method " << run.nMethod
                                        << (run.bAllLevels ? ", all levels" : ", main branches"));
        Drawing().SetMapLayout(run.nStyle);
        std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pFirst);
        ASSERT_NE(pTree, nullptr);
        CMapSortedLayout layout(m_Context, run.nMethod, run.bAllLevels);
        layout.LayoutSortedTheme(pTree->GetRoot(), nullptr);
        EXPECT_GT(layout.GetMoveCount(), 0);
        pTree = trees.BuildMapTree(pSecond);
        ASSERT_NE(pTree, nullptr);
        CMapSortedLayout(reference, m_Context.GetDrawingScale(), m_Context.GetBranchDistance(), run.nStyle,
                         run.nMethod, run.bAllLevels)
            .LayoutSortedTheme(pTree->GetRoot(), nullptr);

        const std::vector<double> a = Places(together, offset);
        const std::vector<double> b = Places(oneByOne, CDPoint(0.0, 0.0));
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); i++)
            EXPECT_NEAR(a[i], b[i], 1e-6) << "branch " << i / 8 << ", value " << i % 8;
    }
}

}  // namespace
