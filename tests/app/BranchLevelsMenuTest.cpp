// The View menu's Branch Levels submenu in the running program: opening the
// View menu rebuilds it to the active map's depth (capped at level 199),
// leaves it alone when it is up to date or during print preview, resets a
// page showing more levels than it has, and its items reach the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BranchLevelsMenu.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Menu.h"
#include "platform/user/Menu.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class BranchLevelsMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(App().m_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        m_driver.RunUntilIdle();
        CMDIChildWnd* pChild = MainFrame()->MDIGetActive();
        ASSERT_NE(pChild, nullptr);
        m_pView = dynamic_cast<CVelmoraView*>(pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pView->GetPageGroup(), nullptr);
        // The tests count the page's members from none.
        ASSERT_EQ(m_pView->GetPageGroup()->GetMemberCount(), 0);
    }
    void TearDown() override
    {
        Stop();
        AppTest::TearDown();
    }

    CGroup* PageGroup() const { return m_pView->GetPageGroup(); }

    // A shape on the page at this branch level.
    CPaint* AddAtLevel(int nLevel)
    {
        auto pShape = std::make_unique<CShape>();
        pShape->SetLevel(nLevel);
        CPaint* pRaw = pShape.get();
        PageGroup()->AddChild(std::move(pShape));
        return pRaw;
    }
    // A chain of branches from a central theme down to nDeepest.
    void AddChain(int nDeepest)
    {
        for (int nLevel = 0; nLevel <= nDeepest; ++nLevel)
            AddAtLevel(nLevel);
    }

    HMENU MenuBar() const { return ::GetMenu(MainFrame()->m_hWnd); }
    // The View menu's place in the menu bar (-1 when there is none).
    int ViewMenuIndex() const
    {
        const HMENU hBar = MenuBar();
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            const HMENU hSub = ::GetSubMenu(hBar, i);
            if (hSub != nullptr && FindBranchLevelsPopup(hSub) != nullptr)
                return i;
        }
        return -1;
    }
    HMENU Levels() const { return FindBranchLevelsPopup(::GetSubMenu(MenuBar(), ViewMenuIndex())); }

    // The user opening the View menu.
    void OpenViewMenu()
    {
        const int nIndex = ViewMenuIndex();
        ASSERT_GE(nIndex, 0);
        MainFrame()->SendMessage(WM_MENUSELECT,
                                 static_cast<WPARAM>(static_cast<UINT>(nIndex) | (MF_POPUP << 16)),
                                 reinterpret_cast<LPARAM>(MenuBar()));
        m_driver.RunUntilIdle();
    }

    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        const HMENU hLevels = Levels();
        for (int i = 0; i < ::GetMenuItemCount(hLevels); ++i)
            ids.push_back(::GetMenuItemID(hLevels, i));
        return ids;
    }
    std::string Text(int nPos) const
    {
        char text[64] = {};
        ::GetMenuString(Levels(), static_cast<UINT>(nPos), text, sizeof(text), MF_BYPOSITION);
        return text;
    }
    // "All", then "No levels" and the levels 1 to nLast.
    static std::vector<UINT> Expected(int nLast)
    {
        std::vector<UINT> ids{ID_BRANCH_LEVELS_ALL};
        for (int k = 0; k <= nLast; ++k)
            ids.push_back(34931u + static_cast<UINT>(k));
        return ids;
    }

    CVelmoraView* m_pView = nullptr;
};

TEST_F(BranchLevelsMenuTest, FollowsTheMapsDepthUpToLevel199)
{
    ASSERT_NE(Levels(), nullptr);
    EXPECT_EQ(m_pView->GetDeepestBranchLevel(), 0);

    // Only a central theme, the resource menu untouched: "All" alone.
    AddChain(0);
    OpenViewMenu();
    EXPECT_EQ(Ids(), std::vector<UINT>{ID_BRANCH_LEVELS_ALL});

    // One level of branches: "No levels" comes.
    AddAtLevel(1);
    OpenViewMenu();
    EXPECT_EQ(Ids(), Expected(0));
    EXPECT_EQ(Text(0), "&All");
    EXPECT_EQ(Text(1), "No levels");

    // Down to level 3: levels 1 and 2 follow.
    AddChain(3);
    EXPECT_EQ(m_pView->GetDeepestBranchLevel(), 3);
    OpenViewMenu();
    EXPECT_EQ(Ids(), Expected(2));
    EXPECT_EQ(Text(2), "Level 1");
    EXPECT_EQ(Text(3), "Level 2");

    // 250 levels: the items stop at level 199, short of the other menus'
    // commands.
    AddChain(250);
    EXPECT_EQ(m_pView->GetDeepestBranchLevel(), 250);
    OpenViewMenu();
    EXPECT_EQ(Ids(), Expected(199));
    EXPECT_EQ(Ids().back(), 35130u);
    EXPECT_EQ(Text(200), "Level 199");
}

TEST_F(BranchLevelsMenuTest, AnUpToDateSubmenuIsLeftAsItIs)
{
    struct Case {
        const char* id;
        int nDeepest;
        int nItems;
    };
    // The count it is up to date with; deep maps are counted as capped.
    const Case kCases[] = {{"depth-2", 2, 3}, {"depth-250", 250, 201}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        while (PageGroup()->GetMemberCount() > 0)
            PageGroup()->RemoveMember(0);
        AddChain(c.nDeepest);
        OpenViewMenu();
        ASSERT_EQ(::GetMenuItemCount(Levels()), c.nItems);
        // A mark the rebuild would lose.
        ::ModifyMenu(Levels(), 1, MF_BYPOSITION | MF_STRING, 34931, "kept");
        OpenViewMenu();
        EXPECT_EQ(Text(1), "kept");
        EXPECT_EQ(::GetMenuItemCount(Levels()), c.nItems);
    }
}

TEST_F(BranchLevelsMenuTest, APageShowingMoreLevelsThanItHasShowsAll)
{
    AddChain(5);
    m_pView->ShowBranchLevels(4);
    OpenViewMenu();
    EXPECT_EQ(PageGroup()->GetBranchLevels(), 4);

    // Branches deleted down to level 2: the next opening shows all again.
    while (PageGroup()->GetMemberCount() > 3)
        PageGroup()->RemoveMember(PageGroup()->GetMemberCount() - 1);
    OpenViewMenu();
    EXPECT_EQ(Ids(), Expected(1));
    EXPECT_EQ(PageGroup()->GetBranchLevels(), -1);
}

TEST_F(BranchLevelsMenuTest, PrintPreviewLeavesItAndARestoredFrameRebuildsIt)
{
    AddChain(3);
    App().SetPrintPreview(TRUE);
    OpenViewMenu();
    EXPECT_EQ(Ids(), std::vector<UINT>{ID_BRANCH_LEVELS_ALL});
    App().SetPrintPreview(FALSE);

    // Not maximised, the View menu stands elsewhere in the bar; it is found
    // by its items all the same.
    MainFrame()->MDIGetActive()->MDIRestore();
    m_driver.RunUntilIdle();
    ASSERT_FALSE(::IsZoomed(MainFrame()->MDIGetActive()->m_hWnd));
    OpenViewMenu();
    EXPECT_EQ(Ids(), Expected(2));
}

TEST_F(BranchLevelsMenuTest, ItsItemsChooseTheShownLevels)
{
    AddChain(4);
    OpenViewMenu();
    struct Case {
        UINT nID;
        int nLevels;
    };
    const Case kCases[] = {{34931, 0}, {34933, 2}, {ID_BRANCH_LEVELS_ALL, -1}, {35130, 199}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nID);
        MainFrame()->SendMessage(WM_COMMAND, c.nID, 0);
        m_driver.RunUntilIdle();
        EXPECT_EQ(PageGroup()->GetBranchLevels(), c.nLevels);
    }
}

}  // namespace
}  // namespace apptest
