// The bounds of one section with its line ends.
#include "engine/shapes/Shape.h"

// FIXME: comes with the path shape's drawing of line ends.
void CShape::ClipSectionEnds(const CTransform&, CDPoint*, CDPoint*, int, int)
{
}
