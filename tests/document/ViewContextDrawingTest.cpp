// The view context's reading of the drawing's palette and layers: colours by
// index, the first index of a colour, and the layer tests the shapes make
// before drawing or selecting.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/render/ViewContext.h"

namespace {

// Checks what a view context answers about palette colours and layers, both when bound to a
// drawing and when bound to none. The fixture binds the context first and the tests change the
// drawing afterwards, so the answers must come from the drawing's present state. Tables then run
// through ordinary and out-of-range indices.
class ViewContextDrawing : public ::testing::Test {
protected:
    ViewContextDrawing() { m_Context.SetDocument(&m_Drawing); }

    // Declared before the context, so it is destroyed after it and outlives the context that
    // refers to it.
    CDrawing m_Drawing;
    CViewContext m_Context;
};

TEST_F(ViewContextDrawing, PaletteColoursAndTheirFirstIndex)
{
    COLORREF* pPalette = m_Drawing.GetPalette();
    const COLORREF twice = RGB(12, 34, 56);
    pPalette[5] = twice;
    pPalette[9] = twice;
    // A second white behind the one already at 15, so the search below has to stop at the lower
    // index.
    pPalette[200] = RGB(255, 255, 255);

    struct Row {
        const char* id;
        int nIndex;
        COLORREF want;
    };
    // Indices outside 0 to 255 answer black instead of reading past the palette.
    const Row colours[] = {
        {"first", 0, RGB(0, 0, 0)},  {"set", 9, twice},           {"last", 255, RGB(239, 239, 239)},
        {"below", -1, RGB(0, 0, 0)}, {"past", 256, RGB(0, 0, 0)},
    };
    for (const Row& row : colours) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m_Context.GetPaletteColor(row.nIndex), row.want);
    }

    struct Find {
        const char* id;
        COLORREF color;
        int nWant;
    };
    // The match is exact: a blue of 57 instead of 56 finds nothing and gives -1.
    const Find finds[] = {
        {"held-at-5-and-9", twice, 5},
        {"white-at-15-first", RGB(255, 255, 255), 15},
        {"exact-only", RGB(12, 34, 57), -1},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(m_Context.FindPaletteIndex(f.color), f.nWant);
    }
}

TEST_F(ViewContextDrawing, LayerTests)
{
    m_Drawing.GetLayer(1)->Visible = 0;
    m_Drawing.GetLayer(2)->Locked = 1;
    m_Drawing.GetLayer(3)->Visible = 0;
    m_Drawing.GetLayer(3)->Locked = 1;

    struct Row {
        const char* id;
        int nLayer;
        int nHidden;
        int nLocked;
        int nEither;
    };
    // Layers -1 and 9 lie outside the valid 0 to 8 and count as visible and unlocked.
    const Row rows[] = {
        {"visible-unlocked", 0, 0, 0, 0},
        {"hidden", 1, 1, 0, 1},
        {"locked", 2, 0, 1, 1},
        {"hidden-and-locked", 3, 1, 1, 1},
        {"shape-default-minus-1", -1, 0, 0, 0},
        {"past-the-nine", 9, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m_Context.TestLayerFlag(row.nLayer, CViewContext::kLayerHidden), row.nHidden);
        EXPECT_EQ(m_Context.TestLayerFlag(row.nLayer, CViewContext::kLayerLocked), row.nLocked);
        EXPECT_EQ(m_Context.TestLayerFlag(row.nLayer, CViewContext::kLayerHiddenOrLocked), row.nEither);
        // Any other test code answers 0, even for layer 3, which is both hidden and locked.
        for (int nOther : {0, 4, -1}) {
            SCOPED_TRACE(nOther);
            EXPECT_EQ(m_Context.TestLayerFlag(row.nLayer, nOther), 0);
        }
    }
}

TEST(ViewContextWithoutDrawing, AnswersBlackNothingAndOpenLayers)
{
    CViewContext context;
    EXPECT_EQ(context.GetPaletteColor(3), RGB(0, 0, 0));
    // Black is the fallback colour here, not a palette entry, so searching for it still finds
    // nothing.
    EXPECT_EQ(context.FindPaletteIndex(RGB(0, 0, 0)), -1);
    EXPECT_EQ(context.TestLayerFlag(0, CViewContext::kLayerHiddenOrLocked), 0);
}

}  // namespace
