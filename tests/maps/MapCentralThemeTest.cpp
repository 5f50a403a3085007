// Turn Into Central Theme: the command state, which selected objects become
// themes, the connection point their branches take, and Undo and Redo.
#include <gtest/gtest.h>

#include <memory>

#include "engine/shapes/Guide.h"
#include "maps/MapBranches.h"
#include "maps/MapCentralTheme.h"
#include "tests/maps/MapEditFixture.h"

namespace {

// Each test puts shapes on the fixture's page, sets the fake view's selection and runs a fresh
// CMapCentralTheme over that view. The outcome is read back from the shapes themselves (role,
// parent, number of connection points) and from the length of the undo history. Undo and Redo then
// have to reproduce the readings taken before and after the command.
class MapCentralThemeTest : public MapEdit {
protected:
    CPaint* AddGuide()
    {
        auto pOwned = std::make_unique<CGuide>(Root(), CDPoint(0, 500), 1);
        // The raw pointer is taken before the move: from AddChild on, the page's root group owns
        // the guide.
        CPaint* pGuide = pOwned.get();
        pGuide->SetViewContext(&m_Context);
        Root()->AddChild(std::move(pOwned));
        return pGuide;
    }
};

TEST_F(MapCentralThemeTest, CommandStateWantsAPlainObjectThatIsNoGuide)
{
    CPaint* pBox = AddBox(CDPoint(400, 400), true);
    CPaint* pTheme = Theme(CDPoint(1000, 1000));
    CPaint* pBranch = Insert(ROLE_MAIN_CURVED, pTheme);
    CPaint* pGuide = AddGuide();
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        BOOL bEnabled;
    };
    // One object that qualifies is enough. Guides, branches and themes neither count nor spoil the
    // state for a plain box selected with them.
    const Case cases[] = {
        {"empty", {}, FALSE},
        {"rectangle", {pBox}, TRUE},
        {"themes only", {pTheme}, FALSE},
        {"guide and branch", {pGuide, pBranch}, FALSE},
        {"guide, branch and rectangle", {pGuide, pBranch, pBox}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(CMapCentralTheme(m_View).CanTurnIntoCentralTheme(), c.bEnabled);
    }
}

TEST_F(MapCentralThemeTest, OnlyPlainObjectsBecomeThemesInOneStep)
{
    CPaint* pBox = AddBox(CDPoint(400, 400), true);
    CPaint* pSecond = AddBox(CDPoint(900, 400), true);
    CPaint* pTheme = Theme(CDPoint(1000, 1000));
    CPaint* pBranch = Insert(ROLE_MAIN_CURVED, pTheme);
    CPaint* pGuide = AddGuide();
    const size_t nPoints = pBox->GetConnections().size();
    // Read after the set-up, because Theme and Insert each run a transaction of their own.
    const int nSteps = UndoCount();

    Select({pGuide, pBox, pBranch, pSecond});
    // Two of the four selected shapes count, the boxes; the guide and the branch are passed over.
    // Both conversions share one undo step.
    EXPECT_EQ(CMapCentralTheme(m_View).TurnIntoCentralTheme(), 2);
    EXPECT_EQ(UndoCount(), nSteps + 1);
    for (CPaint* pShape : {pBox, pSecond}) {
        EXPECT_EQ(pShape->GetRole(), ROLE_CENTRAL_THEME);
        // The point its branches attach at.
        EXPECT_EQ(pShape->GetConnections().size(), nPoints + 1);
    }
    EXPECT_EQ(pGuide->GetRole(), ROLE_NONE);
    EXPECT_EQ(pBranch->GetRole(), ROLE_MAIN_CURVED);
    EXPECT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
    // A branch added to it hangs on it.
    CPaint* pNew = Insert(ROLE_MAIN_CURVED, pBox);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetParentBranch(), pBox);
    // The history goes back newest first: this Undo takes back the branch just inserted, and the
    // next one the conversion of both boxes.
    ASSERT_TRUE(Undo());

    ASSERT_TRUE(Undo());
    for (CPaint* pShape : {pBox, pSecond}) {
        EXPECT_EQ(pShape->GetRole(), ROLE_NONE);
        EXPECT_EQ(pShape->GetConnections().size(), nPoints);
    }
    ASSERT_TRUE(Redo());
    for (CPaint* pShape : {pBox, pSecond}) {
        EXPECT_EQ(pShape->GetRole(), ROLE_CENTRAL_THEME);
        EXPECT_EQ(pShape->GetConnections().size(), nPoints + 1);
    }
}

TEST_F(MapCentralThemeTest, AShapeWithoutTextIsWrappedInATheme)
{
    ASSERT_TRUE(LoadLibraries());
    CPaint* pBox = AddBox(CDPoint(400, 400), false);
    const int nMembers = Root()->GetMemberCount();
    Select({pBox});
    EXPECT_EQ(CMapCentralTheme(m_View).TurnIntoCentralTheme(), 1);
    // The count stays the same because the box leaves the root group as the theme enters it. The
    // theme is found as the last member.
    ASSERT_EQ(Root()->GetMemberCount(), nMembers);
    CPaint* pTheme = Root()->GetMember(nMembers - 1);
    EXPECT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(pBox->GetParent(), pTheme);
    EXPECT_FALSE(pTheme->GetConnections().empty());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(pBox->GetParent(), Root());
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
}

TEST_F(MapCentralThemeTest, NothingSelectedDoesNothing)
{
    const int nSteps = UndoCount();
    Select({});
    EXPECT_EQ(CMapCentralTheme(m_View).TurnIntoCentralTheme(), 0);
    EXPECT_EQ(UndoCount(), nSteps);
    // The fake view must have logged no call either, so an empty selection ends the command before
    // it touches the view.
    EXPECT_TRUE(m_View.m_calls.empty());
}

}  // namespace
