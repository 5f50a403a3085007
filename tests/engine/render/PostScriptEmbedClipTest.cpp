// An EPS file placed in another PostScript document keeps to the clip that
// document sets around it: the line modes' hatched and graded fills end
// their own clip without dropping the outer one, so the shapes written
// after them stay inside it too (rendered by Ghostscript).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptFill.h"
#include "engine/render/PostScriptWriter.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"
#include "tests/support/render/PostScriptTestUtil.h"

namespace {

// The fixture's page: page (x, y) is the point (x * 72/254, 720 - y * 72/254).
constexpr double kUnitsPerPoint = 254.0 / 72.0;

// A rectangle given in points (x0 left, y0 bottom), as one shape's path.
PsPathRecord Rect(double x0, double y0, double x1, double y1)
{
    auto px = [](double x) { return x * kUnitsPerPoint; };
    auto py = [](double y) { return (720 - y) * kUnitsPerPoint; };
    PsPathRecord path;
    path.bFilling = 1;
    const double xs[4] = {x0, x1, x1, x0};
    const double ys[4] = {y1, y1, y0, y0};
    for (int i = 0; i < 4; ++i) {
        PsPoint p;
        p.x = px(xs[i]);
        p.y = py(ys[i]);
        path.points.push_back(p);
    }
    path.starts = {0, 4};
    path.lower.x = px(x0);
    path.lower.y = py(y1);
    path.upper.x = px(x1);
    path.upper.y = py(y0);
    return path;
}

PsPaintRecord Paint(int pattern, unsigned fill, unsigned background)
{
    PsPaintRecord paint;
    paint.nFillPattern = pattern;
    paint.nFillColor = int(fill);
    paint.nPatternColor = int(background);
    return paint;
}

// The clip the placing document sets, in points: a square in the middle of
// the page that cuts through every shape below.
constexpr int kClipLeft = 200;
constexpr int kClipBottom = 200;
constexpr int kClipRight = 500;
constexpr int kClipTop = 500;

// A PostScript page of 720 points square that clips to the square above
// and then runs the EPS drawing as it stands, as a document placing it
// does (its showpage disabled, its state saved around it).
std::string PlacingDocument(const std::string& eps)
{
    std::string doc = "%!PS-Adobe-3.0\r\n"
                      "<< /PageSize [720 720] >> setpagedevice\r\n"
                      "save /showpage {} def\r\n";
    doc += "newpath " + std::to_string(kClipLeft) + " " + std::to_string(kClipBottom) + " moveto "
        + std::to_string(kClipRight) + " " + std::to_string(kClipBottom) + " lineto "
        + std::to_string(kClipRight) + " " + std::to_string(kClipTop) + " lineto " + std::to_string(kClipLeft)
        + " " + std::to_string(kClipTop) + " lineto closepath clip newpath\r\n";
    doc += eps;
    doc += "\r\nrestore showpage\r\n";
    return doc;
}

class PsEmbedClip : public pstestutil::PsWriterTest {
protected:
    void SetUp() override
    {
        REQUIRE_OR_SKIP(pstestutil::HaveGhostscript(), "Ghostscript (gs)");
        PsWriterTest::SetUp();
    }
};

TEST_F(PsEmbedClip, LineModeFillsAndTheShapesAfterThemStayInsideThePlacingClip)
{
    const std::string eps = Export([&] {
        pswrite.m_bPatternLines = true;
        pswrite.m_bGradientLines = true;
        // Each fill reaches beyond the outer clip on two sides.
        EXPECT_EQ(0, PsPolygon(Rect(100, 420, 300, 620), Paint(6, kRed, kWhite)));
        EXPECT_EQ(0, PsPolygon(Rect(400, 100, 620, 300), Paint(50, kRed, kBlue)));
        // Shapes after the fills: a band across the whole page through the
        // clip's lower part (points 150 to 250 from the bottom), then a
        // thick stroke round the page's edge, all of it outside the clip.
        const double top = (720 - 250) * kUnitsPerPoint;
        const double bottom = (720 - 150) * kUnitsPerPoint;
        EXPECT_EQ(0, PsFillQuad(kPurple, 0, top, 2540, top, 2540, bottom, 0, bottom));
        PsPathRecord frame = Rect(10, 10, 710, 710);
        frame.bClosed = 1;
        frame.bFilling = 0;
        PsPaintRecord line;
        line.nLinePattern = 1;
        line.nLineColor = kBlue;
        line.nLineWeight = 50;
        EXPECT_EQ(0, PsStrokePath(frame, line));
    });
    ASSERT_NE(std::string::npos, eps.find("eoclip"));
    EXPECT_EQ(std::string::npos, eps.find("initclip"));

    const std::string doc = m_strDir + "/placing.ps";
    testenv::WriteFile(doc, PlacingDocument(eps));
    const std::string png = m_strDir + "/placing.png";
    ASSERT_TRUE(pstestutil::RenderPng(doc, png));
    const pstestutil::PngPixels pixels(png);
    ASSERT_TRUE(pixels.IsValid());
    // Everything outside the clip stays white; rows of the PNG run from the
    // top, points from the bottom.
    int nPainted = 0;
    int nOutside = 0;
    std::string firstOutside;
    for (int y = 0; y < 720; y += 3) {
        for (int x = 0; x < 720; x += 3) {
            const bool inside = x > kClipLeft && x < kClipRight - 1 && y > kClipBottom && y < kClipTop - 1;
            const bool outside = x < kClipLeft - 1 || x > kClipRight || y < kClipBottom - 1 || y > kClipTop;
            const long pixel = pixels.At(x, 719 - y);
            if (outside && pixel != 0xFFFFFF && nOutside++ == 0)
                firstOutside = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (inside && pixel != 0xFFFFFF)
                ++nPainted;
        }
    }
    EXPECT_EQ(0, nOutside) << "painted outside the clip, first at " << firstOutside;
    // And inside it the drawing is there: the band, and the graded fill
    // above it.
    EXPECT_GT(nPainted, 100);
    EXPECT_EQ(0x8000FF, pixels.At(350, 719 - 220));
    const long graded = pixels.At(450, 719 - 280);
    EXPECT_NE(0xFFFFFF, graded) << std::hex << graded;
}

}  // namespace
