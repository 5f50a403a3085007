// The drawing's two glue settings seen by the shapes through the drawing
// base: the widest glue search of a line end runs only while both are on.
#include <gtest/gtest.h>

#include "document/Drawing.h"

namespace {

TEST(DrawingGlueSettings, TheWideSearchNeedsBoth)
{
    struct Case {
        int nShow;
        int nMode;
        BOOL bWide;
    };
    const Case cases[] = {{1, 1, TRUE}, {1, 0, FALSE}, {0, 1, FALSE}, {0, 0, FALSE}, {5, 2, TRUE}};
    CDrawing drawing;
    // A new drawing shows connection points with the second switch off.
    EXPECT_FALSE(drawing.IsWideGlueSearchOn());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nShow << " " << c.nMode);
        drawing.SetShowConnectionPoints(c.nShow);
        drawing.SetConnectionPointMode(c.nMode);
        const CDrawingBase& base = drawing;
        EXPECT_EQ(base.GetConnectionPointMode(), c.nMode);
        EXPECT_EQ(base.IsWideGlueSearchOn(), c.bWide);
    }
}

}  // namespace
