// The built-in libraries: loading, the failure table and the lookups.
#include <gtest/gtest.h>

#include "maps/BuiltInLibraries.h"

namespace {

TEST(BuiltInLibraries, NothingLoadedAnswersNone)
{
    EXPECT_EQ(GetBranchesLibrary(), nullptr);
    EXPECT_EQ(FindBranchMaster("TextBox"), nullptr);
    EXPECT_EQ(GetSymbolCount(), 0);
}

}  // namespace
