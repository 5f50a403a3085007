// The dialog library's resource module: it joins the chain when the library
// loads, is searched after the program's module and before the engine's,
// and no kind and id of it collides with another module's.
#include "dialogs/PellomarModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "resources/PellomarIds.h"

namespace {

const char kMemoryText[] = "There is not enough memory to complete current operation.";

CString Load(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

TEST(PellomarModule, JoinsTheChainBetweenTheProgramAndTheEngine)
{
    HINSTANCE handle = PellomarResourceHandle();
    ASSERT_NE(handle, nullptr);
    const platform::ResourceModule* module = platform::FindResourceModule("pellomar");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(handle, platform::ResourceModuleHandle(*module));

    std::vector<std::string> order;
    for (const platform::ResourceModule* m : platform::RegisteredResourceModules())
        order.emplace_back(m->name);
    auto at = [&order](const char* name) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == name)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_NE(at("engine"), -1);
    EXPECT_LT(at("pellomar"), at("engine"));
    EXPECT_LT(at("pellomar"), at("platform"));
}

TEST(PellomarModule, ProgramStringsHideTheLibrarysOwn)
{
    EXPECT_EQ(Load(IDS_DLG_NOT_ENOUGH_MEMORY), kMemoryText);

    // A program module that defines the same id is searched first.
    const platform::StringResource programStrings[] = {{IDS_DLG_NOT_ENOUGH_MEMORY, 9, "program's"}};
    const platform::ResourceModule program = {.name = "kestrav",
                                              .order = 0,
                                              .strings = programStrings,
                                              .stringCount = 1};
    {
        platform::ResourceModuleRegistrar registrar(program);
        EXPECT_EQ(Load(IDS_DLG_NOT_ENOUGH_MEMORY), "program's");
    }
    EXPECT_EQ(Load(IDS_DLG_NOT_ENOUGH_MEMORY), kMemoryText);
}

// This program registers the platform's, the engine's, the library's and
// its test script's modules: none may define a kind and id another defines.
TEST(PellomarModule, NoTwoModulesDefineTheSameKindAndId)
{
    ASSERT_NE(platform::FindResourceModule("platform"), nullptr);
    ASSERT_NE(platform::FindResourceModule("engine"), nullptr);
    EXPECT_EQ(platform::FindDuplicateResources(), std::vector<std::string>{});
}

}  // namespace
