// The font machinery private to the GDI: the match of a LOGFONT to an
// installed face (fontconfig), the shared FreeType faces, the realised font
// instances with their metrics and glyph tables, and the HFONT object.
// Only platform/gdi includes it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiText.h"

namespace platform::gdi {

// ---------------------------------------------------------------------------
// Matching (FontMatch.cpp)
// ---------------------------------------------------------------------------

// What a LOGFONT resolves to.
struct FontMatch {
    std::string file;         // UTF-8 path
    int nIndex = 0;           // face index in the file
    std::string family;       // the family name of the face
    int nWeight = FW_NORMAL;  // of the face found
    bool bItalic = false;     // of the face found
    bool bSymbol = false;     // a symbol face was asked for and found
};

// The face for a LOGFONT: fontconfig's match after the Windows names are
// replaced by installed faces. Cached by the LOGFONT's face, weight, italic,
// charset and pitch/family; null only when no font at all is installed.
const FontMatch* MatchFont(const LOGFONT& lf);

// The family names to ask fontconfig for, in order, for a requested face
// (the substitution table). Empty for a face the table does not know.
std::vector<std::string> SubstituteFamilies(const char* face, int charset, int pitchAndFamily);

// ---------------------------------------------------------------------------
// Character sets (FontCharsets.cpp)
// ---------------------------------------------------------------------------

struct CharsetInfo {
    BYTE charset;
    UINT codePage;       // 0 for SYMBOL_CHARSET
    const char* script;  // the name enumeration reports ("Western", ...)
};

// The charsets faces report, in the order enumeration gives them: the code
// pages 1252, 1250, 1251, 1253 .. 1258, then SYMBOL_CHARSET.
const CharsetInfo* CharsetTable(size_t& nCount);
// The script name of a reported charset, or "".
const char* ScriptOfCharset(BYTE charset);

// The charsets a face with this coverage reports: SYMBOL_CHARSET alone for
// a symbol face; none without every ASCII letter; else each code page of
// which it holds at least 95 % of the upper half's letters, in table order,
// or ANSI_CHARSET when it reaches none.
std::vector<BYTE> CharsetsOfCoverage(const std::function<bool(char32_t)>& has, bool bSymbol);

struct FaceCharsets {
    std::vector<BYTE> charsets;
    bool bTrueType = false;  // the face has TrueType or OpenType tables
};

// An installed family as enumeration lists it: its name and what its face
// reports (the upright face nearest the regular weight and width, TrueType
// or OpenType files first).
struct EnumFamily {
    std::string name;
    FaceCharsets charsets;
};

// The installed scalable families that report a charset, in name order
// (A-Z folded). fontconfig is asked each time; a face file's charsets are
// worked out only the first time it is met.
std::vector<EnumFamily> EnumerableFamilies();

// ---------------------------------------------------------------------------
// Faces (FontObject.cpp)
// ---------------------------------------------------------------------------

FT_Library FreeTypeLibrary();

// One FreeType face per file and index, shared by every font instance that
// uses it, with the Cairo face made from it and the file's bytes (read on
// the first GetFontData).
class FaceEntry {
public:
    FaceEntry(FT_Face face, std::string file, int index);
    ~FaceEntry();
    FaceEntry(const FaceEntry&) = delete;
    FaceEntry& operator=(const FaceEntry&) = delete;

    // The file's bytes, or null when it cannot be read.
    const std::vector<unsigned char>* FileBytes();
    // The bytes of one table of this face (tag as the 4 bytes in file
    // order); false when the file is no sfnt or has no such table.
    bool FindTable(DWORD tag, size_t& offset, size_t& size);

    FT_Face m_face = nullptr;                   // owned (one reference; Cairo holds its own)
    cairo_font_face_t* m_pCairoFace = nullptr;  // owned reference
    std::string m_strFile;
    int m_nIndex = 0;

private:
    bool m_bRead = false;
    bool m_bReadOk = false;
    std::vector<unsigned char> m_bytes;
};

std::shared_ptr<FaceEntry> OpenFace(const std::string& file, int index);

// ---------------------------------------------------------------------------
// Font instances: a LOGFONT realised on a face at a pixel size.
// ---------------------------------------------------------------------------

class FontInstance {
public:
    explicit FontInstance(const LOGFONT& lf);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    bool Valid() const { return m_face != nullptr; }
    // Sets the face's size to this instance's (the face is shared).
    void ApplySize() const;
    // The Cairo font for drawing, rotated by the escapement.
    cairo_scaled_font_t* ScaledFont(bool antialias);

    // Per byte of the code page: the glyph and its advance in whole pixels
    // (including the extra pixel of synthesised bold).
    uint32_t Glyph(BYTE ch) const { return m_glyphs[ch]; }
    int Advance(BYTE ch) const
    {
        if (m_advances[ch] < 0)
            m_advances[ch] = GlyphAdvance(m_glyphs[ch]);
        return m_advances[ch];
    }
    // The glyph of a character code as GetCharWidth32 and GetGlyphOutline
    // take it: codes up to 255 are bytes of the code page.
    uint32_t GlyphOfCode(UINT code) const;
    // Advance of a glyph in whole pixels.
    int GlyphAdvance(uint32_t glyph) const;

    LOGFONT m_lf{};
    std::shared_ptr<FaceEntry> m_face;
    std::string m_strFamily;
    UINT m_nCodePage = 1252;
    bool m_bSymbolCmap = false;  // a symbol face: bytes are symbol codes
    int m_nSymbolCmap = -1;      // the charmap they are looked up in
    double m_dPpemY = 16;        // pixels per em
    double m_dPpemX = 16;
    bool m_bSynthBold = false;
    bool m_bSynthItalic = false;
    TEXTMETRIC m_tm{};
    // Lines, in pixels below (positive) or above (negative) the baseline.
    int m_nUnderlinePos = 1;
    int m_nUnderlineSize = 1;
    int m_nStrikeoutPos = -4;
    int m_nStrikeoutSize = 1;

private:
    void Realise();

    std::array<uint32_t, 256> m_glyphs{};
    mutable std::array<int, 256> m_advances{};               // -1 until measured
    cairo_scaled_font_t* m_pScaled[2] = {nullptr, nullptr};  // owned; [antialias]
};

// The instance for a LOGFONT, shared and cached (the program creates the
// same fonts over and over).
std::shared_ptr<FontInstance> GetFontInstance(const LOGFONT& lf);

// The HFONT object: the LOGFONT and, once used, its instance.
class FontObject : public GdiObject {
public:
    explicit FontObject(const LOGFONT& lf)
        : GdiObject(OBJ_FONT)
        , m_lf(lf)
    {
    }
    int GetObjectData(int cb, void* pv) const override;
    FontInstance* Instance();

    LOGFONT m_lf{};

private:
    std::shared_ptr<FontInstance> m_instance;
};

// The instance of the DC's selected font (null when none can be realised).
FontInstance* SelectedFont(DeviceContext& dc);

// Fills a rectangle (logical coordinates) with a colour in copy mode, inside
// the DC's clip and, when given, inside clip (logical too).
void FillLogicalRect(DeviceContext& dc, const RECT& rc, COLORREF color, const RECT* clip);

// Big-endian readers for font tables.
inline uint16_t ReadU16(const unsigned char* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}
inline uint32_t ReadU32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace platform::gdi
