// The page of the EPS canvas tests: real path shapes on the shapes' test
// page whose local coordinates are the page's, written through the canvas
// into the PostScript writer's test file (2540 page units square, the
// writer's five test colours as palette indexes), text measured with the
// fixed test metrics.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/shapes/Shape.h"
#include "engine/shapes/TextMetrics.h"
#include "tests/support/render/PostScriptTestUtil.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace epstest {

class EpsCanvasTest : public pstestutil::PsWriterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path shape in the group (the root when null) whose local
    // coordinates are the page's: 1000 x 1000 about (500, 500). A solid
    // black hairline, no fill, no shadow, no line ends; its text block's
    // box is (0, 0) to (600, 300).
    CShape* AddShape(CGroup* pGroup = nullptr);
    // A section through the page points: a start row and LineTo rows,
    // samples computed; bFilled closes it with the closing formulas.
    CGeometry* AddPolyline(CShape& shape, std::initializer_list<CDPoint> points, bool bFilled = false);
    // The shape's text as one run of the font, size, style and colour.
    void SetText(CShape& shape, const char* pszText, int nStyle = 0, int nColor = 0, int nSize = 10);

    // The drawing the canvas writes for the shape on one EPS page, with the
    // shadow offset; Ghostscript checks the whole file.
    std::string Exported(CPaint* pShape, double dShadowX = 0.0, double dShadowY = 0.0);

    CFixedTextMetrics m_Metrics;
    CShapePage m_Page;
};

// How often the word occurs in the text, overlapping occurrences included.
inline size_t Count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

}  // namespace epstest
