// The line forms of the branch masters.
#include "tools/minddata/masters/BranchLineForms.h"

#include "engine/shapes/ShapeCodes.h"

namespace minddata {

namespace {

// Points of a curved way: enough for the S to look smooth at any length a
// branch takes.
constexpr int kCurveSteps = 32;
// The elbow of an angled line: its knee is this share of the way across.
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

std::vector<LinePoint> MiddleLine(int nRole)
{
    if (IsCurved(nRole)) {
        // Level, the rise eases in and out (3t^2 - 2t^3); upright, it
        // eases out only (1 - (1 - t)^2).
        std::vector<LinePoint> points;
        for (int i = 0; i <= kCurveSteps; ++i) {
            const double t = static_cast<double>(i) / kCurveSteps;
            points.push_back({t, t * t * (3.0 - 2.0 * t), 1.0 - (1.0 - t) * (1.0 - t), 0.0});
        }
        return points;
    }
    if (nRole == ROLE_SUB_ANGLED)
        return {{0.0, 0.0, 0.0, 0.0}, {kKnee, 1.0, 1.0, 0.0}, {1.0, 1.0, 1.0, 0.0}};
    return {{0.0, 0.0, 0.0, 0.0}, {1.0, 1.0, 1.0, 0.0}};
}

std::vector<LinePoint> TaperedBand(const std::vector<LinePoint>& middle, double dStart, double dEnd)
{
    auto half = [&](const LinePoint& p) { return (dStart + (dEnd - dStart) * p.t) / 2; };
    // Along one side to the end, across the end through its point, and
    // back along the other side to the start.
    std::vector<LinePoint> band = {middle.front()};
    for (const LinePoint& p : middle)
        band.push_back({p.t, p.s, p.sSteep, p.dAcross - half(p)});
    band.push_back(middle.back());
    for (auto it = middle.rbegin(); it != middle.rend(); ++it)
        band.push_back({it->t, it->s, it->sSteep, it->dAcross + half(*it)});
    return band;
}

std::vector<EndOffset> EndBox(double d)
{
    return {{0.0, 0.0}, {0.0, -d / 2}, {d, -d / 2}, {d, d / 2}, {0.0, d / 2}};
}

}  // namespace minddata
