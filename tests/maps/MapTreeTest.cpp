// Maps read as trees: the positional order (left-pointing branches top to
// bottom, then right-pointing ones, a theme's branches all above or all below
// it reversing one group), the sorted order by name, priority and number
// with its ties, deeper levels sorted or positional, registry cycles taken
// once, and a chain deeper than any stack.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "maps/MapTrees.h"
#include "tests/maps/MapPageFixture.h"

namespace {

struct Branch {
    const char* name;
    bool bLeft;
    double dEnd;  // page height of the line's end
};

// The role code of the symbol at a position of the symbols library.
int CodeAt(int nIndex)
{
    return SymbolCodes[static_cast<size_t>(nIndex)] + 50;
}

CSortOptions Options(int nMode, bool bEveryLevel)
{
    CSortOptions options;
    options.m_bytes[0] = static_cast<BYTE>(nMode);
    options.m_bytes[2] = bEveryLevel ? 1 : 0;
    return options;
}

TEST(MapTree, PositionalOrderReadsLeftThenRightTopToBottom)
{
    // Registry order is deliberately mixed; heights as the Part's example.
    const std::vector<Branch> branches = {
        {"R50", false, 50},   {"L300", true, 300}, {"L100", true, 100},
        {"R400", false, 400}, {"L200", true, 200},
    };
    struct Case {
        const char* id;
        CDPoint lo;
        CDPoint hi;
        const char* expected;
    };
    const Case cases[] = {
        // The theme overlaps the branch at 400: neither special case.
        {"mixed", CDPoint(400, 380), CDPoint(600, 480), "T(L100 L200 L300 R50 R400)"},
        // Every branch wholly above: the left group reads bottom to top.
        {"all-above", CDPoint(400, 1000), CDPoint(600, 1100), "T(L300 L200 L100 R50 R400)"},
        // Every branch wholly below: the right group reads bottom to top.
        {"all-below", CDPoint(400, 0), CDPoint(600, 20), "T(L100 L200 L300 R400 R50)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MapPage page;
        CNamedGroup* pTheme = page.AddTheme("T", c.lo, c.hi);
        for (const Branch& b : branches)
            page.AddBranch(b.name, pTheme, b.bLeft, b.dEnd);
        CMapTrees trees(page.m_View);
        std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pTheme);
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
        EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 6);
    }
}

TEST(MapTree, PositionalOrderKeepsTheRegistryOrderOnTiesAndFillsDepthFirst)
{
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(400, 0), CDPoint(600, 20));
    // A branch that is not a theme reverses nothing, even with every child
    // above it.
    CNamedGroup* pA = page.AddBranch("a", pTheme, false, 100);
    MapPage::Glue(pA, pTheme);
    page.AddBranch("a2", pA, false, 10);
    page.AddBranch("a1", pA, false, 5);
    page.AddBranch("b", pTheme, false, 100);
    // Both controls at one x: left-pointing here.
    CNamedGroup* pE = page.AddBranch("e", pTheme, false, 500);
    pE->GetControls()[0]->X.SetValue(pE->GetControls()[1]->X.GetValue());
    CMapTrees trees(page.m_View);
    std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pA);
    ASSERT_TRUE(pTree);
    EXPECT_EQ(MapPage::Text(pTree->GetRoot()), "T(e a(a1 a2) b)") << "built from any shape of the map";
    EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 6);
    CShapeTreeItem a;
    ASSERT_TRUE(pTree->GetRoot().GetChild(1, a));
    EXPECT_EQ(CMapTrees::GetNodeCount(a), 3);
    EXPECT_EQ(CMapTrees::GetNodeCount(CShapeTreeItem()), 0);
    EXPECT_FALSE(trees.BuildMapTree(nullptr));
}

TEST(MapTree, SortedOrderByModeWithItsTies)
{
    struct Symbolled {
        const char* name;
        bool bLeft;
        double dEnd;
        int nSymbol;  // a symbols-library position, -1 for none, -2 a code no position has
    };
    struct Case {
        const char* id;
        int nMode;
        std::vector<Symbolled> branches;
        const char* expected;
    };
    const Case cases[] = {
        {"name-a-z",
         1,
         {{"beta", false, 100, -1}, {"Alpha", false, 200, -1}, {"alpha", false, 300, -1}},
         "T(Alpha alpha beta)"},
        // Equal key and place: the later one in the registry comes first.
        {"name-tie-later-first",
         1,
         {{"beta", false, 100, -1}, {"Alpha", false, 200, -1}, {"alpha", false, 200, -1}},
         "T(alpha Alpha beta)"},
        {"name-z-a",
         2,
         {{"beta", false, 100, -1}, {"alpha", false, 200, -1}, {"gamma", false, 300, -1}},
         "T(gamma beta alpha)"},
        // A left-pointing branch goes before a right-pointing one it ties with.
        {"left-before-right", 1, {{"x", false, 100, -1}, {"x", true, 300, -1}}, "T(x x)"},
        // Priorities: position 8 is 3, position 10 is 1, none is 0.
        {"priority",
         3,
         {{"low", false, 100, 10}, {"none", false, 200, -1}, {"high", false, 300, 8}},
         "T(high low none)"},
        // Numbers: 3 and 1 from positions 39 and 37; none counts as 10.
        {"number",
         4,
         {{"three", false, 100, 39}, {"none", false, 200, -1}, {"one", false, 300, 37}},
         "T(one three none)"},
        // Codes read from a file that no position has count as no symbol.
        {"unknown-codes",
         4,
         {{"odd", false, 100, -2}, {"one", false, 200, 37}, {"none", false, 300, -1}},
         "T(one odd none)"},
        {"unknown-priority", 3, {{"odd", false, 100, -2}, {"low", false, 200, 10}}, "T(low odd)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MapPage page;
        CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 140), CDPoint(100, 160));
        std::vector<CNamedGroup*> added;
        for (const Symbolled& b : c.branches) {
            CNamedGroup* pBranch = page.AddBranch(b.name, pTheme, b.bLeft, b.dEnd);
            if (b.nSymbol != -1)
                page.AddSymbol(page.SymbolGroup(pBranch), b.nSymbol >= 0 ? CodeAt(b.nSymbol) : 5000, 20, 10);
            added.push_back(pBranch);
        }
        CMapTrees trees(page.m_View);
        std::unique_ptr<CShapeTree> pTree = trees.BuildSortedMapTree(pTheme, Options(c.nMode, false));
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
        if (std::string(c.id) == "left-before-right") {
            CShapeTreeItem first;
            ASSERT_TRUE(pTree->GetRoot().GetChild(0, first));
            EXPECT_EQ(first.GetShape(), added[1]) << "the left-pointing one";
        }
    }
}

TEST(MapTree, SortedOrderPlacesTiesByHeightAndSide)
{
    // Equal names: the position decides. Left ones first, each side top to
    // bottom, or bottom to top on the side a theme's branches all lie.
    struct Case {
        const char* id;
        CDPoint lo;
        CDPoint hi;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", CDPoint(0, 140), CDPoint(100, 160), "T(l1 l2 r1 r2)"},
        {"all-above", CDPoint(0, 900), CDPoint(100, 950), "T(l2 l1 r1 r2)"},
        {"all-below", CDPoint(0, 0), CDPoint(100, 10), "T(l1 l2 r2 r1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MapPage page;
        CNamedGroup* pTheme = page.AddTheme("T", c.lo, c.hi);
        // Same text for all: the names differ only for reading the result.
        const Branch branches[] = {{"r2", false, 300},
                                   {"l1", true, 100},
                                   {"r1", false, 200},
                                   {"l2", true, 400}};
        for (const Branch& b : branches)
            page.AddBranch(b.name, pTheme, b.bLeft, b.dEnd);
        CSortOptions options = Options(3, false);  // no priorities: all tie
        CMapTrees trees(page.m_View);
        std::unique_ptr<CShapeTree> pTree = trees.BuildSortedMapTree(pTheme, options);
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
    }
}

TEST(MapTree, SortedOrderReadsDeeperLevelsSortedOrPositional)
{
    // Both controls at one x: right-pointing in the sorted order.
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 140), CDPoint(100, 160));
    CNamedGroup* pMain = page.AddBranch("m", pTheme, false, 100);
    page.AddBranch("b", pMain, false, 100);
    page.AddBranch("a", pMain, false, 200);
    CNamedGroup* pLeft = page.AddBranch("m", pTheme, true, 300);
    CNamedGroup* pFlat = page.AddBranch("m", pTheme, false, 50);
    pFlat->GetControls()[0]->X.SetValue(pFlat->GetControls()[1]->X.GetValue());
    CMapTrees trees(page.m_View);
    struct Case {
        bool bEveryLevel;
        const char* expected;
    };
    for (const Case& c : {Case{true, "T(m m m(a b))"}, Case{false, "T(m m m(b a))"}}) {
        SCOPED_TRACE(c.bEveryLevel);
        std::unique_ptr<CShapeTree> pTree = trees.BuildSortedMapTree(pTheme, Options(1, c.bEveryLevel));
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
        CShapeTreeItem first;
        CShapeTreeItem second;
        ASSERT_TRUE(pTree->GetRoot().GetChild(0, first));
        ASSERT_TRUE(pTree->GetRoot().GetChild(1, second));
        EXPECT_EQ(first.GetShape(), pLeft);
        EXPECT_EQ(second.GetShape(), pFlat) << "the flat branch reads as right-pointing, above the other";
    }
}

TEST(MapTree, RegistryCyclesAreTakenOnce)
{
    // A below C below B below A, a tail below B, and the theme's list naming
    // one branch twice.
    MapPage page;
    CNamedGroup* pA = page.AddBranch("A", nullptr, false, 100);
    CNamedGroup* pB = page.AddBranch("B", pA, false, 200);
    CNamedGroup* pC = page.AddBranch("C", pB, false, 300);
    page.AddBranch("tail", pB, false, 400);
    page.Hang(pC, pA);
    CMapTrees trees(page.m_View);
    struct Case {
        const char* id;
        bool bSorted;
        const char* expected;
    };
    const Case cases[] = {{"positional", false, "A(B(C tail))"}, {"sorted", true, "A(B(C tail))"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CShapeTree> pTree = c.bSorted ? trees.BuildSortedMapTree(pA, Options(1, true))
                                                      : trees.BuildMapTree(pA);
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
        EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 4);
    }
    // A branch hung on itself.
    page.Hang(pC, pC);
    std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pC);
    ASSERT_TRUE(pTree);
    EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 4);

    // The walk knows its shapes by id where it can: two sharing one (from
    // two pages, say) and one without are still told apart, each taken once.
    const int32_t nShared = pA->ObjID();
    pB->SetID(nShared);
    pC->SetID(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + ", ids shared and missing");
        pTree = c.bSorted ? trees.BuildSortedMapTree(pA, Options(1, true)) : trees.BuildMapTree(pA);
        ASSERT_TRUE(pTree);
        EXPECT_EQ(MapPage::Text(pTree->GetRoot()), c.expected);
        EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 4);
    }
}

// A branch whose text cannot be read (memory running out, say).
class CFailingGroup : public CNamedGroup {
public:
    CString GetText() override { throw std::bad_alloc(); }
};

TEST(MapTree, ATreeThatCannotBeCompletedIsNone)
{
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 0), CDPoint(100, 100));
    page.AddBranch("a", pTheme, false, 200);
    auto pFailing = std::make_unique<CFailingGroup>();
    pFailing->GetControls().push_back(std::make_unique<CShapeControl>());
    pFailing->GetControls().push_back(std::make_unique<CShapeControl>());
    pFailing->SetRole(ROLE_MAIN_CURVED);
    CPaint* pRaw = pFailing.get();
    pRaw->SetParent(page.m_pRoot);
    pRaw->SetViewContext(&page.m_Context);
    pRaw->AllocateID();
    page.m_pRoot->AddChild(std::move(pFailing));
    page.Hang(pTheme, pRaw);
    CMapTrees trees(page.m_View);
    EXPECT_FALSE(trees.BuildSortedMapTree(pTheme, Options(1, false)));
    // The positional order reads no text.
    std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pTheme);
    ASSERT_TRUE(pTree);
    EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), 3);
}

TEST(MapTree, AChainOfAHundredThousandBranchesNeedsNoStack)
{
    constexpr int kDepth = 100000;
    MapPage page;
    CNamedGroup* pTop = page.AddBranch("0", nullptr, false, 0);
    CPaint* pLast = pTop;
    for (int i = 1; i < kDepth; i++)
        pLast = page.AddBranch("", pLast, false, i);
    CMapTrees trees(page.m_View);
    std::unique_ptr<CShapeTree> pTree = trees.BuildMapTree(pTop);
    ASSERT_TRUE(pTree);
    EXPECT_EQ(CMapTrees::GetNodeCount(pTree->GetRoot()), kDepth);
    CShapeTreeItem deepest;
    ASSERT_TRUE(pTree->FindShape(pLast, deepest));
    EXPECT_EQ(deepest.GetChildCount(), 0);
    std::unique_ptr<CShapeTree> pSorted = trees.BuildSortedMapTree(pTop, Options(4, true));
    ASSERT_TRUE(pSorted);
    EXPECT_EQ(CMapTrees::GetNodeCount(pSorted->GetRoot()), kDepth);
    pTree.reset();
    pSorted.reset();

    // The whole chain goes in one transaction, one record per branch, the
    // deepest first.
    page.m_Document.BeginUndoTransaction();
    trees.DeleteBranchTree(pTop);
    page.m_Document.EndUndoTransaction();
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 0);
    EXPECT_EQ(page.LastKinds(), std::vector<int>(kDepth, UNDO_KIND_OBJECT_DELETED));
}

TEST(MapTree, DeletingABranchTreeTakesEachShapeOnceDeepestFirst)
{
    MapPage page;
    CNamedGroup* pTheme = page.AddTheme("T", CDPoint(0, 0), CDPoint(100, 100));
    CNamedGroup* pB1 = page.AddBranch("b1", pTheme, false, 200);
    CNamedGroup* pB11 = page.AddBranch("b11", pB1, false, 210);
    CNamedGroup* pB12 = page.AddBranch("b12", pB1, false, 220);
    CNamedGroup* pB2 = page.AddBranch("b2", pTheme, false, 300);
    // A cycle back to the branch, and b12 listed under two parents.
    page.Hang(pB12, pB1);
    page.Hang(pB11, pB12);
    CMapTrees trees(page.m_View);
    page.m_Document.BeginUndoTransaction();
    trees.DeleteBranchTree(pB1);
    page.m_Document.EndUndoTransaction();
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 2);
    EXPECT_GE(page.m_pRoot->IndexOfMember(pTheme), 0);
    EXPECT_GE(page.m_pRoot->IndexOfMember(pB2), 0);
    std::vector<CPaint*> deleted;
    CUndoHistory* pHistory = page.m_Document.GetUndoHistory();
    const CUndoTransaction* pLast = pHistory->GetAt(pHistory->GetCount() - 1);
    for (int i = pLast->GetCount() - 1; i >= 0; i--)
        deleted.push_back(pLast->GetAt(i)->GetObject());
    // The registry's children from the last: b12 (what hangs on it, b1, is
    // taken already), then b11 (b12 is gone), then b1 itself.
    EXPECT_EQ(deleted, (std::vector<CPaint*>{pB12, pB11, pB1}));

    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 5);
    EXPECT_EQ(page.m_pRoot->GetMember(1), pB1) << "back at its index";
    ASSERT_TRUE(page.Redo());
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 2);
}

}  // namespace
