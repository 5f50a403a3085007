// The small painters every owner-drawn colour control and picture list
// shares: a colour button's swatch (framed, raised or pressed, grey when
// disabled), the blue frame round the selected item of an owner-drawn list,
// and the frame of such an item's drawing.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlMessages.h"

class CDC;
class CDrawDevice;

// Paints the button of the item as a swatch of the colour; a disabled
// button shows the system's grey-text colour whatever colour is given.
void DrawColorButton(LPDRAWITEMSTRUCT lpItem, COLORREF color);

// Frames the item in blue when it is selected and not the combo box's
// selection field, else in the window colour (which erases the frame). The
// frame's right edge is the item's last column, its bottom edge the row
// just below the item.
void draw_cursor(CDC* pDC, UINT nState, RECT* pItem);

// One item of an owner-drawn list: paint gets a drawing device on the
// item's context (transparent background mode for the duration), the item
// rectangle and the item index, then the item is framed by draw_cursor. The
// empty selection field (index -1) gets the frame only.
void DrawOwnerListItem(
    LPDRAWITEMSTRUCT lpItem,
    const std::function<void(CDrawDevice* pDevice, const RECT& rcItem, int nIndex)>& paint);
