// Small geometry helpers of the view and the text commands: the automatic
// scrolling zone along a window's edges, scaling a rectangle to the origin,
// and the ladder of standard font sizes that "larger/smaller font" steps on.
#pragma once

#include "platform/base/WinTypes.h"

// Non-zero when the point lies in the band of the given size inside the
// client rectangle's edges (0 < x < cx, 0 < y < cy, or within cx/cy of the
// right/bottom edge), where dragging scrolls the window.
BOOL IsPointInScrollBorder(POINT point, const RECT& clientRect, SIZE borderSize);

// Normalises the rectangle, moves it to (0, 0) and scales its width and
// height by the factor, truncating toward zero.
void ScaleRectToOrigin(RECT& rect, double factor);

// The ladder 6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72:
// the next larger (smaller) ladder size; sizes beyond the ends come back
// unchanged, sizes between two steps move to the neighbouring step.
int NextFontSize(int size);
int PrevFontSize(int size);
