// CPictConverter: the figure opcodes (lines, rectangles, ovals, arcs,
// polygons, regions) and the style that each drawing verb gives them.
#include "engine/shapes/PictConverter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/shapes/PictDataCursor.h"
#include "engine/shapes/PictOpcodes.h"

namespace {

constexpr int kOpLine = 0x20;
constexpr int kOpShortLine = 0x22;
// The verbs in the low three bits of a shape opcode.
constexpr int kVerbFrame = 0;
constexpr int kVerbPaint = 1;
constexpr int kVerbErase = 2;
constexpr int kVerbFill = 4;
// The shape families in the opcode's high bits, and their "same" forms
// (bit 3), which draw the last rectangle again.
constexpr int kFamilyRect = 0x30;
constexpr int kFamilyRRect = 0x40;
constexpr int kFamilyOval = 0x50;
constexpr int kFamilyArc = 0x60;
constexpr int kFamilyPoly = 0x70;
constexpr int kFamilyRgn = 0x80;
constexpr int kSameBit = 0x08;
// Opcodes 5 to 7 of each family are reserved, with the family's data.
constexpr int kLastVerb = 4;
// A polygon's size word, then its bounding box.
constexpr size_t kPolyHeaderBytes = 10;
constexpr double kPi = 3.1415926535;

}  // namespace

CDPoint CPictConverter::ToPage(int h, int v) const
{
    return CDPoint(h * m_dPictScale, v * m_dPictScale);
}

void CPictConverter::Check(int nIndex)
{
    if (nIndex < 0)
        throw std::bad_alloc();
}

void CPictConverter::AppendStyle(const CStylePrimitive& style)
{
    Check(AddStyle(style));
}

void CPictConverter::BeginFigure()
{
    Check(AddBeginFigure(m_BeginFigure));
}

void CPictConverter::EndFigure()
{
    Check(AddEndFigure(m_EndFigure));
}

void CPictConverter::AppendLine(const CDPoint& from, const CDPoint& to)
{
    m_Line.m_From = from;
    m_Line.m_To = to;
    Check(AddLine(m_Line));
}

void CPictConverter::AppendArc(const CDPoint& corner1, const CDPoint& corner2, double dStart, double dEnd)
{
    m_Arc.m_Corner1 = corner1;
    m_Arc.m_Corner2 = corner2;
    m_Arc.m_dStartAngle = dStart;
    m_Arc.m_dEndAngle = dEnd;
    Check(AddArc(m_Arc));
}

void CPictConverter::EndLineFigure()
{
    if (!m_bLineFigureOpen)
        return;
    m_bLineFigureOpen = 0;
    EndFigure();
}

bool CPictConverter::AppendVerbStyle(int nVerb, bool bNoOutline)
{
    CStylePrimitive style = m_Style;
    switch (nVerb) {
    case kVerbFrame:
        style.m_nFillPattern = 0;
        break;
    case kVerbPaint:
        style.m_nFillPattern = m_nPenPattern;
        break;
    case kVerbErase:
        std::swap(style.m_crFill, style.m_crFillPattern);
        style.m_nFillPattern = m_nBackPattern;
        break;
    case kVerbFill:
        style.m_nFillPattern = m_nFillPattern;
        break;
    default:
        // Invert draws nothing.
        return false;
    }
    if (bNoOutline && nVerb != kVerbFrame)
        style.m_nLineWeight = 0;
    AppendStyle(style);
    return true;
}

int CPictConverter::PlayLineOpcode(int nOpcode, CPictDataCursor& in)
{
    CDPoint from = m_PenLocation;
    CDPoint to;
    if (nOpcode == kOpLine || nOpcode == kOpShortLine) {
        const int v = in.S16();
        const int h = in.S16();
        from = ToPage(h, v);
    }
    if (nOpcode == kOpLine || nOpcode == kOpLineFrom) {
        const int v = in.S16();
        const int h = in.S16();
        to = ToPage(h, v);
    } else {
        const int dh = in.S8();
        const int dv = in.S8();
        to = CDPoint(from.x + dh * m_dPictScale, from.y + dv * m_dPictScale);
    }
    m_PenLocation = to;
    if (m_bSkipLines)
        return 1;
    // Line and ShortLine start a figure that the LineFrom opcodes after them
    // continue; the first other opcode ends it.
    if (nOpcode == kOpLine || nOpcode == kOpShortLine || !m_bLineFigureOpen) {
        EndLineFigure();
        AppendStyle(m_Style);
        BeginFigure();
        m_bLineFigureOpen = 1;
    }
    AppendLine(from, to);
    return 1;
}

void CPictConverter::RectFigure(int nTop, int nLeft, int nBottom, int nRight)
{
    const CDPoint corners[4] = {ToPage(nLeft, nTop), ToPage(nRight, nTop), ToPage(nRight, nBottom),
                                ToPage(nLeft, nBottom)};
    BeginFigure();
    for (int i = 0; i < 4; ++i)
        AppendLine(corners[i], corners[(i + 1) % 4]);
    EndFigure();
}

void CPictConverter::OvalFigure(int nTop, int nLeft, int nBottom, int nRight)
{
    const CDPoint corner1 = ToPage(nLeft, nTop);
    const CDPoint corner2 = ToPage(nRight, nBottom);
    BeginFigure();
    AppendArc(corner1, corner2, 0.0, kPi);
    AppendArc(corner1, corner2, kPi, 2 * kPi);
    EndFigure();
}

void CPictConverter::RoundRectFigure(int nTop, int nLeft, int nBottom, int nRight)
{
    const int nLeftEdge = std::min(nLeft, nRight);
    const int nRightEdge = std::max(nLeft, nRight);
    const int nTopEdge = std::min(nTop, nBottom);
    const int nBottomEdge = std::max(nTop, nBottom);
    // As QuickDraw draws them, corner ovals larger than the rectangle are
    // cut to its width and height.
    const int nOvalWidth = std::min(std::abs(m_nOvalWidth), nRightEdge - nLeftEdge);
    const int nOvalHeight = std::min(std::abs(m_nOvalHeight), nBottomEdge - nTopEdge);
    if (nOvalWidth == 0 || nOvalHeight == 0) {
        RectFigure(nTop, nLeft, nBottom, nRight);
        return;
    }
    const double l = nLeftEdge;
    const double t = nTopEdge;
    const double r = nRightEdge;
    const double b = nBottomEdge;
    const double rx = nOvalWidth / 2.0;
    const double ry = nOvalHeight / 2.0;
    const auto page = [this](double h, double v) { return CDPoint(h * m_dPictScale, v * m_dPictScale); };
    // Clockwise on the page (y grows downwards) from the top edge: each side,
    // then the quarter oval that turns into the next side. A side that the
    // corners use up whole is left out.
    const auto side = [&](double h1, double v1, double h2, double v2) {
        if (h1 != h2 || v1 != v2)
            AppendLine(page(h1, v1), page(h2, v2));
    };
    const auto corner = [&](double h, double v, double dStart) {
        AppendArc(page(h, v), page(h + 2 * rx, v + 2 * ry), dStart, dStart + kPi / 2);
    };
    BeginFigure();
    side(l + rx, t, r - rx, t);
    corner(r - 2 * rx, t, -kPi / 2);
    side(r, t + ry, r, b - ry);
    corner(r - 2 * rx, b - 2 * ry, 0.0);
    side(r - rx, b, l + rx, b);
    corner(l, b - 2 * ry, kPi / 2);
    side(l, b - ry, l, t + ry);
    corner(l, t, kPi);
    EndFigure();
}

void CPictConverter::ArcFigure(int nTop, int nLeft, int nBottom, int nRight, int nStart, int nArc)
{
    // QuickDraw's angles run clockwise from twelve o'clock; with y growing
    // downwards a clockwise angle from the x axis is the same sense.
    const double dStart = (nStart - 90) * kPi / 180;
    const double dEnd = dStart + nArc * kPi / 180;
    BeginFigure();
    AppendArc(ToPage(nLeft, nTop), ToPage(nRight, nBottom), dStart, dEnd);
    EndFigure();
}

int CPictConverter::PlayShapeOpcode(int nOpcode, CPictDataCursor& in)
{
    const int nFamily = nOpcode & 0xF0;
    const bool bSame = (nOpcode & kSameBit) != 0;
    const int nVerb = nOpcode & 0x07;
    const bool bReserved = nVerb > kLastVerb;

    if (nFamily == kFamilyPoly || nFamily == kFamilyRgn) {
        if (bSame)
            return 1;  // samePoly and sameRgn carry no data and draw nothing
        const BYTE* pStart = in.Position();
        const size_t nSize = in.U16();
        if (nSize < (nFamily == kFamilyPoly ? kPolyHeaderBytes : 10))
            return kPlayFailed;
        in.Skip(nSize - 2);
        if (bReserved)
            return 1;
        CPictDataCursor data(pStart + 2, pStart + nSize);
        if (nFamily == kFamilyPoly) {
            data.Skip(8);
            std::vector<CDPoint> points;
            while (data.Remaining() >= 4) {
                const int v = data.S16();
                const int h = data.S16();
                points.push_back(ToPage(h, v));
            }
            if (!AppendVerbStyle(nVerb, true))
                return 1;
            BeginFigure();
            // A polygon is not closed by a line of its own: a closed one
            // repeats its first point.
            for (size_t i = 1; i < points.size(); ++i)
                AppendLine(points[i - 1], points[i]);
            EndFigure();
            return 1;
        }
        std::vector<POINT> outline;
        if (!TraceRegion(pStart + 2, nSize - 2, outline))
            return kPlayFailed;
        if (!AppendVerbStyle(nVerb, false))
            return 1;
        BeginFigure();
        for (size_t i = 0; i < outline.size() && outline.size() > 1; ++i) {
            const POINT& a = outline[i];
            const POINT& b = outline[(i + 1) % outline.size()];
            AppendLine(ToPage(a.x, a.y), ToPage(b.x, b.y));
        }
        EndFigure();
        return 1;
    }

    // Rectangles, rounded rectangles, ovals and arcs.
    int16_t* r = m_LastRect;
    if (!bSame) {
        for (int i = 0; i < 4; ++i)
            r[i] = int16_t(in.S16());
    }
    int nStart = 0;
    int nArc = 0;
    if (nFamily == kFamilyArc) {
        nStart = in.S16();
        nArc = in.S16();
    }
    if (bReserved)
        return 1;
    // The "same" arc keeps the style the arc before it appended.
    if (!(nFamily == kFamilyArc && bSame)) {
        if (!AppendVerbStyle(nVerb, false))
            return 1;
    } else if (nVerb == 3) {
        return 1;
    }
    switch (nFamily) {
    case kFamilyRect:
        RectFigure(r[0], r[1], r[2], r[3]);
        break;
    case kFamilyRRect:
        RoundRectFigure(r[0], r[1], r[2], r[3]);
        break;
    case kFamilyOval:
        OvalFigure(r[0], r[1], r[2], r[3]);
        break;
    case kFamilyArc:
        ArcFigure(r[0], r[1], r[2], r[3], nStart, nArc);
        break;
    default:
        break;
    }
    return 1;
}
