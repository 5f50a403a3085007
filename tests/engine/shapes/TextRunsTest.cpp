// The text format records against the rich-edit control's codes: the one
// attribute a character-format mask asks for, the offset of an aligned line,
// the alignment and effect maps, and the copy of a text block's transform.
#include "engine/shapes/TextRuns.h"

#include <gtest/gtest.h>

#include "engine/shapes/TextBlock.h"

namespace {

// The mask goes in as the attributes asked for and comes back as the ones answered, with one value
// for the first that matches: the style bits, then size, colour, and face or character set. Any
// one style bit is answered with the whole style word and mask 0xF. So 0xC0000000, size and colour
// together, gives 14 and leaves 0x80000000; a mask with no known bit comes back unchanged with 0.
TEST(CharacterRun, GetFormatValueAnswersTheFirstMatchingAttribute)
{
    CCharacterRun run;
    // Four different values, so the result alone tells which attribute answered.
    run.CharStyle.SetValue(CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
    run.Size.SetValue(14);
    run.Color.SetValue(9);
    run.Font.SetValue(3);
    struct Row {
        const char* id;
        uint32_t mask;
        uint32_t maskOut;
        int value;
    };
    const Row rows[] = {
        {"bold", 0x1, 0xF, CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE},
        {"strike-out with size", 0x80000008u, 0xF, CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE},
        {"effect word", 0x1000000u, 0x1000000u, CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE},
        {"size before colour", 0xC0000000u, 0x80000000u, 14},
        {"colour", 0x40000000u, 0x40000000u, 9},
        {"face", 0x20000000u, 0x28000000u, 3},
        {"character set", 0x08000000u, 0x28000000u, 3},
        {"colour before face", 0x60000000u, 0x40000000u, 9},
        {"nothing known", 0x10, 0x10, 0},
        {"empty", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // GetFormatValue writes to its argument, so it gets a copy of the constant row's mask.
        uint32_t mask = row.mask;
        EXPECT_EQ(run.GetFormatValue(mask), row.value);
        EXPECT_EQ(mask, row.maskOut);
    }
}

TEST(ParagraphRun, LineOffsetByAlignment)
{
    struct Row {
        const char* id;
        int align;
        double free;
        double line;
        double offset;
    };
    // The free room is 100 - 40 = 60: half of it, 30, when centred and all of it on the right. A
    // line longer than its room would give a negative offset and is held at 0, and an unknown
    // alignment counts as left.
    const Row rows[] = {
        {"left", 0, 100, 40, 0},
        {"centred", 1, 100, 40, 30},
        {"right", 2, 100, 40, 60},
        {"centred, too long", 1, 40, 100, 0},
        {"right, too long", 2, 40, 100, 0},
        {"unknown", 7, 100, 40, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CParagraphRun run;
        run.HAlign.SetValue(static_cast<BYTE>(row.align));
        EXPECT_DOUBLE_EQ(run.GetLineOffset(row.free, row.line), row.offset);
    }
}

TEST(TextFormatMaps, AlignmentRoundTripsAndDefaults)
{
    struct Row {
        const char* id;
        int rich;
        BYTE hAlign;
    };
    // The two codings are not a fixed step apart: right is 2 in both, while left and centre are 1
    // and 3 against 0 and 1.
    const Row rows[] = {{"left", 1, 0}, {"right", 2, 2}, {"centre", 3, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(RichAlignToHAlign(row.rich), row.hAlign);
        EXPECT_EQ(HAlignToRichAlign(row.hAlign), row.rich);
    }
    // Codes outside the table mean left in either direction.
    EXPECT_EQ(RichAlignToHAlign(0), 0);
    EXPECT_EQ(RichAlignToHAlign(4), 0);
    EXPECT_EQ(HAlignToRichAlign(3), 1);
    // Only the low byte counts.
    EXPECT_EQ(HAlignToRichAlign(0x101), 3);
    EXPECT_EQ(HAlignToRichAlign(0x7F02), 2);
}

TEST(TextFormatMaps, EffectsKeepTheFourStyleBits)
{
    EXPECT_EQ(EffectsToCharStyle(0xFFFFFFFFu), 0xF);
    EXPECT_EQ(EffectsToCharStyle(0x10 | CHAR_STYLE_ITALIC), CHAR_STYLE_ITALIC);
    // The bit 0x100 is set in both words and is still dropped, as only the four style bits may
    // survive.
    EXPECT_EQ(CommonEffects(CHAR_STYLE_BOLD | CHAR_STYLE_ITALIC | 0x100,
                            CHAR_STYLE_ITALIC | CHAR_STYLE_STRIKEOUT | 0x100),
              CHAR_STYLE_ITALIC);
    EXPECT_EQ(CommonEffects(CHAR_STYLE_BOLD, CHAR_STYLE_UNDERLINE), 0);
}

TEST(TextBlock, CopyTransformCellsTakesTheSevenCells)
{
    CTextBlock source;
    CTextBlock target;
    CDoubleCell* sourceCells[] = {&source.TextWidth,   &source.TextHeight,  &source.TextAngle,
                                  &source.TextOriginX, &source.TextOriginY, &source.TextPinX,
                                  &source.TextPinY};
    CDoubleCell* targetCells[] = {&target.TextWidth,   &target.TextHeight,  &target.TextAngle,
                                  &target.TextOriginX, &target.TextOriginY, &target.TextPinX,
                                  &target.TextPinY};
    // Each cell gets its own value, 1.5 up to 7.5, so two cells swapped in the copy would show.
    for (int i = 0; i < 7; ++i)
        sourceCells[i]->SetValue(1.5 + i);
    target.TheText.SetString("kept");
    target.CopyTransformCells(source);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targetCells[i]->GetValue(), 1.5 + i);
    }
    EXPECT_EQ(target.TheText.GetValue(), "kept");
}

}  // namespace
