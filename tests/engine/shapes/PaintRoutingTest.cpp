// Routing of shape-glued ends on small pages of boxes: the side bounds and the
// extreme side of turned and mirrored targets, the side facing a point, the
// nearest pair, and the pair of sides for two targets by where they lie and
// where their neighbours lie. Every case of the pair is also run mirrored
// (left-right, up-down, across the diagonal and, for the partly overlapping
// pairs, with the two targets exchanged), and must give the mirrored sides.
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

struct Box {
    double l, t, r, b;  // page units, t the least y
};

// The targets of the routed line and the shapes joined to each by other
// lines shape-glued at both ends.
struct Scene {
    Box begin;
    Box end;
    std::vector<Box> beginNeighbours;
    std::vector<Box> endNeighbours;
};

class CRoutePage {
public:
    CTestShape* AddBox(const Box& box, double dAngle = 0.0)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(box.r - box.l, box.b - box.t, (box.l + box.r) / 2, (box.t + box.b) / 2);
        pBox->GetTransformCells()->Angle.SetValue(dAngle);
        return static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pBox)));
    }
    // A line whose ends are glued to the two shapes (shape glue unless
    // given), registered with the page.
    CEditShape* Join(CPaint* pBegin, CPaint* pEnd, int nBeginType = 1, int nEndType = 1)
    {
        auto pLine = std::make_unique<CEditShape>();
        pLine->MakeOneDimensional();
        auto* pRaw = static_cast<CEditShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pLine)));
        if (pBegin != nullptr)
            pRaw->Glue(0, pBegin, nBeginType == 1 ? -1 : 0);
        if (pEnd != nullptr)
            pRaw->Glue(1, pEnd, nEndType == 1 ? -1 : 0);
        return pRaw;
    }
    // The routed line between the scene's targets, with the neighbours
    // joined to them unless bAlone.
    CEditShape* Build(const Scene& scene, bool bAlone)
    {
        m_pBegin = AddBox(scene.begin);
        m_pEnd = AddBox(scene.end);
        CEditShape* pLine = Join(m_pBegin, m_pEnd);
        if (!bAlone) {
            for (const Box& box : scene.beginNeighbours)
                Join(m_pBegin, AddBox(box));
            for (const Box& box : scene.endNeighbours)
                Join(AddBox(box), m_pEnd);
        }
        return pLine;
    }

    CShapePage m_Page;
    CTestShape* m_pBegin = nullptr;
    CTestShape* m_pEnd = nullptr;
};

// The line's begin and end sides as "begin end".
std::string Pair(int nBegin, int nEnd)
{
    return std::to_string(nBegin) + " " + std::to_string(nEnd);
}

std::string Sides(const CPaint* pLine)
{
    int b = 0;
    int e = 0;
    pLine->ChooseGlueSides(b, e);
    return Pair(b, e);
}

// The direction (0 least x, 1 greatest y, 2 greatest x, 3 least y) of the
// side handle of an upright box, and back.
int DirectionOf(int nHandle)
{
    return (nHandle - 1) / 2;
}

int HandleOf(int nDirection)
{
    return nDirection * 2 + 1;
}

// A mirror of the page: how it moves points and directions, and whether it
// exchanges the two targets.
struct Mirror {
    const char* id;
    std::function<CDPoint(CDPoint)> point;
    int directions[4];
    bool bSwap;
};

const Mirror kMirrors[] = {
    {"as-is", [](CDPoint p) { return p; }, {0, 1, 2, 3}, false},
    {"left-right", [](CDPoint p) { return CDPoint(-p.x, p.y); }, {2, 1, 0, 3}, false},
    {"up-down", [](CDPoint p) { return CDPoint(p.x, -p.y); }, {0, 3, 2, 1}, false},
    {"both", [](CDPoint p) { return CDPoint(-p.x, -p.y); }, {2, 3, 0, 1}, false},
    {"diagonal", [](CDPoint p) { return CDPoint(p.y, p.x); }, {3, 2, 1, 0}, false},
    {"diagonal-left-right", [](CDPoint p) { return CDPoint(-p.y, p.x); }, {3, 0, 1, 2}, false},
    {"diagonal-up-down", [](CDPoint p) { return CDPoint(p.y, -p.x); }, {1, 2, 3, 0}, false},
    {"diagonal-both", [](CDPoint p) { return CDPoint(-p.y, -p.x); }, {1, 0, 3, 2}, false},
};

Box Mirrored(const Mirror& m, const Box& box)
{
    const CDPoint a = m.point(CDPoint(box.l, box.t));
    const CDPoint b = m.point(CDPoint(box.r, box.b));
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Scene Mirrored(const Mirror& m, const Scene& scene)
{
    Scene out;
    out.begin = Mirrored(m, scene.begin);
    out.end = Mirrored(m, scene.end);
    for (const Box& box : scene.beginNeighbours)
        out.beginNeighbours.push_back(Mirrored(m, box));
    for (const Box& box : scene.endNeighbours)
        out.endNeighbours.push_back(Mirrored(m, box));
    if (m.bSwap) {
        std::swap(out.begin, out.end);
        std::swap(out.beginNeighbours, out.endNeighbours);
    }
    return out;
}

CDRect RectOf(const Box& box)
{
    return CDRect(box.l, box.t, box.r, box.b);
}

struct RouteCase {
    const char* id;
    Scene scene;
    int nBegin, nEnd;          // the sides with the neighbours
    int nNearBegin, nNearEnd;  // the nearest pair, without them
    bool bSwapMirror;          // the pair is also run with the targets exchanged
    bool bMirrors = true;      // false: equal counts, which no mirror keeps
};

// Begin and end targets used by several cases (unit drawing scale: the
// avoidance boxes shrink by 1, the tolerance is 1e-5).
const Box kTall{200, 0, 300, 200};  // right of kSmall, its rows covering kSmall's
const Box kSmall{0, 20, 50, 60};    // sides 1 (0, 40), 3 (25, 60), 5 (50, 40), 7 (25, 20)
const Box kLowRight{200, 200, 300, 300};
const Box kCorner{0, 0, 100, 80};  // sides 5 (100, 40), 3 (50, 80)
const Box kSquare{0, 0, 100, 100};

std::vector<RouteCase> RouteCases()
{
    const Box far{400, 0, 450, 50};
    return {
        // Straight across (code 0x02): the begin leaves by its least-x side;
        // its middle lies within the end's rows, the end enters opposite.
        {"straight", {{200, 0, 300, 100}, kSmall, {far}, {}}, 1, 5, 1, 5, false},
        // The begin's middle (200, 100) lies past the end's greatest y: a
        // neighbour of the end in the straight way to the end's side 5 turns
        // the end to its greatest-y side (3).
        {"straight-end-neighbour-blocks", {kTall, kSmall, {}, {{100, 40, 120, 55}}}, 1, 3, 1, 5, false},
        {"straight-way-clear", {kTall, kSmall, {}, {{0, 300, 50, 350}}}, 1, 5, 1, 5, false},
        {"straight-begin-neighbour-blocks", {kTall, kSmall, {{100, 40, 120, 55}}, {}}, 1, 3, 1, 5, false},
        // Both ways blocked by the end's neighbours: the default stays.
        {"straight-both-ways-blocked",
         {kTall, kSmall, {}, {{100, 40, 120, 55}, {100, 80, 120, 95}}},
         1,
         5,
         1,
         5,
         false},
        // The end's own neighbours decide before the begin's.
        {"straight-own-neighbours-first",
         {kTall, kSmall, {{100, 80, 120, 95}}, {{100, 40, 120, 55}}},
         1,
         3,
         1,
         5,
         false},
        // Code 0x07: the begin lies within the end's rows, the end leaves by
        // its greatest-x side (5 at (50, 100)), which lies past the begin's
        // rows: the begin avoids a neighbour towards its greatest-y side.
        {"within-rows", {{200, 40, 300, 60}, {0, 0, 50, 200}, {{0, 300, 50, 350}}, {}}, 1, 5, 1, 5, false},
        {"within-rows-blocked",
         {{200, 40, 300, 60}, {0, 0, 50, 200}, {{100, 52, 120, 58}}, {}},
         3,
         5,
         1,
         5,
         false},
        // Code 0x01: apart on both axes; neighbours counted beyond the sides.
        {"diagonal-begin-crowded-left",
         {kLowRight, kCorner, {{0, 220, 50, 260}, {60, 250, 100, 290}}, {}},
         1,
         5,
         7,
         5,
         false},
        {"diagonal-begin-crowded-below",
         {kLowRight, kCorner, {{210, 0, 290, 50}, {220, 120, 260, 160}}, {}},
         7,
         3,
         7,
         5,
         false},
        {"diagonal-end-crowded-right",
         {kLowRight, kCorner, {}, {{150, 0, 180, 50}, {130, 60, 170, 90}}},
         1,
         5,
         7,
         5,
         false},
        {"diagonal-end-crowded-above",
         {kLowRight, kCorner, {}, {{0, 150, 40, 190}, {50, 120, 90, 140}}},
         7,
         3,
         7,
         5,
         false},
        // A neighbour in the straight way to the end's side 5 turns it to
        // its greatest-y side.
        {"diagonal-begin-crowded-left-blocked",
         {kLowRight, kCorner, {{0, 220, 50, 260}, {60, 250, 100, 290}, {120, 50, 140, 70}}, {}},
         1,
         3,
         7,
         5,
         false},
        {"diagonal-end-crowded-right-blocked",
         {kLowRight, kCorner, {}, {{300, 0, 350, 20}, {120, 210, 140, 240}}},
         7,
         5,
         7,
         5,
         false},
        // Neighbours beyond no side: the nearest pair.
        {"diagonal-no-neighbour-beyond", {kLowRight, kCorner, {{210, 320, 290, 350}}, {}}, 7, 5, 7, 5, false},
        // Code 0x03, partly overlapping rows: both middles within reach.
        {"partial-both-tests", {{200, 40, 300, 140}, kSquare, {far}, {}}, 1, 5, 1, 5, true},
        // The begin's middle (200, 120) lies past the end's rows: the end
        // avoids its neighbour towards its greatest-y side.
        {"partial-first-test-end-avoids",
         {{200, 40, 300, 200}, kSquare, {}, {{120, 60, 140, 90}}},
         1,
         3,
         1,
         5,
         true},
        // The end's middle lies before the begin's rows: the begin avoids
        // towards its least-y side.
        {"partial-second-test-begin-avoids",
         {{200, 60, 300, 110}, kSquare, {{150, 65, 170, 80}}, {}},
         7,
         5,
         1,
         5,
         true},
        // Neither test: the end's neighbours right of it outnumber the
        // begin's left of it, the end keeps its side and the begin avoids.
        {"partial-counts-end",
         {{200, 60, 300, 200}, kSquare, {}, {{150, 300, 180, 350}, {150, 70, 160, 100}}},
         7,
         5,
         1,
         5,
         true},
        {"partial-counts-begin",
         {{200, 60, 300, 200}, kSquare, {{120, 300, 150, 340}, {120, 60, 140, 90}}, {}},
         1,
         3,
         1,
         5,
         true},
        // As many neighbours beyond the begin as beyond the end: the begin
        // leaves by its crowded side and the end avoids.
        {"diagonal-counts-equal",
         {kLowRight,
          kCorner,
          {{0, 220, 50, 260}, {60, 250, 100, 290}, {120, 50, 140, 70}},
          {{300, 0, 350, 20}, {400, 0, 450, 20}, {500, 0, 550, 20}}},
         1,
         3,
         7,
         5,
         false,
         false},
        // Equal counts: the begin keeps its side, the end avoids.
        {"partial-counts-equal",
         {{200, 60, 300, 200}, kSquare, {{120, 60, 140, 90}}, {{150, 300, 180, 350}}},
         1,
         3,
         1,
         5,
         false,
         false},
    };
}

TEST(PaintRouting, PairsOfSidesByPositionAndNeighboursMirrored)
{
    std::set<int> codes;
    for (const RouteCase& c : RouteCases()) {
        for (const Mirror& mirror : kMirrors) {
            if (!c.bMirrors && &mirror != &kMirrors[0])
                continue;
            for (bool bSwap : {false, true}) {
                if (bSwap && !c.bSwapMirror)
                    continue;
                Mirror m = mirror;
                m.bSwap = bSwap;
                const Scene scene = Mirrored(m, c.scene);
                auto side = [&m](int nHandle) { return HandleOf(m.directions[DirectionOf(nHandle)]); };
                const int nBegin = side(bSwap ? c.nEnd : c.nBegin);
                const int nEnd = side(bSwap ? c.nBegin : c.nEnd);
                const int nNearBegin = side(bSwap ? c.nNearEnd : c.nNearBegin);
                const int nNearEnd = side(bSwap ? c.nNearBegin : c.nNearEnd);
                SCOPED_TRACE(std::string(c.id) + ", " + m.id + (bSwap ? ", exchanged" : ""));
                codes.insert(ClassifyRectPosition(RectOf(scene.begin), RectOf(scene.end), 1e-5));
                CRoutePage page;
                EXPECT_EQ(Sides(page.Build(scene, false)), Pair(nBegin, nEnd));
                // Without other neighbours: the nearest pair.
                CRoutePage alone;
                EXPECT_EQ(Sides(alone.Build(scene, true)), Pair(nNearBegin, nNearEnd));
            }
        }
    }
    // Every position code that chooses by rule took part.
    const std::set<int> expected = {0x02, 0x20, 0x80, 0x08, 0x07, 0x70, 0xC1, 0x1C, 0x01, 0x04,
                                    0x10, 0x40, 0x03, 0x06, 0x81, 0xC0, 0x30, 0x60, 0x18, 0x0C};
    for (int nCode : expected)
        EXPECT_EQ(codes.count(nCode), 1u) << "code " << nCode;
}

TEST(PaintRouting, TouchingTargetsTakeTheNearestPairEarlierOfEquals)
{
    CRoutePage page;
    // Touching along x = 100; the pairs (1, 5), (1, 7) and (3, 5) are all
    // 50 apart: the first in the order wins.
    const Scene scene{{100, 0, 200, 100}, {0, 50, 100, 150}, {{400, 0, 450, 50}, {500, 0, 550, 50}}, {}};
    EXPECT_EQ(Sides(page.Build(scene, false)), "1 5");
}

TEST(PaintRouting, OnlyLinesShapeGluedAtBothEndsAreRouted)
{
    struct Case {
        const char* id;
        bool bBegin, bEnd;
        int nBeginType, nEndType;
    };
    const Case cases[] = {
        {"point-glued-begin", true, true, 0, 1},
        {"point-glued-end", true, true, 1, 0},
        {"free-begin", false, true, 1, 1},
        {"free-end", true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRoutePage page;
        CTestShape* pA = page.AddBox({0, 0, 10, 10});
        CTestShape* pB = page.AddBox({100, 0, 110, 10});
        pA->GetConnections().push_back(std::make_unique<CCellPoint>());
        pB->GetConnections().push_back(std::make_unique<CCellPoint>());
        CEditShape* pLine =
            page.Join(c.bBegin ? pA : nullptr, c.bEnd ? pB : nullptr, c.nBeginType, c.nEndType);
        EXPECT_EQ(Sides(pLine), "-1 -1");
    }
}

TEST(PaintRouting, TurnedAndMirroredTargetsRouteByWhereTheirSidesAreNow)
{
    const double dQuarter = kEnginePi / 2;
    struct Case {
        const char* id;
        double dAngle;
        bool bFlipX;
        int sides[4];  // the side handle in directions 0 to 3
        CDRect bounds;
    };
    // A 40 x 20 box with its pin at (100, 100).
    const Case cases[] = {
        {"upright", 0.0, false, {1, 3, 5, 7}, CDRect(80, 90, 120, 110)},
        {"quarter-turn", dQuarter, false, {3, 5, 7, 1}, CDRect(90, 80, 110, 120)},
        {"quarter-turn-back", -dQuarter, false, {7, 1, 3, 5}, CDRect(90, 80, 110, 120)},
        {"half-turn", kEnginePi, false, {5, 7, 1, 3}, CDRect(80, 90, 120, 110)},
        {"mirrored", 0.0, true, {5, 3, 1, 7}, CDRect(80, 90, 120, 110)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRoutePage page;
        CTestShape* pBox = page.AddBox({80, 90, 120, 110}, c.dAngle);
        pBox->GetTransformCells()->FlipX.SetValue(c.bFlipX ? 1 : 0);
        for (int d = 0; d < 4; d++)
            EXPECT_EQ(pBox->ExtremeSideHandle(d), c.sides[d]) << "direction " << d;
        const CDRect r = pBox->GetSideBounds();
        EXPECT_NEAR(r.left, c.bounds.left, 1e-9);
        EXPECT_NEAR(r.top, c.bounds.top, 1e-9);
        EXPECT_NEAR(r.right, c.bounds.right, 1e-9);
        EXPECT_NEAR(r.bottom, c.bounds.bottom, 1e-9);
        // Straight across to a point far to the left: the side now left-most.
        EXPECT_EQ(pBox->ChooseSideToward(CDPoint(-500, 100)), c.sides[0]);
    }
    // A turned end target in a straight pair: it enters by the side that now
    // faces the begin.
    CRoutePage page;
    CTestShape* pBegin = page.AddBox({200, 0, 300, 100});
    CTestShape* pEnd = page.AddBox({0, 20, 50, 60}, dQuarter);
    page.Join(pBegin, page.AddBox({400, 0, 450, 50}));
    EXPECT_EQ(Sides(page.Join(pBegin, pEnd)), "1 7");
}

TEST(PaintRouting, SideTowardAPoint)
{
    struct Case {
        const char* id;
        double dScale;
        CDPoint point;
        int nSide;
    };
    // A 100 x 50 box from (0, 0); its bounds grow by twice the scale.
    const Case cases[] = {
        {"below", 1.0, CDPoint(50, 100), 3},
        {"above", 1.0, CDPoint(50, -100), 7},
        {"right", 1.0, CDPoint(200, 25), 5},
        {"left", 1.0, CDPoint(-200, 25), 1},
        // Straight below, though the left side lies nearer.
        {"below-near-the-left", 1.0, CDPoint(5, 60), 3},
        // Within the grown bounds: the nearest side.
        {"within-the-grown-bounds", 10.0, CDPoint(5, 60), 1},
        {"on-the-grown-edge", 1.0, CDPoint(5, 52), 1},
        {"inside", 1.0, CDPoint(10, 10), 1},
        // Beyond a corner: the nearest side.
        {"beyond-a-corner", 1.0, CDPoint(-5, 60), 1},
        {"beyond-the-far-corner", 1.0, CDPoint(200, 200), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRoutePage page;
        page.m_Page.m_Drawing.GetScaleCell()->SetValue(c.dScale);
        CTestShape* pBox = page.AddBox({0, 0, 100, 50});
        EXPECT_EQ(pBox->ChooseSideToward(c.point), c.nSide);
    }
}

TEST(PaintRouting, AvoidingASideTheNeighboursBlock)
{
    // S (the small box) picks between its side 2 (a, handle 5) and side 1
    // (b, handle 3) towards T's side 0 (handle 1 at (200, 100)); the box
    // from a spans (51, 41)-(199, 99), the one from b (26, 61)-(199, 99).
    struct Case {
        const char* id;
        std::vector<Box> listS;
        std::vector<Box> listT;
        int nSide;
    };
    const Box inA{100, 40, 120, 55};
    const Box inBoth{100, 80, 120, 95};
    const Box touchingA{150, 30, 160, 41};  // meets box a along its edge
    const Case cases[] = {
        {"clear", {}, {}, 5},
        {"S-blocks-a", {inA}, {}, 3},
        {"S-blocks-both", {inA, inBoth}, {}, 5},
        {"T-blocks-a", {}, {inA}, 3},
        {"T-blocks-both", {}, {inBoth}, 5},
        {"S-before-T", {inA}, {inBoth}, 3},
        {"touching-counts", {touchingA}, {}, 3},
        {"elsewhere", {{0, 300, 50, 350}}, {{500, 500, 510, 510}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRoutePage page;
        CTestShape* pS = page.AddBox(kSmall);
        CTestShape* pT = page.AddBox(kTall);
        // The lists hold S and T themselves as well: they never block.
        std::vector<CCellOwner*> listS = {pT, pS};
        std::vector<CCellOwner*> listT = {pS, pT};
        for (const Box& box : c.listS)
            listS.push_back(page.AddBox(box));
        for (const Box& box : c.listT)
            listT.push_back(page.AddBox(box));
        EXPECT_EQ(pS->ChooseSideAvoiding(listS, *pT, listT, 2, 1, 0), c.nSide);
    }
}

}  // namespace
