// The solution-finding map: the Barriers block at the page's centre, the
// solutions across it from the middle of the list outward, the situational
// analysis left of it and the goal right of it, every solution glued to
// both; Cancel, a missing master and the arrangement style given back.
//
// Numbers: fixed text metrics, 17.5 units a character and 35 a line. The
// page centre P is (1485, 1050). Masters (TestLibraries.h): Barriers 400 x
// 200, GOAL 300 x 120, Solutions a line 160 long with control 1 at x 20 and
// control 2 at y -50; its own text is empty, one line high, so
// y0 = |-50| - 35 / 2 = 32.5. The theme is the libraries' central theme,
// 200 x 100; the goal a 100 x 50 box.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "maps/BuiltInLibraries.h"
#include "maps/SolutionMap.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

constexpr double kChar = 17.5;
constexpr double kLine = 35.0;

class SolutionMap : public MapFixture {
protected:
    SolutionMap() { SetTextMetricsSource(&m_Metrics); }
    ~SolutionMap() override
    {
        // What the page did not take is the test's.
        for (CPaint* pShape : m_Loose)
            if (pShape->GetParent() == nullptr)
                delete pShape;
        SetTextMetricsSource(nullptr);
    }

    // The libraries with the solution masters named.
    bool Load(const std::vector<std::string>& names = {"Barriers", "Solutions", "GOAL"})
    {
        const std::string strFolder = testenv::MakeTempDir("solution");
        if (!test_libraries::WriteBuiltInLibraries(strFolder)
            || !test_libraries::WriteSolutionMasters(strFolder, names))
            return false;
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        return m_bLibraries;
    }
    // The situational analysis: a theme at (0, 0) with nMain main
    // branches of one sub-branch each, and the goal box.
    void Prepare(int nMain, const char* pszGoal = "Win")
    {
        m_pRoot = minddata::NewCentralTheme().release();
        m_pRoot->GetTransformCells()->PinX.SetValue(0.0);
        m_pRoot->GetTransformCells()->PinY.SetValue(0.0);
        m_Loose.push_back(m_pRoot);
        m_pTree = std::make_unique<CShapeTree>(m_pRoot);
        for (int i = 0; i < nMain; i++) {
            CPaint* pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED).release();
            CPaint* pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED).release();
            m_Loose.push_back(pMain);
            m_Loose.push_back(pSub);
            m_pTree->GetRoot().GetNode()->AddChild(pMain)->AddChild(pSub);
        }
        auto pGoal = std::make_unique<CShape>();
        CTransformCells& cells = *pGoal->GetTransformCells();
        cells.Width.SetValue(100.0);
        cells.Height.SetValue(50.0);
        cells.LocPinX.SetValue(50.0);
        cells.LocPinY.SetValue(25.0);
        pGoal->UpdateLocPinCache();
        pGoal->GetTextBlock(0)->SetText(pszGoal, nullptr);
        m_pGoal = pGoal.release();
        m_Loose.push_back(m_pGoal);
    }
    void Build(const std::vector<CString>& barriers, const std::vector<CString>& solutions)
    {
        m_View.m_bLayout = true;
        CSolutionMap(m_View, m_Branches).Build(m_pTree->GetRoot(), m_pGoal, barriers, solutions);
    }
    // The page's members of a name's master, in drawing order.
    std::vector<CPaint*> Named(const char* pszName)
    {
        std::vector<CPaint*> shapes;
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            if (Root()->GetMember(i)->GetName() == pszName)
                shapes.push_back(Root()->GetMember(i));
        return shapes;
    }
    static double Cell(const CCell& cell) { return cell.GetNumber(); }
    static const CTransformCells& Xf(const CPaint* pShape) { return *pShape->GetTransformCells(); }

    CFixedTextMetrics m_Metrics{96, 0.5};
    CPaint* m_pRoot = nullptr;
    CPaint* m_pGoal = nullptr;
    std::unique_ptr<CShapeTree> m_pTree;
    std::vector<CPaint*> m_Loose;
};

// Where each solution line lies, in the order of the solution list.
struct Line {
    double y;
    // Control 2 turned over (the lower half).
    bool bMirrored;
};

// Checks the lines' ends, their control points and their glue: the begin
// on a connection point of the theme, the end on one of the goal block,
// each point where the end lies.
void ExpectLines(const std::vector<CPaint*>& lines, const std::vector<Line>& expected, double dBeginX,
                 double dEndX, double q, CPaint* pTheme, CPaint* pGoalBlock)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(i);
        CPaint& s = *lines[i];
        EXPECT_DOUBLE_EQ(s.BeginX.GetNumber(), dBeginX);
        EXPECT_DOUBLE_EQ(s.EndX.GetNumber(), dEndX);
        EXPECT_DOUBLE_EQ(s.BeginY.GetNumber(), expected[i].y);
        EXPECT_DOUBLE_EQ(s.EndY.GetNumber(), expected[i].y);
        // Control 1 q in from the begin, relative to the line's length.
        const CCell& x1 = s.GetControls()[0]->X;
        EXPECT_NEAR(x1.GetNumber(), q, 1e-9);
        EXPECT_TRUE(x1.IsRelative());
        const CCell& y2 = s.GetControls()[1]->Y;
        EXPECT_DOUBLE_EQ(y2.GetNumber(), expected[i].bMirrored ? 50.0 : -50.0);
        EXPECT_EQ(y2.IsRelative() != FALSE, expected[i].bMirrored);
        EXPECT_EQ(s.GetConnectBegin(), pTheme);
        EXPECT_EQ(s.GetConnectEnd(), pGoalBlock);
        EXPECT_EQ(s.GetConnectTypeBegin(), 0);
        EXPECT_EQ(s.GetConnectTypeEnd(), 0);
        const CCellPoint* pBegin = static_cast<const CCellPoint*>(nullptr);
        for (const auto& pPoint : pTheme->GetConnections())
            if (s.m_ConnectBeginX.GetTarget() == &pPoint->X && s.m_ConnectBeginY.GetTarget() == &pPoint->Y)
                pBegin = pPoint.get();
        ASSERT_NE(pBegin, nullptr);
        const CDPoint begin = pTheme->LocalToPage(CDPoint(pBegin->X.GetNumber(), pBegin->Y.GetNumber()));
        EXPECT_NEAR(begin.x, dBeginX, 1e-6);
        EXPECT_NEAR(begin.y, expected[i].y, 1e-6);
        const CCellPoint* pEnd = static_cast<const CCellPoint*>(nullptr);
        for (const auto& pPoint : pGoalBlock->GetConnections())
            if (s.m_ConnectEndX.GetTarget() == &pPoint->X && s.m_ConnectEndY.GetTarget() == &pPoint->Y)
                pEnd = pPoint.get();
        ASSERT_NE(pEnd, nullptr);
        const CDPoint end = pGoalBlock->LocalToPage(CDPoint(pEnd->X.GetNumber(), pEnd->Y.GetNumber()));
        EXPECT_NEAR(end.x, dEndX, 1e-6);
        EXPECT_NEAR(end.y, expected[i].y, 1e-6);
    }
}

// Five solutions of one character: no text is wide enough to widen the
// block (17.5 + 100 < 400), so q = the master's 20 and the lines run from
// 1485 - 200 - 20 = 1265 to 1485 + 200 + 20 = 1705, 440 long. The list's
// middle is (5 - 1) / 2 = 2: C, B, A upward from 1050 - 100 + 32.5 = 982.5
// by A's text height 35, then D, E downward from 1050 + 100 - 32.5 = 1117.5.
TEST_F(SolutionMap, FiveSolutionsAroundTheBlock)
{
    ASSERT_TRUE(Load());
    Prepare(2);
    Build({"Money", "Time", "Rules"}, {"A", "B", "C", "D", "E"});

    const std::vector<CPaint*> B = Named("Barriers");
    const std::vector<CPaint*> G = Named("GOAL");
    const std::vector<CPaint*> S = Named("Solutions");
    ASSERT_EQ(B.size(), 1u);
    ASSERT_EQ(G.size(), 1u);
    // Inserted after the block from the middle of the list outward.
    std::vector<std::string> order;
    for (CPaint* pS : S)
        order.emplace_back(static_cast<const char*>(pS->GetTextBlock(0)->GetText()));
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "D", "E"}));
    std::vector<CPaint*> list{S[2], S[1], S[0], S[3], S[4]};
    ExpectLines(list, {{912.5, false}, {947.5, false}, {982.5, false}, {1117.5, true}, {1152.5, true}},
                1265.0, 1705.0, 20.0, m_pRoot, G[0]);
    for (CPaint* pS : S)
        EXPECT_DOUBLE_EQ(Cell(Xf(pS).Width), 440.0);

    // The block: the barriers a blank line apart, five lines (175) fit the
    // 200 high block, whose size stays.
    EXPECT_EQ(std::string(B[0]->GetTextBlock(0)->GetText()), "Money\n\nTime\n\nRules");
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).PinX), 1485.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).PinY), 1050.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).Width), 400.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).Height), 200.0);

    // The theme: centred at (1265 - 200 / 2, 1050), the width it had; then
    // at least h = 2 x (1050 - 912.5 + 50) = 375 high. Its branches went
    // left, the drawing's style (Radial) back afterwards.
    EXPECT_EQ(m_pRoot->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).PinX), 1165.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).PinY), 1050.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).Height), 375.0);
    for (int i = 0; i < m_pTree->GetRoot().GetChildCount(); i++) {
        CShapeTreeItem child;
        m_pTree->GetRoot().GetChild(i, child);
        CDPoint tip;
        child.GetShape()->GetControlOnPage(1, tip);
        EXPECT_LT(tip.x, 1165.0) << i;
    }
    EXPECT_EQ(Drawing().GetMapLayout(), MAP_LAYOUT_RADIAL);

    // The goal block: its left edge at 1705, x = 1705 + 150 = 1855, 375
    // high, with the goal's text. The goal: 0.8 x 300 = 240 wide, 50 x 2.4
    // = 120 high, its top at the block's text foot: local (150, 60 + 35 / 2)
    // is page y 1050 - 60 + 77.5 = 1067.5, so its pin y is 1067.5 + 60.
    EXPECT_EQ(std::string(G[0]->GetTextBlock(0)->GetText()), "Win");
    EXPECT_DOUBLE_EQ(Cell(Xf(G[0]).PinX), 1855.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(G[0]).PinY), 1050.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(G[0]).Height), 375.0);
    EXPECT_EQ(std::string(m_pGoal->GetTextBlock(0)->GetText()), "");
    EXPECT_EQ(m_pGoal->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pGoal).Width), 240.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pGoal).Height), 120.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pGoal).PinX), 1855.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pGoal).PinY), 1127.5);

    // The window: 3 x 5 nodes + 5 + 1; the end as a generated map's.
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 21);
    EXPECT_EQ(static_cast<const char*>(m_View.m_Progress.m_strText), std::string("Generate Map..."));
    EXPECT_EQ(m_View.m_calls.back(), "entire map");
    EXPECT_EQ(m_View.m_calls[m_View.m_calls.size() - 2], "progress gone");
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(History().GetCount(), 0);
}

// The lines follow their ends' targets: the theme moved, the begins go
// with it.
TEST_F(SolutionMap, LinesFollowTheTheme)
{
    ASSERT_TRUE(Load());
    Prepare(1);
    Build({}, {"A", "B"});
    const std::vector<CPaint*> S = Named("Solutions");
    ASSERT_EQ(S.size(), 2u);
    m_Context.BeginRecalc();
    m_pRoot->GetTransformCells()->PinY.SetValue(1000.0);
    m_Context.QueueRecalc(&m_pRoot->GetTransformCells()->PinY, m_pRoot);
    m_pRoot->OnCellChanged(&m_pRoot->GetTransformCells()->PinY);
    m_Context.EndRecalc();
    // A stood at 982.5, B at 1117.5: both 50 higher now, the ends kept.
    EXPECT_DOUBLE_EQ(S[0]->BeginY.GetNumber(), 932.5);
    EXPECT_DOUBLE_EQ(S[1]->BeginY.GetNumber(), 1067.5);
    EXPECT_DOUBLE_EQ(S[0]->EndY.GetNumber(), 982.5);
}

// The counts and the texts. Wide: a solution of 30 characters takes 525 +
// 100 = 625 > 400, so the block becomes 625 wide and q = 625 / 6; the lines
// run from 1485 - 312.5 - q to 1485 + 312.5 + q. Line breaks: the first
// solution two lines high sets the step to 70.
struct CountCase {
    const char* id;
    std::vector<CString> barriers;
    std::vector<CString> solutions;
    double dBlockWidth;
    double dBlockHeight;
    double q;
    std::vector<Line> lines;
    // The theme's and the goal block's height.
    double h;
};

// 30 characters, 525 wide.
const char* const kWide = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww";

const CountCase kCountCases[] = {
    // No solutions: q is the master's, the block keeps its width and grows
    // to its text of 4 x 2 + 1 = 9 lines (315 > 200); the theme and the goal
    // block take its height.
    {"None", {"a", "b", "c", "d", "e"}, {}, 400.0, 315.0, 20.0, {}, 315.0},
    // One: above the block; h = 2 x (1050 - 982.5 + 50) = 235.
    {"One", {}, {"A"}, 400.0, 200.0, 20.0, {{982.5, false}}, 235.0},
    // Empty texts are one line high: the middle is 1, so two above.
    {"Empty",
     {""},
     {"", "", ""},
     400.0,
     200.0,
     20.0,
     {{947.5, false}, {982.5, false}, {1117.5, true}},
     305.0},
    // Narrow texts (100 + 17.5 x 17 = 397.5 < 400) leave the block alone.
    {"Narrow", {}, {"A", "bbbbbbbbbbbbbbbbb"}, 400.0, 200.0, 20.0, {{982.5, false}, {1117.5, true}}, 235.0},
    // A wide one widens the block; y as before.
    {"Wide",
     {},
     {"A", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
     625.0,
     200.0,
     625.0 / 6,
     {{982.5, false}, {1117.5, true}},
     235.0},
    // The block widened first, then fitted to its barriers: five of 30
    // characters take two lines each at 400 (14 lines, 490) but one at 625,
    // so 5 + 4 = 9 lines, 315. The lines start 315 / 2 - 32.5 from the
    // middle: 925 and 1175; h = 2 x (1050 - 925 + 50).
    {"WideBlockRewraps",
     {kWide, kWide, kWide, kWide, kWide},
     {"A", kWide},
     625.0,
     315.0,
     625.0 / 6,
     {{925.0, false}, {1175.0, true}},
     350.0},
    // Two lines in the first: the step is 70 on both sides; the others' own
    // breaks do not count. h = 2 x (1050 - 912.5 + 50).
    {"Breaks",
     {},
     {"A\nA", "B", "C", "D\nD\nD", "E"},
     400.0,
     200.0,
     20.0,
     {{842.5, false}, {912.5, false}, {982.5, false}, {1117.5, true}, {1187.5, true}},
     515.0},
};

class SolutionCounts : public SolutionMap, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SolutionCounts, LinesBlockThemeAndGoal)
{
    const CountCase& c = GetParam();
    ASSERT_TRUE(Load());
    Prepare(1);
    Build(c.barriers, c.solutions);
    const std::vector<CPaint*> B = Named("Barriers");
    const std::vector<CPaint*> G = Named("GOAL");
    ASSERT_EQ(B.size(), 1u);
    ASSERT_EQ(G.size(), 1u);
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).Width), c.dBlockWidth);
    EXPECT_DOUBLE_EQ(Cell(Xf(B[0]).Height), c.dBlockHeight);
    const double dBeginX = 1485.0 - c.dBlockWidth / 2 - c.q;
    const double dEndX = 1485.0 + c.dBlockWidth / 2 + c.q;
    // The lines by their place in the list: the page has them as they were
    // inserted, from the middle outward.
    const std::vector<CPaint*> S = Named("Solutions");
    const size_t nMiddle = S.empty() ? 0 : (S.size() - 1) / 2;
    std::vector<CPaint*> list;
    for (size_t i = 0; i < S.size() && i <= nMiddle; i++)
        list.insert(list.begin(), S[i]);
    for (size_t i = nMiddle + 1; i < S.size(); i++)
        list.push_back(S[i]);
    ExpectLines(list, c.lines, dBeginX, dEndX, c.q, m_pRoot, G[0]);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).PinX), dBeginX - 100.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).Height), c.h);
    EXPECT_DOUBLE_EQ(Cell(Xf(G[0]).PinX), dEndX + 150.0);
    EXPECT_DOUBLE_EQ(Cell(Xf(G[0]).Height), c.h);
    // Three nodes.
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 3 * 3 + static_cast<int>(c.solutions.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolutionCounts, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             return std::string(info.param.id);
                         });

// A thousand: the middle is 499, the first line 499 steps of 35 above the
// upper start, the last 499 below the lower one; every line glued to both.
TEST_F(SolutionMap, AThousandSolutions)
{
    ASSERT_TRUE(Load());
    Prepare(1);
    std::vector<CString> solutions(1000, CString("s"));
    Build({}, solutions);
    const std::vector<CPaint*> S = Named("Solutions");
    const std::vector<CPaint*> G = Named("GOAL");
    ASSERT_EQ(S.size(), 1000u);
    ASSERT_EQ(G.size(), 1u);
    // S[0] is list item 499, S[499] item 0, S[500] item 500, S[999] item 999.
    const struct {
        size_t nAt;
        double y;
    } checks[] = {{0, 982.5}, {499, 982.5 - 499 * 35.0}, {500, 1117.5}, {999, 1117.5 + 499 * 35.0}};
    for (const auto& check : checks)
        EXPECT_DOUBLE_EQ(S[check.nAt]->BeginY.GetNumber(), check.y) << check.nAt;
    for (CPaint* pS : S) {
        EXPECT_EQ(pS->GetConnectBegin(), m_pRoot);
        EXPECT_EQ(pS->GetConnectEnd(), G[0]);
    }
    // One point per line on the goal block; the theme's as well, beside
    // the point its branches hang on.
    EXPECT_EQ(G[0]->GetConnections().size(), 1000u);
    EXPECT_EQ(m_pRoot->GetConnections().size(), 1001u);
    // h = 2 x (1050 - (982.5 - 499 x 35) + 50).
    EXPECT_DOUBLE_EQ(Cell(Xf(m_pRoot).Height), 2 * (1050.0 - (982.5 - 499 * 35.0) + 50.0));
}

// The arrangement style is Left only while the analysis is laid out: the
// drawing's own comes back, and no undo record is left for it.
TEST_F(SolutionMap, StyleGivenBack)
{
    for (int nStyle = MAP_LAYOUT_RADIAL; nStyle <= MAP_LAYOUT_BOTTOM; nStyle++) {
        SCOPED_TRACE(nStyle);
        ASSERT_TRUE(Load());
        Drawing().SetMapLayout(nStyle);
        Prepare(3);
        Build({}, {"A"});
        EXPECT_EQ(Drawing().GetMapLayout(), nStyle);
        EXPECT_EQ(History().GetCount(), 0);
        // Every main branch to the left of the theme, whatever the style.
        for (int i = 0; i < 3; i++) {
            CShapeTreeItem child;
            m_pTree->GetRoot().GetChild(i, child);
            CDPoint tip;
            child.GetShape()->GetControlOnPage(1, tip);
            EXPECT_LT(tip.x, Cell(Xf(m_pRoot).PinX)) << i;
        }
        DeleteBuiltInLibraries();
        m_bLibraries = false;
    }
}

// A Solutions master 0 high: the lower half's control 2 cannot be relative
// to the height, so it stays a plain (finite) value.
TEST_F(SolutionMap, FlatSolutionsMasterKeepsPlainValues)
{
    ASSERT_TRUE(Load());
    CPaint* pMaster = FindBranchMaster("Solutions");
    ASSERT_NE(pMaster, nullptr);
    pMaster->GetTransformCells()->Height.SetValue(0.0);
    Prepare(1);
    Build({}, {"A", "B"});
    const std::vector<CPaint*> S = Named("Solutions");
    ASSERT_EQ(S.size(), 2u);
    const CCell& y2 = S[1]->GetControls()[1]->Y;
    EXPECT_FALSE(y2.IsRelative());
    EXPECT_DOUBLE_EQ(y2.GetNumber(), 50.0);
    EXPECT_TRUE(S[0]->GetControls()[0]->X.IsRelative());
}

// Cancel at a chosen step: the exception reaches the caller, the window is
// gone, the style given back; nothing is shown whole. Steps: 1 the block,
// 2 and 3 the two lines, 4 the insertion's end, 5 to 10 the analysis
// (theme and branch placed, branch glued, sub-branch placed and glued, the
// layout's branch), 11 and 12 the glue of each line.
TEST_F(SolutionMap, CancelAtAChosenStep)
{
    const int steps[] = {1, 3, 4, 6, 10, 12};
    for (int nStep : steps) {
        SCOPED_TRACE(nStep);
        ASSERT_TRUE(Load());
        Drawing().SetMapLayout(MAP_LAYOUT_TOP);
        Prepare(1);
        m_View.m_calls.clear();
        m_View.m_Progress = CFakeProgress();
        m_View.m_Progress.m_nCancelAt = nStep;
        bool bCancelled = false;
        try {
            Build({"x"}, {"A", "B"});
        } catch (CCancelException&) {
            bCancelled = true;
        }
        EXPECT_TRUE(bCancelled);
        EXPECT_EQ(m_View.m_Progress.m_nSteps, nStep);
        EXPECT_EQ(m_View.m_calls.back(), "progress gone");
        EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "entire map"), 0);
        EXPECT_EQ(Drawing().GetMapLayout(), MAP_LAYOUT_TOP);
        EXPECT_EQ(History().GetCount(), 0);
        DeleteBuiltInLibraries();
        m_bLibraries = false;
    }
}

// A missing master is found before anything is inserted: a message names
// it and the library, and the build ends as a Cancel does, before the
// progress window.
TEST_F(SolutionMap, MissingMasterInsertsNothing)
{
    const struct {
        const char* pszMissing;
        std::vector<std::string> names;
    } cases[] = {
        {"Barriers", {"Solutions", "GOAL"}},
        {"Solutions", {"Barriers", "GOAL"}},
        {"GOAL", {"Barriers", "Solutions"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszMissing);
        ASSERT_TRUE(Load(c.names));
        Prepare(1);
        m_View.m_calls.clear();
        std::vector<std::string> boxes;
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<const char*>(text));
            return IDOK;
        });
        bool bCancelled = false;
        try {
            Build({"x"}, {"A"});
        } catch (CCancelException&) {
            bCancelled = true;
        }
        EXPECT_TRUE(bCancelled);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(std::string("\"") + c.pszMissing + "\""), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
        EXPECT_EQ(Root()->GetMemberCount(), 0);
        EXPECT_TRUE(m_View.m_calls.empty());
        EXPECT_EQ(m_pRoot->GetParent(), nullptr);
        EXPECT_EQ(m_pGoal->GetParent(), nullptr);
        DeleteBuiltInLibraries();
        m_bLibraries = false;
    }
}

}  // namespace
