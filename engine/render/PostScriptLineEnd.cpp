// Line-end outlines for the PostScript writer, from the line-end style table.
#include "engine/render/PostScriptLineEnd.h"

#include <cmath>

#include "engine/render/LineEnd.h"
#include "engine/render/LineEndTable.h"
#include "engine/render/PostScriptRecords.h"

// Turns a line end's table style into page points for the PostScript writer: the table points are
// rotated, scaled and shifted to the line's tip. The style's kind decides both the order of the
// points and the figure code in kind, so the two must be read together. Both outputs are reset
// first, so a missing or empty style returns 0 with nothing left from an earlier call.
int CLineEnd::ComputeOutline(std::vector<PsPoint>& points, int& kind) const
{
    points.clear();
    kind = 0;
    const LineEndStyle* style = GetLineEndStyle(m_nStyle);
    if (!style || style->nPoints <= 0)
        return 0;
    const int count = style->nPoints < kLineEndMaxPoints ? style->nPoints : kLineEndMaxPoints;
    const double f = LineEndSizeFactor(m_nSizeClass);
    const double a = m_dAngle;
    const double cosA = std::cos(a);
    const double sinA = std::sin(a);
    const CDPoint& tip = m_Tip;
    // Rotates and scales about the table's origin before adding the tip, so table point (0, 0)
    // lands on the tip. At angle pi/2 and factor 2, (1, 0) lands at tip + (0, 2).
    auto place = [&](int i) {
        const double tx = style->points[i][0];
        const double ty = style->points[i][1];
        PsPoint pt;
        pt.x = (cosA * tx - sinA * ty) * f + tip.x;
        pt.y = (sinA * tx + cosA * ty) * f + tip.y;
        return pt;
    };

    switch (style->nKind) {
    case LINEEND_FILLED:
    case LINEEND_OUTLINE:
        for (int i = 0; i < count; ++i)
            points.push_back(place(i));
        kind = style->nKind == LINEEND_FILLED ? kPsLineEndFilled : kPsLineEndStroked;
        break;
    case LINEEND_SPOKES: {
        // Point pairs, one per spoke: three table points give p0 p1 p0 p2.
        const PsPoint first = place(0);
        for (int i = 1; i < count; ++i) {
            points.push_back(first);
            points.push_back(place(i));
        }
        kind = kPsLineEndFan;
        break;
    }
    case LINEEND_FILLED_CIRCLE:
    case LINEEND_CIRCLE: {
        // The first table point is no vertex: x is the radius, y the centre's
        // distance from the tip along the line.
        const double r = style->points[0][0] * f;
        const double d = style->points[0][1] * f;
        const double cx = tip.x + cosA * d;
        const double cy = tip.y + sinA * d;
        if (count > 1) {
            for (int i = 1; i < count; ++i)
                points.push_back(place(i));
            // The first vertex again, so the outline ends where it began. The circle's box must
            // follow as the last two points: four table entries give 1 2 3 1 and two corners, six
            // points.
            points.push_back(place(1));
        }
        points.push_back(PsPoint{1, cx - r, cy + r});
        points.push_back(PsPoint{1, cx + r, cy - r});
        kind = style->nKind == LINEEND_FILLED_CIRCLE ? kPsLineEndDotFilled : kPsLineEndDot;
        break;
    }
    default:
        break;
    }
    return static_cast<int>(points.size());
}
