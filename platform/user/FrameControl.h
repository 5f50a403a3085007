// The classic 3-D look of the window manager's own pieces: DrawEdge (raised,
// sunken, etched and bump edges, soft, flat and mono) and DrawFrameControl
// (caption buttons, check boxes, radio buttons, push buttons, scroll arrows
// and the size grip), in the system colours, glyphs drawn as plain shapes.
#pragma once

#include "platform/gdi/Gdi.h"

// DrawEdge: the two one-pixel rings of an edge, outer then inner.
#define BDR_RAISEDOUTER 0x0001u
#define BDR_SUNKENOUTER 0x0002u
#define BDR_RAISEDINNER 0x0004u
#define BDR_SUNKENINNER 0x0008u
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

// DrawEdge: which sides, and how.
#define BF_LEFT 0x0001u
#define BF_TOP 0x0002u
#define BF_RIGHT 0x0004u
#define BF_BOTTOM 0x0008u
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010u
#define BF_MIDDLE 0x0800u  // fill what the rings enclose
#define BF_SOFT 0x1000u    // the lighter colour outside on the top and left
#define BF_ADJUST 0x2000u  // shrink the rectangle by the sides drawn
#define BF_FLAT 0x4000u    // a shadow line and the face colour
#define BF_MONO 0x8000u    // a frame line and the window colour

// Draws the rings of an edge along the sides named in grfFlags: the top and
// left sides first, so that the bottom and right colours own the top-right
// and bottom-left corners. FALSE for a null rectangle or BF_DIAGONAL, which
// is not drawn.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);

// DrawFrameControl kinds.
#define DFC_CAPTION 1u
#define DFC_MENU 2u
#define DFC_SCROLL 3u
#define DFC_BUTTON 4u
#define DFC_POPUPMENU 5u

// DFC_CAPTION glyphs.
#define DFCS_CAPTIONCLOSE 0x0000u
#define DFCS_CAPTIONMIN 0x0001u
#define DFCS_CAPTIONMAX 0x0002u
#define DFCS_CAPTIONRESTORE 0x0003u
#define DFCS_CAPTIONHELP 0x0004u

// DFC_SCROLL parts.
#define DFCS_SCROLLUP 0x0000u
#define DFCS_SCROLLDOWN 0x0001u
#define DFCS_SCROLLLEFT 0x0002u
#define DFCS_SCROLLRIGHT 0x0003u
#define DFCS_SCROLLCOMBOBOX 0x0005u
#define DFCS_SCROLLSIZEGRIP 0x0008u
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010u

// DFC_MENU and DFC_POPUPMENU glyphs.
#define DFCS_MENUARROW 0x0000u
#define DFCS_MENUCHECK 0x0001u
#define DFCS_MENUBULLET 0x0002u
#define DFCS_MENUARROWRIGHT 0x0004u

// DFC_BUTTON kinds.
#define DFCS_BUTTONCHECK 0x0000u
#define DFCS_BUTTONRADIOIMAGE 0x0001u
#define DFCS_BUTTONRADIOMASK 0x0002u
#define DFCS_BUTTONRADIO 0x0004u
#define DFCS_BUTTON3STATE 0x0008u
#define DFCS_BUTTONPUSH 0x0010u

// States, for every kind.
#define DFCS_INACTIVE 0x0100u
#define DFCS_PUSHED 0x0200u
#define DFCS_CHECKED 0x0400u
#define DFCS_TRANSPARENT 0x0800u
#define DFCS_HOT 0x1000u
#define DFCS_ADJUSTRECT 0x2000u
#define DFCS_FLAT 0x4000u
#define DFCS_MONO 0x8000u

// Draws a control part filling lprc: a raised button (sunken while
// DFCS_PUSHED, its glyph one pixel down and right) with the glyph centred in
// it, grey and embossed while DFCS_INACTIVE. Check boxes and radio buttons
// take the largest square centred in the rectangle (radio buttons are 12
// pixels across, like the glyph they stand for). DFCS_ADJUSTRECT leaves in
// lprc what the edge encloses. Menu glyphs (DFC_MENU, DFC_POPUPMENU: the
// check mark, the radio bullet, the submenu arrow pointing right, or left
// for DFCS_MENUARROWRIGHT) are masks: black on a white rectangle. FALSE for a
// null rectangle or a kind it does not draw.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

namespace platform {
// Unlike Windows: a menu glyph (DFCS_MENUCHECK...) centred in rc, in one
// colour over what the rectangle shows, as the menus draw their items.
void DrawMenuGlyph(HDC hdc, const RECT& rc, UINT uGlyph, COLORREF color);
}  // namespace platform

// Inverts every other pixel of the rectangle's one-pixel border (those whose
// x + y is even), so that drawing it twice takes it away: the focus
// rectangle of controls. FALSE for a null rectangle.
BOOL DrawFocusRect(HDC hdc, const RECT* lprc);
