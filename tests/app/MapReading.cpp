// The reader's checks of a map: texts and shapes taken from the page as the
// drawing places them (the text laid out afresh as drawing lays it out).
#include "tests/app/MapReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/cells/DRect.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextMetrics.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "maps/BranchTopic.h"
#include "tests/support/shapes/LineTextPlace.h"

namespace mapreading {

namespace {

// Judges whether a drawn map can be read, returning each problem as a sentence, mostly with page
// coordinates; an empty list means the check found nothing. The checks gather shapes, map objects
// or texts from the root group, then work on page geometry. Where a text's extent matters, it is
// laid out again and its corners are carried to the page as a quad. Quads are compared with other
// quads, line outlines, boxes or the theme's ellipse, mainly by projecting both onto a direction
// and looking for a gap. No state is kept between calls.
constexpr double kPi = 3.14159265358979323846;
// Rounding of the placement's sums: an upright text's angle may come out a
// few ulps past 90 degrees.
constexpr double kAngleSlack = 1e-9;

using Quad = std::array<CDPoint, 4>;

// The shapes of the page, groups before their members.
void Collect(const CPaint& shape, std::vector<const CPaint*>& out)
{
    out.push_back(&shape);
    for (int i = 0; i < shape.GetMemberCount(); ++i)
        if (const CPaint* pMember = shape.GetMember(i))
            Collect(*pMember, out);
}

// Starts at the root's members, so the root group itself is not in the list; null members are
// passed over at all depths.
std::vector<const CPaint*> AllShapes(const CGroup& root)
{
    std::vector<const CPaint*> shapes;
    for (int i = 0; i < root.GetMemberCount(); ++i)
        if (const CPaint* pMember = root.GetMember(i))
            Collect(*pMember, shapes);
    return shapes;
}

// The texts drawn: each shape's own block with a text.
std::vector<CTextBlock*> Texts(const CGroup& root)
{
    std::vector<CTextBlock*> blocks;
    for (const CPaint* pShape : AllShapes(root)) {
        // Groups are left out, and the owner test below drops a block that belongs to another
        // shape. Without it one block could be listed twice, and OverlappingTopics would report
        // the text as overlapping itself.
        if (dynamic_cast<const CShape*>(pShape) == nullptr)
            continue;
        CTextBlock* pBlock = const_cast<CPaint*>(pShape)->GetTextBlock(0);
        if (pBlock != nullptr && pBlock->GetOwner() == pShape && !pBlock->GetText().IsEmpty())
            blocks.push_back(pBlock);
    }
    return blocks;
}

// Looks at the root's direct members only and keeps their page order. The central theme is not
// among them: the checks fetch it separately with FindCentralTheme.
std::vector<CPaint*> MapObjects(const CGroup& root)
{
    std::vector<CPaint*> objects;
    for (int i = 0; i < root.GetMemberCount(); ++i)
        if (CPaint* pMember = root.GetMember(i); pMember != nullptr && pMember->IsMapObject())
            objects.push_back(pMember);
    return objects;
}

std::string Text(const CTextBlock& block)
{
    return static_cast<const char*>(block.GetText());
}

std::string Point(const CDPoint& p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string Rect(const CDRect& r)
{
    return Point(CDPoint(r.left, r.top)) + "-" + Point(CDPoint(r.right, r.bottom));
}

double Distance(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The text laid out at its box's width, as drawing lays it out.
struct Laid {
    // The extent is in the text box's own coordinates; PageCorners takes it to the page.
    CDPoint min;
    CDPoint max;
    std::vector<CLayoutItem> items;
    // A line's nStart is an index into items, which is how TextsOutOfTheirBoxes finds the item
    // before a break.
    std::vector<CLayoutLine> lines;
};

Laid Layout(CTextBlock& block, double dScale)
{
    CTextLayout layout(block, GetTextMetricsSource(), dScale);
    layout.Compute(block.GetText(), block.TextWidth.GetValue(), true);
    // The results are held by value, so they outlive the local layout object.
    return {layout.GetExtentMin(), layout.GetExtentMax(), layout.GetItems(), layout.GetLines()};
}

// The laid-out text's corners on the page, as drawing places them.
Quad PageCorners(const CTextBlock& block, const Laid& laid)
{
    // The corners go round the box, so neighbours in the array form a side and 0 and 2 are
    // opposite. Overlap, Shrunk and SegmentEnters rely on this order.
    const CDPoint corners[] = {laid.min, CDPoint(laid.max.x, laid.min.y), laid.max,
                               CDPoint(laid.min.x, laid.max.y)};
    Quad quad;
    // Mirroring works in the box's coordinates, so it has to come before the step out of the box.
    for (size_t i = 0; i < 4; ++i)
        quad[i] = block.TextToParent(block.MirrorInBox(corners[i]));
    return quad;
}

// Whether two convex quadrilaterals overlap by more than dSlack across
// every separating direction their edges give.
bool Overlap(const Quad& a, const Quad& b, double dSlack)
{
    // Convex shapes are apart exactly when some side's normal shows a gap between their
    // projections, so the normals of both quads are tried and one gap settles the matter.
    for (const Quad* pQuad : {&a, &b}) {
        for (size_t i = 0; i < 4; ++i) {
            const CDPoint& p = (*pQuad)[i];
            const CDPoint& q = (*pQuad)[(i + 1) % 4];
            const double nx = -(q.y - p.y);
            const double ny = q.x - p.x;
            const double length = std::hypot(nx, ny);
            // A side of no length has no direction, and the projection would divide by zero.
            if (length == 0.0)
                continue;
            // Dividing by the normal's length gives projections in page units, so that they can be
            // compared with dSlack.
            auto project = [&](const Quad& quad) {
                double lo = std::numeric_limits<double>::infinity();
                double hi = -lo;
                for (const CDPoint& c : quad) {
                    const double d = (c.x * nx + c.y * ny) / length;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::make_pair(lo, hi);
            };
            const auto [aLo, aHi] = project(a);
            const auto [bLo, bHi] = project(b);
            // The shared stretch is the smaller upper end minus the larger lower end. With a slack
            // of 0.5, spans 0 to 10 and 9.7 to 20 share 0.3 and count as apart; 9 to 20 shares 1
            // and the next direction is tried.
            if (std::min(aHi, bHi) - std::max(aLo, bLo) <= dSlack)
                return false;
        }
    }
    return true;
}

// Swapped sides do no harm here: the corners still go round the rectangle, and Overlap takes the
// minimum and maximum of the projections.
Quad QuadOf(const CDRect& rect)
{
    return {CDPoint(rect.left, rect.top), CDPoint(rect.right, rect.top), CDPoint(rect.right, rect.bottom),
            CDPoint(rect.left, rect.bottom)};
}

// Where a parent takes children: the end of a branch's line (a boxed
// branch's tip), a central theme's or a plain shape's centre.
CDPoint AttachPoint(const CPaint& parent)
{
    if (parent.IsMapObject()) {
        CDPoint tip;
        // Control point 1 is the tip of a boxed branch. If it cannot be had, the branch is treated
        // like one with a line.
        if (parent.IsBigBranch() && parent.GetControlOnPage(1, tip))
            return tip;
        // The line is taken to be the last member. Its end is in the branch's coordinates, so the
        // branch, not the line, converts it to the page.
        if (const CPaint* pLine = parent.GetMemberCount() > 0 ? parent.GetMember(parent.GetMemberCount() - 1)
                                                              : nullptr)
            return parent.LocalToPage(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()));
    }
    // Also reached by a map object without members, which then takes children at its centre.
    const CDPoint& min = *parent.GetBoundsMin();
    const CDPoint& max = *parent.GetBoundsMax();
    return CDPoint((min.x + max.x) / 2, (min.y + max.y) / 2);
}

// The drawn outline's corner nearest to a page point.
double NearestOutlineCorner(const CShape& line, const CDPoint& page)
{
    // A line without rows leaves the distance infinite, so DetachedBranches reports it.
    double dBest = std::numeric_limits<double>::infinity();
    for (int s = 0; s < line.GetGeometryCount(); ++s) {
        const CGeometry* pSection = line.GetSection(s);
        for (int r = 0; pSection != nullptr && r < pSection->GetRowCount(); ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            dBest = std::min(
                dBest, Distance(page, line.LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()))));
        }
    }
    return dBest;
}

// The outline drawn by a shape of one closed section of straight sides (a
// boxed topic), its corners on the page; none for any other shape.
std::vector<CDPoint> StraightOutline(const CPaint* pOwner)
{
    const auto* pShape = dynamic_cast<const CShape*>(pOwner);
    const CGeometry* pSection = pShape != nullptr && pShape->Is2D() && pShape->GetGeometryCount() == 1
        ? pShape->GetSection(0)
        : nullptr;
    // Curved, open or multi-part outlines give an empty list, which callers read as no straight
    // outline rather than as a problem.
    if (pSection == nullptr || !pSection->IsClosed() || pSection->GetRowCount() < 4)
        return {};
    std::vector<CDPoint> outline;
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        const CGeometryRow* pRow = pSection->GetRow(r);
        // Row 0 is only the starting point, so its kind does not matter; one later row other than
        // a straight side rejects the whole outline.
        if (r != 0 && pRow->GetKind() != ROW_KIND_LINETO)
            return {};
        outline.push_back(pShape->LocalToPage(pRow->GetVertexPoint()));
    }
    return outline;
}

// A central theme's outline: the ellipse of its box, drawn as a polygon of
// 32 corners, so that inside it lies what is inside the ellipse shrunk by
// cos(pi / 32).
struct ThemeOutline {
    // For a theme 200 wide, half the width is 100 and cos(pi / 32) is about 0.9952, so rx becomes
    // about 99.52.
    explicit ThemeOutline(const CPaint& theme)
        : centre((theme.GetBoundsMin()->x + theme.GetBoundsMax()->x) / 2,
                 (theme.GetBoundsMin()->y + theme.GetBoundsMax()->y) / 2)
        , rx((theme.GetBoundsMax()->x - theme.GetBoundsMin()->x) / 2 * std::cos(kPi / 32))
        , ry((theme.GetBoundsMax()->y - theme.GetBoundsMin()->y) / 2 * std::cos(kPi / 32))
    {
    }
    // Whether the point lies inside, dSlack in from the outline.
    bool Holds(const CDPoint& p, double dSlack) const
    {
        // A radius no larger than the slack leaves no inside, and the divisions below would be by
        // zero or by a negative number.
        if (rx <= dSlack || ry <= dSlack)
            return false;
        const double dx = (p.x - centre.x) / (rx - dSlack);
        const double dy = (p.y - centre.y) / (ry - dSlack);
        // A point exactly on the reduced ellipse counts as inside.
        return dx * dx + dy * dy <= 1.0;
    }
    CDPoint centre;
    // Half the width and height, already reduced by the cosine factor; Holds takes dSlack off on
    // top of that.
    double rx;
    double ry;
};

// The quad drawn dSlack in from each side (a parallelogram's corners moved
// along both their sides).
Quad Shrunk(const Quad& quad, double dSlack)
{
    // Moves are measured on the untouched quad and added to the copy, so a corner moved earlier
    // does not disturb its neighbours.
    Quad inner = quad;
    for (size_t i = 0; i < 4; ++i) {
        const CDPoint& p = quad[i];
        for (const CDPoint& q : {quad[(i + 1) % 4], quad[(i + 3) % 4]}) {
            const double d = Distance(p, q);
            // A side of at most twice the slack is not shortened, or its ends would meet or pass
            // each other. With a slack of 0.5, a 10 by 4 rectangle becomes 9 by 3, while a side
            // 0.8 long keeps its length.
            if (d > 2.0 * dSlack) {
                inner[i].x += (q.x - p.x) / d * dSlack;
                inner[i].y += (q.y - p.y) / d * dSlack;
            }
        }
    }
    return inner;
}

// Whether the segment a-b passes through the inside of a convex quad (one
// touching its sides does not): no edge of either separates them.
bool SegmentEnters(const CDPoint& a, const CDPoint& b, const Quad& quad)
{
    // The normals are not scaled to unit length, because only the order of the projections matters
    // and there is no slack to compare.
    auto separates = [&](double nx, double ny) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const CDPoint& c : quad) {
            lo = std::min(lo, c.x * nx + c.y * ny);
            hi = std::max(hi, c.x * nx + c.y * ny);
        }
        const double da = a.x * nx + a.y * ny;
        const double db = b.x * nx + b.y * ny;
        // Equality counts as separated, which is what lets a segment touch a side. For a quad from
        // y 0 to 4, a segment from y -1 to 0 stays outside, and one from -1 to 1 is not separated
        // in this direction.
        return std::max(da, db) <= lo || std::min(da, db) >= hi;
    };
    for (size_t i = 0; i < 4; ++i)
        if (separates(-(quad[(i + 1) % 4].y - quad[i].y), quad[(i + 1) % 4].x - quad[i].x))
            return false;
    // The segment's own normal comes last. A segment of no length gives a zero normal and all
    // projections 0, so it never enters.
    return !separates(-(b.y - a.y), b.x - a.x);
}

// A branch's line: its one-dimensional member with an outline.
const CShape* LineOf(const CPaint& branch)
{
    // The first match wins. Null means the object has no drawn line, and callers then skip it.
    for (int i = 0; i < branch.GetMemberCount(); ++i) {
        const auto* pLine = dynamic_cast<const CShape*>(branch.GetMember(i));
        if (pLine != nullptr && !pLine->Is2D() && pLine->GetGeometryCount() > 0)
            return pLine;
    }
    return nullptr;
}

// The sides of a line's drawn outline on the page, each section closed.
std::vector<std::pair<CDPoint, CDPoint>> OutlineSides(const CShape& line)
{
    std::vector<std::pair<CDPoint, CDPoint>> sides;
    for (int s = 0; s < line.GetGeometryCount(); ++s) {
        const CGeometry* pSection = line.GetSection(s);
        std::vector<CDPoint> points;
        for (int r = 0; pSection != nullptr && r < pSection->GetRowCount(); ++r)
            points.push_back(line.LocalToPage(pSection->GetRow(r)->GetVertexPoint()));
        // Written as i + 1 < size because size() - 1 would wrap round for an empty section.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            sides.emplace_back(points[i], points[i + 1]);
        // Two points would only give the same side back again. If the last point repeats the
        // first, the added side has no length and SegmentEnters ignores it.
        if (points.size() > 2)
            sides.emplace_back(points.back(), points.front());
    }
    return sides;
}

// The points of a topic the central theme must not hold: a boxed topic's
// outline, corners and the middles of its sides; else the point of its
// rectangle nearest the theme's centre.
std::vector<CDPoint> TopicPointsNear(CPaint& branch, const CDRect& topic, const CDPoint& centre)
{
    CPaint* pBox = GetTopicBox(branch);
    std::vector<CDPoint> points = StraightOutline(pBox);
    // The count is fixed before the loop because the midpoints go into the same vector; four
    // corners end as eight points. The references are taken anew on each turn, since appending may
    // move the storage.
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const CDPoint& a = points[i];
        const CDPoint& b = points[(i + 1) % n];
        points.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    // Clamping gives the nearest point: a topic from x 10 to 30 and a centre at x 50 give 30. The
    // inner min and max are needed because std::clamp requires ordered bounds. A box without a
    // straight outline adds no points.
    if (pBox == nullptr)
        points.emplace_back(
            std::clamp(centre.x, std::min(topic.left, topic.right), std::max(topic.left, topic.right)),
            std::clamp(centre.y, std::min(topic.top, topic.bottom), std::max(topic.top, topic.bottom)));
    return points;
}

}  // namespace

// Names a shape in the messages by the text of its block 0, without checking the block's owner; a
// shape without a block gives empty quotes.
std::string Describe(const CPaint* pShape)
{
    if (pShape == nullptr)
        return "(none)";
    const CTextBlock* pBlock = const_cast<CPaint*>(pShape)->GetTextBlock(0);
    return "\"" + (pBlock != nullptr ? Text(*pBlock) : std::string()) + "\"";
}

Problems UpsideDownTexts(const CGroup& root)
{
    Problems problems;
    for (CTextBlock* pBlock : Texts(root)) {
        const double dAngle = linetext::DrawnAngle(*pBlock);
        // The range leaves out -90 degrees and includes +90, so only one of the two upright
        // directions is accepted. A text at 45 degrees passes; 135 and -90 are reported. The
        // slack, in radians, moves both limits up slightly.
        if (dAngle > -kPi / 2 + kAngleSlack && dAngle <= kPi / 2 + kAngleSlack)
            continue;
        std::ostringstream out;
        out << "text \"" << Text(*pBlock) << "\" drawn at " << dAngle * 180.0 / kPi << " degrees";
        problems.push_back(out.str());
    }
    return problems;
}

Problems TiltedTexts(const CGroup& root)
{
    Problems problems;
    for (CTextBlock* pBlock : Texts(root)) {
        const double dAngle = linetext::DrawnAngle(*pBlock);
        // The tolerance is in radians, about 0.00006 degrees, and only absorbs rounding.
        if (std::fabs(dAngle) <= 1e-6)
            continue;
        std::ostringstream out;
        out << "text \"" << Text(*pBlock) << "\" drawn at " << dAngle * 180.0 / kPi << " degrees, not level";
        problems.push_back(out.str());
    }
    return problems;
}

Problems TextsOnLines(const CGroup& root, double dScale)
{
    Problems problems;
    const std::vector<CPaint*> objects = MapObjects(root);
    for (CPaint* pBranch : objects) {
        const CShape* pOwn = LineOf(*pBranch);
        CTextBlock* pBlock = pOwn != nullptr ? const_cast<CShape*>(pOwn)->GetTextBlock(0) : nullptr;
        // Only a text owned by the branch's line itself is checked here; a text held by a topic's
        // box is not.
        if (pBlock == nullptr || pBlock->GetOwner() != pOwn || pBlock->GetText().IsEmpty())
            continue;
        // Drawn in by half a unit at the drawing scale, so that a line just grazing the text's
        // edge is not reported.
        const Quad text = Shrunk(PageCorners(*pBlock, Layout(*pBlock, dScale)), 0.5 * dScale);
        // Covers the lines that meet this branch: its own, its parent's and those of its direct
        // sub-branches. TextsOnOtherLines takes the rest.
        std::vector<std::pair<const CPaint*, std::string>> lines = {{pBranch, "its own line"}};
        if (const CPaint* pParent = pBranch->GetParentBranch())
            lines.emplace_back(pParent, "the line of its parent " + Describe(pParent));
        for (const CPaint* pOther : objects)
            if (pOther->GetParentBranch() == pBranch)
                lines.emplace_back(pOther, "the line of its sub-branch " + Describe(pOther));
        for (const auto& [pOwner, what] : lines) {
            const CShape* pLine = LineOf(*pOwner);
            if (pLine == nullptr)
                continue;
            for (const auto& [a, b] : OutlineSides(*pLine))
                if (SegmentEnters(a, b, text)) {
                    problems.push_back("text \"" + Text(*pBlock) + "\" from " + Point(text[0]) + " to "
                                       + Point(text[2]) + " is crossed by " + what + " from " + Point(a)
                                       + " to " + Point(b));
                    // One report for each crossing line is enough; this leaves only the loop over
                    // sides, and the remaining lines are still tested.
                    break;
                }
        }
    }
    return problems;
}

Problems TextsOnOtherLines(const CGroup& root, double dScale)
{
    Problems problems;
    const std::vector<CPaint*> objects = MapObjects(root);
    // Each line's drawn sides and their bounds, read once: the map's other
    // lines are many, and most lie far from a given text.
    struct Line {
        const CPaint* pBranch;
        std::vector<std::pair<CDPoint, CDPoint>> sides;
        CDRect bounds;
    };
    std::vector<Line> lines;
    for (const CPaint* pBranch : objects)
        if (const CShape* pLine = LineOf(*pBranch)) {
            Line line{pBranch, OutlineSides(*pLine), CDRect()};
            // A line without sides has no first point to start the bounds from and cannot cross a
            // text.
            if (line.sides.empty())
                continue;
            // The bounds start from a real point, since starting from an empty rectangle could
            // stretch them to the page's origin.
            line.bounds = CDRect(line.sides[0].first.x, line.sides[0].first.y, line.sides[0].first.x,
                                 line.sides[0].first.y);
            for (const auto& [a, b] : line.sides)
                for (const CDPoint& p : {a, b}) {
                    line.bounds.left = std::min(line.bounds.left, p.x);
                    line.bounds.right = std::max(line.bounds.right, p.x);
                    line.bounds.top = std::min(line.bounds.top, p.y);
                    line.bounds.bottom = std::max(line.bounds.bottom, p.y);
                }
            lines.push_back(std::move(line));
        }
    for (CPaint* pBranch : objects) {
        const CShape* pOwn = LineOf(*pBranch);
        CTextBlock* pBlock = pOwn != nullptr ? const_cast<CShape*>(pOwn)->GetTextBlock(0) : nullptr;
        if (pBlock == nullptr || pBlock->GetOwner() != pOwn || pBlock->GetText().IsEmpty())
            continue;
        const Quad text = Shrunk(PageCorners(*pBlock, Layout(*pBlock, dScale)), 0.5 * dScale);
        // Upright bounds of the possibly tilted text, needed only for the quick rejection below.
        double left = text[0].x, right = text[0].x, top = text[0].y, bottom = text[0].y;
        for (const CDPoint& c : text) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        for (const Line& line : lines) {
            const CPaint* pOther = line.pBranch;
            // The branch's own line and those of its parent and sub-branches belong to
            // TextsOnLines, so a crossing is not reported by both checks.
            if (pOther == pBranch || pOther == pBranch->GetParentBranch()
                || pOther->GetParentBranch() == pBranch)
                continue;
            // Bounds that do not meet rule out a crossing without testing the sides. The
            // comparisons are strict, so bounds that only touch go on to the exact test.
            if (line.bounds.right < left || line.bounds.left > right || line.bounds.bottom < top
                || line.bounds.top > bottom)
                continue;
            for (const auto& [a, b] : line.sides)
                if (SegmentEnters(a, b, text)) {
                    problems.push_back("text \"" + Text(*pBlock) + "\" is crossed by the line of "
                                       + Describe(pOther));
                    break;
                }
        }
    }
    return problems;
}

Problems OverlappingTopics(const CGroup& root)
{
    Problems problems;
    const std::vector<CPaint*> objects = MapObjects(root);
    std::vector<CDRect> topics;
    // One rectangle per object in the same order, so that an index serves both lists.
    for (const CPaint* pObject : objects)
        topics.push_back(pObject->GetTopicOrBounds());
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j)
            if (Overlap(QuadOf(topics[i]), QuadOf(topics[j]), 0.5))
                problems.push_back("topics " + Describe(objects[i]) + " " + Rect(topics[i]) + " and "
                                   + Describe(objects[j]) + " " + Rect(topics[j]) + " overlap");
    // A drawn topic on the central theme hides a part of both.
    if (const CPaint* pTheme = root.FindCentralTheme()) {
        const ThemeOutline theme(*pTheme);
        for (size_t i = 0; i < objects.size(); ++i)
            for (const CDPoint& point : TopicPointsNear(*objects[i], topics[i], theme.centre))
                if (theme.Holds(point, 0.5)) {
                    problems.push_back("topic " + Describe(objects[i]) + " reaches " + Point(point)
                                       + ", inside the central theme " + Describe(pTheme) + " around "
                                       + Point(theme.centre));
                    break;
                }
    }
    const std::vector<CTextBlock*> texts = Texts(root);
    // Without a view context the texts are laid out at a scale of 1.
    const double dScale = root.GetViewContext() != nullptr ? root.GetViewContext()->GetDrawingScale() : 1.0;
    std::vector<Quad> quads;
    // Layouts are made once per text here rather than once per pair in the double loop.
    for (CTextBlock* pBlock : texts)
        quads.push_back(PageCorners(*pBlock, Layout(*pBlock, dScale)));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(quads[i], quads[j], 0.5))
                problems.push_back("texts \"" + Text(*texts[i]) + "\" and \"" + Text(*texts[j])
                                   + "\" overlap");
    return problems;
}

Problems DetachedBranches(const CGroup& root)
{
    Problems problems;
    const double dScale = root.GetViewContext() != nullptr ? root.GetViewContext()->GetDrawingScale() : 1.0;
    for (CPaint* pBranch : MapObjects(root)) {
        CDPoint begin;
        const CPaint* pParent = pBranch->GetParentBranch();
        // Control point 0 is where the branch begins. A branch without a parent, or without that
        // point, has nothing to be detached from, but its line is still checked below.
        if (pParent != nullptr && pBranch->GetControlOnPage(0, begin)) {
            const CDPoint attach = AttachPoint(*pParent);
            if (Distance(begin, attach) > 5.0 * dScale)
                problems.push_back("branch " + Describe(pBranch) + " begins at " + Point(begin)
                                   + ", its parent " + Describe(pParent) + " takes children at "
                                   + Point(attach));
        }
        // The band is at most 10 wide: its corners lie within 5 of the
        // line's ends, and a little more for rounding.
        for (int i = 0; i < pBranch->GetMemberCount(); ++i) {
            // Unlike LineOf, this takes in all one-dimensional members with an outline, not just
            // the first.
            const auto* pLine = dynamic_cast<const CShape*>(pBranch->GetMember(i));
            if (pLine == nullptr || pLine->Is2D() || pLine->GetGeometryCount() == 0)
                continue;
            for (const CDPoint& end : {CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()),
                                       CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue())}) {
                // The line's ends are stored in the branch's coordinates, while its outline rows
                // are in the line's own; each is converted by the shape it belongs to before they
                // are compared.
                const CDPoint page = pBranch->LocalToPage(end);
                const double d = NearestOutlineCorner(*pLine, page);
                if (d > 6.0 * dScale)
                    problems.push_back("the line of " + Describe(pBranch) + " is drawn " + std::to_string(d)
                                       + " away from its end at " + Point(page));
            }
        }
    }
    return problems;
}

Problems TextsOutOfTheirBoxes(const CGroup& root, double dScale)
{
    Problems problems;
    // A hundredth of a unit at the drawing scale, for rounding only.
    const double dSlack = 0.01 * dScale;
    for (CTextBlock* pBlock : Texts(root)) {
        const Laid laid = Layout(*pBlock, dScale);
        const double w = pBlock->TextWidth.GetValue();
        const double h = pBlock->TextHeight.GetValue();
        std::ostringstream out;
        // A text may be narrow enough and still stick out. At a scale of 1, an extent from 5 to 52
        // in a box 50 wide measures 47, yet 52 is beyond 50.01 and it is reported.
        if (laid.max.x - laid.min.x > w + dSlack || laid.min.x < -dSlack || laid.max.x > w + dSlack)
            out << "is " << laid.max.x - laid.min.x << " wide in a box " << w << " wide; ";
        if (laid.max.y - laid.min.y > h + dSlack || laid.min.y < -dSlack || laid.max.y > h + dSlack)
            out << "is " << laid.max.y - laid.min.y << " high in a box " << h << " high; ";
        for (const CLayoutLine& line : laid.lines) {
            // The first line has no break before it, and a line starting past the last item has no
            // item to look at.
            if (line.nStart == 0 || line.nStart >= laid.items.size())
                continue;
            const CLayoutItem& start = laid.items[line.nStart];
            const CLayoutItem& before = laid.items[line.nStart - 1];
            // A soft break is acceptable after a space or a hyphen. It splits a word when the item
            // before is neither and is marked as a piece.
            if ((start.nFlags & LAYOUT_SOFT_BREAK) != 0
                && (before.nFlags & (LAYOUT_SPACE | LAYOUT_HYPHEN)) == 0
                && (before.nFlags & LAYOUT_PIECE) != 0)
                out << "breaks inside a word at " << before.nEnd << "; ";
        }
        // All the findings for one text are joined into a single problem.
        if (!out.str().empty())
            problems.push_back("text \"" + Text(*pBlock) + "\" " + out.str());
    }
    return problems;
}

Problems ThemeTextOutsideOutline(const CGroup& root, double dScale)
{
    Problems problems;
    const CPaint* pTheme = root.FindCentralTheme();
    // A missing theme is itself a problem, whereas a theme without text has nothing to check and
    // passes.
    if (pTheme == nullptr)
        return {"no central theme"};
    CTextBlock* pBlock = const_cast<CPaint*>(pTheme)->GetTextBlock(0);
    if (pBlock == nullptr || pBlock->GetText().IsEmpty())
        return problems;
    const ThemeOutline outline(*pTheme);
    // The outline is convex, so four corners inside mean the whole text is inside. Each corner
    // outside gives its own report.
    for (const CDPoint& corner : PageCorners(*pBlock, Layout(*pBlock, dScale))) {
        if (!outline.Holds(corner, 0.0))
            problems.push_back("the theme's text \"" + Text(*pBlock) + "\" reaches " + Point(corner)
                               + ", outside its outline around " + Point(outline.centre));
    }
    return problems;
}

Problems TextsOutsideTheirOutlines(const CGroup& root, double dScale)
{
    Problems problems;
    for (CTextBlock* pBlock : Texts(root)) {
        const std::vector<CDPoint> outline = StraightOutline(pBlock->GetOwner());
        // Texts whose owner draws no straight closed outline are not judged here.
        if (outline.empty())
            continue;
        const double dSlack = 0.01 * dScale;
        for (const CDPoint& corner : PageCorners(*pBlock, Layout(*pBlock, dScale))) {
            // Inside by the crossing count, or within the slack of a side.
            bool bInside = false;
            double dNearest = std::numeric_limits<double>::infinity();
            // j trails i by one and starts at the last corner, so the closing side is included.
            for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
                const CDPoint& a = outline[i];
                const CDPoint& b = outline[j];
                // Counts the sides to the right of the corner. In a square from 0 to 10, the point
                // (4, 5) has one and is inside; (12, 5) has none. Comparing with > on both ends
                // counts a shared corner once and rules out level sides, so the division is never
                // by zero.
                if ((a.y > corner.y) != (b.y > corner.y)
                    && corner.x < (b.x - a.x) * (corner.y - a.y) / (b.y - a.y) + a.x)
                    bInside = !bInside;
                const CDPoint ab(b.x - a.x, b.y - a.y);
                const double dLength = ab.x * ab.x + ab.y * ab.y;
                // The position along the side nearest to the corner, held between its two ends; a
                // side of no length is treated as its first point.
                const double t = dLength > 0.0
                    ? std::clamp(((corner.x - a.x) * ab.x + (corner.y - a.y) * ab.y) / dLength, 0.0, 1.0)
                    : 0.0;
                dNearest = std::min(dNearest, Distance(corner, CDPoint(a.x + t * ab.x, a.y + t * ab.y)));
            }
            if (!bInside && dNearest > dSlack) {
                problems.push_back("text \"" + Text(*pBlock) + "\" reaches " + Point(corner)
                                   + ", outside the outline drawn around it");
                // One corner outside is enough to report the text, unlike in
                // ThemeTextOutsideOutline.
                break;
            }
        }
    }
    return problems;
}

Problems ShapesOutOfView(const CGroup& root, const CViewContext& context, const RECT& client)
{
    Problems problems;
    auto outside = [&](const CDRect& page, const std::string& what) {
        CRect rc = context.PageToDeviceRect(page);
        // The mapping to device units may swap the sides, and the comparisons below need left
        // before right and top before bottom.
        rc.NormalizeRect();
        // A shape may touch the client area's edges; only going beyond them is reported.
        if (rc.left < client.left || rc.top < client.top || rc.right > client.right
            || rc.bottom > client.bottom) {
            std::ostringstream out;
            out << what << " shown at " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom
                << " outside the view " << client.right << " x " << client.bottom;
            problems.push_back(out.str());
        }
    };
    for (int i = 0; i < root.GetMemberCount(); ++i) {
        const CPaint* pMember = root.GetMember(i);
        const CDPoint& a = *pMember->GetBoundsMin();
        const CDPoint& b = *pMember->GetBoundsMax();
        outside(CDRect(a.x, a.y, b.x, b.y), "shape " + Describe(pMember));
    }
    // Texts are checked apart from the shapes, since a text can reach beyond the bounds of the
    // shape that owns it.
    for (CTextBlock* pBlock : Texts(root)) {
        const Quad quad = PageCorners(*pBlock, Layout(*pBlock, context.GetDrawingScale()));
        // Built up from the first corner, because a tilted text needs the upright rectangle around
        // all four corners for the conversion.
        CDRect box(quad[0].x, quad[0].y, quad[0].x, quad[0].y);
        for (const CDPoint& p : quad) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
        outside(box, "text \"" + Text(*pBlock) + "\"");
    }
    return problems;
}

}  // namespace mapreading
