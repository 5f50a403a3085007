// Copying a text block's text and formats into another, and the font lists
// that a path shape collects and rewrites through its text block.
#include <gtest/gtest.h>

#include "engine/cells/IdMap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Shape.h"

namespace {

// "Hello" in two character runs (fonts 1 and 4) and two paragraph runs,
// background 3, a text extent.
void FillSource(CTextBlock& block)
{
    block.SetText("Hello", nullptr);
    block.GetCharacterRun(0)->Font.SetValue(1);
    auto pRun = std::make_unique<CCharacterRun>();
    pRun->Font.SetValue(4);
    block.InsertCharacterRun(std::move(pRun), 1, 2);
    block.SetCharacterRunEnd(1, 5);
    auto pPara = std::make_unique<CParagraphRun>();
    pPara->HAlign.SetValue(2);
    block.InsertParagraphRun(std::move(pPara), 1, 3);
    block.GetParagraphRuns()[1]->m_nEnd = 5;
    block.GetTextBkgndCell()->SetValue(3);
    block.GetTopMarginCell()->SetValue(6.0);
    block.SetTextExtent(CDPoint(-1, -1), CDPoint(9, 9));
}

TEST(TextBlockCopy, TextAndFormatWithAndWithoutParagraphs)
{
    CTextBlock source;
    FillSource(source);
    for (BOOL bParagraphs : {TRUE, FALSE}) {
        SCOPED_TRACE(bParagraphs);
        CTextBlock target;
        target.GetTextBkgndCell()->SetValue(8);
        target.CopyTextAndFormat(source, bParagraphs);
        EXPECT_EQ(target.GetText(), "Hello");
        ASSERT_EQ(target.GetCharRunCount(), 2);
        EXPECT_NE(target.GetCharacterRun(1), source.GetCharacterRun(1));
        EXPECT_EQ(target.GetCharacterRun(1)->Font.GetValue(), 4);
        EXPECT_EQ(target.GetCharacterRun(0)->m_nEnd, 2);
        EXPECT_EQ(target.GetTopMarginCell()->GetValue(), 6.0);
        EXPECT_EQ(target.GetTextExtentMax(), CDPoint(9, 9));
        if (bParagraphs) {
            ASSERT_EQ(target.GetParaRunCount(), 2);
            EXPECT_EQ(target.GetParagraphRun(1)->HAlign.GetValue(), 2);
            EXPECT_EQ(target.GetTextBkgndCell()->GetValue(), 3);
        } else {
            // Its own paragraphs and background stay.
            ASSERT_EQ(target.GetParaRunCount(), 1);
            EXPECT_EQ(target.GetParagraphRun(0)->HAlign.GetValue(), 0);
            EXPECT_EQ(target.GetTextBkgndCell()->GetValue(), 8);
        }
    }
}

TEST(TextBlockCopy, RelativeCellsWithoutOwnerBecomeValues)
{
    CShape source;
    source.GetTransformCells()->Width.SetValue(80.0);
    CTextBlock* pFrom = source.GetTextBlock(0);
    pFrom->TextWidth.SetRelative(&source.GetTransformCells()->Width, 0.5);
    pFrom->TextWidth.Recalculate();
    CTextBlock loose;
    loose.CopyFrom(*pFrom);
    EXPECT_TRUE(loose.TextWidth.IsPlainValue());
    EXPECT_EQ(loose.TextWidth.GetValue(), 40.0);

    // An owner of width 0 cannot carry a factor either.
    CShape flat;
    flat.GetTransformCells()->Width.SetValue(0.0);
    flat.GetTextBlock(0)->CopyFrom(*pFrom);
    EXPECT_TRUE(flat.GetTextBlock(0)->TextWidth.IsPlainValue());
    EXPECT_EQ(flat.GetTextBlock(0)->TextWidth.GetValue(), 40.0);
}

TEST(ShapeFonts, CollectedAndRemappedThroughTheTextBlock)
{
    CShape shape;
    FillSource(*shape.GetTextBlock(0));
    CFontFace courier;
    courier.Set("Courier", 0, 0);
    CFontFace times;
    times.Set("Times", 0, 0);

    // By index into a font list: index 1 is in the list, 4 is not.
    std::vector<CFontFace> fonts(3);
    fonts[1].Copy(courier);
    CFontTable byIndex;
    shape.CollectFonts(byIndex, fonts);
    ASSERT_EQ(byIndex.GetSize(), 1);
    EXPECT_TRUE(byIndex.FindByID(1)->GetFace().IsEqual(courier));

    // By id from another table; an id it lacks gets the default face.
    CFontTable source;
    source.InsertEntry(4, times);
    CFontTable byId;
    EXPECT_EQ(shape.CollectFontsById(byId, source), 2);
    ASSERT_EQ(byId.GetSize(), 2);
    EXPECT_TRUE(byId.FindByID(4)->GetFace().IsEqual(times));
    EXPECT_TRUE(byId.FindByID(1)->GetFace().IsEqual(GetDefaultFontFace()));

    CIdMap map;
    map.SetAt(4, 11);
    map.SetAt(7, 12);
    EXPECT_EQ(shape.RemapFonts(map), 2);
    EXPECT_EQ(shape.GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), 1);
    EXPECT_EQ(shape.GetTextBlock(0)->GetCharacterRun(1)->Font.GetValue(), 11);
}

}  // namespace
