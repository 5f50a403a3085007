// Font objects: the shared FreeType faces (one per file and index), the font
// instances that realise a LOGFONT on a face at GDI's pixel size with its
// TEXTMETRIC and per-byte glyph table, the HFONT object, the stock fonts and
// CreateFont/CreateFontIndirect.
#include "platform/gdi/FontInternal.h"

#include <cairo-ft.h>
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <numbers>
#include <unordered_map>

#include "platform/base/NumberText.h"

namespace platform::gdi {

namespace {

// Fonts above this many pixels per em are drawn at it (Cairo and FreeType
// both handle it; beyond it nothing fits on any surface anyway).
constexpr double kMaxPpem = 16384;
// Font files larger than this are not read for GetFontData.
constexpr off_t kMaxFontFile = off_t(256) * 1024 * 1024;
// Realised instances kept alive after their last font object is deleted.
constexpr size_t kInstanceCacheSize = 128;

// Cairo tells user data keys apart by their address, so the content of this object does not
// matter, but there must be one object that outlives its uses.
const cairo_user_data_key_t kFaceKey{};

// Fails for a path that cannot be opened, is no regular file or exceeds kMaxFontFile. An empty
// file succeeds with an empty buffer, so callers still have to check the size before they read a
// header.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 && st.st_size <= kMaxFontFile;
    if (ok) {
        out.resize(size_t(st.st_size));
        size_t done = 0;
        // read may deliver fewer bytes than asked for, so the loop goes on from what has arrived.
        // A signal that interrupts the call is no failure and the read is repeated.
        while (done < out.size()) {
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        out.resize(done);  // a file that shrank meanwhile gives what was read
    }
    ::close(fd);
    return ok;
}

// The result is stored in the instance when it is realised, so a cached instance for
// DEFAULT_CHARSET keeps the page GetACP gave at that time. SYMBOL_CHARSET needs a page too,
// because it can land on a face without a symbol layout, whose bytes then go through the Unicode
// path.
UINT CodePageOfCharset(int charset)
{
    switch (charset) {
    case DEFAULT_CHARSET:
        return GetACP();
    case OEM_CHARSET:
    case SYMBOL_CHARSET:
        return 1252;
    default:
        return platform::CharsetToCodePage(charset);
    }
}

// Gives the charset TEXTMETRIC reports for a text face. Page 1252 and any page not listed come out
// as ANSI_CHARSET.
BYTE CharsetOfCodePage(UINT cp)
{
    switch (cp) {
    case 1250:
        return EASTEUROPE_CHARSET;
    case 1251:
        return RUSSIAN_CHARSET;
    case 1253:
        return GREEK_CHARSET;
    case 1254:
        return TURKISH_CHARSET;
    case 1255:
        return HEBREW_CHARSET;
    case 1256:
        return ARABIC_CHARSET;
    case 1257:
        return BALTIC_CHARSET;
    case 1258:
        return VIETNAMESE_CHARSET;
    default:
        return ANSI_CHARSET;
    }
}

// Decodes one UTF-8 sequence at s[i], advancing i.
uint32_t NextCodePoint(const std::string& s, size_t& i)
{
    // For example E2 82 AC: the lead byte means two more, the mask 0x3F >> 2 keeps its low 4 bits
    // (2), and the two continuation bytes add 6 bits each, giving U+20AC. The sequence stops early
    // at the end of the string.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// The index of the face's (3,0) symbol cmap, or -1.
int SymbolCmap(FT_Face face)
{
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 0)
            return i;
    return -1;
}

// The index of a Type 1 or CFF face's own encoding, or -1.
int BuiltInEncoding(FT_Face face)
{
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_ADOBE_CUSTOM
            || face->charmaps[i]->encoding == FT_ENCODING_ADOBE_STANDARD)
            return i;
    return -1;
}

// The key is the raw bytes of the LOGFONT, so two fonts that differ in any field, even the letter
// case of the name, get separate instances. The string is built with an explicit length because
// the bytes contain zeros.
std::string InstanceKey(const LOGFONT& lf)
{
    LOGFONT copy = lf;
    // Bytes after the name's terminator do not count.
    size_t n = strnlen(copy.lfFaceName, LF_FACESIZE);
    std::memset(copy.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

}  // namespace

// ---------------------------------------------------------------------------
// Faces
// ---------------------------------------------------------------------------

FT_Library FreeTypeLibrary()
{
    // Never freed: Cairo may hold faces of it until the process ends.
    static FT_Library s_lib = [] {
        FT_Library lib = nullptr;
        // A failed start is remembered as null for the life of the process; OpenFace checks for it
        // before it opens anything.
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return s_lib;
}

FaceEntry::FaceEntry(FT_Face face, std::string file, int index)
    : m_face(face)
    , m_strFile(std::move(file))
    , m_nIndex(index)
{
    // Cairo gets a face of its own: it sets sizes and transforms on the face
    // it draws with, and so do we on ours.
    FT_Face cairoFace = nullptr;
    // Leaving here keeps m_pCairoFace null, which OpenFace takes as failure. The destructor still
    // releases m_face.
    if (FT_New_Face(FreeTypeLibrary(), m_strFile.c_str(), m_nIndex, &cairoFace) != 0)
        return;
    m_pCairoFace = cairo_ft_font_face_create_for_ft_face(cairoFace, FT_LOAD_NO_BITMAP);
    // Scaled fonts may keep the Cairo face alive after this entry is gone, so the FreeType face
    // under it is released by Cairo itself, when the last reference goes. If the callback cannot
    // be attached, both are released by hand, the Cairo face first because it uses the other.
    if (cairo_font_face_set_user_data(m_pCairoFace, &kFaceKey, cairoFace,
                                      [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); })
        != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(m_pCairoFace);
        m_pCairoFace = nullptr;
        FT_Done_Face(cairoFace);
    }
}

FaceEntry::~FaceEntry()
{
    if (m_pCairoFace)
        cairo_font_face_destroy(m_pCairoFace);
    if (m_face)
        FT_Done_Face(m_face);
}

const std::vector<unsigned char>* FaceEntry::FileBytes()
{
    // Marked as read before the attempt, so a file that fails is not tried again at each call. The
    // pointer returned is into this entry and lasts as long as it does.
    if (!m_bRead) {
        m_bRead = true;
        m_bReadOk = ReadWholeFile(m_strFile, m_bytes);
    }
    return m_bReadOk ? &m_bytes : nullptr;
}

bool FaceEntry::FindTable(DWORD tag, size_t& offset, size_t& size)
{
    // Walks the sfnt table directory in the file's bytes. Each offset and count from the file is
    // checked against the file size before it is used, and the outputs are written only on
    // success.
    const std::vector<unsigned char>* bytes = FileBytes();
    if (!bytes || bytes->size() < 12)
        return false;
    const unsigned char* p = bytes->data();
    size_t total = bytes->size();
    size_t dir = 0;
    // A collection has a 12-byte header and then one 4-byte offset per face. For index 1 the
    // offset is at byte 16, so the file must hold at least 20 bytes. In a plain font file the
    // directory starts at 0.
    if (std::memcmp(p, "ttcf", 4) == 0) {
        uint32_t count = ReadU32(p + 8);
        if (uint32_t(m_nIndex) >= count || 12 + 4 * size_t(m_nIndex) + 4 > total)
            return false;
        dir = ReadU32(p + 12 + 4 * size_t(m_nIndex));
    }
    // Written as a subtraction after the first test, so that a large offset cannot wrap the sum.
    // The 12 bytes are the directory's header.
    if (dir > total || total - dir < 12)
        return false;
    uint32_t version = ReadU32(p + dir);
    if (version != 0x00010000 && std::memcmp(p + dir, "OTTO", 4) != 0 && std::memcmp(p + dir, "true", 4) != 0)
        return false;
    size_t numTables = ReadU16(p + dir + 4);
    // Each table record takes 16 bytes after the header: 9 tables need 12 + 144 = 156 bytes from
    // dir on.
    if ((total - dir - 12) / 16 < numTables)
        return false;
    unsigned char want[4];
    std::memcpy(want, &tag, 4);  // the tag's bytes in file order
    for (size_t i = 0; i < numTables; ++i) {
        const unsigned char* rec = p + dir + 12 + 16 * i;
        if (std::memcmp(rec, want, 4) != 0)
            continue;
        // Table offsets count from the start of the file, in a collection too, so dir is not
        // added.
        size_t off = ReadU32(rec + 8);
        size_t len = ReadU32(rec + 12);
        if (off > total)
            return false;
        offset = off;
        // With a file of 1000 bytes, a table at 900 that claims 200 is reported as 100 long.
        size = std::min(len, total - off);  // a table cut short by the file's end
        return true;
    }
    return false;
}

std::shared_ptr<FaceEntry> OpenFace(const std::string& file, int index)
{
    // The map holds weak references: a face is closed when its last font instance goes, and the
    // next request opens it again and replaces the expired entry.
    static std::map<std::pair<std::string, int>, std::weak_ptr<FaceEntry>> s_faces;
    auto key = std::make_pair(file, index);
    auto it = s_faces.find(key);
    if (it != s_faces.end())
        if (std::shared_ptr<FaceEntry> face = it->second.lock())
            return face;
    FT_Library lib = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.c_str(), index, &face) != 0)
        return nullptr;
    // The entry owns the FreeType face from here on, so the return below releases it without
    // further work.
    auto entry = std::make_shared<FaceEntry>(face, file, index);
    if (!entry->m_pCairoFace)
        return nullptr;
    s_faces[key] = entry;
    return entry;
}

// ---------------------------------------------------------------------------
// Instances
// ---------------------------------------------------------------------------

FontInstance::FontInstance(const LOGFONT& lf)
    : m_lf(lf)
{
    // An advance of 0 is a valid measurement, so -1 marks the ones Advance has yet to measure.
    // This spares loading 256 glyphs for a font that draws a few.
    m_advances.fill(-1);
    Realise();
}

FontInstance::~FontInstance()
{
    // The scaled fonts go first; m_face is released after this body, as a member.
    for (cairo_scaled_font_t* sf : m_pScaled)
        if (sf)
            cairo_scaled_font_destroy(sf);
}

void FontInstance::ApplySize() const
{
    FT_Face face = m_face->m_face;
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 16 pixels per em are passed as
    // 1024. Other instances set their own sizes on the same face, so this has to run before each
    // use that depends on the size.
    FT_Set_Char_Size(face, FT_F26Dot6(std::lround(m_dPpemX * 64)), FT_F26Dot6(std::lround(m_dPpemY * 64)), 72,
                     72);
    // Back to no transform, so that one set earlier on the shared face does not carry over.
    FT_Set_Transform(face, nullptr, nullptr);
}

void FontInstance::Realise()
{
    // Both early returns leave m_face null. Valid() is then false and GetFontInstance discards the
    // instance; the other methods need a face and must not be called on it.
    const FontMatch* match = MatchFont(m_lf);
    if (!match)
        return;
    m_face = OpenFace(match->file, match->nIndex);
    if (!m_face)
        return;
    m_strFamily = match->family;
    FT_Face face = m_face->m_face;
    double upem = face->units_per_EM ? face->units_per_EM : 1000;

    // Vertical metrics in font units: OS/2's Windows ascent and descent,
    // hhea's when OS/2 lacks them.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    // FreeType marks an absent OS/2 table with version 0xFFFF. Clearing the pointer lets the tests
    // below treat it like a missing table.
    if (os2 && os2->version == 0xFFFF)
        os2 = nullptr;
    double winAscent = face->ascender, winDescent = -face->descender;
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    // The sum is the divisor in the cell height calculation, so it must be above zero.
    if (winAscent + winDescent <= 0) {
        winAscent = upem * 0.8;
        winDescent = upem * 0.2;
    }

    // Pixels per em: negative heights are the em, positive ones the cell.
    LONG height = m_lf.lfHeight;
    double ppem;
    if (height < 0)
        ppem = -double(height);
    else {
        double cell = height == 0 ? 16 : height;
        // With 2048 units per em and ascent plus descent of 1854 + 434 = 2288, a cell of 16 gives
        // 16 * 2048 / 2288 = 14.3, so 14 pixels per em. A height of -16 would give 16 straight
        // away.
        ppem = std::round(cell * upem / (winAscent + winDescent));
    }
    m_dPpemY = std::clamp(ppem, 1.0, kMaxPpem);
    double avgUnits = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
    // A width asks for an average character width. With an average of 1024 units in an em of 2048,
    // a width of 8 gives 16 pixels per em across, and tmAveCharWidth comes back as 8. The sign is
    // ignored.
    m_dPpemX = m_lf.lfWidth == 0
        ? m_dPpemY
        : std::clamp(std::fabs(double(m_lf.lfWidth)) * upem / avgUnits, 1.0, kMaxPpem);
    double sy = m_dPpemY / upem, sx = m_dPpemX / upem;

    // Code page and glyphs. A face with a (3,0) cmap is a symbol face: its
    // bytes are looked up at U+F000 + byte, whatever charset was asked for.
    // A symbol face without one (a PostScript Symbol) maps bytes through its
    // own encoding, which is the same layout.
    m_nCodePage = CodePageOfCharset(m_lf.lfCharSet);
    m_nSymbolCmap = SymbolCmap(face);
    if (m_nSymbolCmap >= 0 && !match->bSymbol && m_lf.lfCharSet != SYMBOL_CHARSET
        && FT_Get_Char_Index(face, 'A'))
        m_nSymbolCmap = -1;  // a text face that also has a symbol cmap
    bool symbolCmap = m_nSymbolCmap >= 0;
    // When the face has no such encoding either, the index stays -1 and the bytes go through the
    // code page like those of a text face.
    if (!symbolCmap && match->bSymbol)
        m_nSymbolCmap = BuiltInEncoding(face);
    m_bSymbolCmap = m_nSymbolCmap >= 0;
    if (m_bSymbolCmap) {
        FT_Set_Charmap(face, face->charmaps[m_nSymbolCmap]);
        for (int b = 0; b < 256; ++b) {
            // Byte 0x41 is looked up at U+F041 first. Glyph 0 means not found, and the plain code
            // 0x41 is tried next; with a built-in encoding the plain code is the only lookup.
            FT_UInt g = symbolCmap ? FT_Get_Char_Index(face, FT_ULong(0xF000 + b)) : 0;
            m_glyphs[size_t(b)] = g ? g : FT_Get_Char_Index(face, FT_ULong(b));
        }
    } else {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        std::string bytes(256, '\0');
        for (int b = 0; b < 256; ++b)
            bytes[size_t(b)] = char(b);
        // All 256 bytes are converted in one call and the result is walked once. This counts on
        // each byte giving exactly one code point, since b and pos advance together. Entries the
        // walk does not reach stay at glyph 0.
        std::string utf8 = platform::AnsiToUtf8(bytes, m_nCodePage);
        size_t pos = 0;
        for (int b = 0; b < 256 && pos < utf8.size(); ++b)
            m_glyphs[size_t(b)] = FT_Get_Char_Index(face, NextCodePoint(utf8, pos));
    }

    // Style: what the face lacks is synthesised.
    int weight = m_lf.lfWeight <= 0 ? FW_NORMAL : m_lf.lfWeight;
    // A weight of 700 on a face of 400 is emboldened and reported as 700. A weight of 500 on the
    // same face is drawn as it is and reported as 400.
    m_bSynthBold = weight >= FW_SEMIBOLD && match->nWeight < FW_SEMIBOLD;
    m_bSynthItalic = m_lf.lfItalic && !match->bItalic;

    // TEXTMETRIC.
    TEXTMETRIC& tm = m_tm;
    // Ascent and descent are rounded separately and the height is their sum, so the three always
    // agree. At 14 pixels per em, 1854 and 434 units of 2048 become 13 and 3: a height of 16 and
    // an internal leading of 2.
    tm.tmAscent = LONG(std::lround(winAscent * sy));
    tm.tmDescent = LONG(std::lround(winDescent * sy));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = tm.tmHeight - LONG(std::lround(m_dPpemY));
    if (hhea) {
        // Windows' rule: the line gap less what the Windows ascent and
        // descent already add to the typographic ones.
        double typo = double(hhea->Ascender) - double(hhea->Descender);
        // With a line gap of 67 and equal Windows and typographic extents, all 67 units count:
        // 0.52, so 1 pixel, at 16 pixels per em of 2048 units. Larger Windows extents can make the
        // gap negative, which is reported as 0.
        double gap = double(hhea->Line_Gap) - ((winAscent + winDescent) - typo);
        tm.tmExternalLeading = LONG(std::max(0L, std::lround(gap * sy)));
    }
    tm.tmAveCharWidth = LONG(std::lround(avgUnits * sx));
    tm.tmMaxCharWidth = LONG(std::lround(double(face->max_advance_width) * sx));
    tm.tmWeight = m_bSynthBold ? weight : match->nWeight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmItalic = (match->bItalic || m_bSynthItalic) ? 1 : 0;
    tm.tmUnderlined = m_lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = m_lf.lfStrikeOut ? 1 : 0;
    bool fixed = FT_IS_FIXED_WIDTH(face);
    BYTE family = FF_DONTCARE;
    if (os2 && os2->panose[0] == 2)
        family = (os2->panose[1] >= 11 && os2->panose[1] <= 13) ? FF_SWISS : FF_ROMAN;
    else if (os2 && os2->panose[0] == 3)
        family = FF_SCRIPT;
    else if (os2 && (os2->panose[0] == 4 || os2->panose[0] == 5))
        family = FF_DECORATIVE;
    else
        family = BYTE(m_lf.lfPitchAndFamily & 0xF0);
    // The order matters: fixed pitch overrides the family taken from PANOSE or the LOGFONT, and a
    // symbol face overrides both.
    if (fixed)
        family = FF_MODERN;
    if (m_bSymbolCmap)
        family = FF_DECORATIVE;
    // TMPF_FIXED_PITCH means "not fixed", as GDI has it.
    tm.tmPitchAndFamily = BYTE(family | (fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE);
    tm.tmCharSet = m_bSymbolCmap ? BYTE(SYMBOL_CHARSET) : CharsetOfCodePage(m_nCodePage);
    if (m_bSymbolCmap) {
        // Symbol codes sit at 0xF000 + byte, and the low byte is what GDI reports: 0xF020 becomes
        // 0x20. The last code is capped at 0xF0FF before the mask, and is not allowed to fall
        // below the first.
        int first = os2 ? os2->usFirstCharIndex & 0xFF : 0x20;
        int last = os2 ? std::max(first, int(std::min<FT_UShort>(os2->usLastCharIndex, 0xF0FF) & 0xFF))
                       : 0xFF;
        tm.tmFirstChar = BYTE(first);
        tm.tmLastChar = BYTE(last);
        tm.tmDefaultChar = BYTE(first);
        tm.tmBreakChar = BYTE(first);
    } else {
        tm.tmFirstChar = 0x1E;
        tm.tmLastChar = 0xFF;
        tm.tmDefaultChar = 0x1F;
        tm.tmBreakChar = 0x20;
    }

    // Underline and strikeout, in pixels from the baseline (down positive).
    if (post && face->underline_thickness > 0) {
        m_nUnderlineSize = std::max(1, int(std::lround(face->underline_thickness * sy)));
        // FreeType gives the middle of the bar, positive upwards, so the sign is turned and half
        // the thickness taken off to get the top edge. At 1/128 pixel per unit, position -217 and
        // thickness 150 give size 1, centre 1.7 and top edge 1.
        double centre = -double(face->underline_position) * sy;
        m_nUnderlinePos = int(std::lround(centre - m_nUnderlineSize / 2.0));
    } else {
        m_nUnderlineSize = std::max(1, int(std::lround(m_dPpemY / 14)));
        m_nUnderlinePos = std::max(1, int(std::lround(m_dPpemY / 10)));
    }
    m_nUnderlinePos = std::max(m_nUnderlinePos, 1);
    // Moves a bar that would hang below the cell back inside it: with a descent of 3, a 1-pixel
    // bar at 3 moves to 2. When the descent is no larger than the bar, it stays where it is.
    if (m_nUnderlinePos + m_nUnderlineSize > tm.tmDescent && tm.tmDescent > m_nUnderlineSize)
        m_nUnderlinePos = tm.tmDescent - m_nUnderlineSize;
    if (os2 && os2->yStrikeoutSize > 0) {
        m_nStrikeoutSize = std::max(1, int(std::lround(os2->yStrikeoutSize * sy)));
        // The table measures upwards from the baseline, the member downwards, hence the sign: 530
        // units at 1/128 pixel each give -4.
        m_nStrikeoutPos = -int(std::lround(os2->yStrikeoutPosition * sy));
    } else {
        m_nStrikeoutSize = m_nUnderlineSize;
        m_nStrikeoutPos = -int(std::lround(tm.tmAscent / 3.0));
    }
}

int FontInstance::GlyphAdvance(uint32_t glyph) const
{
    // The face may still have the size of another instance, and the glyph would then be measured
    // at that size.
    ApplySize();
    FT_Face face = m_face->m_face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    // Hinted advances rounded to whole pixels, as GDI reports them.
    long adv = std::lround(double(face->glyph->advance.x) / 64.0);
    // A hinted advance of 448 is 7 pixels, or 8 with synthesised bold. A glyph that cannot be
    // loaded counts as 0, without the extra pixel.
    return int(adv) + (m_bSynthBold ? 1 : 0);
}

uint32_t FontInstance::GlyphOfCode(UINT code) const
{
    if (code < 256)
        return m_glyphs[code];
    // The face is shared: select this instance's character map first.
    FT_Face face = m_face->m_face;
    if (m_bSymbolCmap) {
        FT_Set_Charmap(face, face->charmaps[m_nSymbolCmap]);
        // Unlike the byte table, this adds no 0xF000: the caller passes the full code, such as
        // 0xF041.
        return FT_Get_Char_Index(face, code);
    }
    // Codes beyond a byte are taken as Unicode.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return FT_Get_Char_Index(face, code);
}

cairo_scaled_font_t* FontInstance::ScaledFont(bool antialias)
{
    // The LOGFONT's quality overrides the caller, and both kinds of request then share slot 0.
    if (m_lf.lfQuality == NONANTIALIASED_QUALITY)
        antialias = false;
    // A reference into the array, so the font created below is kept for later calls. The instance
    // owns it; callers borrow the pointer.
    cairo_scaled_font_t*& sf = m_pScaled[antialias ? 1 : 0];
    if (sf)
        return sf;
    // Font space to device space: the em scale, the slant of a synthesised
    // italic, then the escapement (counter-clockwise on the screen).
    cairo_matrix_t scale;
    // Cairo's y axis points down, so points above the baseline have negative y and the negative
    // factor moves them right. At 20 pixels per em, the top of the em shifts by 4 pixels.
    cairo_matrix_init(&scale, m_dPpemX, 0, m_bSynthItalic ? -0.2 * m_dPpemY : 0, m_dPpemY, 0, 0);
    // The escapement is in tenths of a degree: 900 is 90 degrees, which turns the direction of the
    // text from (1, 0) to (0, -1), straight up the screen.
    double a = m_lf.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    cairo_matrix_t rotate;
    cairo_matrix_init(&rotate, std::cos(a), -std::sin(a), std::sin(a), std::cos(a), 0, 0);
    cairo_matrix_t font;
    // The first matrix applies first: the slant has to happen in the upright font's own space,
    // before the rotation.
    cairo_matrix_multiply(&font, &scale, &rotate);
    cairo_matrix_t ctm;
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(opts, antialias ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
    sf = cairo_scaled_font_create(m_face->m_pCairoFace, &font, &ctm, opts);
    cairo_font_options_destroy(opts);
    return sf;
}

std::shared_ptr<FontInstance> GetFontInstance(const LOGFONT& lf)
{
    static std::unordered_map<std::string, std::shared_ptr<FontInstance>> s_cache;
    static std::deque<std::string> s_order;  // oldest first
    std::string key = InstanceKey(lf);
    auto it = s_cache.find(key);
    if (it != s_cache.end())
        return it->second;
    auto inst = std::make_shared<FontInstance>(lf);
    // A failure is not cached, so the next request for the same LOGFONT tries again.
    if (!inst->Valid())
        return nullptr;
    s_cache.emplace(key, inst);
    s_order.push_back(std::move(key));
    // The oldest created goes first, however recently it was used, since a hit does not change the
    // order. Both containers must change together, or s_order would no longer name the keys in
    // s_cache.
    if (s_order.size() > kInstanceCacheSize) {
        // Objects still using the oldest keep it alive.
        s_cache.erase(s_order.front());
        s_order.pop_front();
    }
    return inst;
}

// ---------------------------------------------------------------------------
// The HFONT object
// ---------------------------------------------------------------------------

int FontObject::GetObjectData(int cb, void* pv) const
{
    // A null buffer asks for the size needed. Otherwise a buffer smaller than a LOGFONT gets its
    // first cb bytes, and the return value is the number copied.
    if (!pv)
        return int(sizeof(LOGFONT));
    int n = std::min<int>(cb, int(sizeof(LOGFONT)));
    std::memcpy(pv, &m_lf, size_t(n));
    return n;
}

FontInstance* FontObject::Instance()
{
    // Realised at first use, so creating a font that is never drawn with costs no matching. The
    // reference held here keeps the instance alive after the cache drops it.
    if (!m_instance)
        m_instance = GetFontInstance(m_lf);
    return m_instance.get();
}

FontInstance* SelectedFont(DeviceContext& dc)
{
    GdiObject* obj = dc.m_state.font.Get();
    // The type must be checked before the cast below, which does not check it itself. The pointer
    // returned belongs to the font object, so it must not be kept beyond that object's life.
    if (!obj || obj->m_nType != OBJ_FONT)
        return nullptr;
    return static_cast<FontObject*>(obj)->Instance();
}

std::unique_ptr<GdiObject> MakeStockFont(int index)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfWeight = FW_NORMAL;
    const char* face = "System";
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        // Positive heights are cell heights and negative ones em heights: 16 here is the whole
        // cell, while -11 for DEFAULT_GUI_FONT is 11 pixels per em.
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        break;
    case DEFAULT_GUI_FONT:
        lf.lfHeight = -11;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        face = "MS Shell Dlg";
        break;
    case ANSI_VAR_FONT:
        lf.lfHeight = 12;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        face = "MS Sans Serif";
        break;
    case ANSI_FIXED_FONT:
        lf.lfHeight = 12;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        face = "Courier";
        break;
    case OEM_FIXED_FONT:
        lf.lfHeight = 12;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        face = "Terminal";
        break;
    case SYSTEM_FIXED_FONT:
        lf.lfHeight = 16;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        face = "Fixedsys";
        break;
    default:
        return nullptr;
    }
    // The LOGFONT starts zeroed and the last character is left alone, so the name stays
    // terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return std::make_unique<FontObject>(lf);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return nullptr;
    // Works on a copy because the caller's LOGFONT is const and its name may fill the array
    // without a terminator.
    LOGFONT copy = *lf;
    copy.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(RegisterObject(std::make_unique<FontObject>(copy)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    // A null name leaves the face empty, and matching then chooses the kind of face from the
    // charset, pitch and family. Longer names are cut to LF_FACESIZE - 1 characters.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
