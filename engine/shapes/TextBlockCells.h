// The cells of a text block and of its runs in the order the block's record
// keeps them, for the walks that visit every cell (the record, the formula
// check of a copied or loaded block).
#pragma once

#include <array>

#include "engine/shapes/TextBlock.h"

// The seven transform cells, then the six block-format cells.
inline std::array<CCell*, 13> BlockCells(CTextBlock& block)
{
    CTextBlockFormat& f = *block.GetFormat();
    return {&block.TextWidth, &block.TextHeight, &block.TextOriginX, &block.TextOriginY, &block.TextAngle,
            &block.TextPinX,  &block.TextPinY,   &f.VerticalAlign,   &f.TopMargin,       &f.BottomMargin,
            &f.LeftMargin,    &f.RightMargin,    &f.TextBkgnd};
}

// A character run's cells after its end, Size last.
inline std::array<CCell*, 6> RunCells(CCharacterRun& run)
{
    return {&run.Font, &run.Color, &run.CharStyle, &run.CharAttr, &run.CharReserved, &run.Size};
}

inline std::array<CCell*, 7> RunCells(CParagraphRun& run)
{
    return {&run.LeftInd,       &run.RightInd,     &run.FirstInd,      &run.HAlign,
            &run.SpacingBefore, &run.SpacingAfter, &run.SpacingBetween};
}
