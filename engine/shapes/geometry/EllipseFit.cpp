// The ellipse fit of arc rows and the switch between circular and
// elliptical arc rows.
#include "engine/shapes/geometry/EllipseFit.h"

#include <cmath>

#include "engine/cells/Cell.h"
#include "engine/cells/EngineMath.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// The axis-parallel fit: the first pair (P1, P2) whose x and y differences
// of squares have a positive product defines the ellipse x²/A² + y²/B² = 1
// through both points, with (A/B)² = a / b. False when no pair qualifies.
bool FitAxisParallel(const CDPoint& s, const CDPoint& m, const CDPoint& e, const CDPoint& q, double& a,
                     double& b)
{
    const CDPoint pairs[6][2] = {{s, q}, {q, e}, {m, q}, {s, m}, {s, e}, {m, e}};
    for (const auto& pair : pairs) {
        a = pair[0].x * pair[0].x - pair[1].x * pair[1].x;
        b = pair[1].y * pair[1].y - pair[0].y * pair[0].y;
        if (a * b > 0.0)
            return true;
    }
    return false;
}

// The squared ratio of the semi-axes of the ellipse with its axis at theta
// through s and m.
double AxisRatio(double dTheta, const CDPoint& s, const CDPoint& m)
{
    const double c = std::cos(dTheta);
    const double sn = std::sin(dTheta);
    const double us = s.x * c + s.y * sn;
    const double vs = s.y * c - s.x * sn;
    const double um = m.x * c + m.y * sn;
    const double vm = m.y * c - m.x * sn;
    return (um * um - us * us) / (vs * vs - vm * vm);
}

bool HoldsUserFormula(const CCell& cell)
{
    return cell.IsFormula() && (cell.GetKind() & CELL_KIND_ROW_PARAMETER) == 0;
}

}  // namespace

CDPoint EllipseParamsThrough(const CEllipseArcData& arc, double rx, double ry)
{
    double dAspect = arc.dAspect;
    double dAngle = arc.dAngle;
    if (arc.nKind == ROW_KIND_ARCTO) {
        dAspect = 1.0;
        dAngle = 0.0;
    }
    if (arc.dSweep == 0.0)
        return CDPoint(0.0, 0.0);

    const CDPoint c(arc.dWidth * rx, arc.dHeight * ry);
    const CDPoint s = arc.start - c;
    const CDPoint m = arc.middle - c;
    CDPoint e = arc.end - c;
    const CDPoint q(arc.dWidth * arc.quarterFactors.x - c.x, arc.dHeight * arc.quarterFactors.y - c.y);

    if (dAngle == 0.0 || dAngle == kEngineHalfPi) {
        double a = 0.0;
        double b = 0.0;
        if (!FitAxisParallel(s, m, e, q, a, b))
            return CDPoint(0.0, 0.0);
        dAspect = dAngle == 0.0 ? std::sqrt(a / b) : std::sqrt(b / a);
    } else {
        // A half ellipse has its ends opposite each other, which fixes no
        // conic; its quarter point does.
        if (std::fabs(std::fabs(arc.dSweep) - kEnginePi) < 1e-5)
            e = q;
        const double sx2 = s.x * s.x;
        const double sy2 = s.y * s.y;
        const double mx2 = m.x * m.x;
        const double my2 = m.y * m.y;
        const double ex2 = e.x * e.x;
        const double ey2 = e.y * e.y;
        const double p = sy2 * mx2 - sx2 * my2 + sx2 * ey2 - mx2 * ey2 + my2 * ex2 - sy2 * ex2;
        const double k = (sx2 + sy2) * (e.x * e.y - m.x * m.y) + (mx2 + my2) * (s.x * s.y - e.x * e.y)
            + (ex2 + ey2) * (m.x * m.y - s.x * s.y);
        const double root = std::sqrt(p * p + k * k);
        double dTheta1 = std::atan2(root - k, p);
        double dTheta2 = std::atan2(-root - k, p);
        if (dTheta1 < 0.0)
            dTheta1 += kEngineTwoPi;
        if (dTheta2 < 0.0)
            dTheta2 += kEngineTwoPi;

        // A ratio without a finite value (v_s² equal to v_m²) fits nothing
        // along that axis.
        const double r1 = AxisRatio(dTheta1, s, m);
        const bool bFinite1 = std::isfinite(r1);
        if (bFinite1 && r1 >= 0.0) {
            dAspect = std::sqrt(r1);
            dAngle = dTheta1;
        }
        if (!bFinite1 || r1 <= 0.0 || dAspect < 1.0) {
            const double r2 = AxisRatio(dTheta2, s, m);
            if (!std::isfinite(r2))
                return CDPoint(0.0, 0.0);
            dAspect = std::sqrt(std::fabs(r2));
            dAngle = dTheta2;
        }
    }

    // An aspect of 0 has no inverse, and a non-finite one no ellipse: both
    // leave the row degenerate instead of reaching its samples.
    if (!std::isfinite(dAspect) || !std::isfinite(dAngle) || dAspect <= 0.0)
        return CDPoint(0.0, 0.0);
    if (dAspect < 1.0) {
        dAspect = 1.0 / dAspect;
        dAngle += kEngineHalfPi;
    }
    for (int i = 0; i < 2 && dAngle < 0.0; ++i)
        dAngle += kEnginePi;
    for (int i = 0; i < 2 && dAngle >= kEnginePi; ++i)
        dAngle -= kEnginePi;
    return CDPoint(dAspect, dAngle);
}

void NormalizeArcKind(CGeometryRow& row, CCell& a, CCell& b, CCell& c, CCell& d,
                      const std::function<CDPoint()>& fitReferencePair)
{
    const int nKind = row.GetKind();
    if (nKind != ROW_KIND_ARCTO && nKind != ROW_KIND_ELLIPSETO)
        return;
    bool bConverted = false;
    if (nKind == ROW_KIND_ARCTO) {
        if (a.IsFormula() || b.IsFormula())
            return;
        row.SetKind(ROW_KIND_ELLIPSETO);
        c.SetResult(1.0);
        d.SetResult(0.0);
        bConverted = true;
    }

    const CDPoint fit = fitReferencePair ? fitReferencePair() : CDPoint(0.0, 0.0);
    // The user's own formula and a plain value the user typed keep theirs.
    auto takesFit = [bConverted](const CCell& cell) {
        return bConverted || (!HoldsUserFormula(cell) && !cell.IsPlainValue());
    };
    if (takesFit(c))
        c.SetResult(fit.x);
    if (takesFit(d))
        d.SetResult(fit.y);

    if (c.GetNumber() - 1.0 < 1e-7 && !HoldsUserFormula(c) && row.GetKind() == ROW_KIND_ELLIPSETO
        && !HoldsUserFormula(d)) {
        c.SetResult(0.0);
        row.SetKind(ROW_KIND_ARCTO);
    }
}
