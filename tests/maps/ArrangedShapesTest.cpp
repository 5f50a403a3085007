// The layout on the masters themselves, to the exact page unit: the cells,
// the glue and the anchors of real branch shapes decide where every tip
// ends. The working beside each number follows the layout's rules.
//
// The map: the theme's pin at (1000, 1000), its box 200 x 100 with the
// ellipse drawn 1.43 times as large round it, so that it measures
// 857..1143 x 928.5..1071.5; the main branches start at its pin, so the hub
// C is (1000, 1000). The scale is 1 and the gap g 65 unless a case says
// otherwise. Every branch is first drawn level (tip y = start y), so its
// anchor is its text box on the page widened to its tip: the box, as high as
// a line of its empty text (57.5 for a main branch, 50 for a sub-branch) and
// 1 wide, stands level above the line with its bottom edge a tenth of the
// line's box (60 high), 6, above the tip's y and its right edge at the tip:
//   main Curved                         tip y - 63.5 .. tip y - 6, h 57.5;
//   sub Curved                          tip y - 56 .. tip y - 6, h 50;
//   framed mains: the topic box, 72 x 30 about the tip (0.6 and 0.75 of
//   the 120 x 40 master), its outline reaching tip x + 36 (tip x + 36 cos 18°
//   for the Star's ten corners).
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/MapSettings.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/MapBranches.h"
#include "maps/MapLayout.h"
#include "maps/MapTrees.h"
#include "tests/maps/MapFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

constexpr double kHub = 1000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kStackedAgain = std::numeric_limits<double>::quiet_NaN();

class CGapSetting : public CMapSettings {
public:
    double GetDistanceBetweenBranches() const override { return m_dGap; }
    double m_dGap = 65.0;
};

class ArrangedShapes : public MapFixture {
protected:
    void SetUp() override { NewTheme(); }
    // A theme of its own for each case, over those before: the layout
    // reads only its own tree.
    void NewTheme() { m_pTheme = AddTheme(CDPoint(kHub, kHub)); }
    void TearDown() override { m_Context.SetMapSettings(nullptr); }

    // Main Curved branches, one per tip, in tree order.
    std::vector<CPaint*> Mains(const std::vector<CDPoint>& tips)
    {
        std::vector<CPaint*> mains;
        for (size_t i = 0; i < tips.size(); i++)
            mains.push_back(Insert(ROLE_MAIN_CURVED, m_pTheme));
        for (size_t i = 0; i < tips.size(); i++)
            SetTip(mains[i], tips[i]);
        return mains;
    }
    // Lays the theme's map out in the style through the real shapes.
    void Layout(int nStyle)
    {
        Drawing().SetMapLayout(nStyle);
        std::unique_ptr<CShapeTree> pTree = CMapTrees(m_View).BuildMapTree(m_pTheme);
        ASSERT_NE(pTree, nullptr);
        CMapLayout(m_Context).LayoutTheme(pTree->GetRoot(), &m_View.m_Progress);
    }
    // A y of kStackedAgain: the column was stacked again, and the tip's y
    // is checked by the gaps the topics keep (ExpectGapsKept).
    static void ExpectTip(const CPaint* pBranch, double x, double y)
    {
        const CDPoint tip = Control(pBranch, 1);
        // Far out, the doubles' own steps.
        EXPECT_NEAR(tip.x, x, 1e-6 + 1e-12 * std::fabs(x));
        if (!std::isnan(y))
            EXPECT_NEAR(tip.y, y, 1e-6 + 1e-12 * std::fabs(y));
    }
    // The topics of the main branches on each side of the hub keep their
    // order in y and at least the gap between them, as they now stand.
    static void ExpectGapsKept(const std::vector<CPaint*>& mains, double dGap)
    {
        for (size_t i = 0; i < mains.size(); i++) {
            for (size_t j = i + 1; j < mains.size(); j++) {
                const CDPoint a = Control(mains[i], 1);
                const CDPoint b = Control(mains[j], 1);
                if ((a.x < kHub) != (b.x < kHub))
                    continue;
                CDRect ra(a.x, a.y, a.x, a.y);
                CDRect rb(b.x, b.y, b.x, b.y);
                mains[i]->GetBranchAnchor(ra);
                mains[j]->GetBranchAnchor(rb);
                const CDRect& upper = a.y <= b.y ? ra : rb;
                const CDRect& lower = a.y <= b.y ? rb : ra;
                EXPECT_GE(lower.top - upper.bottom, dGap - 0.5) << "mains " << i << " and " << j;
            }
        }
    }

    CPaint* m_pTheme = nullptr;
};

// The shapes measure as the working above says.
TEST_F(ArrangedShapes, MastersMeasureAsTheWorkingTakesThem)
{
    EXPECT_EQ(CDPoint(*m_pTheme->GetBoundsMin()), CDPoint(857.0, 928.5));
    EXPECT_EQ(CDPoint(*m_pTheme->GetBoundsMax()), CDPoint(1143.0, 1071.5));
    CPaint* pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
    CPaint* pSub = Insert(ROLE_SUB_CURVED, pMain);
    SetTip(pMain, CDPoint(1400.0, 1000.0));
    SetTip(pSub, CDPoint(1600.0, 1000.0));
    EXPECT_EQ(Control(pMain, 0), CDPoint(kHub, kHub));
    EXPECT_EQ(Control(pSub, 0), CDPoint(1400.0, 1000.0));
    const struct {
        int nRole;
        double dTop, dBottom, dRight;
    } cases[] = {
        {ROLE_SUB_CURVED, 944.0, 994.0, 1600.0},
        {ROLE_MAIN_CURVED, 936.5, 994.0, 1400.0},
        {ROLE_MAIN_RECTANGULAR, 985.0, 1015.0, 1436.0},
        {ROLE_MAIN_CLOUDY, 985.0, 1015.0, 1436.0},
        {ROLE_MAIN_ROUND, 985.0, 1015.0, 1436.0},
        // Corners at -90° and every 72° on: the lowest at 54°, the
        // rightmost at -18°.
        {ROLE_MAIN_STAR, 985.0, 1000.0 + 15.0 * std::cos(0.2 * kPi), 1400.0 + 36.0 * std::cos(0.1 * kPi)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRole);
        CPaint* p = c.nRole == ROLE_SUB_CURVED ? pSub : Insert(c.nRole, m_pTheme);
        if (p != pSub)
            SetTip(p, CDPoint(1400.0, 1000.0));
        const CDPoint tip = Control(p, 1);
        CDRect anchor(tip.x, tip.y, tip.x, tip.y);
        p->GetBranchAnchor(anchor);
        EXPECT_NEAR(anchor.top, c.dTop, 1e-3);
        EXPECT_NEAR(anchor.bottom, c.dBottom, 1e-3);
        EXPECT_NEAR(anchor.right, c.dRight, 1e-3);
    }
}

// Main branches alone, each style: where every tip ends, and one progress
// step per main branch placed.
TEST_F(ArrangedShapes, MainBranchesInEveryStyle)
{
    struct Tip {
        double x, y;
    };
    const struct Case {
        const char* id;
        int nStyle;
        std::vector<CDPoint> from;
        std::vector<Tip> to;
    } cases[] = {
        {"radial-none", MAP_LAYOUT_RADIAL, {}, {}},
        {"left-none", MAP_LAYOUT_LEFT, {}, {}},
        {"top-none", MAP_LAYOUT_TOP, {}, {}},
        // One branch: a column of 57.5 centred on C.y: its anchor's top at
        // 971.25, its tip 63.5 below, at 1034.75. It faces the theme, so e = (1143 -
        // 1000) + 200 = 343: its x 1250 lies 93 short of C.x + e and moves
        // twice that, to 1436.
        {"radial-one", MAP_LAYOUT_RADIAL, {{1250, 1000}}, {{1436, 1034.75}}},
        // Three pointing right: C passes left, mirrored about its start to
        // 2 * 1000 - 1400 = 600. Left column P = 57.5: C's anchor top at
        // 971.25, its tip at 1034.75; right P = 57.5 + 57.5 + 65 = 180: A's
        // anchor top at 1000 - 90 = 910, its tip at 973.5, B with U = 122.5
        // at 1096.
        // A and C face the theme (tip y within 928.5..1071.5): 1400 - 343
        // and 600 + 343 keep clear of C.x; B does not face it (e = 50).
        {"radial-balances-to-the-left",
         MAP_LAYOUT_RADIAL,
         {{1400, 1000}, {1400, 1000}, {1400, 1000}},
         {{1400, 973.5}, {1400, 1096}, {600, 1034.75}}},
        // Three pointing left: C passes right, to 1400.
        {"radial-balances-to-the-right",
         MAP_LAYOUT_RADIAL,
         {{600, 1000}, {600, 1000}, {600, 1000}},
         {{600, 973.5}, {600, 1096}, {1400, 1034.75}}},
        // As above at 1250: A faces, 1250 - 343 falls 93 short -> 1436; B
        // does not face, 1250 - 50 keeps clear; the mirrored 750 + 343
        // passes C.x by 93 -> 564.
        {"radial-facing-corrections",
         MAP_LAYOUT_RADIAL,
         {{1250, 1000}, {1250, 1000}, {1250, 1000}},
         {{1436, 973.5}, {1250, 1096}, {564, 1034.75}}},
        // Five at 1100: D and E pass left (900). Right P = 3 * 57.5 + 130
        // = 302.5: A's anchor top at 1000 - 151.25 = 848.75, its tip at
        // 912.25, above 928.5, so not facing: e = 50 and 1100 - 50 keeps
        // clear. B (U = 122.5) at 1034.75 faces: 1100 - 343 is 243 short ->
        // 1586. C (U = 245) at 1157.25: not facing. Left P = 180: the first
        // at 973.5, facing: 900 + 343 passes C.x by 243 -> 414; the second
        // at 1096 does not face (e = 50), but its anchor, 1032.5..1090,
        // stands beside the theme: the text box's right edge 905 (its
        // underline runs 4 on past the tip, the empty text 1 wide) must keep
        // 50 from Rmin.x = 857, 98 short -> 900 - 196 = 704. E passed
        // first, so D, equal in y, stands below it. On the right, B's and
        // C's texts then hang below their falling lines, B's within the gap
        // of C's: that column is stacked again, x kept.
        {"radial-facing-and-not",
         MAP_LAYOUT_RADIAL,
         {{1100, 1000}, {1100, 1000}, {1100, 1000}, {1100, 1000}, {1100, 1000}},
         {{1100, kStackedAgain}, {1586, kStackedAgain}, {1100, kStackedAgain}, {704, 1096}, {414, 973.5}}},
        // Left: one pointing left keeps its start as the candidate, which
        // lies within the edge: it ends at exactly 857 - 200 = 657.
        {"left-pulls-in", MAP_LAYOUT_LEFT, {{400, 1000}}, {{657, 1034.75}}},
        {"right-pulls-in", MAP_LAYOUT_RIGHT, {{1600, 1000}}, {{1343, 1034.75}}},
        // Left: mirrored to 600, beyond Rmin.x - d = 857 - 200 = 657; one
        // column of 180 about C.y; x kept in the stacking.
        {"left-mirrors", MAP_LAYOUT_LEFT, {{1400, 1000}, {1400, 1000}}, {{600, 973.5}, {600, 1096}}},
        // Mirrored to 750, inside 657: put at 657.
        {"left-edge", MAP_LAYOUT_LEFT, {{1250, 1000}, {1250, 1000}}, {{657, 973.5}, {657, 1096}}},
        {"right-mirrors", MAP_LAYOUT_RIGHT, {{600, 1000}, {600, 1000}}, {{1400, 973.5}, {1400, 1096}}},
        // Mirrored to 1250, inside Rmax.x + d = 1343.
        {"right-edge", MAP_LAYOUT_RIGHT, {{750, 1000}}, {{1343, 1034.75}}},
        // Top: C passes left (600). The columns are walked from their last
        // entry with U = g: the block's bottom lands at 928.5 - U, so C's
        // anchor bottom at 863.5 and its tip 6 below, at 869.5, B the same,
        // then U = 65 + 57.5 + 65 = 187.5 lifts A to 741 + 6 = 747: A stays
        // above B. A's line, rising more steeply, then lowers its text
        // beside its end, within the gap of B's: the right column is
        // stacked again.
        {"top-walks-from-the-end",
         MAP_LAYOUT_TOP,
         {{1400, 1000}, {1400, 1000}, {1400, 1000}},
         {{1400, kStackedAgain}, {1400, kStackedAgain}, {600, 869.5}}},
        // Top near the hub, e = 50: 1020 - 50 is 30 short of C.x -> 1000 +
        // 50 + 30 = 1080; the mirrored 980 + 50 passes it by 30 -> 920.
        {"top-near-the-hub",
         MAP_LAYOUT_TOP,
         {{1020, 1000}, {1020, 1000}, {1020, 1000}},
         {{1080, kStackedAgain}, {1080, kStackedAgain}, {920, 869.5}}},
        // Bottom walks from the first: the block's top lands at 1071.5 + U:
        // an anchor top at 1136.5, its tip 63.5 below at 1200, then U =
        // 187.5: 1322.5, where B's text, hanging below its falling line,
        // comes within the gap of A's below it: the right column is stacked
        // again. The same corrections as Top at e = 50.
        {"bottom-walks-from-the-start",
         MAP_LAYOUT_BOTTOM,
         {{1020, 1000}, {1020, 1000}, {1020, 1000}},
         {{1080, kStackedAgain}, {1080, kStackedAgain}, {920, 1200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        NewTheme();
        m_View.m_Progress.m_nSteps = 0;
        const std::vector<CPaint*> mains = Mains(c.from);
        ASSERT_EQ(mains.size(), c.from.size());
        Layout(c.nStyle);
        for (size_t i = 0; i < mains.size(); i++) {
            SCOPED_TRACE(i);
            ExpectTip(mains[i], c.to[i].x, c.to[i].y);
        }
        ExpectGapsKept(mains, 65.0);
        EXPECT_EQ(m_View.m_Progress.m_nSteps, static_cast<int>(mains.size()));
    }
}

// Sub-branches stack beside their parent's tip, and a single one keeps its
// y; a framed parent measures the clearance from its box's edge.
TEST_F(ArrangedShapes, SubBranchesBesideTheirParent)
{
    CPaint* pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
    CPaint* pFirst = Insert(ROLE_SUB_CURVED, pMain);
    CPaint* pSecond = Insert(ROLE_SUB_CURVED, pMain);
    SetTip(pMain, CDPoint(1400.0, 1000.0));
    SetTip(pFirst, CDPoint(1500.0, 1000.0));
    SetTip(pSecond, CDPoint(1500.0, 1000.0));
    Layout(MAP_LAYOUT_RADIAL);
    // Total 50 + 50 + 65 = 165 about the parent's tip: the first's anchor
    // top at 1000 - 82.5 = 917.5, its tip 56 below, at 973.5; the second
    // (U = 115) at 1032.5 + 56 = 1088.5. Each is pushed to its start + 200
    // = 1600 (its text, 1 wide, wants no more).
    ExpectTip(pFirst, 1600.0, 973.5);
    ExpectTip(pSecond, 1600.0, 1088.5);
    // The main branch's block, 917.5 .. 1082.5 (its own anchor, 936.5 ..
    // 994, inside), is centred on C.y already.
    ExpectTip(pMain, 1400.0, 1000.0);
    // Two sub-branch steps and the main branch's.
    EXPECT_EQ(m_View.m_Progress.m_nSteps, 3);
}

TEST_F(ArrangedShapes, SingleSubBranchKeepsItsYBesideAnyParent)
{
    // A plain parent: the sub-branch starts at its tip, so the rule takes
    // that start + 200. The parent then moves (to Rmax.x + d, and up to
    // centre its block) and the sub-branch goes with it, 100 below.
    CPaint* pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
    CPaint* pSub = Insert(ROLE_SUB_CURVED, pMain);
    SetTip(pMain, CDPoint(1400.0, 1000.0));
    SetTip(pSub, CDPoint(1500.0, 1100.0));
    Layout(MAP_LAYOUT_RIGHT);
    const CDPoint main = Control(pMain, 1);
    // The theme's edge 1143 + 200.
    EXPECT_EQ(main.x, 1343.0);
    ExpectTip(pSub, main.x + 200.0, main.y + 100.0);
    // A single child is no step.
    EXPECT_EQ(m_View.m_Progress.m_nSteps, 1);
}

TEST_F(ArrangedShapes, FramedParentsMeasureFromTheirBox)
{
    // A framed branch's children hang from its tip, the centre of its box,
    // and the rule measures from the box's right edge: tip + 36 (the Star's
    // corner at -18°: tip + 36 cos 18°), + 200, so 1636 with the tip at
    // 1400. Right then takes the frame's tip to 1343 (the theme's edge 1143
    // + 200) and up to centre its block; the single sub-branch goes with
    // it, 236 (Star 36 cos 18° + 200) right of and 100 below the tip.
    const struct {
        int nRole;
        double dX;
    } cases[] = {
        {ROLE_MAIN_CLOUDY, 1636.0},
        {ROLE_MAIN_RECTANGULAR, 1636.0},
        {ROLE_MAIN_ROUND, 1636.0},
        {ROLE_MAIN_STAR, 1400.0 + 36.0 * std::cos(0.1 * kPi) + 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRole);
        NewTheme();
        m_View.m_Progress.m_nSteps = 0;
        CPaint* pMain = Insert(c.nRole, m_pTheme);
        CPaint* pSub = Insert(ROLE_SUB_CURVED, pMain);
        SetTip(pMain, CDPoint(1400.0, 1000.0));
        SetTip(pSub, CDPoint(1500.0, 1100.0));
        EXPECT_EQ(Control(pSub, 0), CDPoint(1400.0, 1000.0));
        Layout(MAP_LAYOUT_RIGHT);
        const CDPoint main = Control(pMain, 1);
        EXPECT_EQ(main.x, 1343.0);
        EXPECT_EQ(Control(pSub, 0), main);
        ExpectTip(pSub, main.x + (c.dX - 1400.0), main.y + 100.0);
        EXPECT_EQ(m_View.m_Progress.m_nSteps, 1);
    }
}

// Sub-branches hang from where their parent's topic sits: a line form's
// line end, a framed form's tip (the centre of its box). Moving the tip
// carries them along, their lines keeping their length.
TEST_F(ArrangedShapes, SubBranchesGoWithTheirParentsTip)
{
    const int roles[] = {ROLE_MAIN_CURVED, ROLE_MAIN_CLOUDY, ROLE_MAIN_RECTANGULAR, ROLE_MAIN_ROUND,
                         ROLE_MAIN_STAR};
    for (int nRole : roles) {
        SCOPED_TRACE(nRole);
        NewTheme();
        CPaint* pMain = Insert(nRole, m_pTheme);
        CPaint* pFirst = Insert(ROLE_SUB_CURVED, pMain);
        CPaint* pSecond = Insert(ROLE_SUB_CURVED, pMain);
        SetTip(pMain, CDPoint(1400.0, 1000.0));
        SetTip(pFirst, CDPoint(1600.0, 950.0));
        SetTip(pSecond, CDPoint(1600.0, 1050.0));
        for (CPaint* pSub : {pFirst, pSecond})
            EXPECT_EQ(Control(pSub, 0), CDPoint(1400.0, 1000.0));
        // One point for both.
        EXPECT_EQ(pMain->GetConnections().size(), 1u);

        SetTip(pMain, CDPoint(1450.0, 1100.0));
        for (CPaint* pSub : {pFirst, pSecond})
            EXPECT_EQ(Control(pSub, 0), CDPoint(1450.0, 1100.0));
        ExpectTip(pFirst, 1650.0, 1050.0);
        ExpectTip(pSecond, 1650.0, 1150.0);
    }
}

// An object attached to a branch widens its block and, in Left and Right,
// its clearance from the theme.
TEST_F(ArrangedShapes, AttachedObjectsWidenTheBlockAndTheClearance)
{
    const std::vector<CPaint*> mains = Mains({{650, 1000}, {650, 1000}});
    // A 100 x 60 box about (850, 1000): 800..900 x 970..1030.
    CPaint* pBox = AddBox(CDPoint(850.0, 1000.0), true);
    pBox->UpdateBounds();
    pBox->SetOwnerObject(mains[0], 0);
    ASSERT_EQ(mains[0]->GetAttachedObjects().size(), 1u);
    Layout(MAP_LAYOUT_LEFT);
    // The first: d = max(200, 900 - 650) = 250 -> 857 - 250 = 607, within
    // the edge rule's reach: the candidate (its start, 1000) becomes 607.
    // Its block is its anchor, 936.5..994, and the box's 970..1030:
    // 936.5..1030 (h 93.5); the second's is its anchor (h 57.5): P = 93.5 +
    // 57.5 + 65 = 216, the first's block top at 1000 - 108 = 892, its tip
    // 63.5 below, at 955.5; the second's (U = 158.5) at 1050.5, its tip at
    // 1114, d = 200 -> 657. The box stays where it is, so the first covers
    // 892..1030 there, and the second's text, standing on its underline
    // (1050.5..1108), comes within the gap: the column is stacked again,
    // the first block now 138 high (P = 260.5: tips at 933.25 and
    // 1136.25), then 160.25 (P = 282.75: 922.125, 1147.375), then 171.375
    // (P = 293.875: 916.5625, 1152.9375), where the rounds end.
    ExpectTip(mains[0], 607.0, 916.5625);
    ExpectTip(mains[1], 657.0, 1152.9375);
}

// Shapes in the tree that are no branches (fewer than two controls) stay
// where they are; the branches beside them are laid out as if alone.
TEST_F(ArrangedShapes, ShapesWithoutTwoControlsStayPut)
{
    CPaint* pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
    SetTip(pMain, CDPoint(1250.0, 1000.0));
    CPaint* pBox = AddBox(CDPoint(500.0, 500.0), true);
    CPaint* pOne = AddBox(CDPoint(700.0, 500.0), true);
    auto pControl = std::make_unique<CShapeControl>();
    pControl->X.SetValue(10.0);
    pControl->Y.SetValue(10.0);
    pOne->GetControls().push_back(std::move(pControl));
    Drawing().SetMapLayout(MAP_LAYOUT_RADIAL);
    CShapeTree tree(m_pTheme);
    tree.GetRoot().GetNode()->AddChild(pBox);
    tree.GetRoot().GetNode()->AddChild(pMain)->AddChild(pOne);
    tree.GetRoot().GetNode()->AddChild(pOne);
    CMapLayout(m_Context).LayoutTheme(tree.GetRoot(), nullptr);
    // As "radial-one".
    ExpectTip(pMain, 1436.0, 1034.75);
    EXPECT_EQ(pBox->GetTransformCells()->PinX.GetValue(), 500.0);
    EXPECT_EQ(pBox->GetTransformCells()->PinY.GetValue(), 500.0);
    EXPECT_EQ(pOne->GetControls()[0]->X.GetValue(), 10.0);
    EXPECT_EQ(pOne->GetTransformCells()->PinX.GetValue(), 700.0);
}

// The scale and the gap of the context: 0 is a gap (the blocks touch), a
// value that is no length counts as none (65), a drawing scale that is no
// scale is 1, and a huge one still writes finite cells.
TEST_F(ArrangedShapes, ScaleAndGapFromTheContext)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* id;
        double dScale;
        double dGap;
        // The right column's tips (A, B); C goes left to (600, 1034.75),
        // the column of its anchor alone (57.5) centred on C.y, or with C
        // (all three) where the scale leaves its text no height.
        double dA, dB, dC;
    } cases[] = {
        // P = 115: A's anchor top at 1000 - 57.5 = 942.5, its tip 63.5
        // below at 1006, then U = 57.5: 1063.5; A's line then falls and its
        // text hangs below it, on B's: stacked again.
        {"gap-zero", 1.0, 0.0, kStackedAgain, kStackedAgain, 1034.75},
        // As with the default gap: P = 180, 973.5, then U = 122.5: 1096.
        {"gap-negative", 1.0, -1.0, 973.5, 1096.0, 1034.75},
        {"gap-nan", 1.0, kNaN, 973.5, 1096.0, 1034.75},
        // The drawing takes a scale that is none as its smallest, 1e-12:
        // the gap, the clearances and the texts, drawn at that scale, all
        // but vanish: each anchor is the line of its text box's bottom, 6
        // above its tip, and the columns of no height put every tip at
        // C.y + 6; A's line then falls, its text hangs below it, and the
        // right column is stacked again.
        {"scale-zero", 0.0, 65.0, kStackedAgain, kStackedAgain, 1006.0},
        {"scale-negative", -2.0, 65.0, kStackedAgain, kStackedAgain, 1006.0},
        {"scale-nan", kNaN, 65.0, kStackedAgain, kStackedAgain, 1006.0},
        // P = 115 + 1e12: A's anchor top at 1000 - 57.5 - 5e11, its tip
        // 63.5 below; B's U = 57.5 + 1e12 further down. Their lines then
        // stand upright, the texts beside their ends, no longer above
        // them: stacked again.
        {"gap-huge", 1.0, 1e12, kStackedAgain, kStackedAgain, 1034.75},
    };
    CGapSetting setting;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        NewTheme();
        Drawing().GetScaleCell()->SetValue(c.dScale);
        setting.m_dGap = c.dGap;
        m_Context.SetMapSettings(&setting);
        const std::vector<CPaint*> mains = Mains({{1400, 1000}, {1400, 1000}, {1400, 1000}});
        Layout(MAP_LAYOUT_RADIAL);
        ExpectTip(mains[0], 1400.0, c.dA);
        ExpectTip(mains[1], 1400.0, c.dB);
        ExpectTip(mains[2], 600.0, c.dC);
        ExpectGapsKept(mains, std::isfinite(c.dGap) && c.dGap >= 0.0 && c.dScale > 0.0 ? c.dGap : 0.0);
    }
    // A scale of 1e12 makes every clearance huge but finite.
    NewTheme();
    Drawing().GetScaleCell()->SetValue(1e12);
    setting.m_dGap = 65.0;
    const std::vector<CPaint*> mains = Mains({{1400, 1000}, {600, 1000}});
    Layout(MAP_LAYOUT_LEFT);
    for (CPaint* p : mains) {
        for (const auto& pControl : p->GetControls()) {
            EXPECT_TRUE(std::isfinite(pControl->X.GetValue()));
            EXPECT_TRUE(std::isfinite(pControl->Y.GetValue()));
        }
    }
    // d = 200e12: both tips at Rmin.x - d.
    EXPECT_NEAR(Control(mains[0], 1).x, 857.0 - 2e14, 1.0);
    EXPECT_NEAR(Control(mains[1], 1).x, 857.0 - 2e14, 1.0);
}

}  // namespace
