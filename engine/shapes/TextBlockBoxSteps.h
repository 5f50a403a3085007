// The steps that the text box's operations share (TextBlockBox.cpp,
// TextBlockDrag.cpp, TextBlockFollow.cpp): reaching the owner's context and
// undo, cells made plain and announced, and placing the box by its corner.
#pragma once

#include "engine/shapes/TextBlock.h"

class CViewContext;

namespace textbox {

// The owner's view context, or null.
CViewContext* Context(const CTextBlock& block);
// -1 when the owner appears mirrored on the page along one axis, else 1: a
// turn on the page is the opposite turn in the shape.
int FlipSign(const CTextBlock& block);
// The owner makes the cell a plain value keeping its number, recording a
// formula (kind 106) while the drawing records; a locked cell stays.
void MakePlain(CTextBlock& block, CCell& cell);
// The cell is queued and announced to the owner (to the block without one).
void Touch(CTextBlock& block, CCell& cell);
// A page offset as an offset in shape coordinates.
CDPoint PageOffsetToShape(const CTextBlock& block, const CDPoint& offset);
// A box point in shape coordinates as m_Origin placed the box, which lags
// behind the pin cells until the origin is taken from the pin.
CDPoint BoxToShape(const CTextBlock& block, CDPoint p);
// Joins the box's device rectangle into the view context's update area.
void InvalidateBox(const CTextBlock& block);
// Puts the box's corner at a shape point with the box's present size and
// turn: the origin cells become plain values under the pin. A pin that is
// not relative to the box may still change: the origin is then taken from
// it at the next update.
void PlaceCorner(CTextBlock& block, const CDPoint& corner);

}  // namespace textbox
