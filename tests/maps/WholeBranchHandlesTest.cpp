// The selection handles of a branch stand round the branch as drawn, where
// its placement took it, whether it was added, imported or arranged.
#include <memory>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "maps/MapArrange.h"
#include "maps/MapLayout.h"
#include "maps/OutlineImport.h"
#include "tests/maps/MapFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

class WholeBranchHandles : public MapFixture {
protected:
    // Collects pointers to the map objects directly under the root, in member order. Sub-branches
    // turn up here as well, since the counts tested below include them, so no descent into the
    // branches is needed. The pointers are borrowed, not owned.
    std::vector<CPaint*> Branches()
    {
        std::vector<CPaint*> branches;
        for (int n = 0; n < Root()->GetMemberCount(); ++n)
            if (Root()->GetMember(n)->IsMapObject())
                branches.push_back(Root()->GetMember(n));
        return branches;
    }
    // Each of the eight handles on the edge of the branch's bounds, at its
    // place there, and the handle box the bounds grown by the margin.
    static void ExpectHandlesOnBounds(CPaint& branch)
    {
        // Brings the handles and their box up to date before anything is compared.
        branch.UpdateHandles();
        const CDPoint lo = *branch.GetBoundsMin();
        const CDPoint hi = *branch.GetBoundsMax();
        const CDPoint size = hi - lo;
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the caller's loop
        // still goes on to the next branch.
        ASSERT_EQ(branch.GetHandles().size(), 8U);
        for (int i = 0; i < 8; ++i) {
            const CDPoint expected = lo + CPaint::FramePoint(i, size.x, size.y);
            // The handle point is local to the branch while the bounds are on the page, so it is
            // converted before the two are compared.
            const CDPoint p = branch.LocalToPage(branch.HandlePoint(i));
            EXPECT_NEAR(p.x, expected.x, kNear) << "handle " << i << " of " << branch.ObjID();
            EXPECT_NEAR(p.y, expected.y, kNear) << "handle " << i << " of " << branch.ObjID();
        }
        // The box is compared with the bare bounds, so the margin has to fit within kNear.
        const CDRect& box = branch.GetHandleBox();
        EXPECT_NEAR(box.left, lo.x, kNear) << branch.ObjID();
        EXPECT_NEAR(box.top, lo.y, kNear) << branch.ObjID();
        EXPECT_NEAR(box.right, hi.x, kNear) << branch.ObjID();
        EXPECT_NEAR(box.bottom, hi.y, kNear) << branch.ObjID();
    }

    static constexpr double kNear = 3.0;
    CMapArrange m_Arrange{m_View};
};

}  // namespace

TEST_F(WholeBranchHandles, AddedBranchesShowThemWhereTheyAreDrawn)
{
    CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, CDPoint(1500, 1000));
    CPaint* pTravel = Insert(ROLE_MAIN_CURVED, pTheme);
    Insert(ROLE_SUB_CURVED, pTravel);
    Insert(ROLE_SUB_CURVED, pTravel);
    Insert(ROLE_MAIN_ARROW, pTheme);
    const std::vector<CPaint*> branches = Branches();
    // Four is the number of Insert calls; the central theme is not counted.
    ASSERT_EQ(branches.size(), 4U);
    for (CPaint* pBranch : branches)
        ExpectHandlesOnBounds(*pBranch);
}

TEST_F(WholeBranchHandles, ImportedAndArrangedOutline)
{
    // These pointers own the masters, while COutlineMasters takes plain pointers from them, so
    // they have to live through the import.
    const std::unique_ptr<CPaint> pTheme = minddata::NewCentralTheme();
    const std::unique_ptr<CPaint> pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    const std::unique_ptr<CPaint> pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED);
    COutlineMasters masters;
    masters.pTheme = pTheme.get();
    masters.pMain = pMain.get();
    masters.pSub = pSub.get();
    // Carriage returns separate the topics and leading tabs give the depth: Train and Car, with
    // two tabs, go under Travel. Of the six topics five are branches, "Trip plan" being the theme.
    ImportOutlineText(m_View, "Trip plan\r\tTravel\r\t\tTrain\r\t\tCar\r\tBudget\r\tPlaces", masters);
    ASSERT_EQ(Branches().size(), 5U);
    for (CPaint* pBranch : Branches())
        ExpectHandlesOnBounds(*pBranch);
    m_Arrange.ArrangeMap(MAP_LAYOUT_RIGHT);
    // The branches are collected again and checked a second time, now at the places the
    // arrangement gave them.
    for (CPaint* pBranch : Branches())
        ExpectHandlesOnBounds(*pBranch);
}
