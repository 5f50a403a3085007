// The PostScript writer's document structure: header comments, prolog,
// pages and trailer in EPS and PostScript mode, the page area, the tables of
// one export, and what a failed open leaves behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptWriter.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/PostScriptTestUtil.h"

using pstestutil::Crlf;

namespace {

// Checks the text that one shared writer, pswrite, leaves on disk after the Ps functions have
// driven it. A test either hands Export a lambda of drawing calls or walks the steps itself:
// colours and page area first, then PsOpen, PsBeginPage, drawing, PsEndPage and PsClose. The
// output is read back after the close, because the target gets its new contents only then.
// Expected texts are written with plain line feeds and go through Crlf before the comparison. The
// writer's state outlives a single export, so the loops that export once per case reset it between
// cases.
class PostScriptWriterTest : public pstestutil::PsWriterTest {};

// The whole file is compared, creator and date lines included, so both must be fixed values during
// the test. 254 page units are 72 points and y is turned over: the square's y = 0 is written as
// 720 and its y = 254 as 648.
const char* const kEpsGolden = "%!PS-Adobe-3.0 EPSF-3.0\n"
                               "%%BoundingBox: 0 0 721 721\n"
                               "%%Creator: Tavolen 1 (pswrite)\n"
                               "%%CreationDate: 2024/03/05 07:08:09\n"
                               "%%DocumentData: Clean7Bit\n"
                               "%%EndComments\n"
                               "%%BeginProlog\n"
                               "% Procedures and fonts for the drawing that follows.\n"
                               "% Units are points, the origin is the lower left corner.\n"
                               "%%EndProlog\n"
                               "/l { lineto } def\n"
                               "/m { moveto } def\n"
                               "/c { curveto } def\n"
                               "newpath\n"
                               "1 0 0 setrgbcolor\n"
                               "0 720 moveto \n"
                               "72 720  lineto\n"
                               "72 648  lineto\n"
                               "0 648  lineto\n"
                               "closepath\n"
                               "eofill\n"
                               "%%EOF\n";

TEST_F(PostScriptWriterTest, EpsFileIsHeaderPrologDrawingAndEof)
{
    std::string file = Export([] { PsFillQuad(kRed, 0, 0, 254, 0, 254, 254, 0, 254); });
    EXPECT_EQ(Crlf(kEpsGolden), file);
}

TEST_F(PostScriptWriterTest, EveryLineEndsWithCrLf)
{
    // The second argument false selects PostScript mode, which writes more kinds of line than EPS:
    // page comments, the procedure set and the trailer.
    std::string file = Export([] { PsFillQuad(kRed, 0, 0, 254, 0, 254, 254, 0, 254); }, false);
    ASSERT_FALSE(file.empty());
    for (size_t i = 0; i < file.size(); ++i) {
        // The two checks work as a pair. Each LF needs a CR before it and each CR an LF after it,
        // so a lone, doubled or swapped character fails on one side or the other.
        if (file[i] == '\n') {
            ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << "bare LF at " << i;
        }
        if (file[i] == '\r') {
            ASSERT_TRUE(i + 1 < file.size() && file[i + 1] == '\n') << "bare CR at " << i;
        }
        // The cast matters where char is signed: a byte such as 0xE9 would be negative and pass
        // the comparison.
        ASSERT_LT(static_cast<unsigned char>(file[i]), 0x80) << "8-bit byte at " << i;
    }
    EXPECT_EQ(Crlf("\n"), file.substr(file.size() - 2));
}

TEST_F(PostScriptWriterTest, PostScriptModeNumbersPagesAndEndsWithTheirCount)
{
    Open(false);
    // Open has already begun the first page, so it is only ended here. The two begin and end pairs
    // that follow bring the count to three.
    ASSERT_EQ(0, PsEndPage());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, PsBeginPage());
        ASSERT_EQ(0, PsEndPage());
    }
    ASSERT_EQ(0, PsClose());
    ExpectGhostscriptAccepts(m_strPath);
    std::string file = testenv::ReadFile(m_strPath);

    EXPECT_EQ(0u, file.find(Crlf("%!PS-Adobe-3.0\n%%Pages: (atend)\n%%BoundingBox: 0 0 721 721\n")));
    EXPECT_NE(std::string::npos,
              file.find(Crlf("%%BeginProlog\n% Procedures and fonts for the drawing that follows.\n"
                             "% Units are points, the origin is the lower left corner.\n"
                             "%%BeginResource: procset TV_pswrite_1_0_1001\n"
                             "/TV_pswrite_1_0_1001 80 dict dup begin\n")));
    EXPECT_NE(std::string::npos,
              file.find(Crlf("end readonly def\n%%EndResource\n/pagesave null def\n%%EndProlog\n"
                             "/l { lineto } def\n/m { moveto } def\n/c { curveto } def\n")));
    // This is a format string, so each doubled percent sign in the output is spelt with four.
    // Nothing is drawn, which is why cleartomark follows directly on gsave mark.
    const char* const kPageTemplate = "%%%%Page: %d %d\n"
                                      "%%%%BeginPageSetup\n"
                                      "TV_pswrite_1_0_1001 begin\n"
                                      "721 721 /velmoraualpage setpagesize\n"
                                      "/pagesave save store 100 dict begin\n"
                                      "%%%%EndPageSetup\n"
                                      "gsave mark\n"
                                      "cleartomark end end pagesave restore showpage\n"
                                      "%%%%PageTrailer\n";
    // Each page must start after the one before it. Zero works as the first bound because the
    // header comments stand before page 1.
    size_t last = 0;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        char page[400];
        std::snprintf(page, sizeof page, kPageTemplate, n, n);
        size_t at = file.find(Crlf(page));
        ASSERT_NE(std::string::npos, at);
        EXPECT_GT(at, last);
        last = at;
    }
    // Finding the trailer at exactly the file size less its own length shows that nothing follows
    // it.
    EXPECT_EQ(file.size() - Crlf("%%Trailer\n%%Pages: 3\n").size(),
              file.rfind(Crlf("%%Trailer\n%%Pages: 3\n")));
    EXPECT_EQ(std::string::npos, file.find("%%EOF"));
    EXPECT_EQ(std::string::npos, file.find("%%Page: 4"));
}

TEST_F(PostScriptWriterTest, EpsPagesFollowOneAnotherWithoutPageStructure)
{
    Open(true);
    PsFillQuad(kRed, 0, 0, 1, 0, 1, 1, 0, 1);
    ASSERT_EQ(0, PsEndPage());
    ASSERT_EQ(0, PsBeginPage());
    PsFillQuad(kBlue, 0, 0, 1, 0, 1, 1, 0, 1);
    ASSERT_EQ(0, PsEndPage());
    ASSERT_EQ(0, PsClose());
    ExpectGhostscriptAccepts(m_strPath);
    std::string body = Body(testenv::ReadFile(m_strPath));
    // EPS mode still counts its pages, although it writes no page comments for them.
    EXPECT_EQ(2, pswrite.m_nPageCount);
    EXPECT_EQ(std::string::npos, body.find("%%Page"));
    EXPECT_EQ(std::string::npos, body.find("showpage"));
    size_t red = body.find(Crlf("1 0 0 setrgbcolor\n"));
    size_t blue = body.find(Crlf("0 0 1 setrgbcolor\n"));
    ASSERT_NE(std::string::npos, red);
    ASSERT_NE(std::string::npos, blue);
    EXPECT_LT(red, blue);
}

// The bounding box rounds outwards; the page setup truncates and adds one.
TEST_F(PostScriptWriterTest, PageAreaGivesBoundingBoxAndPageSize)
{
    struct Row {
        const char* id;
        bool bSetArea;
        double width, height;
        const char* box;
        const char* setup;
    };
    // The a4 width is 2100 * 72 / 254 = 595.28 points, giving 596 by either rule. The default row
    // tells the rules apart: a whole 595 stays 595 in the box and becomes 596 in the setup. An
    // empty area likewise gives 0 and 1.
    const Row rows[] = {
        {"a4", true, 2100, 2970, "%%BoundingBox: 0 0 596 842", "596 842 /velmoraualpage setpagesize"},
        {"default", false, 0, 0, "%%BoundingBox: 0 0 595 841", "596 842 /velmoraualpage setpagesize"},
        // 254 units are 72.00000000000001 points, which rounds up.
        {"just-over", true, 254, 508, "%%BoundingBox: 0 0 73 145", "73 145 /velmoraualpage setpagesize"},
        {"empty", true, 0, 0, "%%BoundingBox: 0 0 0 0", "1 1 /velmoraualpage setpagesize"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Without the reset the default row would still see the a4 area. The mode and the file
        // name have to be set again after it.
        PsResetForTests();
        PsClearEpsMode();
        PsSetFileName(m_strPath.c_str());
        // The offset 100, 200 shows up in neither expected text: the box starts at 0 0 whatever
        // the offset.
        if (row.bSetArea)
            PsSetPageSize(100, 200, row.width, row.height);
        ASSERT_EQ(0, PsOpen());
        ASSERT_EQ(0, PsBeginPage());
        ASSERT_EQ(0, PsEndPage());
        ASSERT_EQ(0, PsClose());
        ExpectGhostscriptAccepts(m_strPath);
        std::string file = testenv::ReadFile(m_strPath);
        EXPECT_NE(std::string::npos, file.find(Crlf(std::string(row.box) + "\n")));
        EXPECT_NE(std::string::npos, file.find(Crlf(std::string(row.setup) + "\n")));
    }
}

TEST_F(PostScriptWriterTest, InitialMatrixFlipsThePage)
{
    PsSetPageSize(0, 0, 2100, 2970);
    float m[6] = {};
    pswrite.GetInitialMatrix(m);
    // The scale is 72 / 254 points per unit, negative for y, and the last element is minus the
    // page height in points. The plain CVectorDevice below neither scales nor flips.
    EXPECT_FLOAT_EQ(0.2834646f, m[0]);
    EXPECT_EQ(0.0f, m[1]);
    EXPECT_EQ(0.0f, m[2]);
    EXPECT_FLOAT_EQ(-0.2834646f, m[3]);
    EXPECT_EQ(0.0f, m[4]);
    EXPECT_FLOAT_EQ(static_cast<float>(-2970 * kPsPointsPerUnit), m[5]);
    CVectorDevice root("root");
    root.GetInitialMatrix(m);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(identity[i], m[i]) << i;
}

TEST_F(PostScriptWriterTest, TransformScalesMovesAndFlips)
{
    struct Row {
        const char* id;
        double scale, ox, oy, x, y, X, Y;
    };
    // The scaled row fixes the order of the steps: y = 127 is doubled to 254 and then loses the
    // offset 254, giving 0. Taking the offset off first would give 72.
    const Row rows[] = {
        {"origin", 1, 0, 0, 0, 0, 0, 0},
        {"unit", 1, 0, 0, 254, 254, 72, -72},
        {"offset", 1, 254, 508, 508, 254, 72, 72},
        {"scaled", 2, 0, 254, 127, 127, 72, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        PsSetPageInfo(row.scale);
        PsSetPageSize(row.ox, row.oy, 2540, 2540);
        EXPECT_NEAR(row.X, pswrite.ToPsX(row.x), 1e-9);
        EXPECT_NEAR(row.Y, pswrite.ToPsY(row.y), 1e-9);
    }
}

// Two exports in a row: the second writes only its own colours, and index i
// is the i-th colour added for it.
TEST_F(PostScriptWriterTest, EachExportStartsWithEmptyTables)
{
    std::string first = Export([] { PsSetColor(kRed); });
    EXPECT_NE(std::string::npos, Body(first).find(Crlf("1 0 0 setrgbcolor\n")));
    // The close has emptied the tables, so the colours of the finished export cannot shift the
    // indexes of the next.
    EXPECT_EQ(0, pswrite.GetColorCount());
    EXPECT_TRUE(pswrite.m_fonts.empty());

    // The colour is added before PsOpen and still found as index 0 afterwards, so opening must
    // leave the tables alone.
    PsAddColor(0, 255, 0);
    PsSetFileName(m_strPath.c_str());
    ASSERT_EQ(0, PsOpen());
    PsSetColor(0);
    PsSetColor(1);  // past the end: black
    ASSERT_EQ(0, PsClose());
    ExpectGhostscriptAccepts(m_strPath);
    EXPECT_EQ(Crlf("0 1 0 setrgbcolor\n0 0 0 setrgbcolor\n"), Body(testenv::ReadFile(m_strPath)));
}

TEST_F(PostScriptWriterTest, FailedOpenWritesNothingAndEveryCallFails)
{
    // The parent directory does not exist, so no file can be created at this path.
    std::string path = m_strDir + "/missing/out.eps";
    PsAddColor(255, 0, 0);
    PsSetFileName(path.c_str());
    EXPECT_EQ(-1, PsOpen());
    EXPECT_EQ(-1, PsBeginPage());
    EXPECT_EQ(-1, PsSetColor(0));
    EXPECT_EQ(-1, PsFillQuad(0, 0, 0, 1, 0, 1, 1, 0, 1));
    PsPathRecord path2;
    path2.points = {{1, 0, 0}, {1, 10, 10}};
    path2.starts = {0, 2};
    PsPaintRecord paint;
    paint.nLinePattern = 1;
    EXPECT_EQ(-1, PsStrokePath(path2, paint));
    EXPECT_EQ(-1, PsLineEnd(path2.points, 1, 0, 1));
    EXPECT_EQ(-1, PsText(0, 0, "x", 0, 0));
    EXPECT_EQ(-1, PsSelectFont(0, 12, 0));
    BYTE pixels[3] = {};
    PsImageRecord image;
    image.pData = pixels;
    image.nDataSize = 3;
    image.nWidth = image.nHeight = 1;
    image.nBytesPerRow = 3;
    EXPECT_EQ(-1, PsDrawImage(image));
    EXPECT_EQ(-1, PsEndPage());
    // A page that could not begin is not counted.
    EXPECT_EQ(0, pswrite.m_nPageCount);
    EXPECT_EQ(-1, PsClose());
    struct stat st {};
    // The failed open has not created the directory either.
    EXPECT_NE(0, ::stat((m_strDir + "/missing").c_str(), &st));
    // A failed export empties the colour table too, so the colour added above does not leak into
    // the next one.
    EXPECT_EQ(0, pswrite.GetColorCount());
}

// The target is replaced only by a complete file: until PsClose the old file
// stays as it was, and no temporary file is left behind.
TEST_F(PostScriptWriterTest, TargetIsReplacedOnlyWhenClosed)
{
    testenv::WriteFile(m_strPath, "old contents");
    Open(true);
    PsSetColor(kRed);
    EXPECT_EQ("old contents", testenv::ReadFile(m_strPath));
    ASSERT_EQ(0, PsEndPage());

    // A reset in the middle of an export abandons it.
    PsResetForTests();
    // The page was ended but PsClose never ran, so the target is still untouched.
    EXPECT_EQ("old contents", testenv::ReadFile(m_strPath));

    std::string file = Export([] { PsSetColor(kBlue); });
    EXPECT_EQ(0u, file.find("%!PS-Adobe-3.0 EPSF-3.0"));
    // One entry means that the target alone is left, with no remains of the abandoned export or
    // the finished one.
    int entries = 0;
    if (DIR* dir = ::opendir(m_strDir.c_str())) {
        while (dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.')
                ++entries;
        ::closedir(dir);
    }
    EXPECT_EQ(1, entries);
}

TEST_F(PostScriptWriterTest, OptionsAndModesAreFlags)
{
    // Any non-zero number switches an option on, here 1, 7 and 2. The second call inverts all
    // three, so a flag that ignored its argument would show.
    PsSetOptions(1, 0, 7);
    EXPECT_TRUE(pswrite.m_bPatternLines);
    EXPECT_FALSE(pswrite.m_bGradientLines);
    EXPECT_TRUE(pswrite.m_bOutlineFonts);
    PsSetOptions(0, 2, 0);
    EXPECT_FALSE(pswrite.m_bPatternLines);
    EXPECT_TRUE(pswrite.m_bGradientLines);
    EXPECT_FALSE(pswrite.m_bOutlineFonts);
    PsClearEpsMode();
    EXPECT_FALSE(pswrite.m_bEps);
    PsSetEpsMode();
    EXPECT_TRUE(pswrite.m_bEps);
}

// Numbers never follow the desktop's language.
TEST_F(PostScriptWriterTest, NumbersAreWrittenInTheCLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the locale changes.
    std::string saved = previous ? previous : "C";
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::string file = Export([] { PsSetColor(kPurple); });
    // The locale is put back before the skip below, which may leave the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    REQUIRE_OR_SKIP(
        german,
        "a locale with a decimal comma (de_DE.UTF-8, which the build compiles into build/<type>/locale)");
    // The red part is 128 / 255 = 0.501961; a decimal comma would split it into two PostScript
    // tokens.
    EXPECT_EQ(Crlf("0.501961 0 1 setrgbcolor\n"), Body(file));
}

TEST_F(PostScriptWriterTest, OutputIsAcceptedByGhostscript)
{
    REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
    for (bool eps : {true, false}) {
        SCOPED_TRACE(eps ? "eps" : "ps");
        std::string file = Export([] { PsFillQuad(kRed, 0, 0, 254, 0, 254, 254, 0, 254); }, eps);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ("", pstestutil::GhostscriptErrors(m_strPath));
        // The export has emptied the colour table, so the second mode needs SetUp again before
        // kRed names a colour.
        PsResetForTests();
        SetUp();
    }
}

}  // namespace
