// The branch tree on the shapes' test page: the registry's lists and the
// levels rebuilt from glue formulas as after a load (also when the formulas
// form a cycle), the root of a branch, where a child attaches, what quick
// symbols give a branch, the protected symbol under a point, the quick
// symbols of a map and the sorted ids.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "tests/engine/shapes/BranchTreeFixture.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

using Owners = std::vector<CCellOwner*>;

TEST(BranchTree, ParentLinkRegistersOnlyAParentBothFormulasName)
{
    struct Case {
        const char* id;
        std::function<void(BranchTreePage&, CTestShape* pParent, CTestShape* pBranch)> arrange;
        bool bLinked;
    };
    const Case cases[] = {
        {"glued", [](BranchTreePage&, CTestShape* p, CTestShape* b) { BranchTreePage::Glue(b, p); }, true},
        {"two-shapes",
         [](BranchTreePage& page, CTestShape* p, CTestShape* b) {
             BranchTreePage::Glue(b, p, page.m_Page.m_pGeometry);
         },
         false},
        {"guide",
         [](BranchTreePage&, CTestShape* p, CTestShape* b) {
             BranchTreePage::Glue(b, p);
             p->m_nType = SHAPE_GUIDE;
         },
         false},
        {"id-0", [](BranchTreePage&, CTestShape*, CTestShape* b) { BranchTreePage::Glue(b, nullptr); },
         false},
        {"one-control",
         [](BranchTreePage&, CTestShape* p, CTestShape* b) {
             BranchTreePage::Glue(b, p);
             b->GetControls().pop_back();
         },
         false},
        {"values-only", [](BranchTreePage&, CTestShape*, CTestShape*) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BranchTreePage page;
        CTestShape* pParent = page.AddBranch();
        CTestShape* pBranch = page.AddBranch();
        pBranch->SetLevel(7);
        c.arrange(page, pParent, pBranch);
        pBranch->UpdateParentLink();
        EXPECT_EQ(page.Children(pParent), c.bLinked ? Owners{pBranch} : Owners{});
        // Nothing else is touched when there is no parent.
        EXPECT_EQ(pBranch->GetLevel(), c.bLinked ? 1 : 7);
    }
}

TEST(BranchTree, RootGroupRebuildsListsAndLevelsAsAfterALoad)
{
    BranchTreePage page;
    CTestShape* pTheme = page.m_Page.m_pGeometry;
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    // Children stand before their parents in the drawing order, and the
    // levels are stale, as a file may leave them.
    CTestShape* pB2 = page.AddBranch();
    CTestShape* pB3 = page.AddBranch();
    CTestShape* pB1 = page.AddBranch();
    CTestShape* pB4 = page.AddBranch();
    CGroup* pG = page.AddBranchGroup(ROLE_SUB_CURVED, 2, CDPoint(60, 20));
    BranchTreePage::Glue(pB1, pTheme);
    BranchTreePage::Glue(pB2, pB1);
    BranchTreePage::Glue(pB3, pB1);
    BranchTreePage::Glue(pB4, pTheme);
    BranchTreePage::Glue(pG, pB4);
    for (CPaint* p : std::initializer_list<CPaint*>{pTheme, pB1, pB2, pB3, pB4, pG})
        p->SetLevel(9);

    // Twice: the lists hold each child once.
    for (int nRun = 0; nRun < 2; nRun++) {
        SCOPED_TRACE(nRun);
        page.m_Page.m_pRoot->UpdateParentLink();
        EXPECT_EQ(page.Children(pTheme), (Owners{pB1, pB4}));
        EXPECT_EQ(page.Children(pB1), (Owners{pB2, pB3}));
        EXPECT_EQ(page.Children(pB4), Owners{pG});
        EXPECT_EQ(page.Children(pB2), Owners{});
        const std::pair<CPaint*, int> levels[] = {{pTheme, 0}, {pB1, 1}, {pB2, 2},
                                                  {pB3, 2},    {pB4, 1}, {pG, 2}};
        for (const auto& [pShape, nLevel] : levels)
            EXPECT_EQ(pShape->GetLevel(), nLevel) << pShape->ObjID();
    }
    EXPECT_TRUE(pB1->IsBranchDescendant(pB3));
    EXPECT_TRUE(pB4->IsBranchDescendant(pG));
    EXPECT_FALSE(pB4->IsBranchDescendant(pB2));
    EXPECT_FALSE(pB2->IsBranchDescendant(pB1));
    EXPECT_EQ(pG->GetRootBranch(), pTheme);
    EXPECT_EQ(pTheme->GetRootBranch(), pTheme);
}

TEST(BranchTree, LevelsFollowTheFormulasNotAListLeftFromBefore)
{
    BranchTreePage page;
    CTestShape* pTheme = page.m_Page.m_pGeometry;
    CTestShape* pDeep = page.AddBranch();
    CTestShape* pOld = page.AddBranch();
    CTestShape* pNew = page.AddBranch();
    CTestShape* pMoved = page.AddBranch();
    BranchTreePage::Glue(pDeep, pTheme);
    BranchTreePage::Glue(pOld, pDeep);
    BranchTreePage::Glue(pNew, pTheme);
    BranchTreePage::Glue(pMoved, pNew);
    // The registry still lists the branch under the parent it had.
    page.m_Page.m_Context.AddConnection(pOld, pMoved, 0);
    page.m_Page.m_pRoot->UpdateParentLink();
    EXPECT_EQ(pOld->GetLevel(), 2);
    EXPECT_EQ(pMoved->GetLevel(), 2) << "one below the parent its formulas name";
    EXPECT_EQ(page.Children(pNew), Owners{pMoved});

    // A branch nested in a plain group without a parent keeps its level;
    // the branch glued to it is one below.
    auto pNested = std::make_unique<CTestShape>();
    pNested->SetRole(ROLE_MAIN_CURVED);
    CPaint* pTop = page.m_Page.AddShape(page.m_Page.m_pGroup, std::move(pNested));
    pTop->SetLevel(4);
    CTestShape* pBelow = page.AddBranch();
    BranchTreePage::Glue(pBelow, pTop);
    page.m_Page.m_pRoot->UpdateParentLink();
    EXPECT_EQ(pTop->GetLevel(), 4);
    EXPECT_EQ(pBelow->GetLevel(), 5);
}

TEST(BranchTree, ACycleOfLoadedFormulasEnds)
{
    BranchTreePage page;
    CTestShape* pA = page.AddBranch();
    CTestShape* pB = page.AddBranch();
    CTestShape* pC = page.AddBranch();
    CTestShape* pTail = page.AddBranch();
    // A below C below B below A, and a tail below B.
    BranchTreePage::Glue(pA, pC);
    BranchTreePage::Glue(pB, pA);
    BranchTreePage::Glue(pC, pB);
    BranchTreePage::Glue(pTail, pB);
    page.m_Page.m_pRoot->UpdateParentLink();
    EXPECT_EQ(page.Children(pB), (Owners{pC, pTail}));
    EXPECT_EQ(pTail->GetLevel(), pB->GetLevel() + 1);
    for (CPaint* p : std::initializer_list<CPaint*>{pA, pB, pC, pTail})
        EXPECT_GE(p->GetLevel(), 0) << "a level, not a mark left behind";

    struct Case {
        const char* id;
        CPaint* pFrom;
        CPaint* pRoot;  // the last shape before the cycle closes
    };
    const Case cases[] = {{"from-a", pA, pB}, {"from-b", pB, pC}, {"tail", pTail, pC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.pFrom->GetRootBranch(), c.pRoot);
    }
    // A branch glued to itself is its own root.
    BranchTreePage::Glue(pTail, pTail);
    EXPECT_EQ(pTail->GetRootBranch(), pTail);
}

// Where a child attaches: the point's place, the reuse of a point that lies
// there, and the formulas that keep a new point there.
TEST(BranchTree, ChildConnectionOfAPlainShapeFollowsItsSize)
{
    BranchTreePage page;
    CTestShape* pRect = page.m_Page.m_pText;
    pRect->Place(100.0, 50.0, 600.0, 100.0);
    ASSERT_EQ(pRect->AddChildConnection(), 0);
    ASSERT_EQ(pRect->GetConnections().size(), 1u);
    CCellPoint& point = *pRect->GetConnections()[0];
    EXPECT_DOUBLE_EQ(point.X.GetValue(), 50.0);
    EXPECT_DOUBLE_EQ(point.Y.GetValue(), 25.0);
    EXPECT_TRUE(point.X.IsRelative());
    EXPECT_TRUE(point.Y.IsRelative());
    EXPECT_EQ(pRect->AddChildConnection(), 0) << "a second child reuses the point";

    pRect->GetTransformCells()->Width.SetValue(300.0);
    pRect->GetTransformCells()->Height.SetValue(10.0);
    point.X.Recalculate();
    point.Y.Recalculate();
    EXPECT_DOUBLE_EQ(point.X.GetValue(), 150.0);
    EXPECT_DOUBLE_EQ(point.Y.GetValue(), 5.0);

    // A side of no extent cannot carry a relative cell: a plain value.
    CTestShape* pFlat = page.m_Page.m_pMemberA;
    pFlat->Place(40.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(pFlat->AddChildConnection(), 0);
    EXPECT_TRUE(pFlat->GetConnections()[0]->X.IsRelative());
    EXPECT_TRUE(pFlat->GetConnections()[0]->Y.IsPlainValue());
}

TEST(BranchTree, ChildConnectionOfABranchSitsWhereItsFormulasPutIt)
{
    struct Case {
        const char* id;
        int nRole;
        const char* pszX;
        const char* pszY;
        CDPoint at;
    };
    // The line (the last of three members) ends at (60, 30); control 1 of
    // a boxed branch (its start) is at (5, 7), control 2 (its tip, where
    // its box sits) at (30, 40).
    const Case cases[] = {
        {"curved", ROLE_MAIN_CURVED, "Child3.EndX", "Child3.EndY", CDPoint(60, 30)},
        {"arrow", ROLE_MAIN_ARROW, "Child3.EndX", "Child3.EndY", CDPoint(60, 30)},
        {"sub-arrow", ROLE_SUB_ARROW, "Child3.EndX", "Child3.EndY", CDPoint(60, 30)},
        {"cloudy", ROLE_MAIN_CLOUDY, "Controls.X2", "Controls.Y2", CDPoint(30, 40)},
        {"star", ROLE_MAIN_STAR, "Controls.X2", "Controls.Y2", CDPoint(30, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BranchTreePage page;
        CGroup* pBranch = page.AddBranchGroup(c.nRole, 3, CDPoint(60, 30));
        pBranch->GetControls()[0]->X.SetValue(5.0);
        pBranch->GetControls()[0]->Y.SetValue(7.0);
        pBranch->GetControls()[1]->X.SetValue(30.0);
        pBranch->GetControls()[1]->Y.SetValue(40.0);
        ASSERT_EQ(pBranch->AddChildConnection(), 0);
        CCellPoint& point = *pBranch->GetConnections()[0];
        EXPECT_STREQ(point.X.GetFormulaText(), c.pszX);
        EXPECT_STREQ(point.Y.GetFormulaText(), c.pszY);
        EXPECT_TRUE(point.X.HasFlag8()) << "a formula the program may rewrite";
        EXPECT_DOUBLE_EQ(point.X.GetValue(), c.at.x);
        EXPECT_DOUBLE_EQ(point.Y.GetValue(), c.at.y);
        // Its formulas hold it there; the next child finds it.
        point.X.Recalculate();
        point.Y.Recalculate();
        EXPECT_DOUBLE_EQ(point.X.GetValue(), c.at.x);
        EXPECT_DOUBLE_EQ(point.Y.GetValue(), c.at.y);
        EXPECT_EQ(pBranch->AddChildConnection(), 0);
        EXPECT_EQ(pBranch->GetConnections().size(), 1u);
    }
}

TEST(BranchTree, AnExistingPointCountsWithinAToleranceOfTheDrawingScale)
{
    struct Case {
        const char* id;
        double dScale;
        double dOffset;  // of the existing point from the line's end
        int nIndex;      // the answer; 1 is a new point
    };
    const Case cases[] = {
        {"exact", 1.0, 0.0, 0},
        {"within", 1.0, 0.00009, 0},
        {"beyond", 1.0, 0.0002, 1},
        {"scale-10-within", 10.0, 0.0009, 0},
        {"scale-10-beyond", 10.0, 0.0011, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BranchTreePage page;
        page.m_Page.m_Drawing.m_Scale.SetValue(c.dScale);
        CGroup* pBranch = page.AddBranchGroup(ROLE_MAIN_STRAIGHT, 2, CDPoint(60, 30));
        auto pOld = std::make_unique<CCellPoint>();
        pOld->X.SetValue(60.0 + c.dOffset);
        pOld->Y.SetValue(30.0 - c.dOffset);
        pBranch->GetConnections().push_back(std::move(pOld));
        EXPECT_EQ(pBranch->AddChildConnection(), c.nIndex);
        EXPECT_EQ(pBranch->GetConnections().size(), static_cast<size_t>(c.nIndex + 1));
    }
}

TEST(BranchTree, ANewPointIsRecordedWhileTheDrawingRecords)
{
    BranchTreePage page;
    CRecordingDrawing drawing;
    page.m_Page.m_Context.SetDocument(&drawing);
    CTestShape* pRect = page.m_Page.m_pGeometry;  // two points already
    EXPECT_EQ(pRect->AddChildConnection(), 2);
    EXPECT_EQ(pRect->AddChildConnection(), 2);
    EXPECT_EQ(drawing.m_Kinds, std::vector<int>{UNDO_KIND_CONNECTION_ADDED})
        << "a reused point is not recorded";
    EXPECT_EQ(drawing.m_Values, std::vector<int>{2});
    page.m_Page.m_Context.SetDocument(&page.m_Page.m_Drawing);

    // No branch attaches to a guide.
    CGuide guide;
    EXPECT_EQ(guide.AddChildConnection(), -1);
    EXPECT_TRUE(guide.GetConnections().empty());
}

TEST(BranchTree, SymbolCodesMapToTheirIndexes)
{
    const std::pair<int, int> cases[] = {
        {50, 0},  {66, 1}, {58, 7},  {53, 8},  {55, 9},  {54, 10},  {44, 37},  {36, 45},     {90, 2},
        {24, -1}, {0, -1}, {25, -1}, {35, -1}, {69, -1}, {291, -1}, {292, -1}, {100000, -1},
    };
    for (const auto& [nRole, nIndex] : cases) {
        SCOPED_TRACE(nRole);
        EXPECT_EQ(SymbolCodeToIndex(nRole), nIndex);
    }
    for (int i = 0; i < kQuickSymbolCount; i++)
        EXPECT_EQ(SymbolCodeToIndex(SymbolCodes[static_cast<size_t>(i)] + 50), i);
}

TEST(BranchTree, PriorityAndRankComeFromTheFirstSymbolOfEachKind)
{
    // Role codes of symbol indexes: priorities 8 (53), 9 (55), 10 (54);
    // ranks 37 (44) and 45 (36); 50 is an index without a meaning here.
    struct Case {
        const char* id;
        int nBranchRole;
        std::vector<int> symbols;
        int nPriority;
        int nRank;
    };
    const Case cases[] = {
        {"none", ROLE_MAIN_CURVED, {}, 0, 10},
        {"plain-symbol", ROLE_MAIN_CURVED, {50, 0}, 0, 10},
        {"priority-3", ROLE_MAIN_CURVED, {53}, 3, 10},
        {"priority-2", ROLE_SUB_CURVED, {55}, 2, 10},
        {"first-wins", ROLE_MAIN_CURVED, {54, 53}, 1, 10},
        {"rank-1-and-9", ROLE_MAIN_CURVED, {44, 36}, 0, 1},
        {"both", ROLE_MAIN_CURVED, {50, 36, 55, 44}, 2, 9},
        {"arrow-uses-member-2", ROLE_MAIN_ARROW, {53, 44}, 3, 1},
        {"not-a-map-object", ROLE_LEGEND, {53, 44}, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BranchTreePage page;
        CGroup* pBranch = page.AddBranchGroup(c.nBranchRole, 3, CDPoint(60, 30));
        // The symbol group: member 2 for roles 12 to 17, else member 0.
        const bool bAtTwo = c.nBranchRole >= ROLE_MAIN_ARROW && c.nBranchRole <= ROLE_SUB_ARROW;
        auto pSymbols = std::make_unique<CGroup>();
        CGroup* pGroup = pSymbols.get();
        pBranch->InsertMember(bAtTwo ? 2 : 0, std::move(pSymbols));
        for (int nRole : c.symbols) {
            auto pSymbol = std::make_unique<CTestShape>();
            pSymbol->SetRole(nRole);
            pGroup->AddChild(std::move(pSymbol));
        }
        EXPECT_EQ(pBranch->GetSymbolPriority(), c.nPriority);
        EXPECT_EQ(pBranch->GetSymbolRank(), c.nRank);
    }
    // A shape that is no group has no symbol group.
    CTestShape leaf;
    leaf.SetRole(ROLE_MAIN_CURVED);
    EXPECT_EQ(leaf.GetSymbolPriority(), 0);
    EXPECT_EQ(leaf.GetSymbolRank(), 10);
}

// A shape at the page box (lo, hi), for the hit tests.
CTestShape* AddBoxed(BranchTreePage& page, CGroup* pGroup, int nRole, CDPoint lo, CDPoint hi)
{
    auto pShape = std::make_unique<CTestShape>();
    pShape->SetRole(nRole);
    CPaint* pAdded = page.m_Page.AddShape(pGroup, std::move(pShape));
    pAdded->SetBounds(lo, hi);
    return static_cast<CTestShape*>(pAdded);
}

TEST(BranchTree, TheProtectedSymbolUnderAPointIsFound)
{
    BranchTreePage page;
    CGroup* pRoot = page.m_Page.m_pRoot;
    auto pOwn = std::make_unique<CGroup>();
    CGroup* pGroup = static_cast<CGroup*>(page.m_Page.AddShape(pRoot, std::move(pOwn)));
    // Inside the group: an ordinary shape on top of a quick symbol, both at
    // 0..100; a special symbol at 200..300 below an attached object there.
    CTestShape* pQuick = AddBoxed(page, pGroup, 30, CDPoint(0, 0), CDPoint(100, 100));
    AddBoxed(page, pGroup, ROLE_NONE, CDPoint(0, 0), CDPoint(100, 100));
    CTestShape* pSpecial = AddBoxed(page, pGroup, ROLE_SPECIAL_SYMBOL, CDPoint(200, 0), CDPoint(300, 100));
    AddBoxed(page, pGroup, ROLE_ATTACHED, CDPoint(200, 0), CDPoint(300, 100));
    pGroup->SetBounds(CDPoint(0, 0), CDPoint(300, 100));

    struct Case {
        const char* id;
        CDPoint point;
        CPaint* pExpected;
    };
    const Case cases[] = {
        {"quick-symbol-below-a-shape", CDPoint(50, 50), pQuick},
        {"special-symbol", CDPoint(250, 50), pSpecial},
        {"nothing-there", CDPoint(150, 50), nullptr},
        {"far-away", CDPoint(900, 900), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pRoot->HitIfProtected(c.point), c.pExpected);
    }
    // A protected group answers itself where a member is hit.
    pGroup->SetRole(40);
    EXPECT_EQ(pRoot->HitIfProtected(CDPoint(250, 50)), pGroup);
    EXPECT_EQ(pRoot->HitIfProtected(CDPoint(150, 50)), nullptr);
}

TEST(BranchTree, QuickSymbolsTakeTheirSlotsOnce)
{
    struct Case {
        const char* id;
        int nRole;
        bool bTaken;  // slot 0 held by another shape already
        int nResult;
        int nSlot;  // the slot that should hold the shape, -1 none
    };
    const Case cases[] = {
        {"first", 25, false, 1, 0},          {"slot-taken", 25, true, 1, -1}, {"last-slot", 27, false, 1, 2},
        {"past-the-list", 28, false, 0, -1}, {"attached", 24, false, 0, -1},  {"plain", 0, false, 0, -1},
    };
    CTestShape other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<CPaint*> slots(3, nullptr);
        if (c.bTaken)
            slots[0] = &other;
        CTestShape shape;
        shape.SetRole(c.nRole);
        EXPECT_EQ(shape.PlaceByRole(slots), c.nResult);
        for (int i = 0; i < 3; i++) {
            CPaint* pExpected = i == c.nSlot ? &shape : (i == 0 && c.bTaken ? &other : nullptr);
            EXPECT_EQ(slots[static_cast<size_t>(i)], pExpected) << i;
        }
    }
}

TEST(BranchTree, AGroupCollectsItsMembersSymbolsButALegendDoesNot)
{
    BranchTreePage page;
    CGroup* pRoot = page.m_Page.m_pRoot;
    CPaint* pGroup = page.m_Page.m_pGroup;
    page.m_Page.m_pMemberA->SetRole(26);
    page.m_Page.m_pMemberB->SetRole(26);
    page.m_Page.m_pText->SetRole(25);
    std::vector<CPaint*> slots(2, nullptr);
    EXPECT_EQ(pRoot->PlaceByRole(slots), 1);
    EXPECT_EQ(slots, (std::vector<CPaint*>{page.m_Page.m_pText, page.m_Page.m_pMemberA}));

    struct Case {
        const char* id;
        int nGroupRole;
        int nResult;
        std::vector<CPaint*> slots;
    };
    const Case cases[] = {
        {"legend", ROLE_LEGEND, 0, {nullptr, nullptr}},
        {"group-is-a-symbol", 25, 1, {pGroup, nullptr}},
        {"plain-group", ROLE_NONE, 1, {nullptr, page.m_Page.m_pMemberA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pGroup->SetRole(c.nGroupRole);
        std::vector<CPaint*> groupSlots(2, nullptr);
        EXPECT_EQ(pGroup->PlaceByRole(groupSlots), c.nResult);
        EXPECT_EQ(groupSlots, c.slots);
    }
}

TEST(BranchTree, IdsGoInFrontOfTheFirstLargerOne)
{
    struct Case {
        const char* id;
        std::vector<int32_t> list;
        int32_t nID;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"empty", {}, 5, {5}},
        {"middle", {1, 3, 7}, 5, {1, 3, 5, 7}},
        {"front", {6, 8}, 5, {5, 6, 8}},
        {"end", {1, 2}, 5, {1, 2, 5}},
        {"after-equals", {4, 5, 5, 9}, 5, {4, 5, 5, 5, 9}},
        // An unsorted list: before the first larger element all the same.
        {"unsorted", {9, 1, 7}, 5, {5, 9, 1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape shape;
        shape.SetID(c.nID);
        std::vector<int32_t> list = c.list;
        shape.AddIDToSortedList(list);
        EXPECT_EQ(list, c.expected);
    }
    // A group adds its own id, then its members': the test page holds ids
    // 0 (the root) to 5.
    BranchTreePage page;
    std::vector<int32_t> list{3};
    page.m_Page.m_pRoot->AddIDToSortedList(list);
    EXPECT_EQ(list, (std::vector<int32_t>{0, 1, 2, 3, 3, 4, 5}));
}

TEST(BranchTree, CopyStyleFromTakesTheBaseMembersButNoPointsOrControls)
{
    BranchTreePage page;
    CTestShape* pSource = page.m_Page.m_pGeometry;  // two points and controls
    pSource->SetRole(ROLE_MAIN_CURVED);
    pSource->SetLayer(3);
    pSource->GetTransformCells()->LocPinX.SetRelative(&pSource->GetTransformCells()->Width, 0.25);
    pSource->GetTransformCells()->LocPinX.Recalculate();
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = LINK_INTERNET;
    pLink->m_strAddress = "http://example.org/";
    pSource->ReplaceHyperlink(std::move(pLink));

    CTestShape target;
    target.GetConnections().push_back(std::make_unique<CCellPoint>());
    target.GetControls().push_back(std::make_unique<CShapeControl>());
    EXPECT_EQ(target.CopyStyleFrom(pSource), &target);
    EXPECT_EQ(target.GetRole(), ROLE_MAIN_CURVED);
    EXPECT_EQ(target.GetLayer(), 3);
    EXPECT_EQ(target.ObjID(), pSource->ObjID());
    EXPECT_EQ(target.GetParent(), pSource->GetParent());
    EXPECT_EQ(target.GetViewContext(), pSource->GetViewContext());
    EXPECT_DOUBLE_EQ(target.GetTransformCells()->PinX.GetValue(), 200.0);
    EXPECT_TRUE(target.GetConnections().empty());
    EXPECT_TRUE(target.GetControls().empty());
    ASSERT_NE(target.GetHyperlink(), nullptr);
    EXPECT_NE(target.GetHyperlink(), pSource->GetHyperlink()) << "a record of its own";
    EXPECT_STREQ(target.GetHyperlink()->m_strAddress, "http://example.org/");
    EXPECT_EQ(pSource->GetConnections().size(), 2u) << "the source keeps its own";

    // The local pin measures the copy's own Width.
    CTransformCells* pCells = target.GetTransformCells();
    EXPECT_DOUBLE_EQ(pCells->LocPinX.GetValue(), 25.0);
    pCells->Width.SetValue(40.0);
    pCells->LocPinX.Recalculate();
    EXPECT_DOUBLE_EQ(pCells->LocPinX.GetValue(), 10.0);

    // A source without a link leaves the copy's link alone.
    CTestShape plain;
    target.CopyStyleFrom(&plain);
    EXPECT_NE(target.GetHyperlink(), nullptr);
    EXPECT_EQ(target.GetRole(), ROLE_NONE);
}

}  // namespace
