// Measuring text and fonts: text extents, TEXTMETRIC, character widths and
// ABC widths, OUTLINETEXTMETRIC and the face's name. Extents are sums of the
// whole-pixel advances that text output places glyphs by.
#include "platform/gdi/FontInternal.h"

#include FT_TRUETYPE_TABLES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace platform::gdi {

namespace {

// Widest range of characters one call may ask for.
constexpr UINT kMaxCharRange = 0x10FFFF;

// Folds a bad DC and a missing font into one null, so callers need a single test.
FontInstance* FontOf(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? SelectedFont(*dc) : nullptr;
}

// The text in the font's code page, from UTF-8.
std::string ToCodePage(const std::string& utf8, UINT cp)
{
    std::string out;
    platform::Utf8ToAnsi(utf8, out, cp);
    return out;
}

// A name from the face's name table, as UTF-8 (empty when missing).
std::string SfntName(FT_Face face, FT_UShort id)
{
    // Macintosh name kept as a fallback; the search goes on because a Microsoft record may follow
    // it and is preferred.
    std::string mac;
    FT_UInt n = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < n; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id)
            continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT
            && (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS)) {
            std::string out;
            // These strings are big-endian UTF-16 and string_len counts bytes without a
            // terminator, so the loop takes pairs and drops an odd last byte.
            for (FT_UInt k = 0; k + 1 < name.string_len; k += 2) {
                unsigned c = (unsigned(name.string[k]) << 8) | name.string[k + 1];
                // Each half of a surrogate pair is replaced on its own, so one such character
                // becomes two question marks.
                if (c >= 0xD800 && c <= 0xDFFF)
                    c = '?';  // no names outside the basic plane
                if (c < 0x80)
                    out += char(c);
                else if (c < 0x800) {
                    // For example the bytes 00 E9 give c = 0xE9, written as C3 A9.
                    out += char(0xC0 | (c >> 6));
                    out += char(0x80 | (c & 0x3F));
                } else {
                    out += char(0xE0 | (c >> 12));
                    out += char(0x80 | ((c >> 6) & 0x3F));
                    out += char(0x80 | (c & 0x3F));
                }
            }
            return out;
        }
        // Only the first non-empty Macintosh name is taken. Its bytes from 0x80 up depend on the
        // record's encoding, so they are replaced rather than passed on as broken UTF-8.
        if (name.platform_id == TT_PLATFORM_MACINTOSH && mac.empty())
            for (FT_UInt k = 0; k < name.string_len; ++k)
                mac += name.string[k] < 0x80 ? char(name.string[k]) : '?';
    }
    return mac;
}

// Font design units to whole pixels, halves rounded away from zero. With 2048 units per em at 16
// pixels the scale is 1/128, so 1434 units give 11 and -434 give -3.
int Scaled(double units, double scale)
{
    return int(std::lround(units * scale));
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, LPSIZE size)
{
    DeviceContext* dc = DCFromHandle(hdc);
    FontInstance* font = dc ? SelectedFont(*dc) : nullptr;
    if (!font || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    // Summed in 64 bits so that a long text cannot wrap, then clamped to the 32-bit result. The
    // extra follows every character, the last included: advances 7 and 7 with an extra of 2
    // measure 18.
    long long cx = 0;
    for (int i = 0; i < count; ++i)
        cx += font->Advance(BYTE(text[i])) + dc->m_state.nCharExtra;
    size->cx = LONG(std::clamp<long long>(cx, INT_MIN, INT_MAX));
    // The height is the font's, whatever the text; an empty text measures 0 by tmHeight.
    size->cy = font->m_tm.tmHeight;
    return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCTSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32(hdc, text, count, size);
}

BOOL GetTextExtentExPoint(HDC hdc, LPCTSTR text, int count, int maxExtent, int* fit, int* dx, LPSIZE size)
{
    DeviceContext* dc = DCFromHandle(hdc);
    FontInstance* font = dc ? SelectedFont(*dc) : nullptr;
    if (!font || count < 0 || (count > 0 && !text))
        return FALSE;
    long long cx = 0;
    int fitted = 0;
    for (int i = 0; i < count; ++i) {
        cx += font->Advance(BYTE(text[i])) + dc->m_state.nCharExtra;
        // The second test keeps the fit an unbroken prefix: once a character goes past the limit,
        // later ones cannot count, even if a negative extra brings the total back under it.
        // Advances of 10, 10, 10 with a limit of 25 fit 2.
        if (cx <= maxExtent && fitted == i)
            fitted = i + 1;
        // Running totals, not single advances, and written for characters beyond the fit too, so
        // dx needs room for count entries.
        if (dx)
            dx[i] = int(std::clamp<long long>(cx, INT_MIN, INT_MAX));
    }
    if (fit)
        *fit = fitted;
    if (size) {
        size->cx = LONG(std::clamp<long long>(cx, INT_MIN, INT_MAX));
        size->cy = font->m_tm.tmHeight;
    }
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    FontInstance* font = FontOf(hdc);
    if (!font || !tm)
        return FALSE;
    *tm = font->m_tm;
    return TRUE;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths)
{
    FontInstance* font = FontOf(hdc);
    // The order test comes first because last - first is unsigned and would wrap. The caller's
    // array must hold last - first + 1 entries.
    if (!font || !widths || last < first || last - first > kMaxCharRange)
        return FALSE;
    // Codes below 256 use the advance that text output places bytes by; higher ones are looked up
    // as glyphs. Results are indexed from first, so first = 65 puts the width of 65 in entry 0.
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = c < 256 ? font->Advance(BYTE(c)) : font->GlyphAdvance(font->GlyphOfCode(c));
    return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths)
{
    return GetCharWidth32(hdc, first, last, widths);
}

BOOL GetCharABCWidths(HDC hdc, UINT first, UINT last, ABC* abc)
{
    FontInstance* font = FontOf(hdc);
    if (!font || !abc || last < first || last - first > kMaxCharRange)
        return FALSE;
    FT_Face face = font->m_face->m_face;
    for (UINT c = first; c <= last; ++c) {
        int advance = c < 256 ? font->Advance(BYTE(c)) : font->GlyphAdvance(font->GlyphOfCode(c));
        uint32_t glyph = font->GlyphOfCode(c);
        // Must come before the load, because FT_Load_Glyph measures at the size currently set on
        // the face.
        font->ApplySize();
        ABC& out = abc[c - first];
        // A glyph that will not load reports its whole advance as B, held at 0 or more because
        // abcB is unsigned.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
            out = ABC{0, UINT(std::max(advance, 0)), 0};
            continue;
        }
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        // FreeType's metrics are in 64ths of a pixel. The left edge rounds down and the right edge
        // up so the box covers all the ink: a bearing of 70 and a width of 400 give a = 1, right =
        // 8 and b = 7.
        int a = int(std::floor(m.horiBearingX / 64.0));
        int right = int(std::ceil((m.horiBearingX + m.width) / 64.0));
        // B is at least 1 even for a blank glyph such as a space. Synthesised bold is drawn a
        // second time one pixel further on, hence the added pixel.
        int b = std::max(right - a, 1) + (font->m_bSynthBold ? 1 : 0);
        out.abcA = a;
        out.abcB = UINT(b);
        // C takes up the remainder, so A + B + C equals the advance; it is negative when the ink
        // reaches past the advance.
        out.abcC = advance - a - b;
    }
    return TRUE;
}

int GetTextFace(HDC hdc, int count, LPTSTR name)
{
    FontInstance* font = FontOf(hdc);
    if (!font)
        return 0;
    std::string face = ToCodePage(font->m_strFamily, font->m_nCodePage);
    // Asking with a null name gives the size needed, terminator included, and ignores count.
    if (!name)
        return int(face.size()) + 1;
    if (count <= 0)
        return 0;
    // One byte is kept for the terminator: a count of 5 turns Arial into Aria and returns 5.
    size_t n = std::min(face.size(), size_t(count - 1));
    std::memcpy(name, face.data(), n);
    name[n] = '\0';
    return int(n) + 1;
}

int GetTextCharset(HDC hdc)
{
    FontInstance* font = FontOf(hdc);
    return font ? font->m_tm.tmCharSet : DEFAULT_CHARSET;
}

UINT GetOutlineTextMetrics(HDC hdc, UINT size, LPOUTLINETEXTMETRIC otm)
{
    FontInstance* font = FontOf(hdc);
    if (!font)
        return 0;
    FT_Face face = font->m_face->m_face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    // FreeType marks a missing OS/2 table with version 0xFFFF; treating it as null sends the code
    // to the fallback below.
    if (os2 && os2->version == 0xFFFF)
        os2 = nullptr;
    // A face that is not scalable can have 0 units per em, which would otherwise be a divisor of
    // zero.
    double upem = face->units_per_EM ? face->units_per_EM : 1000;
    double sy = font->m_dPpemY / upem, sx = font->m_dPpemX / upem;

    // Zeroed first, so fields whose table is missing read as 0.
    OUTLINETEXTMETRIC rec{};
    rec.otmTextMetrics = font->m_tm;
    if (os2) {
        std::memcpy(&rec.otmPanoseNumber, os2->panose, sizeof rec.otmPanoseNumber);
        rec.otmfsSelection = os2->fsSelection & 0x7F;
        rec.otmfsType = os2->fsType;
        rec.otmAscent = Scaled(os2->sTypoAscender, sy);
        rec.otmDescent = Scaled(os2->sTypoDescender, sy);
        rec.otmLineGap = UINT(std::max(0, Scaled(os2->sTypoLineGap, sy)));
        // The table has these two heights only from version 2 on; for older ones they stay 0.
        if (os2->version >= 2) {
            rec.otmsCapEmHeight = UINT(std::max(0, Scaled(os2->sCapHeight, sy)));
            rec.otmsXHeight = UINT(std::max(0, Scaled(os2->sxHeight, sy)));
        }
        rec.otmptSubscriptSize = POINT{Scaled(os2->ySubscriptXSize, sx), Scaled(os2->ySubscriptYSize, sy)};
        rec.otmptSubscriptOffset =
            POINT{Scaled(os2->ySubscriptXOffset, sx), Scaled(os2->ySubscriptYOffset, sy)};
        rec.otmptSuperscriptSize =
            POINT{Scaled(os2->ySuperscriptXSize, sx), Scaled(os2->ySuperscriptYSize, sy)};
        rec.otmptSuperscriptOffset =
            POINT{Scaled(os2->ySuperscriptXOffset, sx), Scaled(os2->ySuperscriptYOffset, sy)};
        rec.otmsStrikeoutSize = UINT(std::max(0, Scaled(os2->yStrikeoutSize, sy)));
        rec.otmsStrikeoutPosition = Scaled(os2->yStrikeoutPosition, sy);
    } else {
        rec.otmAscent = Scaled(face->ascender, sy);
        rec.otmDescent = Scaled(face->descender, sy);
        rec.otmsStrikeoutSize = UINT(font->m_nStrikeoutSize);
        // The font instance measures line positions down from the baseline, while this record
        // measures them up, so the sign flips. The underline fallback below does the same.
        rec.otmsStrikeoutPosition = -font->m_nStrikeoutPos;
    }
    // The requested styles are added to the flags from the file, so an effect that the face itself
    // does not have still shows.
    if (font->m_lf.lfItalic)
        rec.otmfsSelection |= 1;
    if (font->m_lf.lfUnderline)
        rec.otmfsSelection |= 2;
    if (font->m_lf.lfStrikeOut)
        rec.otmfsSelection |= 16;
    if (hhea) {
        rec.otmsCharSlopeRise = hhea->caret_Slope_Rise;
        rec.otmsCharSlopeRun = hhea->caret_Slope_Run;
        rec.otmMacAscent = Scaled(hhea->Ascender, sy);
        rec.otmMacDescent = Scaled(hhea->Descender, sy);
        rec.otmMacLineGap = UINT(std::max(0, Scaled(hhea->Line_Gap, sy)));
    }
    if (post) {
        // The angle is 16.16 fixed point in degrees and the record wants tenths: -12 degrees,
        // stored as -786432, gives -120.
        rec.otmItalicAngle = int(std::lround(double(post->italicAngle) / 65536.0 * 10));
        rec.otmsUnderscoreSize = Scaled(post->underlineThickness, sy);
        rec.otmsUnderscorePosition = Scaled(post->underlinePosition, sy);
    } else {
        rec.otmsUnderscoreSize = font->m_nUnderlineSize;
        rec.otmsUnderscorePosition = -font->m_nUnderlinePos;
    }
    rec.otmEMSquare = UINT(upem);
    // Font units grow upwards, so yMax is the top of the box and top is normally greater than
    // bottom.
    rec.otmrcFontBox = RECT{Scaled(face->bbox.xMin, sx), Scaled(face->bbox.yMax, sy),
                            Scaled(face->bbox.xMax, sx), Scaled(face->bbox.yMin, sy)};
    rec.otmusMinimumPPEM = head ? head->Lowest_Rec_PPEM : 0;

    // The names follow the record.
    std::string family = face->family_name ? face->family_name : font->m_strFamily;
    std::string style = face->style_name ? face->style_name : "Regular";
    std::string full = SfntName(face, TT_NAME_ID_FULL_NAME);
    // Without a full name, the family stands alone for Regular and otherwise takes the style, as
    // in Arial Bold.
    if (full.empty())
        full = style == "Regular" ? family : family + " " + style;
    const std::string names[4] = {ToCodePage(family, font->m_nCodePage), ToCodePage(full, font->m_nCodePage),
                                  ToCodePage(style, font->m_nCodePage), ToCodePage(full, font->m_nCodePage)};
    // Starts with room for the record, so each buffer size taken below is an offset from the
    // record's start. A family name of 5 characters lies at sizeof rec and the next name 6 bytes
    // later.
    std::vector<char> buffer(sizeof rec);
    size_t offsets[4];
    for (int i = 0; i < 4; ++i) {
        offsets[i] = buffer.size();
        buffer.insert(buffer.end(), names[i].begin(), names[i].end());
        buffer.push_back('\0');
    }
    rec.otmSize = UINT(buffer.size());
    // These pointer fields hold byte offsets, not addresses; the caller adds them to the start of
    // its buffer.
    rec.otmpFamilyName = reinterpret_cast<char*>(offsets[0]);
    rec.otmpFaceName = reinterpret_cast<char*>(offsets[1]);
    rec.otmpStyleName = reinterpret_cast<char*>(offsets[2]);
    rec.otmpFullName = reinterpret_cast<char*>(offsets[3]);
    // Copied in last, because the total size and the offsets are known only once the names are
    // appended.
    std::memcpy(buffer.data(), &rec, sizeof rec);
    // A null buffer asks for the size to allocate, and size is ignored.
    if (!otm)
        return rec.otmSize;
    // A buffer the size of the record alone gets the record, as callers that
    // do not want the names pass.
    UINT n = std::min(size, rec.otmSize);
    // A short buffer gets just the leading bytes, so name offsets can then lie beyond what was
    // copied; the return value is the number of bytes written.
    std::memcpy(otm, buffer.data(), n);
    return n;
}

namespace platform {

bool GetFontFileInfo(HDC hdc, std::string& path, int& faceIndex)
{
    FontInstance* font = FontOf(hdc);
    if (!font)
        return false;
    // Both outputs are set only on success; after false they keep the caller's values.
    path = font->m_face->m_strFile;
    faceIndex = font->m_face->m_nIndex;
    return true;
}

}  // namespace platform
