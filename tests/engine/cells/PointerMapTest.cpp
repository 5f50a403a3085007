// The address map against std::unordered_map as the oracle: a long
// deterministic mix of inserts, finds and erases (erasing shifts the probe
// runs back, the case most likely to lose an element), clearing and reuse.
#include "engine/cells/PointerMap.h"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(PointerMap, AgreesWithAStandardMap)
{
    // Addresses from one block, so that many share their home slots.
    std::vector<int64_t> block(4096);
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, block.size() - 1);
    std::uniform_int_distribution<int> op(0, 9);
    CPointerMap map;
    std::unordered_map<const void*, void*> oracle;
    for (int step = 0; step < 200000; step++) {
        const void* pKey = &block[pick(random)];
        void* pValue = &block[pick(random)];
        const int nOp = op(random);
        if (nOp < 5) {
            const bool bNew = oracle.emplace(pKey, pValue).second;
            ASSERT_EQ(map.Insert(pKey, pValue), bNew) << step;
        } else if (nOp < 8) {
            ASSERT_EQ(map.Erase(pKey), oracle.erase(pKey) == 1) << step;
        } else {
            auto it = oracle.find(pKey);
            ASSERT_EQ(map.Find(pKey), it != oracle.end() ? it->second : nullptr) << step;
        }
        ASSERT_EQ(map.Size(), oracle.size());
        if (step % 50000 == 49999) {
            for (const auto& pair : oracle)
                ASSERT_EQ(map.Find(pair.first), pair.second);
            map.Clear();
            oracle.clear();
            ASSERT_EQ(map.Find(pKey), nullptr);
        }
    }
}

TEST(PointerMap, NullIsNeverStored)
{
    CPointerMap map;
    int n = 0;
    EXPECT_FALSE(map.Insert(nullptr, &n));
    EXPECT_FALSE(map.Insert(&n, nullptr));
    EXPECT_TRUE(map.Insert(&n));
    EXPECT_EQ(map.Find(&n), &n);
    EXPECT_FALSE(map.Erase(nullptr));
    EXPECT_EQ(map.Size(), 1u);
}

}  // namespace
