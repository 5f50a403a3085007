// A branch line's text box read on the page against its line.
#include "tests/support/shapes/LineTextPlace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/cells/GeometryMath.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"

namespace linetext {

namespace {

// The band is at most 10 wide about the line.
constexpr double kHalfBand = 5.0;

}  // namespace

std::vector<std::string> BesideTheEnd(const CTextBlock& text, const CDPoint& b, const CDPoint& e)
{
    std::vector<std::string> problems;
    auto say = [&](const std::string& what, double value) {
        std::ostringstream out;
        out << what << " " << value;
        problems.push_back(out.str());
    };
    const CPaint* pOwner = text.GetOwner();
    if (pOwner == nullptr)
        return {"no owner"};
    const CTransform placement = pOwner->GetLocalToPageTransform();
    const double dAngle =
        NormalizeAngle(placement.angle + text.TextAngle.GetValue() * placement.flipX * placement.flipY);
    if (std::fabs(dAngle) > 1e-9)
        say("the text is drawn at an angle of", dAngle);
    const double dLength = std::hypot(e.x - b.x, e.y - b.y);
    if (dLength <= 0.0)
        return {"a line of no length"};
    const CDPoint u((e.x - b.x) / dLength, (e.y - b.y) / dLength);
    const double w = text.TextWidth.GetValue();
    const double h = text.TextHeight.GetValue();
    double dNearest = 1e300;
    int nSide = 0;
    for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)}) {
        const CDPoint p = text.TextToParent(text.MirrorInBox(corner));
        const CDPoint d(p.x - e.x, p.y - e.y);
        // Past the free end the sub-branches leave it.
        const double dAhead = d.x * u.x + d.y * u.y;
        if (dAhead > 1e-6)
            say("a corner of the box lies past the free end by", dAhead);
        // Across the line: every corner on one side, clear of the band.
        const double dAcross = d.x * -u.y + d.y * u.x;
        const int nCorner = dAcross > 0.0 ? 1 : -1;
        if (std::fabs(dAcross) < kHalfBand)
            say("a corner of the box lies on the band, off the line by", dAcross);
        else if (nSide != 0 && nCorner != nSide)
            say("the box lies across the line, a corner off it by", dAcross);
        nSide = nCorner;
        dNearest = std::min(dNearest, std::hypot(d.x, d.y));
    }
    // Beside the end, not somewhere along the line.
    if (dNearest > h + 2.0 * kHalfBand)
        say("the box's nearest corner lies away from the free end by", dNearest);
    return problems;
}

}  // namespace linetext
