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

// How far the box stands above the underline at least, and at most; how
// far short of the free end it stops at least, and at most (a rectangular
// sub-branch's end box between them).
constexpr double kMinAbove = 1.0;
constexpr double kMaxAbove = 12.0;
constexpr double kMinShort = 1.0;
constexpr double kMaxShort = 20.0;

}  // namespace

double DrawnAngle(const CTextBlock& text)
{
    const CTransform placement = text.GetOwner()->GetLocalToPageTransform();
    return NormalizeAngle(placement.angle + text.TextAngle.GetValue() * placement.flipX * placement.flipY);
}

std::vector<std::string> OnTheUnderline(const CTextBlock& text, const CDPoint& b, const CDPoint& e)
{
    std::vector<std::string> problems;
    auto say = [&](const std::string& what, double value) {
        std::ostringstream out;
        out << what << " " << value;
        problems.push_back(out.str());
    };
    if (text.GetOwner() == nullptr)
        return {"no owner"};
    const double dAngle = DrawnAngle(text);
    if (std::fabs(dAngle) > 1e-9)
        say("the text is drawn at an angle of", dAngle);
    const double w = text.TextWidth.GetValue();
    const double h = text.TextHeight.GetValue();
    double dBottom = -1e300;
    double dNear = 1e300;
    double dFar = -1e300;
    // Towards the parent's side on the page; an upright line's text takes
    // the side its box stands on.
    double dBack = b.x < e.x ? -1.0 : b.x > e.x ? 1.0 : 0.0;
    for (const CDPoint& corner : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(w, h), CDPoint(0, h)}) {
        const CDPoint p = text.TextToParent(text.MirrorInBox(corner));
        if (dBack == 0.0)
            dBack = p.x < e.x ? -1.0 : 1.0;
        dBottom = std::max(dBottom, p.y);
        dNear = std::min(dNear, (p.x - e.x) * dBack);
        dFar = std::max(dFar, (p.x - e.x) * dBack);
    }
    // Page y runs down: the box's bottom lies above the end's height.
    const double dAbove = e.y - dBottom;
    if (dAbove < kMinAbove)
        say("the box reaches down to the underline, above it by", dAbove);
    else if (dAbove > kMaxAbove)
        say("the box stands off the underline by", dAbove);
    if (dNear < kMinShort)
        say("the box reaches the free end, short of it by", dNear);
    else if (dNear > kMaxShort)
        say("the box stops away from the free end by", dNear);
    if (dFar - dNear < w - 1e-6)
        say("the box is narrower on the page than its text, by", w - (dFar - dNear));
    return problems;
}

}  // namespace linetext
