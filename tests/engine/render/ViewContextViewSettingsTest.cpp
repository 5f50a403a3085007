// Tests of what the view context keeps for its map view: the five glue
// options a saved map restores, the connect mode, the drawing-scale setter
// (a locked scale cell keeps its value), and a damaged drawing's scale and
// page size, which nobody may divide by.
#include "engine/render/ViewContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/render/ContextDoubles.h"

namespace {

using ctxtest::CMapDrawing;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each slot gets a different value, so a write that landed in the wrong slot would show in the
// second loop. Reading each default just before its own slot is set also shows that earlier writes
// left the later defaults alone.
TEST(ViewContextViewSettings, GlueOptionsStartAsTheFileDefaultsAndKeepWhatIsSet)
{
    CViewContext context;
    const int wantDefaults[CViewContext::kGlueOptionCount] = {0, 1, 0, 0, 1};
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(context.GetGlueOption(i), wantDefaults[i]);
        context.SetGlueOption(i, 100 + i);
    }
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i)
        EXPECT_EQ(context.GetGlueOption(i), 100 + i);
    // Indexes outside the five: nothing stored, 0 answered.
    struct Row {
        const char* id;
        int nIndex;
    };
    // The indexes just past both ends are the ones a wrong bounds check would let through.
    const Row rows[] = {{"minus-one", -1}, {"five", 5}, {"large", 1 << 30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        context.SetGlueOption(row.nIndex, 7);
        EXPECT_EQ(context.GetGlueOption(row.nIndex), 0);
    }
    // The five values are read once more to show that the rejected writes did not land in a valid
    // slot.
    for (int i = 0; i < CViewContext::kGlueOptionCount; ++i)
        EXPECT_EQ(context.GetGlueOption(i), 100 + i);
}

TEST(ViewContextViewSettings, ConnectModeStartsAtNone)
{
    CViewContext context;
    EXPECT_EQ(context.GetConnectMode(), CViewContext::kConnectNone);
    // None comes last in the list so that leaving a connect mode is tested as well as entering
    // one.
    for (int nMode :
         {CViewContext::kConnectSmart, CViewContext::kConnectDirect, CViewContext::kConnectNone}) {
        context.SetConnectMode(nMode);
        EXPECT_EQ(context.GetConnectMode(), nMode);
    }
}

// The return value tells whether the cell took the value: the locked cell answers FALSE and still
// holds the 4.0 it was given at the start.
TEST(ViewContextViewSettings, SetDrawingScaleWritesTheScaleCellUnlessLocked)
{
    struct Row {
        const char* id;
        bool bLocked;
        double dValue;
        BOOL bWantStored;
        double dWantCell;
    };
    const Row rows[] = {
        {"unlocked", false, 2.5, TRUE, 2.5},
        {"locked", true, 2.5, FALSE, 4.0},
        {"unlocked-small", false, 0.001, TRUE, 0.001},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMapDrawing drawing;
        // The value is put in before the lock, since the lock is what the setter under test has to
        // respect.
        drawing.m_Scale.SetValue(4.0);
        drawing.m_Scale.SetLocked(row.bLocked ? TRUE : FALSE);
        CViewContext context;
        context.SetDocument(&drawing);
        EXPECT_EQ(context.SetDrawingScale(row.dValue), row.bWantStored);
        EXPECT_EQ(drawing.m_Scale.GetValue(), row.dWantCell);
    }
    CViewContext bare;
    // Without a drawing there is no scale cell to write, which is also answered with FALSE.
    EXPECT_EQ(bare.SetDrawingScale(3.0), FALSE);
}

// A scale that is zero, negative, infinite or NaN is read as 1, and such a page side is read as 0.
// Width and height are judged separately, so a sound height survives a damaged width.
TEST(ViewContextViewSettings, DamagedScaleCountsAsOneAndDamagedSidesAsZero)
{
    struct Row {
        const char* id;
        double dScale;
        double dWidth;
        double dHeight;
        double dWantScale;
        double dWantWidth;
        double dWantHeight;
    };
    const Row rows[] = {
        {"sound", 2.0, 2970.0, 2100.0, 2.0, 2970.0, 2100.0},
        {"scale-zero", 0.0, 2970.0, 2100.0, 1.0, 2970.0, 2100.0},
        {"scale-negative", -3.0, 2970.0, 2100.0, 1.0, 2970.0, 2100.0},
        {"scale-nan", kNaN, 2970.0, 2100.0, 1.0, 2970.0, 2100.0},
        {"scale-inf", kInf, 2970.0, 2100.0, 1.0, 2970.0, 2100.0},
        {"page-zero", 1.0, 0.0, 0.0, 1.0, 0.0, 0.0},
        {"width-negative", 1.0, -10.0, 2100.0, 1.0, 0.0, 2100.0},
        {"height-nan", 1.0, 2970.0, kNaN, 1.0, 2970.0, 0.0},
        {"both-inf", 1.0, kInf, -kInf, 1.0, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CMapDrawing drawing;
        drawing.m_dScale = row.dScale;
        drawing.m_dPageWidth = row.dWidth;
        drawing.m_dPageHeight = row.dHeight;
        CViewContext context;
        context.SetDocument(&drawing);
        context.SetZoom(2.0);
        context.UpdateScale();
        // Plain equality is strict enough to catch a NaN that gets through, because NaN never
        // compares equal to the expected number.
        EXPECT_EQ(context.GetDrawingScale(), row.dWantScale);
        EXPECT_EQ(context.GetPageWidth(), row.dWantWidth);
        EXPECT_EQ(context.GetPageHeight(), row.dWantHeight);
        // The factors stay finite and positive.
        EXPECT_TRUE(std::isfinite(context.GetPixelsPerScaledUnitX()));
        // For the zero scale the replacement gives 0.4 * 2 / 1 = 0.8, where dividing by the stored
        // value would give infinity.
        EXPECT_GT(context.GetPixelsPerScaledUnitX(), 0.0);
        // The centre is computed from the cleaned sizes and scale, so infinite sides yield 0 here.
        EXPECT_TRUE(std::isfinite(context.GetPageCenter().x));
        EXPECT_TRUE(std::isfinite(context.GetPageCenter().y));
    }
}

}  // namespace
