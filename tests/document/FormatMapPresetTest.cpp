// The built-in themes: each one's values and name, every other value back at
// its default, and the flags that Set leaves (so a theme assigned over
// another marks exactly what differs).
#include <gtest/gtest.h>

#include <string>

#include "document/FormatMap.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"

namespace {

class FormatMapPreset : public ::testing::Test {
protected:
    platform::CTestDriver m_driver;
    CWinApp m_app{"Document tests"};
};

TEST_F(FormatMapPreset, EachThemeHasItsValuesAndName)
{
    struct Case {
        int n;
        const char* name;
        int nFillFore;
        int nFillBack;
        int nFillPattern;
        int nSubShape;
        int nTopicShape;
    };
    const CFormatMap defaults;
    const int f = defaults.topic_fill_fore.Get();
    const int b = defaults.topic_fill_back.Get();
    const int p = defaults.topic_fill_pattern.Get();
    const Case cases[] = {
        {0, "Default", f, b, p, 0, 0}, {1, "Straight", f, b, p, 1, 3},     {2, "Arrow", 7, b, 52, 3, 6},
        {3, "Cloudy", 5, b, 52, 0, 7}, {4, "Rectangular", 1, 2, 52, 2, 8}, {5, "Round", 5, 4, 52, 0, 9},
        {6, "Star", 2, 1, 52, 1, 10},  {7, "Default", f, b, p, 0, 0},      {-1, "Default", f, b, p, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Over a map holding other values everywhere: they all go back.
        CFormatMap map;
        map.ApplyPreset(6);
        map.sub_font_name.Set("Verdana");
        map.topic_italic.Set(1);
        map.topic_spare3.Set(9);
        map.SetName("Mine");
        map.ApplyPreset(c.n);
        EXPECT_EQ(std::string(map.GetName()), c.name);
        EXPECT_EQ(map.topic_fill_fore.Get(), c.nFillFore);
        EXPECT_EQ(map.topic_fill_back.Get(), c.nFillBack);
        EXPECT_EQ(map.topic_fill_pattern.Get(), c.nFillPattern);
        EXPECT_EQ(map.sub_shape.Get(), c.nSubShape);
        EXPECT_EQ(map.topic_shape.Get(), c.nTopicShape);
        EXPECT_EQ(std::string(map.sub_font_name.Get()), "Arial");
        EXPECT_EQ(map.topic_italic.Get(), 0);
        EXPECT_EQ(map.topic_spare3.Get(), 0);
        EXPECT_EQ(map.topic_code_page.Get(), defaults.topic_code_page.Get());
        // Everything else is the default.
        CFormatMap expected;
        expected.topic_fill_fore.Set(c.nFillFore);
        expected.topic_fill_back.Set(c.nFillBack);
        expected.topic_fill_pattern.Set(c.nFillPattern);
        expected.sub_shape.Set(c.nSubShape);
        expected.topic_shape.Set(c.nTopicShape);
        EXPECT_TRUE(map == expected);
    }
}

// On a new map only the theme's own values become changed. Over another
// theme a value is changed when it differs, or when it passed through its
// default on the way (the defaults are given first).
TEST_F(FormatMapPreset, FlagsFollowSet)
{
    CFormatMap map;
    map.ApplyPreset(0);
    EXPECT_FALSE(map.IsAnyChanged());
    map.ApplyPreset(4);
    EXPECT_TRUE(map.topic_fill_fore.IsChanged());
    EXPECT_TRUE(map.topic_fill_back.IsChanged());
    EXPECT_TRUE(map.sub_shape.IsChanged());
    EXPECT_TRUE(map.topic_shape.IsChanged());
    EXPECT_FALSE(map.sub_line_color.IsChanged());
    EXPECT_FALSE(map.topic_font_name.IsChanged());

    map.ClearChanged();
    // Round after Rectangular: the fill colours and the forms differ; the
    // pattern ends where it was but went through its default; the line
    // colour never moved.
    map.ApplyPreset(5);
    EXPECT_TRUE(map.topic_fill_fore.IsChanged());
    EXPECT_TRUE(map.topic_fill_back.IsChanged());
    EXPECT_TRUE(map.topic_fill_pattern.IsChanged());
    EXPECT_FALSE(map.topic_line_color.IsChanged());
    EXPECT_TRUE(map.sub_shape.IsChanged());
    EXPECT_TRUE(map.topic_shape.IsChanged());
    EXPECT_EQ(map.GetTopicRole(), 15);
    EXPECT_EQ(map.GetSubTopicRole(), 2);
}

}  // namespace
