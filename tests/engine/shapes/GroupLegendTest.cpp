// The layouts kept inside map groups: a legend's entries stacked below one
// another beside their symbols from the frame's line weight (complete
// entries only), and the three marks along the line of a boxed main branch,
// placed on the part of the line outside its parent's box.
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/shapes/BranchFixture.h"
#include "tests/engine/shapes/GroupPageFixture.h"

namespace {

struct Place {
    double x;
    double y;
};

Place PinOf(const CPaint* pShape)
{
    return Place{pShape->GetTransformCells()->PinX.GetValue(), pShape->GetTransformCells()->PinY.GetValue()};
}

// A legend: its frame (line weight 4), then symbol and label pairs: a symbol
// of 40 x 50 with a label of 100 x 30 whose pin stands at x 300, a symbol of
// 60 x 20 with a label of 80 x 40 at x 10, and, when asked, a last symbol
// without its label at (999, 888).
struct Legend {
    explicit Legend(bool bUnpaired, int nRole = ROLE_LEGEND)
    {
        m_pGroup = m_Page.AddGroup(500, 500, 250, 250);
        m_pGroup->SetRole(nRole);
        m_pFrame = m_Page.AddBox(m_pGroup, 500, 500, 250, 250);
        m_pFrame->GetLineStyle()->LineWeight = 4;
        m_Entries.push_back(m_Page.AddBox(m_pGroup, 40, 50, 0, 0));
        m_Entries.push_back(m_Page.AddBox(m_pGroup, 100, 30, 300, 0));
        m_Entries.push_back(m_Page.AddBox(m_pGroup, 60, 20, 0, 0));
        m_Entries.push_back(m_Page.AddBox(m_pGroup, 80, 40, 10, 0));
        if (bUnpaired)
            m_Entries.push_back(m_Page.AddBox(m_pGroup, 30, 30, 999, 888));
    }

    CGroupPage m_Page;
    CGroup* m_pGroup = nullptr;
    CBoxShape* m_pFrame = nullptr;
    std::vector<CBoxShape*> m_Entries;
};

TEST(GroupLegend, EntriesStackBesideTheirSymbols)
{
    // m = 2 (half the frame's weight); the widest symbol is 60, so labels
    // stand at x 60 + 2 + 20. The first entry starts at y 22: its label is
    // lower than its symbol and is centred on it; the second entry starts
    // 50 + 20 further down, its symbol centred on its taller label.
    struct Case {
        const char* id;
        bool bUnpaired;
    };
    const Case cases[] = {{"complete-entries", false}, {"last-symbol-without-label", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Legend legend(c.bUnpaired);
        legend.m_pGroup->LayoutLegend();
        const Place expected[] = {{2, 22}, {82, 32}, {2, 102}, {82, 92}};
        for (size_t i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[i]).x, expected[i].x);
            EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[i]).y, expected[i].y);
        }
        if (c.bUnpaired) {
            EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[4]).x, 999) << "a symbol without a label stays";
            EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[4]).y, 888);
        }
        // The frame's size: the labels' right edge before the pass (300 +
        // 100) and the last entry's bottom (152), with m on each side.
        EXPECT_DOUBLE_EQ(legend.m_pGroup->GetTransformCells()->Width.GetValue(), 404);
        EXPECT_DOUBLE_EQ(legend.m_pGroup->GetTransformCells()->Height.GetValue(), 156);
        EXPECT_DOUBLE_EQ(PinOf(legend.m_pFrame).x, 250) << "the frame itself is not moved";
    }
}

TEST(GroupLegend, LineWeightOfALegendReachesItsFrameAndLaysItOut)
{
    Legend legend(false);
    legend.m_pFrame->GetLineStyle()->LineWeight = 1;
    legend.m_pGroup->SetLineWeight(4);
    EXPECT_EQ(legend.m_pFrame->GetLineStyle()->LineWeight, 4);
    EXPECT_EQ(legend.m_Entries[0]->GetLineStyle()->LineWeight, 1);
    EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[0]).x, 2);
    EXPECT_DOUBLE_EQ(PinOf(legend.m_Entries[0]).y, 22);
}

TEST(GroupLegend, OtherGroupsAreNotLaidOut)
{
    Legend notLegend(false, ROLE_NONE);
    notLegend.m_pGroup->LayoutLegend();
    EXPECT_DOUBLE_EQ(PinOf(notLegend.m_Entries[1]).x, 300);
    EXPECT_DOUBLE_EQ(notLegend.m_pGroup->GetTransformCells()->Width.GetValue(), 500);
}

class GroupBranchMarks : public BranchFixture {
protected:
    // A boxed main branch (role nRole) of 300 x 100 whose local point (0, 50)
    // lies on the page at (1000, 1000), holding its line group (300 long
    // along y 50, with nMarks marks at x 5) and nOthers more members.
    CGroup* AddMainBranch(int nRole, int nMarks, int nOthers)
    {
        CGroup* pBranch = AddGroup(m_Page.m_pRoot, CDRect(1000, 950, 1300, 1050));
        pBranch->SetRole(nRole);
        AddControl(pBranch, 0, 50);
        AddControl(pBranch, 300, 50);
        m_pLine = AddGroup(pBranch, CDRect(0, 45, 300, 55));
        m_pLine->BeginX.SetValue(0);
        m_pLine->BeginY.SetValue(50);
        m_pLine->EndX.SetValue(300);
        m_pLine->EndY.SetValue(50);
        for (int k = 0; k < nMarks; k++)
            m_Page.AddShape(m_pLine, MakeBox(5));
        for (int k = 0; k < nOthers; k++)
            m_Page.AddShape(pBranch, MakeBox(100));
        return pBranch;
    }

    static std::unique_ptr<CPaint> MakeBox(double x)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(4, 4, x, 5);
        return pBox;
    }

    std::vector<double> MarkPins() const
    {
        std::vector<double> pins;
        for (int k = 0; k < m_pLine->GetMemberCount(); k++)
            pins.push_back(m_pLine->GetMember(k)->GetTransformCells()->PinX.GetValue());
        return pins;
    }

    CGroup* m_pLine = nullptr;
};

TEST_F(GroupBranchMarks, MarksShareTheLineOutsideTheParentsBox)
{
    struct Case {
        const char* id;
        int nRole;
        int nMarks;
        int nOthers;
        bool bParent;
        std::vector<double> pins;
    };
    const Case cases[] = {
        // The line leaves the parent's box (to x 1100 on the page) at 100.
        {"outside-the-parent", ROLE_MAIN_CLOUDY, 3, 3, true, {120, 160, 220}},
        {"without-a-parent", ROLE_MAIN_STAR, 3, 3, false, {30, 90, 180}},
        {"not-a-boxed-style", ROLE_MAIN_ARROW, 3, 3, false, {5, 5, 5}},
        {"too-few-members", ROLE_MAIN_CLOUDY, 3, 2, false, {5, 5, 5}},
        {"too-few-marks", ROLE_MAIN_CLOUDY, 2, 3, false, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pTheme = AddTheme();
        pTheme->UpdateBounds();
        CGroup* pBranch = AddMainBranch(c.nRole, c.nMarks, c.nOthers);
        if (c.bParent) {
            pBranch->GlueToParentConnection(pTheme);
            ASSERT_EQ(pBranch->GetParentBranch(), pTheme);
        }
        pBranch->ArrangeMembers();
        const std::vector<double> pins = MarkPins();
        ASSERT_EQ(pins.size(), c.pins.size());
        for (size_t k = 0; k < pins.size(); k++)
            EXPECT_NEAR(pins[k], c.pins[k], 1e-9) << "mark " << k;
    }
}

}  // namespace
