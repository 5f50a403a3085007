// Turning a point about a centre and the angle between two directions seen
// from a centre, with the engine's pi for straight-up and straight-down
// directions.
#include "engine/shapes/TransformOps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/cells/EngineMath.h"

namespace {

TEST(RotatePointAbout, Table)
{
    struct Row {
        const char* id;
        CDPoint centre, point;
        double angle;
        CDPoint out;
    };
    const Row rows[] = {
        {"quarter turn about a centre", {1, 1}, {2, 1}, kEngineHalfPi, {1, 2}},
        {"half turn", {5, 5}, {7, 8}, kEnginePi, {3, 2}},
        {"about the origin", {0, 0}, {0, 3}, -kEngineHalfPi, {3, 0}},
        {"the centre itself", {4, -2}, {4, -2}, 1.0, {4, -2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CDPoint out = RotatePointAbout(row.centre, row.point, row.angle);
        EXPECT_NEAR(out.x, row.out.x, 1e-9);
        EXPECT_NEAR(out.y, row.out.y, 1e-9);
    }
    // No turn leaves the point exact, however far out it lies.
    const CDPoint far(1e17 + 3, -7.125);
    const CDPoint same = RotatePointAbout(CDPoint(0.1, 0.2), far, 0.0);
    EXPECT_EQ(same.x, far.x);
    EXPECT_EQ(same.y, far.y);
}

TEST(AngleBetween, Table)
{
    struct Row {
        const char* id;
        CDPoint centre, a, b;
        double out;
    };
    const Row rows[] = {
        {"a below, b right (y down)", {0, 0}, {0, 5}, {5, 0}, kEngineHalfPi},
        {"a above, b right", {0, 0}, {0, -5}, {5, 0}, -kEngineHalfPi},
        {"a on the centre counts as up", {2, 2}, {2, 2}, {3, 2}, -kEngineHalfPi},
        {"same direction", {1, 1}, {2, 2}, {5, 5}, 0},
        {"not normalised",
         {0, 0},
         {-1, -0.0001},
         {-1, 0.0001},
         std::atan2(-0.0001, -1) - std::atan2(0.0001, -1)},
        {"b straight down", {0, 0}, {1, 0}, {0, 3}, -kEngineHalfPi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_DOUBLE_EQ(AngleBetween(row.centre, row.a, row.b), row.out);
    }
    // The straight directions use the engine's pi, not the exact one.
    EXPECT_EQ(AngleBetween(CDPoint(0, 0), CDPoint(0, 1), CDPoint(1, 0)), 1.57079632675);
}

}  // namespace
