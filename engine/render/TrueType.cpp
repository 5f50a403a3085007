// The TrueType reader: the table directory (of a single font or one face of a
// collection), the 'name', 'post' and 'cmap' readers, and the standard
// Macintosh glyph names. Every read goes through the bounded helpers below.
#include "engine/render/TrueType.h"

namespace {

// The standard Macintosh glyph order of the 'post' table.
const char* const kStandardNames[kTtStandardGlyphCount] = {
    ".notdef",
    ".null",
    "nonmarkingreturn",
    "space",
    "exclam",
    "quotedbl",
    "numbersign",
    "dollar",
    "percent",
    "ampersand",
    "quotesingle",
    "parenleft",
    "parenright",
    "asterisk",
    "plus",
    "comma",
    "hyphen",
    "period",
    "slash",
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "colon",
    "semicolon",
    "less",
    "equal",
    "greater",
    "question",
    "at",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "bracketleft",
    "backslash",
    "bracketright",
    "asciicircum",
    "underscore",
    "grave",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "braceleft",
    "bar",
    "braceright",
    "asciitilde",
    "Adieresis",
    "Aring",
    "Ccedilla",
    "Eacute",
    "Ntilde",
    "Odieresis",
    "Udieresis",
    "aacute",
    "agrave",
    "acircumflex",
    "adieresis",
    "atilde",
    "aring",
    "ccedilla",
    "eacute",
    "egrave",
    "ecircumflex",
    "edieresis",
    "iacute",
    "igrave",
    "icircumflex",
    "idieresis",
    "ntilde",
    "oacute",
    "ograve",
    "ocircumflex",
    "odieresis",
    "otilde",
    "uacute",
    "ugrave",
    "ucircumflex",
    "udieresis",
    "dagger",
    "degree",
    "cent",
    "sterling",
    "section",
    "bullet",
    "paragraph",
    "germandbls",
    "registered",
    "copyright",
    "trademark",
    "acute",
    "dieresis",
    "notequal",
    "AE",
    "Oslash",
    "infinity",
    "plusminus",
    "lessequal",
    "greaterequal",
    "yen",
    "mu",
    "partialdiff",
    "summation",
    "product",
    "pi",
    "integral",
    "ordfeminine",
    "ordmasculine",
    "Omega",
    "ae",
    "oslash",
    "questiondown",
    "exclamdown",
    "logicalnot",
    "radical",
    "florin",
    "approxequal",
    "Delta",
    "guillemotleft",
    "guillemotright",
    "ellipsis",
    "nonbreakingspace",
    "Agrave",
    "Atilde",
    "Otilde",
    "OE",
    "oe",
    "endash",
    "emdash",
    "quotedblleft",
    "quotedblright",
    "quoteleft",
    "quoteright",
    "divide",
    "lozenge",
    "ydieresis",
    "Ydieresis",
    "fraction",
    "currency",
    "guilsinglleft",
    "guilsinglright",
    "fi",
    "fl",
    "daggerdbl",
    "periodcentered",
    "quotesinglbase",
    "quotedblbase",
    "perthousand",
    "Acircumflex",
    "Ecircumflex",
    "Aacute",
    "Edieresis",
    "Egrave",
    "Iacute",
    "Icircumflex",
    "Idieresis",
    "Igrave",
    "Oacute",
    "Ocircumflex",
    "apple",
    "Ograve",
    "Uacute",
    "Ucircumflex",
    "Ugrave",
    "dotlessi",
    "circumflex",
    "tilde",
    "macron",
    "breve",
    "dotaccent",
    "ring",
    "cedilla",
    "hungarumlaut",
    "ogonek",
    "caron",
    "Lslash",
    "lslash",
    "Scaron",
    "scaron",
    "Zcaron",
    "zcaron",
    "brokenbar",
    "Eth",
    "eth",
    "Yacute",
    "yacute",
    "Thorn",
    "thorn",
    "minus",
    "multiply",
    "onesuperior",
    "twosuperior",
    "threesuperior",
    "onehalf",
    "onequarter",
    "threequarters",
    "franc",
    "Gbreve",
    "gbreve",
    "Idotaccent",
    "Scedilla",
    "scedilla",
    "Cacute",
    "cacute",
    "Ccaron",
    "ccaron",
    "dcroat",
};

// Whether nLength bytes at nOffset lie inside the buffer (no overflow).
bool Fits(const TtBuffer& buf, size_t nOffset, size_t nLength)
{
    return buf.pData != nullptr && nOffset <= buf.nSize && nLength <= buf.nSize - nOffset;
}

bool Read16(const TtBuffer& buf, size_t nOffset, WORD& nValue)
{
    if (!Fits(buf, nOffset, 2))
        return false;
    nValue = TtSwap16(buf.pData + nOffset);
    return true;
}

bool Read32(const TtBuffer& buf, size_t nOffset, DWORD& nValue)
{
    if (!Fits(buf, nOffset, 4))
        return false;
    nValue = TtSwap32(buf.pData + nOffset);
    return true;
}

// The offset of the face's table directory in the font, or false.
bool FindFaceOffset(const TtBuffer& font, int nFace, size_t& nOffset)
{
    DWORD nTag = 0;
    if (nFace < 0 || !Read32(font, 0, nTag))
        return false;
    if (nTag != TtTagValue("ttcf")) {
        nOffset = 0;
        return nFace == 0;
    }
    // Collection header: tag, version, face count, then one offset per face.
    DWORD nFaces = 0;
    DWORD nFaceOffset = 0;
    if (!Read32(font, 8, nFaces) || static_cast<DWORD>(nFace) >= nFaces
        || !Read32(font, 12 + 4 * static_cast<size_t>(nFace), nFaceOffset))
        return false;
    nOffset = nFaceOffset;
    return true;
}

// The glyph name of the 'post' string at nPos. Its length is the prefix byte,
// unless one of the next 31 bytes is not printable ASCII: then the name ends
// before the first such byte, which guards against a damaged prefix. The end
// of the table ends a name like such a byte. False when the name would run
// past the table.
bool ReadPostString(const TtBuffer& post, size_t& nPos, CString& strName)
{
    if (nPos >= post.nSize)
        return false;
    size_t nLength = post.pData[nPos];
    for (size_t j = 1; j < 32; ++j) {
        if (nPos + j >= post.nSize) {
            nLength = j - 1;
            break;
        }
        const BYTE ch = post.pData[nPos + j];
        if (ch < 32 || ch > 127) {
            nLength = j - 1;
            break;
        }
    }
    if (!Fits(post, nPos + 1, nLength))
        return false;
    strName = CString(reinterpret_cast<const char*>(post.pData + nPos + 1), static_cast<int>(nLength));
    nPos += nLength + 1;
    return true;
}

}  // namespace

WORD TtSwap16(const BYTE* p)
{
    return static_cast<WORD>((p[0] << 8) | p[1]);
}

DWORD TtSwap32(const BYTE* p)
{
    return (static_cast<DWORD>(p[0]) << 24) | (static_cast<DWORD>(p[1]) << 16)
        | (static_cast<DWORD>(p[2]) << 8) | static_cast<DWORD>(p[3]);
}

DWORD TtTagValue(LPCSTR pszTag)
{
    DWORD nValue = 0;
    bool bEnded = pszTag == nullptr;
    for (int i = 0; i < 4; ++i) {
        if (!bEnded && pszTag[i] == '\0')
            bEnded = true;
        const BYTE ch = bEnded ? ' ' : static_cast<BYTE>(pszTag[i]);
        nValue = (nValue << 8) | ch;
    }
    return nValue;
}

LPCSTR TtStandardGlyphName(int nIndex)
{
    if (nIndex < 0 || nIndex >= kTtStandardGlyphCount)
        return nullptr;
    return kStandardNames[nIndex];
}

TtBuffer TtFindTable(TtBuffer font, LPCSTR pszTag, int nFace)
{
    size_t nDir = 0;
    if (!FindFaceOffset(font, nFace, nDir))
        return {};
    // Offset table: sfnt version, table count, three search fields, then
    // 16-byte records (tag, checksum, offset, length).
    WORD nTables = 0;
    if (!Read16(font, nDir + 4, nTables) || !Fits(font, nDir + 12, static_cast<size_t>(nTables) * 16))
        return {};
    const DWORD nWanted = TtTagValue(pszTag);
    for (size_t i = 0; i < nTables; ++i) {
        const size_t nRecord = nDir + 12 + 16 * i;
        if (TtSwap32(font.pData + nRecord) != nWanted)
            continue;
        const DWORD nOffset = TtSwap32(font.pData + nRecord + 8);
        const DWORD nLength = TtSwap32(font.pData + nRecord + 12);
        if (nOffset > font.nSize)
            return {};
        // Reads inside the table are bounded by both its recorded length and
        // the end of the font.
        const size_t nAvailable = font.nSize - nOffset;
        return TtBuffer{font.pData + nOffset, nLength < nAvailable ? nLength : nAvailable};
    }
    return {};
}

bool TtReadPostScriptName(TtBuffer font, CString& strName, int nFace)
{
    const TtBuffer table = TtFindTable(font, "name", nFace);
    WORD nCount = 0;
    WORD nStringArea = 0;
    if (!Read16(table, 2, nCount) || !Read16(table, 4, nStringArea))
        return false;
    for (size_t i = 0; i < nCount; ++i) {
        // Record: platform, encoding, language, name id, length, offset.
        const size_t nRecord = 6 + 12 * i;
        if (!Fits(table, nRecord, 12))
            return false;
        const BYTE* p = table.pData + nRecord;
        if (TtSwap16(p) != 1 || TtSwap16(p + 2) != 0 || TtSwap16(p + 4) != 0 || TtSwap16(p + 6) != 6)
            continue;
        const size_t nLength = TtSwap16(p + 8);
        const size_t nStart = static_cast<size_t>(nStringArea) + TtSwap16(p + 10);
        if (!Fits(table, nStart, nLength))
            return false;
        strName = CString(reinterpret_cast<const char*>(table.pData + nStart), static_cast<int>(nLength));
        return true;
    }
    return false;
}

void TtReadGlyphNames(TtBuffer font, TtGlyphNameMap& names, int nFace)
{
    names.clear();
    const TtBuffer post = TtFindTable(font, "post", nFace);
    DWORD nVersion = 0;
    if (!Read32(post, 0, nVersion))
        return;
    if (nVersion != 0x00020000) {
        for (int i = 0; i < kTtStandardGlyphCount; ++i)
            names[i] = kStandardNames[i];
        return;
    }
    // Version 2.0: glyph count, one name index per glyph, then the font's own
    // names as length-prefixed strings. An index of 258 or more takes the next
    // string in order.
    WORD nGlyphs = 0;
    if (!Read16(post, 32, nGlyphs) || !Fits(post, 34, static_cast<size_t>(nGlyphs) * 2))
        return;
    TtGlyphNameMap result;
    size_t nPos = 34 + static_cast<size_t>(nGlyphs) * 2;
    for (int nGlyph = 0; nGlyph < nGlyphs; ++nGlyph) {
        const WORD nIndex = TtSwap16(post.pData + 34 + 2 * static_cast<size_t>(nGlyph));
        if (nIndex < kTtStandardGlyphCount) {
            result[nGlyph] = kStandardNames[nIndex];
            continue;
        }
        CString strName;
        if (!ReadPostString(post, nPos, strName))
            return;  // a damaged table names no glyph at all
        result[nGlyph] = strName;
    }
    names.swap(result);
}

bool TtHasUnicodeCmap(TtBuffer font, int nFace)
{
    const TtBuffer cmap = TtFindTable(font, "cmap", nFace);
    WORD nRecords = 0;
    if (!Read16(cmap, 2, nRecords))
        return false;
    for (size_t i = 0; i < nRecords; ++i) {
        // Encoding record: platform, encoding, subtable offset.
        WORD nPlatform = 0;
        WORD nEncoding = 0;
        if (!Read16(cmap, 4 + 8 * i, nPlatform) || !Read16(cmap, 6 + 8 * i, nEncoding))
            return false;
        if (nPlatform == 0 && nEncoding == 3)
            return true;
    }
    return false;
}

int TtReadByteEncoding(TtBuffer font, TtByteEncodingMap& encoding, int nFace)
{
    encoding.clear();
    const TtBuffer cmap = TtFindTable(font, "cmap", nFace);
    WORD nRecords = 0;
    if (!Read16(cmap, 2, nRecords))
        return 1;
    for (size_t i = 0; i < nRecords; ++i) {
        const size_t nRecord = 4 + 8 * i;
        if (!Fits(cmap, nRecord, 8))
            return 1;
        const BYTE* p = cmap.pData + nRecord;
        if (TtSwap16(p) != 0 || TtSwap16(p + 2) != 3)
            continue;
        // Format 0: format, length, language, then 256 one-byte glyph indexes.
        const size_t nSubtable = TtSwap32(p + 4);
        WORD nFormat = 0;
        if (!Read16(cmap, nSubtable, nFormat) || nFormat != 0 || !Fits(cmap, nSubtable + 6, 256))
            continue;
        for (int nCode = 0; nCode < 256; ++nCode)
            encoding[nCode] = cmap.pData[nSubtable + 6 + static_cast<size_t>(nCode)];
        return 0;
    }
    return 1;
}

int TtBuildEncodingNames(TtBuffer font, CStringArray& names, int nFace)
{
    TtByteEncodingMap encoding;
    if (TtReadByteEncoding(font, encoding, nFace) != 0)
        return 0;
    TtGlyphNameMap glyphNames;
    TtReadGlyphNames(font, glyphNames, nFace);
    for (int nCode = 0; nCode < 256; ++nCode) {
        const auto it = glyphNames.find(encoding[nCode]);
        names.Add(it != glyphNames.end() ? it->second : CString());
    }
    return 1;
}
