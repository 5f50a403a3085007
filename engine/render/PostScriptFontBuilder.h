// Font records for the PostScript writer taken from the Windows fonts: the
// base font name from the font file's name table, the code page of the
// face's character set, the glyph bounding box from the outline metrics and,
// for outline-font mode, every code's outline and advance. What the EPS
// export registers with PsAddFont for each face and style in use.
#pragma once

#include <cstddef>

#include "engine/render/PostScriptRecords.h"
#include "platform/base/WinTypes.h"

class CFontFace;

// Fills the record for a face and style (0..3: bit 0 bold, bit 1 italic),
// measuring the face created 1000 units high (so that a unit is 1/1000 em):
// face name, base font, code page (1252 for a character set without one),
// bounding box and box width; with bOutlines also one glyph per code 0..255
// whose outline can be read, its advance 0.95 of the character's width.
// The record's PostScript name is built when the prolog is written.
// A font file without a usable PostScript name gets the resident font of
// its family (Helvetica, Times or Courier, in the style's variant). False,
// with the record holding only the face name and code page, when no font
// can be created.
bool PsBuildFont(const CFontFace& face, int nStyle, bool bOutlines, PsFont& font);

// The resident PostScript font standing in for a family and style:
// Times-Roman variants for roman faces, Courier for fixed-pitch and modern
// ones, Helvetica otherwise.
CString PsResidentFontName(BYTE nPitchAndFamily, int nStyle);

// Turns a glyph outline buffer (GGO_NATIVE or GGO_BEZIER records: contour
// headers, lines, quadratic and cubic splines, coordinates in 16.16) into
// the glyph's points and contour starts. Quadratic runs get their implied
// on-curve points; a cubic segment (fonts with PostScript
// outlines) becomes quadratic segments within a
// quarter unit of it. The points and starts are replaced; false, with the
// glyph left empty, when the records do not fit the buffer.
bool PsGlyphFromOutline(const BYTE* pBuffer, size_t nSize, PsGlyph& glyph);
