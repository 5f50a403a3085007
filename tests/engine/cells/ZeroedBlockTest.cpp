// Zeroed blocks of every kind the allocator hands out (heap, mapped pages,
// huge pages with and without a partial last page): each is zeroed and
// writable over its whole length, apart from the others, and given back.
#include "engine/cells/ZeroedBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

TEST(ZeroedBlockTest, BlocksAreZeroedWholeAndApart)
{
    struct Case {
        const char* id;
        size_t nBytes;
    };
    const Case cases[] = {
        {"empty", 0},
        {"heap", 1000},
        {"mapped", size_t{1} << 20},
        {"one-huge-page", size_t{2} << 20},
        {"huge-and-a-partial-page", (size_t{3} << 20) + 5},
        {"several-huge-pages", size_t{8} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* a = static_cast<unsigned char*>(AllocateZeroed(c.nBytes));
        auto* b = static_cast<unsigned char*>(AllocateZeroed(c.nBytes));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(std::all_of(a, a + c.nBytes, [](unsigned char n) { return n == 0; }));
        // Both blocks are whole: writing one to its last byte leaves the other.
        std::memset(a, 0x5A, c.nBytes);
        EXPECT_TRUE(std::all_of(b, b + c.nBytes, [](unsigned char n) { return n == 0; }));
        if (c.nBytes > 0) {
            EXPECT_EQ(a[c.nBytes - 1], 0x5A);
        }
        FreeZeroed(a, c.nBytes);
        FreeZeroed(b, c.nBytes);
    }
    FreeZeroed(nullptr, size_t{4} << 20);
}

}  // namespace
