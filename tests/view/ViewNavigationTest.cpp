// Walking the map from the keyboard through the real view: Tab and
// Shift+Tab over the page in drawing order (hidden and locked layers passed
// over, members on no layer never, wrapping) and inside the active group,
// the arrows over a mind map with branches on both sides of its theme and
// over plain groups, the editor's caret keys, nothing during a gesture,
// objects scrolled into view only when needed, and the rotate toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewDrawFixture.h"
#include "tests/view/ViewFixture.h"
#include "tests/view/ViewLibraryFixture.h"
#include "tests/view/ViewPickFixture.h"

namespace viewtest {
namespace {

class ViewNavigation : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> objects;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            objects.push_back(View()->GetSelectedObject(i));
        return objects;
    }
    void Select(CPaint* pObject)
    {
        View()->DeselectAll(-1);
        if (pObject != nullptr)
            View()->SelectShape(pObject, TRUE);
    }
    int Steps() const { return Doc()->GetUndoHistory()->GetCount(); }
};

// Boxes a to e left to right in drawing order: b on a hidden layer, c on a
// locked one, d on a visible one, a and e on none.
TEST_F(ViewNavigation, TabWalksThePageInDrawingOrder)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    ASSERT_NE(pDrawing->GetLayer(3), nullptr);
    pDrawing->GetLayer(1)->Visible = 0;
    pDrawing->GetLayer(2)->Locked = 1;
    CShape* a = AddBox(100, 100);
    CShape* b = AddBox(250, 100);
    CShape* c = AddBox(400, 100);
    CShape* d = AddBox(550, 100);
    CShape* e = AddBox(700, 100);
    b->SetLayer(1);
    c->SetLayer(2);
    d->SetLayer(3);
    struct Case {
        const char* id;
        CPaint* pFrom;  // null: nothing selected
        UINT nCommand;
        CPaint* pTo;
    };
    const Case cases[] = {
        {"nothing selected: the bottom-most", nullptr, ID_SELECT_NEXT_OBJECT, a},
        {"nothing selected, back: the top-most", nullptr, ID_SELECT_PREVIOUS_OBJECT, e},
        {"hidden and locked layers passed over", a, ID_SELECT_NEXT_OBJECT, d},
        {"a visible layer counts", d, ID_SELECT_NEXT_OBJECT, e},
        {"the last wraps to the first", e, ID_SELECT_NEXT_OBJECT, a},
        {"back from the first wraps to the last", a, ID_SELECT_PREVIOUS_OBJECT, e},
        {"back over the passed layers", d, ID_SELECT_PREVIOUS_OBJECT, a},
    };
    const int nSteps = Steps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.pFrom);
        Command(c.nCommand);
        EXPECT_EQ(Selected(), std::vector<CPaint*>{c.pTo});
    }
    EXPECT_EQ(Steps(), nSteps) << "walking records nothing";
}

TEST_F(ViewNavigation, TabOnTheOnlySelectableObjectKeepsIt)
{
    Doc()->GetDrawing()->GetLayer(1)->Visible = 0;
    CShape* pHidden = AddBox(100, 100);
    CShape* pOnly = AddBox(300, 100);
    pHidden->SetLayer(1);
    for (UINT nCommand : {ID_SELECT_NEXT_OBJECT, ID_SELECT_PREVIOUS_OBJECT}) {
        Select(pOnly);
        Command(nCommand);
        EXPECT_EQ(Selected(), std::vector<CPaint*>{pOnly});
    }
}

// Hundreds of presses: one selection change each, no record, the list
// stays one entry long.
TEST_F(ViewNavigation, RepeatedTabStaysOneStepEach)
{
    std::vector<CPaint*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(AddBox(100 + 200 * i, 200));
    Select(nullptr);
    const int nSteps = Steps();
    for (int i = 0; i < 300; ++i) {
        Command(ID_SELECT_NEXT_OBJECT);
        ASSERT_EQ(Selected(), std::vector<CPaint*>{boxes[static_cast<size_t>(i % 3)]}) << i;
    }
    EXPECT_EQ(Steps(), nSteps);
}

// With nothing selected the arrows take a central theme when there is one,
// else Left and Up the bottom-most object and Right and Down the top-most.
TEST_F(ViewNavigation, ArrowsWithNothingSelected)
{
    CShape* pFirst = AddBox(100, 300);
    CShape* pLast = AddBox(600, 300);
    struct Case {
        UINT nCommand;
        CPaint* pTo;
    };
    for (const Case& c : {Case{ID_ARROW_LEFT, pFirst}, Case{ID_ARROW_UP, pFirst}, Case{ID_ARROW_RIGHT, pLast},
                          Case{ID_ARROW_DOWN, pLast}}) {
        SCOPED_TRACE(c.nCommand);
        Select(nullptr);
        Command(c.nCommand);
        EXPECT_EQ(Selected(), std::vector<CPaint*>{c.pTo});
    }
    CShape* pTheme = AddBox(350, 300);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    AddBox(350, 500);
    for (UINT nCommand : {ID_ARROW_LEFT, ID_ARROW_UP, ID_ARROW_RIGHT, ID_ARROW_DOWN}) {
        SCOPED_TRACE(nCommand);
        Select(nullptr);
        Command(nCommand);
        EXPECT_EQ(Selected(), std::vector<CPaint*>{pTheme});
    }
}

// While a gesture runs neither Tab nor an arrow changes the selection.
TEST_F(ViewNavigation, NothingDuringAGesture)
{
    CShape* a = AddBox(100, 300);
    AddBox(400, 300);
    Select(a);
    View()->GetContext()->SetInteractionMode(modeMoveObjects);
    for (UINT nCommand : {ID_SELECT_NEXT_OBJECT, ID_SELECT_PREVIOUS_OBJECT, ID_ARROW_LEFT, ID_ARROW_RIGHT,
                          ID_ARROW_UP, ID_ARROW_DOWN})
        Command(nCommand);
    View()->GetContext()->SetInteractionMode(modeIdle);
    EXPECT_EQ(Selected(), std::vector<CPaint*>{a});
}

// While a text is edited the arrows are the editor's caret keys: the caret
// moves, the selection of objects stays.
TEST_F(ViewNavigation, ArrowsMoveTheEditorsCaret)
{
    CShape* a = AddBox(100, 300, 120, 60, "text");
    AddBox(400, 300);
    Select(a);
    CHARRANGE caret{2, 2};
    ASSERT_TRUE(View()->BeginTextEdit(a, &caret, TRUE));
    struct Step {
        UINT nCommand;
        long nCaret;
    };
    for (const Step& step : {Step{ID_ARROW_LEFT, 1}, Step{ID_ARROW_LEFT, 0}, Step{ID_ARROW_RIGHT, 1}}) {
        Command(step.nCommand);
        long nStart = -1;
        long nEnd = -1;
        View()->GetTextEditor()->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, step.nCaret);
        EXPECT_EQ(nEnd, step.nCaret);
    }
    EXPECT_EQ(Selected(), std::vector<CPaint*>{a});
    View()->EndTextEdit(TRUE);
}

// An object already in sight scrolls nothing and asks for no repaint; one
// out of sight is brought in with the margin, the rulers and window
// repainted.
TEST_F(ViewNavigation, EnsureShapeVisibleScrollsOnlyWhenNeeded)
{
    const double dCentreX = View()->GetPageWidth() / 2.0;
    const double dCentreY = View()->GetPageHeight() / 2.0;
    CShape* pNear = AddBox(dCentreX, dCentreY, 60, 40);
    CShape* pFar = AddBox(dCentreX + 20 * View()->GetPageWidth(), dCentreY, 60, 40);
    // The fixture's boxes get their bounds here.
    pNear->UpdateBounds();
    pFar->UpdateBounds();
    View()->ShowPage(0);
    View()->UpdateScrollSizes();
    Pump();
    const auto Origin = [this] { return *View()->GetContext()->GetOrigin(); };
    // Brought into view once (when it was not), it is in view: the second
    // call scrolls nothing and asks for no repaint.
    for (CShape* pShape : {pNear, pFar}) {
        View()->EnsureShapeVisible(pShape);
        Pump();
        ::ValidateRect(ViewHwnd(), nullptr);
        const CDPoint origin = Origin();
        EXPECT_EQ(View()->EnsureShapeVisible(pShape), 0);
        EXPECT_EQ(Origin().x, origin.x);
        EXPECT_EQ(Origin().y, origin.y);
        CRect rcUpdate;
        EXPECT_FALSE(::GetUpdateRect(ViewHwnd(), &rcUpdate, FALSE)) << "nothing to repaint";
    }
    // Going from the far box to the near one scrolls.
    const CDPoint farOrigin = Origin();
    EXPECT_EQ(View()->EnsureShapeVisible(pNear), 1);
    EXPECT_NE(Origin().x, farOrigin.x);
    EXPECT_EQ(Origin().y, farOrigin.y) << "the boxes lie level: only across";

    // A damaged object has no place to scroll to.
    CShape* pDamaged = AddBox(dCentreX + 40 * View()->GetPageWidth(), dCentreY, 60, 40);
    pDamaged->GetTransformCells()->PinX.SetValue(std::numeric_limits<double>::quiet_NaN());
    pDamaged->UpdateBounds();
    ASSERT_FALSE(std::isfinite(pDamaged->GetBoundsMin()->x));
    const CDPoint origin = Origin();
    EXPECT_EQ(View()->EnsureShapeVisible(pDamaged), 0);
    EXPECT_EQ(Origin().x, origin.x);
    EXPECT_EQ(Origin().y, origin.y);
}

TEST(RotateToggle, TheTable)
{
    struct Case {
        int nTool, nPrev;
        int nChosen, nPrevAfter;
    };
    const Case cases[] = {
        {TOOL_SELECT, TOOL_SELECT, TOOL_ROTATE, TOOL_SELECT},
        {TOOL_SELECT, TOOL_ARC, TOOL_ROTATE, TOOL_ARC},
        {TOOL_RECTANGLE, TOOL_ROTATE, TOOL_ROTATE, TOOL_RECTANGLE},
        {TOOL_ELLIPSE, TOOL_DIRECT_CONNECTOR, TOOL_ROTATE, TOOL_DIRECT_CONNECTOR},
        {TOOL_ROTATE, TOOL_SELECT, TOOL_SELECT, TOOL_ROTATE},
        {TOOL_ROTATE, TOOL_ROTATE, TOOL_SELECT, TOOL_ROTATE},
        {TOOL_ROTATE, TOOL_SPLINE, TOOL_SPLINE, TOOL_SPLINE},
        {TOOL_ROTATE, TOOL_CONNECTOR, TOOL_CONNECTOR, TOOL_CONNECTOR},
        {TOOL_ROTATE, TOOL_RECTANGLE, TOOL_RECTANGLE, TOOL_ROTATE},
        {TOOL_ROTATE, TOOL_ELLIPSE, TOOL_ELLIPSE, TOOL_ROTATE},
        {TOOL_ROTATE, TOOL_ZOOM_BOX, -1, TOOL_ZOOM_BOX},
        {TOOL_LINE, TOOL_SELECT, TOOL_SELECT, TOOL_LINE},
        {TOOL_INSERT_VERTEX, TOOL_ARC, TOOL_SELECT, TOOL_INSERT_VERTEX},
        {TOOL_SECTOR, TOOL_SELECT, TOOL_SELECT, TOOL_SECTOR},
        {TOOL_EDIT_TEXT, TOOL_ARC, -1, TOOL_ARC},
        {TOOL_ZOOM_BOX, TOOL_SELECT, -1, TOOL_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.nTool << ", remembered " << c.nPrev);
        const CVelmoraView::RotateToggle step = CVelmoraView::NextRotateToggle(c.nTool, c.nPrev);
        EXPECT_EQ(step.nTool, c.nChosen);
        EXPECT_EQ(step.nPrevTool, c.nPrevAfter);
    }
}

// Select, Rotate, Select; and with the Arc tool: Select remembering Arc,
// then Rotate, then Arc again, each change through the tool sequence (the
// view's tool follows, the handles are reset).
TEST_F(ViewNavigation, ToggleRotateToolSequences)
{
    CShape* a = AddBox(200, 200);
    Select(a);
    CViewContext& context = *View()->GetContext();
    View()->ToggleRotateTool();
    EXPECT_EQ(context.GetMode(), TOOL_ROTATE);
    EXPECT_EQ(View()->m_nTool, TOOL_ROTATE);
    View()->ToggleRotateTool();
    EXPECT_EQ(context.GetMode(), TOOL_SELECT);

    context.SetTool(TOOL_ARC);
    View()->m_nTool = TOOL_ARC;
    const int expected[] = {TOOL_SELECT, TOOL_ROTATE, TOOL_ARC};
    for (int nTool : expected) {
        View()->ToggleRotateTool();
        EXPECT_EQ(context.GetMode(), nTool);
        EXPECT_EQ(View()->m_nTool, nTool);
    }
    EXPECT_EQ(Selected(), std::vector<CPaint*>{a});
}

// As the user sees it: after Tab the window shows at once what a full
// repaint shows, the marks gone from the old object and on the new one.
class ViewNavigationPicture : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(300, 200); }
};

TEST_F(ViewNavigationPicture, TabRedrawsTheMarksAtOnce)
{
    ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
    CShape* a = AddLaidOutBox(60, 60, 60, 40);
    AddLaidOutBox(200, 60, 60, 40);
    View()->SelectShape(a, TRUE);
    Repaint();
    pixeltest::PixelCanvas before(Client().cx, Client().cy);
    ReadWindow(before);

    View()->SendMessage(WM_COMMAND, ID_SELECT_NEXT_OBJECT);
    Pump();
    pixeltest::PixelCanvas shown(Client().cx, Client().cy);
    ReadWindow(shown);
    Repaint();
    pixeltest::PixelCanvas full(Client().cx, Client().cy);
    ReadWindow(full);
    ExpectSameImage(shown, full);
    int nDiffering = 0;
    for (int y = 0; y < before.m_nHeight; ++y)
        for (int x = 0; x < before.m_nWidth; ++x)
            nDiffering += before.Pixel(x, y) != full.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(nDiffering, 0) << "the marks moved";
}

// A group of three members side by side: with a member active, Tab and the
// arrows move the active member and the group stays the selection.
class ViewNavigationGroup : public ViewPickFixture {
protected:
    ViewNavigationGroup()
    {
        m_pOther = AddBox(100, 100);
        m_pGroup = AddGroup(400, 400, 300, 50);
        m_pM1 = AddBox(50, 25, m_pGroup);
        m_pM2 = AddBox(150, 25, m_pGroup);
        m_pM3 = AddBox(250, 25, m_pGroup);
        Layout();
    }
    CShape* m_pOther = nullptr;
    CGroup* m_pGroup = nullptr;
    CShape* m_pM1 = nullptr;
    CShape* m_pM2 = nullptr;
    CShape* m_pM3 = nullptr;
};

TEST_F(ViewNavigationGroup, StepsStayInsideTheActiveGroup)
{
    struct Case {
        const char* id;
        CPaint* pActive;
        int nKey;  // 0 Tab, 1 Shift+Tab, else the arrow
        CPaint* pActiveAfter;
    };
    const Case cases[] = {
        {"Tab to the next member", m_pM1, 0, m_pM2},
        {"Tab wraps inside the group", m_pM3, 0, m_pM1},
        {"Shift+Tab wraps back", m_pM1, 1, m_pM3},
        {"Right to the neighbour", m_pM1, VK_RIGHT, m_pM2},
        {"Left to the neighbour", m_pM3, VK_LEFT, m_pM2},
        {"nothing further right: it stays", m_pM3, VK_RIGHT, m_pM3},
        {"nothing above: it stays", m_pM2, VK_UP, m_pM2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View().DeselectAll(-1);
        View().SelectShape(m_pGroup, TRUE);
        ASSERT_TRUE(View().SetSelectedSubShape(m_pGroup, c.pActive));
        if (c.nKey == 0 || c.nKey == 1)
            View().StepSelection(c.nKey == 0);
        else
            View().SelectNeighbour(c.nKey);
        ASSERT_EQ(View().GetSelectionCount(), 1);
        EXPECT_EQ(View().GetSelectedObject(0), m_pGroup);
        EXPECT_EQ(View().GetSelectedSubShape(m_pGroup), c.pActiveAfter);
    }
    // The group as a whole walks the page.
    View().DeselectAll(-1);
    View().SelectShape(m_pGroup, TRUE);
    View().StepSelection(TRUE);
    ASSERT_EQ(View().GetSelectionCount(), 1);
    EXPECT_EQ(View().GetSelectedObject(0), m_pOther);
}

// Inside the group too a member on a hidden or locked layer is passed over,
// by Tab and by the arrows, and one on no layer never.
TEST_F(ViewNavigationGroup, HiddenAndLockedMembersArePassedOver)
{
    CDrawing* pDrawing = m_Doc.GetDrawing();
    pDrawing->GetLayer(1)->Visible = 0;
    pDrawing->GetLayer(2)->Locked = 1;
    struct Case {
        const char* id;
        int nLayer;  // of the middle member
        CPaint* pAfterTab;
        CPaint* pAfterRight;
    };
    const Case cases[] = {
        {"hidden", 1, m_pM3, m_pM3},
        {"locked", 2, m_pM3, m_pM3},
        {"no layer", -1, m_pM2, m_pM2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pM2->SetLayer(c.nLayer);
        for (int nStep = 0; nStep < 2; ++nStep) {
            View().DeselectAll(-1);
            View().SelectShape(m_pGroup, TRUE);
            ASSERT_TRUE(View().SetSelectedSubShape(m_pGroup, m_pM1));
            if (nStep == 0)
                View().StepSelection(TRUE);
            else
                View().SelectNeighbour(VK_RIGHT);
            EXPECT_EQ(View().GetSelectedSubShape(m_pGroup), nStep == 0 ? c.pAfterTab : c.pAfterRight);
        }
    }
}

// A mind map made by Add Branch: main branches on both sides of the theme
// and sub-branches under the first right-hand one.
class ViewNavigationMap : public ViewLibraryFixture {
protected:
    // A main branch of the theme (the key's command) or a sub-branch of a
    // branch (Add Branch).
    CPaint* AddBranchTo(CPaint* pParent)
    {
        CGroup* pRoot = Page()->GetRootGroup();
        const int nBefore = pRoot->GetMemberCount();
        View()->DeselectAll();
        View()->SelectShape(pParent);
        Command(pParent->IsRole1() ? ID_ADD_BRANCH_KEY : ID_ADD_BRANCH);
        // The new branch is the one on the page that was not there before.
        for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
            CPaint* pMember = pRoot->GetMember(i);
            if (pMember->IsMapObject() && pMember->GetParentBranch() == pParent
                && std::find(m_branches.begin(), m_branches.end(), pMember) == m_branches.end()) {
                m_branches.push_back(pMember);
                return pMember;
            }
        }
        ADD_FAILURE() << "no new branch (" << nBefore << " objects before)";
        return nullptr;
    }
    std::vector<CPaint*> m_branches;
    static CDPoint Tip(CPaint* pBranch)
    {
        CDPoint pt;
        EXPECT_TRUE(pBranch->GetControlOnPage(1, pt));
        return pt;
    }
    static void SortByTipY(std::vector<CPaint*>& branches)
    {
        std::stable_sort(branches.begin(), branches.end(),
                         [](CPaint* a, CPaint* b) { return Tip(a).y < Tip(b).y; });
    }
};

TEST_F(ViewNavigationMap, ArrowsFollowTheBranchTree)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    std::vector<CPaint*> mains;
    for (int i = 0; i < 6; ++i) {
        CPaint* pBranch = AddBranchTo(pTheme);
        ASSERT_NE(pBranch, nullptr);
        ASSERT_TRUE(pBranch->IsMapObject());
        mains.push_back(pBranch);
    }
    const double dThemeX = pTheme->GetTransformCells()->PinX.GetValue();
    // The tool grows them on one side; every other one is mirrored about
    // the theme, so that both sides have branches.
    for (size_t i = 0; i < mains.size(); i += 2)
        mains[i]->FlipXAbout(dThemeX);
    std::vector<CPaint*> right;
    std::vector<CPaint*> left;
    for (CPaint* p : mains)
        (Tip(p).x > dThemeX ? right : left).push_back(p);
    ASSERT_GE(right.size(), 2u) << "branches on the right";
    ASSERT_GE(left.size(), 1u) << "a branch on the left";
    SortByTipY(right);
    SortByTipY(left);
    CPaint* pR = right.front();
    std::vector<CPaint*> subs;
    for (int i = 0; i < 3; ++i)
        subs.push_back(AddBranchTo(pR));
    for (CPaint* p : subs) {
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->GetParentBranch(), pR);
    }
    SortByTipY(subs);
    pTheme->UpdateBounds();

    struct Case {
        const char* id;
        CPaint* pFrom;
        UINT nCommand;
        CPaint* pTo;
    };
    const Case cases[] = {
        {"theme Right: the top right branch", pTheme, ID_ARROW_RIGHT, right.front()},
        {"theme Left: the top left branch", pTheme, ID_ARROW_LEFT, left.front()},
        {"right branch Left: its parent", pR, ID_ARROW_LEFT, pTheme},
        {"right branch Right: its top child", pR, ID_ARROW_RIGHT, subs.front()},
        {"right branch Down: the next on its side", right[0], ID_ARROW_DOWN, right[1]},
        {"right branch Up: the one above", right[1], ID_ARROW_UP, right[0]},
        // The left branch is no sibling of theirs: the column wraps.
        {"top right branch Up wraps to the bottom", right.front(), ID_ARROW_UP, right.back()},
        {"bottom right branch Down wraps to the top", right.back(), ID_ARROW_DOWN, right.front()},
        {"left branch Right: its parent", left.front(), ID_ARROW_RIGHT, pTheme},
        {"left branch Left without children: itself", left.front(), ID_ARROW_LEFT, left.front()},
        {"sub-branch Left: its parent", subs[1], ID_ARROW_LEFT, pR},
        {"sub-branch Down: the next sibling", subs[0], ID_ARROW_DOWN, subs[1]},
        {"last sub-branch Down wraps in its column", subs.back(), ID_ARROW_DOWN, subs.front()},
        {"first sub-branch Up wraps in its column", subs.front(), ID_ARROW_UP, subs.back()},
        {"sub-branch Right without children: itself", subs[0], ID_ARROW_RIGHT, subs[0]},
    };
    const int nSteps = Doc()->GetUndoHistory()->GetCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll();
        View()->SelectShape(c.pFrom);
        Command(c.nCommand);
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        EXPECT_EQ(View()->GetSelectedObject(0), c.pTo);
    }
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), nSteps);
}

}  // namespace
}  // namespace viewtest
