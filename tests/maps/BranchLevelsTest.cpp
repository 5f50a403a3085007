// The deepest branch level of a page and the Branch Levels commands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "maps/BranchLevels.h"

namespace {

// A null page, an empty one and one with only the theme's level 0 all give 0, so that result does
// not tell them apart. Otherwise the highest member level counts, wherever it stands in the order.
TEST(BranchLevels, TheDeepestLevelAmongThePagesMembers)
{
    EXPECT_EQ(branch_levels::GetDeepestBranchLevel(nullptr), 0);
    struct Case {
        const char* id;
        std::vector<int> levels;
        int nDeepest;
    };
    const Case kCases[] = {
        {"empty", {}, 0},           {"theme-only", {0}, 0},
        {"one-level", {0, 1}, 1},   {"unordered", {2, 0, 3, 1}, 3},
        {"deep", {0, 250, 7}, 250},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // A new group for each case, since members left over from an earlier one could raise the
        // maximum.
        CGroup page;
        for (int nLevel : c.levels) {
            auto pShape = std::make_unique<CShape>();
            pShape->SetLevel(nLevel);
            page.AddChild(std::move(pShape));
        }
        EXPECT_EQ(branch_levels::GetDeepestBranchLevel(&page), c.nDeepest);
    }
}

TEST(BranchLevels, ItemsStopAtLevel199AndCommandsNameTheirLevels)
{
    struct Case {
        int nDeepest;
        int nItems;
    };
    // "All", then "No levels" and one item per level below the deepest.
    const Case kCases[] = {{0, 1}, {1, 2}, {3, 4}, {199, 200}, {200, 201}, {250, 201}, {-1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nDeepest);
        // A deepest level of 3 gives "All", "No levels", 1 and 2, so 4 items. Past 200 the count
        // stays at 201, and a negative depth leaves only "All".
        EXPECT_EQ(branch_levels::GetItemCount(c.nDeepest), c.nItems);
    }
    EXPECT_EQ(branch_levels::kLastCommand, 35130u);
    // The first command means all levels and maps to -1; from there each command is its level
    // count plus 34931, so the last gives 35130 - 34931 = 199.
    EXPECT_EQ(branch_levels::GetLevelsOfCommand(34930), -1);
    EXPECT_EQ(branch_levels::GetLevelsOfCommand(34931), 0);
    EXPECT_EQ(branch_levels::GetLevelsOfCommand(35130), 199);
}

}  // namespace
