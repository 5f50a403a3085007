// CArenaArray: the registry's small arrays in its arena, checked against a
// std::vector doing the same steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/cells/RegistryArena.h"

namespace {

TEST(ArenaArrayTest, FollowsAVector)
{
    CRegistryArena arena;
    struct Step {
        const char* id;
        int nPush;
        int nPop;
        int nKeep;  // truncate to this many, or -1
    };
    const Step steps[] = {
        {"first", 1, 0, -1},      {"grow", 40, 0, -1},   {"pop", 0, 3, -1},    {"truncate", 0, 0, 10},
        {"grow-again", 9, 0, -1}, {"to-empty", 0, 0, 0}, {"refill", 5, 1, -1},
    };
    CArenaArray<uint64_t> array;
    std::vector<uint64_t> oracle;
    uint64_t nNext = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        for (int i = 0; i < step.nPush; ++i) {
            array.PushBack(arena, nNext);
            oracle.push_back(nNext++);
        }
        for (int i = 0; i < step.nPop; ++i) {
            array.PopBack();
            oracle.pop_back();
        }
        if (step.nKeep >= 0) {
            array.Truncate(static_cast<size_t>(step.nKeep));
            oracle.resize(static_cast<size_t>(step.nKeep));
        }
        ASSERT_EQ(array.size(), oracle.size());
        EXPECT_EQ(array.empty(), oracle.empty());
        EXPECT_GE(array.capacity(), array.size());
        EXPECT_EQ(std::vector<uint64_t>(array.begin(), array.end()), oracle);
        if (!oracle.empty()) {
            EXPECT_EQ(array.back(), oracle.back());
        }
    }
    array.Release(arena);
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    // Released, it starts again from nothing.
    array.PushBack(arena, 5);
    EXPECT_EQ(array[0], 5u);
    array.Release(arena);
}

// The block grows by at most half of what it holds (and from 4 elements by
// at most a third, so an entry of six dependents keeps a block of six).
TEST(ArenaArrayTest, GrowsByHalfThenAThird)
{
    CRegistryArena arena;
    CArenaArray<uint64_t> array;
    struct Row {
        const char* id;
        size_t nSize;
        size_t nCapacity;
    };
    const Row rows[] = {
        {"one", 1, 1},  {"two", 2, 2},   {"three", 3, 4}, {"four", 4, 4},       {"five", 5, 6},
        {"six", 6, 6},  {"seven", 7, 8}, {"nine", 9, 12}, {"thirteen", 13, 16}, {"seventeen", 17, 24},
        {"25", 25, 32}, {"33", 33, 48},  {"49", 49, 64},  {"65", 65, 96},
    };
    uint64_t nNext = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        while (array.size() < row.nSize)
            array.PushBack(arena, nNext++);
        EXPECT_EQ(array.capacity(), row.nCapacity);
        for (size_t i = 0; i < array.size(); i++)
            ASSERT_EQ(array[i], i);
    }
    array.Release(arena);
}

}  // namespace
