// Colour helpers of the HTML export and the colour palette: a colour as the
// six hexadecimal digits of HTML, and the nearest entry of a palette.
#pragma once

#include "platform/base/String.h"

// "RRGGBB" in upper case, red first (a COLORREF keeps red in its low byte).
CString ColorToHtmlHex(COLORREF color);

// The index of the palette entry nearest to the colour by squared distance
// (dr² + dg² + db²). Entries hold red, green and blue in their low three bytes,
// as a COLORREF does. An exact match is returned at once, ties keep the
// earlier entry, and an empty palette gives 0.
int FindNearestPaletteColor(COLORREF color, const COLORREF* palette, int count);
