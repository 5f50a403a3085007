// The themes go with the program's settings: the start reads them (the seven
// built-in ones from an empty store, nothing current) and saving the
// settings writes them, so the next start has what the last one left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "maps/FormatMapList.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

std::vector<std::string> ThemeNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < g_FormatMaps.GetCount(); ++i)
        names.emplace_back(g_FormatMaps.GetName(i));
    return names;
}

class ThemeSettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
        g_FormatMaps.RemoveAll();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        g_FormatMaps.RemoveAll();
    }
};

TEST_F(ThemeSettingsTest, TheStartReadsAndSavingWritesTheThemes)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(
        ThemeNames(),
        (std::vector<std::string>{"Default", "Straight", "Arrow", "Cloudy", "Rectangular", "Round", "Star"}));
    EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), -1);

    g_FormatMaps.RemoveAt(g_FormatMaps.IndexOf("Straight"));
    CFormatMap mine;
    mine.SetName("Mine");
    mine.topic_shape.Set(7);
    g_FormatMaps.Add(mine, FALSE);
    App().SaveSettings();
    Stop();

    g_FormatMaps.RemoveAll();
    ASSERT_TRUE(Start());
    // The store gives them back in its own order.
    EXPECT_EQ(
        ThemeNames(),
        (std::vector<std::string>{"Arrow", "Cloudy", "Default", "Mine", "Rectangular", "Round", "Star"}));
    ASSERT_NE(g_FormatMaps.Find("Mine"), nullptr);
    EXPECT_EQ(g_FormatMaps.Find("Mine")->topic_shape.Get(), 7);
    EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), -1);
}

}  // namespace
}  // namespace apptest
