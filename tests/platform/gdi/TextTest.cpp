// Text output and measuring on memory DCs with antialiasing off: extents
// against character widths and against what is drawn, alignment and the
// current position, colours and background, clipping and origins, ExtTextOut
// options, escapement, paths and the DrawText layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "tests/platform/PixelColors.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::Block;
using pixeltest::kBlue;
using pixeltest::kRed;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

namespace {

// A canvas with a font selected for the test's lifetime, transparent
// background and black text.
class TextCanvas : public PixelCanvas {
public:
    TextCanvas(int width, int height, const char* face = "Arial", int fontHeight = -16, int escapement = 0,
               BYTE underline = 0)
        : PixelCanvas(width, height)
    {
        // A negative height asks for a character height rather than a cell height. The escapement
        // is passed as the orientation too, so the glyphs turn together with the baseline.
        m_hFont = CreateFont(fontHeight, 0, escapement, escapement, FW_NORMAL, 0, underline, 0, ANSI_CHARSET,
                             0, 0, 0, 0, face);
        m_hOld = SelectObject(m_hdc, m_hFont);
        SetBkMode(m_hdc, TRANSPARENT);
    }
    ~TextCanvas()
    {
        // This body runs before the base class is destroyed, so m_hdc is still usable. The old
        // font goes back in first because a selected font must not be deleted.
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
    }
    int Extent(const std::string& s) const
    {
        // Starting from zero gives a failed measurement an extent of 0 next to the failed
        // expectation. The length is passed explicitly, so substrings of any size can be measured.
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32(m_hdc, s.data(), int(s.size()), &size));
        return size.cx;
    }
    TEXTMETRIC Metrics() const
    {
        TEXTMETRIC tm{};
        GetTextMetrics(m_hdc, &tm);
        return tm;
    }
    void Out(int x, int y, const std::string& s)
    {
        EXPECT_TRUE(TextOut(m_hdc, x, y, s.data(), int(s.size())));
    }

    HFONT m_hFont = nullptr;

private:
    HGDIOBJ m_hOld = nullptr;
};

RECT BoundsOf(const PixelSet& s)
{
    // The bounds are half-open like a GDI RECT: the single pixel (2,3) gives {2,3,3,4}. An empty
    // set leaves left above right, so callers should have drawn something before they subtract
    // edges.
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& p : s) {
        r.left = std::min<LONG>(r.left, p.first);
        r.top = std::min<LONG>(r.top, p.second);
        r.right = std::max<LONG>(r.right, p.first + 1);
        r.bottom = std::max<LONG>(r.bottom, p.second + 1);
    }
    return r;
}

// The samples mix narrow and wide letters, spaces and pairs such as "A.V" that a kerning layout
// would pull together. The one-letter text offers no place to cut, so the split test skips it.
const char* const kSamples[] = {"Hello", "Mind map", "iiilll", "WWW www", "A.V,T;a", "0123456789", "x"};

}  // namespace

TEST(TextExtent, IsTheSumOfCharacterWidths)
{
    const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
    for (const char* face : faces)
        for (int height : {-9, -13, -16, -27}) {
            // The font is fixed when the canvas is built, hence a new canvas for each face and
            // height.
            TextCanvas c(10, 10, face, height);
            for (const char* s : kSamples) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(height) + " '" + s + "'");
                int sum = 0;
                for (const char* p = s; *p; ++p) {
                    int w = 0;
                    // First and last character are the same, so exactly one width is written to w.
                    // The BYTE cast keeps a negative char from becoming a huge index.
                    ASSERT_TRUE(GetCharWidth(c.m_hdc, BYTE(*p), BYTE(*p), &w));
                    sum += w;
                }
                // Equality holds only if widths are whole units and no kerning is applied between
                // neighbours. The other tests lean on this when they place pieces of text by
                // extent.
                EXPECT_EQ(sum, c.Extent(s));
                SIZE size{};
                GetTextExtentPoint32(c.m_hdc, s, int(std::strlen(s)), &size);
                EXPECT_EQ(c.Metrics().tmHeight, size.cy);
            }
        }
}

TEST(TextExtent, CharacterExtraAddsToEveryCharacter)
{
    TextCanvas c(10, 10);
    int plain = c.Extent("abcd");
    EXPECT_EQ(0, SetTextCharacterExtra(c.m_hdc, 3));
    // The extra is added after the last character too: 4 characters times 3 gives 12, not 9. The
    // setter returned the previous value, 0.
    EXPECT_EQ(plain + 12, c.Extent("abcd"));
    EXPECT_EQ(3, GetTextCharacterExtra(c.m_hdc));
}

TEST(TextExtent, PartialExtentsAndFit)
{
    TextCanvas c(10, 10);
    const char* s = "abcdef";
    int dx[6] = {};
    int fit = -1;
    SIZE size{};
    // The limit is exactly the width of three characters, which puts the fit test right on its
    // boundary.
    int limit = c.Extent("abc");
    ASSERT_TRUE(GetTextExtentExPoint(c.m_hdc, s, 6, limit, &fit, dx, &size));
    EXPECT_EQ(3, fit);
    // Entry i is the running width up to and including character i, so dx[0] is the width of "a"
    // and dx[5] that of the whole text. The size is not cut off at the limit either, which is why
    // it equals dx[5].
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c.Extent(std::string(s, size_t(i + 1))), dx[i]) << i;
    EXPECT_EQ(dx[5], size.cx);
    // One unit less and the third character no longer fits. The array and the size are optional,
    // and null skips them.
    GetTextExtentExPoint(c.m_hdc, s, 6, limit - 1, &fit, nullptr, nullptr);
    EXPECT_EQ(2, fit);
}

TEST(TextOut, ExtentIsTheAdvanceDrawn)
{
    // Drawing a text in one piece equals drawing its halves side by side, the
    // second at the first's extent.
    for (const char* s : kSamples) {
        std::string text = s;
        // Cuts fall after 1, 3, 5 and so on characters, so "Hello" is split as H|ello and Hel|lo.
        for (size_t cut = 1; cut < text.size(); cut += 2) {
            SCOPED_TRACE(text + " at " + std::to_string(cut));
            TextCanvas whole(200, 40), parts(200, 40);
            whole.Out(3, 5, text);
            parts.Out(3, 5, text.substr(0, cut));
            parts.Out(3 + parts.Extent(text.substr(0, cut)), 5, text.substr(cut));
            // Equal pictures show that measuring and drawing advance by the same amounts; a
            // rounding difference would shift the second half.
            EXPECT_EQ(whole.Pixels(), parts.Pixels());
        }
    }
}

TEST(TextOut, UpdateCPMovesByTheExtent)
{
    TextCanvas c(200, 40), reference(200, 40);
    SetTextAlign(c.m_hdc, TA_UPDATECP);
    MoveToEx(c.m_hdc, 7, 4, nullptr);
    // With TA_UPDATECP the coordinates passed are ignored, and each call starts where the previous
    // one ended. The first begins at (7,4) and the second one extent of "Mind" further on, while y
    // stays the same.
    c.Out(0, 0, "Mind");
    c.Out(0, 0, " map");
    POINT cp{};
    GetCurrentPositionEx(c.m_hdc, &cp);
    EXPECT_EQ(7 + c.Extent("Mind map"), cp.x);
    EXPECT_EQ(4, cp.y);
    reference.Out(7, 4, "Mind map");
    EXPECT_EQ(reference.Pixels(), c.Pixels());

    // Right-aligned text ends at the current position and moves it back.
    SetTextAlign(c.m_hdc, TA_UPDATECP | TA_RIGHT);
    MoveToEx(c.m_hdc, 150, 20, nullptr);
    c.Out(0, 0, "abc");
    GetCurrentPositionEx(c.m_hdc, &cp);
    EXPECT_EQ(150 - c.Extent("abc"), cp.x);
}

TEST(TextOut, AlignmentPlacesTheReferencePoint)
{
    TextCanvas ref(200, 60);
    ref.Out(20, 10, "Mind map");
    int ext = ref.Extent("Mind map");
    TEXTMETRIC tm = ref.Metrics();
    // Each row moves the reference point by as much as its alignment moves the text back, so all
    // of them must reproduce the picture drawn at (20,10) with the default left and top alignment.
    struct Row {
        const char* id;
        UINT align;
        int x, y;
    } rows[] = {
        {"right", TA_RIGHT | TA_TOP, 20 + ext, 10},
        {"center", TA_CENTER | TA_TOP, 20 + ext / 2, 10},
        {"baseline", TA_LEFT | TA_BASELINE, 20, 10 + tm.tmAscent},
        {"bottom", TA_LEFT | TA_BOTTOM, 20, 10 + tm.tmHeight},
        {"right-bottom", TA_RIGHT | TA_BOTTOM, 20 + ext, 10 + tm.tmHeight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TextCanvas c(200, 60);
        SetTextAlign(c.m_hdc, row.align);
        EXPECT_EQ(row.align, GetTextAlign(c.m_hdc));
        c.Out(row.x, row.y, "Mind map");
        EXPECT_EQ(ref.Pixels(), c.Pixels());
    }
}

TEST(TextOut, ColoursAndBackground)
{
    TextCanvas c(120, 40);
    SetTextColor(c.m_hdc, kRed);
    c.Out(10, 10, "Hello");
    // With antialiasing off there are no blended edge pixels, so the text colour is the only one
    // besides white.
    PixelSet red = c.PixelsOf(kRed);
    EXPECT_FALSE(red.empty());
    EXPECT_EQ(red, c.PixelsNot(kWhite));  // nothing but text colour on white

    // OPAQUE fills the text's cell with the background colour.
    TextCanvas o(120, 40);
    SetTextColor(o.m_hdc, kRed);
    SetBkMode(o.m_hdc, OPAQUE);
    SetBkColor(o.m_hdc, kBlue);
    o.Out(10, 10, "Hello");
    // The cell is as wide as the extent and as tall as tmHeight, not just the inked area. Its
    // non-white pixels are the blue background and the red glyphs together.
    PixelSet cell = Block(10, 10, 10 + o.Extent("Hello"), 10 + o.Metrics().tmHeight);
    EXPECT_EQ(cell, o.PixelsNot(kWhite));
    // The glyphs cover the same pixels as in transparent mode, so the background must be laid down
    // before them.
    EXPECT_EQ(red, o.PixelsOf(kRed));
}

TEST(TextOut, RasterOperationIsNotApplied)
{
    TextCanvas copy(120, 40), xored(120, 40);
    copy.FillNoise(7);
    xored.FillNoise(7);
    // The binary raster mode governs pens and brushes, not text. Both canvases start from the same
    // noise, so any mixing with the destination would show up as a difference.
    SetROP2(xored.m_hdc, R2_XORPEN);
    copy.Out(5, 5, "Hello");
    xored.Out(5, 5, "Hello");
    EXPECT_EQ(copy.Pixels(), xored.Pixels());
}

TEST(TextOut, ClipRegionAndOrigins)
{
    TextCanvas clipped(120, 40);
    HRGN rgn = CreateRectRgn(0, 0, 25, 40);
    SelectClipRgn(clipped.m_hdc, rgn);
    // Selecting a clip region copies it, so the handle can be deleted at once and the clip stays
    // in force.
    DeleteObject(rgn);
    clipped.Out(10, 10, "Hello");
    SelectClipRgn(clipped.m_hdc, nullptr);  // GetPixel reads inside the clip only
    PixelSet drawn = clipped.PixelsNot(kWhite);
    EXPECT_FALSE(drawn.empty());
    for (const auto& p : drawn)
        EXPECT_LT(p.first, 25);

    TextCanvas plain(120, 40), moved(120, 40);
    plain.Out(15, 12, "Hello");
    // A device point is the logical point minus the window origin plus the viewport origin: x is 6
    // + 5 + 4 = 15 and y is 3 + 7 + 2 = 12, the place where the plain canvas draws.
    SetWindowOrgEx(moved.m_hdc, -5, -7, nullptr);
    SetViewportOrgEx(moved.m_hdc, 4, 2, nullptr);
    moved.Out(6, 3, "Hello");
    SetWindowOrgEx(moved.m_hdc, 0, 0, nullptr);  // GetPixel takes logical points
    SetViewportOrgEx(moved.m_hdc, 0, 0, nullptr);
    EXPECT_EQ(plain.Pixels(), moved.Pixels());
}

TEST(ExtTextOut, OpaqueAndClippedRectangles)
{
    TextCanvas c(120, 40);
    SetBkColor(c.m_hdc, kBlue);
    RECT rc{5, 6, 50, 30};
    // With no text, ETO_OPAQUE only fills.
    EXPECT_TRUE(ExtTextOut(c.m_hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr));
    // The canvas has a transparent background mode, but ETO_OPAQUE fills the rectangle regardless,
    // and its right and bottom edges stay exclusive.
    EXPECT_EQ(Block(5, 6, 50, 30), c.PixelsOf(kBlue));

    TextCanvas clipped(120, 40);
    RECT clip{10, 0, 30, 40};
    // The text starts at x=5, left of the clip, so part of the first letter must be cut away.
    ExtTextOut(clipped.m_hdc, 5, 5, ETO_CLIPPED, &clip, "WWWWW", 5, nullptr);
    PixelSet drawn = clipped.PixelsNot(kWhite);
    EXPECT_FALSE(drawn.empty());
    for (const auto& p : drawn)
        EXPECT_TRUE(p.first >= 10 && p.first < 30) << p.first;
    // Later drawing is not clipped by it.
    clipped.Out(60, 5, "W");
    EXPECT_FALSE(clipped.PixelsNot(kWhite).size() == drawn.size());
}

TEST(ExtTextOut, CallerAdvancesPlaceTheGlyphs)
{
    TextCanvas spaced(200, 40), single(200, 40);
    // Each entry is the distance from one glyph's origin to the next, replacing the font's own
    // widths: a at 5, b at 35, c at 65. The last entry moves no glyph here.
    int dx[3] = {30, 30, 30};
    ExtTextOut(spaced.m_hdc, 5, 5, 0, nullptr, "abc", 3, dx);
    single.Out(5, 5, "a");
    single.Out(35, 5, "b");
    single.Out(65, 5, "c");
    EXPECT_EQ(single.Pixels(), spaced.Pixels());
}

TEST(TextOut, UnderlineRunsUnderTheWholeText)
{
    TextCanvas c(120, 40, "Arial", -16, 0, 1);
    c.Out(10, 5, "a b");
    int ext = c.Extent("a b");
    // Some row below the baseline is black from start to end.
    int ascent = c.Metrics().tmAscent;
    bool found = false;
    // The search covers the rows from the baseline down to the bottom of the cell. No letter of "a
    // b" reaches below the baseline, and the space makes sure the line also runs through gaps
    // between letters.
    for (int y = 5 + ascent; y < 5 + c.Metrics().tmHeight && !found; ++y) {
        bool full = true;
        for (int x = 10; x < 10 + ext; ++x)
            full = full && GetPixel(c.m_hdc, x, y) != kWhite;
        found = full;
    }
    EXPECT_TRUE(found) << c.Picture();
}

TEST(TextOut, EscapementTurnsTheText)
{
    // Escapement is counted in tenths of a degree, so 900 is a quarter turn. The start point near
    // the bottom leaves the text room to run upwards.
    TextCanvas flat(200, 200), turned(200, 200, "Arial", -16, 900);
    flat.Out(20, 100, "Mind map text");
    turned.Out(100, 180, "Mind map text");
    RECT f = BoundsOf(flat.PixelsNot(kWhite)), t = BoundsOf(turned.PixelsNot(kWhite));
    EXPECT_GT(f.right - f.left, 3 * (f.bottom - f.top));
    EXPECT_GT(t.bottom - t.top, 3 * (t.right - t.left));
    // Counter-clockwise: the text runs upwards from the reference point.
    EXPECT_LE(t.bottom, 181);
    // A quarter turn sends the text's downward direction to the right, so with top alignment the
    // glyphs lie right of x=100. One pixel of slack is allowed here and at the bottom edge.
    EXPECT_GE(t.left, 99);
    EXPECT_LE(std::abs((t.bottom - t.top) - (f.right - f.left)), 2);
}

TEST(TextOut, PathTakesTheOutlines)
{
    TextCanvas c(120, 40), ref(120, 40);
    ref.Out(10, 5, "H");
    // Between BeginPath and EndPath the text call records glyph outlines instead of painting. The
    // path must be ended before it can become a region.
    BeginPath(c.m_hdc);
    c.Out(10, 5, "H");
    EndPath(c.m_hdc);
    HRGN rgn = PathToRegion(c.m_hdc);
    ASSERT_NE(nullptr, rgn);
    RECT box{};
    GetRgnBox(rgn, &box);
    RECT drawn = BoundsOf(ref.PixelsNot(kWhite));
    // The region comes from the outline and the picture from the glyph rasterizer, so each edge
    // may differ by one pixel.
    EXPECT_LE(std::abs(box.left - drawn.left), 1);
    EXPECT_LE(std::abs(box.right - drawn.right), 1);
    EXPECT_LE(std::abs(box.top - drawn.top), 1);
    EXPECT_LE(std::abs(box.bottom - drawn.bottom), 1);
    DeleteObject(rgn);
    EXPECT_TRUE(c.PixelsNot(kWhite).empty());  // nothing drawn while recording
}

TEST(DrawText, CalcRectWrapsAtSpaces)
{
    TextCanvas c(10, 10);
    int lineHeight = c.Metrics().tmHeight;
    // The text wraps into "alpha beta" and "gamma delta". The larger extent lets both lines fit
    // and is also the expected width of the result.
    int twoWords = std::max(c.Extent("alpha beta"), c.Extent("gamma delta"));
    // A word wider than the rectangle is not broken but widens the result. A CR LF pair counts as
    // one line break, and with DT_SINGLELINE the newline is measured as an ordinary character. A
    // single ampersand has no width, a doubled one has the width of one, and a tab runs to a stop
    // at eight average character widths.
    struct Row {
        const char* id;
        const char* text;
        int width;
        UINT format;
        int lines;
        int widest;
    } rows[] = {
        {"two-per-line", "alpha beta gamma delta", twoWords + 2, DT_WORDBREAK, 2, twoWords},
        {"one-per-line", "alpha beta gamma", c.Extent("gamma") + 1, DT_WORDBREAK, 3,
         std::max(c.Extent("alpha"), c.Extent("gamma"))},
        {"long-word-overflows", "alphabetagamma x", 10, DT_WORDBREAK, 2, c.Extent("alphabetagamma")},
        {"no-wrap", "alpha beta gamma", 10, 0, 1, c.Extent("alpha beta gamma")},
        {"newlines", "ab\r\ncdef\nx", 200, 0, 3, c.Extent("cdef")},
        {"single-line", "ab\ncd", 200, DT_SINGLELINE, 1, c.Extent("ab\ncd")},
        {"prefix", "&File", 200, 0, 1, c.Extent("File")},
        {"no-prefix", "&File", 200, DT_NOPREFIX, 1, c.Extent("&File")},
        {"double-amp", "a&&b", 200, 0, 1, c.Extent("a&b")},
        {"tab", "a\tb", 200, DT_EXPANDTABS, 1, 8 * c.Metrics().tmAveCharWidth + c.Extent("b")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The rectangle starts with no height. DT_CALCRECT sets the bottom from the line count and
        // moves the right edge to the widest line, inwards or outwards, while left and top stay
        // put.
        RECT rc{10, 20, 10 + row.width, 20};
        int h = DrawText(c.m_hdc, row.text, -1, &rc, row.format | DT_CALCRECT);
        EXPECT_EQ(row.lines * lineHeight, h);
        EXPECT_EQ(20 + row.lines * lineHeight, rc.bottom);
        EXPECT_EQ(10 + row.widest, rc.right);
    }
    EXPECT_TRUE(c.PixelsNot(kWhite).empty());  // measuring draws nothing
}

TEST(DrawText, AlignmentInTheRectangle)
{
    struct Row {
        const char* id;
        UINT format;
    } rows[] = {{"left", DT_LEFT},
                {"center", DT_CENTER},
                {"right", DT_RIGHT},
                {"vcenter", DT_SINGLELINE | DT_VCENTER},
                {"bottom", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TextCanvas drawn(200, 80), ref(200, 80);
        RECT rc{10, 5, 190, 75};
        DrawText(drawn.m_hdc, "Mind map", -1, &rc, row.format);
        int ext = ref.Extent("Mind map"), h = ref.Metrics().tmHeight;
        int x = 10, y = 5;
        // DT_LEFT is zero and so leaves x at 10. The free space is 180 minus the extent across and
        // 70 minus the line height down. The vertical flags come with DT_SINGLELINE, as DrawText
        // honours them only for a single line.
        if (row.format & DT_CENTER)
            x = 10 + (180 - ext) / 2;
        if (row.format & DT_RIGHT)
            x = 190 - ext;
        if (row.format & DT_VCENTER)
            y = 5 + (70 - h) / 2;
        if (row.format & DT_BOTTOM)
            y = 75 - h;
        ref.Out(x, y, "Mind map");
        EXPECT_EQ(ref.Pixels(), drawn.Pixels());
    }
}

TEST(DrawText, MnemonicIsUnderlined)
{
    TextCanvas drawn(120, 40), ref(120, 40);
    RECT rc{5, 5, 115, 35};
    DrawText(drawn.m_hdc, "&File", -1, &rc, 0);
    ref.Out(5, 5, "File");
    PixelSet d = drawn.PixelsNot(kWhite), r = ref.PixelsNot(kWhite);
    // The drawn pixels must contain all of plain "File". Both std::includes and the set difference
    // need sorted ranges, which PixelSet provides.
    EXPECT_TRUE(std::includes(d.begin(), d.end(), r.begin(), r.end()));
    PixelSet extra;
    std::set_difference(d.begin(), d.end(), r.begin(), r.end(), std::inserter(extra, extra.end()));
    ASSERT_FALSE(extra.empty());
    RECT u = BoundsOf(extra);
    int fWidth = ref.Extent("F");
    // What is left over is the underline alone: it spans the full advance of F from x=5 and lies
    // at or below the baseline.
    EXPECT_EQ(5, u.left);
    EXPECT_EQ(5 + fWidth, u.right);
    EXPECT_GE(u.top, 5 + ref.Metrics().tmAscent);

    TextCanvas plain(120, 40);
    DrawText(plain.m_hdc, "&File", -1, &rc, DT_NOPREFIX);
    TextCanvas plainRef(120, 40);
    plainRef.Out(5, 5, "&File");
    EXPECT_EQ(plainRef.Pixels(), plain.Pixels());
}

TEST(DrawText, EndEllipsisAndClipping)
{
    TextCanvas drawn(200, 40), ref(200, 40);
    std::string text = "Mind map editor";
    // The rectangle is one unit wider than the shortened text, leaving no room for another letter
    // before the dots.
    int width = ref.Extent("Mind m...") + 1;
    RECT rc{5, 5, 5 + width, 35};
    DrawText(drawn.m_hdc, text.c_str(), -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
    ref.Out(5, 5, "Mind m...");
    EXPECT_EQ(ref.Pixels(), drawn.Pixels());

    TextCanvas clipped(200, 40);
    RECT narrow{5, 5, 30, 35};
    DrawText(clipped.m_hdc, "WWWWWWWW", -1, &narrow, DT_SINGLELINE);
    for (const auto& p : clipped.PixelsNot(kWhite))
        EXPECT_LT(p.first, 30);
    TextCanvas unclipped(200, 40);
    DrawText(unclipped.m_hdc, "WWWWWWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    // The right bound is exclusive, so a value above 30 means that a pixel at x=30 or beyond was
    // painted, the area the clipped call had to leave alone.
    EXPECT_GT(BoundsOf(unclipped.PixelsNot(kWhite)).right, 30);
}

TEST(CDCText, MembersForwardToTheDC)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    // The size is given in tenths of a point: 120 is 12 points, or 16 pixels at 96 dots per inch.
    // The metrics check below finds the same 16 as height minus internal leading.
    ASSERT_TRUE(font.CreatePointFont(120, "Times New Roman", &dc));
    CFont* old = dc.SelectObject(&font);
    CString face;
    dc.GetTextFace(face);
    // GetTextFace reports the face the font mapper actually chose, not the name that was asked
    // for.
    EXPECT_STREQ("Liberation Serif", face);
    CSize ext = dc.GetTextExtent(CString("Mind map"));
    SIZE direct{};
    GetTextExtentPoint32(dc.m_hDC, "Mind map", 8, &direct);
    EXPECT_EQ(direct.cx, ext.cx);
    EXPECT_EQ(direct.cy, ext.cy);
    TEXTMETRIC tm{};
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(16, tm.tmHeight - tm.tmInternalLeading);
    // The setter returns the previous alignment, and 0 is the default of left and top.
    EXPECT_EQ(0u, dc.SetTextAlign(TA_BASELINE));
    EXPECT_EQ(UINT(TA_BASELINE), dc.GetTextAlign());
    // The font is declared after the DC and is therefore destroyed first, so it must be out of the
    // DC by then.
    dc.SelectObject(old);
}
