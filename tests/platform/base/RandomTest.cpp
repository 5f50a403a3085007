// The 15-bit generator: its known sequence, reseeding and range.
#include "platform/base/Random.h"

#include <gtest/gtest.h>

TEST(CrtRand, SeedOneGivesTheRunTimeLibrarySequence)
{
    CrtSRand(1);
    // These values depend on the seed and on each earlier draw, so they must be compared in order
    // from a fresh seed.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CrtRand(), expected[i]);
    }
}

TEST(CrtRand, ReseedingRestartsAndOtherSeedsDiffer)
{
    CrtSRand(12345);
    // A braced list is evaluated from left to right, so the three draws are stored in sequence.
    int first[3] = {CrtRand(), CrtRand(), CrtRand()};
    CrtSRand(12345);
    for (int v : first)
        EXPECT_EQ(CrtRand(), v);
    CrtSRand(0);
    EXPECT_EQ(CrtRand(), 38);  // (2531011 >> 16) & 0x7FFF
}

TEST(CrtRand, StaysWithinFifteenBitsAndCoversTheRange)
{
    CrtSRand(1);
    int lowest = CRT_RAND_MAX, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        int v = CrtRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CRT_RAND_MAX);
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
    }
    // 100000 draws give each 15-bit value about three chances; the fixed seed makes the outcome
    // repeatable.
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, CRT_RAND_MAX - 10);
}
