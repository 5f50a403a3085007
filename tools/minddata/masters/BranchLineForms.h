// The outlines of a branch's line by its form, in the line's own box: x runs
// along the line from its start (control 1, at x 0) to its free end
// (control 2, at x = Width), y across it, both ends on the middle line.
// The masters write every point as a share of Width and Height, so an
// outline follows the line however it is stretched or turned.
#pragma once

#include <vector>

#include "engine/cells/DRect.h"

namespace minddata {

// How far the line's outline may stray from its middle line, either way:
// clear of the text standing on the line and inside the branch's box.
inline constexpr double kLineReach = 8.5;

// How thick a band is at the child.
inline constexpr double kBandEnd = 2.0;

// A point of a line's outline: where it lies in the line's box (x, y)
// when the line runs level, and how far across the line its form's bend
// moves it when the line runs at 45 degrees (dBend). The masters weaken the
// bend with the sine of twice the line's angle, so that a line between
// ends at one height stays straight and every other line leaves its parent
// and comes into its child nearer level than the straight way between
// them, turning as the line turns.
struct LinePoint {
    double x;
    double y;
    double dBend;
};

// The line's middle line, from (0, h/2) to (w, h/2): straight for the
// straight forms and the rectangular sub-branches, a gentle S for the
// curved ones (and the boxed forms' connecting lines), an elbow for the
// angled sub-branches: a short rise from the parent, then a long run into
// the child.
std::vector<LinePoint> MiddleLine(int nRole, double w, double h);

// Whether the form's line is a filled band tapering from the parent to the
// child; the others are a plain line drawn with the branch's line alone
// (the boxed forms, whose fill is their topic's, and the rectangular
// sub-branches), so a fill never colours them.
bool IsBandLine(int nRole);

// How thick the band is at the parent: wide, normal or narrow.
double BandStart(int nRole);

// A closed band about the middle line, dStart thick at the start and dEnd
// at the end. Its first point is the start and it passes through the end,
// so the band touches both controls exactly.
std::vector<LinePoint> TaperedBand(const std::vector<LinePoint>& middle, double dStart, double dEnd);

// The small box a rectangular sub-branch ends in, d on a side, whose far
// side's middle is the free end (w, h/2), where children attach.
std::vector<LinePoint> EndBox(double w, double h, double d);

}  // namespace minddata
