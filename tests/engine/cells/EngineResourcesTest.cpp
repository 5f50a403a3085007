// The shared engine's resource module is built into engine_cells and joins
// the resource chain when the library is loaded.
#include <gtest/gtest.h>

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
