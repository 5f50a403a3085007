// The two small painters every owner-drawn colour control shares: a colour
// button's swatch (framed, raised or pressed, grey when disabled) and the
// blue frame round the selected item of an owner-drawn list.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlMessages.h"

class CDC;

// Paints the button of the item as a swatch of the colour; a disabled
// button shows the system's grey-text colour whatever colour is given.
void DrawColorButton(LPDRAWITEMSTRUCT lpItem, COLORREF color);

// Frames the item in blue when it is selected and not the combo box's
// selection field, else in the window colour (which erases the frame). The
// frame's right edge is the item's last column, its bottom edge the row
// just below the item.
void draw_cursor(CDC* pDC, UINT nState, RECT* pItem);
