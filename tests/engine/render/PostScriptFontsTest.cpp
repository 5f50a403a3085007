// Font definitions of the PostScript writer: the names fonts are defined
// under, re-encoded copies of resident fonts, Type 3 fonts from outline
// glyphs (exact text, and the glyph outline's curves), the registration
// entry points, and text in both kinds of font accepted and drawn by
// Ghostscript.
#include "engine/render/PostScriptFonts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontTable.h"
#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptFontBuilder.h"
#include "engine/render/PostScriptGlyphNames.h"
#include "engine/render/PostScriptOutput.h"
#include "engine/render/PostScriptWriter.h"
#include "platform/base/CodePage.h"
#include "platform/base/Printf.h"
#include "tests/engine/render/GhostscriptPixels.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/PostScriptTestUtil.h"

using pstestutil::Crlf;

namespace {

// Sets only the face, the base font and the code page. The box and the glyphs keep the defaults of
// PsFont, which is enough for re-encoded fonts; BoxedFont adds the box that the outline font tests
// expect in their text.
PsFont MakeFont(const char* face, int codePage, const char* base = "LiberationSans")
{
    PsFont font;
    font.strFaceName = face;
    font.strBaseFont = base;
    font.nCodePage = codePage;
    return font;
}

TEST(PsFontNames, NameIsPrefixLettersCodePageDigitsAndStyle)
{
    // The name takes only the ASCII letters of the face, the last two digits of the code page and
    // the low two bits of the style. "Gill-Sans (MT) 2" in 1252 thus gives GillSansMT and 52. A
    // face of digits alone leaves the middle part empty, hence the double underscore. Style 5 is
    // binary 101, whose low bits 01 mean bold.
    const struct {
        const char* id;
        const char* face;
        int codePage;
        int style;
        const char* expected;
    } cases[] = {
        {"bold", "Times New Roman", 1252, 1, "tvsfnt_TimesNewRoman_52__bold"},
        {"digits-only", "1234", 1252, 0, "tvsfnt__52__plain"},
        {"cyrillic", "Arial", 1251, 0, "tvsfnt_Arial_51__plain"},
        {"italic", "Arial", 1250, 2, "tvsfnt_Arial_50__oblique"},
        {"bold-italic", "Arial", 1258, 3, "tvsfnt_Arial_58__boldoblique"},
        {"punctuation", "Gill-Sans (MT) 2", 1252, 0, "tvsfnt_GillSansMT_52__plain"},
        {"eight-bit-letters", "Caf\xE9 Sans", 1252, 0, "tvsfnt_CafSans_52__plain"},
        {"no-table", "Arial", 874, 0, "tvsfnt_Arial_74__plain"},
        {"style-high-bits", "Arial", 1252, 5, "tvsfnt_Arial_52__bold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PsFont font = MakeFont(c.face, c.codePage);
        BuildPsName(font, c.style);
        EXPECT_STREQ(c.expected, font.strPsName);
    }
    // The style can be taken back out of a key that also holds a font index, here 7.
    EXPECT_EQ(2, PsFontKeyStyle(PsFontKey(7, 2)));
}

// The definition of a re-encoded font, its Encoding lines given.
std::string Reencoded(const char* base, const char* name, const std::string& encoding)
{
    // The base font's dictionary is copied entry by entry except FID, which definefont supplies
    // itself for the new font. The Encoding must come after the copy, since the copy has already
    // brought in the base font's own. Lines end in a bare \n here, so callers pass the result
    // through Crlf before comparing.
    return std::string("/") + base + " findfont\n"
        + "dup length dict begin\n"
          "{ 1 index /FID ne\n"
          " { def }\n"
          " { pop pop }\n"
          "   ifelse\n"
          "} forall\n"
          "  /Encoding [ \n"
        + encoding
        + " ] def\n"
          "currentdict\n"
          "end\n"
          "/"
        + name + " exch definefont pop\n";
}

std::string EncodingOf(int codePage)
{
    // One line for each code in ascending order, because the interpreter finds a name by its
    // position in the array. A code without a name still needs a line, or the names after it would
    // move down. The names come from PsGlyphName itself, so a whole-text comparison checks the
    // layout, and the spot checks with literal names check the naming.
    std::string lines;
    for (int code = 0; code < 256; ++code) {
        CString name = PsGlyphName(code, codePage);
        lines += " /" + (name.IsEmpty() ? std::string(".notdef") : name.str()) + "\n";
    }
    return lines;
}

class PsFontsTest : public pstestutil::PsWriterTest {
protected:
    void SetUp() override
    {
        PsWriterTest::SetUp();
        // The glyph list outlives a test, so it is reset to the system list here; a list left by
        // another test would change the names in the Encoding.
        PsResetGlyphList();
    }
    // The font definitions of an EPS file with no drawing.
    std::string Definitions(bool outlines)
    {
        // With nothing drawn, the body holds the definitions alone, so tests can compare it as a
        // whole.
        return Body(Export([&] {}, true, outlines));
    }
    // As the fixture's Export, in re-encoding or outline-font mode.
    template <typename Draw>
    std::string Export(Draw draw, bool eps, bool outlines)
    {
        // Mode, options, file name and page size are all set before PsOpen, and the tests register
        // their fonts before they call this. The last option picks outline fonts (1) or re-encoded
        // ones (0). The page of 2540 units is 720 points, at 254 units to the inch.
        PsAddColor(0, 0, 0);
        eps ? PsSetEpsMode() : PsClearEpsMode();
        PsSetOptions(0, 0, outlines ? 1 : 0);
        PsSetFileName(m_strPath.c_str());
        PsSetPageInfo(1.0);
        PsSetPageSize(0, 2540, 2540, 2540);
        // EXPECT is used rather than ASSERT because ASSERT returns without a value, which a
        // function returning a string can't do.
        EXPECT_EQ(0, PsOpen());
        EXPECT_EQ(0, PsBeginPage());
        draw();
        return Finish();
    }
};

TEST_F(PsFontsTest, ReencodedFontCopiesTheBaseFontWithTheCodePagesNames)
{
    PsAddFont(PsFontKey(0, 0), MakeFont("Arial", 1252));
    std::string defs = Definitions(false);
    EXPECT_EQ(Crlf(Reencoded("LiberationSans", "tvsfnt_Arial_52__plain", EncodingOf(1252))), defs);
    // Spot checks of the Encoding: position 65 + 1 line of the array.
    const struct {
        const char* id;
        int code;
        const char* line;
    } cases[] = {
        {"nul", 0, " /.notdef"}, {"space", 32, " /space"},      {"A", 65, " /A"},
        {"euro", 128, " /Euro"}, {"81-as-euro", 129, " /Euro"}, {"eacute", 233, " /eacute"},
    };
    // The searched text is 14 characters long with its line end, so arrayStart is the first
    // character of the line for code 0.
    size_t arrayStart = defs.find("/Encoding [ \r\n") + 14;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Steps over one line end per code: none for code 0, 65 for "A". The comparison takes in
        // the line end too, so that " /A" can't match the start of a longer name.
        size_t at = arrayStart;
        for (int i = 0; i < c.code; ++i)
            at = defs.find("\r\n", at) + 2;
        EXPECT_EQ(std::string(c.line) + "\r\n", defs.substr(at, std::string(c.line).size() + 2));
    }
}

TEST_F(PsFontsTest, CyrillicFontNamesItsLettersAndEndsIn51)
{
    // The key's index 3 does not show in the name; the 51 comes from code page 1251. Byte C0 is
    // Agrave in 1252 and U+0410 in 1251, so looking for both names tells which table was used.
    PsAddFont(PsFontKey(3, 0), MakeFont("Arial", 1251));
    std::string defs = Definitions(false);
    EXPECT_NE(std::string::npos, defs.find("/tvsfnt_Arial_51__plain exch definefont pop"));
    EXPECT_NE(std::string::npos, defs.find(" /uni0410\r\n"));  // byte C0
    EXPECT_EQ(std::string::npos, defs.find(" /Agrave\r\n"));
}

TEST_F(PsFontsTest, CodePageWithoutTableEncodesNothing)
{
    // Code page 874 still gives the name its 74, but none of its codes has a name. The font is
    // defined all the same, with 256 .notdef entries.
    PsAddFont(PsFontKey(0, 0), MakeFont("Tahoma", 874));
    std::string notdefs;
    for (int i = 0; i < 256; ++i)
        notdefs += " /.notdef\n";
    EXPECT_EQ(Crlf(Reencoded("LiberationSans", "tvsfnt_Tahoma_74__plain", notdefs)), Definitions(false));
}

TEST_F(PsFontsTest, FontsAreDefinedInKeyOrderOnePerStyle)
{
    // Registered out of order on purpose. The keys sort by style first and by index second, so the
    // output runs (0, 0), (1, 0), (0, 1), with both plain fonts ahead of the bold one.
    PsAddFont(PsFontKey(0, 1), MakeFont("Arial", 1252, "LiberationSans-Bold"));
    PsAddFont(PsFontKey(1, 0), MakeFont("Courier New", 1252, "LiberationMono"));
    PsAddFont(PsFontKey(0, 0), MakeFont("Arial", 1252));
    // A later registration under the same key replaces the earlier one.
    PsAddFont(PsFontKey(1, 0), MakeFont("Courier New", 1252, "Courier"));
    std::string defs = Definitions(false);
    std::string expected = Reencoded("LiberationSans", "tvsfnt_Arial_52__plain", EncodingOf(1252))
        + Reencoded("Courier", "tvsfnt_CourierNew_52__plain", EncodingOf(1252))
        + Reencoded("LiberationSans-Bold", "tvsfnt_Arial_52__bold", EncodingOf(1252));
    EXPECT_EQ(Crlf(expected), defs);
}

TEST_F(PsFontsTest, BaseFontThatIsNoPlainNameBecomesHelvetica)
{
    // The base font is written as a name after a slash. A space, a parenthesis or a second slash
    // would end that name early and a percent sign would start a comment; the empty name and the
    // byte above ASCII are refused as well.
    const char* const bad[] = {"", "Liberation Sans", "Sans(Bold)", "a/b", "Caf\xE9", "x%y"};
    int index = 0;
    for (const char* base : bad)
        PsAddFont(PsFontKey(index++, 0), MakeFont("Arial", 1252, base));
    std::string defs = Definitions(false);
    // Each bad name has its own key, so six definitions are expected. The face stays Arial, so
    // every match comes from the base font. The search resumes one character after the last match,
    // to avoid finding it again.
    size_t count = 0;
    for (size_t at = defs.find("/Helvetica findfont"); at != std::string::npos;
         at = defs.find("/Helvetica findfont", at + 1))
        ++count;
    EXPECT_EQ(std::size(bad), count);
}

TEST_F(PsFontsTest, AGlyphForANewKeyMakesADefaultHelveticaRecord)
{
    // No font was registered under this key, so the first glyph has to create the record and the
    // second has to find it. Both glyphs are kept although they are equal: the record does not
    // remove duplicates.
    PsGlyph glyph;
    glyph.nCode = 'A';
    PsAddGlyph(PsFontKey(2, 1), glyph);
    PsAddGlyph(PsFontKey(2, 1), glyph);
    const PsFont& font = pswrite.m_fonts[PsFontKey(2, 1)];
    EXPECT_EQ(2u, font.glyphs.size());
    EXPECT_STREQ("Helvetica", font.strFaceName);
    EXPECT_STREQ("Helvetica", font.strBaseFont);
    EXPECT_EQ(1252, font.nCodePage);
}

TEST_F(PsFontsTest, EachExportDefinesOnlyItsOwnFonts)
{
    PsAddFont(PsFontKey(0, 0), MakeFont("Arial", 1252));
    std::string first = Definitions(false);
    EXPECT_NE(std::string::npos, first.find("tvsfnt_Arial_52__plain"));
    // Ends the first writer session and starts another inside one test, as the framework does
    // between tests. The framework's own TearDown then pairs with this second SetUp.
    TearDown();
    SetUp();
    PsAddFont(PsFontKey(0, 0), MakeFont("Georgia", 1250));
    std::string second = Definitions(false);
    EXPECT_EQ(std::string::npos, second.find("Arial"));
    EXPECT_NE(std::string::npos, second.find("tvsfnt_Georgia_50__plain"));
}

// A square 100 units wide with a bulge on its top edge (one off-curve
// point), advance 600.
PsGlyph SquareGlyph(int code)
{
    PsGlyph glyph;
    glyph.nCode = code;
    glyph.nAdvance = 600;
    auto add = [&](int kind, double x, double y) {
        PsGlyphPoint p;
        p.nKind = kind;
        p.x = x;
        p.y = y;
        glyph.points.push_back(p);
    };
    add(PsGlyphPoint::kStart, 0, 0);
    add(PsGlyphPoint::kOnCurve, 100, 0);
    add(PsGlyphPoint::kOnCurve, 100, 100);
    add(PsGlyphPoint::kOffCurve, 50, 160);
    add(PsGlyphPoint::kOnCurve, 0, 100);
    // Holds the index of each contour's first point and, at the end, the number of points. One
    // contour of points 0 to 4 is therefore {0, 5}; n contours take n + 1 entries.
    glyph.contourStarts = {0, 5};
    return glyph;
}

// The curve from (100, 100) to (0, 100) has one quadratic control point, (50, 160). A cubic needs
// two, each two thirds of the way from an end to that point: 100 - 2/3 * 50 = 66.67 and 0 + 2/3 *
// 50 = 33.33, both at height 100 + 2/3 * 60 = 140. The on-curve point that ends the curve is then
// written again as a line of no length.
const char* const kSquareOutline = "0.00 0.00 m\n"
                                   "100.00 0.00 l\n"
                                   "100.00 100.00 l\n"
                                   "66.67 140.00 33.33 140.00 0.00 100.00 c\n"
                                   "0.00 100.00 l\n"
                                   "closepath\n"
                                   "eofill\n";

// A Type 3 font whose only glyph is code 65 ("A").
std::string OutlineFont(const char* name, const std::string& charProcs, int count, const std::string& widths,
                        int glyphCode, const char* glyphName)
{
    // The expected text of a whole font. The count is the size of CharProcs and includes .notdef,
    // so a font with one glyph passes 2 and one without glyphs passes 1. A glyph code of -1
    // matches no code and leaves all 256 as .notdef. The FontMatrix makes 1000 units one em, so an
    // advance of 600 is 0.6 em.
    std::string text = "8 dict begin\n"
                       " /FontType 3 def\n"
                       " /FontMatrix [0.001 0 0 0.001 0 0] def\n"
                       " /FontBBox [-50 -200 950 800] def\n"
                       " /Encoding 256 array def\n";
    for (int code = 0; code < 256; ++code)
        text +=
            platform::Format("       Encoding %d /%s put\n", code, code == glyphCode ? glyphName : ".notdef");
    text += platform::Format(" /CharProcs %d dict def\n", count);
    // BuildChar turns the code into a name through Encoding and hands it to BuildGlyph. That looks
    // up the width first, for setcachedevice, and only then falls back to .notdef if CharProcs
    // lacks the name. The fallback therefore doesn't cover a missing width: each name used in
    // Encoding must also be in my_widths.
    text += "    CharProcs begin\n"
            "    /.notdef { } bind def\n"
        + charProcs
        + "end\n"
          "/BuildGlyph\n"
          "{\n"
          " /my_widths 256 dict def\n"
          "  my_widths begin\n"
          "       /.notdef 500 def\n"
        + widths
        + "  end\n"
          "  dup\n"
          "  my_widths\n"
          "  exch\n"
          "  get\n"
          "  0\n"
          " -50 -200 950 800\n"
          " setcachedevice\n"
          " exch\n"
          " /CharProcs\n"
          " get\n"
          " exch\n"
          " 2 copy known not\n"
          " { pop /.notdef}\n"
          " if\n"
          " get exec\n"
          "} bind def\n"
          "/BuildChar\n"
          "{\n"
          "    1 index /Encoding get exch get\n"
          "    1 index /BuildGlyph get exec\n"
          "} bind def\n"
          "currentdict\n"
          "end\n"
          "/"
        + std::string(name) + " exch definefont pop\n";
    return text;
}

PsFont BoxedFont(const char* face, int codePage)
{
    // The same box stands as literal numbers in OutlineFont, in FontBBox and before
    // setcachedevice, so the two must change together. The width of 1000 is 950 + 50.
    PsFont font = MakeFont(face, codePage);
    font.nLeft = -50;
    font.nBottom = -200;
    font.nRight = 950;
    font.nTop = 800;
    font.dBoxWidth = 1000;
    return font;
}

TEST_F(PsFontsTest, OutlineFontDrawsItsGlyphsFromTheirOutlines)
{
    PsFont font = BoxedFont("Arial", 1252);
    font.glyphs.push_back(SquareGlyph('A'));
    PsAddFont(PsFontKey(0, 2), font);
    std::string expected = OutlineFont("tvsfnt_Arial_52__oblique",
                                       std::string(" /A\n {\n") + kSquareOutline + " } bind def\n", 2,
                                       "       /A 600 def\n", 'A', "A");
    EXPECT_EQ(Crlf(expected), Definitions(true));
}

TEST_F(PsFontsTest, OutlineFontOfACodePageWithoutTableHasNoGlyphs)
{
    // The font does have an outline for code 65, but 874 gives that code no name to store it
    // under. The outline is left out, and the text is that of a font without glyphs.
    PsFont font = BoxedFont("Tahoma", 874);
    font.glyphs.push_back(SquareGlyph('A'));
    PsAddFont(PsFontKey(0, 0), font);
    EXPECT_EQ(Crlf(OutlineFont("tvsfnt_Tahoma_74__plain", "", 1, "", -1, "")), Definitions(true));
}

TEST_F(PsFontsTest, OutlineFontEncodesCodesWithoutGlyphAsNotdef)
{
    // Registered without glyphs, the font names nothing: a name without
    // a width would stop the interpreter at the first such character.
    PsAddFont(PsFontKey(0, 0), BoxedFont("Arial", 1252));
    EXPECT_EQ(Crlf(OutlineFont("tvsfnt_Arial_52__plain", "", 1, "", -1, "")), Definitions(true));
}

TEST_F(PsFontsTest, CodesSharingANameDrawTheFirstGlyph)
{
    // cp1252's undefined 81 is named Euro like 80; its glyph in a Windows
    // font is the missing-glyph box, which must not replace the Euro.
    PsFont font = BoxedFont("Arial", 1252);
    // The box gets another advance and is moved 1000 units to the right, so that its outline and
    // its width both differ from the Euro's and would show in the text if it were used.
    PsGlyph box = SquareGlyph(0x81);
    box.nAdvance = 700;
    for (PsGlyphPoint& p : box.points)
        p.x += 1000;
    font.glyphs.push_back(SquareGlyph(0x80));
    font.glyphs.push_back(box);
    PsAddFont(PsFontKey(0, 0), font);
    std::string defs = Definitions(true);
    // Both codes keep the name Euro. The next two checks run up to the closing "end", so they also
    // prove that no second Euro procedure or width follows; the width is 600, not the box's 700.
    EXPECT_NE(std::string::npos,
              defs.find(Crlf("       Encoding 128 /Euro put\n       Encoding 129 /Euro put\n")));
    EXPECT_NE(std::string::npos,
              defs.find(Crlf(std::string(" /CharProcs 2 dict def\n    CharProcs begin\n"
                                         "    /.notdef { } bind def\n /Euro\n {\n")
                             + kSquareOutline + " } bind def\nend\n")));
    EXPECT_NE(std::string::npos, defs.find(Crlf("       /.notdef 500 def\n       /Euro 600 def\n  end\n")));
}

// --- Glyph outlines --------------------------------------------------------

class PsGlyphOutlineTest : public ::testing::Test {
protected:
    // Writes the outline through a real output file and reads it back after Close. The output has
    // CRLF line ends, so expected texts go through Crlf.
    std::string Write(const PsGlyph& glyph)
    {
        std::string path = testenv::MakeTempDir("glyph-outline") + "/outline.txt";
        CPsOutput out;
        EXPECT_TRUE(out.Open(path.c_str()));
        WriteGlyphOutline(out, glyph);
        EXPECT_TRUE(out.Close());
        return testenv::ReadFile(path);
    }
};

TEST_F(PsGlyphOutlineTest, ContoursBecomeMovesLinesAndCubicCurves)
{
    PsGlyph square = SquareGlyph('A');
    PsGlyph twoContours = square;
    // Each point is taken by value, so moving the copy leaves the square as it was for the cases
    // below.
    for (PsGlyphPoint p : square.points) {
        p.x += 200;
        twoContours.points.push_back(p);
    }
    twoContours.contourStarts = {0, 5, 10};
    PsGlyph lastIsControl = square;
    // The control point (50, 160) is now last, so the curve from (100, 100) ends at the contour's
    // start (0, 0). Its second control point becomes (2/3 * 50, 2/3 * 160) = (33.33, 106.67).
    lastIsControl.points.pop_back();  // the curve runs back to the start
    lastIsControl.contourStarts = {0, 4};
    // The end index 9 lies beyond the five points. Such a contour is skipped whole, as is the next
    // case's, whose start comes after its end; only the fill operator remains. A glyph without
    // points writes nothing at all, not even that.
    PsGlyph damaged = square;
    damaged.contourStarts = {0, 9};
    PsGlyph reversed = square;
    reversed.contourStarts = {3, 1};
    PsGlyph empty;
    empty.contourStarts = {0, 0};

    // For two contours, the 7 characters cut off are "eofill" and its line end. The fill comes
    // once, after the last contour, so that the even-odd rule works over all contours together and
    // an inner one can be a hole.
    const struct {
        const char* id;
        PsGlyph glyph;
        std::string expected;
    } cases[] = {
        {"one-contour", square, kSquareOutline},
        {"two-contours", twoContours,
         std::string(kSquareOutline).substr(0, std::string(kSquareOutline).size() - 7)
             + "200.00 0.00 m\n300.00 0.00 l\n300.00 100.00 l\n266.67 140.00 233.33 140.00 200.00 100.00 "
               "c\n"
               "200.00 100.00 l\nclosepath\neofill\n"},
        {"control-point-last", lastIsControl,
         "0.00 0.00 m\n100.00 0.00 l\n100.00 100.00 l\n66.67 140.00 33.33 106.67 0.00 0.00 c\nclosepath\n"
         "eofill\n"},
        {"starts-past-the-points", damaged, "eofill\n"},
        {"starts-out-of-order", reversed, "eofill\n"},
        {"no-points", empty, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Crlf(c.expected), Write(c.glyph));
    }
}

// --- Ghostscript ------------------------------------------------------------

class PsFontsGhostscript : public PsFontsTest {
protected:
    void SetUp() override
    {
        REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
        PsFontsTest::SetUp();
    }
};

TEST_F(PsFontsGhostscript, TextInEveryKindOfFontIsAccepted)
{
    CFontFace arial;
    arial.Set("Arial", ANSI_CHARSET, 0);
    CFontFace cyrillic;
    cyrillic.Set("Times New Roman", RUSSIAN_CHARSET, 0);
    // Both kinds of font get the same registrations and the same text, one export each.
    for (bool outlines : {false, true}) {
        SCOPED_TRACE(outlines ? "outline fonts" : "re-encoded fonts");
        for (int style = 0; style < 4; ++style) {
            PsFont font;
            ASSERT_TRUE(PsBuildFont(arial, style, outlines, font));
            PsAddFont(PsFontKey(0, style), font);
        }
        PsFont font;
        ASSERT_TRUE(PsBuildFont(cyrillic, 0, outlines, font));
        PsAddFont(PsFontKey(1, 0), font);
        Export(
            [] {
                // One line of text for each style, 100 units apart. The text has an accented
                // letter, the Euro at code 80 and parentheses, which delimit strings in PostScript
                // and so must not end the string early.
                for (int style = 0; style < 4; ++style) {
                    PsSelectFont(0, 12, style);
                    PsText(100, 200 + 100 * style, "Caf\xE9 \x80 (1)", 0, 0);
                }
                PsSelectFont(1, 12, 0);
                // Cyrillic letters as bytes of code page 1251, in the font registered under index
                // 1.
                PsText(100, 700, "\xCF\xF0\xE8\xE2\xE5\xF2", 30, 0);
                // Outlined text and a key never registered.
                PsSelectFont(5, 12, 0);
                PsText(100, 800, "Helvetica", 0, 0x10);
            },
            false, outlines);
        EXPECT_EQ("", pstestutil::GhostscriptErrors(m_strPath));
        // A fresh writer and a fresh registry for the next kind of font, so that the second pass
        // doesn't build on the first.
        TearDown();
        SetUp();
    }
}

TEST_F(PsFontsGhostscript, OutlineFontDrawsTheGlyphsShape)
{
    CFontFace arial;
    arial.Set("Arial", ANSI_CHARSET, 0);
    PsFont font;
    ASSERT_TRUE(PsBuildFont(arial, 0, true, font));
    PsAddFont(PsFontKey(0, 0), font);
    // "H" 200 points high with its baseline at 100 points from the bottom.
    Export(
        [] {
            PsSetColor(kBlack);
            PsSelectFont(0, 200, 0);
            // Converts points to the writer's 254 units per inch. Heights count down from the top
            // of the 720 point page, so 620 points down is 100 points up from the bottom; the
            // origin is 72 points from the left.
            PsText(72 * 254.0 / 72, (720 - 100) * 254.0 / 72, "H", 0, 0);
        },
        true, true);
    std::string png = m_strDir + "/glyph.png";
    ASSERT_TRUE(pstestutil::RenderPng(m_strPath, png));
    // Liberation Sans H: stems from about 0.08 to 0.18 em and 0.54 to 0.64
    // em, cap height 0.69 em; the bar at about 0.31 to 0.40 em.
    const struct {
        // The sample points lie about 9 pixels or more from the nearest edge of the letter at 200
        // pixels to the em, so smoothed edges and small rounding don't change their colour.
        const char* id;
        double x, y;  // em from the glyph's origin
        long expected;
    } cases[] = {
        {"left-stem", 0.13, 0.5, 0x000000},
        {"right-stem", 0.59, 0.5, 0x000000},
        {"bar", 0.36, 0.355, 0x000000},
        {"between-stems-above", 0.36, 0.55, 0xFFFFFF},
        {"between-stems-below", 0.36, 0.15, 0xFFFFFF},
        {"above-cap", 0.13, 0.75, 0xFFFFFF},
        {"left-of-glyph", 0.02, 0.5, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // One pixel is one point here, and rows count from the bottom. The left stem is sampled at
        // 72 + 0.13 * 200 = 98 across and 100 + 0.5 * 200 = 200 up.
        long pixel = PixelAt(png, int(72 + c.x * 200), int(100 + c.y * 200));
        EXPECT_EQ(c.expected, pixel) << std::hex << pixel;
    }
}

}  // namespace
