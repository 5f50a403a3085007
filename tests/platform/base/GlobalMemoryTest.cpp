// Global memory blocks: exact sizes, zero-initialisation, lock counts,
// resizing that keeps contents, and handles that are not (or no longer)
// blocks.
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(GlobalMemory, AllocationSizesAndZeroInit)
{
    // Sizes such as 13 and 4097 are not multiples of a usual allocation unit, so a GlobalSize that
    // reported a rounded size would show. A zero size still yields a real handle that can be
    // locked and freed. The last row lies above 1 MiB, where blocks get a mapping of their own.
    const struct {
        const char* id;
        UINT flags;
        size_t size;
    } rows[] = {
        {"GPTR", GPTR, 13},
        {"GHND", GHND, 4097},
        {"zero size", GPTR, 0},
        {"a large block", GHND, (size_t(3) << 20) + 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL h = GlobalAlloc(row.flags, row.size);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), row.size);
        // GPTR gives a fixed block and GHND a moveable one. Going through GlobalLock works for
        // both, whereas using the handle as a pointer holds only for fixed blocks.
        auto* bytes = static_cast<BYTE*>(GlobalLock(h));
        ASSERT_NE(bytes, nullptr);
        for (size_t i = 0; i < row.size; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
        // Blocks keep the alignment of malloc: any value can live in them.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % 16, 0u);
        GlobalUnlock(h);
        // GlobalFree returns null on success and the handle itself on failure, the reverse of what
        // a pointer result usually suggests.
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
}

TEST(GlobalMemory, FixedHandleIsThePointer)
{
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(GlobalHandle(h), h);
    // A fixed block's lock count stays 0, as on Windows.
    EXPECT_EQ(GlobalFlags(h), 0u);
    // FALSE although GlobalLock was called above: locks on a fixed block are not counted, so there
    // is nothing to release.
    EXPECT_FALSE(GlobalUnlock(h));
    GlobalFree(h);
}

TEST(GlobalMemory, MoveableBlocksCountLocks)
{
    HGLOBAL h = GlobalAlloc(GHND, 4);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalFlags(h), 0u);
    EXPECT_NE(GlobalLock(h), nullptr);
    EXPECT_NE(GlobalLock(h), nullptr);
    // GMEM_LOCKCOUNT masks out the part of the flags that holds the count.
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    // The result tells whether the block is still locked, not whether the call worked: the count
    // goes from 2 to 1 and gives TRUE, then from 1 to 0 and gives FALSE. A further call also gives
    // FALSE and must not take the count below 0.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));  // not locked any more
    EXPECT_EQ(GlobalFlags(h), 0u);
    GlobalFree(h);
}

TEST(GlobalMemory, ReAllocKeepsContents)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 5);
    ASSERT_NE(h, nullptr);
    std::memcpy(GlobalLock(h), "abcde", 5);
    GlobalUnlock(h);

    // GMEM_ZEROINIT clears only the added bytes, 5 to 99999, and leaves the first five alone. The
    // handle may change, so from here on only the returned one may be used.
    HGLOBAL grown = GlobalReAlloc(h, 100000, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(GlobalSize(grown), 100000u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(grown));
    EXPECT_EQ(std::memcmp(bytes, "abcde", 5), 0);
    for (size_t i = 5; i < 100000; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(grown);
    // Whether the block moves is up to the allocator, so the old handle is checked only when the
    // new one differs.
    if (grown != h) {
        EXPECT_EQ(GlobalSize(h), 0u);  // the old handle died with the move
    }

    HGLOBAL shrunk = GlobalReAlloc(grown, 3, GMEM_MOVEABLE);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(GlobalSize(shrunk), 3u);
    EXPECT_EQ(std::memcmp(GlobalLock(shrunk), "abc", 3), 0);
    GlobalUnlock(shrunk);

    // GMEM_MODIFY changes the flags only.
    EXPECT_EQ(GlobalReAlloc(shrunk, 999, GMEM_MODIFY | GMEM_MOVEABLE), shrunk);
    // The 999 passed with GMEM_MODIFY is ignored, so the block keeps its 3 bytes.
    EXPECT_EQ(GlobalSize(shrunk), 3u);
    EXPECT_EQ(GlobalFree(shrunk), nullptr);
}

// Blocks from 1 MiB on live in mappings of their own: resizing across that
// size and within it keeps the bytes, the lock count and the zeroed growth.
TEST(GlobalMemory, ReAllocAcrossTheLargeBlockSizeKeepsContents)
{
    constexpr size_t kMiB = size_t(1) << 20;
    // The four rows cover each way a resize can meet the 1 MiB boundary: upwards across it,
    // growing above it, shrinking above it, and downwards across it.
    const struct {
        const char* id;
        size_t from;
        size_t to;
    } rows[] = {
        {"heap to mapping", 5000, 3 * kMiB},
        {"mapping grown", 3 * kMiB, 7 * kMiB + 3},
        {"mapping shrunk", 7 * kMiB, 2 * kMiB},
        {"mapping to heap", 3 * kMiB, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, row.from);
        ASSERT_NE(h, nullptr);
        auto* bytes = static_cast<BYTE*>(GlobalLock(h));
        // Seven is odd, so the pattern runs through all 256 byte values before it repeats: 1, 8,
        // 15 and so on. Bytes displaced by less than 256 would therefore not match after the
        // resize.
        for (size_t i = 0; i < row.from; ++i)
            bytes[i] = static_cast<BYTE>(i * 7 + 1);
        // The block is still locked here. GMEM_MOVEABLE allows it to move even so, which makes the
        // earlier bytes pointer unusable.
        HGLOBAL moved = GlobalReAlloc(h, row.to, GMEM_MOVEABLE | GMEM_ZEROINIT);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(GlobalSize(moved), row.to);
        EXPECT_EQ(GlobalFlags(moved), 1u) << "the lock count moves with the block";
        // This is a second lock on top of the one carried over by the resize, hence the two
        // GlobalUnlock calls below.
        bytes = static_cast<BYTE*>(GlobalLock(moved));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % 16, 0u);
        // When the block grew, the bytes from row.from on must be zero; when it shrank, only the
        // pattern part is compared.
        for (size_t i = 0; i < row.to; ++i)
            ASSERT_EQ(bytes[i], i < row.from ? static_cast<BYTE>(i * 7 + 1) : 0) << i;
        GlobalUnlock(moved);
        GlobalUnlock(moved);
        EXPECT_EQ(GlobalFree(moved), nullptr);
    }
}

TEST(GlobalMemory, OversizedRequestsFailWithoutHarm)
{
    // One byte more than 1 GiB is refused, with a null result and no exception.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, (size_t(1) << 30) + 1), nullptr);
    // Adding even one byte of bookkeeping to the largest size_t would wrap round to 0, so such a
    // size has to be refused before any sum is made with it.
    EXPECT_EQ(GlobalAlloc(GHND, ~size_t(0)), nullptr);

    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 4);
    std::memcpy(h, "keep", 4);
    // A failed resize leaves the old block valid, with its size and bytes, so the caller still
    // owns h and must free it.
    EXPECT_EQ(GlobalReAlloc(h, ~size_t(0) - 8, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(std::memcmp(h, "keep", 4), 0);
    GlobalFree(h);
}

TEST(GlobalMemory, InvalidHandles)
{
    int onStack = 0;
    void* fromMalloc = std::malloc(64);
    HGLOBAL freed = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_EQ(GlobalFree(freed), nullptr);

    HGLOBAL live = GlobalAlloc(GMEM_FIXED, 32);

    // The last row points 16 bytes into a live block, so it is aligned like a real handle and lies
    // in memory the allocator owns. Neither property is enough to accept a pointer as a block.
    const struct {
        const char* id;
        HGLOBAL h;
    } rows[] = {
        {"stack", &onStack},
        {"malloc", fromMalloc},
        {"freed", freed},
        {"inside a block", static_cast<BYTE*>(live) + 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GlobalSize(row.h), 0u);
        EXPECT_EQ(GlobalLock(row.h), nullptr);
        EXPECT_FALSE(GlobalUnlock(row.h));
        EXPECT_EQ(GlobalReAlloc(row.h, 8, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFlags(row.h), UINT(GMEM_INVALID_HANDLE));
        EXPECT_EQ(GlobalHandle(row.h), nullptr);
        // On failure the same handle comes back, which is how a caller tells a refused free from a
        // successful one.
        EXPECT_EQ(GlobalFree(row.h), row.h);
    }
    // Null is no block, and freeing it is harmless.
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);

    // The calls made with a pointer into this block must not have resized or freed it.
    EXPECT_EQ(GlobalSize(live), 32u);
    GlobalFree(live);
    std::free(fromMalloc);
}
