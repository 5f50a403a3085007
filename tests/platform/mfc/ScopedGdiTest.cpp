// The scoped guards for paired GDI calls: whatever a scope selects or saves
// is put back when it ends, also when it ends by an exception, and a
// repeated selection still restores the object from before the first one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/mfc/ScopedGdi.h"

namespace {

class ScopedGdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hDC = CreateCompatibleDC(nullptr);
        ASSERT_NE(m_hDC, nullptr);
    }
    void TearDown() override { DeleteDC(m_hDC); }

    HGDIOBJ CurrentPen() const { return GetCurrentObject(m_hDC, OBJ_PEN); }

    HDC m_hDC = nullptr;
};

TEST_F(ScopedGdi, SelectionIsRestoredOnEveryWayOut)
{
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    const HGDIOBJ original = CurrentPen();
    {
        CGdiSelectGuard guard(m_hDC, red);
        EXPECT_EQ(CurrentPen(), red);
        EXPECT_EQ(guard.Select(m_hDC, blue), red);  // answers the object it replaced
        EXPECT_EQ(CurrentPen(), blue);
    }
    EXPECT_EQ(CurrentPen(), original);  // the first previous object, not red

    try {
        CGdiSelectGuard guard(m_hDC, red);
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CurrentPen(), original);

    {
        CGdiSelectGuard guard(m_hDC, red);
        guard.Restore();
        EXPECT_EQ(CurrentPen(), original);
        EXPECT_TRUE(DeleteObject(red));  // no longer selected, so it can go
    }
    EXPECT_EQ(CurrentPen(), original);  // an idle guard restores nothing
    {
        CGdiSelectGuard idle(m_hDC, nullptr);
    }
    EXPECT_EQ(CurrentPen(), original);
    EXPECT_TRUE(DeleteObject(blue));
}

TEST_F(ScopedGdi, SavedStateComesBackAtItsOwnLevel)
{
    SetTextColor(m_hDC, RGB(1, 2, 3));
    {
        CDCSaveGuard outer(m_hDC);
        ASSERT_TRUE(outer.IsSaved());
        SetTextColor(m_hDC, RGB(4, 5, 6));
        {
            CDCSaveGuard inner(m_hDC);
            SetTextColor(m_hDC, RGB(7, 8, 9));
        }
        EXPECT_EQ(GetTextColor(m_hDC), RGB(4, 5, 6));
        SaveDC(m_hDC);  // a level someone forgot to restore is dropped with the guard's
    }
    EXPECT_EQ(GetTextColor(m_hDC), RGB(1, 2, 3));
}

TEST_F(ScopedGdi, PaletteSelectionIsRestored)
{
    LOGPALETTE lp {};
    lp.palVersion = 0x300;
    lp.palNumEntries = 1;
    lp.palPalEntry[0] = PALETTEENTRY {10, 20, 30, 0};
    HPALETTE palette = CreatePalette(&lp);
    ASSERT_NE(palette, nullptr);
    const HGDIOBJ original = GetCurrentObject(m_hDC, OBJ_PAL);
    {
        CPaletteSelectGuard guard(m_hDC, palette, FALSE);
        EXPECT_TRUE(guard.IsSelected());
        EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_PAL), palette);
    }
    EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_PAL), original);
    {
        CPaletteSelectGuard none(m_hDC, nullptr, FALSE);
        EXPECT_FALSE(none.IsSelected());
    }
    EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_PAL), original);
    EXPECT_TRUE(DeleteObject(palette));
}

}  // namespace
