// Walks over a group's members: the next and previous member the selection
// moves to, past members on hidden or locked layers and round the ends of
// the list; members by role, the quick symbols among them and the central
// theme.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/shapes/GroupPageFixture.h"
#include "tests/engine/shapes/LayerDrawing.h"

namespace {

using drawtest::CLayerDrawing;
using drawtest::kHiddenLayer;
using drawtest::kLockedLayer;

constexpr int kShownLayer = 3;

// A group of five members (indexes 0 to 4) on the layers a case gives.
struct LayerGroup {
    explicit LayerGroup(const std::vector<int>& layers)
    {
        m_Page.m_Page.m_Context.SetDocument(&m_Drawing);
        m_pGroup = m_Page.AddGroup(100, 100, 50, 50);
        for (int nLayer : layers)
            m_Page.AddBox(m_pGroup, 10, 10, 5, 5)->SetLayer(nLayer);
    }
    ~LayerGroup() { m_Page.m_Page.m_Context.SetDocument(&m_Page.m_Page.m_Drawing); }

    int IndexOf(const CPaint* pShape) const
    {
        return pShape != nullptr ? m_pGroup->IndexOfMember(pShape) : -1;
    }

    CGroupPage m_Page;
    CLayerDrawing m_Drawing;
    CGroup* m_pGroup = nullptr;
};

TEST(GroupMemberWalk, NextAndPreviousSkipHiddenAndLockedLayers)
{
    const int none = -1;
    const int H = kHiddenLayer;
    const int L = kLockedLayer;
    const int S = kShownLayer;
    struct Case {
        const char* id;
        std::vector<int> layers;
        int nFrom;
        int nNext;
        int nPrevious;
    };
    const Case cases[] = {
        {"neighbours", {none, none, none, none, none}, 2, 3, 1},
        {"past-the-ends", {none, none, none, none, none}, 4, 0, 3},
        {"from-the-first", {none, none, none, none, none}, 0, 1, 4},
        {"shown-layer-counts", {S, S, S, S, S}, 1, 2, 0},
        {"skips-hidden-and-locked", {none, H, L, none, H}, 0, 3, 3},
        {"wraps-past-locked", {S, none, L, H, L}, 1, 0, 0},
        // Every other member locked or hidden: the walk comes round.
        {"only-itself", {L, H, L, H, none}, 4, 4, 4},
        {"itself-though-locked", {L, H, L, H, L}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LayerGroup group(c.layers);
        EXPECT_EQ(group.IndexOf(group.m_pGroup->GetNextMember(c.nFrom)), c.nNext);
        EXPECT_EQ(group.IndexOf(group.m_pGroup->GetPreviousMember(c.nFrom)), c.nPrevious);
    }
}

TEST(GroupMemberWalk, NoMemberOutsideTheList)
{
    LayerGroup group({-1, -1});
    for (int n : {-1, 2, 99}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(group.m_pGroup->GetNextMember(n), nullptr);
        EXPECT_EQ(group.m_pGroup->GetPreviousMember(n), nullptr);
    }
    CGroup empty;
    EXPECT_EQ(empty.GetNextMember(0), nullptr);
    EXPECT_EQ(empty.GetPreviousMember(0), nullptr);
}

TEST(GroupMemberWalk, RolesSymbolsAndTheCentralTheme)
{
    struct Case {
        const char* id;
        std::vector<int> roles;  // -4 stands for a guide
        int nRole;
        bool bHasRole;
        int nTheme;  // index, -1 for none
    };
    const int guide = -4;
    const Case cases[] = {
        {"theme-wins", {ROLE_NONE, ROLE_MAIN_CLOUDY, ROLE_CENTRAL_THEME}, ROLE_MAIN_CLOUDY, true, 2},
        {"first-plain-shape", {ROLE_SUB_CURVED, ROLE_NONE, ROLE_NONE}, ROLE_LEGEND, false, 1},
        {"guides-are-no-theme", {guide, ROLE_SUB_CURVED}, ROLE_SUB_CURVED, true, -1},
        {"empty", {}, ROLE_NONE, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
        for (int nRole : c.roles) {
            CBoxShape* pShape = nRole == guide ? page.AddGuide(pGroup, 0, 0)
                                               : page.AddBox(pGroup, 1, 1, 0, 0);
            pShape->SetRole(nRole == guide ? ROLE_NONE : nRole);
        }
        EXPECT_EQ(pGroup->HasMemberWithRole(c.nRole) != FALSE, c.bHasRole);
        const CPaint* pTheme = pGroup->FindCentralTheme();
        EXPECT_EQ(pTheme != nullptr ? pGroup->IndexOfMember(pTheme) : -1, c.nTheme);
    }
}

TEST(GroupMemberWalk, QuickSymbolsAreCountedByIndex)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
    // Roles 50 and 66 are the symbols of indexes 0 and 1, 36 that of 45;
    // 25 and the map roles name no symbol.
    for (int nRole : {50, 66, 50, 36, 25, int(ROLE_MAIN_CLOUDY), int(ROLE_NONE)})
        page.AddBox(pGroup, 1, 1, 0, 0)->SetRole(nRole);
    std::array<int, kQuickSymbolCount> counts{};
    counts[1] = 10;
    CGroup::CountSymbolCodes(pGroup, counts);
    CGroup::CountSymbolCodes(nullptr, counts);
    std::array<int, kQuickSymbolCount> expected{};
    expected[0] = 2;
    expected[1] = 11;
    expected[45] = 1;
    EXPECT_EQ(counts, expected);
}

}  // namespace
