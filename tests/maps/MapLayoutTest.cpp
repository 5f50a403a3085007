// The arrangement layout on a plain geometry, the expected tips worked out
// by hand. Throughout: scale 1, gap g = 10, the theme's box (-100, -50) to
// (100, 50), every main branch starting at the hub (0, 0), every anchor 80
// x 20 about its tip (so a branch without children is a block of 20 from
// tip y - 10 to tip y + 10), no attached objects unless a case adds them.
#include <gtest/gtest.h>

#include "engine/render/DrawingBase.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/FakeMapView.h"
#include "tests/maps/LayoutGeometry.h"

namespace {

constexpr double kGap = 10.0;

class MapLayoutTest : public ::testing::Test {
protected:
    MapLayoutTest() { m_pTheme = m_Geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0)); }

    CPaint* Main(double x, double y) { return m_Geo.Add(m_pTheme, CDPoint(0.0, 0.0), CDPoint(x, y)); }
    CPaint* Sub(CPaint* pParent, double x, double y)
    {
        return m_Geo.Add(pParent, m_Geo.GetTip(*pParent), CDPoint(x, y));
    }
    void Run(int nStyle, double dGap = kGap, CProgressSink* pProgress = nullptr)
    {
        auto pTree = m_Geo.Tree();
        CMapLayout layout(m_Geo, 1.0, dGap, nStyle);
        layout.LayoutTheme(pTree->GetRoot(), pProgress);
    }
    void ExpectTip(CPaint* pBranch, double x, double y, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_DOUBLE_EQ(m_Geo.GetTip(*pBranch).x, x);
        EXPECT_DOUBLE_EQ(m_Geo.GetTip(*pBranch).y, y);
    }

    CLayoutGeometry m_Geo;
    CPaint* m_pTheme = nullptr;
    CFakeProgress m_Progress;
};

TEST_F(MapLayoutTest, ThemeWithoutBranchesMovesNothing)
{
    for (int nStyle = MAP_LAYOUT_RADIAL; nStyle <= MAP_LAYOUT_BOTTOM; nStyle++) {
        Run(nStyle, kGap, &m_Progress);
        EXPECT_EQ(m_Progress.m_nSteps, 0);
        EXPECT_TRUE(m_Geo.m_moves.empty());
    }
}

// Radial, one branch a side: each column is one block of 20 centred on the
// hub: T.y + (C.y - P/2 + 0 - top) = -30 + (0 - 10 + 40) = 0 and
// 40 + (0 - 10 - 30) = 0. Both face the theme (y 0 in [-50, 50]), so e =
// 100 + 200 = 300: A's right end -300 + 300 = 0 is not past C.x = 0, but
// C's -250 + 300 = 50 is, and C moves left by twice 50.
TEST_F(MapLayoutTest, RadialCentresEachColumnOnTheHub)
{
    CPaint* pA = Main(-300.0, -30.0);
    CPaint* pB = Main(300.0, 40.0);
    Run(MAP_LAYOUT_RADIAL, kGap, &m_Progress);
    ExpectTip(pA, -300.0, 0.0, "left");
    ExpectTip(pB, 300.0, 0.0, "right");
    EXPECT_EQ(m_Progress.m_nSteps, 2);
    // Every stacked tip is recorded before it moves.
    ASSERT_EQ(m_Geo.m_records.size(), 2u);
    EXPECT_DOUBLE_EQ(m_Geo.m_records[0].tip.y, -30.0);

    CLayoutGeometry& geo = m_Geo;
    CPaint* pC = geo.Add(m_pTheme, CDPoint(0.0, 0.0), CDPoint(-250.0, -30.0));
    geo.Of(pA).tip = CDPoint(-300.0, 200.0);  // A lower, so that C is first
    Run(MAP_LAYOUT_RADIAL);
    // Left column C, A: blocks [-40, -20] and [190, 210], P = 40 + 10 = 50.
    // C: -30 + (0 - 25 + 0 + 40) = -15, facing, -250 + 300 - 0 = 50 over:
    // x = -250 - 100 = -350. A: 200 + (-25 + 30 - 190) = 15, facing, stays.
    ExpectTip(pC, -350.0, -15.0, "C corrected");
    ExpectTip(pA, -300.0, 15.0, "A");
}

// Four on the right and one on the left: the lowest right-hand branch
// changes sides (mirrored about its start, y kept), leaving three and two.
// Left: (-300, 0) [-10, 10] and (-300, 90) [80, 100], P = 50:
// 0 + (-25 + 10) = -15, 90 + (-25 + 30 - 80) = 15. Right: y -90, -30, 30,
// P = 80: -90 + (-40 + 100) = -30, -30 + (-40 + 30 + 40) = 0,
// 30 + (-40 + 60 - 20) = 30.
TEST_F(MapLayoutTest, RadialBalancesTheColumns)
{
    CPaint* pR1 = Main(300.0, -90.0);
    CPaint* pR2 = Main(300.0, -30.0);
    CPaint* pR3 = Main(300.0, 30.0);
    CPaint* pR4 = Main(300.0, 90.0);
    CPaint* pL = Main(-300.0, 0.0);
    Run(MAP_LAYOUT_RADIAL, kGap, &m_Progress);
    ExpectTip(pL, -300.0, -15.0, "left");
    ExpectTip(pR4, -300.0, 15.0, "passed over");
    ExpectTip(pR1, 300.0, -30.0, "right 1");
    ExpectTip(pR2, 300.0, 0.0, "right 2");
    ExpectTip(pR3, 300.0, 30.0, "right 3");
    // The pass is recorded and moved, and not a progress step.
    EXPECT_EQ(m_Geo.m_records.size(), 6u);
    EXPECT_EQ(m_Progress.m_nSteps, 5);
    EXPECT_EQ(m_Geo.m_moves.front(), pR4);
}

TEST_F(MapLayoutTest, ThreeAndTwoStayOnTheirSides)
{
    CPaint* pL1 = Main(-300.0, -20.0);
    CPaint* pL2 = Main(-300.0, 20.0);
    CPaint* pL3 = Main(-300.0, 60.0);
    Main(300.0, 0.0);
    Main(300.0, 40.0);
    Run(MAP_LAYOUT_RADIAL);
    // Left P = 60 + 20 = 80: -20 + (-40 + 30) = -30, 20 + (-40 + 30 - 10) = 0,
    // 60 + (-40 + 60 - 50) = 30.
    ExpectTip(pL1, -300.0, -30.0, "1");
    ExpectTip(pL2, -300.0, 0.0, "2");
    ExpectTip(pL3, -300.0, 30.0, "3");
}

// Equal tip y: the later branch stands below. Gap 0: the blocks touch.
TEST_F(MapLayoutTest, EqualTipsKeepTreeOrderAndGapZeroTouches)
{
    CPaint* pFirst = Main(300.0, 5.0);
    CPaint* pSecond = Main(300.0, 5.0);
    Run(MAP_LAYOUT_RIGHT, 0.0);
    // P = 40: 5 + (0 - 20 + 0 - (-5)) = -10, 5 + (-20 + 20 + 5) = 10.
    ExpectTip(pFirst, 300.0, -10.0, "first");
    ExpectTip(pSecond, 300.0, 10.0, "second");
}

// Left: d = 200 and the theme's left edge -100, so the edge rule puts
// every tip at -300 at the latest: a right-pointing tip (150, 20) mirrored
// to -150 and then to -300; a vertical one (0, 80) first to 0 - 200; a tip
// already far left (-500) keeps its candidate 0 and goes to -300 as well.
// Then the column stacks on the hub like Radial's (P = 60 + 20 = 80).
// Right is the mirror image.
TEST_F(MapLayoutTest, LeftAndRightPutEveryTipBeyondTheEdge)
{
    for (const int nStyle : {MAP_LAYOUT_LEFT, MAP_LAYOUT_RIGHT}) {
        SCOPED_TRACE(nStyle);
        CLayoutGeometry geo;
        CPaint* pTheme = geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
        const double k = nStyle == MAP_LAYOUT_LEFT ? 1.0 : -1.0;
        CPaint* pFacing = geo.Add(pTheme, CDPoint(0, 0), CDPoint(150.0 * k, 20.0));
        CPaint* pVertical = geo.Add(pTheme, CDPoint(0, 0), CDPoint(0.0, 80.0));
        CPaint* pFar = geo.Add(pTheme, CDPoint(0, 0), CDPoint(-500.0 * k, -40.0));
        auto pTree = geo.Tree();
        CMapLayout(geo, 1.0, kGap, nStyle).LayoutTheme(pTree->GetRoot(), nullptr);
        // Column by tip y: far (-40), facing (20), vertical (80).
        EXPECT_DOUBLE_EQ(geo.GetTip(*pFar).x, -300.0 * k);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pFar).y, -30.0);  // -40 + (-40 + 50)
        EXPECT_DOUBLE_EQ(geo.GetTip(*pFacing).x, -300.0 * k);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pFacing).y, 0.0);  // 20 + (-40 + 30 - 10)
        EXPECT_DOUBLE_EQ(geo.GetTip(*pVertical).x, -300.0 * k);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pVertical).y, 30.0);  // 80 + (-40 + 60 - 70)
    }
}

// Left with an attached object reaching 260 right of the tip: d = 260, so
// the tip goes to -100 - 260 = -360.
TEST_F(MapLayoutTest, AttachedObjectsWidenTheClearance)
{
    CPaint* pA = Main(-400.0, 0.0);
    m_Geo.Of(pA).bAttached = true;
    m_Geo.Of(pA).attached = CDRect(-10.0, -5.0, 260.0, 5.0);
    Run(MAP_LAYOUT_LEFT);
    ExpectTip(pA, -360.0, 0.0, "widened");
}

// Top: three right (y -60, 0, 60) and two left (y -20, 20). Walked from the
// lowest, U = 10 first: 60 + (-50 - 10 - 70) = -70, U = 40;
// 0 + (-50 - 40 - 10) = -100, U = 70; -60 + (-50 - 70 + 50) = -130. Left:
// 20 + (-50 - 10 - 30) = -70, -20 + (-50 - 40 + 10) = -100. Bottom walks
// from the highest with the theme's bottom: -60 + (50 + 10 + 70) = 70,
// 0 + (50 + 40 + 10) = 100, 60 + (50 + 70 - 50) = 130; left -20 + 90 = 70,
// 20 + (50 + 40 - 10) = 100.
TEST_F(MapLayoutTest, TopAndBottomStackOutwardFromTheTheme)
{
    const struct {
        int nStyle;
        double r1, r2, r3, l1, l2;
    } cases[] = {
        {MAP_LAYOUT_TOP, -130.0, -100.0, -70.0, -100.0, -70.0},
        {MAP_LAYOUT_BOTTOM, 70.0, 100.0, 130.0, 70.0, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CLayoutGeometry geo;
        CPaint* pTheme = geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
        CPaint* pR1 = geo.Add(pTheme, CDPoint(0, 0), CDPoint(300.0, -60.0));
        CPaint* pR2 = geo.Add(pTheme, CDPoint(0, 0), CDPoint(300.0, 0.0));
        CPaint* pR3 = geo.Add(pTheme, CDPoint(0, 0), CDPoint(300.0, 60.0));
        CPaint* pL1 = geo.Add(pTheme, CDPoint(0, 0), CDPoint(-300.0, -20.0));
        CPaint* pL2 = geo.Add(pTheme, CDPoint(0, 0), CDPoint(-300.0, 20.0));
        auto pTree = geo.Tree();
        CFakeProgress progress;
        CMapLayout(geo, 1.0, kGap, c.nStyle).LayoutTheme(pTree->GetRoot(), &progress);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pR1).y, c.r1);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pR2).y, c.r2);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pR3).y, c.r3);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pL1).y, c.l1);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pL2).y, c.l2);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pR1).x, 300.0);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pL1).x, -300.0);
        EXPECT_EQ(progress.m_nSteps, 5);
        // The left column goes first: Top from its lowest branch.
        ASSERT_EQ(geo.m_moves.size(), 5u);
        EXPECT_EQ(geo.m_moves[0], c.nStyle == MAP_LAYOUT_TOP ? pL2 : pL1);
    }
}

// Near the hub with an object attached from 10 left to 30 right of the
// tip (-20, -40): max x = 10, 60 past C.x with e = 50. Top puts the tip at
// C.x - e - 60 = -110; Bottom moves it by twice the shortfall, -20 - 120.
// Radial: the branch faces the theme (y 0 after stacking), so e = 100 + 200
// and the shortfall is 10 + 300 = 310: -20 - 620.
TEST_F(MapLayoutTest, HorizontalCorrectionsNearTheHub)
{
    const struct {
        int nStyle;
        double x;
    } cases[] = {
        {MAP_LAYOUT_TOP, -110.0},
        {MAP_LAYOUT_BOTTOM, -140.0},
        {MAP_LAYOUT_RADIAL, -640.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CLayoutGeometry geo;
        CPaint* pTheme = geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
        CPaint* pA = geo.Add(pTheme, CDPoint(0, 0), CDPoint(-20.0, -40.0));
        geo.Of(pA).bAttached = true;
        geo.Of(pA).attached = CDRect(-10.0, 0.0, 30.0, 0.0);
        auto pTree = geo.Tree();
        CMapLayout(geo, 1.0, kGap, c.nStyle).LayoutTheme(pTree->GetRoot(), nullptr);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pA).x, c.x);
    }
}

// Radial, a left branch with an object hanging 200 below its tip: block
// (-10, 200) of 210, so the tip lands at -400 + (0 - 105 + 410) = -95 and
// its range (-95, 105) covers the theme's height with room on both sides:
// not facing, e = 50. Its right end -30 comes within 50 of C.x, short by
// 20, and moves left by 40.
TEST_F(MapLayoutTest, RadialBranchAcrossTheThemeKeepsTheSmallMargin)
{
    CPaint* pA = Main(-30.0, -400.0);
    m_Geo.Of(pA).bAttached = true;
    m_Geo.Of(pA).attached = CDRect(0.0, 0.0, 0.0, 200.0);
    Run(MAP_LAYOUT_RADIAL);
    ExpectTip(pA, -70.0, -95.0, "A");
}

// Sub-branches: three children of a left branch stacked centred on its tip
// (total 60 + 20 = 80), pulled to S.x - 200 = -500; the branch's block
// becomes (-40, 40). A single child keeps its y.
TEST_F(MapLayoutTest, SubBranchesStackBesideTheirParent)
{
    CPaint* pM = Main(-300.0, 0.0);
    CPaint* pC1 = Sub(pM, -400.0, -5.0);
    CPaint* pC2 = Sub(pM, -400.0, 5.0);
    CPaint* pC3 = Sub(pM, -400.0, 0.0);
    CPaint* pN = Main(300.0, 0.0);
    CPaint* pOnly = Sub(pN, 350.0, 25.0);
    Run(MAP_LAYOUT_RADIAL, kGap, &m_Progress);
    // By tip y: C1 (-5), C3 (0), C2 (5). -5 + (0 - 40 + 15) = -30,
    // 0 + (-40 + 30 + 10) = 0, 5 + (-40 + 60 + 5) = 30.
    ExpectTip(pC1, -500.0, -30.0, "c1");
    ExpectTip(pC3, -500.0, 0.0, "c3");
    ExpectTip(pC2, -500.0, 30.0, "c2");
    ExpectTip(pM, -300.0, 0.0, "m");
    // The single child: x to 300 + 200, y kept; N's block (-10, 35), P = 45:
    // N's tip 0 + (0 - 22.5 + 10) = -12.5, the child following it.
    ExpectTip(pN, 300.0, -12.5, "n");
    ExpectTip(pOnly, 500.0, 12.5, "only");
    // Three stacked sub-branches and two main branches; the single child
    // is no step.
    EXPECT_EQ(m_Progress.m_nSteps, 5);
}

// A framed parent (roles 13 to 16) measures from its anchor's edge: the
// anchor's left -340, so the child goes to -540; an object attached 30
// right of a child's tip adds 30 to the clearance.
TEST_F(MapLayoutTest, FramedParentsAndAttachedChildren)
{
    CPaint* pM = Main(-300.0, 0.0);
    m_Geo.Of(pM).bFramed = true;
    CPaint* pC = Sub(pM, -400.0, 0.0);
    CPaint* pD = Sub(pM, -400.0, 40.0);
    m_Geo.Of(pD).bAttached = true;
    m_Geo.Of(pD).attached = CDRect(0.0, 0.0, 30.0, 0.0);
    Run(MAP_LAYOUT_LEFT);
    // d = 200 for M (not past -300 already), total 50: C 0 + (0 - 25 + 10)
    // = -15, D 40 + (-25 + 30 - 30) = 15.
    ExpectTip(pC, -540.0, -15.0, "c");
    ExpectTip(pD, -570.0, 15.0, "d");
}

// Sub-branches keep clear of their parent's topic, not only of its tip: a
// steep line's topic turns with it past the tip. M ends at (300, 0) and its
// two children, whose topics run 190 back from their tips, are stacked at
// y -15 and 15 (topics [-25, -5] and [5, 25]) and put at x 540, so that
// their topics, from 350, keep the margin of 50 from where they start. A
// child whose topic meets M's, reaching 120 past M's tip, goes on by 420 -
// 350 = 70 and a margin of 50; a topic that ends at the tip, or one beside
// the children's rows, moves nothing.
TEST_F(MapLayoutTest, SubBranchesKeepClearOfTheirParentsTopic)
{
    struct Case {
        const char* name;
        CDRect parentAnchor;
        double x1;
        double x2;
    };
    const Case cases[] = {
        {"turned past the tip", CDRect(-20.0, -30.0, 120.0, 30.0), 660.0, 660.0},
        {"meeting the upper child only", CDRect(-20.0, -30.0, 120.0, 0.0), 660.0, 540.0},
        {"ending at the tip", CDRect(-150.0, -30.0, 0.0, 30.0), 540.0, 540.0},
        {"beside the rows", CDRect(-20.0, -5.0, 120.0, 5.0), 540.0, 540.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLayoutGeometry geo;
        CPaint* pTheme = geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
        CPaint* pM = geo.Add(pTheme, CDPoint(0.0, 0.0), CDPoint(300.0, 0.0));
        geo.Of(pM).anchor = c.parentAnchor;
        CPaint* pC1 = geo.Add(pM, CDPoint(300.0, 0.0), CDPoint(400.0, -5.0));
        CPaint* pC2 = geo.Add(pM, CDPoint(300.0, 0.0), CDPoint(400.0, 5.0));
        for (CPaint* pChild : {pC1, pC2})
            geo.Of(pChild).anchor = CDRect(-190.0, -10.0, 0.0, 10.0);
        CMapLayout(geo, 1.0, kGap, MAP_LAYOUT_RADIAL).LayoutTheme(geo.Tree()->GetRoot(), nullptr);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pM).x, 300.0);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pC1).x, c.x1);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pC2).x, c.x2);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pC1).y - geo.GetTip(*pM).y, -15.0);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pC2).y - geo.GetTip(*pM).y, 15.0);
    }
}

// A child pointing left is pushed further left, clear of the topic's left
// edge; one pointing right, already clear, stays.
TEST_F(MapLayoutTest, LeftwardSubBranchesKeepClearOfTheirParentsTopic)
{
    CPaint* pM = Main(-300.0, 0.0);
    m_Geo.Of(pM).anchor = CDRect(-120.0, -30.0, 20.0, 30.0);
    CPaint* pLeft = Sub(pM, -400.0, 0.0);
    m_Geo.Of(pLeft).anchor = CDRect(0.0, -10.0, 190.0, 10.0);
    CPaint* pRight = Sub(pM, -200.0, 40.0);
    Run(MAP_LAYOUT_RADIAL);
    // Stacked: Left at (-540, -15), its topic to -350 (50 from its start),
    // past -420 by 70; Right at (-100, 15), its topic from -140, clear of
    // -280.
    ExpectTip(pLeft, -660.0, -15.0, "left");
    ExpectTip(pRight, -100.0, 15.0, "right");
}

// A main branch's topic that stands back from its tip towards the theme (a
// level text beside its line's end) keeps the margin of 50 from the
// theme's edge: here it runs 300 back from the tip. Left and Right put the
// tip d = 300 + 50 = 350 beyond the edge (-100 - 350, 100 + 350); Radial,
// beside the theme, finds the topic from 350 - 300 = 50, 100 short of 100 +
// 50, and moves the tip twice that.
TEST_F(MapLayoutTest, TopicsStandingBackKeepClearOfTheTheme)
{
    const struct {
        int nStyle;
        double dFrom;
        CDRect anchor;
        double dTo;
    } cases[] = {
        {MAP_LAYOUT_LEFT, -150.0, CDRect(0.0, -10.0, 300.0, 10.0), -450.0},
        {MAP_LAYOUT_RIGHT, 150.0, CDRect(-300.0, -10.0, 0.0, 10.0), 450.0},
        {MAP_LAYOUT_RADIAL, 350.0, CDRect(-300.0, -10.0, 0.0, 10.0), 550.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        CLayoutGeometry geo;
        CPaint* pTheme = geo.AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
        CPaint* pA = geo.Add(pTheme, CDPoint(0.0, 0.0), CDPoint(c.dFrom, 0.0));
        geo.Of(pA).anchor = c.anchor;
        CMapLayout(geo, 1.0, kGap, c.nStyle).LayoutTheme(geo.Tree()->GetRoot(), nullptr);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pA).x, c.dTo);
        EXPECT_DOUBLE_EQ(geo.GetTip(*pA).y, 0.0);
    }
}

// A Cancel at the second step leaves the first move in place.
TEST_F(MapLayoutTest, CancelLeavesTheMovesMade)
{
    CPaint* pA = Main(300.0, -30.0);
    CPaint* pB = Main(300.0, 30.0);
    m_Progress.m_nCancelAt = 2;
    EXPECT_THROW(Run(MAP_LAYOUT_RIGHT, kGap, &m_Progress), CCancelException);
    // P = 50: A -30 + (-25 + 40) = -15, then B moved before its step.
    ExpectTip(pA, 300.0, -15.0, "a");
    ExpectTip(pB, 300.0, 15.0, "b");
}

// A chain far deeper than the call stack would allow for recursion, each
// link already 300 beyond its parent: nothing moves, and the block is the
// first branch's own.
TEST_F(MapLayoutTest, LongChainsCostNoStack)
{
    CPaint* pParent = Main(-300.0, 0.0);
    for (int i = 0; i < 100000; i++) {
        const CDPoint tip = m_Geo.GetTip(*pParent);
        pParent = m_Geo.Add(pParent, tip, CDPoint(tip.x - 300.0, 0.0));
    }
    auto pTree = m_Geo.Tree();
    CShapeTreeItem first;
    pTree->GetRoot().GetChild(0, first);
    CMapLayout layout(m_Geo, 1.0, kGap, MAP_LAYOUT_RADIAL);
    const CMapBlock block = layout.LayoutBranch(first, nullptr);
    EXPECT_DOUBLE_EQ(block.top, -10.0);
    EXPECT_DOUBLE_EQ(block.bottom, 10.0);
    EXPECT_EQ(layout.GetMoveCount(), 0);
}

}  // namespace
