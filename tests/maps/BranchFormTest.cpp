// Changing a branch's form: the new shape stands where the old one stood
// (place, z-order, selection), its sub-branches, symbols and attached
// objects still follow it, the form commands pick their branches and fill,
// a missing master leaves the branch and is reported once, and one Undo and
// one Redo put everything back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BranchForm.h"
#include "maps/BranchMasterNames.h"
#include "maps/BranchSymbols.h"
#include "maps/BuiltInLibraries.h"
#include "platform/user/Menu.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr double kTol = 1e-6;

class BranchFormTest : public MapFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLibraries());
        m_pTheme = AddBox(CDPoint(1000, 1000), true);
        m_pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(m_pMain, nullptr);
        m_pSub1 = Insert(ROLE_SUB_CURVED, m_pMain);
        m_pSub2 = Insert(ROLE_SUB_CURVED, m_pMain);
        ASSERT_NE(m_pSub1, nullptr);
        ASSERT_NE(m_pSub2, nullptr);
        // Something drawn above the branches, so that the branch is not the
        // group's last member.
        m_pTop = AddBox(CDPoint(300, 300), true);
    }

    static CDPoint ControlOnPage(const CPaint* pShape, int n)
    {
        CDPoint p;
        pShape->GetControlOnPage(n, p);
        return p;
    }
    // Connection point n of the shape on the page.
    static CDPoint ConnectionOnPage(const CPaint* pShape, int n)
    {
        const CCellPoint& point = *pShape->GetConnections()[static_cast<size_t>(n)];
        return pShape->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    }
    static void ExpectNear(const CDPoint& a, const CDPoint& b, const char* pszWhat)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3) << pszWhat;
        EXPECT_NEAR(a.y, b.y, 1e-3) << pszWhat;
    }

    // Moves the shape's pin as a drag would, its dependents recalculated.
    void Move(CPaint* pShape, double dx, double dy)
    {
        m_Context.BeginRecalc();
        pShape->MoveByUndoable(dx, dy);
        m_Context.EndRecalc();
    }

    // Undo and Redo inside one recalculation, as the view's context batches
    // them (the test document has no view).
    bool UndoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Undo();
        m_Context.EndRecalc();
        return bDone;
    }
    bool RedoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Redo();
        m_Context.EndRecalc();
        return bDone;
    }

    // One form change in its own transaction.
    CPaint* Change(CPaint* pShape, int nRole)
    {
        CBranchForm form(m_View);
        m_Doc.BeginUndoTransaction();
        CPaint* pNew = form.ChangeBranchForm(pShape, nRole);
        m_Doc.EndUndoTransaction();
        return pNew;
    }

    // The page as text: per member of the root in drawing order its id,
    // role, owner, control 1's formulas and both ends on the page, and the
    // registry's children of it; then the selection by id.
    std::string State()
    {
        std::ostringstream out;
        out.precision(6);
        out << std::fixed;
        for (int i = 0; i < Root()->GetMemberCount(); i++) {
            CPaint* pShape = Root()->GetMember(i);
            out << pShape->ObjID() << " r" << pShape->GetRole();
            if (pShape->GetOwner() != nullptr)
                out << " owner" << pShape->GetOwner()->ObjID();
            if (pShape->GetControls().size() >= 2) {
                const CShapeControl& first = *pShape->GetControls()[0];
                out << " [" << static_cast<const char*>(first.X.GetFormulaText()) << "|"
                    << static_cast<const char*>(first.Y.GetFormulaText()) << "]";
                const CDPoint a = ControlOnPage(pShape, 0);
                const CDPoint b = ControlOnPage(pShape, 1);
                out << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
            }
            if (pShape->Is2D()) {
                const CTransformCells& xf = *pShape->GetTransformCells();
                out << " pin " << xf.PinX.GetValue() << "," << xf.PinY.GetValue();
            }
            if (const auto* pChildren = m_Context.GetConnections(pShape)) {
                // The registry's order is not the map's: the ids sorted.
                std::vector<int> ids;
                for (CCellOwner* pOwner : *pChildren)
                    ids.push_back(dynamic_cast<CPaint*>(pOwner)->ObjID());
                std::sort(ids.begin(), ids.end());
                out << " children";
                for (int nID : ids)
                    out << " " << nID;
            }
            out << "\n";
        }
        out << "selection";
        for (CPaint* pShape : m_View.m_selection)
            out << " " << (pShape != nullptr ? pShape->ObjID() : -1);
        return out.str();
    }

    // An object attached to the branch and tied to its end, as attaching
    // leaves it.
    CPaint* Attach(CPaint* pBranch)
    {
        const CDPoint end = ControlOnPage(pBranch, 1);
        CPaint* pObject = AddBox(CDPoint(end.x + 40, end.y - 60), true);
        pObject->SetOwnerObject(pBranch, 0);
        pObject->GlueToOwnerBranch();
        return pObject;
    }

    // Symbols added to the branch as the symbols bar adds them.
    void AddSymbols(CPaint* pBranch, const std::vector<int>& codes)
    {
        m_View.m_selection = {pBranch};
        CBranchSymbols symbols(m_View);
        for (int nCode : codes)
            symbols.AddSymbolToSelection(nCode);
        m_View.m_selection.clear();
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pMain = nullptr;
    CPaint* m_pSub1 = nullptr;
    CPaint* m_pSub2 = nullptr;
    CPaint* m_pTop = nullptr;
};

// Each kind of form change: the new shape takes the old one's place in the
// group, its ends and its glue to the parent, and the sub-branches hang on
// it by the glue formulas and still follow it when it moves.
TEST_F(BranchFormTest, SubBranchesFollowTheNewForm)
{
    struct Case {
        const char* id;
        int nRole;
    };
    const Case cases[] = {
        {"line to line", ROLE_MAIN_STRAIGHT_WIDE},
        {"line to box", ROLE_MAIN_STAR},
        {"line to arrow", ROLE_MAIN_ARROW},
        {"line to cloud", ROLE_MAIN_CLOUDY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A branch of its own for each case, with two sub-branches.
        m_pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(m_pMain, nullptr);
        m_pSub1 = Insert(ROLE_SUB_CURVED, m_pMain);
        m_pSub2 = Insert(ROLE_SUB_CURVED, m_pMain);
        ASSERT_NE(m_pSub2, nullptr);
        const int nIndex = MemberIndex(m_pMain);
        const CDPoint start = ControlOnPage(m_pMain, 0);
        const CDPoint end = ControlOnPage(m_pMain, 1);
        const int nLevel = m_pMain->GetMapLevel();

        CPaint* pNew = Change(m_pMain, c.nRole);
        ASSERT_NE(pNew, m_pMain);
        EXPECT_EQ(pNew->GetRole(), c.nRole);
        EXPECT_EQ(MemberIndex(pNew), nIndex);
        EXPECT_EQ(MemberIndex(m_pMain), -1);
        EXPECT_EQ(pNew->GetParentBranch(), m_pTheme);
        EXPECT_EQ(pNew->GetMapLevel(), nLevel);
        ExpectNear(ControlOnPage(pNew, 0), start, "start");
        ExpectNear(ControlOnPage(pNew, 1), end, "end");

        const int n = pNew->AddChildConnection();
        ASSERT_GE(n, 0);
        const CString strX = CPaint::FormatConnectionGlue(0, pNew->ObjID(), n);
        for (CPaint* pSub : {m_pSub1, m_pSub2}) {
            EXPECT_EQ(pSub->GetParentBranch(), pNew);
            EXPECT_EQ(pSub->GetControls()[0]->X.GetFormulaText(), strX);
            EXPECT_TRUE(pSub->GetControls()[0]->X.IsFlag20Formula());
            ExpectNear(ControlOnPage(pSub, 0), ConnectionOnPage(pNew, n), "glued");
        }
        const auto* pChildren = m_Context.GetConnections(pNew);
        ASSERT_NE(pChildren, nullptr);
        EXPECT_EQ(pChildren->size(), 2u);

        // The map moves as one: the branch with its theme, the sub-branches
        // with the branch, their lines keeping their length.
        const CDPoint subEnd = ControlOnPage(m_pSub1, 1);
        const CDPoint subStart = ControlOnPage(m_pSub1, 0);
        Move(m_pTheme, 70, -40);
        ExpectNear(ControlOnPage(pNew, 1), CDPoint(end.x + 70, end.y - 40), "moved end");
        for (CPaint* pSub : {m_pSub1, m_pSub2})
            ExpectNear(ControlOnPage(pSub, 0), ConnectionOnPage(pNew, n), "followed");
        ExpectNear(ControlOnPage(m_pSub1, 0), CDPoint(subStart.x + 70, subStart.y - 40), "sub start");
        ExpectNear(ControlOnPage(m_pSub1, 1), CDPoint(subEnd.x + 70, subEnd.y - 40), "sub end");
        Move(m_pTheme, -70, 40);
    }
}

// The text, the line and the level come over; a sub-branch made an arrow
// takes the arrow's fill.
TEST_F(BranchFormTest, LookAndTextComeOver)
{
    m_pSub1->GetTextBlock(0)->SetText("Budget", nullptr);
    m_pSub1->SetLineColor(4);
    m_pSub1->SetLineWeight(3);
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_strAddress = "http://example.org/plan";
    // A branch keeps its link on its text and its symbol group.
    m_pSub1->GetTextHolder()->ReplaceHyperlink(std::move(pLink));
    m_pSub1->SetDblClickAction(5);
    m_pSub1->SetDblClickTarget(3);
    CPaint* pNew = Change(m_pSub1, ROLE_SUB_ANGLED);
    ASSERT_NE(pNew, m_pSub1);
    ASSERT_NE(pNew->GetTextHolder()->GetHyperlink(), nullptr);
    EXPECT_EQ(pNew->GetTextHolder()->GetHyperlink()->m_strAddress, "http://example.org/plan");
    EXPECT_EQ(pNew->GetDblClickAction(), 5);
    EXPECT_EQ(pNew->GetDblClickTarget(), 3);
    EXPECT_EQ(pNew->GetTextBlock(0)->GetTextCell()->GetString(), "Budget");
    CPaint* pHolder = pNew->GetTextHolder();
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->GetLineFormat()->LineColor, 4);
    EXPECT_EQ(pHolder->GetLineFormat()->LineWeight, 3);
    EXPECT_EQ(pNew->GetMapLevel(), 2);

    CPaint* pArrow = Change(pNew, ROLE_SUB_ARROW);
    ASSERT_NE(pArrow, pNew);
    const CFillRecord& fill = *pArrow->GetTextHolder()->GetFillRecord();
    EXPECT_EQ(fill.FillColor.GetValue(), 7);
    EXPECT_EQ(fill.FillPatColor, 15);
    EXPECT_EQ(fill.FillPattern, 52);
    EXPECT_EQ(pArrow->GetTextBlock(0)->GetTextCell()->GetString(), "Budget");
}

// The same form, a branch that may not be deleted, a shape that is no
// branch and a role that is no form change nothing and record nothing.
TEST_F(BranchFormTest, NothingToChange)
{
    CPaint* pLocked = Insert(ROLE_MAIN_CURVED, m_pTheme);
    ASSERT_NE(pLocked, nullptr);
    pLocked->SetLockDelete(TRUE);
    const std::string before = State();
    struct Case {
        const char* id;
        CPaint* pShape;
        int nRole;
    };
    const Case cases[] = {
        {"same form", m_pMain, ROLE_MAIN_CURVED},    {"delete-locked", pLocked, ROLE_MAIN_STAR},
        {"central theme", m_pTheme, ROLE_MAIN_STAR}, {"text box role", m_pMain, 4},
        {"theme role", m_pMain, ROLE_CENTRAL_THEME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBranchForm form(m_View);
        m_Doc.BeginUndoTransaction();
        EXPECT_EQ(form.ChangeBranchForm(c.pShape, c.nRole), c.pShape);
        EXPECT_EQ(m_Doc.EndUndoTransaction(), 0);
        EXPECT_EQ(State(), before);
    }
}

// The command on branches that have the form already: the page stays as it
// was, and the step holds nothing but its name.
TEST_F(BranchFormTest, SameFormLeavesThePageAndNamesTheStep)
{
    m_View.m_selection = {m_pMain, m_pSub1};
    const std::string before = State();
    CBranchForm(m_View).SetBranchForm(ROLE_MAIN_CURVED);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Kinds(), "129");
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(State(), before);
}

// A branch hung on nothing keeps both ends where they were; a drawing at
// scale 2 keeps the branch's size and puts its symbols 2 x 10 apart.
TEST_F(BranchFormTest, FreeBranchAndDrawingScale)
{
    struct Case {
        const char* id;
        double dScale;
        bool bFree;
    };
    const Case cases[] = {{"free", 1.0, true}, {"scale 2", 2.0, false}, {"free at scale 2", 2.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Drawing().SetScaleValue(c.dScale);
        CPaint* pBranch = Insert(ROLE_MAIN_CURVED, c.bFree ? nullptr : m_pTheme);
        ASSERT_NE(pBranch, nullptr);
        AddSymbols(pBranch, {SymbolCodes[4] + 50, SymbolCodes[5] + 50});
        const CDPoint start = ControlOnPage(pBranch, 0);
        const CDPoint end = ControlOnPage(pBranch, 1);
        const double dWidth = pBranch->GetTransformCells()->Width.GetValue();

        CPaint* pNew = Change(pBranch, ROLE_MAIN_CLOUDY);
        ASSERT_NE(pNew, pBranch);
        ExpectNear(ControlOnPage(pNew, 0), start, "start");
        ExpectNear(ControlOnPage(pNew, 1), end, "end");
        EXPECT_EQ(pNew->GetParentBranch(), c.bFree ? nullptr : m_pTheme);
        EXPECT_NEAR(pNew->GetTransformCells()->Width.GetValue(), dWidth, kTol);
        auto* pGroup = dynamic_cast<CGroup*>(pNew->GetSymbolGroup());
        ASSERT_NE(pGroup, nullptr);
        std::vector<const CTransformCells*> symbols;
        for (int i = 0; i < pGroup->GetMemberCount(); i++)
            if (pGroup->GetMember(i)->GetRole() > ROLE_ATTACHED)
                symbols.push_back(pGroup->GetMember(i)->GetTransformCells());
        ASSERT_EQ(symbols.size(), 2u);
        EXPECT_NEAR(symbols[1]->PinX.GetValue() - symbols[0]->PinX.GetValue(),
                    (symbols[0]->Width.GetValue() + symbols[1]->Width.GetValue()) / 2 + 10.0 * c.dScale,
                    kTol);
    }
}

// The selection entry moves to the new shape, the others stay in order.
TEST_F(BranchFormTest, SelectionKeepsItsOrder)
{
    m_View.m_selection = {m_pSub1, m_pMain, m_pTheme};
    CPaint* pNew = Change(m_pMain, ROLE_MAIN_ROUND);
    ASSERT_NE(pNew, m_pMain);
    const std::vector<CPaint*> expected{m_pSub1, pNew, m_pTheme};
    EXPECT_EQ(m_View.m_selection, expected);
}

// The named symbols are made again in the new symbol group, in their order
// and in a row; the attached objects belong to the new shape and follow it.
TEST_F(BranchFormTest, SymbolsAndAttachedObjectsComeOver)
{
    const std::vector<int> codes{SymbolCodes[3] + 50, SymbolCodes[8] + 50, SymbolCodes[20] + 50};
    AddSymbols(m_pMain, codes);
    CPaint* pObject = Attach(m_pMain);
    const CDPoint pin(pObject->GetTransformCells()->PinX.GetValue(),
                      pObject->GetTransformCells()->PinY.GetValue());
    std::vector<CString> names;
    CPaint* pOldGroup = m_pMain->GetSymbolGroup();
    for (int i = 0; i < pOldGroup->GetMemberCount(); i++)
        if (pOldGroup->GetMember(i)->GetRole() > ROLE_ATTACHED)
            names.push_back(pOldGroup->GetMember(i)->GetName());
    ASSERT_EQ(names.size(), codes.size());

    CPaint* pNew = Change(m_pMain, ROLE_MAIN_RECTANGULAR);
    ASSERT_NE(pNew, m_pMain);

    auto* pGroup = dynamic_cast<CGroup*>(pNew->GetSymbolGroup());
    ASSERT_NE(pGroup, nullptr);
    std::vector<CPaint*> symbols;
    for (int i = 0; i < pGroup->GetMemberCount(); i++)
        if (pGroup->GetMember(i)->GetRole() > ROLE_ATTACHED)
            symbols.push_back(pGroup->GetMember(i));
    ASSERT_EQ(symbols.size(), codes.size());
    for (size_t k = 0; k < symbols.size(); k++) {
        EXPECT_EQ(symbols[k]->GetRole(), codes[k]);
        EXPECT_EQ(symbols[k]->GetName(), names[k]);
        EXPECT_EQ(symbols[k]->GetParent(), pGroup);
    }
    // In a row: each one its gap of 10 right of the one before.
    for (size_t k = 1; k < symbols.size(); k++) {
        const CTransformCells& a = *symbols[k - 1]->GetTransformCells();
        const CTransformCells& b = *symbols[k]->GetTransformCells();
        EXPECT_NEAR(b.PinX.GetValue() - a.PinX.GetValue(),
                    (a.Width.GetValue() + b.Width.GetValue()) / 2 + 10.0, kTol);
        EXPECT_NEAR(b.PinY.GetValue(), a.PinY.GetValue(), kTol);
    }

    EXPECT_EQ(pObject->GetOwner(), pNew);
    EXPECT_EQ(pObject->GetRole(), ROLE_ATTACHED);
    ASSERT_EQ(pNew->GetAttachedObjects().size(), 1u);
    EXPECT_EQ(pNew->GetAttachedObjects()[0], pObject);
    EXPECT_TRUE(m_pMain->GetAttachedObjects().empty());
    EXPECT_NEAR(pObject->GetTransformCells()->PinX.GetValue(), pin.x, 1e-3);
    EXPECT_NEAR(pObject->GetTransformCells()->PinY.GetValue(), pin.y, 1e-3);
    const std::string kinds = Kinds();
    EXPECT_NE(kinds.find("133"), std::string::npos) << kinds;

    Move(m_pTheme, 50, 20);
    EXPECT_NEAR(pObject->GetTransformCells()->PinX.GetValue(), pin.x + 50, 1e-3);
    EXPECT_NEAR(pObject->GetTransformCells()->PinY.GetValue(), pin.y + 20, 1e-3);
}

// The command: one step named "Change Branch Form"; one Undo brings back
// the old shapes with their glue, symbols, owners, order and selection, one
// Redo the new ones.
TEST_F(BranchFormTest, OneUndoAndOneRedoRestoreEverything)
{
    AddSymbols(m_pMain, {SymbolCodes[1] + 50, SymbolCodes[2] + 50});
    CPaint* pObject = Attach(m_pMain);
    CPaint* pSub3 = Insert(ROLE_SUB_CURVED, m_pSub1);
    ASSERT_NE(pSub3, nullptr);
    // From a line form and from a boxed one (its children hang on its tip).
    struct Case {
        const char* id;
        int nFrom;
        int nTo;
    };
    const Case cases[] = {
        {"curved to star", ROLE_MAIN_CURVED, ROLE_MAIN_STAR},
        {"star to straight", ROLE_MAIN_STAR, ROLE_MAIN_STRAIGHT},
        {"arrow to curved", ROLE_MAIN_ARROW, ROLE_MAIN_CURVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_View.m_selection = {m_pMain};
        CBranchForm(m_View).SetBranchForm(c.nFrom);
        CPaint* pOld = m_View.m_selection[0];
        ASSERT_EQ(pOld->GetRole(), c.nFrom);
        m_View.m_selection = {pOld, m_pSub1};
        const std::string before = State();
        const int nDepth = History().GetCount();

        CBranchForm(m_View).SetBranchForm(c.nTo);
        EXPECT_EQ(History().GetCount(), nDepth + 1);
        CPaint* pNew = m_View.m_selection[0];
        ASSERT_NE(pNew, pOld);
        EXPECT_EQ(pNew->GetRole(), c.nTo);
        // The reference is a main branch: the sub-branch keeps its form.
        EXPECT_EQ(m_pSub1->GetRole(), ROLE_SUB_CURVED);
        EXPECT_EQ(pObject->GetOwner(), pNew);
        const std::string after = State();
        EXPECT_NE(after, before);
        const std::string kinds = Kinds();
        EXPECT_EQ(kinds.substr(0, 3), "129") << kinds;

        m_View.m_selection = {pOld, m_pSub1};
        ASSERT_TRUE(UndoAll());
        EXPECT_EQ(MemberIndex(pNew), -1);
        EXPECT_EQ(pObject->GetOwner(), pOld);
        EXPECT_EQ(pOld->GetSymbolGroup()->GetMemberCount(), pNew->GetSymbolGroup()->GetMemberCount());
        EXPECT_EQ(State(), before);
        // The old shape carries its sub-branches and its object again.
        const CDPoint undone = ControlOnPage(m_pSub1, 0);
        double dPinX = pObject->GetTransformCells()->PinX.GetValue();
        Move(m_pTheme, 30, 30);
        ExpectNear(ControlOnPage(m_pSub1, 0), CDPoint(undone.x + 30, undone.y + 30), "undone glue");
        EXPECT_NEAR(pObject->GetTransformCells()->PinX.GetValue(), dPinX + 30, 1e-3);
        Move(m_pTheme, -30, -30);

        m_View.m_selection = {pNew, m_pSub1};
        ASSERT_TRUE(RedoAll());
        EXPECT_EQ(MemberIndex(pOld), -1);
        EXPECT_EQ(State(), after);
        EXPECT_EQ(pObject->GetOwner(), pNew);
        // The new shape carries them again.
        const CDPoint start = ControlOnPage(m_pSub1, 0);
        dPinX = pObject->GetTransformCells()->PinX.GetValue();
        Move(m_pTheme, 30, 30);
        ExpectNear(ControlOnPage(m_pSub1, 0), CDPoint(start.x + 30, start.y + 30), "redone glue");
        EXPECT_NEAR(pObject->GetTransformCells()->PinX.GetValue(), dPinX + 30, 1e-3);
        Move(m_pTheme, -30, -30);
        m_pMain = pNew;
    }
}

// The reference (the first selected) decides which branches change: its
// family, whatever family the chosen form belongs to. The filled forms
// take their fill.
TEST_F(BranchFormTest, TheReferenceDecidesTheFamily)
{
    CPaint* pMain2 = Insert(ROLE_MAIN_CURVED, m_pTheme);
    ASSERT_NE(pMain2, nullptr);
    struct Case {
        const char* id;
        int nRole;
        bool bSubReference;
        int nMainRole;  // what the two main branches become
        int nSubRole;   // what the two sub-branches become
        BYTE fill[3];   // the main branches' fill afterwards, when changed
    };
    const Case cases[] = {
        {"main reference, star", ROLE_MAIN_STAR, false, ROLE_MAIN_STAR, ROLE_SUB_CURVED, {2, 1, 52}},
        {"main reference, cloud", ROLE_MAIN_CLOUDY, false, ROLE_MAIN_CLOUDY, ROLE_SUB_CURVED, {5, 15, 52}},
        {"main reference, box",
         ROLE_MAIN_RECTANGULAR,
         false,
         ROLE_MAIN_RECTANGULAR,
         ROLE_SUB_CURVED,
         {1, 2, 52}},
        {"main reference, round", ROLE_MAIN_ROUND, false, ROLE_MAIN_ROUND, ROLE_SUB_CURVED, {5, 4, 52}},
        {"sub reference, main form", ROLE_MAIN_ARROW, true, ROLE_MAIN_CURVED, ROLE_MAIN_ARROW, {}},
        {"sub reference, sub form", ROLE_SUB_RECTANGULAR, true, ROLE_MAIN_CURVED, ROLE_SUB_RECTANGULAR, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.bSubReference)
            m_View.m_selection = {m_pSub1, m_pMain, m_pSub2, pMain2};
        else
            m_View.m_selection = {m_pMain, m_pSub1, pMain2, m_pSub2};
        CBranchForm(m_View).SetBranchForm(c.nRole);
        for (CPaint* pShape : m_View.m_selection) {
            const bool bWasMain = pShape != m_View.m_selection[c.bSubReference ? 0 : 1]
                && pShape != m_View.m_selection[c.bSubReference ? 2 : 3];
            EXPECT_EQ(pShape->GetRole(), bWasMain ? c.nMainRole : c.nSubRole);
            if (bWasMain && c.nMainRole == c.nRole) {
                const CFillRecord& fill = *pShape->GetTextHolder()->GetFillRecord();
                EXPECT_EQ(fill.FillColor.GetValue(), c.fill[0]);
                EXPECT_EQ(fill.FillPatColor, c.fill[1]);
                EXPECT_EQ(fill.FillPattern, c.fill[2]);
            }
            EXPECT_EQ(MemberIndex(pShape) >= 0, true);
        }
        ASSERT_TRUE(UndoAll());
        EXPECT_EQ(m_pMain->GetRole(), ROLE_MAIN_CURVED);
        EXPECT_EQ(m_pSub1->GetRole(), ROLE_SUB_CURVED);
        EXPECT_GE(MemberIndex(m_pMain), 0);
        EXPECT_GE(MemberIndex(m_pSub2), 0);
    }
}

// Nothing happens without a branch as the reference.
TEST_F(BranchFormTest, NoBranchFirstNoCommand)
{
    const int nDepth = History().GetCount();
    for (const std::vector<CPaint*>& selection :
         {std::vector<CPaint*>{}, std::vector<CPaint*>{m_pTheme, m_pMain},
          std::vector<CPaint*>{m_pTop, m_pSub1}}) {
        m_View.m_selection = selection;
        CBranchForm(m_View).SetBranchForm(ROLE_MAIN_STAR);
        EXPECT_EQ(History().GetCount(), nDepth);
        EXPECT_EQ(m_pMain->GetRole(), ROLE_MAIN_CURVED);
        EXPECT_EQ(m_pSub1->GetRole(), ROLE_SUB_CURVED);
    }
}

// A form whose master the library lacks: the branches keep their form and
// one message, after the command, names the master and the library.
TEST_F(BranchFormTest, MissingMasterLeavesTheBranchesAndSaysSoOnce)
{
    std::vector<std::string> names;
    for (int nRole = 0; nRole < kBranchRoleCount; nRole++)
        if (nRole != ROLE_MAIN_STAR && BranchMasterNames[static_cast<size_t>(nRole)][0] != '\0')
            names.emplace_back(BranchMasterNames[static_cast<size_t>(nRole)]);
    const std::string strFolder = testenv::MakeTempDir("noStar");
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
    ASSERT_TRUE(test_libraries::WriteBranches(strFolder, names));
    DeleteBuiltInLibraries();
    ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));

    CPaint* pMain2 = Insert(ROLE_MAIN_CURVED, m_pTheme);
    ASSERT_NE(pMain2, nullptr);
    m_View.m_selection = {m_pMain, pMain2};
    const std::string before = State();
    std::vector<std::string> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<const char*>(text));
        return IDOK;
    });
    m_View.m_selection = {m_pMain, pMain2};
    CBranchForm(m_View).SetBranchForm(ROLE_MAIN_STAR);
    m_driver.AnswerEveryMessageBox({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"MainBranchStar\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
    EXPECT_EQ(State(), before);

    // The others are still there: the same command with a form the library
    // has changes the branches.
    CBranchForm(m_View).SetBranchForm(ROLE_MAIN_ROUND);
    EXPECT_EQ(m_View.m_selection[0]->GetRole(), ROLE_MAIN_ROUND);
    EXPECT_EQ(m_View.m_selection[1]->GetRole(), ROLE_MAIN_ROUND);
}

TEST(BranchFormCommands, EachCommandNamesItsForm)
{
    const std::pair<UINT, int> table[] = {
        {35146, -1},
        {35147, ROLE_SUB_CURVED},
        {35148, ROLE_MAIN_CURVED},
        {35149, ROLE_SUB_ANGLED},
        {35150, ROLE_SUB_RECTANGULAR},
        {35151, ROLE_MAIN_CURVED_NARROW},
        {35152, ROLE_MAIN_CURVED_WIDE},
        {35153, ROLE_MAIN_STRAIGHT},
        {35154, ROLE_MAIN_STRAIGHT_NARROW},
        {35155, ROLE_MAIN_STRAIGHT_WIDE},
        {35156, ROLE_MAIN_ARROW},
        {35157, ROLE_MAIN_CLOUDY},
        {35158, ROLE_MAIN_RECTANGULAR},
        {35159, ROLE_MAIN_ROUND},
        {35160, ROLE_MAIN_STAR},
        {35161, ROLE_SUB_ARROW},
        {35162, -1},
    };
    for (const auto& [nID, nRole] : table)
        EXPECT_EQ(CBranchForm::RoleOfCommand(nID), nRole) << nID;
}

// The two popup menus list the forms of their family with their commands,
// in the order of the commands.
TEST(BranchFormCommands, MenusListTheFormsOfTheirFamily)
{
    auto items = [](UINT nMenu) {
        std::string out;
        HMENU hMenu = LoadMenu(nullptr, MAKEINTRESOURCE(nMenu));
        if (hMenu == nullptr)
            return out;
        char text[64];
        GetMenuString(hMenu, 0, text, sizeof text, MF_BYPOSITION);
        out += text;
        HMENU hPopup = GetSubMenu(hMenu, 0);
        for (int i = 0; hPopup != nullptr && i < GetMenuItemCount(hPopup); i++) {
            GetMenuString(hPopup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            out += std::string("|") + text + "=" + std::to_string(GetMenuItemID(hPopup, i));
        }
        DestroyMenu(hMenu);
        return out;
    };
    EXPECT_EQ(items(511),
              "_MAIN_BRANCHES_|C&urved=35148|Curved &Narrow=35151|Curved &Wide=35152|S&traight=35153"
              "|Stra&ight Narrow=35154|Strai&ght Wide=35155|&Arrow=35156|&Cloudy=35157"
              "|&Rectangular=35158|R&ound=35159|&Star=35160");
    EXPECT_EQ(items(512), "_SUB_BRANCHES_|&Curved=35147|A&ngled=35149|&Rectangular=35150|&Arrow=35161");
}

}  // namespace
