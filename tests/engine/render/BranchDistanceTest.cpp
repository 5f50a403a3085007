// The distance between mind-map branches that a view context gives: the
// drawing scale times the settings' "DistanceBetweenBranches", and 65.0 where
// the settings hold no usable length.
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/MapSettings.h"
#include "engine/render/ViewContext.h"
#include "tests/engine/render/ContextDoubles.h"

namespace {

class CFixedMapSettings : public CMapSettings {
public:
    double GetDistanceBetweenBranches() const override { return m_dDistance; }
    double m_dDistance = 0.0;
};

TEST(BranchDistance, ScaleTimesTheSettingOrTheDefault)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* id;
        bool bSettings;
        double dSetting;
        double dScale;
        double dExpected;
    };
    const Case cases[] = {
        {"no-settings", false, 0.0, 1.0, 65.0},
        {"no-settings-scaled", false, 0.0, 2.5, 162.5},
        {"setting", true, 30.0, 1.0, 30.0},
        {"setting-scaled", true, 30.0, 4.0, 120.0},
        {"zero-is-a-length", true, 0.0, 3.0, 0.0},
        {"negative-means-none", true, -1.0, 2.0, 130.0},
        {"not-a-number", true, std::numeric_limits<double>::quiet_NaN(), 1.0, 65.0},
        {"endless", true, kInf, 1.0, 65.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The drawing and the settings are declared before the context that takes their addresses,
        // so they outlive it.
        ctxtest::CMapDrawing drawing;
        drawing.m_dScale = c.dScale;
        CFixedMapSettings settings;
        settings.m_dDistance = c.dSetting;
        CViewContext context;
        context.SetDocument(&drawing);
        // Skipping this call leaves the context without settings at all, a different route to the
        // default from settings that hold -1, NaN or infinity.
        if (c.bSettings)
            context.SetMapSettings(&settings);
        EXPECT_DOUBLE_EQ(context.GetBranchDistance(), c.dExpected);
    }
    // Without a drawing the scale is 1.
    CViewContext bare;
    EXPECT_DOUBLE_EQ(bare.GetBranchDistance(), CViewContext::kDefaultBranchDistance);
}

}  // namespace
