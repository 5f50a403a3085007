// The font records of the EPS export: for one face of the document's font
// table in one style, the writer's font record (face name, PostScript name,
// code page, font box) and, when the fonts travel in the file, the outline
// of every character 0 to 255 that has one.
#pragma once

#include <vector>

#include "engine/render/PostScriptRecords.h"

class CFontFace;

struct CEpsFontRecord {
    PsFont font;
    std::vector<PsGlyph> glyphs;
    // The face has cubic (PostScript) outlines: no glyph was taken.
    bool bCubicOutlines = false;
};

// Creates the face 1000 units high in the style (0 regular, 1 bold, 2
// italic, 3 bold italic) and reads the record from it. The PostScript name
// is the font file's (name record 6 of the Macintosh platform), else the
// face name; the code page is the character set's (1252 for a set without
// one). With bGlyphs, each character whose native outline can be read gets
// a glyph whose advance is 0.95 of its width. False, the record holding the
// names and code page only, when the font cannot be created.
bool BuildEpsFontRecord(const CFontFace& face, int nStyle, bool bGlyphs, CEpsFontRecord& record);
