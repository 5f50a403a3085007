// A text block written through the EPS export's text sink: runs, their
// fonts and colours, the shadow sink, the angle of turned text, and that
// the export leaves the block's runs as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/render/PostScriptWriter.h"
#include "engine/shapes/PsTextSink.h"
#include "engine/shapes/TextBlock.h"
#include "tests/engine/shapes/EpsCanvasFixture.h"

using pstestutil::Crlf;

namespace epstest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The lines of the text that contain the word.
std::string LinesWith(const std::string& text, const std::string& word)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end + 1 - start);
        if (line.find(word) != std::string::npos)
            out += line;
        start = end + 1;
    }
    return out;
}

class EpsCanvasText : public EpsCanvasTest {
protected:
    // The block's text written through a plain sink on one page.
    std::string Written(CShape& shape)
    {
        return Body(Export([&] {
            CPsTextSink sink;
            EXPECT_EQ(1, shape.GetTextBlock(0)->ExportPostScript(sink));
        }));
    }
};

TEST_F(EpsCanvasText, RunsOfOneFormatAreWrittenAsOneWithoutChangingTheBlock)
{
    // "abcd" in two runs of one format, "ef" in a bold run: the word that
    // goes on in the equal run is one string, the font is chosen twice, and
    // the block keeps its three runs with their ends.
    CShape* pShape = AddShape();
    SetText(*pShape, "abcd ef", 0, kRed);
    CTextBlock* pText = pShape->GetTextBlock(0);
    auto pSame = std::make_unique<CCharacterRun>();
    pSame->Color.SetValue(static_cast<BYTE>(kRed));
    pText->InsertCharacterRun(std::move(pSame), 1, 2);
    auto pBold = std::make_unique<CCharacterRun>();
    pBold->Color.SetValue(static_cast<BYTE>(kRed));
    pBold->CharStyle.SetValue(1);
    pText->InsertCharacterRun(std::move(pBold), 2, 5);
    pText->SetCharacterRunEnd(2, 7);

    const std::string body = Written(*pShape);
    EXPECT_EQ(1u, Count(body, "(\\141\\142\\143\\144)")) << body;
    EXPECT_EQ(1u, Count(body, "(\\145\\146)")) << body;
    EXPECT_EQ(2u, Count(body, "scalefont")) << body;
    EXPECT_EQ(Crlf("/Helvetica findfont 9.5 scalefont setfont\n"
                   "/Helvetica findfont 9.5 scalefont setfont\n"),
              LinesWith(body, "findfont"));
    ASSERT_EQ(3, pText->GetCharRunCount());
    EXPECT_EQ(2, pText->GetCharacterRun(0)->m_nEnd);
    EXPECT_EQ(5, pText->GetCharacterRun(1)->m_nEnd);
    EXPECT_EQ(7, pText->GetCharacterRun(2)->m_nEnd);
    EXPECT_EQ(1, pText->GetCharacterRun(2)->CharStyle.GetValue());
}

// The height in points of the first quad written after the first string:
// the underline of its word.
double UnderlineHeight(const std::string& body)
{
    const size_t show = body.find("show");
    const size_t first = body.find("moveto", show);
    const size_t third = body.find("lineto", body.find("lineto", first) + 1);
    if (show == std::string::npos || first == std::string::npos || third == std::string::npos)
        return -1.0;
    auto yBefore = [&](size_t at) {
        const size_t lineStart = body.rfind('\n', at) + 1;
        double x = 0.0;
        double y = 0.0;
        std::sscanf(body.c_str() + lineStart, "%lf %lf", &x, &y);
        return y;
    };
    return yBefore(first) - yBefore(third);
}

TEST_F(EpsCanvasText, UnderlinesGrowWithTheDrawingScaleLikeTheText)
{
    // At scale 10 the laid-out text is ten times as large on the page as at
    // scale 1 (the writer then scales the page down): its underline too.
    double heights[2] = {};
    const double scales[2] = {1.0, 10.0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scales[i]);
        m_Page.m_Drawing.m_Scale.SetValue(scales[i]);
        CShape* pShape = AddShape();
        SetText(*pShape, "ab", 4);
        heights[i] = UnderlineHeight(Written(*pShape));
        SetUp();
    }
    // scale x 9.5 / 7.2 page units, in points (written to 0.01).
    EXPECT_NEAR(0.374, heights[0], 0.011);
    EXPECT_NEAR(3.740, heights[1], 0.011);
}

TEST_F(EpsCanvasText, TurnedTextTakesTheWritersAngle)
{
    struct Row {
        const char* id;
        double dAngle;
        const char* rotate;  // the rotate line, "" for none
    };
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {"none", 0.0, ""},
        {"quarter", kPi / 2, "270 rotate\n"},
        // A negative angle goes up by the export's period, 6.2832.
        {"minus-quarter", -kPi / 2, "89.9992 rotate\n"},
        {"not-a-number", kNaN, ""},
        {"infinite", kInf, ""},
        {"minus-infinite", -kInf, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShape* pShape = AddShape();
        SetText(*pShape, "a");
        pShape->GetTextBlock(0)->TextAngle.SetValue(row.dAngle);
        const std::string body = Written(*pShape);
        EXPECT_EQ(Crlf(row.rotate), LinesWith(body, "rotate"));
        // A turn that is not finite places the string nowhere: it is left
        // out rather than written as a number PostScript does not know.
        EXPECT_EQ(std::string::npos, body.find("nan")) << body;
        EXPECT_EQ(std::string::npos, body.find("inf")) << body;
        SetUp();
    }
}

TEST_F(EpsCanvasText, HugeAnglesAreReducedAtOnce)
{
    // A loop taking 6.2832 off at a time would not end for these.
    for (const double dAngle : {1e300, -1e300, 4.5e15}) {
        SCOPED_TRACE(dAngle);
        CShape* pShape = AddShape();
        SetText(*pShape, "a");
        pShape->GetTextBlock(0)->TextAngle.SetValue(dAngle);
        const std::string line = LinesWith(Written(*pShape), "rotate");
        ASSERT_FALSE(line.empty());
        const double dDegrees = std::atof(line.c_str());
        EXPECT_GE(dDegrees, 0.0);
        EXPECT_LE(dDegrees, 360.0);
        SetUp();
    }
}

TEST_F(EpsCanvasText, NothingWithoutTextOrContext)
{
    CShape* pShape = AddShape();
    CPsTextSink sink;
    Export([&] { EXPECT_EQ(0, pShape->GetTextBlock(0)->ExportPostScript(sink)); });
    CTextBlock loose;
    loose.SetText("a", nullptr);
    SetUp();
    Export([&] { EXPECT_EQ(0, loose.ExportPostScript(sink)); });
}

TEST_F(EpsCanvasText, ShadowSinkMovesAndRecolours)
{
    const std::string body = Body(Export([] {
        CPsTextSink shadow(10, 20, kBlue);
        shadow.SetColor(kRed);
        shadow.SelectFont(0, 12, 4 | 1);
        shadow.Text(100, 200, "a", 0.0);
        shadow.FillQuad(kRed, 0, 0, 10, 0, 10, 10, 0, 10);
        CPsTextSink plain;
        plain.SetColor(kRed);
        plain.SelectFont(0, 12, 2);
        plain.Text(100, 200, "a", kPi);
        EXPECT_EQ(kRed, plain.GetColor());
        EXPECT_EQ(2, plain.GetStyle());
        EXPECT_EQ(12.0, plain.GetSize());
    }));
    // The shadow: blue whatever it is given, the font's bold bit only, every
    // point moved by (10, 20); the plain text turned half round.
    EXPECT_EQ(Crlf("0 0 1 setrgbcolor\n"
                   "/Helvetica findfont 12 scalefont setfont\n"
                   "gsave\n"
                   " 31.1811 657.638 moveto (\\141) show \n"
                   "grestore\n"
                   "newpath\n"
                   "0 0 1 setrgbcolor\n"
                   "2.83 714.33 moveto \n"
                   "5.67 714.33  lineto\n"
                   "5.67 711.5  lineto\n"
                   "2.83 711.5  lineto\n"
                   "closepath\n"
                   "eofill\n"
                   "1 0 0 setrgbcolor\n"
                   "/Helvetica findfont 12 scalefont setfont\n"
                   "gsave\n"
                   "28.35 663.31 translate\n"
                   "180 rotate\n"
                   " 0 0 moveto (\\141) show \n"
                   "grestore\n"),
              body);
}

}  // namespace
}  // namespace epstest
