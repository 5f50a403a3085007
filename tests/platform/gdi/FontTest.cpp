// Fonts: which installed face a LOGFONT gets, GDI's height rules and
// TEXTMETRIC against the font's own tables, GetFontData against the file on
// disk, glyph outlines and metrics, outline text metrics, point sizes and
// the code page of a font's charset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using pixeltest::PixelCanvas;

namespace {

// A negative height asks for an em of that many pixels, a positive one for a cell of that height.
// Fields without a parameter stay zero, and tests set them on the result.
LOGFONT MakeLogFont(const char* face, int height, int charset = DEFAULT_CHARSET, int weight = FW_NORMAL,
                    int pitchAndFamily = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = BYTE(charset);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A screen-compatible memory DC with one font selected for its lifetime.
class FontDC {
public:
    explicit FontDC(const LOGFONT& lf)
    {
        m_hdc = CreateCompatibleDC(nullptr);
        m_hFont = CreateFontIndirect(&lf);
        // The font that was selected before is kept so that the destructor can put it back.
        m_hOld = SelectObject(m_hdc, m_hFont);
    }
    ~FontDC()
    {
        // The order matters: the font must be out of the DC before it is deleted, and the DC has
        // to exist until then.
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
        DeleteDC(m_hdc);
    }
    std::string Face() const
    {
        char name[LF_FACESIZE] = {};
        GetTextFace(m_hdc, LF_FACESIZE, name);
        return name;
    }
    TEXTMETRIC Metrics() const
    {
        TEXTMETRIC tm{};
        // A failure here is recorded but does not stop the test; the caller then gets the zeroed
        // struct.
        EXPECT_TRUE(GetTextMetrics(m_hdc, &tm));
        return tm;
    }
    // Reads a whole font table in two calls, first for its size and then for its bytes. A table
    // the font does not have gives an empty vector, so callers check the size before reading
    // fields. The tag is four characters and the terminator.
    std::vector<unsigned char> Table(const char tag[5]) const
    {
        DWORD t = MAKE_FONT_TABLE_TAG(tag[0], tag[1], tag[2], tag[3]);
        DWORD size = GetFontData(m_hdc, t, 0, nullptr, 0);
        if (size == GDI_ERROR)
            return {};
        std::vector<unsigned char> bytes(size);
        EXPECT_EQ(size, GetFontData(m_hdc, t, 0, bytes.data(), size));
        return bytes;
    }

    // Public because the tests pass the DC to GDI calls and select the font into other canvases.
    // Both handles stay owned by this object.
    HDC m_hdc = nullptr;
    HFONT m_hFont = nullptr;

private:
    HGDIOBJ m_hOld = nullptr;
};

// Font tables are big-endian whatever the machine. at() throws on an offset outside the table
// instead of reading past it.
int U16(const std::vector<unsigned char>& t, size_t at)
{
    return (t.at(at) << 8) | t.at(at + 1);
}
int S16(const std::vector<unsigned char>& t, size_t at)
{
    // Narrowing to 16 bits turns the top bit into the sign: 0xFFF6 is 65526 as U16 and -10 here.
    return int16_t(uint16_t(U16(t, at)));
}

// Each FIXED is a fraction followed by a whole part, so {0, 1} is 1.0 and the four entries make
// the identity matrix.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// Names compare folding A-Z only.
int CompareFold(const std::string& a, const std::string& b)
{
    // Other bytes go through unsigned char, so those above 0x7F sort after ASCII instead of
    // turning negative.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : int(static_cast<unsigned char>(c)); };
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return fold(a[i]) < fold(b[i]) ? -1 : 1;
    // When one name is the start of the other, the shorter comes first: \"DejaVu Sans\" before
    // \"DejaVu Sans Mono\".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

TEST(FontMatch, WindowsNamesGetMetricCompatibleFaces)
{
    struct Row {
        const char* id;
        const char* face;
        int pitchAndFamily;
        const char* expected;
    } rows[] = {
        {"arial", "Arial", 0, "Liberation Sans"},
        {"arial-case", "aRIAL", 0, "Liberation Sans"},
        {"helvetica", "Helvetica", 0, "Liberation Sans"},
        {"times-new-roman", "Times New Roman", 0, "Liberation Serif"},
        {"times", "Times", 0, "Liberation Serif"},
        {"courier-new", "Courier New", 0, "Liberation Mono"},
        {"courier", "Courier", 0, "Liberation Mono"},
        {"ms-sans-serif", "MS Sans Serif", 0, "Liberation Sans"},
        {"shell-dlg", "MS Shell Dlg", 0, "Liberation Sans"},
        {"shell-dlg-2", "MS Shell Dlg 2", 0, "Liberation Sans"},
        {"system", "System", 0, "Liberation Sans"},
        {"empty-roman", "", FF_ROMAN, "Liberation Serif"},
        {"empty-fixed", "", FIXED_PITCH, "Liberation Mono"},
        {"empty-modern", "", FF_MODERN, "Liberation Mono"},
        {"empty-default", "", 0, "Liberation Sans"},
        {"installed-name", "DejaVu Serif", 0, "DejaVu Serif"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Height, charset and weight are the same for each row, so only the name and the pitch and
        // family byte can decide the face.
        FontDC dc(MakeLogFont(row.face, -16, DEFAULT_CHARSET, FW_NORMAL, row.pitchAndFamily));
        EXPECT_EQ(row.expected, dc.Face());
    }
}

TEST(FontMatch, UnknownNamesStillGetAFace)
{
    FontDC dc(MakeLogFont("No Such Family 123", -16));
    // Which face it is stays open; the test asks only for a named one with usable metrics.
    EXPECT_FALSE(dc.Face().empty());
    EXPECT_GT(dc.Metrics().tmHeight, 0);
}

TEST(FontMatch, BoldAndItalicComeFromTheirFaces)
{
    LOGFONT lf = MakeLogFont("Arial", -20, DEFAULT_CHARSET, FW_BOLD);
    lf.lfItalic = 1;
    FontDC dc(lf);
    TEXTMETRIC tm = dc.Metrics();
    // The metrics alone could also come from a regular face that is emboldened and slanted in
    // drawing. The file name checked below shows that a real bold italic face was chosen.
    EXPECT_EQ(FW_BOLD, tm.tmWeight);
    EXPECT_NE(0, tm.tmItalic);
    std::string path;
    int index = -1;
    ASSERT_TRUE(platform::GetFontFileInfo(dc.m_hdc, path, index));
    EXPECT_NE(std::string::npos, path.find("BoldItalic")) << path;
}

TEST(FontMetrics, HeightsFollowGdiRules)
{
    const char* faces[] = {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"};
    const int heights[] = {-8, -11, -13, -16, -24, -37, 8, 10, 13, 16, 20, 33, 100};
    for (const char* face : faces)
        for (int h : heights) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(h));
            FontDC dc(MakeLogFont(face, h));
            TEXTMETRIC tm = dc.Metrics();
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            // For -16 the height less the internal leading must be exactly 16. A positive 33 asks
            // for the whole cell, where rounding may give 32 to 34.
            if (h < 0)
                EXPECT_EQ(-h, tm.tmHeight - tm.tmInternalLeading);  // the em
            else
                EXPECT_LE(std::abs(tm.tmHeight - h), 1);  // the cell
            EXPECT_GE(tm.tmInternalLeading, 0);
            EXPECT_GE(tm.tmExternalLeading, 0);
        }
}

TEST(FontMetrics, AscentAndDescentComeFromTheWindowsMetricsOfOS2)
{
    struct Row {
        const char* face;
        int height;
    } rows[] = {{"Arial", -16}, {"Arial", -29}, {"Times New Roman", -13}, {"Courier New", -40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.face) + " " + std::to_string(row.height));
        FontDC dc(MakeLogFont(row.face, row.height));
        std::vector<unsigned char> os2 = dc.Table("OS/2"), head = dc.Table("head");
        // The last field read from OS/2 starts at 76 and takes two bytes, so 78 bytes are needed.
        ASSERT_GE(os2.size(), 78u);
        ASSERT_GE(head.size(), 54u);
        // Offset 18 of head holds the units per em, the scale of all design values in the font.
        double upem = U16(head, 18);
        // The heights in the rows are negative, so this is em pixels per font unit. With 2048
        // units and height -16 it is 1/128, and a design value of 1854 would become 14.48, rounded
        // to 14.
        double scale = -row.height / upem;
        TEXTMETRIC tm = dc.Metrics();
        EXPECT_EQ(std::lround(U16(os2, 74) * scale), tm.tmAscent);       // usWinAscent
        EXPECT_EQ(std::lround(U16(os2, 76) * scale), tm.tmDescent);      // usWinDescent
        // Read as signed, because this field of OS/2 is a signed one, unlike the two above.
        EXPECT_EQ(std::lround(S16(os2, 2) * scale), tm.tmAveCharWidth);  // xAvgCharWidth
    }
}

TEST(FontMetrics, ZeroHeightIsADefaultCell)
{
    FontDC dc(MakeLogFont("Arial", 0));
    // Accepts a cell of 15 to 17 pixels.
    EXPECT_LE(std::abs(dc.Metrics().tmHeight - 16), 1);
}

TEST(FontMetrics, PitchBitIsSetForProportionalFontsOnly)
{
    FontDC sans(MakeLogFont("Arial", -12)), mono(MakeLogFont("Courier New", -12));
    // The bit means the opposite of its name: it is set for variable pitch and clear for fixed
    // pitch.
    EXPECT_EQ(TMPF_FIXED_PITCH, sans.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(0, mono.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH);
    // The family sits in the high four bits; the low four are the pitch flags.
    EXPECT_EQ(FF_MODERN, mono.Metrics().tmPitchAndFamily & 0xF0);
    EXPECT_NE(0, sans.Metrics().tmPitchAndFamily & TMPF_TRUETYPE);
}

TEST(FontObject, GetObjectGivesTheLogFontBack)
{
    LOGFONT lf = MakeLogFont("Courier New", -19, RUSSIAN_CHARSET, FW_BOLD);
    lf.lfUnderline = 1;
    lf.lfEscapement = 450;
    HFONT h = CreateFontIndirect(&lf);
    LOGFONT back{};
    // GetObject returns the number of bytes it wrote.
    EXPECT_EQ(int(sizeof back), GetObject(h, sizeof back, &back));
    // Comparing raw bytes works because the struct began zeroed and strncpy fills the rest of the
    // name with zeros, so no stray bytes follow the terminator.
    EXPECT_EQ(0, std::memcmp(&lf, &back, sizeof lf));
    EXPECT_EQ(OBJ_FONT, GetObjectType(h));
    EXPECT_TRUE(DeleteObject(h));
}

TEST(FontObject, StockFontsHaveFaces)
{
    const int stock[] = {SYSTEM_FONT,    DEFAULT_GUI_FONT,  ANSI_VAR_FONT,      ANSI_FIXED_FONT,
                         OEM_FIXED_FONT, SYSTEM_FIXED_FONT, DEVICE_DEFAULT_FONT};
    HDC hdc = CreateCompatibleDC(nullptr);
    for (int index : stock) {
        SCOPED_TRACE(index);
        HGDIOBJ font = GetStockObject(index);
        // Stops the test on a null handle, as the lines below select the font.
        ASSERT_NE(nullptr, font);
        HGDIOBJ old = SelectObject(hdc, font);
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(hdc, &tm));
        EXPECT_GT(tm.tmHeight, 8);
        // Needed for more than tidiness: the check after the loop expects the DC to hold its
        // initial font again, not the last stock font tried.
        SelectObject(hdc, old);
    }
    LOGFONT gui{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    // The same height that CreatePointFont gives for 80 tenths of a point.
    EXPECT_EQ(-11, gui.lfHeight);
    // A new DC's font is the system font.
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), GetCurrentObject(hdc, OBJ_FONT));
    DeleteDC(hdc);
}

TEST(FontData, TableZeroIsTheWholeFile)
{
    FontDC dc(MakeLogFont("Arial", -16));
    std::string path;
    int index = -1;
    ASSERT_TRUE(platform::GetFontFileInfo(dc.m_hdc, path, index));
    // index began at -1, so 0 shows that it was written and that the face is the first in its
    // file.
    EXPECT_EQ(0, index);
    std::string file = testenv::ReadFile(path);
    ASSERT_FALSE(file.empty());
    // Table 0 means the whole file instead of one table; with no buffer the call returns the size.
    DWORD size = GetFontData(dc.m_hdc, 0, 0, nullptr, 0);
    ASSERT_EQ(file.size(), size);
    std::string bytes(size, '\0');
    EXPECT_EQ(size, GetFontData(dc.m_hdc, 0, 0, bytes.data(), size));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole font files.
    EXPECT_TRUE(bytes == file);
    // From an offset, and clamped at the end.
    char tail[16] = {};
    // The buffer has room for 16 bytes but only 10 are left from this offset, so 10 is the count
    // returned.
    EXPECT_EQ(10u, GetFontData(dc.m_hdc, 0, size - 10, tail, sizeof tail));
    EXPECT_EQ(0, std::memcmp(tail, file.data() + size - 10, 10));
    // An offset beyond the end is an error, not a read of zero bytes.
    EXPECT_EQ(GDI_ERROR, GetFontData(dc.m_hdc, 0, size + 1, tail, sizeof tail));
}

TEST(FontData, TablesAreFoundThroughTheDirectory)
{
    FontDC dc(MakeLogFont("Times New Roman", -16));
    std::string path;
    int index = 0;
    ASSERT_TRUE(platform::GetFontFileInfo(dc.m_hdc, path, index));
    std::string file = testenv::ReadFile(path);
    // The file header takes 12 bytes, and the table directory follows it.
    ASSERT_GE(file.size(), 12u);
    // Reads a big-endian 32-bit number. Each char passes through uint8_t first, since a signed
    // char would spread its sign over the higher bytes.
    auto u32 = [&](size_t at) {
        return (uint32_t(uint8_t(file[at])) << 24) | (uint32_t(uint8_t(file[at + 1])) << 16)
            | (uint32_t(uint8_t(file[at + 2])) << 8) | uint8_t(file[at + 3]);
    };
    size_t numTables = (uint8_t(file[4]) << 8) | uint8_t(file[5]);
    int checked = 0;
    for (size_t i = 0; i < numTables; ++i) {
        // Directory entries are 16 bytes each: the tag, a checksum, the offset at 8 and the length
        // at 12. The third entry (i = 2) starts at 12 + 32 = 44.
        size_t rec = 12 + 16 * i;
        std::string tag = file.substr(rec, 4);
        if (tag != "name" && tag != "OS/2" && tag != "cmap" && tag != "head")
            continue;
        SCOPED_TRACE(tag);
        // The expected bytes are cut straight from the file, so GetFontData is checked against an
        // independent reading of the directory.
        std::string expected = file.substr(u32(rec + 8), u32(rec + 12));
        std::vector<unsigned char> got = dc.Table(tag.c_str());
        EXPECT_EQ(expected, std::string(got.begin(), got.end()));
        ++checked;
    }
    // Without this count the test would also pass if the loop had found none of the four tables.
    EXPECT_EQ(4, checked);
    EXPECT_EQ(GDI_ERROR, GetFontData(dc.m_hdc, MAKE_FONT_TABLE_TAG('z', 'z', 'z', 'z'), 0, nullptr, 0));
}

TEST(FontData, NoFontNoData)
{
    // A null DC must answer with GDI_ERROR, not with a size of 0.
    EXPECT_EQ(GDI_ERROR, GetFontData(nullptr, 0, 0, nullptr, 0));
}

TEST(GlyphOutline, MetricsOfH)
{
    FontDC dc(MakeLogFont("Arial", -40));
    GLYPHMETRICS gm{};
    // GGO_METRICS fills only the GLYPHMETRICS, so no buffer is passed.
    ASSERT_NE(GDI_ERROR, GetGlyphOutline(dc.m_hdc, 'H', GGO_METRICS, &gm, 0, nullptr, &kIdentity));
    int width = 0;
    ASSERT_TRUE(GetCharWidth(dc.m_hdc, 'H', 'H', &width));
    EXPECT_EQ(width, gm.gmCellIncX);
    EXPECT_EQ(0, gm.gmCellIncY);
    // 'H' stands on the baseline, a cap height tall, inside its cell.
    TEXTMETRIC tm = dc.Metrics();
    // The origin is the top left corner of the black box measured from the baseline. When its y
    // equals the box height, the bottom edge lies on the baseline. The cast avoids comparing
    // unsigned with signed.
    EXPECT_EQ(LONG(gm.gmBlackBoxY), gm.gmptGlyphOrigin.y);
    EXPECT_LT(gm.gmptGlyphOrigin.y, tm.tmAscent);
    EXPECT_GT(gm.gmptGlyphOrigin.y, tm.tmAscent / 2);
    EXPECT_GT(gm.gmptGlyphOrigin.x, 0);
    // Left bearing and box together stay short of the advance, so some space remains on the right
    // as well.
    EXPECT_LT(LONG(gm.gmBlackBoxX) + gm.gmptGlyphOrigin.x, width);

    // A matrix that doubles x doubles the advance.
    MAT2 wide = kIdentity;
    // Only the whole part changes, which makes eM11 2.0 and leaves y as it was.
    wide.eM11.value = 2;
    GLYPHMETRICS gm2{};
    GetGlyphOutline(dc.m_hdc, 'H', GGO_METRICS, &gm2, 0, nullptr, &wide);
    EXPECT_EQ(2 * width, gm2.gmCellIncX);
    // The box is rounded to whole pixels at each scale, so twice the small box may be one pixel
    // off.
    EXPECT_LE(std::abs(int(gm2.gmBlackBoxX) - 2 * int(gm.gmBlackBoxX)), 1);
}

namespace {

// One closed outline as its list of curves, each with its primitive type and points. The start
// point stands in the polygon header and is not kept here, so point counts come out one lower than
// the corners.
struct Contour {
    std::vector<std::pair<WORD, std::vector<POINTFX>>> curves;
};

// Reads a GGO_NATIVE / GGO_BEZIER buffer, checking its framing.
std::vector<Contour> ParseOutline(const std::vector<unsigned char>& buf)
{
    std::vector<Contour> out;
    size_t pos = 0;
    while (pos < buf.size()) {
        TTPOLYGONHEADER h;
        EXPECT_LE(pos + sizeof h, buf.size());
        // Copied out because a position in a byte buffer need not be aligned for the struct.
        std::memcpy(&h, &buf[pos], sizeof h);
        EXPECT_EQ(DWORD(TT_POLYGON_TYPE), h.dwType);
        EXPECT_LE(pos + h.cb, buf.size());
        // EXPECT_LE records a failure but goes on, so the loop must leave by itself. A cb of 0
        // would otherwise repeat the same header forever.
        if (h.cb < sizeof h || pos + h.cb > buf.size())
            break;
        Contour c;
        // cb counts the header too, so the curves run from here to pos + h.cb.
        size_t p = pos + sizeof h;
        while (p < pos + h.cb) {
            WORD type, count;
            std::memcpy(&type, &buf[p], 2);
            std::memcpy(&count, &buf[p + 2], 2);
            std::vector<POINTFX> pts(count);
            std::memcpy(pts.data(), &buf[p + 4], count * sizeof(POINTFX));
            c.curves.emplace_back(type, pts);
            // The 4 covers the type and count words. A curve of 11 points takes 4 + 11 * 8 = 92
            // bytes.
            p += 4 + count * sizeof(POINTFX);
        }
        // The last curve must end exactly where the contour does.
        EXPECT_EQ(pos + h.cb, p);
        out.push_back(c);
        pos += h.cb;
    }
    return out;
}

// Asks for the size first and then for the data. On an error it records a failure and returns an
// empty buffer, which ParseOutline turns into no contours.
std::vector<unsigned char> Outline(HDC hdc, UINT ch, UINT format)
{
    DWORD size = GetGlyphOutline(hdc, ch, format, nullptr, 0, nullptr, &kIdentity);
    EXPECT_NE(GDI_ERROR, size);
    if (size == GDI_ERROR)
        return {};
    std::vector<unsigned char> buf(size);
    EXPECT_EQ(size, GetGlyphOutline(hdc, ch, format, nullptr, size, buf.data(), &kIdentity));
    return buf;
}

}  // namespace

TEST(GlyphOutline, NativeRecordsOfHAreOneContourOfLines)
{
    FontDC dc(MakeLogFont("Arial", -40));
    std::vector<Contour> contours = ParseOutline(Outline(dc.m_hdc, 'H', GGO_NATIVE));
    // Must stop the test otherwise, since contours[0] is read below.
    ASSERT_EQ(1u, contours.size());
    GLYPHMETRICS gm{};
    GetGlyphOutline(dc.m_hdc, 'H', GGO_METRICS, &gm, 0, nullptr, &kIdentity);
    int points = 0;
    for (const auto& curve : contours[0].curves) {
        EXPECT_EQ(TT_PRIM_LINE, curve.first);
        for (const POINTFX& p : curve.second) {
            ++points;
            // Only the whole part of each fixed-point coordinate is compared with the black box.
            EXPECT_GE(p.x.value, gm.gmptGlyphOrigin.x);
            EXPECT_LE(p.x.value, gm.gmptGlyphOrigin.x + LONG(gm.gmBlackBoxX));
            EXPECT_GE(p.y.value, 0);
            EXPECT_LE(p.y.value, gm.gmptGlyphOrigin.y);
        }
    }
    EXPECT_EQ(11, points);  // twelve corners, the start in the header
}

TEST(GlyphOutline, CurvesOfO)
{
    FontDC dc(MakeLogFont("Arial", -40));
    std::vector<Contour> native = ParseOutline(Outline(dc.m_hdc, 'O', GGO_NATIVE));
    std::vector<Contour> bezier = ParseOutline(Outline(dc.m_hdc, 'O', GGO_BEZIER));
    // An O has an outer and an inner outline.
    ASSERT_EQ(2u, native.size());
    ASSERT_EQ(2u, bezier.size());
    for (const Contour& c : native)
        for (const auto& curve : c.curves)
            EXPECT_TRUE(curve.first == TT_PRIM_QSPLINE || curve.first == TT_PRIM_LINE);
    for (const Contour& c : bezier)
        for (const auto& curve : c.curves) {
            EXPECT_TRUE(curve.first == TT_PRIM_CSPLINE || curve.first == TT_PRIM_LINE);
            if (curve.first == TT_PRIM_CSPLINE) {
                // Each cubic piece adds two control points and an end point and starts where the
                // one before ended, so the count is a multiple of three.
                EXPECT_EQ(0u, curve.second.size() % 3);
            }
        }
}

TEST(GlyphOutline, BitmapIsTheBlackBox)
{
    FontDC dc(MakeLogFont("Arial", -30));
    GLYPHMETRICS gm{};
    DWORD size = GetGlyphOutline(dc.m_hdc, 'H', GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
    // Rows are padded to four bytes: 22 pixels need 4 bytes, 33 pixels need 8.
    size_t pitch = ((gm.gmBlackBoxX + 31) / 32) * 4;
    ASSERT_EQ(pitch * gm.gmBlackBoxY, size);
    std::vector<unsigned char> bits(size);
    ASSERT_EQ(size, GetGlyphOutline(dc.m_hdc, 'H', GGO_BITMAP, &gm, size, bits.data(), &kIdentity));
    // The leftmost pixel is the highest bit of its byte. For x = 10 that is byte 1, shifted right
    // by 5.
    auto bit = [&](UINT x, UINT y) { return (bits[y * pitch + x / 8] >> (7 - x % 8)) & 1; };
    // The two stems run the full height at the left and right edges (the
    // box may take in a pixel that an edge only touches).
    UINT w = gm.gmBlackBoxX;
    for (UINT y = 0; y < gm.gmBlackBoxY; ++y) {
        EXPECT_EQ(1, bit(0, y) | bit(1, y)) << y;
        EXPECT_EQ(1, bit(w - 1, y) | bit(w - 2, y)) << y;
        // The condition in brackets is 0 for the middle rows, where the crossbar may lie, so only
        // the first three and the last three rows must be empty at the centre.
        EXPECT_EQ(0, bit(w / 2, y) & (y < 3 || y + 3 >= gm.gmBlackBoxY)) << y;  // no bar at the ends
    }
    // A buffer too small fails.
    EXPECT_EQ(GDI_ERROR, GetGlyphOutline(dc.m_hdc, 'H', GGO_BITMAP, &gm, size - 1, bits.data(), &kIdentity));
}

TEST(OutlineTextMetrics, RecordAndNames)
{
    FontDC dc(MakeLogFont("Arial", -32));
    // The size includes the name strings behind the fixed part, which is why it must exceed the
    // struct.
    UINT size = GetOutlineTextMetrics(dc.m_hdc, 0, nullptr);
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRIC));
    std::vector<char> buf(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRIC*>(buf.data());
    ASSERT_EQ(size, GetOutlineTextMetrics(dc.m_hdc, size, otm));
    EXPECT_EQ(size, otm->otmSize);
    std::vector<unsigned char> head = dc.Table("head");
    EXPECT_EQ(UINT(U16(head, 18)), otm->otmEMSquare);
    TEXTMETRIC tm = dc.Metrics();
    // The embedded TEXTMETRIC must match what GetTextMetrics reports, byte for byte.
    EXPECT_EQ(0, std::memcmp(&tm, &otm->otmTextMetrics, sizeof tm));
    EXPECT_GT(otm->otmsCapEmHeight, otm->otmsXHeight);
    EXPECT_GT(otm->otmAscent, 0);
    EXPECT_LT(otm->otmDescent, 0);
    EXPECT_LT(otm->otmsUnderscorePosition, 0);
    EXPECT_GT(otm->otmsStrikeoutPosition, 0);
    EXPECT_LT(otm->otmrcFontBox.bottom, 0);
    char* names[] = {otm->otmpFamilyName, otm->otmpFaceName, otm->otmpStyleName, otm->otmpFullName};
    // These members are typed as pointers but hold byte offsets from the start of the record. They
    // have to lie inside the buffer before the lines below add them to its address.
    for (char* offset : names)
        ASSERT_LT(reinterpret_cast<uintptr_t>(offset), size);
    EXPECT_STREQ("Liberation Sans", buf.data() + reinterpret_cast<uintptr_t>(otm->otmpFamilyName));
    EXPECT_STREQ("Regular", buf.data() + reinterpret_cast<uintptr_t>(otm->otmpStyleName));
    // The record alone, without room for the names.
    OUTLINETEXTMETRIC fixed{};
    // A buffer of exactly the struct's size is accepted, and the return value is then that size,
    // not the full one.
    EXPECT_EQ(UINT(sizeof fixed), GetOutlineTextMetrics(dc.m_hdc, sizeof fixed, &fixed));
    EXPECT_EQ(otm->otmEMSquare, fixed.otmEMSquare);
}

TEST(PointFont, TenthsOfAPointAtTheScreenResolution)
{
    struct Row {
        int tenths;
        int height;
    } rows[] = {{100, -13}, {80, -11}, {90, -12}, {120, -16}, {240, -32}, {75, -10}};
    // The heights follow tenths * 96 / 720, rounded and negated to mean the em: 100 gives 13.33
    // and so -13, 80 gives 10.67 and so -11.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tenths);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(row.tenths, "Arial"));
        LOGFONT lf{};
        ASSERT_EQ(int(sizeof lf), font.GetLogFont(&lf));
        EXPECT_EQ(row.height, lf.lfHeight);
        EXPECT_STREQ("Arial", lf.lfFaceName);
        EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
    }
}

TEST(PointFont, IndirectKeepsTheOtherFields)
{
    // lfHeight is read as tenths of a point here: 140 * 96 / 720 = 18.67, which gives the -19
    // expected below.
    LOGFONT lf = MakeLogFont("Times New Roman", 140, ANSI_CHARSET, FW_BOLD);
    lf.lfItalic = 1;
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&lf));
    LOGFONT back{};
    font.GetLogFont(&back);
    EXPECT_EQ(-19, back.lfHeight);
    EXPECT_EQ(FW_BOLD, back.lfWeight);
    EXPECT_EQ(1, back.lfItalic);
}

TEST(CodePage, CharsetChoosesTheGlyphsOfBytes)
{
    FontDC cyrillic(MakeLogFont("Arial", -40, RUSSIAN_CHARSET));
    FontDC western(MakeLogFont("Arial", -40, ANSI_CHARSET));
    EXPECT_EQ(RUSSIAN_CHARSET, cyrillic.Metrics().tmCharSet);
    EXPECT_EQ(ANSI_CHARSET, western.Metrics().tmCharSet);
    // 0xC0 is CYRILLIC CAPITAL A in 1251 (drawn as 'A') but A WITH GRAVE in
    // 1252; 0xC6 is ZHE in 1251 and AE in 1252.
    EXPECT_EQ(Outline(cyrillic.m_hdc, 'A', GGO_NATIVE), Outline(cyrillic.m_hdc, 0xC0, GGO_NATIVE));
    EXPECT_NE(Outline(western.m_hdc, 'A', GGO_NATIVE), Outline(western.m_hdc, 0xC0, GGO_NATIVE));
    // The same byte under two charsets must give two different glyphs.
    EXPECT_NE(Outline(western.m_hdc, 0xC6, GGO_NATIVE), Outline(cyrillic.m_hdc, 0xC6, GGO_NATIVE));
    // Unicode beyond a byte finds the same glyph as the code page's byte.
    EXPECT_EQ(Outline(cyrillic.m_hdc, 0x416, GGO_NATIVE), Outline(cyrillic.m_hdc, 0xC6, GGO_NATIVE));

    // The drawn pixels agree.
    PixelCanvas a(60, 60), b(60, 60);
    // The canvases only borrow the font, which cyrillic owns; both get the system font back at the
    // end of the test.
    SelectObject(a.m_hdc, cyrillic.m_hFont);
    SelectObject(b.m_hdc, cyrillic.m_hFont);
    TextOut(a.m_hdc, 5, 5, "\xC0", 1);
    TextOut(b.m_hdc, 5, 5, "A", 1);
    EXPECT_EQ(a.Pixels(), b.Pixels());
    SelectObject(a.m_hdc, GetStockObject(SYSTEM_FONT));
    SelectObject(b.m_hdc, GetStockObject(SYSTEM_FONT));
}

TEST(FontEnum, FamiliesInNameOrder)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::string> names;
    EnumFontFamiliesEx(
        hdc, &lf,
        [](const LOGFONT* f, const TEXTMETRIC* tm, DWORD type, LPARAM p) {
            // Expectations inside the callback run for each entry, so one bad family is enough to
            // fail the test.
            EXPECT_EQ(DWORD(TRUETYPE_FONTTYPE), type);
            EXPECT_GT(tm->tmHeight, 0);
            reinterpret_cast<std::vector<std::string>*>(p)->push_back(f->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Liberation Sans"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "DejaVu Sans"));
    // Equal neighbours are allowed, because a family is listed once for each of its charsets.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(CompareFold(names[i - 1], names[i]), 0);

    // One family by name, and a callback that stops.
    std::strcpy(lf.lfFaceName, "liberation mono");
    int calls = 0;
    EXPECT_EQ(0,
              EnumFontFamiliesEx(
                  hdc, &lf,
                  [](const LOGFONT* f, const TEXTMETRIC*, DWORD, LPARAM p) {
                      EXPECT_STREQ("Liberation Mono", f->lfFaceName);
                      ++*reinterpret_cast<int*>(p);
                      // Stops at the first entry. Without it the family would call again for its
                      // other charsets and the count of 1 would not hold.
                      return 0;
                  },
                  reinterpret_cast<LPARAM>(&calls), 0));
    EXPECT_EQ(1, calls);
    DeleteDC(hdc);
}
