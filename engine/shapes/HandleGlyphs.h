// The handle glyphs: the rows of the handle bitmap that the shapes draw from,
// the drawers that copy one glyph centred on a device point, and the hit
// kinds that a handle hit reports. The bitmap holds 16 x 16 cells; column 0
// of a row is the glyph's mask, columns 1 to 5 the glyph in five colours:
// 1 the first selected object, 2 the others, 3 an object selected inside a
// group, 4 held by glue (red), 5 marked (magenta).
#pragma once

#include "engine/shapes/geometry/GeometryRecords.h"

class CViewContext;

// Glyph rows (pixels from the top of the bitmap) beside the ones the
// geometry rows use (GLYPH_ROW_VERTEX, GLYPH_ROW_ARC, GLYPH_ROW_HANDLE).
constexpr int GLYPH_ROW_SQUARE = 0;              // selection and thickness handles
constexpr int GLYPH_ROW_BEGIN = 16;              // begin point of a line
constexpr int GLYPH_ROW_END = 32;                // end point of a line
constexpr int GLYPH_ROW_ROTATE = 64;             // rotation handles
constexpr int GLYPH_ROW_PIN = 112;               // rotation pin
constexpr int GLYPH_ROW_LOCK = GLYPH_ROW_CROSS;  // padlock, column 1 only
constexpr int GLYPH_ROW_CONTROL = 144;           // control points
constexpr int GLYPH_ROW_SHAPE_GLUE = 176;        // an end glued to a whole shape
constexpr int GLYPH_ROW_CONNECTION = 224;        // connection points

// Glyph colours (columns).
constexpr int GLYPH_COLOR_FIRST = 1;
constexpr int GLYPH_COLOR_OTHER = 2;
constexpr int GLYPH_COLOR_INNER = 3;
constexpr int GLYPH_COLOR_GLUED = 4;
constexpr int GLYPH_COLOR_MARKED = GLYPH_COLUMN_HIGHLIGHT;

// Hit kinds of CPaint::HitHandle; the view turns them into the drag's
// interaction state.
constexpr int HANDLE_HIT_ROTATE = 0;      // a rotation handle
constexpr int HANDLE_HIT_PIN = 1;         // the rotation pin
constexpr int HANDLE_HIT_RESIZE = 6;      // a selection or thickness handle
constexpr int HANDLE_HIT_END_POINT = 14;  // an end point of a line
constexpr int HANDLE_HIT_CONTROL = 15;    // a control point

// Copies the glyph cell (nRow, nColumn) centred on the device point (x, y)
// onto the context's device: its mask with AND, then the glyph with OR, so
// the glyph shows with a black rim over anything. Nothing without a
// context, a device or a glyph device holding the bitmap. Answers 1.
int DrawGlyphCell(int x, int y, CViewContext* pContext, int nRow, int nColumn);

// One drawer per glyph row, in colour nColor (1 to 5); each answers 1.
int DrawGlyphRow0(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow16(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow32(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow48(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow64(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow80(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow96(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow112(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow144(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow176(int x, int y, CViewContext* pContext, int nColor);
int DrawGlyphRow224(int x, int y, CViewContext* pContext, int nColor);
// The padlock of every handle a lock holds: light grey, whatever the colour.
int DrawLockGlyph(int x, int y, CViewContext* pContext);
