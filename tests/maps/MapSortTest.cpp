// Sort Branches on maps of the masters: the dialog's choice kept for the
// run, every central theme of the page in one step named "Sort Branches"
// that Undo takes back tip by tip, Cancel leaving nothing to undo or redo,
// and the order of names, of placement on ties, in the columns.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapSort.h"
#include "maps/MapTrees.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "resources/MapsIds.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/MapPageFixture.h"

namespace {

class SortBranches : public MapFixture {
protected:
    static CDPoint Tip(const CPaint* pShape)
    {
        const CShapeControl& tip = *pShape->GetControls()[1];
        return pShape->LocalToPage(CDPoint(tip.X.GetValue(), tip.Y.GetValue()));
    }
    // A theme at the point with main branches of these names, their tips
    // put where given relative to the theme's centre.
    CPaint* Map(const CDPoint& at, const std::vector<std::pair<const char*, CDPoint>>& branches,
                std::vector<CPaint*>& made)
    {
        CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, at);
        for (const auto& [name, offset] : branches) {
            CPaint* pBranch = Insert(ROLE_MAIN_CURVED, pTheme);
            pBranch->GetTextBlock(0)->SetText(name, nullptr);
            m_Context.BeginRecalc();
            pBranch->MoveControlPoint(CDPoint(at.x + offset.x, at.y + offset.y), 1);
            m_Context.EndRecalc();
            made.push_back(pBranch);
        }
        return pTheme;
    }
    std::map<CPaint*, CDPoint> Tips(const std::vector<CPaint*>& branches)
    {
        std::map<CPaint*, CDPoint> tips;
        for (CPaint* p : branches)
            tips[p] = Tip(p);
        return tips;
    }
    void ExpectTips(const std::map<CPaint*, CDPoint>& tips)
    {
        for (const auto& [pShape, tip] : tips) {
            EXPECT_NEAR(Tip(pShape).x, tip.x, 1e-6);
            EXPECT_NEAR(Tip(pShape).y, tip.y, 1e-6);
        }
    }
    // Which side of x each branch's tip stands on and their order from the
    // top within each side: "L:b a R:c".
    static std::string Columns(double x, const std::vector<CPaint*>& branches)
    {
        std::vector<CPaint*> sorted = branches;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CPaint* a, const CPaint* b) { return Tip(a).y < Tip(b).y; });
        std::string left = "L:";
        std::string right = "R:";
        for (CPaint* p : sorted) {
            std::string& side = Tip(p).x < x ? left : right;
            if (side.size() > 2)
                side += " ";
            side += static_cast<const char*>(p->GetTextBlock(0)->GetText());
        }
        return left + " " + right;
    }
    int Sort(int nMethod, bool bAllLevels)
    {
        m_Options.m_bytes = {static_cast<BYTE>(nMethod), 0, static_cast<BYTE>(bAllLevels ? 1 : 0)};
        return CMapSort(m_View, m_Options).Sort();
    }

    CSortOptions m_Options;
    CWinApp m_app{"Maps tests"};
};

// Four branches, two on each side, in an order no method keeps, all level
// with the theme so that each one's text lies alike about its tip and the
// tips show the stacking order. Radial puts the first two of the sorted
// order left, the first above; Left and Right put all four in one column
// in that order; Bottom runs its right column toward the theme.
TEST_F(SortBranches, NamesOrderTheColumns)
{
    struct Case {
        const char* id;
        int nMethod;
        int nStyle;
        const char* columns;
    };
    const Case cases[] = {
        {"A to Z, radial", 1, MAP_LAYOUT_RADIAL, "L:alpha Beta R:delta gamma"},
        {"Z to A, radial", 2, MAP_LAYOUT_RADIAL, "L:gamma delta R:Beta alpha"},
        {"A to Z, left", 1, MAP_LAYOUT_LEFT, "L:alpha Beta delta gamma R:"},
        {"Z to A, right", 2, MAP_LAYOUT_RIGHT, "L: R:gamma delta Beta alpha"},
        {"A to Z, bottom", 1, MAP_LAYOUT_BOTTOM, "L:alpha Beta R:gamma delta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<CPaint*> branches;
        const double x = 1000.0 + 3000.0 * static_cast<double>(&c - cases);
        Map(CDPoint(x, 1000.0),
            {{"gamma", {-600.0, 0.0}},
             {"alpha", {600.0, 0.0}},
             {"delta", {-600.0, 0.0}},
             {"Beta", {600.0, 0.0}}},
            branches);
        Drawing().SetMapLayout(c.nStyle);
        // Only this map's theme on the page counts: the earlier ones stand
        // sorted already and stay as they are.
        EXPECT_GE(Sort(c.nMethod, false), 1);
        EXPECT_EQ(Columns(x, branches), c.columns);
    }
}

// Number sorting without any number symbol ties everywhere: the order is
// the placement, left-pointing branches from the top, then right-pointing
// ones from the top; Radial then turns the lower right-pointing one left.
TEST_F(SortBranches, TiesKeepThePlacementOrder)
{
    std::vector<CPaint*> branches;
    Map(CDPoint(1000.0, 1000.0),
        {{"r-low", {600.0, 300.0}},
         {"l-low", {-600.0, 100.0}},
         {"r-high", {600.0, -300.0}},
         {"l-high", {-600.0, -100.0}}},
        branches);
    Sort(4, false);
    EXPECT_EQ(Columns(1000.0, branches), "L:l-high l-low R:r-high r-low");
    // Names that differ only in case tie too.
    for (CPaint* p : branches)
        p->GetTextBlock(0)->SetText(p == branches[0] || p == branches[2] ? "Same" : "same", nullptr);
    const std::string before = Columns(1000.0, branches);
    Sort(1, true);
    EXPECT_EQ(Columns(1000.0, branches), before);
}

TEST_F(SortBranches, EveryThemeInOneStepThatUndoTakesBackTipByTip)
{
    std::vector<CPaint*> first;
    std::vector<CPaint*> second;
    Map(CDPoint(1000.0, 1000.0), {{"b", {600.0, -200.0}}, {"a", {600.0, 200.0}}, {"c", {-600.0, 0.0}}},
        first);
    Map(CDPoint(4000.0, 1000.0), {{"z", {600.0, 0.0}}, {"y", {-600.0, 0.0}}}, second);
    const int nBefore = History().GetCount();
    const auto tips1 = Tips(first);
    const auto tips2 = Tips(second);

    EXPECT_EQ(Sort(1, true), 2);
    EXPECT_EQ(History().GetCount(), nBefore + 1);
    const std::string kinds = Kinds();
    EXPECT_NE(kinds.find("112"), std::string::npos) << kinds;
    EXPECT_EQ(kinds.substr(kinds.size() - 3), "129") << kinds;
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo Sort Branches\tCtrl+Z");
    // One progress window per theme, its range the branches and its text
    // the step's name; then the refresh and the whole map.
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "progress"), 2);
    EXPECT_EQ(m_View.m_Progress.m_nUpper, 2);
    EXPECT_EQ(m_View.m_Progress.m_strText, "Sort Branches...");
    EXPECT_EQ(m_View.m_calls.back(), "entire map");
    const auto sorted1 = Tips(first);
    const auto sorted2 = Tips(second);

    ASSERT_TRUE(Undo());
    ExpectTips(tips1);
    ExpectTips(tips2);
    ASSERT_TRUE(Redo());
    ExpectTips(sorted1);
    ExpectTips(sorted2);
}

// The first theme takes its two main branches; the second theme's first
// step cancels. Everything is taken back and nothing is left to redo.
TEST_F(SortBranches, CancelDuringTheSecondThemeLeavesNothingToRedo)
{
    std::vector<CPaint*> first;
    std::vector<CPaint*> second;
    Map(CDPoint(1000.0, 1000.0), {{"b", {600.0, -200.0}}, {"a", {600.0, 200.0}}}, first);
    Map(CDPoint(4000.0, 1000.0), {{"d", {600.0, -200.0}}, {"c", {600.0, 200.0}}}, second);
    const auto tips1 = Tips(first);
    const auto tips2 = Tips(second);
    const int nBefore = History().GetCount();
    const int nCurrent = History().GetCurrentIndex();
    m_View.m_Progress.m_nCancelAt = 3;
    EXPECT_EQ(Sort(1, false), 0);
    ExpectTips(tips1);
    ExpectTips(tips2);
    EXPECT_EQ(History().GetCount(), nBefore);
    EXPECT_EQ(History().GetCurrentIndex(), nCurrent);
    EXPECT_FALSE(History().CanRedo());
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "progress gone"), 2);
    EXPECT_NE(m_View.m_calls.back(), "entire map");
}

TEST_F(SortBranches, ThemesWithoutBranchesAndPagesWithoutThemes)
{
    const int nBefore = History().GetCount();
    EXPECT_EQ(Sort(1, false), 0);
    EXPECT_EQ(History().GetCount(), nBefore);
    EXPECT_TRUE(m_View.m_calls.empty());

    // A theme alone: no progress window, but the step is named and the
    // view shows the whole map.
    AddMaster(ROLE_CENTRAL_THEME, CDPoint(1000.0, 1000.0));
    EXPECT_EQ(Sort(1, false), 0);
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "progress"), 0);
    EXPECT_EQ(History().GetCount(), nBefore + 1);
    EXPECT_EQ(m_View.m_calls.back(), "entire map");
}

// The dialog shows the run's options; OK stores the choice and sorts,
// Cancel keeps both the options and the map.
TEST_F(SortBranches, TheDialogsChoiceLastsForTheRun)
{
    std::vector<CPaint*> branches;
    Map(CDPoint(1000.0, 1000.0), {{"b", {600.0, -200.0}}, {"a", {600.0, 200.0}}}, branches);
    const auto tips = Tips(branches);
    const int nBefore = History().GetCount();
    auto click = [this](HWND hDlg, int nID) {
        const HWND hItem = m_driver.Get({.id = nID, .hwndParent = hDlg});
        RECT rect{};
        GetClientRect(hItem, &rect);
        m_driver.Click(hItem, POINT{rect.right / 2, rect.bottom / 2});
        m_driver.RunUntilIdle();
    };

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        click(hDlg, IDC_SORT_BY_NUMBER);
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(CMapSort(m_View, m_Options).SortBranches(), 0);
    EXPECT_EQ(m_Options.m_bytes, (std::array<BYTE, 3>{1, 0, 0}));
    EXPECT_EQ(History().GetCount(), nBefore);
    ExpectTips(tips);

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        EXPECT_EQ(
            SendMessage(m_driver.Get({.id = IDC_SORT_BY_NAME_AZ, .hwndParent = hDlg}), BM_GETCHECK, 0, 0),
            BST_CHECKED);
        click(hDlg, IDC_SORT_BY_PRIORITY);
        click(hDlg, IDC_SORT_MAIN_ONLY);
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(CMapSort(m_View, m_Options).SortBranches(), 1);
    EXPECT_EQ(m_Options.m_bytes, (std::array<BYTE, 3>{3, 0, 1}));
    EXPECT_EQ(History().GetCount(), nBefore + 1);
}

// The priority read from the branches' own symbols: one branch of level 3
// (the symbol at position 8) among four without. By priority that is case
// C, the level-3 branch alone in the left column; by name the first three
// of five go left. A branch in the left column points left.
TEST(SortBranchesBySymbols, PriorityFromTheSymbolsChoosesTheColumns)
{
    struct Case {
        int nMethod;
        const char* left;  // per branch a to e: L pointing left, R right
    };
    for (const Case& c : {Case{3, "RRLRR"}, Case{1, "LLLRR"}}) {
        SCOPED_TRACE(c.nMethod);
        MapPage page;
        CNamedGroup* pTheme = page.AddTheme("T", CDPoint(400.0, 480.0), CDPoint(600.0, 520.0));
        std::vector<CNamedGroup*> branches;
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; i++)
            branches.push_back(page.AddBranch(names[i], pTheme, i % 2 == 0, 300.0 + 100.0 * i));
        page.AddSymbol(page.SymbolGroup(branches[2]), SymbolCodes[8] + 50, 20, 10);
        CSortOptions options;
        options.m_bytes = {static_cast<BYTE>(c.nMethod), 0, 0};
        EXPECT_EQ(CMapSort(page.m_View, options).Sort(), 1);
        std::string sides;
        for (CNamedGroup* p : branches)
            sides += p->GetControls()[0]->X.GetValue() > p->GetControls()[1]->X.GetValue() ? 'L' : 'R';
        EXPECT_EQ(sides, c.left);
    }
}

}  // namespace
