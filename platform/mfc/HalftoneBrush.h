// The class library's halftone brush (CDC::GetHalftoneBrush there): an 8 x 8
// checkerboard of black and white pixels, made on first use and kept for the
// process. Sizing trackers draw with it in PATINVERT, which a second draw
// undoes pixel for pixel.
#pragma once

class CBrush;

CBrush* AfxGetHalftoneBrush();
