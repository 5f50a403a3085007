// The scoped guards for paired GDI calls: whatever a scope selects or saves
// is put back when it ends, also when it ends by an exception, and a
// repeated selection still restores the object from before the first one.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/mfc/DC.h"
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
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 1;
    lp.palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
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

// A CDC that draws on one DC and measures on another (as a recording DC
// measures on the display): the CDC's guards keep both in step, as the CDC's
// own SaveDC/RestoreDC and SelectObject do.
class ScopedCdc : public ScopedGdi {
protected:
    void SetUp() override
    {
        ScopedGdi::SetUp();
        m_hAttrib = CreateCompatibleDC(nullptr);
        ASSERT_NE(m_hAttrib, nullptr);
        m_dc.Attach(m_hDC);
        m_dc.SetAttribDC(m_hAttrib);
    }
    void TearDown() override
    {
        m_dc.Detach();
        DeleteDC(m_hAttrib);
        ScopedGdi::TearDown();
    }

    HDC m_hAttrib = nullptr;
    CDC m_dc;
};

TEST_F(ScopedCdc, SavedStateComesBackOnTheAttributeDCToo)
{
    m_dc.SetTextColor(RGB(1, 2, 3));
    {
        CDCSaveGuard save(m_dc);
        ASSERT_TRUE(save.IsSaved());
        m_dc.SetTextColor(RGB(4, 5, 6));
    }
    EXPECT_EQ(GetTextColor(m_hDC), RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(m_hAttrib), RGB(1, 2, 3));
}

TEST_F(ScopedCdc, SelectionGoesToBothDCsAndComesBackOnBoth)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Liberation Sans"));
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const HGDIOBJ originalFont = GetCurrentObject(m_hDC, OBJ_FONT);
    const HGDIOBJ originalPen = GetCurrentObject(m_hDC, OBJ_PEN);
    ASSERT_EQ(GetCurrentObject(m_hAttrib, OBJ_FONT), originalFont);
    struct Case {
        const char* id;
        std::function<void(CDCSelectGuard&)> select;
        UINT type;
        HGDIOBJ selected;
        HGDIOBJ original;
    };
    const Case cases[] = {
        {"font", [&](CDCSelectGuard& g) { EXPECT_NE(g.Select(&font), nullptr); }, OBJ_FONT, font,
         originalFont},
        {"stock pen", [&](CDCSelectGuard& g) { EXPECT_NE(g.SelectStock(NULL_PEN), nullptr); }, OBJ_PEN,
         GetStockObject(NULL_PEN), originalPen},
        {"pen then stock pen",
         [&](CDCSelectGuard& g) {
             g.Select(&pen);
             EXPECT_EQ(g.SelectStock(NULL_PEN)->GetSafeHandle(), HGDIOBJ(pen));  // the one it replaced
         },
         OBJ_PEN, GetStockObject(NULL_PEN), originalPen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        {
            CDCSelectGuard guard(m_dc);
            c.select(guard);
            EXPECT_EQ(GetCurrentObject(m_hDC, c.type), c.selected);
            EXPECT_EQ(GetCurrentObject(m_hAttrib, c.type), c.selected);
        }
        // The object from before the first selection, on both DCs.
        EXPECT_EQ(GetCurrentObject(m_hDC, c.type), c.original);
        EXPECT_EQ(GetCurrentObject(m_hAttrib, c.type), c.original);
    }
    {
        CDCSelectGuard guard(m_dc, &font);
        guard.Restore();
        EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_FONT), originalFont);
        CDCSelectGuard idle(m_dc, nullptr);
    }
    EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_FONT), originalFont);
}

TEST_F(ScopedCdc, ADetachedCDCIsLeftAlone)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Liberation Sans"));
    CDC other;
    ASSERT_TRUE(other.Attach(CreateCompatibleDC(nullptr)));
    HDC hOther = other.GetSafeHdc();
    {
        CDCSelectGuard guard(other, &font);
        EXPECT_EQ(GetCurrentObject(hOther, OBJ_FONT), HGDIOBJ(font));
        other.Detach();  // the guard finds no DC to restore, and touches none
    }
    EXPECT_EQ(GetCurrentObject(hOther, OBJ_FONT), HGDIOBJ(font));
    DeleteDC(hOther);
}

}  // namespace
