// Symbols on branches: added to the selected branches that lack them,
// removed with their neighbours closing the gap, counted by the symbols
// library's positions (a shorter or longer library, unknown codes read from
// a file), at drawing scale 2.0, and a delete-locked symbol that stays with
// nothing moved; each change with Undo and Redo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BranchSymbols.h"
#include "resources/DocumentIds.h"
#include "tests/maps/MapPageFixture.h"

namespace {

// Turns a position in the symbols library into the role code a symbol on a branch carries: the
// table entry plus 50. The position is not range-checked, so callers must pass one the table has.
int CodeAt(int nIndex)
{
    return SymbolCodes[static_cast<size_t>(nIndex)] + 50;
}

// Symbol masters of the test, 20 wide, and the library's item count.
class BranchSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override { Install(kQuickSymbolCount); }
    // The source is static and its master function captures this fixture, so it must be replaced
    // before the fixture is destroyed.
    void TearDown() override { CBranchSymbols::SetSymbolSource(CSymbolSource()); }

    // Sets the item count apart from the codes, so a test can pretend the library is shorter or
    // longer than the code table. It may be called again during a test; the new source replaces
    // the one from SetUp.
    void Install(int nCount)
    {
        CSymbolSource source;
        source.master = [this](int nCode) -> CPaint* {
            // A null master is how the source reports an unknown code, and adding such a symbol
            // must then change nothing.
            if (SymbolCodeToIndex(nCode) < 0)
                return nullptr;
            auto pMaster = std::make_unique<CNamedGroup>();
            pMaster->GetTransformCells()->Width.SetValue(20.0);
            pMaster->GetTransformCells()->Height.SetValue(20.0);
            m_masters.push_back(std::move(pMaster));
            // The caller gets a plain pointer while the fixture keeps ownership. Growth of the
            // vector moves only the owning pointers, so masters handed out earlier stay valid.
            return m_masters.back().get();
        };
        // The count is captured by value because the function is called after Install has
        // returned.
        source.count = [nCount] { return nCount; };
        source.name = [](int nIndex) { return CString(("Symbol " + std::to_string(nIndex)).c_str()); };
        source.fonts = [] { return nullptr; };
        CBranchSymbols::SetSymbolSource(source);
    }

    // The symbols of the branch's group, by role code (not its frame).
    static std::vector<int> Codes(CGroup* pGroup)
    {
        std::vector<int> codes;
        // Codes are collected in member order, so comparing the lists also checks the order of the
        // symbols.
        for (int i = 0; i < pGroup->GetMemberCount(); i++)
            if (pGroup->GetMember(i)->GetRole() != ROLE_NONE)
                codes.push_back(pGroup->GetMember(i)->GetRole());
        return codes;
    }

    static double PinX(CPaint* pShape) { return pShape->GetTransformCells()->PinX.GetValue(); }
    static double Width(CPaint* pShape) { return pShape->GetTransformCells()->Width.GetValue(); }

    std::vector<std::unique_ptr<CPaint>> m_masters;
};

// Only the second of three branches starts with the symbol, so one add meets both cases: two
// branches gain it and one must not get a duplicate. The removal then has to reach all three.
TEST_F(BranchSymbolsTest, AddingGoesToTheBranchesThatLackItAndRemovingTakesItFromAll)
{
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 0), CDPoint(100, 100));
    std::vector<CGroup*> groups;
    for (const char* pszName : {"a", "b", "c"}) {
        CNamedGroup* pBranch = page.AddBranch(pszName, pTheme, false, 300);
        groups.push_back(page.SymbolGroup(pBranch));
        page.m_View.m_selection.push_back(pBranch);
    }
    const int nCode = CodeAt(8);
    page.AddSymbol(groups[1], nCode, 20, 85);
    CBranchSymbols symbols(page.m_View);
    BOOL bNoBranch = TRUE;
    int nBranches = 0;
    std::vector<int> counts;
    symbols.GetSymbolCounts(bNoBranch, nBranches, counts);
    EXPECT_FALSE(bNoBranch);
    EXPECT_EQ(nBranches, 3);
    ASSERT_EQ(counts.size(), static_cast<size_t>(kQuickSymbolCount));
    // The count is the number of branches with the symbol: 1 now, and 3 once the others have it.
    EXPECT_EQ(counts[8], 1);

    symbols.AddSymbolToSelection(nCode);
    for (CGroup* pGroup : groups)
        EXPECT_EQ(Codes(pGroup), std::vector<int>{nCode});
    // Two added, the branch that had it untouched.
    EXPECT_EQ(page.LastKinds(),
              (std::vector<int>{UNDO_KIND_CELL, UNDO_KIND_OBJECT_ADDED, UNDO_KIND_NAME, UNDO_KIND_CELL,
                                UNDO_KIND_OBJECT_ADDED, UNDO_KIND_NAME}));
    // Adding names the action once per changed branch, whereas the removal below names it once for
    // the whole selection.
    EXPECT_EQ(page.LastValues(UNDO_KIND_NAME),
              (std::vector<int>{IDS_ACTION_ADD_SYMBOL, IDS_ACTION_ADD_SYMBOL}));
    EXPECT_EQ(groups[0]->GetMember(groups[0]->GetMemberCount() - 1)->GetName(), CString("Symbol 8"));
    EXPECT_EQ(Width(groups[0]), 130.0) << "the symbol's width and a gap of 10";
    EXPECT_EQ(Width(groups[1]), 100.0);
    symbols.GetSymbolCounts(bNoBranch, nBranches, counts);
    EXPECT_EQ(counts[8], 3);
    // However many branches change, the edit is ended once and the view refreshed once.
    EXPECT_EQ(page.m_View.m_calls, (std::vector<std::string>{"end edit", "refresh"}));

    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(Codes(groups[0]), std::vector<int>{});
    EXPECT_EQ(Width(groups[0]), 100.0);
    ASSERT_TRUE(page.Redo());
    // The first branch was checked after Undo and the third after Redo, as one step covers both
    // additions.
    EXPECT_EQ(Codes(groups[2]), std::vector<int>{nCode});
    EXPECT_EQ(Width(groups[2]), 130.0);

    symbols.RemoveSymbolFromSelection(nCode);
    for (CGroup* pGroup : groups)
        EXPECT_EQ(Codes(pGroup), std::vector<int>{});
    EXPECT_EQ(Width(groups[0]), 100.0);
    // This group was never widened by the add, so it shrinks from 100 by the symbol's 20 and the
    // gap of 10 to 70, while the first goes from 130 back to 100.
    EXPECT_EQ(Width(groups[1]), 70.0);
    EXPECT_EQ(page.LastValues(UNDO_KIND_NAME), std::vector<int>{IDS_ACTION_REMOVE_SYMBOL});
    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(Codes(groups[1]), std::vector<int>{nCode});
    EXPECT_EQ(Width(groups[1]), 100.0);

    // An unknown code has no master: nothing happens.
    page.m_View.m_calls.clear();
    symbols.AddSymbolToSelection(25);
    // An edit in progress is ended even when there is no symbol to add; the absent refresh shows
    // that the page was left alone.
    EXPECT_EQ(page.m_View.m_calls, std::vector<std::string>{"end edit"});
}

TEST_F(BranchSymbolsTest, TheSymbolsRightOfARemovedOneCloseTheGapAtTheDrawingScale)
{
    struct Case {
        double dScale;
        double dGap;
    };
    for (const Case& c : {Case{1.0, 10.0}, Case{2.0, 20.0}}) {
        SCOPED_TRACE(c.dScale);
        MapPage page;
        // The scale must be set before any change, as the gap is multiplied by it. Symbols already
        // on the page keep the widths given here, so a removed one counts with its 30 at either
        // scale.
        page.m_Drawing.GetScaleCell()->SetValue(c.dScale);
        CNamedGroup* pBranch = page.AddBranch("b", nullptr, false, 300);
        CGroup* pGroup = page.SymbolGroup(pBranch);
        page.m_View.m_selection.push_back(pBranch);
        CPaint* pLeft = page.AddSymbol(pGroup, CodeAt(1), 20, 10);
        page.AddSymbol(pGroup, CodeAt(2), 30, 50);
        CPaint* pRight = page.AddSymbol(pGroup, CodeAt(3), 20, 90);
        CPaint* pSpecial = page.AddSymbol(pGroup, ROLE_SPECIAL_SYMBOL, 20, 130);
        CPaint* pOther = page.AddSymbol(pGroup, ROLE_ATTACHED, 20, 170);  // not a symbol

        CBranchSymbols symbols(page.m_View);
        symbols.RemoveSymbolFromSelection(CodeAt(2));
        // The attached object shows up here because the helper leaves out only members without a
        // role.
        EXPECT_EQ(Codes(pGroup),
                  (std::vector<int>{CodeAt(1), CodeAt(3), ROLE_SPECIAL_SYMBOL, ROLE_ATTACHED}));
        EXPECT_DOUBLE_EQ(PinX(pLeft), 10.0) << "left of the removed one";
        // Each symbol to the right moves by the removed width plus the gap. At scale 1 that is 40,
        // taking 90 to 50; at scale 2 it is 50, taking 90 to 40.
        EXPECT_DOUBLE_EQ(PinX(pRight), 90.0 - 30.0 - c.dGap);
        EXPECT_DOUBLE_EQ(PinX(pSpecial), 130.0 - 30.0 - c.dGap);
        // Being to the right is not enough: this member's role is not a symbol's, so it stays at
        // 170 while the special symbol moves.
        EXPECT_DOUBLE_EQ(PinX(pOther), 170.0);
        EXPECT_DOUBLE_EQ(Width(pGroup), 100.0 - 30.0 - c.dGap);
        EXPECT_TRUE(pGroup->GetTransformCells()->Width.IsPlainValue());

        ASSERT_TRUE(page.Undo());
        // The frame and the five members added above.
        EXPECT_EQ(pGroup->GetMemberCount(), 6);
        EXPECT_DOUBLE_EQ(PinX(pRight), 90.0);
        EXPECT_DOUBLE_EQ(Width(pGroup), 100.0);
        ASSERT_TRUE(page.Redo());
        EXPECT_DOUBLE_EQ(PinX(pRight), 90.0 - 30.0 - c.dGap);

        // A new symbol: its master's width at the scale, at the group's right
        // end, the group growing by it and a gap.
        const double dWidth = Width(pGroup);
        symbols.AddSymbolToSelection(CodeAt(4));
        CPaint* pNew = pGroup->GetMember(pGroup->GetMemberCount() - 1);
        ASSERT_EQ(pNew->GetRole(), CodeAt(4));
        const double w = 20.0 * c.dScale;
        EXPECT_DOUBLE_EQ(Width(pNew), w);
        // The new symbol starts 15 scaled units inside the old right end, and its pin is half its
        // width further on. At scale 1 the width of 60 gives 60 - 15 + 10 = 55; at scale 2 the
        // width of 50 gives 50 - 30 + 20 = 40.
        EXPECT_DOUBLE_EQ(PinX(pNew), dWidth - 15.0 * c.dScale + w / 2.0);
        // At scale 1 the group grows from 60 to 90, at scale 2 from 50 to 110.
        EXPECT_DOUBLE_EQ(Width(pGroup), dWidth + w + c.dGap);
        // The height is tied to the width by a formula, so the scaled symbol stays square.
        EXPECT_STREQ(pNew->GetTransformCells()->Height.GetFormulaText(), "=Width");
        EXPECT_TRUE(pNew->GetTransformCells()->PinY.HasFlag8());
    }
}

// Both formulas come to 100, one computed and one with a leading equals sign. Adding a symbol must
// replace either with the plain value 130, and Undo must bring back the text exactly as written,
// not just the number.
TEST_F(BranchSymbolsTest, TheGroupsWidthFormulaGivesWayToAValueAndComesBackOnUndo)
{
    for (const char* pszFormula : {"40+60", "=100"}) {
        SCOPED_TRACE(pszFormula);
        MapPage page;
        CNamedGroup* pBranch = page.AddBranch("b", nullptr, false, 300);
        CGroup* pGroup = page.SymbolGroup(pBranch);
        CDoubleCell& width = pGroup->GetTransformCells()->Width;
        ASSERT_EQ(width.SetAndCompileFormula(pszFormula, pGroup), 1);
        // Compiling alone is not relied on for the value; the cell is recalculated so that the add
        // starts from 100.
        width.Recalculate();
        page.m_View.m_selection.push_back(pBranch);
        CBranchSymbols symbols(page.m_View);
        symbols.AddSymbolToSelection(CodeAt(5));
        EXPECT_TRUE(width.IsPlainValue());
        EXPECT_DOUBLE_EQ(width.GetValue(), 130.0);
        ASSERT_TRUE(page.Undo());
        EXPECT_STREQ(width.GetFormulaText(), pszFormula);
        EXPECT_DOUBLE_EQ(width.GetValue(), 100.0);
        EXPECT_EQ(Codes(pGroup), std::vector<int>{});
    }
}

// A removal can be refused in two ways: the symbol is locked against deletion, or it is the last
// member of its group. The neighbours and the group's width may change only when the symbol really
// goes, or a gap would close over a symbol still there.
TEST_F(BranchSymbolsTest, ASymbolThatCannotBeDeletedStaysAndNothingMoves)
{
    struct Case {
        const char* id;
        bool bLocked;
        bool bOnlyMember;  // the group without its frame
    };
    for (const Case& c : {Case{"delete-locked", true, false}, Case{"only-member", false, true}}) {
        SCOPED_TRACE(c.id);
        MapPage page;
        CNamedGroup* pBranch = page.AddBranch("b", nullptr, false, 300);
        CGroup* pGroup = page.SymbolGroup(pBranch);
        page.m_View.m_selection.push_back(pBranch);
        CPaint* pSymbol = page.AddSymbol(pGroup, CodeAt(1), 20, 10);
        if (c.bLocked)
            pSymbol->SetProtection(LOCK_DELETE);
        if (c.bOnlyMember)
            pGroup->RemoveMember(0);
        // The only-member case gets no neighbour, since a second member would make the symbol
        // deletable.
        CPaint* pRight = c.bOnlyMember ? nullptr : page.AddSymbol(pGroup, CodeAt(2), 20, 50);
        const int nMembers = pGroup->GetMemberCount();
        CBranchSymbols symbols(page.m_View);
        symbols.RemoveSymbolFromSelection(CodeAt(1));
        EXPECT_EQ(pGroup->GetMemberCount(), nMembers);
        if (pRight != nullptr) {
            EXPECT_DOUBLE_EQ(PinX(pRight), 50.0);
        }
        EXPECT_DOUBLE_EQ(Width(pGroup), 100.0);
        // The refused removal still leaves a step with the action's name, but no cell change or
        // deletion in it.
        EXPECT_EQ(page.LastKinds(), std::vector<int>{UNDO_KIND_NAME});
    }
}

// The counts have one slot per library item, whatever the code table holds. With 40 items a symbol
// at position 45 has no slot and is dropped; with 47 the extra slot 46 exists and stays 0. Codes
// that match no position are passed over.
TEST_F(BranchSymbolsTest, CountsFollowTheLibrarysItems)
{
    struct Case {
        const char* id;
        int nItems;
        std::vector<int> positions;                 // of the symbols carried
        std::vector<int> unknown;                   // role codes no position has
        std::vector<std::pair<int, int>> expected;  // position, count
    };
    const Case cases[] = {
        {"full", kQuickSymbolCount, {0, 45, 8}, {}, {{0, 1}, {45, 1}, {8, 1}}},
        {"shorter", 40, {0, 45}, {}, {{0, 1}}},
        {"longer", 47, {45}, {}, {{45, 1}, {46, 0}}},
        {"unknown-codes", kQuickSymbolCount, {3}, {25, 35, 69, 291, 5000}, {{3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Has to come before the counting, because the number of items decides the size of the
        // result.
        Install(c.nItems);
        MapPage page;
        CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 0), CDPoint(100, 100));
        CNamedGroup* pBranch = page.AddBranch("b", pTheme, false, 300);
        CGroup* pGroup = page.SymbolGroup(pBranch);
        for (int nPosition : c.positions)
            page.AddSymbol(pGroup, CodeAt(nPosition), 20, 10);
        for (int nCode : c.unknown)
            page.AddSymbol(pGroup, nCode, 20, 10);
        // The theme is selected too: no branch, not counted.
        page.m_View.m_selection = {pTheme, pBranch};
        CBranchSymbols symbols(page.m_View);
        BOOL bNoBranch = TRUE;
        int nBranches = 0;
        std::vector<int> counts;
        symbols.GetSymbolCounts(bNoBranch, nBranches, counts);
        EXPECT_FALSE(bNoBranch);
        EXPECT_EQ(nBranches, 1);
        // Stops the test on a wrong size, as the positions below index the vector directly.
        ASSERT_EQ(counts.size(), static_cast<size_t>(c.nItems));
        int nTotal = 0;
        for (int n : counts)
            nTotal += n;
        int nExpected = 0;
        for (const auto& [nPosition, nCount] : c.expected) {
            EXPECT_EQ(counts[static_cast<size_t>(nPosition)], nCount) << nPosition;
            nExpected += nCount;
        }
        // The sum catches a symbol counted in a slot the case does not list, which the single
        // checks above would miss.
        EXPECT_EQ(nTotal, nExpected) << "nothing else counted";

        page.m_View.m_selection = {pTheme};
        // The variables still hold a branch count of 1 and a false flag from the previous call, so
        // this shows that each call sets them anew.
        symbols.GetSymbolCounts(bNoBranch, nBranches, counts);
        EXPECT_TRUE(bNoBranch);
        EXPECT_EQ(nBranches, 0);
    }
}

}  // namespace
