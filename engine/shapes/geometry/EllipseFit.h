// Fitting an ellipse to an arc row's points: the aspect (ratio of the
// semi-axes, never below 1) and the direction of the major axis of an ellipse
// centred at a given point that passes through the row's start, middle and
// end points, and the switch of an arc row between its circular (ArcTo) and
// elliptical (EllipseTo) kinds. Pure geometry on values the segment row
// gathers; the row classes and the formula functions "ellipse_aspect" and
// "ellipse_angle" call it.
#pragma once

#include <functional>

#include "engine/cells/DRect.h"

class CCell;
class CGeometryRow;

// What the fit reads of an arc row, all in the owner's local coordinates.
struct CEllipseArcData {
    int nKind = 3;         // ROW_KIND_ARCTO (2) or ROW_KIND_ELLIPSETO (3)
    double dAspect = 1.0;  // cell C of an elliptical row
    double dAngle = 0.0;   // cell D of an elliptical row
    double dSweep = 0.0;   // the row's signed sweep, radians
    double dWidth = 0.0;   // the owner's Width and Height
    double dHeight = 0.0;
    CDPoint start;           // the previous row's vertex
    CDPoint middle;          // (A, B), the point the arc passes through
    CDPoint end;             // (X, Y)
    CDPoint quarterFactors;  // the quarter point as factors of Width and Height
};

// The aspect (x) and the angle in [0, pi) (y) of the ellipse centred at
// (Width * rx, Height * ry) through the row's points. (0, 0) when the row
// has no sweep or no ellipse fits: an aspect of 0 makes the row degenerate.
// An axis-parallel start angle (exactly 0 or pi/2) fits the axis-parallel
// ellipse through the first pair of points that defines one. Never NaN or
// infinite.
CDPoint EllipseParamsThrough(const CEllipseArcData& arc, double rx, double ry);

// Switches an arc row between its two kinds after its points changed. A
// circular row whose A and B hold no formula becomes elliptical (C 1, D 0);
// its fit (fitReferencePair: EllipseParamsThrough with the row's reference
// pair, read after the switch) then goes into C and D unless they hold the
// user's own formula or plain value; an elliptical row whose aspect came out
// 1 within 1e-7 and whose C and D hold no user formula becomes circular
// again with C 0. Rows of other kinds are left alone.
void NormalizeArcKind(CGeometryRow& row, CCell& a, CCell& b, CCell& c, CCell& d,
                      const std::function<CDPoint()>& fitReferencePair);
