// The bounds of one section with its line ends.
#include "engine/shapes/Shape.h"

// FIXME: these come with the path shape's drawing of line ends and strokes.
void CShape::ClipSectionEnds(const CTransform&, CDPoint*, CDPoint*, int, int)
{
}

void CShape::StrokeSections(COLORREF*, BOOL) {}

void CShape::DrawLineEnds(COLORREF) {}
