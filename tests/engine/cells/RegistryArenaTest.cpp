// CRegistryArena: blocks by size class, reuse of freed blocks, large blocks
// from the heap, many chunks, and containers over its allocator.
#include "engine/cells/RegistryArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

TEST(RegistryArenaTest, BlocksAreAlignedApartAndReusedBySize)
{
    CRegistryArena arena;
    struct Case {
        const char* id;
        size_t nFirst;
        size_t nSecond;  // a size of the same class as nFirst
    };
    const Case cases[] = {
        {"tiny", 1, 16},
        {"between-grains", 17, 32},
        {"entry-sized", 150, 160},
        {"largest-pooled", CRegistryArena::kMaxBlock - 5, CRegistryArena::kMaxBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        void* a = arena.Allocate(c.nFirst);
        void* b = arena.Allocate(c.nFirst);
        ASSERT_NE(a, b);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % CRegistryArena::kGrain, 0u);
        // Both blocks are whole: writing one leaves the other.
        std::memset(a, 0x11, c.nFirst);
        std::memset(b, 0x22, c.nFirst);
        EXPECT_EQ(static_cast<unsigned char*>(a)[c.nFirst - 1], 0x11);
        // A freed block serves the next request of its class.
        arena.Deallocate(a, c.nFirst);
        EXPECT_EQ(arena.Allocate(c.nSecond), a);
        arena.Deallocate(b, c.nFirst);
    }
}

TEST(RegistryArenaTest, LargeBlocksAndManyChunks)
{
    CRegistryArena arena;
    // Beyond the pooled sizes: the heap's, written whole.
    void* pLarge = arena.Allocate(CRegistryArena::kMaxBlock + 1);
    std::memset(pLarge, 0x33, CRegistryArena::kMaxBlock + 1);
    arena.Deallocate(pLarge, CRegistryArena::kMaxBlock + 1);

    // Enough blocks for chunks up to the largest size: none overlaps another.
    std::set<uintptr_t> starts;
    std::vector<void*> blocks;
    const size_t kSize = 48;
    for (int i = 0; i < 200000; ++i) {
        void* p = arena.Allocate(kSize);
        std::memset(p, i & 0xff, kSize);
        blocks.push_back(p);
        starts.insert(reinterpret_cast<uintptr_t>(p));
    }
    EXPECT_EQ(starts.size(), blocks.size());
    uintptr_t nPrevEnd = 0;
    for (uintptr_t nStart : starts) {
        EXPECT_GE(nStart, nPrevEnd);
        nPrevEnd = nStart + kSize;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[kSize - 1], static_cast<unsigned char>(i & 0xff));
}

TEST(RegistryArenaTest, ContainersOverTheAllocator)
{
    CRegistryArena arena;
    CRegistryAllocator<int> alloc(&arena);
    std::vector<int, CRegistryAllocator<int>> numbers(alloc);
    for (int i = 0; i < 5000; ++i)
        numbers.push_back(i);
    using Map = std::unordered_map<
        int, std::vector<int, CRegistryAllocator<int>>, std::hash<int>, std::equal_to<int>,
        CRegistryAllocator<std::pair<const int, std::vector<int, CRegistryAllocator<int>>>>>;
    Map map{Map::allocator_type(&arena)};
    for (int i = 0; i < 3000; ++i)
        map.try_emplace(i % 700, std::vector<int, CRegistryAllocator<int>>(alloc)).first->second.push_back(i);
    EXPECT_EQ(map.size(), 700u);
    EXPECT_EQ(map.at(699).size(), 4u);
    EXPECT_EQ(numbers[4999], 4999);
    // Allocators over the same arena are interchangeable; over another, not.
    CRegistryArena other;
    EXPECT_TRUE(CRegistryAllocator<double>(&arena) == alloc);
    EXPECT_FALSE(CRegistryAllocator<int>(&other) == alloc);
}

}  // namespace
