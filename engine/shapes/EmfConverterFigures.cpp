// CEmfConverter: figures. Moves and lines, arcs, ellipses, rectangles,
// polygons and polylines, Bezier runs and the path bracket become lines,
// arcs and Beziers between figure marks; the figure state says whether a
// figure is open when the next record begins or ends one.
#include "engine/shapes/EmfConverter.h"

#include <cmath>

#include "engine/shapes/EmfRecordReader.h"

namespace {

// Turns the drawing records of a metafile into line, arc and Bezier primitives set between
// begin-figure and end-figure marks. PlayRecord hands PlayFigureRecord what the state and object
// handlers did not take; it handles the record itself or passes it to a helper, which scales the
// points with Scaled and adds primitives. Moves, lines, arcs and Bezier runs carry m_CurrentPos
// from record to record, while polygons and boxes stand alone. m_nFigureState and m_bInPath are
// shared by the handlers and decide who emits the next mark. A primitive that cannot be added
// throws through Appended and ends the walk.
constexpr uint32_t kEmrMoveToEx = 27;
constexpr uint32_t kEmrEllipse = 42;
constexpr uint32_t kEmrRectangle = 43;
constexpr uint32_t kEmrRoundRect = 44;
constexpr uint32_t kEmrLineTo = 54;
constexpr uint32_t kEmrArcTo = 55;
constexpr uint32_t kEmrBeginPath = 59;
constexpr uint32_t kEmrCloseFigure = 61;
constexpr uint32_t kEmrFillPath = 62;
constexpr uint32_t kEmrStrokeAndFillPath = 63;
constexpr uint32_t kEmrStrokePath = 64;
constexpr uint32_t kEmrBitBlt = 76;
constexpr uint32_t kEmrStretchBlt = 77;
constexpr uint32_t kEmrExtTextOutA = 83;
constexpr uint32_t kEmrPolygon = 3;
constexpr uint32_t kEmrPolyline = 4;
constexpr uint32_t kEmrPolyBezierTo = 5;
constexpr uint32_t kEmrPolyPolygon = 8;
constexpr uint32_t kEmrPolygon16 = 86;
constexpr uint32_t kEmrPolyline16 = 87;
constexpr uint32_t kEmrPolyBezierTo16 = 88;
constexpr uint32_t kEmrPolyPolygon16 = 91;

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;
constexpr double kTwoPi = 6.283185307;
// Points that differ by no more than this are the same point.
constexpr double kTolerance = 1e-5;

bool Differs(const CDPoint& a, const CDPoint& b)
{
    // One axis beyond the tolerance is enough to make the points different.
    return std::fabs(a.x - b.x) > kTolerance || std::fabs(a.y - b.y) > kTolerance;
}

// Whether a poly record holds 32-bit points (else 16-bit ones).
bool IsWide(const CEmfRecordReader& rec)
{
    // Holds only for the poly types handled here: the 32-bit ones are 3, 4, 5 and 8, the 16-bit
    // ones start at 86.
    return rec.Type() < kEmrPolygon16;
}

// The angle of a radial vector; an exactly vertical one is a right angle
// up or down.
double RadialAngle(double dx, double dy)
{
    // Also covers a zero vector, which gives minus a right angle because dy is not above 0.
    if (dx == 0)
        return dy > 0 ? kHalfPi : -kHalfPi;
    return std::atan2(dy, dx);
}

}  // namespace

void CEmfConverter::BeginFigure()
{
    Appended(AddBeginFigure(CBeginFigurePrimitive()));
}

// Adds the mark only; m_nFigureState is left to the caller, which must reset it if the figure was
// recorded as open.
void CEmfConverter::EndFigure(int nClose)
{
    CEndFigurePrimitive end;
    end.m_dAngle = 0;
    end.m_nClose = nClose;
    Appended(AddEndFigure(end));
}

void CEmfConverter::EndOpenFigure()
{
    // States 1 and 2 both need an end mark, since BeginPath has already emitted the begin mark
    // when it sets 1. Calling this with no open figure is harmless.
    if (m_nFigureState == 0)
        return;
    EndFigure(0);
    m_nFigureState = 0;
}

void CEmfConverter::AddLine(const CDPoint& from, const CDPoint& to)
{
    CLinePrimitive line;
    line.m_From = from;
    line.m_To = to;
    // The qualifier is needed: this class's two-point AddLine hides the base's one-argument
    // version.
    Appended(CPictureConverter::AddLine(line));
}

bool CEmfConverter::PlayFigureRecord(const CEmfRecordReader& rec)
{
    switch (rec.Type()) {
    case kEmrMoveToEx:
        // Outside a path each move starts a new figure. Inside one, the figure begun by BeginPath
        // goes on and only the position and the closing point move.
        if (!m_bInPath) {
            EndOpenFigure();
            BeginFigure();
            m_nFigureState = 2;
        }
        SendStyle();
        m_CurrentPos = m_FigureStart = Scaled(rec.I32(8), rec.I32(12));
        return true;
    case kEmrLineTo: {
        SendStyle();
        // In state 1 the path's begin mark is already out, so a second one is not added; the state
        // still becomes 2.
        if (m_nFigureState == 0)
            BeginFigure();
        m_nFigureState = 2;
        const CDPoint to = Scaled(rec.I32(8), rec.I32(12));
        AddLine(m_CurrentPos, to);
        m_CurrentPos = to;
        return true;
    }
    case kEmrArcTo:
        ArcTo(rec);
        return true;
    case kEmrEllipse:
    case kEmrRectangle:
    case kEmrRoundRect:
        BoxFigure(rec);
        return true;
    // The recorder writes the 32-bit forms when a point does not fit 16 bits.
    case kEmrPolygon16:
    case kEmrPolyline16:
    case kEmrPolygon:
    case kEmrPolyline:
        Polygon(rec, rec.Type() == kEmrPolygon16 || rec.Type() == kEmrPolygon, IsWide(rec));
        return true;
    case kEmrPolyPolygon16:
    case kEmrPolyPolygon:
        PolyPolygon(rec, IsWide(rec));
        return true;
    case kEmrPolyBezierTo16:
    case kEmrPolyBezierTo:
        PolyBezierTo(rec, IsWide(rec));
        return true;
    case kEmrBeginPath:
        EndOpenFigure();
        BeginFigure();
        // Set after EndOpenFigure, which resets the state to 0. The begin mark sent here is
        // matched by the EndFigure in FinishPath.
        m_nFigureState = 1;
        m_bInPath = 1;
        return true;
    case kEmrCloseFigure:
        // Returns to the point of the last move, which MoveToEx stored already scaled. The figure
        // stays open, so later path records still add to it.
        AddLine(m_CurrentPos, m_FigureStart);
        m_CurrentPos = m_FigureStart;
        return true;
    case kEmrFillPath: {
        // Filled without its outline; the style keeps its own line pattern.
        CStylePrimitive style = m_Style;
        style.m_nLinePattern = 0;
        FinishPath(&style, 1);
        return true;
    }
    // No style of its own is needed: line and fill both come from the style in force.
    case kEmrStrokeAndFillPath:
        FinishPath(nullptr, 1);
        return true;
    case kEmrStrokePath: {
        // A copy, so that clearing the fill does not reach the figures after the path.
        CStylePrimitive style = m_Style;
        style.m_nFillPattern = 0;
        FinishPath(&style, 0);
        return true;
    }
    case kEmrBitBlt:
    case kEmrStretchBlt:
    case kEmrStretchDIBits:
        // Pixels cannot lie inside a figure, so an open one is ended and the path dropped before
        // the blit adds its own primitives.
        EndOpenFigure();
        m_bInPath = 0;
        Blit(rec);
        return true;
    case kEmrExtTextOutA:
    case kEmrExtTextOutW:
        Text(rec);
        return true;
    default:
        // Records without an effect on shapes.
        return false;
    }
}

void CEmfConverter::FinishPath(const CStylePrimitive* pStyle, int nClose)
{
    // A style of the path's own goes out before its end; the one in force
    // is sent again before the next figure.
    if (pStyle != nullptr) {
        Appended(AddStyle(*pStyle));
        m_bStyleSent = 0;
    }
    EndFigure(nClose);
    m_bInPath = 0;
    m_nFigureState = 0;
}

// Bounds corners (0,0) and (100,60) give centre (50,30), rx 50 and ry 30. A start radial through
// (50,100) has dx 0 and dy 70, so the angle is a right angle and the arc starts at (50,60). A line
// first joins the current position to that point if they differ, and the arc's end becomes the new
// position.
void CEmfConverter::ArcTo(const CEmfRecordReader& rec)
{
    SendStyle();
    if (m_nFigureState == 0) {
        BeginFigure();
        m_nFigureState = 2;
    }
    const CDPoint a = Scaled(rec.I32(8), rec.I32(12)), b = Scaled(rec.I32(16), rec.I32(20));
    const CDPoint start = Scaled(rec.I32(24), rec.I32(28)), end = Scaled(rec.I32(32), rec.I32(36));
    const CDPoint centre((a.x + b.x) / 2, (a.y + b.y) / 2);
    // Absolute values, because the corners may come in either order and a scale may be negative.
    const double rx = std::fabs(b.x - a.x) / 2, ry = std::fabs(b.y - a.y) / 2;
    CArcPrimitive arc;
    arc.m_Corner1 = a;
    arc.m_Corner2 = b;
    arc.m_dStartAngle = RadialAngle(start.x - centre.x, start.y - centre.y);
    arc.m_dEndAngle = RadialAngle(end.x - centre.x, end.y - centre.y);
    const CDPoint first(centre.x + rx * std::cos(arc.m_dStartAngle),
                        centre.y + ry * std::sin(arc.m_dStartAngle));
    if (Differs(first, m_CurrentPos))
        AddLine(m_CurrentPos, first);
    Appended(AddArc(arc));
    m_CurrentPos =
        CDPoint(centre.x + rx * std::cos(arc.m_dEndAngle), centre.y + ry * std::sin(arc.m_dEndAngle));
}

void CEmfConverter::BoxFigure(const CEmfRecordReader& rec)
{
    // The style goes out without counting as sent, so that the figure after
    // the box sends it again.
    if (!m_bStyleSent)
        Appended(AddStyle(m_Style));
    if (!m_bInPath) {
        EndOpenFigure();
        BeginFigure();
    }
    const CDPoint a = Scaled(rec.I32(8), rec.I32(12)), b = Scaled(rec.I32(16), rec.I32(20));
    if (rec.Type() == kEmrEllipse) {
        // Two half arcs over the same box, 0 to pi and pi to two pi, so neither arc starts and
        // ends at the same point.
        CArcPrimitive arc;
        arc.m_Corner1 = a;
        arc.m_Corner2 = b;
        arc.m_dStartAngle = 0;
        arc.m_dEndAngle = kPi;
        Appended(AddArc(arc));
        arc.m_dStartAngle = kPi;
        arc.m_dEndAngle = kTwoPi;
        Appended(AddArc(arc));
    } else {
        // Corner rounding is not kept.
        BeginFigure();
        AddBoxLines(a, b);
    }
    EndFigure(1);
}

CDPoint CEmfConverter::PolyPoint(const CEmfRecordReader& rec, size_t nAt, size_t nIndex, bool bWide) const
{
    // Points take 8 bytes wide and 4 bytes narrow: with the array at 28, point 2 has its x at 44
    // or at 36.
    if (bWide)
        return Scaled(rec.I32(nAt + 8 * nIndex), rec.I32(nAt + 8 * nIndex + 4));
    return Scaled(rec.I16(nAt + 4 * nIndex), rec.I16(nAt + 4 * nIndex + 2));
}

void CEmfConverter::Polygon(const CEmfRecordReader& rec, bool bClosed, bool bWide)
{
    // The polygon has its own begin and end marks, so the state stays 0 afterwards; m_CurrentPos
    // is not moved.
    EndOpenFigure();
    m_bInPath = 0;
    SendStyle();
    BeginFigure();
    const uint32_t nCount = rec.U32(24);
    // The count comes from the record and is checked against its size before any point is read.
    // Zero or too many points leave an empty figure.
    if (rec.Has(28, nCount, bWide ? 8 : 4) && nCount > 0) {
        CDPoint previous = PolyPoint(rec, 28, 0, bWide);
        const CDPoint first = previous;
        for (uint32_t i = 1; i < nCount; ++i) {
            const CDPoint p = PolyPoint(rec, 28, i, bWide);
            AddLine(previous, p);
            previous = p;
        }
        // Four distinct points give three lines in the loop and a fourth here; a polygon that
        // already repeats its first point gets no zero-length line.
        if (bClosed && Differs(previous, first))
            AddLine(previous, first);
    }
    EndFigure(bClosed ? 1 : 0);
}

void CEmfConverter::PolyPolygon(const CEmfRecordReader& rec, bool bWide)
{
    EndOpenFigure();
    m_bInPath = 0;
    SendStyle();
    BeginFigure();
    const uint32_t nPolys = rec.U32(24), nTotal = rec.U32(28);
    // The points follow the table of counts: two polygons put them at 40. Widening before the
    // multiplication keeps a large count from wrapping in 32 bits where size_t is wider.
    const size_t nPointsAt = 32 + 4 * size_t(nPolys);
    if (rec.Has(32, nPolys, 4) && rec.Has(nPointsAt, nTotal, bWide ? 8 : 4)) {
        size_t nAt = 0;
        for (uint32_t k = 0; k < nPolys; ++k) {
            const size_t nCount = rec.U32(32 + 4 * size_t(k));
            // The platform saw the counts add up to the total.
            if (nCount > nTotal - nAt)
                break;
            // Starting at 1 keeps polygons apart: counts 4 and 3 give lines over points 0 to 3 and
            // 4 to 6, with none from 3 to 4. Counts of 0 or 1 draw nothing.
            for (size_t i = 1; i < nCount; ++i)
                AddLine(PolyPoint(rec, nPointsAt, nAt + i - 1, bWide),
                        PolyPoint(rec, nPointsAt, nAt + i, bWide));
            // The check above keeps nAt from passing nTotal, so the unsigned subtraction there
            // cannot wrap.
            nAt += nCount;
        }
    }
    EndFigure(1);
}

void CEmfConverter::PolyBezierTo(const CEmfRecordReader& rec, bool bWide)
{
    SendStyle();
    const uint32_t nCount = rec.U32(24);
    if (!rec.Has(28, nCount, bWide ? 8 : 4))
        return;
    // Each curve takes three points and starts where the last one ended. Seven points give two
    // curves and the seventh is ignored.
    for (uint32_t i = 0; i + 3 <= nCount; i += 3) {
        CBezierPrimitive bezier;
        bezier.m_Start = m_CurrentPos;
        bezier.m_Control1 = PolyPoint(rec, 28, i, bWide);
        bezier.m_Control2 = PolyPoint(rec, 28, i + 1, bWide);
        bezier.m_End = PolyPoint(rec, 28, i + 2, bWide);
        Appended(AddBezier(bezier));
        m_CurrentPos = bezier.m_End;
    }
}

void CEmfConverter::AddBoxLines(const CDPoint& a, const CDPoint& b)
{
    // The first corner is repeated at the end so that four steps close the box: (0,0), (10,0),
    // (10,5), (0,5), (0,0).
    const CDPoint corners[5] = {a, CDPoint(b.x, a.y), b, CDPoint(a.x, b.y), a};
    for (int i = 0; i < 4; ++i)
        AddLine(corners[i], corners[i + 1]);
}

// Leaves m_nFigureState and m_bStyleSent alone: a caller must have ended any open figure, and must
// see to it that the style in force goes out again.
void CEmfConverter::FillBox(const CStylePrimitive& style, const CDPoint& a, const CDPoint& b)
{
    Appended(AddStyle(style));
    BeginFigure();
    AddBoxLines(a, b);
    EndFigure(1);
}
