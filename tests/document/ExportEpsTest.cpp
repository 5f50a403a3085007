// The EPS export: what reaches the PostScript writer and in which order (the
// fonts the page's text uses, their glyphs, the colour table, the options
// and the page box), the glyph points read from outline records, a region
// with nothing to bound, the selection, and a file that cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/EpsFontRecord.h"
#include "document/EpsGlyphOutline.h"
#include "document/Page.h"
#include "engine/render/FontTable.h"
#include "engine/render/PostScriptDevice.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/TextRuns.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/ScopedGdi.h"
#include "tests/document/DocPages.h"
#include "tests/document/EpsExportFixture.h"
#include "tests/support/Require.h"
#include "tests/support/Unprivileged.h"

namespace doctest {
namespace {

// Drives whole exports through the fixture's Export and compares what the recording m_Writer kept
// (log lines, fonts, glyphs, shapes, page box) and the files on disk with expected values. Two
// further groups call the steps beneath an export directly: BuildEpsFontRecord with a named face,
// and EpsGlyphFromNativeOutline with byte buffers that COutline assembles. Loops that look at the
// log or the messages clear them before each export, so a row sees its own entries alone. The
// writer's tables in pswrite outlive a single export, which is why tests check that they are empty
// after success and after failure.
constexpr DWORD kBoldKey = 1u << 24;

// Gives the position of the first entry starting with prefix, or of the last one when bLast is
// set. Without a match it returns log.size(), so in an EXPECT_LT a missing left-hand entry fails
// the comparison instead of passing unnoticed.
size_t IndexOf(const std::vector<std::string>& log, const std::string& prefix, bool bLast = false)
{
    size_t found = log.size();
    for (size_t n = 0; n < log.size(); ++n) {
        if (log[n].compare(0, prefix.size(), prefix) == 0) {
            found = n;
            if (!bLast)
                break;
        }
    }
    return found;
}

// One box in regular and one in bold share a font table entry, so the export has to make two
// records from one index. The log is then checked from the front (fonts, colours) to the last
// entry (close).
TEST_F(EpsExportTest, FontRecordsOfTheUsedStylesComeBeforeTheColours)
{
    const int nFont = AddFont("Liberation Sans");
    SetText(*AddBox(300, 300, 600, 300), "Regular", nFont, 0);
    SetText(*AddBox(300, 800, 600, 300), "Bold", nFont, CHAR_STYLE_BOLD);
    Relayout();

    ASSERT_TRUE(Export("fonts.eps", Options(CEpsExportInfo::kWholePage)));

    const std::vector<std::string> fonts = m_Writer.Lines("font");
    // A font's key is its table index plus the style from bit 24 up. With index 3 the regular face
    // has key 3 and the bold one 3 + 16777216 = 16777219.
    ASSERT_EQ(fonts,
              (std::vector<std::string>{"font " + std::to_string(nFont),
                                        "font " + std::to_string(nFont + kBoldKey)}));
    const std::vector<std::string>& log = m_Writer.m_Log;
    // The last font line is compared with the first colour line, so no font may slip in between
    // the colours or after them.
    EXPECT_LT(IndexOf(log, "font", true), IndexOf(log, "color"));
    EXPECT_TRUE(m_Writer.Lines("glyph").empty()) << "no glyphs unless the fonts are embedded";

    // The colour table in table order, then the options, the box and the page.
    const std::vector<std::string> colors = m_Writer.Lines("color");
    ASSERT_EQ(colors.size(), 256u);
    // Line n has to show palette entry n; the two ends and two entries near the start are enough
    // to notice a shift or a reversed table.
    for (int n : {0, 1, 15, 255}) {
        const COLORREF cr = m_pDoc->GetDrawing()->GetPaletteColor(n);
        EXPECT_EQ(colors[static_cast<size_t>(n)],
                  "color " + std::to_string(GetRValue(cr)) + " " + std::to_string(GetGValue(cr)) + " "
                      + std::to_string(GetBValue(cr)))
            << n;
    }
    // Takes what follows the last colour line. The 256 colour lines asserted above keep this in
    // range: without a match IndexOf gives log.size(), and adding one would step beyond end().
    const std::vector<std::string> tail(log.begin() + static_cast<long>(IndexOf(log, "color", true)) + 1,
                                        log.end());
    ASSERT_EQ(tail.size(), 9u);
    EXPECT_EQ(tail[0], "eps 1");
    EXPECT_EQ(tail[1], "options 0 0 0");
    EXPECT_EQ(tail[2], "pageinfo 1");
    // Only the word is compared here; the numbers of the page box are checked in
    // PageBoxesOfEachRegion.
    EXPECT_EQ(tail[3].substr(0, 8), "pagesize");
    EXPECT_EQ((std::vector<std::string>(tail.begin() + 4, tail.end())),
              (std::vector<std::string>{"open", "begin", "shape 0", "end", "close"}));

    // The records: names, code page and box of the face in each style.
    ASSERT_EQ(m_Writer.m_Fonts.size(), 2u);
    const PsFont& regular = m_Writer.m_Fonts[0].second;
    const PsFont& bold = m_Writer.m_Fonts[1].second;
    EXPECT_EQ(std::string(regular.strFaceName), "Liberation Sans");
    // The base font name drops the spaces of the face name and carries the style as a suffix, so
    // the two records differ here although both come from the same face.
    EXPECT_EQ(std::string(regular.strBaseFont), "LiberationSans");
    EXPECT_EQ(std::string(bold.strBaseFont), "LiberationSans-Bold");
    EXPECT_EQ(regular.nCodePage, 1252);
    EXPECT_LT(regular.nLeft, regular.nRight);
    EXPECT_LT(regular.nBottom, regular.nTop);
    // The box width is derived from the two edges, so it has to change together with nLeft and
    // nRight.
    EXPECT_DOUBLE_EQ(regular.dBoxWidth, regular.nRight - regular.nLeft);
    // The writer's table was emptied by the close, ready for the next export.
    EXPECT_TRUE(pswrite.m_fonts.empty());
    EXPECT_EQ(pswrite.GetColorCount(), 0);
}

TEST_F(EpsExportTest, EmbeddedFontsHandEachGlyphAfterItsFont)
{
    const int nFont = AddFont("Liberation Sans");
    SetText(*AddBox(300, 300, 600, 300), "Italic", nFont, CHAR_STYLE_ITALIC);
    Relayout();
    CEpsExportInfo options = Options(CEpsExportInfo::kWholePage);
    options.embedFonts = 1;
    options.patterns1 = 1;
    options.patterns2 = 1;

    ASSERT_TRUE(Export("glyphs.eps", options));

    // Italic is style 2, so the key is the table index plus 2 << 24, which is 33554432.
    const DWORD nKey = static_cast<DWORD>(nFont) + (2u << 24);
    const std::vector<std::string>& log = m_Writer.m_Log;
    ASSERT_EQ(m_Writer.Lines("font"), std::vector<std::string>{"font " + std::to_string(nKey)});
    EXPECT_EQ(log.front(), "font " + std::to_string(nKey));
    const std::vector<std::string> glyphs = m_Writer.Lines("glyph");
    // The text has just six different letters. A count above 150 therefore shows that the glyphs
    // are taken from the face's character set and not from the characters in use.
    ASSERT_GT(glyphs.size(), 150u);
    EXPECT_LT(IndexOf(log, "glyph", true), IndexOf(log, "color"));
    // Glyphs carry the key of the font they belong to, style bits included; a bare table index
    // would not match here.
    for (const auto& [key, glyph] : m_Writer.m_Glyphs)
        EXPECT_EQ(key, nKey);
    // With embedding and both pattern options switched on, the line that reads "options 0 0 0" in
    // a plain export turns to ones.
    EXPECT_NE(std::find(log.begin(), log.end(), "options 1 1 1"), log.end());
}

// The record of a face in one style, read as the export reads it.
TEST(EpsFontRecord, TrueTypeGlyphsAreTakenWithNinetyFivePercentWidths)
{
    CFontFace face;
    face.Set("Liberation Sans", 0, 0);
    CEpsFontRecord record;
    ASSERT_TRUE(BuildEpsFontRecord(face, 0, true, record));
    ASSERT_FALSE(record.bCubicOutlines);
    ASSERT_GT(record.glyphs.size(), 150u);

    // The widths of the face made 1000 units high.
    LOGFONT lf{};
    // A negative height asks GDI for the character height without internal leading, so the widths
    // come out in thousandths of the em, the scale the record's advances are compared in.
    lf.lfHeight = -1000;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = CreateFontIndirect(&lf);
    int widths[256] = {};
    {
        // The inner scope ends the selection before DeleteObject runs, because a font must not be
        // deleted while it is still selected into a device context.
        CGdiSelectGuard select(hdc, hFont);
        ASSERT_TRUE(GetCharWidth32(hdc, 0, 255, widths));
    }
    DeleteObject(hFont);
    DeleteDC(hdc);

    const PsGlyph* pSpace = nullptr;
    const PsGlyph* pA = nullptr;
    for (const PsGlyph& glyph : record.glyphs) {
        SCOPED_TRACE(glyph.nCode);
        // The product is cut off, not rounded: a width of 667 gives 633.65 and so an advance of
        // 633. The table covers codes 0 to 255, so nCode has to stay within them.
        EXPECT_EQ(glyph.nAdvance, static_cast<int>(widths[glyph.nCode] * 0.95));
        ASSERT_FALSE(glyph.contourStarts.empty());
        // contourStarts holds one entry more than there are contours; the last is the number of
        // points. Contour c thus runs from entry c up to, but not including, entry c + 1, with no
        // special case for the last one.
        EXPECT_EQ(glyph.contourStarts.back(), static_cast<int>(glyph.points.size()));
        for (size_t c = 0; c + 1 < glyph.contourStarts.size(); ++c) {
            const size_t first = static_cast<size_t>(glyph.contourStarts[c]);
            const size_t end = static_cast<size_t>(glyph.contourStarts[c + 1]);
            // A contour without points is not allowed; it would also make the end - 1 below point
            // before its start.
            ASSERT_LT(first, end);
            EXPECT_EQ(glyph.points[first].nKind, PsGlyphPoint::kStart);
            EXPECT_EQ(glyph.points[end - 1].nKind, PsGlyphPoint::kOnCurve) << "a contour ends on the outline";
            // kStart may appear only as the first point of a contour, so the points after it must
            // be one of the two curve kinds.
            for (size_t p = first + 1; p < end; ++p)
                EXPECT_TRUE(glyph.points[p].nKind == PsGlyphPoint::kOnCurve
                            || glyph.points[p].nKind == PsGlyphPoint::kOffCurve);
        }
        // The pointers kept here lead into record.glyphs and stay valid because the record is not
        // changed after it is built.
        if (glyph.nCode == ' ')
            pSpace = &glyph;
        if (glyph.nCode == 'A')
            pA = &glyph;
    }
    ASSERT_NE(pSpace, nullptr) << "a character without outline keeps its advance";
    // A space still has a glyph: its points are empty and contourStarts holds the single entry 0,
    // which satisfies the checks in the loop above.
    EXPECT_TRUE(pSpace->points.empty());
    EXPECT_GT(pSpace->nAdvance, 0);
    ASSERT_NE(pA, nullptr);
    // Two contours make three entries, since the closing point count is stored as well.
    EXPECT_EQ(pA->contourStarts.size(), 3u) << "A: the outside and the counter";
}

TEST(EpsFontRecord, FacesWithCubicOutlinesEmbedNoGlyphs)
{
    CFontFace face;
    face.Set("Nimbus Sans", 0, 0);
    CEpsFontRecord record;
    ASSERT_TRUE(BuildEpsFontRecord(face, 0, true, record));
    // GDI hands back a substitute when a face is not installed, so the request alone proves
    // nothing. The base font name tells which face was really used, and the test is skipped if it
    // does not start with NimbusSans.
    REQUIRE_OR_SKIP(std::string(record.font.strBaseFont).rfind("NimbusSans", 0) == 0,
                    "the font Nimbus Sans (fonts-urw-base35, which Ghostscript brings)");
    EXPECT_TRUE(record.bCubicOutlines);
    EXPECT_TRUE(record.glyphs.empty());
    EXPECT_LT(record.font.nLeft, record.font.nRight) << "the record itself is still made";
}

// A GGO_NATIVE buffer built contour by contour.
class COutline {
public:
    // Opens a contour with its header and start point; the Curve calls that follow belong to it
    // until the next Contour. A type other than TT_POLYGON_TYPE makes a contour that the reader
    // has to pass over.
    COutline& Contour(double x, double y, DWORD nType = TT_POLYGON_TYPE)
    {
        // Has to be set before the header is appended, because Append writes the length at this
        // offset. Set later, the new bytes would be counted into the previous contour.
        m_nHeader = m_bytes.size();
        TTPOLYGONHEADER head{};
        head.cb = sizeof head;
        head.dwType = nType;
        head.pfxStart = Point(x, y);
        Append(&head, sizeof head);
        return *this;
    }
    // Adds one curve record: type, point count, then the points. The fields are written singly
    // because TTPOLYCURVE declares room for one point only, while a record here holds as many as
    // the list has.
    COutline& Curve(WORD nType, std::initializer_list<std::pair<double, double>> points)
    {
        const WORD nCount = static_cast<WORD>(points.size());
        Append(&nType, 2);
        Append(&nCount, 2);
        for (const auto& [x, y] : points) {
            POINTFX p = Point(x, y);
            Append(&p, sizeof p);
        }
        return *this;
    }
    // Returns a copy, since the test tables chain these calls on a temporary COutline whose buffer
    // is gone at the end of the expression.
    std::vector<BYTE> Bytes() const { return m_bytes; }

    static POINTFX Point(double x, double y)
    {
        POINTFX p{};
        p.x = Fixed(x);
        p.y = Fixed(y);
        return p;
    }
    // Splits a number into GDI's 16.16 form, where the fraction is counted upwards from the whole
    // part even below zero. For -1.75 the product is -114688, or 0xFFFE4000, giving value -2 and
    // fract 0x4000, that is -2 + 0.25.
    static FIXED Fixed(double v)
    {
        const auto n = static_cast<int32_t>(v * 65536.0);
        FIXED f{};
        f.fract = static_cast<WORD>(n & 0xFFFF);
        f.value = static_cast<short>(n >> 16);
        return f;
    }

private:
    void Append(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        // The length in the header covers the header itself and the records after it, so it is
        // renewed on each append. A contour with one line record of three points ends at 16 + 4 +
        // 3 * 8 = 44 bytes.
        DWORD cb = static_cast<DWORD>(m_bytes.size() - m_nHeader);
        std::memcpy(&m_bytes[m_nHeader], &cb, sizeof cb);
    }

    std::vector<BYTE> m_bytes;
    // Offset of the open contour's header in m_bytes. An offset stays right when the vector grows
    // and moves its storage, which a pointer would not.
    size_t m_nHeader = 0;
};

struct GlyphPoint {
    int nKind;
    double x;
    double y;
};

// Feeds well-formed buffers to the reader and compares kinds, coordinates and contour starts point
// by point.
TEST(EpsGlyphOutline, PointsFollowTheRecords)
{
    constexpr int S = PsGlyphPoint::kStart;
    constexpr int On = PsGlyphPoint::kOnCurve;
    constexpr int Off = PsGlyphPoint::kOffCurve;
    struct Row {
        const char* id;
        std::vector<BYTE> outline;
        std::vector<GlyphPoint> points;
        std::vector<int> starts;
    };
    // In a quadratic record the last point lies on the curve and the others are control points;
    // between two neighbouring control points the reader adds their midpoint as an on-curve point.
    // From (10,0), (20,10), (30,0) come off (10,0), on (15,5), off (20,10) and on (30,0). With two
    // points there is one control point and nothing to add.
    const Row rows[] = {
        {"one line contour",
         COutline().Contour(0, 0).Curve(TT_PRIM_LINE, {{100, 0}, {100, 100}, {0, 0}}).Bytes(),
         {{S, 0, 0}, {On, 100, 0}, {On, 100, 100}, {On, 0, 0}},
         {0, 4}},
        {"quadratic of three points",
         COutline().Contour(0, 0).Curve(TT_PRIM_QSPLINE, {{10, 0}, {20, 10}, {30, 0}}).Bytes(),
         {{S, 0, 0}, {Off, 10, 0}, {On, 15, 5}, {Off, 20, 10}, {On, 30, 0}},
         {0, 5}},
        {"quadratic of two points",
         COutline().Contour(0, 0).Curve(TT_PRIM_QSPLINE, {{10, 20}, {30, 0}}).Bytes(),
         {{S, 0, 0}, {Off, 10, 20}, {On, 30, 0}},
         {0, 3}},
        {"lines and a curve, two contours",
         COutline()
             .Contour(0, 0)
             .Curve(TT_PRIM_LINE, {{50, 0}})
             .Curve(TT_PRIM_QSPLINE, {{60, 0}, {60, 10}, {50, 20}, {0, 0}})
             .Contour(5, 5)
             .Curve(TT_PRIM_LINE, {{6, 5}})
             .Bytes(),
         {{S, 0, 0},
          {On, 50, 0},
          {Off, 60, 0},
          {On, 60, 5},
          {Off, 60, 10},
          {On, 55, 15},
          {Off, 50, 20},
          {On, 0, 0},
          {S, 5, 5},
          {On, 6, 5}},
         {0, 8, 10}},
        {"fractions and negative coordinates",
         COutline().Contour(1.5, -1.75).Curve(TT_PRIM_LINE, {{-0.25, 700.125}}).Bytes(),
         {{S, 1.5, -1.75}, {On, -0.25, 700.125}},
         {0, 2}},
        {"a contour of another kind is passed over",
         COutline()
             .Contour(9, 9, 99)
             .Curve(TT_PRIM_LINE, {{1, 1}})
             .Contour(0, 0)
             .Curve(TT_PRIM_LINE, {{2, 2}})
             .Bytes(),
         {{S, 0, 0}, {On, 2, 2}},
         {0, 2}},
        {"no outline (a space)", {}, {}, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PsGlyph glyph;
        glyph.points.resize(3);  // replaced, not appended to
        // A space comes as an empty vector, so the pointer may be null with a size of 0. That
        // still counts as Ok and gives no points and the single start 0.
        ASSERT_EQ(EpsGlyphFromNativeOutline(row.outline.data(), row.outline.size(), glyph),
                  EpsOutlineResult::Ok);
        ASSERT_EQ(glyph.points.size(), row.points.size());
        for (size_t n = 0; n < row.points.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(glyph.points[n].nKind, row.points[n].nKind);
            // The coordinates are sums of halves, quarters and eighths, which 16.16 numbers hold
            // exactly, so no tolerance is needed.
            EXPECT_DOUBLE_EQ(glyph.points[n].x, row.points[n].x);
            EXPECT_DOUBLE_EQ(glyph.points[n].y, row.points[n].y);
        }
        EXPECT_EQ(glyph.contourStarts, row.starts);
    }
}

// Checks that a refused outline leaves nothing behind, even when readable records come before the
// bad one.
TEST(EpsGlyphOutline, CubicAndDamagedRecordsGiveNoPoints)
{
    // The line record before the cubic one is valid, so its points may already have been read when
    // the cubic is met; they must not stay in the glyph.
    const std::vector<BYTE> cubic = COutline()
                                        .Contour(0, 0)
                                        .Curve(TT_PRIM_LINE, {{1, 1}})
                                        .Curve(TT_PRIM_CSPLINE, {{1, 2}, {3, 4}, {5, 6}})
                                        .Bytes();
    std::vector<BYTE> cut = COutline().Contour(0, 0).Curve(TT_PRIM_LINE, {{1, 1}, {2, 2}}).Bytes();
    // Takes away the y of the last point: the 36 bytes become 32, while the header still gives 36
    // and the record still counts two points.
    cut.resize(cut.size() - 4);
    std::vector<BYTE> longer = cut;
    DWORD cb = static_cast<DWORD>(cut.size() + 100);  // the header claims more than there is
    // The length is the first field of the header, so it goes to the very start of the buffer; it
    // now claims 132 bytes where 32 exist.
    std::memcpy(longer.data(), &cb, sizeof cb);
    // Record type 7 is none of the line, quadratic and cubic types, so the reader cannot tell how
    // to treat its points.
    const std::vector<BYTE> unknown = COutline().Contour(0, 0).Curve(7, {{1, 1}}).Bytes();
    struct Row {
        const char* id;
        std::vector<BYTE> outline;
        EpsOutlineResult result;
    };
    const Row rows[] = {
        {"cubic", cubic, EpsOutlineResult::Cubic},
        {"points cut short", cut, EpsOutlineResult::Damaged},
        {"contour past the end", longer, EpsOutlineResult::Damaged},
        {"unknown record", unknown, EpsOutlineResult::Damaged},
        {"header cut short", std::vector<BYTE>(10, 0), EpsOutlineResult::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PsGlyph glyph;
        EXPECT_EQ(EpsGlyphFromNativeOutline(row.outline.data(), row.outline.size(), glyph), row.result);
        EXPECT_TRUE(glyph.points.empty());
        // Here even the closing entry is missing. That keeps a failed outline apart from a space,
        // whose contourStarts is {0}.
        EXPECT_TRUE(glyph.contourStarts.empty());
    }
}

TEST_F(EpsExportTest, PageBoxesOfEachRegion)
{
    CDrawing* pDrawing = m_pDoc->GetDrawing();
    pDrawing->SetPageWidth(2100);
    pDrawing->SetPageHeight(2970);
    CShape* pFirst = AddBox(100, 200, 300, 400);
    CShape* pSecond = AddBox(1000, 1500, 200, 100);
    Relayout();
    m_pView->m_Selection = {pSecond};

    struct Row {
        const char* id;
        int nObjects;
        double dScale;
        CDRect box;  // left, top, width, height
        const char* pszBoundingBox;
    };
    // The box's top is the largest y, as y grows down the page. The two shapes span x 100 to 1200
    // and y 200 to 1600, which gives left 100, top 1600, width 1100, height 1400. At 72/254 points
    // per unit, rounded up, that is 311.8 to 312 and 396.9 to 397. A scale of 2 halves the box of
    // the objects but leaves the whole page's box alone.
    const Row rows[] = {
        {"whole A4 page", CEpsExportInfo::kWholePage, 1.0, CDRect(0, 2970, 2100, 2970), "0 0 596 842"},
        {"all objects", CEpsExportInfo::kAllObjects, 1.0, CDRect(100, 1600, 1100, 1400), "0 0 312 397"},
        {"selected objects", CEpsExportInfo::kSelectedObjects, 1.0, CDRect(1000, 1600, 200, 100),
         "0 0 57 29"},
        {"selected at scale 2", CEpsExportInfo::kSelectedObjects, 2.0, CDRect(500, 800, 100, 50),
         "0 0 29 15"},
        {"whole page at scale 2", CEpsExportInfo::kWholePage, 2.0, CDRect(0, 2970, 2100, 2970),
         "0 0 596 842"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pDrawing->SetScaleValue(row.dScale);
        // Lines("pageinfo").at(0) below reads the first match, so entries of an earlier row would
        // be taken for this one's.
        m_Writer.m_Log.clear();
        const std::string name = std::string(row.id) + ".eps";
        ASSERT_TRUE(Export(name, Options(row.nObjects)));
        EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.left, row.box.left);
        EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.top, row.box.top);
        // right and bottom carry the width and height here, not the far edges.
        EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.right, row.box.right);
        EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.bottom, row.box.bottom);
        // The page info carries the inverse of the drawing's scale, so scale 2 is written as 0.5.
        EXPECT_EQ(m_Writer.Lines("pageinfo").at(0), row.dScale == 1.0 ? "pageinfo 1" : "pageinfo 0.5");
        EXPECT_NE(ReadFile(PathOf(name)).find(std::string("%%BoundingBox: ") + row.pszBoundingBox),
                  std::string::npos);
    }
    pDrawing->SetScaleValue(1.0);
    // The selected shapes stay their page's.
    EXPECT_EQ(m_pRoot->GetMemberCount(), 2);
    EXPECT_GE(m_pRoot->IndexOfMember(pFirst), 0);
    EXPECT_GE(m_pRoot->IndexOfMember(pSecond), 0);
}

TEST_F(EpsExportTest, SelectedObjectsAreWrittenInSelectionOrderAndStayOnTheirPage)
{
    CShape* pA = AddBox(100, 100, 100, 100);
    AddBox(300, 100, 100, 100);
    CShape* pC = AddBox(500, 100, 100, 100);
    Relayout();
    // Deliberately the reverse of the order on the page, so that page order and selection order
    // cannot be confused.
    m_pView->m_Selection = {pC, pA};

    ASSERT_TRUE(Export("selection.eps", Options(CEpsExportInfo::kSelectedObjects)));

    // Compares pointers: the shapes handed to the writer are the page's own objects, not copies.
    EXPECT_EQ(m_Writer.m_Shapes, (std::vector<CPaint*>{pC, pA}));
    EXPECT_EQ(m_pRoot->GetMemberCount(), 3);
    EXPECT_EQ(m_pRoot->IndexOfMember(pA), 0);
    // Index 2 shows that the unselected box between the two kept its place and that neither
    // selected shape was taken out and put back at the end.
    EXPECT_EQ(m_pRoot->IndexOfMember(pC), 2);
    EXPECT_EQ(pA->GetParent(), m_pRoot);
    EXPECT_EQ(m_pDoc->GetDrawing()->GetPage(0)->GetRootGroup(), m_pRoot);
}

TEST_F(EpsExportTest, PostScriptOfListedPagesWritesEachInListOrder)
{
    CPage* pSecond = AddPage(*m_pDoc, "Second");
    ASSERT_NE(pSecond, nullptr);
    AddBox(100, 100, 100, 100);
    Relayout();
    CEpsExportInfo options = Options(CEpsExportInfo::kWholePage);
    options.eps = 0;
    // The document has two pages, so index 7 names none. The list also puts the second page first,
    // which tells list order from page order.
    options.pages = {1, 0, 7};
    options.pageCount = 3;

    ASSERT_TRUE(Export("pages.ps", options));

    EXPECT_EQ(m_Writer.Lines("eps"), std::vector<std::string>{"eps 0"});
    EXPECT_EQ(m_Writer.Lines("shape"), (std::vector<std::string>{"shape 1", "shape 0"}))
        << "a page outside the document is passed over";
    ASSERT_EQ(m_Writer.m_Shapes.size(), 2u);
    // A whole page reaches the writer as its root group, one object per page, unlike a selection,
    // which arrives shape by shape.
    EXPECT_EQ(m_Writer.m_Shapes[0], pSecond->GetRootGroup());
    const std::string file = ReadFile(PathOf("pages.ps"));
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with the header and its CR LF line end.
    EXPECT_EQ(file.rfind("%!PS-Adobe-3.0\r\n", 0), 0u);
    // The count covers the pages written, not the three entries in the list.
    EXPECT_NE(file.find("%%Pages: 2"), std::string::npos);
}

// Relayout is left out on purpose: the export itself has to lay the page out, or the box would be
// taken from shapes that have no extent yet.
TEST_F(EpsExportTest, APageNeverShownIsLaidOutBeforeItsBoxIsTaken)
{
    CPage* pSecond = AddPage(*m_pDoc, "Second");
    ASSERT_FALSE(pSecond->IsInitialized());
    AddBox(400, 500, 200, 100, pSecond->GetRootGroup());
    CEpsExportInfo options = Options(CEpsExportInfo::kAllObjects);
    options.eps = 0;
    options.pages = {1};

    ASSERT_TRUE(Export("second.ps", options));

    EXPECT_TRUE(pSecond->IsInitialized());
    EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.left, 400);
    // The box starts at y 500 and is 100 high, so its top, the largest y, is 600.
    EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.top, 600);
    EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.right, 200);
    EXPECT_DOUBLE_EQ(m_Writer.m_PageBox.bottom, 100);
}

TEST_F(EpsExportTest, NothingToBoundWritesNothingAndSaysSo)
{
    struct Row {
        const char* id;
        int nObjects;
        bool bGuide;
        bool bSelectGuide;
    };
    // Guides do not count as something to bound, whether they merely lie on the page or are the
    // selection itself; both must end like the empty cases.
    const Row rows[] = {
        {"all objects of an empty page", CEpsExportInfo::kAllObjects, false, false},
        {"all objects of a page of guides", CEpsExportInfo::kAllObjects, true, false},
        {"an empty selection", CEpsExportInfo::kSelectedObjects, false, false},
        {"a selection of guides", CEpsExportInfo::kSelectedObjects, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        while (m_pRoot->GetMemberCount() > 0)
            m_pRoot->RemoveMember(0);
        // The selection holds plain pointers to shapes that have just been removed from the page,
        // so it must be emptied before anything uses it again.
        m_pView->m_Selection.clear();
        if (row.bGuide) {
            auto pGuide = std::make_unique<CGuide>(m_pRoot, CDPoint(500, 500), 1);
            // Taken before the move, because pGuide is null once the group owns the guide.
            CPaint* pRaw = pGuide.get();
            pRaw->SetParent(m_pRoot);
            m_pRoot->AddChild(std::move(pGuide));
            if (row.bSelectGuide)
                m_pView->m_Selection = {pRaw};
        }
        Relayout();
        m_Messages.clear();
        m_Writer.m_Log.clear();
        const std::string name = std::string(row.id) + ".eps";

        EXPECT_FALSE(Export(name, Options(row.nObjects)));

        EXPECT_FALSE(Exists(PathOf(name)));
        EXPECT_TRUE(m_Writer.m_Log.empty()) << "the writer is not called";
        ASSERT_EQ(m_Messages.size(), 1u);
        EXPECT_NE(m_Messages[0].find("nothing to export"), std::string::npos) << m_Messages[0];
    }
    // A whole page always exports.
    m_Messages.clear();
    // The page still holds only the last row's guide. A whole page takes its box from the page
    // size, so it needs no shapes to be exported.
    EXPECT_TRUE(Export("whole.eps", Options(CEpsExportInfo::kWholePage)));
    EXPECT_TRUE(Exists(PathOf("whole.eps")));
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(EpsExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    AddBox(100, 100, 100, 100);
    Relayout();
    // A directory under the target's name makes the final write fail although its parent folder
    // exists, which is a different failure from the missing folder.
    ASSERT_EQ(::mkdir(PathOf("folder.eps").c_str(), 0755), 0);
    struct Row {
        const char* id;
        std::string name;
    };
    const Row rows[] = {
        {"missing folder", "missing/map.eps"},
        {"a folder in the way", "folder.eps"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Messages.clear();

        EXPECT_FALSE(Export(row.name, Options(CEpsExportInfo::kWholePage)));

        ASSERT_EQ(m_Messages.size(), 1u);
        EXPECT_NE(m_Messages[0].find(PathOf(row.name)), std::string::npos) << m_Messages[0];
        EXPECT_GT(m_Messages[0].find('\n', m_Messages[0].find("could not be written")), 0u)
            << "with the cause";
        // Nothing stays registered for the next export.
        EXPECT_TRUE(pswrite.m_fonts.empty());
        EXPECT_EQ(pswrite.GetColorCount(), 0);
    }
    struct stat st {};
    // The directory in the way has to survive the failed export and still be a directory.
    ASSERT_EQ(::stat(PathOf("folder.eps").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // The next export starts clean and succeeds.
    m_Messages.clear();
    EXPECT_TRUE(Export("map.eps", Options(CEpsExportInfo::kWholePage)));
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(EpsExportTest, ANameInTheCodePageIsWrittenUnderItsFileSystemName)
{
    AddBox(100, 100, 100, 100);
    Relayout();
    // "carte-été.eps" in code page 1252, as the save dialog hands it over.
    const std::string name = "carte-\xE9t\xE9.eps";
    ASSERT_TRUE(Export(name, Options(CEpsExportInfo::kWholePage)));
    // The single byte E9 of the code page becomes the pair C3 A9 in UTF-8. The expected name is
    // spelled out in bytes, so the check does not depend on the conversion it tests.
    EXPECT_TRUE(Exists(m_strDir + "/carte-\xC3\xA9t\xC3\xA9.eps"));
}

TEST_F(EpsExportTest, AFullDiskOrARefusingFolderLeavesTheOldFile)
{
    const int nFont = AddFont("Liberation Sans");
    SetText(*AddBox(100, 100, 600, 300), "Text", nFont, 0);
    Relayout();
    const std::string path = PathOf("map.eps");
    {
        std::ofstream old(path, std::ios::binary);
        old << "old map";
    }
    ::chmod(path.c_str(), 0644);
    CEpsExportInfo options = Options(CEpsExportInfo::kWholePage);
    options.embedFonts = 1;  // a file of several hundred kilobytes
    // 0: refused with one message naming the file; 1: written; 2: no or
    // another message.
    auto exportInChild = [&] {
        m_Messages.clear();
        if (Export("map.eps", options))
            return 1;
        return m_Messages.size() == 1 && m_Messages[0].find(path) != std::string::npos ? 0 : 2;
    };

    struct Row {
        const char* id;
        // Holding the steps as a function delays them until the row's turn, so the limit and the
        // folder rights are not set up while the table is built.
        std::function<int()> run;
    };
    const Row rows[] = {
        {"disk full",
         [&] {
             return testenv::RunInChild([&] {
                 // Exceeding the file size limit raises SIGXFSZ, which ends the process by
                 // default. Ignored, it lets the write fail with an error that the export can
                 // report.
                 std::signal(SIGXFSZ, SIG_IGN);
                 // Soft and hard limit are both 16384 bytes, far below a file with embedded fonts.
                 // A lowered hard limit cannot be raised again without privileges, so it is set in
                 // a child and the test process keeps its own.
                 rlimit limit{16 * 1024, 16 * 1024};
                 ::setrlimit(RLIMIT_FSIZE, &limit);
                 return exportInChild();
             });
         }},
        {"folder refusing files",
         [&] {
             testenv::LetOthersSearch(m_strDir);
             return testenv::RunUnprivileged(exportInChild);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.run(), 0);
        // The old content must be intact to the byte, so a failed export may not open the target
        // for writing before the new file is complete.
        EXPECT_EQ(ReadFile(path), "old map");
        // No temporary file is left beside it.
        int nFiles = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_strDir))
            ++nFiles;
        // The one entry allowed is map.eps itself.
        EXPECT_EQ(nFiles, 1);
    }
}

}  // namespace
}  // namespace doctest
