// A small reader of TrueType font files held in memory: tables by tag, the
// PostScript name from 'name', glyph names from 'post' and a byte encoding
// from 'cmap'. The EPS export takes the PostScript name as the base name of
// the fonts it defines. All integers in the file are big-endian.
#pragma once

#include <cstddef>
#include <map>

#include "platform/base/String.h"
#include "platform/base/StringArray.h"
#include "platform/base/WinTypes.h"

// Bytes of a font file, or of one table inside it. Every reader takes the
// font with its length and checks each offset, length, count and string
// length against it: a missing or damaged table gives the reader's failure
// result, never a read outside the bytes. (The font data comes from outside
// the program, so no address is trusted on its own.)
struct TtBuffer {
    const BYTE* pData = nullptr;
    size_t nSize = 0;
};

// Glyph index -> glyph name, and byte code -> glyph index.
using TtGlyphNameMap = std::map<int, CString>;
using TtByteEncodingMap = std::map<int, int>;

// The number of glyph names in the standard Macintosh glyph order.
constexpr int kTtStandardGlyphCount = 258;

// The big-endian 16-bit or 32-bit value at p (2 or 4 readable bytes).
WORD TtSwap16(const BYTE* p);
DWORD TtSwap32(const BYTE* p);
// A table tag's four characters as a big-endian value ("name" -> 0x6E616D65);
// a shorter tag is padded with spaces, as the format pads "cvt ".
DWORD TtTagValue(LPCSTR pszTag);
// The standard glyph name of index 0 to 257 (".notdef" ... "dcroat"), or null.
LPCSTR TtStandardGlyphName(int nIndex);

// Every reader reads one face: a collection file (tag 'ttcf') holds several,
// chosen by nFace; a plain font file has face 0 only.

// The first table of the face whose directory record has the tag, as the
// bytes from its offset for its recorded length, cut at the end of the font.
// A missing tag, a directory that does not fit in the font or a table that
// starts beyond its end gives a null pData.
TtBuffer TtFindTable(TtBuffer font, LPCSTR pszTag, int nFace = 0);

// True and the name from the first 'name' record with platform 1, encoding 0,
// language 0 and name id 6; false (strName untouched) when there is no such
// record or its string lies outside the table.
bool TtReadPostScriptName(TtBuffer font, CString& strName, int nFace = 0);

// Replaces the map with the glyph names of the 'post' table: version 2.0 has
// its own list; any other version gives the 258 standard names for glyphs 0
// to 257. No table, or a damaged version 2.0 table, leaves the map empty.
void TtReadGlyphNames(TtBuffer font, TtGlyphNameMap& names, int nFace = 0);

// True when 'cmap' has an encoding record with platform 0 and encoding 3.
bool TtHasUnicodeCmap(TtBuffer font, int nFace = 0);

// 0 and the map of codes 0 to 255 to glyph indexes when 'cmap' has a format 0
// subtable under platform 0, encoding 3; 1 and an empty map when not.
int TtReadByteEncoding(TtBuffer font, TtByteEncodingMap& encoding, int nFace = 0);

// When TtReadByteEncoding succeeds: appends 256 names to the list, for each
// code 0 to 255 the 'post' name of the code's glyph (empty where the table
// names no such glyph), and returns 1. Otherwise 0 and the list unchanged.
int TtBuildEncodingNames(TtBuffer font, CStringArray& names, int nFace = 0);
