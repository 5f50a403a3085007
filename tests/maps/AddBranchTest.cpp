// Inserting branches: where a new branch goes for each kind of parent, the
// glue formulas byte for byte, the look it copies from its parent, the
// levels the page shows, and Undo and Redo of each.
#include <string>

#include "engine/render/ViewContext.h"
#include <algorithm>

#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapBranchLook.h"
#include "tests/maps/MapFixture.h"

namespace {

class AddBranch : public MapFixture {
protected:
    // The glue formula of the axis for the parent's id and connection
    // point k (from 1), spelled out.
    static std::string Glue(char axis, int p, int k)
    {
        const std::string P = std::to_string(p);
        const std::string K = std::to_string(k);
        return std::string("_LOCAL") + axis + "(ObjID" + P + "._WORLDX(ObjID" + P + ".Connect.X" + K
            + ";ObjID" + P + ".Connect.Y" + K + ");ObjID" + P + "._WORLDY(ObjID" + P + ".Connect.X" + K
            + ";ObjID" + P + ".Connect.Y" + K + "))";
    }
    static std::string Formula(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }
};

TEST_F(AddBranch, FreeBranchSitsCentredInTheViewWithoutGlue)
{
    CPaint* pNew = Insert(ROLE_SUB_CURVED, nullptr);
    ASSERT_NE(pNew, nullptr);
    const std::string kinds = Kinds();
    EXPECT_EQ(kinds.substr(kinds.size() - 6), "48 129") << kinds;
    const CDPoint min = *pNew->GetBoundsMin();
    const CDPoint max = *pNew->GetBoundsMax();
    EXPECT_NEAR((min.x + max.x) / 2, m_View.m_ViewCentre.x, 1e-3);
    EXPECT_NEAR((min.y + max.y) / 2, m_View.m_ViewCentre.y, 1e-3);
    EXPECT_EQ(pNew->GetParentBranch(), nullptr);
    EXPECT_FALSE(pNew->GetControls()[0]->X.IsFlag20Formula());
    EXPECT_EQ(MemberIndex(pNew), Root()->GetMemberCount() - 1);
    // Its line went with it: it runs from the start to the tip on the page.
    // Its ends are in its group's coordinates; its own box is taller than
    // the group's, so its band, through the middle of that box, is checked
    // on the page as well.
    const CPaint* pLine = pNew->GetMember(pNew->GetMemberCount() - 1);
    const CDPoint begin = pNew->LocalToPage(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()));
    const CDPoint end = pNew->LocalToPage(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()));
    const double dMiddle = pLine->GetTransformCells()->Height.GetValue() / 2;
    const CDPoint bandBegin = pLine->LocalToPage(CDPoint(0.0, dMiddle));
    const CDPoint bandEnd =
        pLine->LocalToPage(CDPoint(pLine->GetTransformCells()->Width.GetValue(), dMiddle));
    EXPECT_NEAR(bandBegin.x, Control(pNew, 0).x, 1e-3);
    EXPECT_NEAR(bandBegin.y, Control(pNew, 0).y, 1e-3);
    EXPECT_NEAR(bandEnd.x, Control(pNew, 1).x, 1e-3);
    EXPECT_NEAR(bandEnd.y, Control(pNew, 1).y, 1e-3);
    EXPECT_NEAR(begin.x, Control(pNew, 0).x, 1e-3);
    EXPECT_NEAR(begin.y, Control(pNew, 0).y, 1e-3);
    EXPECT_NEAR(end.x, Control(pNew, 1).x, 1e-3);
    EXPECT_NEAR(end.y, Control(pNew, 1).y, 1e-3);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(MemberIndex(pNew), -1);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(MemberIndex(pNew), Root()->GetMemberCount() - 1);
}

// At a drawing scale of 2 the new branch is twice the master's size.
TEST_F(AddBranch, DrawingScaleSizesTheBranch)
{
    CPaint* pPlain = Insert(ROLE_SUB_CURVED, nullptr);
    ASSERT_NE(pPlain, nullptr);
    const double dWidth = pPlain->GetTransformCells()->Width.GetValue();
    Drawing().SetScaleValue(2.0);
    ASSERT_EQ(m_Context.GetDrawingScale(), 2.0);
    CPaint* pScaled = Insert(ROLE_SUB_CURVED, nullptr);
    ASSERT_NE(pScaled, nullptr);
    EXPECT_NEAR(pScaled->GetTransformCells()->Width.GetValue(), 2 * dWidth, 1e-6);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(MemberIndex(pScaled), -1);
}

// Per parent: the new branch is glued to the parent's child point by the
// two formulas, drawn under the parent, one level below it.
TEST_F(AddBranch, GluedToEachKindOfParent)
{
    struct Case {
        const char* id;
        int nParentRole;  // -1: a plain box with text
        int nNewRole;
    };
    const Case cases[] = {
        {"theme", ROLE_CENTRAL_THEME, ROLE_MAIN_CURVED},
        {"main", ROLE_MAIN_CURVED, ROLE_SUB_CURVED},
        {"sub", ROLE_SUB_CURVED, ROLE_SUB_CURVED},
        {"boxed main", ROLE_MAIN_ROUND, ROLE_SUB_CURVED},
        {"plain box", -1, ROLE_MAIN_CURVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pParent = c.nParentRole < 0
            ? AddBox(CDPoint(800, 600), true)
            : (c.nParentRole == ROLE_CENTRAL_THEME ? AddBox(CDPoint(800, 600), true)
                                                   : AddMaster(c.nParentRole, CDPoint(800, 600)));
        if (c.nParentRole == ROLE_CENTRAL_THEME)
            pParent->SetRole(ROLE_CENTRAL_THEME);
        CPaint* pNew = Insert(c.nNewRole, pParent);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pParent->GetRole() == ROLE_CENTRAL_THEME || pParent->IsMapObject(), true);
        const int k = static_cast<int>(pParent->GetConnections().size());
        ASSERT_GE(k, 1);
        const CShapeControl& first = *pNew->GetControls()[0];
        EXPECT_EQ(Formula(first.X), Glue('X', pParent->ObjID(), k));
        EXPECT_EQ(Formula(first.Y), Glue('Y', pParent->ObjID(), k));
        EXPECT_TRUE(first.X.IsFlag20Formula());
        EXPECT_TRUE(first.Y.IsFlag20Formula());
        EXPECT_EQ(pNew->GetParentBranch(), pParent);
        EXPECT_EQ(pNew->GetMapLevel(), pParent->GetMapLevel() + 1);
        // Drawn under the parent.
        EXPECT_LT(MemberIndex(pNew), MemberIndex(pParent));
        // Control 1 lies on the parent's child point.
        CDPoint start;
        pNew->GetControlOnPage(0, start);
        const CCellPoint& point = *pParent->GetConnections()[static_cast<size_t>(k - 1)];
        const CDPoint a = pParent->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
        EXPECT_NEAR(start.x, a.x, 1e-3);
        EXPECT_NEAR(start.y, a.y, 1e-3);
        const std::string kinds = Kinds();
        EXPECT_EQ(kinds.substr(kinds.size() - 6), "48 129");

        ASSERT_TRUE(Undo());
        EXPECT_EQ(MemberIndex(pNew), -1);
        ASSERT_TRUE(Redo());
        EXPECT_NE(MemberIndex(pNew), -1);
        EXPECT_EQ(Formula(pNew->GetControls()[0]->X), Glue('X', pParent->ObjID(), k));
        EXPECT_EQ(pNew->GetParentBranch(), pParent);
    }
}

}  // namespace

namespace {

// The look a new branch takes from its parent: nothing from the theme, the
// fill and shadow of a main branch, also the line and text of a
// sub-branch. Copies are not recorded: Undo takes the whole shape.
TEST_F(AddBranch, LookCopiedPerParent)
{
    struct Case {
        const char* id;
        int nParentRole;
        bool bFill;
        bool bLine;
    };
    const Case cases[] = {
        {"theme", ROLE_CENTRAL_THEME, false, false},
        {"main", ROLE_MAIN_CURVED, true, false},
        {"sub", ROLE_SUB_CURVED, true, true},
    };
    double y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        y += 400;
        CPaint* pParent = c.nParentRole == ROLE_CENTRAL_THEME ? AddBox(CDPoint(800, y), true)
                                                              : AddMaster(c.nParentRole, CDPoint(800, y));
        if (c.nParentRole == ROLE_CENTRAL_THEME)
            pParent->SetRole(ROLE_CENTRAL_THEME);
        // A look of its own on the parent's filled path.
        CPaint* pPath = GetFillPath(pParent);
        ASSERT_NE(pPath, nullptr);
        pPath->SetFillColor(9);
        pPath->SetShadowPattern(3);
        pPath->SetLinePattern(4);
        pPath->SetLineWeight(7);
        pPath->SetLineEndSize(3);
        CPaint* pNew = Insert(ROLE_SUB_CURVED, pParent);
        ASSERT_NE(pNew, nullptr);
        CPaint* pNewPath = GetFillPath(pNew);
        ASSERT_NE(pNewPath, nullptr);
        EXPECT_EQ(pNewPath->GetFillRecord()->FillColor.GetValue() == 9, c.bFill);
        EXPECT_EQ(pNewPath->GetFillRecord()->ShadowPattern == 3, c.bFill);
        EXPECT_EQ(pNewPath->GetLineFormat()->LinePattern == 4, c.bLine);
        EXPECT_EQ(pNewPath->GetLineFormat()->LineWeight == 7, c.bLine);
        EXPECT_EQ(pNewPath->GetLineFormat()->LineEndSize == 3, c.bLine);
        // Only the insertion and the formulas are recorded.
        const std::string kinds = Kinds();
        EXPECT_EQ(kinds.find("80"), std::string::npos) << kinds;
        EXPECT_EQ(kinds.find("69"), std::string::npos) << kinds;
        ASSERT_TRUE(Undo());
        EXPECT_EQ(MemberIndex(pNew), -1);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetFillPath(pNew)->GetFillRecord()->FillColor.GetValue() == 9, c.bFill);
    }
}

// A branch deeper than the page shows raises the shown levels; all levels
// (-1) stay.
TEST_F(AddBranch, ShownLevelsFollowTheNewBranch)
{
    struct Case {
        const char* id;
        int nShown;
        int nAfter;
    };
    const Case cases[] = {{"two shown", 2, 3}, {"three shown", 3, 3}, {"all", -1, -1}};
    double y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        y += 600;
        CPaint* pTheme = AddBox(CDPoint(800, y), true);
        pTheme->SetRole(ROLE_CENTRAL_THEME);
        Root()->SetBranchLevels(-1);
        CPaint* pMain = Insert(ROLE_MAIN_CURVED, pTheme);
        CPaint* pSub = Insert(ROLE_SUB_CURVED, pMain);
        ASSERT_NE(pSub, nullptr);
        ASSERT_EQ(pSub->GetMapLevel(), 2);
        Root()->SetBranchLevels(c.nShown);
        m_View.m_calls.clear();
        CPaint* pThird = Insert(ROLE_SUB_CURVED, pSub);
        ASSERT_NE(pThird, nullptr);
        EXPECT_EQ(pThird->GetMapLevel(), 3);
        EXPECT_EQ(Root()->GetBranchLevels(), c.nAfter);
        EXPECT_EQ(m_View.m_calls.size(), c.nShown == 2 ? 1u : 0u);
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Redo());
        EXPECT_EQ(pThird->GetParentBranch(), pSub);
    }
}

// A two-dimensional master with fewer than two controls is refused:
// nothing changes and the caller keeps it.
TEST_F(AddBranch, MasterWithoutControlsIsRefused)
{
    CPaint* pTheme = AddBox(CDPoint(800, 600), true);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    const int nMembers = Root()->GetMemberCount();
    auto pShape = std::make_unique<CShape>();
    m_Doc.BeginUndoTransaction();
    EXPECT_FALSE(m_Branches.InsertBranchShape(pShape.get(), nullptr, pTheme));
    m_Doc.CancelUndoTransaction();
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    EXPECT_TRUE(pTheme->GetConnections().empty());
}

// The command through the built-in libraries: which branch is added, to
// which parent, and what is selected afterwards (the Part's cases).
class AddBranchCommand : public AddBranch {
protected:
    void SetUp() override { ASSERT_TRUE(LoadLibraries()); }
    CPaint* NewestBranch()
    {
        for (int i = 0; i < Root()->GetMemberCount(); i++) {
            CPaint* p = Root()->GetMember(i);
            if (p->IsMapObject() && std::find(m_Before.begin(), m_Before.end(), p) == m_Before.end())
                return p;
        }
        return nullptr;
    }
    void Remember()
    {
        m_Before.clear();
        for (int i = 0; i < Root()->GetMemberCount(); i++)
            m_Before.push_back(Root()->GetMember(i));
    }
    std::vector<CPaint*> m_Before;
};

TEST_F(AddBranchCommand, EachSelectionAndKey)
{
    CPaint* pTheme = AddBox(CDPoint(1000, 800), true);
    pTheme->SetRole(ROLE_CENTRAL_THEME);

    // Theme selected, Enter: a main branch, selected, its editor opened.
    m_View.m_selection = {pTheme};
    Remember();
    m_Branches.AddBranch(TRUE);
    CPaint* pMain1 = NewestBranch();
    ASSERT_NE(pMain1, nullptr);
    EXPECT_EQ(pMain1->GetRole(), Drawing().GetFormatMap().GetTopicRole());
    EXPECT_EQ(pMain1->GetParentBranch(), pTheme);
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pMain1});
    EXPECT_EQ(m_View.m_calls, (std::vector<std::string>{"end edit", "scroll", "refresh", "begin edit"}));

    // Enter again: a sibling under the theme.
    Remember();
    m_Branches.AddBranch(TRUE);
    CPaint* pMain2 = NewestBranch();
    ASSERT_NE(pMain2, nullptr);
    EXPECT_EQ(pMain2->GetParentBranch(), pTheme);
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pMain2});

    // Shift+Enter: a child of the selected main branch, selected.
    m_View.m_bShift = TRUE;
    Remember();
    m_Branches.AddBranch(TRUE);
    CPaint* pSub1 = NewestBranch();
    ASSERT_NE(pSub1, nullptr);
    EXPECT_EQ(pSub1->GetRole(), Drawing().GetFormatMap().GetSubTopicRole());
    EXPECT_EQ(pSub1->GetParentBranch(), pMain2);
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pSub1});

    // Ctrl+Space on a main branch: the parent stays selected, so a second
    // one adds a second child.
    m_View.m_bShift = FALSE;
    m_View.m_selection = {pMain1};
    for (int i = 0; i < 2; i++) {
        Remember();
        m_Branches.AddBranch(FALSE);
        CPaint* pSub = NewestBranch();
        ASSERT_NE(pSub, nullptr);
        EXPECT_EQ(pSub->GetParentBranch(), pMain1);
        EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pMain1});
    }
    EXPECT_EQ(pMain1->GetConnections().size(), 1u);

    // Nothing selected, Ctrl+Space: a free sub-branch, selected.
    m_View.m_selection.clear();
    Remember();
    m_Branches.AddBranch(FALSE);
    CPaint* pFree = NewestBranch();
    ASSERT_NE(pFree, nullptr);
    EXPECT_EQ(pFree->GetParentBranch(), nullptr);
    EXPECT_EQ(pFree->GetRole(), Drawing().GetFormatMap().GetSubTopicRole());
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pFree});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(MemberIndex(pFree), -1);
    ASSERT_TRUE(Redo());
    EXPECT_NE(MemberIndex(pFree), -1);

    // A plain rectangle selected, Enter: it becomes the central theme and
    // gets a main branch; Undo takes both back.
    CPaint* pBox = AddBox(CDPoint(1800, 800), true);
    m_View.m_selection = {pBox};
    Remember();
    m_Branches.AddBranch(TRUE);
    CPaint* pOnBox = NewestBranch();
    ASSERT_NE(pOnBox, nullptr);
    EXPECT_EQ(pBox->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(pOnBox->GetParentBranch(), pBox);
    EXPECT_EQ(pOnBox->GetRole(), Drawing().GetFormatMap().GetTopicRole());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
    EXPECT_EQ(MemberIndex(pOnBox), -1);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(pBox->GetRole(), ROLE_CENTRAL_THEME);
}

// A guide, an attached object or the legend first in the selection is
// passed over; the update greys the command for an attached object.
TEST_F(AddBranchCommand, SkippedSelectionAndCommandStates)
{
    CPaint* pTheme = AddBox(CDPoint(1000, 800), true);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CPaint* pBranch = AddMaster(ROLE_MAIN_CURVED, CDPoint(600, 600));
    CPaint* pLegend = AddBox(CDPoint(200, 200), true);
    pLegend->SetRole(ROLE_LEGEND);
    CPaint* pAttached = AddBox(CDPoint(300, 200), true);
    pAttached->SetRole(ROLE_ATTACHED);
    auto pOwnedGuide = std::make_unique<CGuide>(Root(), CDPoint(0, 500), 1);
    CPaint* pGuide = pOwnedGuide.get();
    pGuide->SetViewContext(&m_Context);
    Root()->AddChild(std::move(pOwnedGuide));
    ASSERT_EQ(pGuide->GetType(), 4);

    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        CPaint* pParent;
        BOOL bCanAdd;
        BOOL bCanChangeImage;
    };
    const Case cases[] = {
        {"empty", {}, nullptr, TRUE, FALSE},
        {"guide only", {pGuide}, nullptr, TRUE, FALSE},
        {"guide then attached", {pGuide, pAttached}, nullptr, FALSE, FALSE},
        {"guide then branch", {pGuide, pBranch}, pBranch, TRUE, FALSE},
        {"legend then theme", {pLegend, pTheme}, pTheme, TRUE, FALSE},
        {"attached then theme", {pAttached, pTheme}, pTheme, FALSE, FALSE},
        {"theme then branch", {pTheme, pBranch}, pTheme, TRUE, TRUE},
        {"branch then theme", {pBranch, pTheme}, pBranch, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_View.m_selection = c.selection;
        EXPECT_EQ(m_Branches.FindSelectedParent(), c.pParent);
        EXPECT_EQ(m_Branches.CanAddBranch(), c.bCanAdd);
        EXPECT_EQ(m_Branches.CanChangeImage(), c.bCanChangeImage);
    }
}

}  // namespace
