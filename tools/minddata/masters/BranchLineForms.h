// The outlines of a branch's line by its form. A line runs from its start
// (control 1) to where it meets the underline of its text, then along the
// underline to its free end (control 2), where its children attach; a
// boxed form's connecting line, which carries no text, runs to the free end
// itself. The masters write every point as formulas of the line's Width,
// Height and Angle, so that an outline follows the line however it is
// stretched or turned.
#pragma once

#include <vector>

namespace minddata {

// How thick a band is where it meets the underline.
inline constexpr double kBandEnd = 2.0;

// A point of a line's way from its start to where it meets its text. The
// way is read on the page: t is the share of the way across (along the
// page's x) done there, s the share of the way up or down when the way
// runs level and sSteep when it runs upright (the masters blend the two by
// the square of the sine of the line's angle); dAcross moves the point off
// the way, across the line (a band's edges). A way whose s runs behind t
// at both ends is nearer level there; one whose s runs ahead at the start
// leaves its parent steeply, clear of the branches beside the parent's end.
struct LinePoint {
    double t;
    double s;
    double sSteep;
    double dAcross;
};

// A point placed from the free end on the page: dBack towards the parent's
// side, dDown down the page (negative: up).
struct EndOffset {
    double dBack;
    double dDown;
};

// The line's way: straight for the straight forms and the rectangular
// sub-branches; for the curved ones (and the boxed forms' connecting lines)
// a curve that comes into its text level, leaving the parent level too
// when the line runs level and steeply when it runs upright (a column of
// branches above or below the theme); for the angled sub-branches an
// elbow, a short rise from the parent and then a level run.
std::vector<LinePoint> MiddleLine(int nRole);

// Whether the form's line is a filled band tapering from the parent to the
// child; the others are a plain line drawn with the branch's line alone
// (the boxed forms, whose fill is their topic's, and the rectangular
// sub-branches), so a fill never colours them.
bool IsBandLine(int nRole);

// How thick the band is at the parent: wide, normal or narrow.
double BandStart(int nRole);

// A closed band about the way, dStart thick at the start and dEnd at the
// end. Its first point is the start and it passes through the end, so the
// band touches both exactly.
std::vector<LinePoint> TaperedBand(const std::vector<LinePoint>& middle, double dStart, double dEnd);

// The small box a rectangular sub-branch ends in, d on a side and level on
// the page, whose far side's middle is the free end.
std::vector<EndOffset> EndBox(double d);

}  // namespace minddata
