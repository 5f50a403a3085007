// Arrange Map on maps of the masters: which themes it lays out, the one
// step named "Arrange Map" that Undo takes back tip by tip, the style kept
// outside it, Cancel leaving nothing to undo or redo, and the commands'
// styles, buttons and images.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapArrange.h"
#include "maps/MapLayout.h"
#include "maps/MapTrees.h"
#include "tests/maps/MapFixture.h"

namespace {

class ArrangeMap : public MapFixture {
protected:
    // A theme with two main branches, the first with two sub-branches.
    CPaint* Map(const CDPoint& at, std::vector<CPaint*>& branches)
    {
        CPaint* pTheme = AddMaster(ROLE_CENTRAL_THEME, at);
        CPaint* pA = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pB = Insert(ROLE_MAIN_CURVED, pTheme);
        branches.insert(branches.end(), {pA, pB, Insert(ROLE_SUB_CURVED, pA), Insert(ROLE_SUB_CURVED, pA)});
        return pTheme;
    }
    static CDPoint Tip(const CPaint* pShape)
    {
        const CShapeControl& tip = *pShape->GetControls()[1];
        return pShape->LocalToPage(CDPoint(tip.X.GetValue(), tip.Y.GetValue()));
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
    bool Moved(const std::map<CPaint*, CDPoint>& tips)
    {
        for (const auto& [pShape, tip] : tips) {
            if (Tip(pShape).x != tip.x || Tip(pShape).y != tip.y)
                return true;
        }
        return false;
    }

    CMapArrange m_Arrange{m_View};
};

TEST_F(ArrangeMap, TwoThemesInOneStepThatUndoTakesBackTipByTip)
{
    std::vector<CPaint*> first;
    std::vector<CPaint*> second;
    Map(CDPoint(1000.0, 1000.0), first);
    Map(CDPoint(4000.0, 1000.0), second);
    const int nBefore = History().GetCount();
    const auto tips1 = Tips(first);
    const auto tips2 = Tips(second);

    EXPECT_EQ(m_Arrange.ArrangeMap(MAP_LAYOUT_LEFT), 2);
    EXPECT_EQ(Drawing().GetMapLayout(), MAP_LAYOUT_LEFT);
    EXPECT_EQ(History().GetCount(), nBefore + 1);
    EXPECT_TRUE(Moved(tips1));
    EXPECT_TRUE(Moved(tips2));
    // Left: every main branch ends left of its start.
    for (CPaint* p : {first[0], first[1], second[0], second[1]}) {
        const CShapeControl& start = *p->GetControls()[0];
        EXPECT_LT(Tip(p).x, p->LocalToPage(CDPoint(start.X.GetValue(), start.Y.GetValue())).x);
    }
    // Tip moves, the name last; the style is not in the step.
    const std::string kinds = Kinds();
    EXPECT_NE(kinds.find("112"), std::string::npos) << kinds;
    EXPECT_EQ(kinds.substr(kinds.size() - 3), "129") << kinds;
    EXPECT_EQ(kinds.find("130"), std::string::npos) << kinds;
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo Arrange Map\tCtrl+Z");
    const auto arranged1 = Tips(first);
    const auto arranged2 = Tips(second);
    // The progress windows, one per theme, then the refresh and the view.
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "progress"), 2);
    EXPECT_EQ(m_View.m_calls.back(), "entire map");

    ASSERT_TRUE(Undo());
    ExpectTips(tips1);
    ExpectTips(tips2);
    EXPECT_EQ(Drawing().GetMapLayout(), MAP_LAYOUT_LEFT);
    ASSERT_TRUE(Redo());
    ExpectTips(arranged1);
    ExpectTips(arranged2);
}

TEST_F(ArrangeMap, OnlyTheSelectedThemesMap)
{
    std::vector<CPaint*> first;
    std::vector<CPaint*> second;
    CPaint* pTheme = Map(CDPoint(1000.0, 1000.0), first);
    Map(CDPoint(4000.0, 1000.0), second);
    const auto tips2 = Tips(second);
    m_View.m_selection = {second[0], pTheme};
    const auto tips1 = Tips(first);
    EXPECT_EQ(m_Arrange.ArrangeMap(MAP_LAYOUT_RIGHT), 1);
    EXPECT_TRUE(Moved(tips1));
    ExpectTips(tips2);
}

TEST_F(ArrangeMap, ThemeWithoutBranchesAndPageWithoutThemes)
{
    // No theme: the style is kept and nothing else happens.
    const int nBefore = History().GetCount();
    EXPECT_EQ(m_Arrange.ArrangeMap(MAP_LAYOUT_TOP), 0);
    EXPECT_EQ(m_Arrange.GetStyle(), MAP_LAYOUT_TOP);
    EXPECT_EQ(History().GetCount(), nBefore);
    EXPECT_TRUE(m_View.m_calls.empty() || m_View.m_calls == std::vector<std::string>{"end edit"});

    // A theme alone: no progress window, but the step is named and the
    // view shows the whole map.
    AddMaster(ROLE_CENTRAL_THEME, CDPoint(1000.0, 1000.0));
    m_View.m_calls.clear();
    EXPECT_EQ(m_Arrange.ArrangeMap(MAP_LAYOUT_BOTTOM), 0);
    EXPECT_EQ(std::count(m_View.m_calls.begin(), m_View.m_calls.end(), "progress"), 0);
    EXPECT_EQ(m_View.m_calls.back(), "entire map");
    EXPECT_EQ(History().GetCount(), nBefore + 1);
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo Arrange Map\tCtrl+Z");
}

TEST_F(ArrangeMap, CancelTakesEverythingBackAndLeavesNothingToRedo)
{
    std::vector<CPaint*> first;
    std::vector<CPaint*> second;
    Map(CDPoint(1000.0, 1000.0), first);
    Map(CDPoint(4000.0, 1000.0), second);
    const auto tips1 = Tips(first);
    const auto tips2 = Tips(second);
    const int nBefore = History().GetCount();
    const int nCurrent = History().GetCurrentIndex();
    // The first theme takes four steps (two sub-branches, two main
    // branches); the second theme's second step cancels.
    m_View.m_Progress.m_nCancelAt = 6;
    EXPECT_EQ(m_Arrange.ArrangeMap(MAP_LAYOUT_RIGHT), 0);
    ExpectTips(tips1);
    ExpectTips(tips2);
    EXPECT_EQ(History().GetCount(), nBefore);
    EXPECT_EQ(History().GetCurrentIndex(), nCurrent);
    EXPECT_FALSE(History().CanRedo());
    EXPECT_EQ(m_Arrange.GetStyle(), MAP_LAYOUT_RIGHT);
    EXPECT_NE(m_View.m_calls.back(), "entire map");
}

TEST_F(ArrangeMap, CommandsButtonsAndImages)
{
    const struct {
        int nStyle;
        UINT nMenu;
        UINT nButton;
        int nImage;
    } cases[] = {
        {0, 33387, 33295, 0}, {1, 33388, 33296, 2}, {2, 33389, 33297, 1},
        {3, 33390, 33298, 3}, {4, 33391, 33299, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        EXPECT_EQ(CMapArrange::StyleOfCommand(c.nMenu), c.nStyle);
        EXPECT_EQ(CMapArrange::StyleOfCommand(c.nButton), c.nStyle);
        EXPECT_EQ(CMapArrange::GetButtonCommand(c.nStyle), c.nButton);
        EXPECT_EQ(CMapArrange::GetButtonImage(c.nStyle), c.nImage);
    }
    EXPECT_EQ(CMapArrange::StyleOfCommand(33294), -1);
    EXPECT_EQ(CMapArrange::GetButtonCommand(5), 0u);
    EXPECT_EQ(CMapArrange::GetButtonImage(-1), 0);
}

// The generated map laid out as it is built: Left puts every main branch
// left of the theme, one column in tree order from the top.
TEST_F(ArrangeMap, StyleOfAMapBuiltFromATreeRunsItsColumns)
{
    std::vector<CPaint*> branches;
    CPaint* pTheme = Map(CDPoint(1000.0, 1000.0), branches);
    m_View.m_bLayout = true;
    Drawing().SetMapLayout(MAP_LAYOUT_LEFT);
    CMapTrees trees(m_View);
    auto pTree = trees.BuildMapTree(pTheme);
    ASSERT_NE(pTree, nullptr);
    m_View.LayoutTheme(pTree->GetRoot(), nullptr);
    EXPECT_LT(Tip(branches[0]).y, Tip(branches[1]).y);
    EXPECT_LT(Tip(branches[0]).x, 1000.0);
    EXPECT_LT(Tip(branches[1]).x, 1000.0);
}

}  // namespace
namespace {

// Right turns the left-pointing branches over, and their sub-branches turn
// with them: one Undo brings every tip back although the parents and the
// children are restored in the same step, and Redo repeats the result.
TEST_F(ArrangeMap, UndoAndRedoAcrossBranchesTurnedOver)
{
    std::vector<CPaint*> branches;
    Map(CDPoint(1000.0, 1000.0), branches);
    const auto before = Tips(branches);
    m_Arrange.ArrangeMap(MAP_LAYOUT_RIGHT);
    const auto after = Tips(branches);
    EXPECT_TRUE(Moved(before));
    // Each tip move: its two cells, the point, its two cells again; and,
    // once the turned branches are recalculated (between the moves when the
    // layout reads the turned texts again), the glue the turned lines let go
    // of and search again, recorded so that Undo gives it back.
    std::string strMoves;
    for (int i = 0; i < 6; i++)
        strMoves += "106 106 112 106 106 ";
    std::string strKinds = Kinds();
    const size_t nGlue = strKinds.find("113 113 114 ");
    ASSERT_NE(nGlue, std::string::npos) << strKinds;
    strKinds.erase(nGlue, 12);
    EXPECT_EQ(strKinds, strMoves + "129");
    ASSERT_TRUE(Undo());
    ExpectTips(before);
    ASSERT_TRUE(Redo());
    ExpectTips(after);
}

}  // namespace
