// The child frame's caption: the document's title without its extension,
// cut to 20 characters and "..." past 23, and ":n" for a second window.
#include "app/ChildFrame.h"

#include <gtest/gtest.h>

TEST(ChildFrameTest, CaptionsAreShortenedAndNumbered)
{
    struct Case {
        const char* pszTitle;
        int nWindow;
        const char* pszCaption;
    };
    const Case cases[] = {
        {"Map1.tvd", 0, "Map1"},
        {"Map1", 0, "Map1"},
        {"Map1.tvd", 2, "Map1:2"},
        // 23 characters stay whole; 27 keep their first 20.
        {"abcdefghijklmnopqrstuvw.tvd", 0, "abcdefghijklmnopqrstuvw"},
        {"abcdefghijklmnopqrstuvwxyz1.tvd", 0, "abcdefghijklmnopqrst..."},
        {"abcdefghijklmnopqrstuvwxyz1.tvd", 2, "abcdefghijklmnopqrst...:2"},
        // Only the last extension goes.
        {"plan.v2.tvd", 0, "plan.v2"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTitle);
        EXPECT_EQ(CChildFrame::CaptionOf(c.pszTitle, c.nWindow), c.pszCaption);
    }
}
