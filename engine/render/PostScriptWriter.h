// The flat entry points of the PostScript writer: configuration, document
// structure and the drawing primitives (paths, strokes, line ends, text,
// images). All act on the process-wide `pswrite`. Results: 0 for success, -1
// for failure; every call that writes returns -1 and writes nothing while no
// file is open (so an export whose open failed writes nothing anywhere).
// Coordinates are page coordinates (0.1 mm, y growing downwards).
// Area fills and the font registration have their own headers.
#pragma once

#include <vector>

#include "engine/render/PostScriptRecords.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Configuration, before PsOpen. These never fail.
int PsSetEpsMode();
int PsClearEpsMode();
// Pattern-line mode (a), gradient-line mode (b), outline-font mode (c).
int PsSetOptions(BYTE a, BYTE b, BYTE c);
int PsSetFileName(LPCTSTR pszPath);
// Appends a colour; colour index i is the i-th colour added since the last
// PsClose.
int PsAddColor(int red, int green, int blue);
int PsSetPageInfo(double scale);
// The page area: its origin (ox, oy) and size in page units. The bounding box
// and the page size become the size in points.
int PsSetPageSize(double ox, double oy, double width, double height);

// Document structure.
int PsOpen();
int PsBeginPage();
int PsEndPage();
int PsClose();

// Drawing. None saves the graphics state except PsText and PsDrawImage: the
// colour, line width and dash set by one call stay for the next.
int PsSetColor(UINT index);
// newpath, the colour, the four corners, closepath, eofill.
int PsFillQuad(UINT index, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
               double y3);
// The outline of the path; nothing when the line pattern is 0.
int PsStrokePath(const PsPathRecord& path, const PsPaintRecord& paint);
// One line-end figure. kind & 0xF0: 0 a polygon, 128 a fan of lines from the
// first point, 32 or 64 a polygon of all points but the last two and a circle
// inside the box those two span. The low bits (for the circle, kind >> 5) are
// the paint code: 1 fill, 2 stroke. Other kinds write nothing.
int PsLineEnd(const std::vector<PsPoint>& points, int kind, UINT color, int weight);
// One string at (x, y), turned by angle degrees counter-clockwise; style bits
// 0x30 draw it outlined. The font is the one PsSelectFont chose last.
int PsText(double x, double y, const CString& text, double angle, int style);
// Selects the font table's font under font index + style * 2^24 (style 0..3)
// at size points.
int PsSelectFont(int fontIndex, double size, int style);
// A picture, always axis-parallel; -1 when the record's pixel data is missing
// or smaller than its rows.
int PsDrawImage(const PsImageRecord& image);

// Back to the state at program start (tests).
void PsResetForTests();
