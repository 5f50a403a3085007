// The font definitions of the PostScript writer's prolog: the names the fonts
// are defined under, copies of resident fonts re-encoded to a Windows code
// page, and Type 3 fonts drawn from the glyph outlines of the Windows fonts
// (outline-font mode). Written in ascending key order after the prolog's
// m/l/c definitions, which the glyph procedures use.
#pragma once

#include "engine/render/PostScriptRecords.h"

class CPsOutput;

// Registration, before PsOpen (these never fail and return 0). Key = font
// index + style x 2^24 (PsFontKey).
// Stores a copy of the record under the key, replacing an earlier one.
int PsAddFont(int nKey, const PsFont& font);
// Appends a copy of the glyph to the record under the key, creating a default
// record (the resident Helvetica in 1252) when the key is new.
int PsAddGlyph(int nKey, const PsGlyph& glyph);

// Sets the record's PostScript name from its face name, code page and style
// (0..3): "tvsfnt_", the face name's ASCII letters, "_", the code page's last
// two digits, "_", then "_plain", "_bold", "_oblique" or "_boldoblique".
// "Times New Roman" bold in 1252 gives tvsfnt_TimesNewRoman_52__bold.
void BuildPsName(PsFont& font, int nStyle);

// The style of a font key (0..3).
int PsFontKeyStyle(DWORD nKey);

// For every record: its PostScript name, then a copy of the base font whose
// Encoding names the 256 codes of the record's code page (".notdef" where a
// code has no name). A base font name that is not a plain PostScript name
// (a damaged font's name table) is replaced by Helvetica.
void PsWriteReencodedFonts(CPsOutput& out, PsFontTable& fonts);

// For every record: its PostScript name, then a Type 3 font whose glyph
// procedures are the record's outline glyphs, in 1/1000 em. A code without
// a registered glyph is encoded as .notdef, so that it shows nothing instead
// of stopping the interpreter in the width lookup; of several glyphs with
// one name (codes a code page leaves undefined are named after a defined
// neighbour) the first in the list is drawn for all of them.
void PsWriteOutlineFonts(CPsOutput& out, PsFontTable& fonts);

// One glyph's outline as m/l/c lines, each contour closed, the whole filled
// even-odd; nothing for a glyph without points. An off-curve point becomes
// the cubic form of its quadratic segment from the previous to the next point
// (the contour's first point when it is the last one).
void WriteGlyphOutline(CPsOutput& out, const PsGlyph& glyph);
