// Detach Branch and Remove Symbols: their command states, their effect on a
// small map and one Undo and Redo of each.
#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "maps/BranchSymbols.h"
#include "maps/MapDetach.h"
#include "maps/MapTrees.h"
#include "tests/maps/MapEditFixture.h"

namespace {

// A theme with two main branches, one of which carries a sub-branch, is the map that the detach
// and symbol tests work on. A test selects shapes, runs CMapDetach on the fake view and compares
// positions, parents, formulas and widths with readings taken beforehand. The kinds of the undo
// records are read right after a command, while its transaction is still the current one. Undo and
// Redo follow, and must bring back the earlier and the later readings. RemoveSymbolsTest extends
// the same map with the libraries and with symbols added to the branches.
class MapDetachTest : public MapEdit {
protected:
    void SetUp() override
    {
        m_pTheme = Theme(CDPoint(1000, 1000));
        m_pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pOther = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pSub = Insert(ROLE_SUB_CURVED, m_pMain);
        // Insert returns null when a branch is refused. A fatal failure in SetUp keeps googletest
        // from running the test body, so the tests use these pointers unchecked.
        ASSERT_TRUE(m_pMain && m_pOther && m_pSub);
        ASSERT_EQ(m_pMain->GetParentBranch(), m_pTheme);
        ASSERT_EQ(m_pSub->GetParentBranch(), m_pMain);
    }

    // The branches listed below the theme in the page's registry, the
    // theme included.
    int ThemeTreeSize()
    {
        // The tree is built anew on each call, so the count shows the parent links as they are
        // now. Without a tree the size is 0.
        std::unique_ptr<CShapeTree> pTree = CMapTrees(m_View).BuildMapTree(m_pTheme);
        return pTree != nullptr ? CMapTrees::GetNodeCount(pTree->GetRoot()) : 0;
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pMain = nullptr;
    CPaint* m_pOther = nullptr;
    CPaint* m_pSub = nullptr;
};

TEST_F(MapDetachTest, CommandStateFollowsTheFirstSelectedObject)
{
    CPaint* pBox = AddBox(CDPoint(300, 300), true);
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        BOOL bDetach;
    };
    // Only the first object decides: a branch selected behind a theme or a plain box does not
    // enable the command.
    const Case cases[] = {
        {"empty", {}, FALSE},
        {"main branch", {m_pMain}, TRUE},
        {"sub-branch", {m_pSub}, TRUE},
        {"theme first", {m_pTheme, m_pMain}, FALSE},
        {"plain object first", {pBox, m_pSub}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(CMapDetach(m_View).CanDetachBranch(), c.bDetach);
    }
    Select({m_pTheme});
    // A refused detach returns false and must leave no empty step in the history.
    const int nSteps = UndoCount();
    EXPECT_FALSE(CMapDetach(m_View).DetachBranch());
    EXPECT_EQ(UndoCount(), nSteps);
}

TEST_F(MapDetachTest, OnlyTheFirstSelectedBranchIsFreedAndUndoGluesItBack)
{
    // The drawing scale of this test. The detached branch moves by 33 times the scale in x and in
    // y.
    const double s = 1.0;
    const std::string strGlue = ControlFormulas(m_pMain);
    const CDPoint c1 = Control(m_pMain, 0);
    const CDPoint c2 = Control(m_pMain, 1);
    const CDPoint other = Control(m_pOther, 0);
    const CDPoint sub = Control(m_pSub, 0);
    // All three branches are selected with m_pMain in front, so that the checks below can show the
    // other two were not detached.
    Select({m_pMain, m_pOther, m_pSub});
    // The theme, two main branches and the sub-branch make 4. After the detach 2 remain, the theme
    // and m_pOther, because m_pSub leaves the tree along with m_pMain.
    ASSERT_EQ(ThemeTreeSize(), 4);
    // The branch line is glued to the theme and to its own branch, as a
    // reading of the saved map glues it.
    CPaint* pLine = m_pMain->GetMember(m_pMain->GetMemberCount() - 1);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetConnectBegin(), m_pTheme);
    EXPECT_EQ(pLine->GetConnectEnd(), m_pMain);

    ASSERT_TRUE(CMapDetach(m_View).DetachBranch());
    EXPECT_EQ(ThemeTreeSize(), 2);
    // The four control cells, then the glue the moved lines let go of and
    // search again (the line's two ends, the sub-branch line's start),
    // recorded so that Undo gives it back.
    EXPECT_EQ(Kinds(), "106 106 106 106 113 114 113 129");
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(m_pMain->GetParentBranch(), nullptr);
    // Four empty formulas, each followed by its semicolon: X and Y of both controls are now plain
    // values, with nothing left that refers to the theme.
    EXPECT_EQ(ControlFormulas(m_pMain), ";;;;");
    // Start and tip move by the same offset, so the branch is shifted without being stretched.
    ExpectNear(Control(m_pMain, 0), c1 + CDPoint(33 * s, 33 * s));
    ExpectNear(Control(m_pMain, 1), c2 + CDPoint(33 * s, 33 * s));
    // The others stay where they were and as they were tied.
    EXPECT_EQ(m_pOther->GetParentBranch(), m_pTheme);
    EXPECT_EQ(m_pSub->GetParentBranch(), m_pMain);
    ExpectNear(Control(m_pOther, 0), other);
    // The sub-branch still hangs at the moved branch's end.
    ExpectNear(Control(m_pSub, 0), sub + CDPoint(33 * s, 33 * s));
    // The theme moves without it.
    const CDPoint detached = Control(m_pMain, 0);
    Move(m_pTheme, CDPoint(200, 0));
    ExpectNear(Control(m_pMain, 0), detached);
    ExpectNear(Control(m_pOther, 0), other + CDPoint(200, 0));
    // The theme is put back by hand, since Move opens no transaction of its own and the positions
    // after Undo are compared with those read at the start.
    Move(m_pTheme, CDPoint(-200, 0));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_pMain->GetParentBranch(), m_pTheme);
    EXPECT_EQ(ThemeTreeSize(), 4);
    EXPECT_EQ(ControlFormulas(m_pMain), strGlue);
    ExpectNear(Control(m_pMain, 0), c1);
    ExpectNear(Control(m_pMain, 1), c2);
    // Moving the theme shows that the restored glue works again, beyond its formula text being
    // equal. The theme then goes back, so that Redo can be checked against c1 and c2.
    Move(m_pTheme, CDPoint(0, 100));
    ExpectNear(Control(m_pMain, 0), c1 + CDPoint(0, 100));
    Move(m_pTheme, CDPoint(0, -100));

    ASSERT_TRUE(Redo());
    EXPECT_EQ(m_pMain->GetParentBranch(), nullptr);
    EXPECT_EQ(ThemeTreeSize(), 2);
    ExpectNear(Control(m_pMain, 0), c1 + CDPoint(33 * s, 33 * s));
    ExpectNear(Control(m_pMain, 1), c2 + CDPoint(33 * s, 33 * s));
}

TEST_F(MapDetachTest, TheOffsetFollowsTheDrawingScale)
{
    Drawing().SetScaleValue(2.0);
    ASSERT_EQ(m_Context.GetDrawingScale(), 2.0);
    // Read after the scale was changed, so that the difference measured below comes from the
    // detach alone: 33 * 2.0 = 66.
    const CDPoint c1 = Control(m_pSub, 0);
    Select({m_pSub});
    ASSERT_TRUE(CMapDetach(m_View).DetachBranch());
    ExpectNear(Control(m_pSub, 0), c1 + CDPoint(66, 66));
    EXPECT_EQ(m_pSub->GetParentBranch(), nullptr);
}

class RemoveSymbolsTest : public MapDetachTest {
protected:
    void SetUp() override
    {
        MapDetachTest::SetUp();
        ASSERT_TRUE(LoadLibraries());
    }
    // Adds the symbols to the branch, as the symbols bar does.
    void Carry(CPaint* pBranch, const std::vector<int>& codes)
    {
        // This replaces the selection, so a test has to select its own shapes again after the last
        // Carry.
        Select({pBranch});
        for (int nCode : codes)
            CBranchSymbols(m_View).AddSymbolToSelection(nCode);
    }
    // Null when the branch has no symbol group or when that shape is not a CGroup; Symbols then
    // returns an empty list.
    static CGroup* SymbolGroup(CPaint* pBranch) { return dynamic_cast<CGroup*>(pBranch->GetSymbolGroup()); }
    static std::vector<CPaint*> Symbols(CPaint* pBranch)
    {
        // The group also holds parts that are not symbols. Format protection tells the symbols
        // apart, and they are listed in member order.
        std::vector<CPaint*> symbols;
        CGroup* pGroup = SymbolGroup(pBranch);
        for (int i = 0; pGroup != nullptr && i < pGroup->GetMemberCount(); i++)
            if (pGroup->GetMember(i)->IsFormatProtected())
                symbols.push_back(pGroup->GetMember(i));
        return symbols;
    }
    static double Width(CPaint* pShape) { return pShape->GetTransformCells()->Width.GetValue(); }

    const int nFirst = SymbolCodes[0] + 50;
    const int nSecond = SymbolCodes[5] + 50;
};

TEST_F(RemoveSymbolsTest, AllSymbolsGoAndTheGroupNarrowsByWhatWasDeleted)
{
    for (double s : {1.0, 2.0}) {
        SCOPED_TRACE(s);
        Drawing().SetScaleValue(s);
        // Each pass works on a new branch inserted at its own scale, so what the first pass leaves
        // behind does not matter.
        CPaint* pBranch = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(pBranch, nullptr);
        CGroup* pGroup = SymbolGroup(pBranch);
        ASSERT_NE(pGroup, nullptr);
        // Counted before any symbol is added: the removal has to come back to exactly these parts.
        const int nParts = pGroup->GetMemberCount();
        Carry(pBranch, {nFirst, nSecond, ROLE_SPECIAL_SYMBOL});
        const std::vector<CPaint*> symbols = Symbols(pBranch);
        ASSERT_EQ(symbols.size(), 3u);
        // The widths are summed while the symbols are still in the group.
        double dWidths = 0.0;
        for (CPaint* pSymbol : symbols)
            dWidths += Width(pSymbol);
        const double dBefore = Width(pGroup);

        Select({pBranch});
        EXPECT_TRUE(CMapDetach(m_View).CanRemoveSymbols());
        EXPECT_EQ(CMapDetach(m_View).RemoveSymbols(), 3);
        EXPECT_TRUE(Symbols(pBranch).empty());
        EXPECT_EQ(pGroup->GetMemberCount(), nParts);
        // Each deleted symbol takes its own width and a gap of 10 times the scale with it: three
        // gaps make 30 at scale 1 and 60 at scale 2.
        EXPECT_NEAR(Width(pGroup), dBefore - dWidths - 30.0 * s, 1e-9);
        // The group "106 106 47" appears once for each of the three symbols; a single 106 and the
        // closing 129 follow once for the whole command.
        EXPECT_EQ(Kinds(), "106 106 47 106 106 47 106 106 47 106 129");

        ASSERT_TRUE(Undo());
        // The pointers are compared, so Undo must put the same shape objects back in the same
        // order, not copies of them.
        EXPECT_EQ(Symbols(pBranch), symbols);
        EXPECT_NEAR(Width(pGroup), dBefore, 1e-9);
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(Symbols(pBranch).empty());
        EXPECT_NEAR(Width(pGroup), dBefore - dWidths - 30.0 * s, 1e-9);
    }
}

TEST_F(RemoveSymbolsTest, ARefusedSymbolKeepsItsRoom)
{
    Carry(m_pMain, {nFirst, nSecond});
    Carry(m_pOther, {nFirst});
    std::vector<CPaint*> symbols = Symbols(m_pMain);
    ASSERT_EQ(symbols.size(), 2u);
    // The lock makes the command refuse this symbol while it still deletes the other one on the
    // same branch.
    symbols[0]->SetProtection(LOCK_DELETE);
    CGroup* pGroup = SymbolGroup(m_pMain);
    const double dBefore = Width(pGroup);
    const double dOtherBefore = Width(SymbolGroup(m_pOther));
    const double dGone = Width(symbols[1]);
    const double dOtherGone = Width(Symbols(m_pOther)[0]);

    Select({m_pMain, m_pTheme, m_pOther});
    // One symbol goes from each branch. The theme between them is skipped and does not end the
    // run.
    EXPECT_EQ(CMapDetach(m_View).RemoveSymbols(), 2);
    EXPECT_EQ(Symbols(m_pMain), std::vector<CPaint*>{symbols[0]});
    // Only the deleted symbol's width and its gap of 10 are taken off; the locked symbol keeps
    // both.
    EXPECT_NEAR(Width(pGroup), dBefore - dGone - 10.0, 1e-9);
    EXPECT_TRUE(Symbols(m_pOther).empty());
    EXPECT_NEAR(Width(SymbolGroup(m_pOther)), dOtherBefore - dOtherGone - 10.0, 1e-9);
}

TEST_F(RemoveSymbolsTest, ABranchWithoutSymbolsIsLeftAlone)
{
    CGroup* pGroup = SymbolGroup(m_pMain);
    ASSERT_NE(pGroup, nullptr);
    const int nParts = pGroup->GetMemberCount();
    const double dBefore = Width(pGroup);
    Select({m_pMain});
    EXPECT_EQ(CMapDetach(m_View).RemoveSymbols(), 0);
    EXPECT_EQ(pGroup->GetMemberCount(), nParts);
    // Compared exactly, without a tolerance, because the width must not be recomputed when nothing
    // was deleted.
    EXPECT_EQ(Width(pGroup), dBefore);
    // The step is still named.
    EXPECT_EQ(Kinds(), "129");

    // The command state: a symbol group of more than one member.
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        BOOL bEnabled;
    };
    // The expected value is worked out from nParts because the state counts members, not symbols:
    // a group with two parts of its own enables the command even without a symbol. A theme in
    // front does not disable it, unlike for Detach Branch.
    const Case cases[] = {
        {"empty", {}, FALSE},
        {"theme", {m_pTheme}, FALSE},
        {"theme then branch", {m_pTheme, m_pMain}, nParts > 1 ? TRUE : FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(CMapDetach(m_View).CanRemoveSymbols(), c.bEnabled);
    }
    Select({});
    const int nSteps = UndoCount();
    EXPECT_EQ(CMapDetach(m_View).RemoveSymbols(), 0);
    // With nothing selected no step is added, whereas the branch without symbols above did leave
    // one.
    EXPECT_EQ(UndoCount(), nSteps);
}

}  // namespace
