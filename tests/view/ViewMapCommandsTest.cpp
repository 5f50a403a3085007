// The map view's branch commands and hooks through the real view: the
// states of Add Branch, Branch Wizard and Change Image per selection, Enter
// and Ctrl+Space adding branches from the built-in libraries with Undo and
// Redo, the shown branch levels, and a map generated into the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/ComboEx.h"
#include "document/Drawing.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/BuiltInLibraries.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// Drives the view's branch commands as a user would and checks the resulting page, selection, undo
// history and zoom. The fixture opens a document with page 0 attached; a test then puts shapes on
// it, selects them, sends a command and looks for what changed among the members of the page's
// root group. Tests that need a branch to be added must call LoadLibraries first, since without
// the built-in libraries the add commands do nothing. Tests that generate a map build a tree of
// shapes themselves and hand it to the view.
constexpr UINT kIdChangeImage = 1241;

using CStateProbe = CCommandProbe;

class ViewMapCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    // Runs even when an assertion ended the test early, so the flag decides whether there are
    // libraries to delete. They go before the base fixture is torn down.
    void TearDown() override
    {
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewFixture::TearDown();
    }
    // Writes the library files into a MindData folder under a fresh temporary directory, then
    // loads from the parent folder, not from MindData itself. The ASSERT macros return from the
    // function they stand in, so this one has to return void.
    void LoadLibraries()
    {
        const std::string strFolder = testenv::MakeTempDir("viewmaps");
        std::filesystem::create_directories(strFolder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    // Asks for the command's state by sending the update notification with a probe in place of a
    // menu item, so the command itself is not run. Returns the enabled value the probe recorded.
    int State(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    // Clears the old selection and then selects in the order given. The order matters, because the
    // first object can decide a command's state.
    void Select(const std::vector<CPaint*>& shapes)
    {
        View()->DeselectAll();
        for (CPaint* pShape : shapes)
            View()->SelectShape(pShape);
    }
    // Sends the command and then pumps, so that messages it left in the queue are handled before
    // the test looks at the page.
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Finds the added branch by comparing the root group with a list from Members(), which must be
    // taken before the command runs. Returns the first map object not in that list, or null when
    // none was added.
    CPaint* NewBranch(const std::vector<CPaint*>& before)
    {
        CGroup* pRoot = Page()->GetRootGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); i++) {
            CPaint* p = pRoot->GetMember(i);
            if (p->IsMapObject() && std::find(before.begin(), before.end(), p) == before.end())
                return p;
        }
        return nullptr;
    }
    std::vector<CPaint*> Members()
    {
        std::vector<CPaint*> list;
        for (int i = 0; i < Page()->GetRootGroup()->GetMemberCount(); i++)
            list.push_back(Page()->GetRootGroup()->GetMember(i));
        return list;
    }
    bool m_bLibraries = false;
};

TEST_F(ViewMapCommands, StatesPerSelection)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    CShape* pBranch = AddBox(200, 200, 120, 60, "Branch");
    CShape* pAttached = AddBox(600, 200, 40, 30, "Note");
    pAttached->SetRole(ROLE_ATTACHED);

    // nAdd and nImage are the enabled values expected for Add Branch and Change Image, 1 or 0.
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        int nAdd;
        int nImage;
    };
    // An attached shape in first place disables Add Branch although a theme is selected too, while
    // a plain shape in first place leaves it enabled. Change Image is enabled here only for the
    // theme selected alone.
    const Case cases[] = {
        {"nothing", {}, 1, 0},
        {"theme", {pTheme}, 1, 1},
        {"plain then theme", {pBranch, pTheme}, 1, 0},
        {"attached first", {pAttached, pTheme}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        EXPECT_EQ(State(ID_ADD_BRANCH), c.nAdd);
        EXPECT_EQ(State(kIdChangeImage), c.nImage);
        EXPECT_EQ(State(ID_BRANCH_WIZARD), 1);
    }
}

TEST_F(ViewMapCommands, EnterAndCtrlSpaceAddBranches)
{
    LoadLibraries();
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    Select({pTheme});

    std::vector<CPaint*> before = Members();
    Command(ID_ADD_BRANCH_KEY);
    CPaint* pMain = NewBranch(before);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->GetParentBranch(), pTheme);
    // The new branch takes over the selection, which is why the next command adds its branch under
    // pMain and not under pTheme.
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), pMain);

    // Ctrl+Space keeps the parent selected.
    before = Members();
    Command(ID_ADD_BRANCH);
    CPaint* pSub = NewBranch(before);
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->GetParentBranch(), pMain);
    EXPECT_EQ(View()->GetSelectedObject(0), pMain);

    CString strUndo;
    Doc()->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_NE(std::string(static_cast<const char*>(strUndo)).find("Add Branch"), std::string::npos)
        << static_cast<const char*>(strUndo);
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Page()->GetRootGroup()->IndexOfMember(pSub), -1);
    ASSERT_TRUE(Doc()->OnEditRedo());
    // Redo must bring back the same object, not a copy: the old pointer is looked up in the group
    // and then read again.
    EXPECT_NE(Page()->GetRootGroup()->IndexOfMember(pSub), -1);
    EXPECT_EQ(pSub->GetParentBranch(), pMain);
}

// Ctrl+Space on a shape without text: it becomes a central theme group with
// a "Main Idea" text box, which the selection shows in its stead; Undo
// takes back the branch and the group in one step.
TEST_F(ViewMapCommands, ShapeWithoutTextBecomesTheSelectedTheme)
{
    LoadLibraries();
    auto pGroup = std::make_unique<CGroup>();
    CTransformCells& xf = *pGroup->GetTransformCells();
    // The local pin is the middle of the 100 by 60 group, so with the pin at 400, 300 it covers
    // 350 to 450 across and 270 to 330 down.
    xf.Width.SetValue(100);
    xf.Height.SetValue(60);
    xf.PinX.SetValue(400);
    xf.PinY.SetValue(300);
    xf.LocPinX.SetValue(50);
    xf.LocPinY.SetValue(30);
    CPaint* pShape = AddShape(std::move(pGroup));
    Select({pShape});
    const int nMembers = Page()->GetRootGroup()->GetMemberCount();

    Command(ID_ADD_BRANCH);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    CPaint* pTheme = View()->GetSelectedObject(0);
    ASSERT_NE(pTheme, pShape);
    EXPECT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_TRUE(pTheme->Contains(pShape));
    // The net gain is one: the shape leaves the root group for the theme, and the theme and the
    // new branch come in, so 1 member becomes 2.
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers + 1);

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers);
    EXPECT_NE(Page()->GetRootGroup()->IndexOfMember(pShape), -1);
    EXPECT_EQ(pShape->GetRole(), ROLE_NONE);
}

TEST_F(ViewMapCommands, WithoutLibrariesNothingIsAdded)
{
    CShape* pTheme = AddBox(400, 300, 120, 60, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    Select({pTheme});
    const int nMembers = Page()->GetRootGroup()->GetMemberCount();
    Command(ID_ADD_BRANCH_KEY);
    Command(ID_ADD_BRANCH);
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers);
    // Counts the whole history, so a command that adds nothing must not leave an empty undo step
    // either.
    EXPECT_EQ(Doc()->GetUndoHistory()->GetCount(), 0);
}

TEST_F(ViewMapCommands, ShownLevelsAndGeneratedMap)
{
    View()->ShowBranchLevels(2);
    EXPECT_EQ(Page()->GetRootGroup()->GetBranchLevels(), 2);
    View()->ShowBranchLevels(-1);
    EXPECT_EQ(Page()->GetRootGroup()->GetBranchLevels(), -1);

    CPaint* pRoot = minddata::NewCentralTheme().release();
    CShapeTree tree(pRoot);
    CPaint* pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED).release();
    CPaint* pSub = minddata::NewBranchMaster(ROLE_SUB_CURVED).release();
    // AddChild returns the node of the child it added, so the chained call puts pSub under pMain
    // and not beside it.
    tree.GetRoot().GetNode()->AddChild(pMain)->AddChild(pSub);
    View()->GenerateMap(tree.GetRoot(), TRUE);
    Pump();
    EXPECT_EQ(pRoot->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(pMain->GetParentBranch(), pRoot);
    EXPECT_EQ(pSub->GetParentBranch(), pMain);
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), 3);
    EXPECT_TRUE(Doc()->IsModified());
}

// A generated map larger than the window is shown whole: every shape of it
// lies in the window (give or take a pixel of rounding), the zoom box shows
// the zoom the view draws at, and Whole Map is the checked zoom.
TEST_F(ViewMapCommands, AGeneratedMapIsShownWholeAtTheZoomTheBoxShows)
{
    CPaint* pRoot = minddata::NewCentralTheme().release();
    CShapeTree tree(pRoot);
    // One theme, 16 main branches and 3 sub-branches on each make 1 + 16 + 48 = 65 shapes, enough
    // to force a zoom below 100 %.
    for (int i = 0; i < 16; i++) {
        CPaint* pMain = minddata::NewBranchMaster(ROLE_MAIN_CURVED).release();
        CShapeTreeNode* pNode = tree.GetRoot().GetNode()->AddChild(pMain);
        for (int j = 0; j < 3; j++)
            pNode->AddChild(minddata::NewBranchMaster(ROLE_SUB_CURVED).release());
    }
    View()->GenerateMap(tree.GetRoot(), TRUE);
    Pump();
    CGroup* pGroup = Page()->GetRootGroup();
    ASSERT_GT(pGroup->GetMemberCount(), 16);
    const double dZoom = View()->GetContext()->GetZoom();
    EXPECT_LT(dZoom, 1.0) << "the map is larger than the window at 100 %";
    // The percentage is the zoom rounded to the nearest whole number: 0.456 gives floor(45.6 +
    // 0.5) = 46, and the box then reads "46%".
    EXPECT_EQ(View()->GetZoomPercent(), static_cast<int>(std::floor(dZoom * 100.0 + 0.5)));
    CString strCombo;
    m_services.GetZoomCombo()->GetWindowText(strCombo);
    EXPECT_EQ(std::string(strCombo), std::to_string(View()->GetZoomPercent()) + "%");
    CRect rcClient;
    View()->GetClientRect(&rcClient);
    // A pixel of rounding either way.
    rcClient.InflateRect(2, 2);
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        CPaint* pShape = pGroup->GetMember(i);
        // Bounds are brought up to date before they are read. The checks below take the smaller
        // and larger of both converted corners, so they hold whichever way the page's axes run on
        // the screen.
        pShape->UpdateBounds();
        const CPoint a = View()->GetContext()->PageToDevicePoint(*pShape->GetBoundsMin());
        const CPoint b = View()->GetContext()->PageToDevicePoint(*pShape->GetBoundsMax());
        EXPECT_GE(std::min(a.x, b.x), rcClient.left) << i;
        EXPECT_GE(std::min(a.y, b.y), rcClient.top) << i;
        EXPECT_LE(std::max(a.x, b.x), rcClient.right) << i;
        EXPECT_LE(std::max(a.y, b.y), rcClient.bottom) << i;
    }
    CStateProbe probe;
    probe.m_nID = ID_ZOOM_WHOLE_MAP;
    probe.DoUpdate(View(), FALSE);
    EXPECT_EQ(probe.m_nChecked, 1);
}

}  // namespace
}  // namespace viewtest
