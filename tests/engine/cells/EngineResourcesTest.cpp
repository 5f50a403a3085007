// The shared engine's resource module is built into engine_cells and joins
// the resource chain when the library is loaded, beside the platform's, and
// the two define no kind and id twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "resources/EngineIds.h"

TEST(EngineResources, StringsLoadFromTheEngineModule)
{
    struct Case {
        const char* id;
        UINT nID;
        const char* expected;
    };
    const Case cases[] = {
        {"error-value", IDS_ERROR_VALUE, "#ERROR!"},
        {"no-data", IDS_NO_DATA, "NO DATA"},
        {"relocated", IDS_CONFIRM_OPEN_RELOCATED,
         "The linked file was not found where it was saved. Open this file found in its place?\n\n%s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString s;
        EXPECT_TRUE(s.LoadString(c.nID));
        EXPECT_EQ(s, c.expected);
    }
}

// This program registers every module the platform and the shared engine
// bring: no kind and id may be defined by two of them, or one would hide
// the other.
TEST(EngineResources, NoTwoModulesDefineTheSameKindAndId)
{
    ASSERT_NE(platform::FindResourceModule("engine"), nullptr);
    ASSERT_NE(platform::FindResourceModule("platform"), nullptr);
    EXPECT_EQ(platform::FindDuplicateResources(), std::vector<std::string>{});
}
