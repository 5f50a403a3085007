// The sorted layout on a plain geometry, the expected tips worked out by
// hand. As in the arrangement's tests: scale 1, gap g = 10, the theme's box
// (-100, -50) to (100, 50), every main branch starting at the hub (0, 0),
// every anchor 80 x 20 about its tip (a leaf is a block of 20 from tip y -
// 10 to tip y + 10). The tree's order stands for the sort's: the branches
// are added in sorted order. A column of n leaves spans P = 20n + 10(n - 1)
// plus its priority gaps; centred (Radial, Left, Right) its k-th tip lands
// at -P/2 + U + 10.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawingBase.h"
#include "maps/MapSortedLayout.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/FakeMapView.h"
#include "tests/maps/LayoutGeometry.h"

namespace {

constexpr double kSortedGap = 10.0;

// The geometry with priority symbols.
class CSortGeometry : public CLayoutGeometry {
public:
    bool PointsRightLocally(const CPaint& branch) const override
    {
        return GetStart(branch).x < GetTip(branch).x;
    }
    int GetPriority(const CPaint& branch) const override
    {
        const auto it = m_priority.find(&branch);
        return it != m_priority.end() ? it->second : 0;
    }
    std::map<const CPaint*, int> m_priority;
};

class MapSortedLayoutTest : public ::testing::Test {
protected:
    MapSortedLayoutTest() { Reset(); }

    // A fresh page: the theme alone.
    void Reset()
    {
        m_pGeo = std::make_unique<CSortGeometry>();
        m_pTheme = Geo().AddTheme(CDRect(-100.0, -50.0, 100.0, 50.0));
    }
    CSortGeometry& Geo() { return *m_pGeo; }

    CPaint* Main(double x, double y, int nPriority = 0)
    {
        CPaint* pShape = Geo().Add(m_pTheme, CDPoint(0.0, 0.0), CDPoint(x, y));
        Geo().m_priority[pShape] = nPriority;
        return pShape;
    }
    CPaint* Sub(CPaint* pParent, double x, double y, int nPriority = 0)
    {
        CPaint* pShape = Geo().Add(pParent, Geo().GetTip(*pParent), CDPoint(x, y));
        Geo().m_priority[pShape] = nPriority;
        return pShape;
    }
    void Run(int nStyle, int nMethod, bool bAllLevels = true, CProgressSink* pProgress = nullptr)
    {
        auto pTree = Geo().Tree();
        CMapSortedLayout layout(Geo(), 1.0, kSortedGap, nStyle, nMethod, bAllLevels);
        layout.LayoutSortedTheme(pTree->GetRoot(), pProgress);
    }
    void ExpectTip(CPaint* pBranch, double x, double y, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_DOUBLE_EQ(Geo().GetTip(*pBranch).x, x);
        EXPECT_DOUBLE_EQ(Geo().GetTip(*pBranch).y, y);
    }

    std::unique_ptr<CSortGeometry> m_pGeo;
    CPaint* m_pTheme = nullptr;
    CFakeProgress m_Progress;
};

TEST_F(MapSortedLayoutTest, ThemeWithoutBranchesMovesNothing)
{
    for (int nStyle = MAP_LAYOUT_RADIAL; nStyle <= MAP_LAYOUT_BOTTOM; nStyle++) {
        Run(nStyle, 3, true, &m_Progress);
        EXPECT_EQ(m_Progress.m_nSteps, 0);
        EXPECT_TRUE(Geo().m_moves.empty());
    }
}

// Radial, seven branches all pointing right, their tips rising down the
// tree so that an order by tip y would reverse them. The first four go
// left (2i < 7) and are turned over first: x = 2·0 - 300 = -300. Left
// column P = 80 + 30 = 110: y = -55 + U + 10 for U = 0, 30, 60, 90. Right
// column P = 60 + 20 = 80: y = -40 + U + 10. Nothing changes sides. All face
// the theme (y within [-50, 50]), e = 100 + 200 = 300, and -300 + 300 is
// not past the hub: x stays. The priority method with every branch at one
// level groups nothing and lays out the same.
TEST_F(MapSortedLayoutTest, RadialFirstHalfLeftInTreeOrder)
{
    struct Case {
        const char* id;
        int nMethod;
        int nPriority;
    };
    const Case cases[] = {{"by name", 1, 0}, {"one priority level", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        std::vector<CPaint*> b;
        for (int i = 0; i < 7; i++)
            b.push_back(Main(300.0, 200.0 - 30.0 * i, c.nPriority));
        CFakeProgress progress;
        Run(MAP_LAYOUT_RADIAL, c.nMethod, true, &progress);
        const double leftY[] = {-45.0, -15.0, 15.0, 45.0};
        for (int i = 0; i < 4; i++)
            ExpectTip(b[static_cast<size_t>(i)], -300.0, leftY[i], "left " + std::to_string(i));
        const double rightY[] = {-30.0, 0.0, 30.0};
        for (int i = 0; i < 3; i++)
            ExpectTip(b[static_cast<size_t>(4 + i)], 300.0, rightY[i], "right " + std::to_string(i));
        // Four turned over, seven stacked; one step per branch placed.
        EXPECT_EQ(Geo().m_records.size(), 11u);
        EXPECT_EQ(progress.m_nSteps, 7);
    }
}

// Top and Bottom, five branches: the first three go left, the first nearest
// the theme; the right column runs from its last, so the fifth stands
// nearest. Top: the block's bottom at -50 - U, y = -60 - U for U = 10, 40,
// 70. Bottom: the block's top at 50 + U, y = 60 + U. The branches stand
// 300 out: no horizontal correction.
TEST_F(MapSortedLayoutTest, TopAndBottomRunTheRightColumnTowardTheTheme)
{
    struct Case {
        int nStyle;
        double near;
        double mid;
        double far;
    };
    const Case cases[] = {{MAP_LAYOUT_TOP, -70.0, -100.0, -130.0}, {MAP_LAYOUT_BOTTOM, 70.0, 100.0, 130.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        Reset();
        CPaint* p1 = Main(-300.0, 0.0);
        CPaint* p2 = Main(-300.0, 0.0);
        CPaint* p3 = Main(-300.0, 0.0);
        CPaint* p4 = Main(300.0, 0.0);
        CPaint* p5 = Main(300.0, 0.0);
        Run(c.nStyle, 1);
        ExpectTip(p1, -300.0, c.near, "first");
        ExpectTip(p2, -300.0, c.mid, "second");
        ExpectTip(p3, -300.0, c.far, "third");
        ExpectTip(p4, 300.0, c.mid, "fourth");
        ExpectTip(p5, 300.0, c.near, "fifth");
    }
}

// Top turns over a branch facing away from its column and corrects x with
// e = 50 about the hub. The second (tip 20, pointing right, put left)
// becomes -20: its right end -20 + 50 passes the hub by 30, so x = 0 - 50
// - 30 = -80. The fourth (tip -30, pointing left, put right) becomes 30,
// nearest the theme: 0 + 50 - 30 = 20 short, so x = 0 + 50 + 20 = 70.
TEST_F(MapSortedLayoutTest, TopTurnsBranchesIntoTheirColumnAndKeepsThemOffTheHub)
{
    CPaint* p1 = Main(-300.0, 0.0);
    CPaint* p2 = Main(20.0, 0.0);
    CPaint* p3 = Main(300.0, 0.0);
    CPaint* p4 = Main(-30.0, 0.0);
    Run(MAP_LAYOUT_TOP, 1);
    ExpectTip(p1, -300.0, -70.0, "first");
    ExpectTip(p2, -80.0, -100.0, "second, turned and corrected");
    ExpectTip(p3, 300.0, -100.0, "third");
    ExpectTip(p4, 70.0, -70.0, "fourth, turned and corrected");
}

// The one column of Left and Right keeps the tree's order from the top.
// Left: the right-pointing first is turned over to -300, the left-pointing
// second kept at its start 0, the vertical third put d = 200 left of its
// start; each then goes to the theme's edge -100 - 200 = -300. P = 60 + 20
// = 80: y = -40 + U + 10 = -30, 0, 30 (by tip y the order would be second,
// first, third). Right with priorities 3, 3, 1, 0: three levels make the
// column 2g taller, P = 80 + 30 + 20 = 130, and each new level stands a gap
// lower: U = 0, 30, 60 + 10, 100 + 10 give y = -65 + U + 10 = -55, -25, 15,
// 55, the column again centred on the hub (-65 to 65).
TEST_F(MapSortedLayoutTest, LeftAndRightKeepOneColumnInTreeOrder)
{
    CPaint* pA = Main(300.0, 50.0);
    CPaint* pB = Main(-300.0, -80.0);
    CPaint* pC = Main(0.0, 100.0);
    Run(MAP_LAYOUT_LEFT, 1, true, &m_Progress);
    ExpectTip(pA, -300.0, -30.0, "turned over");
    ExpectTip(pB, -300.0, 0.0, "pointing left");
    ExpectTip(pC, -300.0, 30.0, "vertical");
    EXPECT_EQ(m_Progress.m_nSteps, 3);

    Reset();
    const int priorities[] = {3, 3, 1, 0};
    const double ys[] = {-55.0, -25.0, 15.0, 55.0};
    std::vector<CPaint*> b;
    for (int nPriority : priorities)
        b.push_back(Main(300.0, 80.0 - 40.0 * static_cast<double>(b.size()), nPriority));
    Run(MAP_LAYOUT_RIGHT, 3);
    for (size_t i = 0; i < b.size(); i++)
        ExpectTip(b[i], 300.0, ys[i], "right " + std::to_string(i));
}

// Radial by priority: level 3 left, level 0 right, the middle levels by the
// counts. Every branch starts at (300, 0); those put left are turned over to
// -300. Where coordinates are given, a column's extra height is g per
// middle level the case adds to it, and each new level in a walk adds g to
// U before the branch is placed:
// - A (c3 3 >= 1 + 0 + 1): left 3, 3, 3, P = 80: -30, 0, 30; right 2, 0
//   with g for c2: P = 40 + 10 + 10 = 60, -30 + U + 10 for U = 0, 30 + 10:
//   -20, 20.
// - C (c0 3 >= 1 + 1 + 1): left 3, 2, 1 with 2g: P = 60 + 20 + 20 = 100,
//   -50 + U + 10 for U = 0, 30 + 10, 70 + 10: -40, 0, 40; right 0, 0, 0:
//   -30, 0, 30.
// - D (no A, no C): left 3, 3, 2 with g for c2: P = 90, -45 + U + 10 for
//   U = 0, 30, 60 + 10: -35, -5, 35; right 1, 0, 0 with g for c1: U = 0,
//   30 + 10, 70: -35, 5, 35.
TEST_F(MapSortedLayoutTest, RadialPriorityLevelsKeepTheirColumns)
{
    struct Case {
        const char* id;
        std::vector<int> priorities;
        const char* sides;       // L or R per branch
        std::vector<double> ys;  // empty: the columns alone are checked
    };
    const Case cases[] = {
        {"A", {3, 3, 3, 2, 0}, "LLLRR", {-30.0, 0.0, 30.0, -20.0, 20.0}},
        {"C", {3, 2, 1, 0, 0, 0}, "LLLRRR", {-40.0, 0.0, 40.0, -30.0, 0.0, 30.0}},
        {"D", {3, 3, 2, 1, 0, 0}, "LLLRRR", {-35.0, -5.0, 35.0, -35.0, 5.0, 35.0}},
        // A as no level 1 and more of 3 than of 0.
        {"A by c1 = 0", {3, 3, 2, 2, 2, 0}, "LLRRRR", {}},
        // A as no level 0 and more of 3 than of 1.
        {"A by c0 = 0", {3, 3, 2, 2, 1}, "LLRRR", {}},
        // C as no level 3 and more of 0 than of 2.
        {"C by c3 = 0", {2, 1, 1, 0, 0}, "LLLRR", {}},
        // C as no level 2 and more of 0 than of 3.
        {"C by c2 = 0", {3, 1, 1, 0, 0}, "LLLRR", {}},
        {"D with one of each", {3, 2, 1, 0}, "LLRR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        std::vector<CPaint*> b;
        for (int nPriority : c.priorities)
            b.push_back(Main(300.0, 0.0, nPriority));
        Run(MAP_LAYOUT_RADIAL, 3);
        for (size_t i = 0; i < b.size(); i++) {
            const double x = c.sides[i] == 'L' ? -300.0 : 300.0;
            EXPECT_DOUBLE_EQ(Geo().GetTip(*b[i]).x, x) << i;
            if (!c.ys.empty()) {
                EXPECT_DOUBLE_EQ(Geo().GetTip(*b[i]).y, c.ys[i]) << i;
            }
        }
    }
}

// The gap before a new level leads away from the theme: up in Top, down in
// Bottom. Priorities 3, 2, 0 are case D: 3 and 2 left, 0 right. Top: U =
// 10 gives -60 - 10 = -70, then U = 40 + 10: -110. Bottom: 70, 110.
TEST_F(MapSortedLayoutTest, PriorityGapsLeadAwayFromTheTheme)
{
    const struct {
        int nStyle;
        double dSign;
    } cases[] = {{MAP_LAYOUT_TOP, -1.0}, {MAP_LAYOUT_BOTTOM, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        Reset();
        CPaint* p3 = Main(-300.0, 0.0, 3);
        CPaint* p2 = Main(-300.0, 0.0, 2);
        CPaint* p0 = Main(300.0, 0.0, 0);
        Run(c.nStyle, 3);
        ExpectTip(p3, -300.0, c.dSign * 70.0, "level 3");
        ExpectTip(p2, -300.0, c.dSign * 110.0, "level 2");
        ExpectTip(p0, 300.0, c.dSign * 70.0, "level 0");
    }
}

// A branch's sub-branches in tree order, their tips rising down the tree.
// Parent tip y 0, total 60 + 20 = 80: y = -40 + U + 10 for U = 0, 30, 60.
// By priority (3, 3, 1) the third stands a gap lower, 40; the centring
// leaves the gap out, so the stack reaches to 50 and the block says so.
// They stand 300 beyond the parent, past its 200: x kept.
TEST_F(MapSortedLayoutTest, SubBranchesKeepTheTreeOrderWithTheirGaps)
{
    const struct {
        int nMethod;
        double dThird;
        double dBottom;
    } cases[] = {{1, 30.0, 40.0}, {3, 40.0, 50.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMethod);
        Reset();
        CPaint* pMain = Main(-300.0, 0.0);
        CPaint* p1 = Sub(pMain, -600.0, 50.0, 3);
        CPaint* p2 = Sub(pMain, -600.0, 0.0, 3);
        CPaint* p3 = Sub(pMain, -600.0, -50.0, 1);
        auto pTree = Geo().Tree();
        CShapeTreeItem item;
        pTree->GetRoot().GetChild(0, item);
        CFakeProgress progress;
        CMapSortedLayout layout(Geo(), 1.0, kSortedGap, MAP_LAYOUT_RADIAL, c.nMethod, true);
        const CMapBlock block = layout.LayoutSortedBranch(item, &progress);
        ExpectTip(p1, -600.0, -30.0, "first");
        ExpectTip(p2, -600.0, 0.0, "second");
        ExpectTip(p3, -600.0, c.dThird, "third");
        EXPECT_DOUBLE_EQ(block.top, -40.0);
        EXPECT_DOUBLE_EQ(block.bottom, c.dBottom);
        EXPECT_EQ(progress.m_nSteps, 3);
    }
}

// Sorting the main branches only leaves the levels below to their
// placement: the sub-branch added first but standing lower goes below.
// The main branch's block is 50 about its tip either way, so it stays at
// (-300, 0); its sub-branches get -25 + U + 10 for U = 0, 30.
TEST_F(MapSortedLayoutTest, MainBranchesOnlyLeaveTheSubBranchesInPlaceOrder)
{
    const struct {
        bool bAllLevels;
        double dFirst;
        double dSecond;
    } cases[] = {{true, -15.0, 15.0}, {false, 15.0, -15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bAllLevels);
        Reset();
        CPaint* pMain = Main(-300.0, 0.0);
        CPaint* pFirst = Sub(pMain, -600.0, 50.0);
        CPaint* pSecond = Sub(pMain, -600.0, -50.0);
        Run(MAP_LAYOUT_RADIAL, 1, c.bAllLevels);
        ExpectTip(pMain, -300.0, 0.0, "main");
        ExpectTip(pFirst, -600.0, c.dFirst, "added first");
        ExpectTip(pSecond, -600.0, c.dSecond, "added second");
    }
}

// A Cancel from a progress step leaves at once with the moves made.
TEST_F(MapSortedLayoutTest, CancelPassesThrough)
{
    CPaint* p1 = Main(-300.0, 40.0);
    Main(-300.0, 80.0);
    Main(300.0, 0.0);
    m_Progress.m_nCancelAt = 1;
    EXPECT_THROW(Run(MAP_LAYOUT_RADIAL, 1, true, &m_Progress), CCancelException);
    // The left column (two, P = 50) placed its first: -25 + 10.
    ExpectTip(p1, -300.0, -15.0, "placed");
    EXPECT_EQ(Geo().m_moves.size(), 1u);
}

// A chain far deeper than the call stack would allow for recursion, each
// link 300 beyond its parent, sorted at every level or below the first:
// nothing moves, and the block is the first branch's own.
TEST_F(MapSortedLayoutTest, LongChainsCostNoStack)
{
    CPaint* pParent = Main(-300.0, 0.0);
    for (int i = 0; i < 100000; i++) {
        const CDPoint tip = Geo().GetTip(*pParent);
        pParent = Geo().Add(pParent, tip, CDPoint(tip.x - 300.0, 0.0));
    }
    auto pTree = Geo().Tree();
    CShapeTreeItem first;
    pTree->GetRoot().GetChild(0, first);
    for (bool bAllLevels : {true, false}) {
        CMapSortedLayout layout(Geo(), 1.0, kSortedGap, MAP_LAYOUT_RADIAL, 1, bAllLevels);
        const CMapBlock block = layout.LayoutSortedBranch(first, nullptr);
        EXPECT_DOUBLE_EQ(block.top, -10.0);
        EXPECT_DOUBLE_EQ(block.bottom, 10.0);
        EXPECT_EQ(layout.GetMoveCount(), 0);
    }
}

}  // namespace
