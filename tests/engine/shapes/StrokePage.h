// The page of the outline-stroke tests: a real path shape whose local
// coordinates are the page's, in a real view context at the screen's 96 dpi
// (0.4 device pixels per page unit) drawing on a white pixel canvas without
// antialiasing, in a drawing with a small palette and layers the test
// colours. Sections are built from vertices with plain-valued rows.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace stroketest {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kMagenta = RGB(200, 0, 200);
// Palette indexes of the test drawing.
constexpr BYTE kPaletteBlack = 0;
constexpr BYTE kPaletteRed = 2;
constexpr BYTE kPaletteBlue = 4;
// The layer the test drawing colours, and its colour.
constexpr int kColoredLayer = 3;
constexpr COLORREF kLayerColor = kGreen;

class CStrokeDrawing : public CTestDrawing {
public:
    COLORREF GetPaletteColor(int n) const override;
    BOOL IsLayerColored(int n) const override { return n == kColoredLayer ? TRUE : FALSE; }
    COLORREF GetLayerColor(int n) const override { return n == kColoredLayer ? kLayerColor : kBlack; }
};

// The path shape with its interaction state and drawing state open to the
// test.
class CStrokeShape : public CShape {
public:
    void SetInteraction(int nState) { m_InteractionState = nState; }
    using CShape::m_Fill;
    using CShape::m_LineFormat;
};

class StrokePage {
public:
    explicit StrokePage(int nWidth = 120, int nHeight = 80);
    ~StrokePage();

    // A section of the shape through the page points (a start row, then one
    // LineTo row per further point), its samples computed. bClosed sets
    // the closed flag (the last point should then repeat the
    // first).
    CGeometry* AddPolyline(std::initializer_list<CDPoint> points, bool bFilled = false, bool bClosed = false);
    // Recomputes every row's geometry and samples (after a cell change).
    void Refresh();

    // StrokeSections with a solid pen of the colour and width selected
    // first and put back afterwards.
    void Stroke(COLORREF pen, int nPenWidth, COLORREF* pLineEndColor, BOOL bMainPass = TRUE);

    CDrawDevice& Device() { return *m_Context.GetDevice(); }

    pixeltest::PixelCanvas m_Canvas;
    CStrokeDrawing m_Drawing;
    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
    CStrokeShape* m_pShape = nullptr;
};

// Golden pictures: the canvas as text, one character per pixel from the
// legend ('?' for a colour the legend lacks).
using Legend = std::map<COLORREF, char>;
std::vector<std::string> Picture(const pixeltest::PixelCanvas& canvas, const Legend& legend);
// Fails with the drawn picture, ready to paste, when it differs.
void ExpectPicture(const pixeltest::PixelCanvas& canvas, const Legend& legend,
                   const std::vector<std::string>& golden);

}  // namespace stroketest
