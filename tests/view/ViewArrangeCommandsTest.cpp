// The arrange commands through the real view in its frame, by command id:
// their update rules per selection, the drawing order (runs of selected
// objects, guides, members of groups), flips with a connector that follows
// its targets, quarter turns on a mirrored page, Centre Page, damaged pins,
// and each change as one undo step that Undo takes back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Half of the same shortened pi that the rotation tests use. It differs from the true quarter turn
// by less than 1e-10, far below kTol, so either value passes the angle checks.
constexpr double kQuarter = 3.1415926535 / 2;
// An absolute tolerance, shared by page coordinates and by angles in radians.
constexpr double kTol = 1e-6;

using CStateProbe = CCommandProbe;

// What Undo must give back of one object: its place, identity, cells that
// place it, its flips and its glue. A line's pin, size and angle follow its
// ends and are left to them.
struct ObjectState {
    int nID = 0;
    // The id of the group that directly holds the object. Together with nIndex it pins down the
    // drawing order, so a pure reordering already makes two states differ.
    int nHolder = -1;
    int nIndex = -1;
    int nType = 0;
    int nFlipX = 0;
    int nFlipY = 0;
    // The id of the object each end is glued to. -1 means that the end is free.
    int nBegin = -1;
    int nEnd = -1;
    // Four end coordinates for a line, eleven values for a two-dimensional object, in the fixed
    // order in which Collect fills them. A failure message names a cell by its position in that
    // order.
    std::vector<double> cells;
};

// Compares two cells so that a damaged value counts as unchanged when it is still the same damaged
// value. DamagedPinsMoveNothing depends on this, as it compares pages that hold NaN and infinite
// pins.
bool SameNumber(double a, double b)
{
    // Must come before the subtraction: two equal infinities match here, while their difference
    // would be NaN and fail the tolerance test.
    if (a == b)
        return true;
    // NaN equals nothing, itself included, so a pair of NaNs is matched explicitly. A NaN against
    // a number is a difference.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) < kTol;
}

::testing::AssertionResult SamePage(const std::vector<ObjectState>& a, const std::vector<ObjectState>& b)
{
    // The loop below indexes both lists with the same i, so unequal lengths have to end the
    // comparison here.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " objects instead of " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        const ObjectState& x = a[i];
        const ObjectState& y = b[i];
        // Entries are matched by position and not looked up by id. An object that changed its
        // place therefore shows up as a differing id or index at the first position affected.
        if (x.nID != y.nID || x.nHolder != y.nHolder || x.nIndex != y.nIndex || x.nType != y.nType)
            return ::testing::AssertionFailure()
                << "object " << i << ": id " << x.nID << " in " << x.nHolder << " at " << x.nIndex
                << " instead of id " << y.nID << " in " << y.nHolder << " at " << y.nIndex;
        if (x.nFlipX != y.nFlipX || x.nFlipY != y.nFlipY || x.nBegin != y.nBegin || x.nEnd != y.nEnd)
            return ::testing::AssertionFailure() << "object id " << x.nID << ": flips or glue differ";
        // Runs over the cells of x and reads y at the same index, which needs lists of equal
        // length. Collect gives that as long as the object is a line in both states or in neither.
        for (size_t k = 0; k < x.cells.size(); ++k)
            if (!SameNumber(x.cells[k], y.cells[k]))
                return ::testing::AssertionFailure() << "object id " << x.nID << ": cell " << k << " is "
                                                     << x.cells[k] << " instead of " << y.cells[k];
    }
    return ::testing::AssertionSuccess();
}

class ViewArrangeCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be up first, since the document, the frame size and the message
        // box driver used below come from it.
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        // No command here asks anything.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            // Records the text and answers OK, so an unexpected box cannot block the test.
            // TearDown then reports it as a failure.
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
        // Deep enough for RepeatedTurnsAreAStepEach, which makes 300 steps in a row and expects to
        // count each of them.
        Doc()->SetUndoDepth(1000);
    }
    void TearDown() override
    {
        // Google Test evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        ViewFixture::TearDown();
    }
    // Asks the view for its update rule the way a menu would, with a probe in place of the menu
    // item, and returns the enabled state the probe ended up with. The tests expect 1 for enabled
    // and 0 for disabled.
    int State(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    // SendMessage returns only after the command has been handled. The pump then works off the
    // messages it left behind, so that the caller looks at a settled page.
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Replaces the selection and adds the objects in the order of the list. That order matters:
    // Send To Back with c selected before d gives "dcab", with d below c.
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    CGroup* Root() const { return View()->GetPageGroup(); }
    CPaint* AddGuide(double y) { return AddShape(std::make_unique<CGuide>(Root(), CDPoint(0, y), 1)); }
    // A 400 x 400 group at (x, y) holding the boxes (taken off the root).
    CGroup* Group(const std::vector<CShape*>& members, double x = 200, double y = 200)
    {
        auto pOwned = std::make_unique<CGroup>();
        CTransformCells* t = pOwned->GetTransformCells();
        t->Width.SetValue(400);
        t->Height.SetValue(400);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        // Half of the width and height, so that the pin at (x, y) is the middle of the group.
        t->LocPinX.SetValue(200);
        t->LocPinY.SetValue(200);
        // The local pin cells were written directly, so the cached value is renewed before the
        // group joins the page.
        pOwned->UpdateLocPinCache();
        auto* pGroup = static_cast<CGroup*>(AddShape(std::move(pOwned)));
        for (CShape* pMember : members) {
            // The unique_ptr carries ownership from the root to the group. The member gets its new
            // parent and the parent's transform before the group takes it over. Nothing here
            // converts its pin: the cells keep the numbers given to AddBox.
            std::unique_ptr<CPaint> pTaken = Root()->RemoveMember(Root()->IndexOfMember(pMember));
            pMember->SetParent(pGroup);
            pMember->SetParentTransform(pGroup->GetLocalToPageTransform());
            pGroup->AddChild(std::move(pTaken));
        }
        return pGroup;
    }
    // The texts of the group's members, in drawing order ("|" for a guide).
    static std::string Order(const CGroup* pGroup)
    {
        // One character per member, with the lowest in the drawing order first, so a position in
        // the string is also a member index. A member without a text block shows as "?".
        std::string order;
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            const CPaint* pMember = pGroup->GetMember(i);
            if (pMember->GetType() == SHAPE_GUIDE) {
                order += '|';
                continue;
            }
            const CTextBlock* pText = const_cast<CPaint*>(pMember)->GetTextBlock(0);
            order += pText != nullptr ? std::string(pText->GetText().view()) : std::string("?");
        }
        return order;
    }
    // Walks the tree depth first and lists each object before its own members. The group passed in
    // at the top is not listed itself, so flips set on the root do not appear in a page state.
    static void Collect(const CGroup* pGroup, std::vector<ObjectState>& states)
    {
        for (int i = 0; i < pGroup->GetMemberCount(); ++i) {
            CPaint* p = pGroup->GetMember(i);
            ObjectState s;
            s.nID = p->ObjID();
            s.nHolder = pGroup->ObjID();
            s.nIndex = i;
            s.nType = p->GetType();
            const CTransformCells& t = *p->GetTransformCells();
            s.nFlipX = t.FlipX.GetValue();
            s.nFlipY = t.FlipY.GetValue();
            s.nBegin = p->GetConnectBegin() != nullptr ? p->GetConnectBegin()->ObjID() : -1;
            s.nEnd = p->GetConnectEnd() != nullptr ? p->GetConnectEnd()->ObjID() : -1;
            // For a line only the ends are compared, because its pin, size and angle are worked
            // out from them.
            if (!p->Is2D())
                s.cells = {p->BeginX.GetValue(), p->BeginY.GetValue(), p->EndX.GetValue(),
                           p->EndY.GetValue()};
            else
                s.cells = {t.PinX.GetValue(),    t.PinY.GetValue(),    t.Width.GetValue(),
                           t.Height.GetValue(),  t.Angle.GetValue(),   t.LocPinX.GetValue(),
                           t.LocPinY.GetValue(), p->BeginX.GetValue(), p->BeginY.GetValue(),
                           p->EndX.GetValue(),   p->EndY.GetValue()};
            // Added before the descent, so a group always precedes its members and two snapshots
            // of the same tree line up entry by entry.
            states.push_back(s);
            if (const auto* pMemberGroup = dynamic_cast<const CGroup*>(p))
                Collect(pMemberGroup, states);
        }
    }
    // The boxes' bounds, which the centring reads, brought up to date as
    // a paint of the page does.
    void Settle() { Root()->UpdateBounds(); }
    std::vector<ObjectState> PageState() const
    {
        std::vector<ObjectState> states;
        Collect(Root(), states);
        return states;
    }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    std::string UndoText() const
    {
        CString text;
        History().GetUndoText(text);
        return std::string(text.view());
    }
    // The command makes one step named pszName that Undo and Redo take
    // back and forth exactly.
    void ExpectOneStep(UINT nID, const char* pszName)
    {
        // Takes a snapshot before and after the command, then compares the page with the first
        // after Undo and with the second after Redo. It ends in the redone state: callers can
        // check the command's result directly, and need one more Undo to return to the start.
        const std::vector<ObjectState> before = PageState();
        const int nStep = History().GetCurrentIndex();
        Command(nID);
        const std::vector<ObjectState> after = PageState();
        // Without this check a command that does nothing would pass the two comparisons below. The
        // assertion leaves only this helper, so the calling test goes on.
        ASSERT_FALSE(SamePage(after, before)) << "the command changed nothing";
        EXPECT_EQ(History().GetCurrentIndex(), nStep + 1) << "one step";
        // The undo text carries the menu mnemonic and the shortcut after a tab, as in "&Undo Flip
        // Horizontal\tCtrl+Z".
        EXPECT_EQ(UndoText(), std::string("&Undo ") + pszName + "\tCtrl+Z");
        Command(kIdEditUndo);
        EXPECT_TRUE(SamePage(PageState(), before)) << "after Undo";
        Command(kIdEditRedo);
        EXPECT_TRUE(SamePage(PageState(), after)) << "after Redo";
    }
    static CDPoint Pin(const CPaint* p)
    {
        return CDPoint(p->GetTransformCells()->PinX.GetValue(), p->GetTransformCells()->PinY.GetValue());
    }

    // The texts of the message boxes shown during the test. It has to stay empty.
    std::vector<std::string> m_boxes;
};

TEST_F(ViewArrangeCommands, UpdateRulesFollowTheSelection)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "box");
    CShape* pFlipX = AddBox(500, 300, 120, 60, "fx");
    pFlipX->SetProtection(LOCK_FLIP_X);
    CShape* pFlipY = AddBox(500, 400, 120, 60, "fy");
    pFlipY->SetProtection(LOCK_FLIP_Y);
    CShape* pTurn = AddBox(500, 500, 120, 60, "turn");
    pTurn->SetLockRotate(TRUE);
    CShape* pBranch = AddBox(300, 500, 120, 60, "branch");
    CShape* pMember = AddBox(700, 100, 40, 40, "m");
    CGroup* pGroup = Group({pMember}, 700, 300);
    CPaint* pGuide = AddGuide(100);
    // A page's recalculation takes the role from a topic without a parent
    // branch: set last.
    pBranch->SetRole(2);
    // The five numbers are the expected enabled states: ordering, flip across, flip up, both turns
    // and the three centring commands.
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        bool bActiveMember, bEdit;
        int nOrder, nFlipH, nFlipV, nRotate, nCentre;
    };
    // One object can switch a command off for the whole selection: a box locked against flipping
    // across disables that flip for the free box beside it. A guide or a branch stops flips and
    // turns but not ordering or centring. A guide alone still leaves centring enabled, although
    // the command then moves nothing. An active member of a group stops only the turns.
    const Case cases[] = {
        {"nothing", {}, false, false, 0, 0, 0, 0, 0},
        {"guide only", {pGuide}, false, false, 0, 0, 0, 0, 1},
        {"guide and box", {pGuide, pBox}, false, false, 1, 0, 0, 0, 1},
        {"box", {pBox}, false, false, 1, 1, 1, 1, 1},
        {"locked against flipping across", {pBox, pFlipX}, false, false, 1, 0, 1, 1, 1},
        {"locked against flipping up", {pFlipY, pBox}, false, false, 1, 1, 0, 1, 1},
        {"locked against turning", {pTurn}, false, false, 1, 1, 1, 0, 1},
        {"branch and box", {pBox, pBranch}, false, false, 1, 0, 0, 0, 1},
        {"group", {pGroup}, false, false, 1, 1, 1, 1, 1},
        {"group with an active member", {pGroup}, true, false, 1, 1, 1, 0, 1},
        {"text edited", {pBox}, false, true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        if (c.bActiveMember) {
            ASSERT_TRUE(View()->SetSelectedSubShape(pGroup, pMember));
        }
        // Editing starts after the selection is made, because Select would otherwise run with the
        // text already open. All commands are expected to be disabled while the text is open.
        if (c.bEdit) {
            ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
        }
        for (UINT nID : {ID_SEND_TO_BACK, ID_BRING_TO_FRONT, ID_SEND_STEP_BACK, ID_BRING_STEP_FRONT})
            EXPECT_EQ(State(nID), c.nOrder) << nID;
        EXPECT_EQ(State(ID_FLIP_HORIZONTAL), c.nFlipH);
        EXPECT_EQ(State(ID_FLIP_VERTICAL), c.nFlipV);
        EXPECT_EQ(State(ID_ROTATE_LEFT), c.nRotate);
        EXPECT_EQ(State(ID_ROTATE_RIGHT), c.nRotate);
        for (UINT nID : {ID_CENTRE_PAGE, ID_CENTRE_PAGE_HORIZONTALLY, ID_CENTRE_PAGE_VERTICALLY})
            EXPECT_EQ(State(nID), c.nCentre) << nID;
        if (c.bEdit) {
            // Sent anyway, none of them changes an object.
            const std::vector<ObjectState> before = PageState();
            for (UINT nID : {ID_SEND_TO_BACK, ID_FLIP_HORIZONTAL, ID_ROTATE_RIGHT, ID_CENTRE_PAGE})
                Command(nID);
            EXPECT_TRUE(SamePage(PageState(), before));
            View()->EndTextEdit(TRUE);
        }
    }
}

TEST_F(ViewArrangeCommands, ObjectCommandsWaitForTheMouseGesture)
{
    // The pressed box lies below "b" in the drawing order, so a front command that slipped through
    // would visibly change the page state.
    CShape* pBox = AddBox(300, 300, 120, 60, "a");
    AddBox(340, 320, 120, 60, "b");
    Select({pBox});
    const CPoint pt = View()->GetContext()->PageToDevicePoint(CDPoint(300, 300));
    m_driver.Advance(1000);
    m_driver.MoveMouse(ViewHwnd(), pt);
    m_driver.ButtonDown(ViewHwnd(), pt);
    Pump();
    // The button stays down from here until the loop is done. Without a running gesture the
    // expected zeros would prove nothing.
    ASSERT_TRUE(View()->IsGestureRunning());
    // Taken after the press, so that only the commands can cause a difference.
    const std::vector<ObjectState> before = PageState();
    const UINT commands[] = {ID_SEND_TO_BACK,          ID_BRING_TO_FRONT,
                             ID_SEND_STEP_BACK,        ID_BRING_STEP_FRONT,
                             ID_FLIP_HORIZONTAL,       ID_FLIP_VERTICAL,
                             ID_ROTATE_LEFT,           ID_ROTATE_RIGHT,
                             ID_CENTRE_PAGE,           ID_CENTRE_PAGE_HORIZONTALLY,
                             ID_CENTRE_PAGE_VERTICALLY};
    // Each command is checked twice: its update rule reports it disabled, and sending it all the
    // same leaves the page as it was.
    for (UINT nID : commands) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(State(nID), 0);
        Command(nID);
        EXPECT_TRUE(SamePage(PageState(), before));
    }
    m_driver.ButtonUp(ViewHwnd(), pt);
    Pump();
    ASSERT_FALSE(View()->IsGestureRunning());
    // The click on the selected box may have opened its text.
    if (View()->IsEditingText())
        View()->EndTextEdit(TRUE);
    // Selects the box anew, since the click or the text edit may have changed the selection. The
    // enabled flip shows that the block ends with the gesture.
    Select({pBox});
    EXPECT_EQ(State(ID_FLIP_HORIZONTAL), 1);
}

TEST_F(ViewArrangeCommands, DrawingOrderOfThePage)
{
    struct Case {
        const char* id;
        const char* start;  // the page's order before ("|" a guide)
        const char* selection;
        UINT nCommand;
        const char* expected;
        const char* name;  // the step's name; null: no step
    };
    // In the strings the left end is the bottom. A single step moves a run as a whole: "bc" in
    // "abcd|" goes back past a and gives "bcad|". A run already at the end stays, as each member
    // is held by the one before it. Guides act one way only: b may step back past the guide in
    // "a|bcd", giving "ab|cd", but a may not step forward over it.
    const Case cases[] = {
        {"step back at the bottom", "abcd|", "a", ID_SEND_STEP_BACK, "abcd|", nullptr},
        {"step back of a run keeps its order", "abcd|", "bc", ID_SEND_STEP_BACK, "bcad|",
         "Send To Step Back"},
        {"step back of a run at the bottom", "abcd|", "ab", ID_SEND_STEP_BACK, "abcd|", nullptr},
        {"step back whatever the selection order", "abcd|", "dc", ID_SEND_STEP_BACK, "acdb|",
         "Send To Step Back"},
        {"step back above a guide", "a|bcd", "b", ID_SEND_STEP_BACK, "ab|cd", "Send To Step Back"},
        {"step front", "abcd|", "b", ID_BRING_STEP_FRONT, "acbd|", "Send To Step Front"},
        {"step front below a guide", "abcd|", "d", ID_BRING_STEP_FRONT, "abcd|", nullptr},
        {"step front of a run below a guide", "abcd|", "cd", ID_BRING_STEP_FRONT, "abcd|", nullptr},
        {"step front of a run", "abcd|", "ab", ID_BRING_STEP_FRONT, "cabd|", "Send To Step Front"},
        {"step front below an inner guide", "a|bcd", "a", ID_BRING_STEP_FRONT, "a|bcd", nullptr},
        {"to the back in selection order", "abcd|", "cd", ID_SEND_TO_BACK, "dcab|", "Send To Back"},
        {"to the front before the guides", "abcd|", "ab", ID_BRING_TO_FRONT, "cdab|", "Send to Front"},
        {"to the front at the top", "abcd|", "d", ID_BRING_TO_FRONT, "abcd|", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh page in the order asked for.
        View()->DeselectAll();
        // The removed member is returned as a unique_ptr and destroyed at once. The view must have
        // dropped its selection before, and the document is told afterwards.
        while (Root()->GetMemberCount() > 0)
            Root()->RemoveMember(0);
        Doc()->OnShapesDestroyedWithoutUndo();
        // Boxes by letter, 'a' at index 0, so the table may use only lower-case letters.
        std::vector<CPaint*> named(26, nullptr);
        CPaint* pGuide = AddGuide(50);
        double x = 100;
        for (const char* p = c.start; *p != '\0'; ++p) {
            if (*p == '|')
                continue;
            named[static_cast<size_t>(*p - 'a')] = AddBox(x, 300, 60, 40, std::string(1, *p).c_str());
            x += 80;
        }
        // Each start string holds exactly one guide. Its position in the string is the member
        // index it needs: 1 for "a|bcd", 4 for "abcd|".
        const int nGuideAt = static_cast<int>(std::string(c.start).find('|'));
        Root()->MoveMember(Root()->IndexOfMember(pGuide), nGuideAt);
        ASSERT_EQ(Order(Root()), c.start);
        std::vector<CPaint*> selection;
        for (const char* p = c.selection; *p != '\0'; ++p)
            selection.push_back(named[static_cast<size_t>(*p - 'a')]);
        Select(selection);

        // Counted after the page has been rebuilt, so that nothing done while building it can
        // enter the comparison.
        const int nSteps = History().GetCount();
        Command(c.nCommand);
        EXPECT_EQ(Order(Root()), c.expected);
        // A null name marks a command that finds nothing to move. It must not leave an empty step
        // behind for the user to undo.
        if (c.name == nullptr) {
            EXPECT_EQ(History().GetCount(), nSteps) << "nothing moved, nothing recorded";
            continue;
        }
        ASSERT_EQ(History().GetCount(), nSteps + 1);
        EXPECT_EQ(UndoText(), std::string("&Undo ") + c.name + "\tCtrl+Z");
        Command(kIdEditUndo);
        EXPECT_EQ(Order(Root()), c.start);
        Command(kIdEditRedo);
        EXPECT_EQ(Order(Root()), c.expected);
    }
}

TEST_F(ViewArrangeCommands, AnActiveMemberMovesInsideItsGroup)
{
    CShape* pX = AddBox(100, 100, 40, 40, "x");
    CShape* pY = AddBox(200, 100, 40, 40, "y");
    CShape* pZ = AddBox(300, 100, 40, 40, "z");
    CGroup* pGroup = Group({pX, pY, pZ});
    AddBox(600, 500, 60, 40, "o");
    ASSERT_EQ(Order(pGroup), "xyz");
    // The box "o" stands beside the group on the page, so a command that moved the group instead
    // of its member would be able to change this index.
    const int nGroupAt = Root()->IndexOfMember(pGroup);
    struct Case {
        const char* id;
        CPaint* pActive;
        UINT nCommand;
        const char* expected;
    };
    // Every case starts from "xyz", which the Undo of the case before restores. Bringing x to the
    // front, for example, gives "yzx".
    const Case cases[] = {
        {"step front", pX, ID_BRING_STEP_FRONT, "yxz"},
        {"step back at the bottom", pX, ID_SEND_STEP_BACK, "xyz"},
        {"step back", pZ, ID_SEND_STEP_BACK, "xzy"},
        {"to the back", pZ, ID_SEND_TO_BACK, "zxy"},
        {"to the front", pX, ID_BRING_TO_FRONT, "yzx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select({pGroup});
        ASSERT_TRUE(View()->SetSelectedSubShape(pGroup, c.pActive));
        const std::vector<ObjectState> before = PageState();
        Command(c.nCommand);
        EXPECT_EQ(Order(pGroup), c.expected);
        EXPECT_EQ(Root()->IndexOfMember(pGroup), nGroupAt) << "the group stays in place";
        // Sent after the case that moves nothing as well. The step of the case before it is
        // already undone by then, so the page still has to match.
        Command(kIdEditUndo);
        EXPECT_TRUE(SamePage(PageState(), before));
        // The remaining expectations assume "xyz". After a failed Undo they would only report
        // follow-up errors.
        if (Order(pGroup) != "xyz")
            break;
    }
}

TEST_F(ViewArrangeCommands, FlipsLeaveAConnectorToItsTargets)
{
    CShape* pA = AddBox(200, 300, 120, 60, "a");
    CShape* pB = AddBox(500, 400, 120, 60, "b");
    CSmartConnector* pLine = AddConnector(pA, pB);
    ASSERT_EQ(pLine->GetConnectBegin(), pA);
    ASSERT_EQ(pLine->GetConnectEnd(), pB);
    Select({pA, pLine, pB});
    // Kept for comparison, because the line's flip cell need not be zero before the command.
    const BYTE nLineFlip = pLine->GetTransformCells()->FlipX.GetValue();
    ExpectOneStep(ID_FLIP_HORIZONTAL, "Flip Horizontal");
    // About the mean pin point of the boxes (x 350): they change sides.
    EXPECT_NEAR(Pin(pA).x, 500, kTol);
    EXPECT_NEAR(Pin(pB).x, 200, kTol);
    EXPECT_NE(pA->GetTransformCells()->FlipX.GetValue(), 0);
    EXPECT_EQ(pLine->GetTransformCells()->FlipX.GetValue(), nLineFlip) << "the connector follows, unflipped";
    EXPECT_EQ(pLine->GetConnectBegin(), pA);
    EXPECT_EQ(pLine->GetConnectEnd(), pB);

    // Works on the page the first flip left behind. The pins at y 300 and 400 change places about
    // their mean of 350.
    ExpectOneStep(ID_FLIP_VERTICAL, "Flip Vertical");
    EXPECT_NEAR(Pin(pA).y, 400, kTol);
    EXPECT_NEAR(Pin(pB).y, 300, kTol);
}

TEST_F(ViewArrangeCommands, QuarterTurnsTakeThePagesSense)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "a");
    struct Case {
        const char* id;
        BYTE nRootFlipX, nRootFlipY;
        UINT nCommand;
        double dTurn;  // the angle the box gains
    };
    // On a plain page a right turn adds a quarter to the angle. One flip of the root reverses the
    // sign, two cancel each other. Any value other than zero counts as a flip, so 7 turns a right
    // turn into minus a quarter.
    const Case cases[] = {
        {"right", 0, 0, ID_ROTATE_RIGHT, kQuarter},
        {"left", 0, 0, ID_ROTATE_LEFT, -kQuarter},
        {"left on a page flipped across", 1, 0, ID_ROTATE_LEFT, kQuarter},
        {"left on a page flipped up", 0, 1, ID_ROTATE_LEFT, kQuarter},
        {"left on a page flipped both ways", 1, 1, ID_ROTATE_LEFT, -kQuarter},
        {"a damaged flip cell counts as set", 7, 0, ID_ROTATE_RIGHT, -kQuarter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Root()->GetTransformCells()->FlipX.SetValue(c.nRootFlipX);
        Root()->GetTransformCells()->FlipY.SetValue(c.nRootFlipY);
        Select({pBox});
        // The box keeps the turns of the earlier cases, since ExpectOneStep ends redone. The gain
        // is therefore measured from the present angle.
        const double dBefore = pBox->GetTransformCells()->Angle.GetValue();
        ExpectOneStep(c.nCommand, "Rotate Object");
        // The divisor is one full turn, which brings the gain into plus or minus half a turn. A
        // gain of three quarters, from an angle cell that was wrapped, reads as minus one quarter.
        const double dGain =
            std::remainder(pBox->GetTransformCells()->Angle.GetValue() - dBefore, 2 * kQuarter * 2);
        EXPECT_NEAR(dGain, c.dTurn, kTol);
        EXPECT_NEAR(Pin(pBox).x, 300, kTol) << "a lone object turns about its own pin";
    }
    Root()->GetTransformCells()->FlipX.SetValue(0);
    Root()->GetTransformCells()->FlipY.SetValue(0);
}

TEST_F(ViewArrangeCommands, TurnsAboutTheMeanPinWithAConnectorFollowing)
{
    CShape* pA = AddBox(200, 300, 120, 60, "a");
    CShape* pB = AddBox(400, 300, 120, 60, "b");
    CSmartConnector* pLine = AddConnector(pA, pB);
    Select({pA, pB, pLine});
    ExpectOneStep(ID_ROTATE_RIGHT, "Rotate Object");
    // About (300, 300): a quarter turn takes the boxes onto the vertical.
    EXPECT_NEAR(Pin(pA).x, 300, kTol);
    EXPECT_NEAR(Pin(pB).x, 300, kTol);
    // The distance of 200 between the pins survives the turn. The absolute value leaves open which
    // box ends up on which side.
    EXPECT_NEAR(std::fabs(Pin(pA).y - Pin(pB).y), 200, kTol);
    EXPECT_EQ(pLine->GetConnectBegin(), pA);
    EXPECT_EQ(pLine->GetConnectEnd(), pB);
}

TEST_F(ViewArrangeCommands, RepeatedTurnsAreAStepEach)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "a");
    Select({pBox});
    // The angle reduced by full turns, so the result does not depend on whether the cell keeps
    // growing or is wrapped.
    auto turned = [pBox] {
        return std::remainder(pBox->GetTransformCells()->Angle.GetValue(), 4 * kQuarter);
    };
    const int nSteps = History().GetCount();
    constexpr int kTurns = 300;
    for (int i = 0; i < kTurns; ++i)
        Command(ID_ROTATE_RIGHT);
    EXPECT_EQ(History().GetCount(), nSteps + kTurns);
    // 300 quarter turns are 75 full ones, which leaves no remainder.
    EXPECT_NEAR(turned(), 0.0, kTol) << "a whole number of full turns";
    EXPECT_NEAR(Pin(pBox).x, 300, kTol);
    EXPECT_NEAR(Pin(pBox).y, 300, kTol);
    Command(kIdEditUndo);
    Command(kIdEditUndo);
    // After two undos 298 quarter turns remain: 74 full turns and half a turn. Half a turn may
    // come out with either sign, hence the absolute value.
    EXPECT_NEAR(std::fabs(turned()), 2 * kQuarter, kTol);
}

TEST_F(ViewArrangeCommands, CentrePageMovesTheSelectionsMiddleToThePages)
{
    CShape* pA = AddBox(200, 300, 100, 60, "a");
    CShape* pB = AddBox(400, 500, 100, 60, "b");
    CSmartConnector* pLine = AddConnector(pA, pB);
    CPaint* pGuide = AddGuide(100);
    Settle();
    const CDPoint centre = View()->GetContext()->GetPageCenter();

    // Only guides: nothing moves, nothing is recorded.
    Select({pGuide});
    // Also the state each case below must return to after its last Undo.
    const std::vector<ObjectState> start = PageState();
    const int nSteps = History().GetCurrentIndex();
    Command(ID_CENTRE_PAGE);
    EXPECT_TRUE(SamePage(PageState(), start));
    EXPECT_EQ(History().GetCurrentIndex(), nSteps);

    struct Case {
        const char* id;
        UINT nCommand;
        bool bX, bY;
    };
    const Case cases[] = {
        {"both axes", ID_CENTRE_PAGE, true, true},
        {"onto the vertical centre line", ID_CENTRE_PAGE_HORIZONTALLY, true, false},
        {"onto the horizontal centre line", ID_CENTRE_PAGE_VERTICALLY, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The guide and the connector are selected too, but must not shift the result. The middle
        // is read from the pins of the two equal boxes, which start at (300, 400).
        Select({pA, pLine, pGuide, pB});
        Settle();
        const CDPoint a = Pin(pA);
        const CDPoint b = Pin(pB);
        ExpectOneStep(c.nCommand, "Move Object");
        const CDPoint mid((Pin(pA).x + Pin(pB).x) / 2, (Pin(pA).y + Pin(pB).y) / 2);
        // An axis the command does not touch keeps the old middle, 300 across or 400 down.
        EXPECT_NEAR(mid.x, c.bX ? centre.x : 300, kTol);
        EXPECT_NEAR(mid.y, c.bY ? centre.y : 400, kTol);
        EXPECT_NEAR(Pin(pB).x - Pin(pA).x, b.x - a.x, kTol) << "they move together";
        EXPECT_EQ(pLine->GetConnectBegin(), pA);
        EXPECT_EQ(pLine->GetConnectEnd(), pB);
        Command(kIdEditUndo);
        EXPECT_TRUE(SamePage(PageState(), start));
    }
}

TEST_F(ViewArrangeCommands, CentringALineGluedToAnObjectLeftBehindIsUndoneWithItsGlue)
{
    CShape* pOut = AddBox(200, 300, 100, 60, "out");
    CShape* pA = AddBox(500, 500, 100, 60, "a");
    CSmartConnector* pLine = AddConnector(pOut, pA);
    // Glued to the box that stays only.
    ASSERT_TRUE(pLine->OnGlueTargetDeleted(pA, 2));
    ASSERT_EQ(pLine->GetConnectBegin(), pOut);
    ASSERT_EQ(pLine->GetConnectEnd(), nullptr);
    Settle();
    Select({pA, pLine});
    const CDPoint out = Pin(pOut);
    // The page states include the glue of both ends, so the helper also checks that Undo and Redo
    // restore it.
    ExpectOneStep(ID_CENTRE_PAGE, "Move Object");
    EXPECT_NEAR(Pin(pOut).x, out.x, kTol) << "the box left behind stays";
    EXPECT_NEAR(Pin(pOut).y, out.y, kTol);
    Command(kIdEditUndo);
    EXPECT_EQ(pLine->GetConnectBegin(), pOut) << "Undo glues the line again";
}

TEST_F(ViewArrangeCommands, DamagedPinsMoveNothing)
{
    CShape* pGood = AddBox(300, 300, 120, 60, "good");
    CShape* pBad = AddBox(500, 300, 120, 60, "bad");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One unusable pin spoils the common centre, so flips and turns must leave the sound box alone
    // as well. This includes the vertical flip, although only the x of the pin is damaged.
    for (double bad : {nan, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        pBad->GetTransformCells()->PinX.SetValue(bad);
        Select({pGood, pBad});
        const std::vector<ObjectState> before = PageState();
        const int nSteps = History().GetCurrentIndex();
        for (UINT nID : {ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, ID_ROTATE_LEFT, ID_ROTATE_RIGHT}) {
            SCOPED_TRACE(nID);
            Command(nID);
            EXPECT_TRUE(SamePage(PageState(), before));
            EXPECT_EQ(History().GetCurrentIndex(), nSteps);
        }
        // Centring leaves the damaged object out of the mean; the sound one
        // moves and stays finite.
        Settle();
        Command(ID_CENTRE_PAGE);
        EXPECT_TRUE(std::isfinite(Pin(pGood).x) && std::isfinite(Pin(pGood).y));
        Command(kIdEditUndo);
        EXPECT_NEAR(Pin(pGood).x, 300, kTol);
        // The damage was written straight into the cell and is no undo step, so it is also taken
        // back by hand before the next value.
        pBad->GetTransformCells()->PinX.SetValue(500);
    }
}

}  // namespace
}  // namespace viewtest
