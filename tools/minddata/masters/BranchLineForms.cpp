// The line forms of the branch masters.
#include "tools/minddata/masters/BranchLineForms.h"

#include <algorithm>
#include <cmath>

#include "engine/shapes/ShapeCodes.h"

namespace minddata {

namespace {

// Points of a curved middle line: enough for the S to look smooth at any
// length a branch takes.
constexpr int kCurveSteps = 32;
// The elbow of an angled line: its knee is this share of the way out.
constexpr double kKnee = 0.18;

bool IsCurved(int nRole)
{
    return nRole == ROLE_MAIN_CURVED || nRole == ROLE_MAIN_CURVED_NARROW || nRole == ROLE_MAIN_CURVED_WIDE
        || nRole == ROLE_SUB_CURVED || (nRole >= ROLE_FIRST_BIG_BRANCH && nRole <= ROLE_LAST_BIG_BRANCH);
}

}  // namespace

bool IsBandLine(int nRole)
{
    return nRole != ROLE_SUB_RECTANGULAR
        && !(nRole >= ROLE_FIRST_BIG_BRANCH && nRole <= ROLE_LAST_BIG_BRANCH);
}

double BandStart(int nRole)
{
    if (nRole == ROLE_MAIN_CURVED_WIDE || nRole == ROLE_MAIN_STRAIGHT_WIDE)
        return 10.0;
    if (nRole == ROLE_MAIN_CURVED || nRole == ROLE_MAIN_STRAIGHT || nRole == ROLE_MAIN_ARROW)
        return 6.0;
    return 3.0;
}

std::vector<LinePoint> MiddleLine(int nRole, double w, double h)
{
    const double mid = h / 2;
    if (IsCurved(nRole)) {
        // Out to one side of the straight way, back across it and into the
        // child, swinging as far as the band's own thickness there leaves
        // within reach (a plain line is given a little thickness of its own).
        const double pi = 3.14159265358979323846;
        const double dStart = IsBandLine(nRole) ? BandStart(nRole) : 2.0;
        double dSwing = kLineReach;
        for (int i = 1; i < kCurveSteps / 2; ++i) {
            const double t = static_cast<double>(i) / kCurveSteps;
            const double dHalf = (dStart + (kBandEnd - dStart) * t) / 2;
            dSwing = std::min(dSwing, (kLineReach - dHalf) / std::sin(2 * pi * t));
        }
        std::vector<LinePoint> points;
        for (int i = 0; i <= kCurveSteps; ++i) {
            const double t = static_cast<double>(i) / kCurveSteps;
            const double dBend = i == 0 || i == kCurveSteps ? 0.0 : -dSwing * std::sin(2 * pi * t);
            points.push_back({w * t, mid, dBend});
        }
        return points;
    }
    if (nRole == ROLE_SUB_ANGLED)
        return {{0, mid, 0.0}, {w * kKnee, mid, kLineReach - 2.0}, {w, mid, 0.0}};
    return {{0, mid, 0.0}, {w, mid, 0.0}};
}

std::vector<LinePoint> TaperedBand(const std::vector<LinePoint>& middle, double dStart, double dEnd)
{
    const LinePoint start = middle.front();
    const LinePoint end = middle.back();
    const double dLength = end.x - start.x;
    auto half = [&](const LinePoint& p) {
        const double t = dLength != 0.0 ? (p.x - start.x) / dLength : 0.0;
        return (dStart + (dEnd - dStart) * t) / 2;
    };
    // Along one side to the end, across the end through its point, and
    // back along the other side to the start.
    std::vector<LinePoint> band = {start};
    for (const LinePoint& p : middle)
        band.push_back({p.x, p.y - half(p), p.dBend});
    band.push_back(end);
    for (auto it = middle.rbegin(); it != middle.rend(); ++it)
        band.push_back({it->x, it->y + half(*it), it->dBend});
    return band;
}

std::vector<LinePoint> EndBox(double w, double h, double d)
{
    const double mid = h / 2;
    return {{w, mid, 0.0},
            {w, mid - d / 2, 0.0},
            {w - d, mid - d / 2, 0.0},
            {w - d, mid + d / 2, 0.0},
            {w, mid + d / 2, 0.0}};
}

}  // namespace minddata
