// The line-end style table: 61 fixed marks (0 = none) that a line end draws
// at a path's tip, each a small figure in page units at size factor 1 with
// +x running from the tip back into the line. The line ends, the cut-back of
// the geometry rows and the EPS export all read this one table.
#pragma once

// Figure kinds of a style.
constexpr int LINEEND_NONE = 0;
constexpr int LINEEND_FILLED = 1;         // filled polygon without outline
constexpr int LINEEND_OUTLINE = 2;        // closed outline
constexpr int LINEEND_SPOKES = 3;         // strokes from the first point to each other
constexpr int LINEEND_FILLED_CIRCLE = 4;  // filled circle, then a closed outline
constexpr int LINEEND_CIRCLE = 5;         // circle outline, then a closed outline

constexpr int kLineEndStyleCount = 61;
constexpr int kLineEndMaxPoints = 20;
constexpr int kLineEndSizeClassCount = 5;

struct LineEndStyle {
    int nKind;
    int nPoints;
    // The mark's length along the line at size factor 1, page units.
    int nBaseLength;
    // 1: the path is cut back by the mark's length; 0: it runs to the tip.
    int nCutFlag;
    // (x, y) pairs; for the circle kinds the first pair is (radius, distance
    // of the centre from the tip) and not a vertex. Unused places hold 0.
    short points[kLineEndMaxPoints][2];
};

// The row of a style; null outside 0 to 60.
const LineEndStyle* GetLineEndStyle(int nStyle);

// The size factor of a size class: 0.5, 0.75, 1, 1.5, 2 for classes 0 to 4.
// A class outside that range (a damaged or foreign file) takes the nearest
// defined class.
double LineEndSizeFactor(int nSizeClass);

// The mark's length: the style's base length times the size factor (page
// units at drawing scale 1; the caller multiplies by the drawing scale). 0
// for a style outside the table.
double LineEndLength(int nStyle, int nSizeClass);

// The cut flag: 0 for the styles 1, 3, 7, 16, 28, 43 and 44, where the path
// runs to the tip, 1 for every other value (styles outside the table too).
int LineEndFlag(int nStyle);
