// Font records from the Windows fonts: glyph outline records turned into
// quadratic contours (hand-made buffers, damaged and truncated ones, cubic
// curves held to their tolerance) and the records built from the installed
// Liberation faces that stand in for Arial, Times New Roman and Courier New.
#include "engine/render/PostScriptFontBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/FontTable.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiText.h"

namespace {

using Bytes = std::vector<BYTE>;

// Glyph coordinates as plain doubles. The tests state their points in this form, and Fx turns them
// into the fixed-point form of the outline records.
struct P {
    double x, y;
};

// Each coordinate becomes a 32-bit count of 65536ths, copied bytewise into FIXED, whose fraction
// word comes first and whole word second in little-endian order. 0.5 gives 32768, so whole 0 and
// fraction 0x8000; -0.25 gives -16384, so whole -1 and fraction 0xC000. Values needing no more
// than 16 binary places come through exactly, which is what lets the tables compare with
// EXPECT_DOUBLE_EQ.
POINTFX Fx(P p)
{
    auto fixed = [](double v) {
        int32_t raw = int32_t(std::lround(v * 65536.0));
        FIXED f;
        std::memcpy(&f, &raw, 4);
        return f;
    };
    return POINTFX{fixed(p.x), fixed(p.y)};
}

// Copies the object's bytes as they lie in memory and adds no padding between appends, so records
// follow one another as packed as in a GDI outline buffer. T has to be a plain struct or integer.
template <typename T>
void Append(Bytes& b, const T& value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    b.insert(b.end(), p, p + sizeof value);
}

// Builds GGO_NATIVE / GGO_BEZIER buffers contour by contour.
class OutlineBuffer {
public:
    // Starts a contour with its size still 0, because the size is known only once its curves are
    // appended. Closing the previous contour first is what fills in that one's size.
    OutlineBuffer& Contour(P start)
    {
        Finish();
        m_nContour = m_bytes.size();
        TTPOLYGONHEADER h{};
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = Fx(start);
        Append(m_bytes, h);
        return *this;
    }
    // Writes a type word, a count word and the points. The contour's current point is not part of
    // the record: a line record of two points draws two lines, the first from where the contour
    // stands. The count is not checked against the type, so the damage tests can also build a
    // quadratic of one point or a cubic of two.
    OutlineBuffer& Curve(WORD type, std::vector<P> pts)
    {
        Append(m_bytes, type);
        Append(m_bytes, WORD(pts.size()));
        for (P p : pts)
            Append(m_bytes, Fx(p));
        return *this;
    }
    // Ends the chain: without the Finish here the last contour would keep the size 0. A second
    // call finds no open contour and returns the same bytes.
    Bytes Bytes_()
    {
        Finish();
        return m_bytes;
    }

private:
    // Writes the open contour's size over the first four bytes of its header. The size counts the
    // header as well as the records: 16 bytes of header, 4 of record head and two points of 8 give
    // 36.
    void Finish()
    {
        // No contour is open on the first call to Contour, nor in Bytes_ when nothing was added.
        if (m_nContour == size_t(-1))
            return;
        DWORD cb = DWORD(m_bytes.size() - m_nContour);
        std::memcpy(&m_bytes[m_nContour], &cb, 4);
        m_nContour = size_t(-1);
    }

    Bytes m_bytes;
    // Offset of the open contour's header, or size_t(-1) when none is open. It is an offset and
    // not a pointer because appending can move the vector's storage.
    size_t m_nContour = size_t(-1);
};

struct GP {
    int kind;
    double x, y;
};

// Contour starts carry one entry more than there are contours, the last being the total number of
// points: contours of 3 and 2 points give 0, 3, 5. The size assertion comes first so that the loop
// cannot index past the glyph's points; when it fails it leaves this helper only, not the calling
// test.
void ExpectGlyph(const PsGlyph& glyph, const std::vector<GP>& points, const std::vector<int>& starts)
{
    ASSERT_EQ(points.size(), glyph.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].kind, glyph.points[i].nKind);
        EXPECT_DOUBLE_EQ(points[i].x, glyph.points[i].x);
        EXPECT_DOUBLE_EQ(points[i].y, glyph.points[i].y);
    }
    EXPECT_EQ(starts, glyph.contourStarts);
}

constexpr int S = PsGlyphPoint::kStart;
constexpr int On = PsGlyphPoint::kOnCurve;
constexpr int Off = PsGlyphPoint::kOffCurve;

TEST(PsGlyphFromOutline, RecordsBecomeContoursOfOnAndOffCurvePoints)
{
    // Two neighbouring controls of a quadratic record imply an on-curve point halfway between
    // them: controls (0,10) and (10,10) yield (5,10), so three recorded points become four. In the
    // cubic case the control is recovered as (3 * c1 - p0) / 2, which for c1 = (20,20) and p0 =
    // (0,0) is (30,30).
    const struct {
        const char* id;
        Bytes buffer;
        std::vector<GP> points;
        std::vector<int> starts;
    } cases[] = {
        {"lines",
         OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}}).Bytes_(),
         {{S, 0, 0}, {On, 10, 0}, {On, 10, 10}},
         {0, 3}},
        {"one-control",
         OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_QSPLINE, {{5, 10}, {10, 0}}).Bytes_(),
         {{S, 0, 0}, {Off, 5, 10}, {On, 10, 0}},
         {0, 3}},
        {"implied-on-curve-points",
         OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_QSPLINE, {{0, 10}, {10, 10}, {10, 0}}).Bytes_(),
         {{S, 0, 0}, {Off, 0, 10}, {On, 5, 10}, {Off, 10, 10}, {On, 10, 0}},
         {0, 5}},
        {"mixed-records",
         OutlineBuffer()
             .Contour({0, 0})
             .Curve(TT_PRIM_LINE, {{10, 0}})
             .Curve(TT_PRIM_QSPLINE, {{20, 5}, {10, 10}})
             .Curve(TT_PRIM_LINE, {{0, 10}})
             .Bytes_(),
         {{S, 0, 0}, {On, 10, 0}, {Off, 20, 5}, {On, 10, 10}, {On, 0, 10}},
         {0, 5}},
        {"two-contours",
         OutlineBuffer()
             .Contour({0.5, -0.25})
             .Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}})
             .Contour({2, 2})
             .Curve(TT_PRIM_LINE, {{4, 2}})
             .Bytes_(),
         {{S, 0.5, -0.25}, {On, 10, 0}, {On, 10, 10}, {S, 2, 2}, {On, 4, 2}},
         {0, 3, 5}},
        {"exact-cubic-of-a-quadratic",
         // The cubic form of the quadratic 0,0 / 30,30 / 60,0 is taken back
         // as that one quadratic.
         OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_CSPLINE, {{20, 20}, {40, 20}, {60, 0}}).Bytes_(),
         {{S, 0, 0}, {Off, 30, 30}, {On, 60, 0}},
         {0, 3}},
        {"empty", Bytes(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsGlyph glyph;
        glyph.points.push_back(PsGlyphPoint());  // replaced, not appended to
        // The empty case passes size 0, possibly with a null pointer, and must still succeed and
        // clear the point put in beforehand.
        ASSERT_TRUE(PsGlyphFromOutline(c.buffer.data(), c.buffer.size(), glyph));
        ExpectGlyph(glyph, c.points, c.starts);
    }
}

TEST(PsGlyphFromOutline, DamagedBuffersGiveAnEmptyGlyph)
{
    Bytes good = OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}}).Bytes_();
    // Offsets count from the buffer's start: 0 is the contour size, 4 the polygon type, head the
    // low byte of the record type and head + 2 the low byte of its point count.
    auto withByte = [&](size_t at, BYTE v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    auto withDword = [&](size_t at, DWORD v) {
        Bytes b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    const size_t head = sizeof(TTPOLYGONHEADER);
    // A contour whose last record has only half its head.
    Bytes headCut = OutlineBuffer().Contour({0, 0}).Bytes_();
    // These two bytes are the type word of a line record whose count word is absent. The contour
    // size is then raised from 16 to 18 to match the buffer, so that the failure comes from the
    // record and not from the size check.
    headCut.push_back(1);
    headCut.push_back(0);
    const DWORD cb = DWORD(headCut.size());
    std::memcpy(&headCut[0], &cb, 4);
    // The huge size plus the 16-byte header is 0 in 32 bits, so a bounds check that adds the size
    // to an offset in that width would let it through. A count of 3 asks for 24 bytes of points
    // where 16 remain.
    const struct {
        const char* id;
        Bytes buffer;
    } cases[] = {
        {"wrong-polygon-type", withDword(4, 25)},
        {"size-below-header", withDword(0, DWORD(head - 1))},
        {"size-past-buffer", withDword(0, DWORD(good.size() + 1))},
        {"huge-size", withDword(0, 0xFFFFFFF0u)},
        {"zero-points", withByte(head + 2, 0)},
        {"too-many-points", withByte(head + 2, 3)},
        {"unknown-record", withByte(head, 7)},
        {"lone-quadratic-point", OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_QSPLINE, {{10, 0}}).Bytes_()},
        {"cubic-not-in-threes",
         OutlineBuffer().Contour({0, 0}).Curve(TT_PRIM_CSPLINE, {{10, 0}, {10, 10}}).Bytes_()},
        {"record-head-cut", headCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsGlyph glyph;
        EXPECT_FALSE(PsGlyphFromOutline(c.buffer.data(), c.buffer.size(), glyph));
        EXPECT_TRUE(glyph.points.empty());
        EXPECT_TRUE(glyph.contourStarts.empty());
    }
    PsGlyph glyph;
    // A null buffer fails when its size is not 0, unlike the empty outline above.
    EXPECT_FALSE(PsGlyphFromOutline(nullptr, 8, glyph));
}

TEST(PsGlyphFromOutline, EveryTruncationFailsOrEndsAtAContour)
{
    Bytes full = OutlineBuffer()
                     .Contour({0, 0})
                     .Curve(TT_PRIM_QSPLINE, {{0, 10}, {10, 10}, {10, 0}})
                     .Contour({2, 2})
                     .Curve(TT_PRIM_LINE, {{4, 2}})
                     .Curve(TT_PRIM_CSPLINE, {{5, 5}, {6, 5}, {7, 2}})
                     .Bytes_();
    // The first contour takes 16 + 4 + 24 = 44 bytes. Besides the empty buffer this is the one cut
    // that succeeds; a cut between two records of the second contour fails too, since that
    // contour's header still claims its full size.
    const size_t firstContour = sizeof(TTPOLYGONHEADER) + 4 + 3 * sizeof(POINTFX);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes part(full.begin(), full.begin() + long(n));
        PsGlyph glyph;
        bool ok = PsGlyphFromOutline(part.data(), part.size(), glyph);
        EXPECT_EQ(n == 0 || n == firstContour, ok);
        if (ok && n > 0) {
            // Three recorded points and the start make five, counting the implied one at (5,10).
            EXPECT_EQ((std::vector<int>{0, 5}), glyph.contourStarts);
        }
    }
}

// The distance from q to the polyline through pts.
double DistanceToPolyline(P q, const std::vector<P>& pts)
{
    double best = 1e300;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        P a = pts[i], b = pts[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len2 = dx * dx + dy * dy;
        // The projection is clamped to the segment, so beyond an end the distance is to that end
        // point. A segment of zero length, as repeated points give, takes t = 0 instead of
        // dividing by zero.
        double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = a.x + t * dx - q.x, ey = a.y + t * dy - q.y;
        best = std::min(best, std::sqrt(ex * ex + ey * ey));
    }
    return best;
}

TEST(PsGlyphFromOutline, CubicsBecomeQuadraticsWithinAQuarterUnit)
{
    const struct {
        const char* id;
        P p0, c1, c2, p3;
    } cases[] = {
        {"arch", {0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},
        {"s-curve", {0, 0}, {800, 0}, {-200, 700}, {600, 700}},
        {"cusp", {0, 0}, {1000, 500}, {0, 500}, {1000, 0}},
        {"tiny", {0, 0}, {0.125, 0.25}, {0.375, 0.25}, {0.5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Bytes buffer = OutlineBuffer().Contour(c.p0).Curve(TT_PRIM_CSPLINE, {c.c1, c.c2, c.p3}).Bytes_();
        PsGlyph glyph;
        ASSERT_TRUE(PsGlyphFromOutline(buffer.data(), buffer.size(), glyph));
        // The cubic, finely sampled.
        std::vector<P> cubic;
        for (int i = 0; i <= 4000; ++i) {
            double t = i / 4000.0, u = 1 - t;
            cubic.push_back(
                {u * u * u * c.p0.x + 3 * u * u * t * c.c1.x + 3 * u * t * t * c.c2.x + t * t * t * c.p3.x,
                 u * u * u * c.p0.y + 3 * u * u * t * c.c1.y + 3 * u * t * t * c.c2.y + t * t * t * c.p3.y});
        }
        const auto& pts = glyph.points;
        ASSERT_GE(pts.size(), 3u);
        // One start point and then a control and an end point for each quadratic, so the count is
        // odd. The limit below allows 256 quadratics for one cubic, 513 points.
        ASSERT_EQ(1u, pts.size() % 2);
        EXPECT_LE(pts.size(), 1u + 2u * 256u);
        EXPECT_DOUBLE_EQ(c.p3.x, pts.back().x);
        EXPECT_DOUBLE_EQ(c.p3.y, pts.back().y);
        double worst = 0;
        // i stands on the control of each quadratic; the point before it is the start or the end
        // of the previous quadratic. Each piece is sampled at 33 places and measured to the
        // nearest part of the cubic, not to the point of equal t, as the two may run at different
        // speeds.
        for (size_t i = 1; i + 1 < pts.size(); i += 2) {
            ASSERT_EQ(Off, pts[i].nKind);
            ASSERT_EQ(On, pts[i + 1].nKind);
            P a{pts[i - 1].x, pts[i - 1].y}, q{pts[i].x, pts[i].y}, b{pts[i + 1].x, pts[i + 1].y};
            for (int k = 0; k <= 32; ++k) {
                double t = k / 32.0, u = 1 - t;
                P s{u * u * a.x + 2 * u * t * q.x + t * t * b.x, u * u * a.y + 2 * u * t * q.y + t * t * b.y};
                worst = std::max(worst, DistanceToPolyline(s, cubic));
            }
        }
        // A quarter unit, with 0.01 to spare for the cubic being sampled as a polyline.
        EXPECT_LE(worst, 0.26);
    }
}

// --- Records from the installed fonts ------------------------------------------

CFontFace Face(const char* name, int charset = ANSI_CHARSET, int pitchAndFamily = 0)
{
    CFontFace face;
    face.Set(name, BYTE(charset), BYTE(pitchAndFamily));
    return face;
}

TEST(PsBuildFont, BaseFontIsThePostScriptNameOfTheFaceInItsStyle)
{
    // Style is a pair of bits, 1 for bold and 2 for italic. The base font names the installed face
    // that was found, while strFaceName keeps the name asked for. With the third argument false no
    // glyphs are built.
    const struct {
        const char* id;
        const char* face;
        int style;
        const char* expected;
    } cases[] = {
        {"arial", "Arial", 0, "LiberationSans"},
        {"arial-bold", "Arial", 1, "LiberationSans-Bold"},
        {"arial-italic", "Arial", 2, "LiberationSans-Italic"},
        {"times-bold-italic", "Times New Roman", 3, "LiberationSerif-BoldItalic"},
        {"courier", "Courier New", 0, "LiberationMono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsFont font;
        ASSERT_TRUE(PsBuildFont(Face(c.face), c.style, false, font));
        EXPECT_STREQ(c.expected, font.strBaseFont);
        EXPECT_STREQ(c.face, font.strFaceName);
        EXPECT_TRUE(font.glyphs.empty());
    }
}

TEST(PsBuildFont, CodePageFollowsTheCharacterSet)
{
    const struct {
        const char* id;
        int charset;
        int expected;
    } cases[] = {
        {"ansi", ANSI_CHARSET, 1252},
        {"russian", RUSSIAN_CHARSET, 1251},
        {"greek", GREEK_CHARSET, 1253},
        {"east-europe", EASTEUROPE_CHARSET, 1250},
        {"symbol-has-none", SYMBOL_CHARSET, 1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsFont font;
        ASSERT_TRUE(PsBuildFont(Face("Arial", c.charset), 0, false, font));
        EXPECT_EQ(c.expected, font.nCodePage);
    }
}

TEST(PsBuildFont, BoxIsTheFontBoxInThousandthsOfAnEm)
{
    PsFont font;
    ASSERT_TRUE(PsBuildFont(Face("Arial"), 0, false, font));
    // Liberation Sans: about -0.54, -0.30 to 1.30, 0.98 em.
    EXPECT_NEAR(-544, font.nLeft, 3);
    EXPECT_NEAR(-303, font.nBottom, 3);
    EXPECT_NEAR(1302, font.nRight, 3);
    EXPECT_NEAR(980, font.nTop, 3);
    // The width is the difference of the rounded edges, so it must match exactly although the
    // edges themselves have a tolerance of 3.
    EXPECT_DOUBLE_EQ(double(font.nRight - font.nLeft), font.dBoxWidth);
}

// Returns null for a code that is not there. The pointer refers into font.glyphs and holds only
// while that vector is unchanged.
const PsGlyph* GlyphOf(const PsFont& font, int code)
{
    for (const PsGlyph& g : font.glyphs) {
        if (g.nCode == code)
            return &g;
    }
    return nullptr;
}

TEST(PsBuildFont, OutlinesGiveEveryCodeItsGlyph)
{
    PsFont font;
    ASSERT_TRUE(PsBuildFont(Face("Arial"), 0, true, font));
    ASSERT_EQ(256u, font.glyphs.size());
    for (size_t i = 0; i < font.glyphs.size(); ++i)
        EXPECT_EQ(int(i), font.glyphs[i].nCode);

    // H: one contour of twelve corners, all straight; advance 0.95 of the
    // 722 units Arial's metrics give it.
    const PsGlyph* h = GlyphOf(font, 'H');
    ASSERT_NE(nullptr, h);
    EXPECT_EQ((std::vector<int>{0, 12}), h->contourStarts);
    EXPECT_EQ(S, h->points[0].nKind);
    EXPECT_TRUE(std::all_of(h->points.begin() + 1, h->points.end(),
                            [](const PsGlyphPoint& p) { return p.nKind == On; }));
    // 0.95 * 722 is 685.9: the fraction is dropped, not rounded.
    EXPECT_EQ(685, h->nAdvance);
    // Cap height about 0.69 em, baseline at 0.
    double top = 0, bottom = 1e9;
    for (const PsGlyphPoint& p : h->points) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    EXPECT_NEAR(688, top, 3);
    EXPECT_NEAR(0, bottom, 1);

    // O: two contours of quadratic curves, every control between two
    // on-curve points.
    const PsGlyph* o = GlyphOf(font, 'O');
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(3u, o->contourStarts.size());
    int controls = 0;
    // Two controls side by side would mean an implied on-curve point was left out. A control may
    // be the last point of all, hence the test before looking at the next one.
    for (size_t i = 0; i < o->points.size(); ++i) {
        if (o->points[i].nKind != Off)
            continue;
        ++controls;
        ASSERT_GT(i, 0u);
        EXPECT_NE(Off, o->points[i - 1].nKind);
        if (i + 1 < o->points.size()) {
            EXPECT_NE(Off, o->points[i + 1].nKind);
        }
    }
    EXPECT_GT(controls, 8);

    // The space has a width and no outline.
    const PsGlyph* space = GlyphOf(font, ' ');
    ASSERT_NE(nullptr, space);
    EXPECT_TRUE(space->points.empty());
    EXPECT_EQ(264, space->nAdvance);
}

TEST(PsBuildFont, OutlinesFollowTheCodePageOfTheCharacterSet)
{
    PsFont cyrillic;
    ASSERT_TRUE(PsBuildFont(Face("Arial", RUSSIAN_CHARSET), 0, true, cyrillic));
    PsFont latin;
    ASSERT_TRUE(PsBuildFont(Face("Arial", ANSI_CHARSET), 0, true, latin));
    // Byte C0 is the Cyrillic A in 1251 and A grave in 1252: the same
    // letter shape without and with an accent above the cap height.
    const PsGlyph* a = GlyphOf(cyrillic, 0xC0);
    const PsGlyph* agrave = GlyphOf(latin, 0xC0);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, agrave);
    // Starts from 0, so a glyph without points reports 0 and fails both checks below.
    auto top = [](const PsGlyph& g) {
        double t = 0;
        for (const PsGlyphPoint& p : g.points)
            t = std::max(t, p.y);
        return t;
    };
    EXPECT_NEAR(688, top(*a), 3);
    EXPECT_GT(top(*agrave), 750);
}

TEST(PsBuildFont, ResidentFontStandsInForTheFamilyAndStyle)
{
    // The family sits in the high four bits and the pitch in the low two. Fixed pitch outweighs
    // the family, so a fixed-pitch swiss face becomes Courier; a family without a font of its own,
    // such as script, falls back to Helvetica. Times has Italic faces where the other two have
    // Oblique ones, and its plain face is named Times-Roman.
    const struct {
        const char* id;
        int pitchAndFamily;
        int style;
        const char* expected;
    } cases[] = {
        {"swiss", FF_SWISS, 0, "Helvetica"},
        {"unknown-family-bold", FF_DONTCARE, 1, "Helvetica-Bold"},
        {"roman", FF_ROMAN | VARIABLE_PITCH, 0, "Times-Roman"},
        {"roman-italic", FF_ROMAN, 2, "Times-Italic"},
        {"roman-bold-italic", FF_ROMAN, 3, "Times-BoldItalic"},
        {"modern", FF_MODERN, 2, "Courier-Oblique"},
        {"fixed-pitch-swiss", FF_SWISS | FIXED_PITCH, 3, "Courier-BoldOblique"},
        {"script", FF_SCRIPT, 0, "Helvetica"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.expected, PsResidentFontName(BYTE(c.pitchAndFamily), c.style));
    }
}

}  // namespace
