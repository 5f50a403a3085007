// The program's resource module: registered when the shell's library loads,
// and defining no kind and id that another loaded module defines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Resource.h"

namespace {

TEST(KestravModule, JoinsTheChainWithoutDuplicates)
{
    ASSERT_NE(platform::FindResourceModule("kestrav"), nullptr);
    ASSERT_NE(platform::FindResourceModule("platform"), nullptr);
    ASSERT_NE(platform::FindResourceModule("engine"), nullptr);
    EXPECT_EQ(platform::FindDuplicateResources(), std::vector<std::string>{});
}

}  // namespace
