// The arrowhead pictures of the line dialog's begin and end lists: 61 styles
// (0 = none), each a drawing kind, the distance the sample line stops short
// of the tip, and up to 20 points, all in table units (318 to 96 pixels).
// Kept apart from the drawing engine's line-end table on purpose: the lists
// show these figures, which differ from it in several rows.
#pragma once

namespace arrowhead {

constexpr int kStyleCount = 61;
constexpr int kMaxPoints = 20;

// Drawing kinds.
constexpr int kNone = 0;
constexpr int kFilled = 1;   // filled polygon through all points
constexpr int kOutline = 2;  // closed outline through all points
constexpr int kSpokes = 3;   // strokes from the first point to each other
constexpr int kDisc = 4;     // filled disc, then an outline through the rest
constexpr int kCircle = 5;   // circle outline, then an outline through the rest

struct Style {
    int nKind = kNone;
    // Where the sample line stops short of the tip; 0 for the styles whose
    // line runs to the tip.
    int nSetback = 0;
    int nPoints = 0;
    // For the disc kinds the first point is (radius, distance of the centre
    // from the tip), not a vertex.
    short points[kMaxPoints][2] = {};
};

// The style's row; null outside 0 to 60.
const Style* GetStyle(int nStyle);

// Table units to whole pixels, truncated toward zero.
constexpr int ToPixels(int nUnits)
{
    return nUnits * 96 / 318;
}

}  // namespace arrowhead
