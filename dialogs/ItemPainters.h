// The painters of the owner-drawn lists of the line, fill and format dialogs:
// one item each (a line style, a width, an arrowhead at either end, a fill
// pattern), drawn through a drawing device on the item's context. The
// number label sits left, the sample right of it; the caller frames the
// selected item afterwards (draw_cursor).
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CDrawDevice;

// Line pattern index (0 = no line, 1 solid, 2-16 dashes), labelled with the
// index, with a sample line cut by the device's dash table.
void DrawStyleItems(CDrawDevice* pDevice, const RECT& rcItem, int nIndex);
// Weight item i: labelled i x 4 (1 for item 0), stroked i x 4 x 96 / 318
// pixels wide (at least 1). Nothing for a negative index.
void DrawWidthItem(CDrawDevice* pDevice, const RECT& rcItem, int nIndex);
// A sample line with the arrowhead style at its start (pointing left) or
// its end (pointing right); the line stops short of the tip by the style's
// setback.
void DrawBeginArrowItem(CDrawDevice* pDevice, const RECT& rcItem, int nStyle);
void DrawEndArrowItem(CDrawDevice* pDevice, const RECT& rcItem, int nStyle);
// One arrowhead, its tip at (x, y), in black; bEnd: the head ends a line
// running left to right (points right), else it begins one. Style 0 and
// styles outside the table draw nothing. Answers 1.
int DrawArrowHead(CDrawDevice* pDevice, double x, double y, int nStyle, int bEnd);

// Fill item: indices up to pattern count + 1 are the fill codes themselves
// (0 none, 1 solid, 2.. the patterns, 16 bytes each in pPatternBits: eight
// rows of one 16-bit word), later indices the graded fills 50 and up. The
// swatch uses the foreground and background colours; a code past the
// patterns given shows its label only. Nothing for a negative index.
void DrawPatternComboItem(CDrawDevice* pDevice, const RECT& rcItem, int nIndex, const COLORREF* pFore,
                          const COLORREF* pBack, const BYTE* pPatternBits, int nPatterns);

// The fill code an item of the fill list stands for, and back.
int PatternCodeOfItem(int nIndex, int nPatterns);
int PatternItemOfCode(int nCode, int nPatterns);
